#include "timetable/SlotSpeech.h"

#include "shared/ShortText.h"
#include "timetable/SlotTime.h"

namespace {

// A cell's text as said: on one line, blanks run together, cut short.
QString spoken(const QString &text)
{
    return ShortText::of(text, SlotSpeech::spokenChars, ShortText::Lines::AsBlanks).simplified();
}

QString titled(const QString &text)
{
    const QString said = spoken(text);
    return said.isEmpty() ? SlotSpeech::untitled() : said;
}

QString dayOf(const Week &week, int col)
{
    return titled(week.dayHeading(Week::dayOfCol(col)));
}

// What the slot holds, as said in its subject cell or its room cell.
QString lessonWords(const Lesson &lesson, bool roomCell)
{
    // Cut before the title is taken, so that a megabyte cell costs no more than a short one.
    const QString cut =
        ShortText::of(lesson.subjectCell(), SlotSpeech::spokenChars, ShortText::Lines::AsBlanks);
    const QString title = Lesson(cut, QString()).title().simplified();
    const QString room = spoken(lesson.room());
    if (title.isEmpty() && room.isEmpty())
        return SlotSpeech::noLesson();
    const QString roomWords = room.isEmpty() ? QStringLiteral("аудитория не указана")
                                             : QStringLiteral("аудитория ") + room;
    if (roomCell || title.isEmpty())
        return roomWords;
    return room.isEmpty() ? title : title + QStringLiteral(", ") + roomWords;
}

QString slotName(int slot)
{
    return QString::number(slot) + QStringLiteral(" пара");
}

} // namespace

QString SlotSpeech::noLesson()
{
    return QStringLiteral("нет занятия");
}

QString SlotSpeech::untitled()
{
    return QStringLiteral("без названия");
}

QString SlotSpeech::noTime()
{
    return QStringLiteral("время не указано");
}

QString SlotSpeech::timeOf(const QString &text)
{
    if (const std::optional<TimeRange> time = SlotTime::parse(text)) {
        const QString format = QStringLiteral("H:mm");
        return time->start.toString(format) + QChar(0x2013) + time->end.toString(format);
    }
    const QString said = spoken(text);
    return said.isEmpty() ? noTime() : said;
}

SlotSpeech::Words SlotSpeech::of(const Week &week, int col, int row,
                                 const std::optional<OtherWeek> &twoWeeks)
{
    using Layout = TimetableLayout;
    if (col < 0 || col >= Layout::cols || row < 0 || row >= Layout::rows)
        return {};
    if (row == 0) {
        if (col < Layout::fixedCols || col == Week::subjectCol(Week::dayOfCol(col)))
            return {titled(week.text(col, row)), {}};
        return {dayOf(week, col) + QStringLiteral(", ") + titled(week.text(col, row)), {}};
    }
    if (col == 1)
        return {timeOf(week.text(col, row)), {}};
    if (col == 0)
        return {titled(week.text(col, row)), {}};

    QString slot = dayOf(week, col) + QStringLiteral(", ") + slotName(row) + QStringLiteral(", ") +
                   timeOf(week.slotTime(row));
    if (twoWeeks)
        slot += QStringLiteral(", ") + twoWeeks->shownName;
    const int day = Week::dayOfCol(col);
    const bool roomCell = col == Week::roomCol(day);
    const Lesson lesson = week.lesson(day, row);
    Words words{slot + QStringLiteral(": ") + lessonWords(lesson, roomCell), {}};
    if (twoWeeks) {
        const Lesson other = twoWeeks->week.lesson(day, row);
        if (lessonWords(other, roomCell) != lessonWords(lesson, roomCell))
            words.description =
                twoWeeks->otherName + QStringLiteral(": ") + lessonWords(other, roomCell);
    }
    return words;
}

QString SlotSpeech::columnHeader(const Week &week, int col)
{
    if (col < 0 || col >= TimetableLayout::cols)
        return {};
    return of(week, col, 0).name;
}

QString SlotSpeech::rowHeader(const Week &week, int row)
{
    if (row < 0 || row >= TimetableLayout::rows)
        return {};
    if (row == 0)
        return QStringLiteral("заголовки");
    return slotName(row) + QStringLiteral(", ") + timeOf(week.slotTime(row));
}
