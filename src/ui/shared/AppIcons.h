#pragma once

#include <QIcon>

// The program's pictures, drawn as SVG and compiled in.
class AppIcons {
public:
    static QIcon timetable(); // a hand writing with a pencil on a spiral notepad
    static QIcon entry();     // a hand holding a written sheet
    static QIcon save();      // a floppy disk
    static QIcon clear();     // a waste bin
    static QIcon about();     // a white letter i on a dark blue disc
    static QIcon stop();      // a red octagonal STOP sign
};
