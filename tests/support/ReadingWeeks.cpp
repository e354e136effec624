#include "support/ReadingWeeks.h"

#include "timetable/TimetableFile.h"

#include <QStringList>

Week ReadingWeeks::sample()
{
    return TimetableFile::load(QStringLiteral(ZORVEL_SAMPLE_DIR "/file.txt"))->week;
}

Week ReadingWeeks::sportsHall()
{
    Week week = sample();
    week.setLesson(1, 4,
                   Lesson(QStringLiteral("Физкультура - практика"), QStringLiteral("Спортзал")));
    week.setLesson(3, 3,
                   Lesson(QStringLiteral("Англ. язык - практика"), QStringLiteral("ауд. 1-305")));
    return week;
}

Week ReadingWeeks::longNames()
{
    const QStringList subjects = {
        QStringLiteral("Физическая культура и спорт - практическое занятие"),
        QStringLiteral("Дифференциальные уравнения - лекция"),
        QStringLiteral("Безопасность жизнедеятельности - семинар"),
        QStringLiteral("Иностранный язык (английский) - практика"),
        QStringLiteral("Программирование на языке высокого уровня - лабораторная работа"),
        QStringLiteral("Теория вероятностей и математическая статистика - лекция"),
        QStringLiteral("Начертательная геометрия и инженерная графика - практика"),
        QStringLiteral("Электротехника и электроника - лабораторная работа"),
        QStringLiteral("История России - семинар"),
    };
    const QStringList rooms = {QStringLiteral("ауд. 1-305"), QStringLiteral("Спортзал"),
                               QStringLiteral("ауд. 2-114а"), QStringLiteral("лаб. 3-210"),
                               QStringLiteral("Актовый зал")};
    Week week = sample();
    int n = 0;
    for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
        for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot, ++n)
            week.setLesson(day, slot,
                           Lesson(subjects.at(n % subjects.size()), rooms.at(n % rooms.size())));
    }
    return week;
}

QList<std::pair<QString, Week>> ReadingWeeks::all()
{
    return {{QStringLiteral("sample"), sample()},
            {QStringLiteral("sports-hall"), sportsHall()},
            {QStringLiteral("long-names"), longNames()}};
}
