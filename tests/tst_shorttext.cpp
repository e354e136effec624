// One way of shortening a text for display: the menus, the messages, the grid and the paper
// all cut between whole characters, never inside an emoji or between a letter and its accent.
#include "shared/ShortText.h"

#include <QTest>

Q_DECLARE_METATYPE(ShortText::Lines)

class tst_shorttext : public QObject {
    Q_OBJECT

private slots:
    void cutsBetweenWholeCharacters_data();
    void cutsBetweenWholeCharacters();
    void longTextCostsItsStartOnly();
};

void tst_shorttext::cutsBetweenWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<ShortText::Lines>("lines");
    QTest::addColumn<QString>("shown");

    using Lines = ShortText::Lines;
    const QString smile = QStringLiteral("\U0001F600"); // two code units
    const QString acute = QStringLiteral("\u0301");     // combines with the letter before it
    QTest::newRow("short enough: as it is")
        << QStringLiteral("Физика") << 6 << Lines::AsBlanks << QStringLiteral("Физика");
    QTest::newRow("one too long") << QStringLiteral("Физика!") << 6 << Lines::AsBlanks
                                  << QStringLiteral("Физика…");
    QTest::newRow("an emoji across the cut goes whole")
        << QStringLiteral("Хор") + smile + QStringLiteral("ок") << 4 << Lines::AsBlanks
        << QStringLiteral("Хор…");
    QTest::newRow("an emoji just before the cut stays")
        << QStringLiteral("Хор") + smile + QStringLiteral("ок") << 5 << Lines::AsBlanks
        << QStringLiteral("Хор") + smile + QStringLiteral("…");
    QTest::newRow("an accent after the cut takes its letter along")
        << QStringLiteral("Кафе") + acute + QStringLiteral(" у дома") << 4 << Lines::AsBlanks
        << QStringLiteral("Каф…");
    QTest::newRow("a letter with its accent before the cut stays")
        << QStringLiteral("Кафе") + acute + QStringLiteral(" у дома") << 5 << Lines::AsBlanks
        << QStringLiteral("Кафе") + acute + QStringLiteral("…");
    QTest::newRow("the emoji alone does not fit")
        << smile + QStringLiteral("!") << 1 << Lines::AsBlanks << QStringLiteral("…");
    QTest::newRow("blanks before the mark go")
        << QStringLiteral("Мат. анализ") << 5 << Lines::AsBlanks << QStringLiteral("Мат.…");
    QTest::newRow("line breaks and tabs as blanks")
        << QStringLiteral("Физика\r\nлаб.\t2") << 20 << Lines::AsBlanks
        << QStringLiteral("Физика  лаб. 2");
    QTest::newRow("the first line only")
        << QStringLiteral("Пн\r\nвторая") << 40 << Lines::FirstOnly << QStringLiteral("Пн…");
    QTest::newRow("the first line, itself cut")
        << QStringLiteral("Понедельник\nвторая") << 3 << Lines::FirstOnly << QStringLiteral("Пон…");
    QTest::newRow("line breaks kept")
        << QStringLiteral("Физика\nлаб.") << 20 << Lines::Keep << QStringLiteral("Физика\nлаб.");
    QTest::newRow("empty") << QString() << 5 << Lines::AsBlanks << QString();
}

void tst_shorttext::cutsBetweenWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(ShortText::Lines, lines);
    QFETCH(QString, shown);
    QCOMPARE(ShortText::of(text, maxChars, lines), shown);
}

void tst_shorttext::longTextCostsItsStartOnly()
{
    // A cell of ten million characters, cut inside an emoji: only the start is looked at, and
    // the cut is as for a short text.
    QString text = QString(39, u'ж') + QStringLiteral("\U0001F600");
    text += QString(10'000'000, u'ж');
    QCOMPARE(ShortText::wholeLength(text, 40), 39);
    QCOMPARE(ShortText::of(text, 40, ShortText::Lines::AsBlanks), QString(39, u'ж') + u'…');
}

QTEST_GUILESS_MAIN(tst_shorttext)
#include "tst_shorttext.moc"
