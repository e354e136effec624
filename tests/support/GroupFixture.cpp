#include "support/GroupFixture.h"

#include "settings/GroupSettings.h"
#include "timetable/TimetableFile.h"
#include "timetable/Week.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

bool GroupFixture::hasTwoWeeks() const
{
    for (const Slot &lesson : lessons) {
        if (lesson.weeks != Every)
            return true;
    }
    return false;
}

QString GroupFixture::writeInto(const QString &parent) const
{
    const QString folder = QDir(parent).filePath(name);
    QDir().mkpath(folder);
    const QDir dir(folder);
    writeBytes(dir.filePath(QStringLiteral("pr.txt")), QByteArray());
    if (!ini.isEmpty())
        writeBytes(dir.filePath(QStringLiteral("zorvel.ini")), ini.toUtf8());
    if (term.isSet()) {
        // As the term dialog's OK keeps it.
        GroupSettings settings = GroupSettings::load(folder);
        term.writeTo(settings);
        const Outcome kept = settings.keep();
        if (!kept.ok())
            qFatal("%s", qPrintable(kept.reason()));
    }
    if (damaged) {
        writeBytes(dir.filePath(TimetableFile::fileName()), QByteArray(20, '\n'));
        return folder;
    }

    Week weeks[2] = {Week::newTimetable(), Week::newTimetable()};
    for (Week &week : weeks) {
        for (auto it = times.cbegin(); it != times.cend(); ++it)
            week.setText(1, it.key(), it.value());
        for (const Slot &lesson : lessons) {
            if (lesson.weeks == Every || int(&week - weeks) + 1 == lesson.weeks)
                week.setLesson(lesson.day, lesson.slot, Lesson(lesson.subject, lesson.room));
        }
    }
    const TextEncoding encoding = TextEncoding::Cp1251;
    const Outcome first =
        TimetableFile::save(dir.filePath(TimetableFile::fileName()), weeks[0], encoding);
    if (!first.ok())
        qFatal("%s", qPrintable(first.reason()));
    if (hasTwoWeeks()) {
        const Outcome second =
            TimetableFile::save(dir.filePath(QStringLiteral("file2.txt")), weeks[1], encoding);
        if (!second.ok())
            qFatal("%s", qPrintable(second.reason()));
    }
    return folder;
}
