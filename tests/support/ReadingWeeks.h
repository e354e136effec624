#pragma once

#include "timetable/NamedWeek.h"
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

    // The sample as the числитель and a знаменатель that differs from it in slots of each kind:
    // Monday's 2nd has another lesson, Wednesday's 1st one where the числитель has none,
    // Friday's 2nd none where the числитель has one, Thursday's 3rd ends the double laboratory
    // work of the числитель early; Tuesday's double laboratory work is weekly.
    static QList<NamedWeek> twoWeeks();
    // The знаменатель of twoWeeks().
    static Week denominator();

    // The three, each with a name for a file or a test row ("sample", "sports-hall",
    // "long-names").
    static QList<std::pair<QString, Week>> all();
};
