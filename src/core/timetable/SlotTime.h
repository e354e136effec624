#pragma once

#include <QString>
#include <QTime>

#include <optional>

// A slot's start and end on the clock, the end after the start.
struct TimeRange {
    QTime start;
    QTime end;

    friend bool operator==(const TimeRange &a, const TimeRange &b)
    {
        return a.start == b.start && a.end == b.end;
    }
    friend bool operator!=(const TimeRange &a, const TimeRange &b) { return !(a == b); }
};

// Reads a slot's time text as people type it: "8:30-10:05", "8.30–10.05", "08:30 - 10:05".
class SlotTime {
public:
    // Hours and minutes joined by a colon or a dot, the two times by a hyphen, an en or em dash
    // or a minus sign, blanks anywhere between the parts. Anything else, a time that does not
    // exist, or an end not after the start, gives nothing.
    static std::optional<TimeRange> parse(const QString &text);
};
