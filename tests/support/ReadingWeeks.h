#pragma once

#include "timetable/Week.h"

#include <QList>
#include <QString>
#include <utility>

// The weeks every reader of the exports is tried on: paper, the PDF's text, the web page in a
// browser. None holds a word too long for its column at 6 pt, so each word must come out whole.
class ReadingWeeks {
public:
    static Week sample();
    // The sample with rooms that used to be broken inside or shrunk: "Спортзал", "ауд. 1-305".
    static Week sportsHall();
    // All 84 lesson cells filled with long names as timetables hold them, no two slots of a day
    // alike, so that no run joins them.
    static Week longNames();

    // The three, each with a name for a file or a test row ("sample", "sports-hall",
    // "long-names").
    static QList<std::pair<QString, Week>> all();
};
