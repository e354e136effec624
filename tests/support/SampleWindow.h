#pragma once

#include "support/BoxScript.h"
#include "support/ScratchFolder.h"

#include <memory>

class frmzorvel;

// The set-up most window tests share: the sample week in a scratch working folder, every box
// answered by a script, and the timetable window open on it.
class SampleWindow {
public:
    SampleWindow();
    ~SampleWindow();
    SampleWindow(const SampleWindow &) = delete;
    SampleWindow &operator=(const SampleWindow &) = delete;

    // A new window on the folder, shown, as at a new start; false when it never became active.
    bool start();

    ScratchFolder *dir() const { return m_dir.get(); }
    BoxScript *boxes() const { return m_boxes.get(); }
    frmzorvel *window() const { return m_window.get(); }

private:
    std::unique_ptr<ScratchFolder> m_dir;
    std::unique_ptr<BoxScript> m_boxes;
    std::unique_ptr<frmzorvel> m_window;
};
