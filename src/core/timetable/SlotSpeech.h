#pragma once

#include "timetable/Week.h"

#include <QString>

#include <optional>

// What a screen reader says for a cell of the timetable grid, made from the week alone. A slot
// cell names its day, its slot and the slot's time before what it holds ("Вторник, 3 пара,
// 12:20–13:55: Физика - лекция, аудитория 301", "…: нет занятия"); a heading or a label reads
// its own text, "без названия" when it has none. Every text is said on one line and cut to a
// length a listener can follow.
class SlotSpeech {
public:
    // With two alternating weeks: the name of the week shown ("числитель"), said with every
    // slot, and the other week with its name, whose lesson is said where it differs.
    struct OtherWeek {
        QString shownName;
        QString otherName;
        Week week;
    };

    // The cell's accessible name and description.
    struct Words {
        QString name;
        QString description;
    };

    // (col, row) of the 7 x 16 grid; outside it, nothing.
    static Words of(const Week &week, int col, int row,
                    const std::optional<OtherWeek> &twoWeeks = std::nullopt);

    // The names the grid's hidden headers give assistive technology: a column by the heading
    // above it ("Вторник", "Вторник, Ауд."), a row by its slot and time ("3 пара, 12:20–13:55").
    static QString columnHeader(const Week &week, int col);
    static QString rowHeader(const Week &week, int row);

    // The slot's time as said: "12:20–13:55" for a time read as such, the text itself for
    // one that is not, "время не указано" for none.
    static QString timeOf(const QString &text);

    static constexpr qsizetype spokenChars = 200; // of any one cell's text

    static QString noLesson(); // "нет занятия"
    static QString untitled(); // "без названия"
    static QString noTime();   // "время не указано"
};
