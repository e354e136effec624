// A saved Windows-1251 file is read at the next start with its encoding detected anew: it must
// not then pass for UTF-8 and show other text.
#include "shared/ItemFile.h"
#include "shared/ItemReader.h"
#include "support/ScratchFolder.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_encodingreread : public QObject {
    Q_OBJECT

private slots:
    void savedFileReadsBackTheSame_data();
    void savedFileReadsBackTheSame();
};

void tst_encodingreread::savedFileReadsBackTheSame_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QByteArray>("bytes"); // as saved

    // "Г©" is C3 A9 in Windows-1251, which is "é" in UTF-8.
    QTest::newRow("a pair that is UTF-8")
        << QStringList{u"Г©"_s, u"101"_s} << QByteArray("\"\xC3\"\xA9\r\n101\r\n");
    QTest::newRow("the pair after a comma")
        << QStringList{u"x, Г©"_s} << QByteArray("\"x, \xC3\"\xA9\r\n");
    QTest::newRow("a quote before the pair")
        << QStringList{u"\"Г©"_s} << QByteArray("\"\"\"\xC3\"\xA9\r\n");
    // EF BB BF: a byte order mark.
    QTest::newRow("a start that is a byte order mark")
        << QStringList{u"п»ї1"_s} << QByteArray("\"\xEF\xBB\"\xBF\x31\r\n");
    QTest::newRow("Cyrillic text is written as it stands")
        << QStringList{u"Физика"_s, u"Ёлка"_s}
        << QByteArray("\xD4\xE8\xE7\xE8\xEA\xE0\r\n"
                      "\xA8\xEB\xEA\xE0\r\n");
}

void tst_encodingreread::savedFileReadsBackTheSame()
{
    QFETCH(QStringList, items);
    QFETCH(QByteArray, bytes);

    ScratchFolder folder;
    const QString path = folder.file(u"pr.txt"_s);
    const Outcome saved = ItemFile::save(path, items, TextEncoding::Cp1251, nullptr);
    QVERIFY2(saved.ok(), qPrintable(saved.reason()));
    QCOMPARE(folder.read(u"pr.txt"_s), bytes);

    const Result<ItemFile::Loaded> loaded = ItemFile::load(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QCOMPARE(loaded->encoding, TextEncoding::Cp1251);
    QCOMPARE(ItemReader(loaded->text).readAll(), items);
}

QTEST_MAIN(tst_encodingreread)
#include "tst_encodingreread.moc"
