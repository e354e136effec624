// A lesson on the clipboard: our own exact form, and plain text from anywhere.
#include "edit/LessonClipboard.h"

#include <QMimeData>
#include <QTest>

#include <memory>

using Pasted = LessonClipboard::Pasted;
Q_DECLARE_METATYPE(std::optional<Pasted>)

char *toString(const std::optional<Pasted> &pasted)
{
    if (!pasted)
        return QTest::toString(QStringLiteral("nothing"));
    return QTest::toString(
        QStringLiteral("«%1» / %2")
            .arg(pasted->subjectCell, pasted->room ? QStringLiteral("«%1»").arg(*pasted->room)
                                                   : QStringLiteral("room kept")));
}

class LessonClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void ownFormIsExactAndPlainTextHasATab_data();
    void ownFormIsExactAndPlainTextHasATab();
    void plainTextPastesItsFirstLine_data();
    void plainTextPastesItsFirstLine();
};

void LessonClipboardTest::ownFormIsExactAndPlainTextHasATab_data()
{
    QTest::addColumn<QString>("subjectCell");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("plain");

    QTest::newRow("a lesson") << "Физика - лекция"
                              << "101"
                              << "Физика - лекция\t101";
    QTest::newRow("no room") << "Физика - лекция"
                             << ""
                             << "Физика - лекция\t";
    // Plain text cannot hold these; our own form still gives them back.
    QTest::newRow("a tab and a line break in the cell") << "Физика\t- лекция\nвторая"
                                                        << "1\t01"
                                                        << "Физика\t- лекция\nвторая\t1\t01";
}

void LessonClipboardTest::ownFormIsExactAndPlainTextHasATab()
{
    QFETCH(QString, subjectCell);
    QFETCH(QString, room);
    QFETCH(QString, plain);

    const std::unique_ptr<QMimeData> data(LessonClipboard::toMime(Lesson(subjectCell, room)));

    QVERIFY(data->hasFormat(LessonClipboard::mimeType));
    QCOMPARE(data->text(), plain);
    QCOMPARE(LessonClipboard::fromMime(data.get()),
             std::optional<Pasted>(Pasted{subjectCell, room}));
}

void LessonClipboardTest::plainTextPastesItsFirstLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Pasted>>("pasted");

    const auto both = [](const char *subjectCell, const char *room) {
        return std::optional<Pasted>(
            Pasted{QString::fromUtf8(subjectCell), QString::fromUtf8(room)});
    };
    const auto subjectOnly = [](const char *subjectCell) {
        return std::optional<Pasted>(Pasted{QString::fromUtf8(subjectCell), std::nullopt});
    };
    QTest::newRow("one tab: both cells") << "Химия - лекция\t305" << both("Химия - лекция", "305");
    QTest::newRow("no tab: the subject cell") << "Химия - лекция" << subjectOnly("Химия - лекция");
    QTest::newRow("two tabs: all of it to the subject cell")
        << "Химия\tлекция\t305" << subjectOnly("Химия\tлекция\t305");
    QTest::newRow("a tab at the start: the room alone") << "\t305" << both("", "305");
    QTest::newRow("lines after the first are left, LF")
        << "Химия\t305\nФизика\t101" << both("Химия", "305");
    QTest::newRow("lines after the first are left, CR LF")
        << "Химия\r\nФизика" << subjectOnly("Химия");
    QTest::newRow("an empty first line: nothing") << "\nХимия\t305" << std::optional<Pasted>();
    QTest::newRow("no text at all: nothing") << "" << std::optional<Pasted>();
}

void LessonClipboardTest::plainTextPastesItsFirstLine()
{
    QFETCH(QString, text);
    QFETCH(std::optional<Pasted>, pasted);
    QMimeData data;
    if (!text.isEmpty())
        data.setText(text);

    QCOMPARE(LessonClipboard::fromMime(&data), pasted);
}

QTEST_GUILESS_MAIN(LessonClipboardTest)
#include "tst_lessonclipboard.moc"
