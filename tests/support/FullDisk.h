#pragma once

#include "support/MountedFolder.h"

#include <QStringList>

// A small tmpfs, seeded with the sample week and then filled to the last byte, so that the
// next file written there fails with "no space left on device" from the system itself. Like
// every mounted folder it needs root; REQUIRE_MOUNTED skips or, with CI=true, fails without.
class FullDisk : public MountedFolder {
public:
    FullDisk();

    // Whatever the test wrote there besides the four files and the filler.
    QStringList strayFiles() const;
};

#define REQUIRE_FULL_DISK(disk) REQUIRE_MOUNTED(disk)
