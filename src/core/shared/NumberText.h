#pragma once

#include <QString>

// Numbers in texts the user sees.
class NumberText {
public:
    // A leading blank in the place of the sign: " 5", "-5". The slot number of the entry
    // dialog's heading and the numbers of the count prompt are written so.
    static QString withSignPlace(int n);
};
