// The count rule: which counts of lessons the entry dialog takes for a starting slot.
#include "entry/CountRule.h"
#include "shared/CountPrompt.h"
#include "shared/NumberText.h"

#include <QTest>

class CountRuleTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void fits_data();
    void fits();
    void prompt_data();
    void prompt();
    void signedNumber_data();
    void signedNumber();
};

void CountRuleTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: not a count

    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("1") << QStringLiteral("1") << 1;
    QTest::newRow("255") << QStringLiteral("255") << 255;
    QTest::newRow("256") << QStringLiteral("256") << -1;
    QTest::newRow("leading zeros") << QStringLiteral("007") << 7;
    QTest::newRow("blanks around") << QStringLiteral("  3 ") << 3;
    QTest::newRow("tabs around") << QStringLiteral("\t4\t") << 4;
    QTest::newRow("prompt default") << QStringLiteral(" 4") << 4;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("blanks only") << QStringLiteral("   ") << -1;
    QTest::newRow("plus") << QStringLiteral("+3") << -1;
    QTest::newRow("minus zero") << QStringLiteral("-0") << -1;
    QTest::newRow("negative") << QStringLiteral("-1") << -1;
    QTest::newRow("fraction") << QStringLiteral("3.0") << -1;
    QTest::newRow("comma fraction") << QStringLiteral("3,0") << -1;
    QTest::newRow("two numbers") << QStringLiteral("3 4") << -1;
    QTest::newRow("letters") << QStringLiteral("три") << -1;
    QTest::newRow("digit then letter") << QStringLiteral("3a") << -1;
    QTest::newRow("huge") << QStringLiteral("99999999999999999999") << -1;
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF13") << -1;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << -1;
}

void CountRuleTest::parse()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const std::optional<int> parsed = CountRule::parse(text);
    QCOMPARE(parsed.has_value(), value >= 0);
    if (parsed)
        QCOMPARE(*parsed, value);
}

void CountRuleTest::fits_data()
{
    QTest::addColumn<int>("kolvo");
    QTest::addColumn<int>("py");
    QTest::addColumn<bool>("fits");

    QTest::newRow("0 at slot 6") << 0 << 6 << true;
    QTest::newRow("255 is too many, 0 is not") << 255 << 1 << false;
    QTest::newRow("1 at slot 6") << 1 << 6 << true;
    QTest::newRow("2 at slot 6") << 2 << 6 << false;
    QTest::newRow("4 at slot 3") << 4 << 3 << true;
    QTest::newRow("5 at slot 3") << 5 << 3 << false;
    QTest::newRow("6 at slot 1") << 6 << 1 << true;
    QTest::newRow("7 at slot 1") << 7 << 1 << false;
}

void CountRuleTest::fits()
{
    QFETCH(int, kolvo);
    QFETCH(int, py);
    QFETCH(bool, fits);
    QCOMPARE(CountRule::fits(kolvo, py), fits);
}

void CountRuleTest::prompt_data()
{
    QTest::addColumn<int>("py");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("defaultText");

    QTest::newRow("slot 1") << 1 << QStringLiteral("Введите количесвто пар меньше  7")
                            << QStringLiteral(" 6");
    QTest::newRow("slot 3") << 3 << QStringLiteral("Введите количесвто пар меньше  5")
                            << QStringLiteral(" 4");
    QTest::newRow("slot 6") << 6 << QStringLiteral("Введите количесвто пар меньше  2")
                            << QStringLiteral(" 1");
}

void CountRuleTest::prompt()
{
    QFETCH(int, py);
    QFETCH(QString, text);
    QFETCH(QString, defaultText);
    QCOMPARE(CountPrompt::text(CountRule::firstTooMany(py)), text);
    QCOMPARE(CountPrompt::defaultText(CountRule::mostThatFit(py)), defaultText);
}

void CountRuleTest::signedNumber_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << QStringLiteral(" 0");
    QTest::newRow("5") << 5 << QStringLiteral(" 5");
    QTest::newRow("12") << 12 << QStringLiteral(" 12");
    QTest::newRow("-5") << -5 << QStringLiteral("-5");
}

void CountRuleTest::signedNumber()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(NumberText::withSignPlace(n), text);
}

QTEST_APPLESS_MAIN(CountRuleTest)
#include "tst_countrule.moc"
