// The item files: reading and writing items, the encodings, and saves that fail.
#include "entry/ChoiceEntries.h"
#include "shared/AtomicFileWriter.h"
#include "shared/Cp1251.h"
#include "shared/FileEncoding.h"
#include "shared/FileReason.h"
#include "shared/ItemFile.h"
#include "shared/ItemReader.h"
#include "shared/ItemWriter.h"
#include "support/ScratchFolder.h"

#include <QDir>
#include <QTest>

Q_DECLARE_METATYPE(TextEncoding)

namespace {

QStringList readBytes(const QByteArray &bytes)
{
    return ItemReader(FileEncoding::decode(bytes, FileEncoding::detect(bytes))).readAll();
}

QString describeIndex(int index)
{
    return QStringLiteral("элемент №%1").arg(index);
}

QStringList folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
}

// Writes half of the first chunk, then reports a failed device.
class HalfWayWriter : public AtomicFileWriter {
protected:
    qint64 writeChunk(QIODevice &device, const char *data, qint64 size) override
    {
        if (m_calls++ > 0)
            return -1;
        return device.write(data, size / 2);
    }

private:
    int m_calls = 0;
};

} // namespace

class ItemsTest : public QObject {
    Q_OBJECT

private slots:
    void reader_data();
    void reader();
    void readItemFailsAtEnd();
    void writer_data();
    void writer();
    void roundTrip_data();
    void roundTrip();
    void decodeKnownBytes_data();
    void decodeKnownBytes();
    void everyByteRoundTrips();
    void detect_data();
    void detect();
    void refusedCharacter_data();
    void refusedCharacter();
    void cyrillicBytesOnDisk();
    void utf8FileWrittenBack_data();
    void utf8FileWrittenBack();
    void leadingFeffIsNoMark_data();
    void leadingFeffIsNoMark();
    void obstacleInThePath_data();
    void obstacleInThePath();
    void writeFailsHalfWay();
};

void ItemsTest::reader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("no extra item after the last CR LF")
        << QByteArray("a\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("one more empty line, one more item")
        << QByteArray("a\r\n\r\n") << QStringList{QStringLiteral("a"), QString()};
    QTest::newRow("only an empty line") << QByteArray("\r\n") << QStringList{QString()};
    QTest::newRow("last line without CR LF")
        << QByteArray("a\r\nb") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("comma splits") << QByteArray("a,,b\r\n")
                                  << QStringList{QStringLiteral("a"), QString(),
                                                 QStringLiteral("b")};
    QTest::newRow("leading blanks skipped")
        << QByteArray(" \t a\r\n") << QStringList{QStringLiteral("a")};
    QTest::newRow("trailing blanks kept")
        << QByteArray("a \t\r\n") << QStringList{QStringLiteral("a \t")};
    QTest::newRow("line of blanks is empty")
        << QByteArray("  \t\r\nb\r\n") << QStringList{QString(), QStringLiteral("b")};
    QTest::newRow("quoted comma") << QByteArray("\"a,b\"\r\n")
                                  << QStringList{QStringLiteral("a,b")};
    QTest::newRow("doubled quote is one quote")
        << QByteArray("\"say \"\"hi\"\"\"\r\n") << QStringList{QStringLiteral("say \"hi\"")};
    QTest::newRow("quoted line break")
        << QByteArray("\"a\r\nb\"\r\nc\r\n")
        << QStringList{QStringLiteral("a\r\nb"), QStringLiteral("c")};
    QTest::newRow("text after the closing quote appended")
        << QByteArray("\"\xD4\xE8\xE7\xE8\xEA\xE0\" - \xEB\xE5\xEA\xF6\xE8\xFF\r\n")
        << QStringList{QStringLiteral("Физика - лекция")};
    QTest::newRow("quoted last item without CR LF")
        << QByteArray("a\r\n\"b,c\"") << QStringList{QStringLiteral("a"), QStringLiteral("b,c")};
    QTest::newRow("blanks around a quoted item")
        << QByteArray("  \"q\"  \r\n") << QStringList{QStringLiteral("q  ")};
    QTest::newRow("unterminated quote runs to the end")
        << QByteArray("\"abc,\r\nd") << QStringList{QStringLiteral("abc,\r\nd")};
    QTest::newRow("quote inside an item is literal")
        << QByteArray("x\"y\r\n") << QStringList{QStringLiteral("x\"y")};
    QTest::newRow("lone LF ends a line")
        << QByteArray("a\nb\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("lone CR ends a line")
        << QByteArray("a\rb\r") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("CR before CR LF")
        << QByteArray("a\r\r\nb")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("LF before CR LF")
        << QByteArray("a\n\r\nb")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("NUL is a character")
        << QByteArray("a\0b\r\n", 5) << QStringList{QStringLiteral("a") + QChar(0) + u'b'};
    QTest::newRow("Cyrillic CP1251") << QByteArray("\xCF\xED\r\n\xC0\xF3\xE4.\r\n")
                                     << QStringList{QStringLiteral("Пн"), QStringLiteral("Ауд.")};
    // Long items are searched several characters at a time: a delimiter at each place within
    // such a group, blanks and other low characters before it, and the last short group.
    QTest::newRow("long items, delimiter at every place")
        << QByteArray("abcdefghi,abcdefgh,abcdefg\r\nabcdef\r\nabcde")
        << QStringList{QStringLiteral("abcdefghi"), QStringLiteral("abcdefgh"),
                       QStringLiteral("abcdefg"), QStringLiteral("abcdef"),
                       QStringLiteral("abcde")};
    static const char lowCharacters[] = "\xCF\xF0\xE5\xE4\xEC\xE5\xF2 12 - \xEB\xE5\xEA\xF6\xE8\xFF"
                                        "!#$%&'()*+ x\r\na\tb\0c+d,e";
    QTest::newRow("low characters inside long items")
        << QByteArray(lowCharacters, sizeof lowCharacters - 1)
        << QStringList{QStringLiteral("Предмет 12 - лекция!#$%&'()*+ x"),
                       QStringLiteral("a\tb") + QChar(0) + QStringLiteral("c+d"),
                       QStringLiteral("e")};
    // U+802C, U+0D0A, U+2C0D, U+FF0C: a comma or a line end in one byte of the character.
    QTest::newRow("characters holding a delimiter's byte are no delimiter")
        << QByteArray("\xE8\x80\xAC\xE0\xB4\x8A\xE2\xB0\x8D\xEF\xBC\x8C\xE8\x80\xAC,"
                      "\xE0\xB4\x8A\r\n")
        << QStringList{QStringLiteral("\u802C\u0D0A\u2C0D\uFF0C\u802C"), QStringLiteral("\u0D0A")};
}

void ItemsTest::reader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    QCOMPARE(readBytes(bytes), items);
    // A choice list, which keeps where each item stands in the text, reads the same items.
    QCOMPARE(ChoiceEntries::read(FileEncoding::decode(bytes, FileEncoding::detect(bytes))).toList(),
             items);
}

void ItemsTest::readItemFailsAtEnd()
{
    ItemReader reader(QStringLiteral("a\r\n"));
    QString item;
    QVERIFY(!reader.atEnd());
    QVERIFY(reader.readItem(item));
    QCOMPARE(item, QStringLiteral("a"));
    QVERIFY(reader.atEnd());
    item = QStringLiteral("left over");
    QVERIFY(!reader.readItem(item));
    QVERIFY(item.isEmpty());
}

void ItemsTest::writer_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("line");

    QTest::newRow("plain") << QStringLiteral("Физика - лекция")
                           << QStringLiteral("Физика - лекция\r\n");
    QTest::newRow("empty") << QString() << QStringLiteral("\r\n");
    QTest::newRow("trailing blank plain") << QStringLiteral("a ") << QStringLiteral("a \r\n");
    QTest::newRow("inner quote plain") << QStringLiteral("a\"b") << QStringLiteral("a\"b\r\n");
    QTest::newRow("comma") << QStringLiteral("a,b") << QStringLiteral("\"a,b\"\r\n");
    QTest::newRow("CR") << QStringLiteral("a\rb") << QStringLiteral("\"a\rb\"\r\n");
    QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("\"a\nb\"\r\n");
    QTest::newRow("leading space")
        << QStringLiteral(" - лекция") << QStringLiteral("\" - лекция\"\r\n");
    QTest::newRow("leading tab") << QStringLiteral("\tx") << QStringLiteral("\"\tx\"\r\n");
    QTest::newRow("leading quote doubled") << QStringLiteral("\"Физика\" - лекция")
                                           << QStringLiteral("\"\"\"Физика\"\" - лекция\"\r\n");
    QTest::newRow("only a quote") << QStringLiteral("\"") << QStringLiteral("\"\"\"\"\r\n");
}

void ItemsTest::writer()
{
    QFETCH(QString, item);
    QFETCH(QString, line);
    QCOMPARE(ItemWriter::line(item), line);
    QCOMPARE(ItemWriter::text({item, item}), line + line);
}

void ItemsTest::roundTrip_data()
{
    QTest::addColumn<QStringList>("items");

    QTest::newRow("nothing") << QStringList();
    QTest::newRow("one empty") << QStringList{QString()};
    QTest::newRow("empties") << QStringList{QString(), QString(), QString()};
    QTest::newRow("commas") << QStringList{QStringLiteral("a,b"), QStringLiteral(","),
                                           QStringLiteral("a,")};
    QTest::newRow("quotes") << QStringList{QStringLiteral("\""), QStringLiteral("\"\""),
                                           QStringLiteral("x\"y\"z"),
                                           QStringLiteral("\"Физика\" - лекция")};
    QTest::newRow("blanks") << QStringList{QStringLiteral(" lead"), QStringLiteral("trail "),
                                           QStringLiteral("\t"), QStringLiteral("  ")};
    QTest::newRow("lessons with empty parts") << QStringList{
        QStringLiteral(" - "), QStringLiteral(" - лекция"), QStringLiteral("Физика - ")};
    QTest::newRow("line breaks") << QStringList{QStringLiteral("a\r\nb"), QStringLiteral("a\rb"),
                                                QStringLiteral("a\nb"), QStringLiteral("\r\n")};
    QTest::newRow("Cyrillic") << QStringList{QStringLiteral("Пн"), QStringLiteral("Ёё№«»—")};
}

void ItemsTest::roundTrip()
{
    QFETCH(QStringList, items);
    QCOMPARE(ItemReader(ItemWriter::text(items)).readAll(), items);

    ScratchFolder folder;
    const QString path = folder.file(QStringLiteral("list.txt"));
    const Outcome saved = ItemFile::save(path, items, TextEncoding::Cp1251, describeIndex);
    QVERIFY2(saved.ok(), qPrintable(saved.reason()));
    const Result<ItemFile::Loaded> loaded = ItemFile::load(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QVERIFY(loaded->found);
    QCOMPARE(ItemReader(loaded->text).readAll(), items);
}

void ItemsTest::decodeKnownBytes_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");

    QTest::newRow("A") << 0x41 << 0x41;
    QTest::newRow("Ђ") << 0x80 << 0x0402;
    QTest::newRow("€") << 0x88 << 0x20AC;
    QTest::newRow("unassigned") << 0x98 << 0x0098;
    QTest::newRow("™") << 0x99 << 0x2122;
    QTest::newRow("nbsp") << 0xA0 << 0x00A0;
    QTest::newRow("Ё") << 0xA8 << 0x0401;
    QTest::newRow("ё") << 0xB8 << 0x0451;
    QTest::newRow("№") << 0xB9 << 0x2116;
    QTest::newRow("ї") << 0xBF << 0x0457;
    QTest::newRow("А") << 0xC0 << 0x0410;
    QTest::newRow("я") << 0xFF << 0x044F;
}

void ItemsTest::decodeKnownBytes()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const QString text = Cp1251::decode(QByteArray(1, char(byte)));
    QCOMPARE(text.size(), 1);
    QCOMPARE(int(text.at(0).unicode()), unicode);
}

void ItemsTest::everyByteRoundTrips()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    const QString text = Cp1251::decode(bytes);
    QCOMPARE(text.size(), 256);
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
    // A long text is decoded block by block, a lone byte on its own: both read alike.
    for (int b = 0; b < 256; ++b)
        QCOMPARE(text.at(b), Cp1251::decode(QByteArray(1, char(b))).at(0));
    QByteArray back;
    QVERIFY(Cp1251::encode(text, back));
    QCOMPARE(back, bytes);
}

void ItemsTest::detect_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");

    QTest::newRow("empty") << QByteArray() << TextEncoding::Cp1251;
    QTest::newRow("ASCII") << QByteArray("abc\r\n") << TextEncoding::Cp1251;
    QTest::newRow("CP1251 Cyrillic") << QByteArray("\xCF\xED\r\n") << TextEncoding::Cp1251;
    QTest::newRow("UTF-8 Cyrillic") << QByteArray("\xD0\x9F\xD0\xBD\r\n") << TextEncoding::Utf8;
    QTest::newRow("UTF-8 emoji") << QByteArray("\xF0\x9F\x98\x80") << TextEncoding::Utf8;
    QTest::newRow("mark") << QByteArray("\xEF\xBB\xBFPn\r\n") << TextEncoding::Utf8Bom;
    QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF") << TextEncoding::Utf8Bom;
    QTest::newRow("mark, then CP1251 bytes")
        << QByteArray("\xEF\xBB\xBF\xCF\xED\r\n") << TextEncoding::Cp1251;
    QTest::newRow("overlong") << QByteArray("\xC0\x80") << TextEncoding::Cp1251;
    QTest::newRow("cut short") << QByteArray("ab\xD0") << TextEncoding::Cp1251;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << TextEncoding::Cp1251;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << TextEncoding::Cp1251;
    QTest::newRow("UTF-8 then a CP1251 byte")
        << QByteArray("\xD0\x9F\r\n\xCF\r\n") << TextEncoding::Cp1251;
}

void ItemsTest::detect()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QCOMPARE(FileEncoding::detect(bytes), encoding);
}

void ItemsTest::refusedCharacter_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("named");

    QTest::newRow("é") << QStringLiteral("Caf\u00e9") << QStringLiteral("«é» (U+00E9)");
    QTest::newRow("emoji") << QStringLiteral("Физика \U0001F600")
                           << QStringLiteral("«\U0001F600» (U+1F600)");
    QTest::newRow("quoted item") << QStringLiteral(" a,\u00e9") << QStringLiteral("«é» (U+00E9)");
}

void ItemsTest::refusedCharacter()
{
    QFETCH(QString, item);
    QFETCH(QString, named);
    ScratchFolder folder;
    const QByteArray old("old\r\n");
    folder.write(QStringLiteral("list.txt"), old);
    const QString path = folder.file(QStringLiteral("list.txt"));

    const QStringList items{QStringLiteral("a"), QStringLiteral("b,c"), item, QStringLiteral("d")};
    const Outcome saved = ItemFile::save(path, items, TextEncoding::Cp1251, describeIndex);
    QVERIFY(!saved.ok());
    QVERIFY2(saved.reason().contains(named), qPrintable(saved.reason()));
    QVERIFY2(saved.reason().contains(describeIndex(2)), qPrintable(saved.reason()));
    QVERIFY2(saved.reason().contains(FileReason::path(path)), qPrintable(saved.reason()));
    QCOMPARE(folder.read(QStringLiteral("list.txt")), old);
    QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("list.txt")});

    // The same text is no trouble for UTF-8.
    QVERIFY(ItemFile::save(path, items, TextEncoding::Utf8, describeIndex).ok());
    QCOMPARE(ItemReader(ItemFile::load(path)->text).readAll(), items);
}

void ItemsTest::cyrillicBytesOnDisk()
{
    ScratchFolder folder;
    const QString path = folder.file(QStringLiteral("file.txt"));
    QVERIFY(ItemFile::save(path, {QStringLiteral("Пн"), QStringLiteral("Ёё№")},
                           TextEncoding::Cp1251, describeIndex)
                .ok());
    QCOMPARE(folder.read(QStringLiteral("file.txt")), QByteArray("\xCF\xED\r\n\xA8\xB8\xB9\r\n"));
}

void ItemsTest::leadingFeffIsNoMark_data()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::newRow("UTF-8") << TextEncoding::Utf8;
    QTest::newRow("UTF-8 with its mark") << TextEncoding::Utf8Bom;
}

// A text that starts with U+FEFF must not pass for the file's byte order mark when it is read
// again, nor lose the character.
void ItemsTest::leadingFeffIsNoMark()
{
    QFETCH(TextEncoding, encoding);
    const QStringList items{QStringLiteral("\uFEFFПн"), QStringLiteral("\uFEFF")};
    ScratchFolder folder;
    const QString path = folder.file(QStringLiteral("list.txt"));
    const Outcome saved = ItemFile::save(path, items, encoding, describeIndex);
    QVERIFY2(saved.ok(), qPrintable(saved.reason()));
    const Result<ItemFile::Loaded> loaded = ItemFile::load(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QCOMPARE(loaded->encoding, encoding);
    QCOMPARE(ItemReader(loaded->text).readAll(), items);
}

void ItemsTest::utf8FileWrittenBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");

    const QByteArray body =
        QStringLiteral("Физика - лекция\r\n\"a,b\"\r\n\r\nCaf\u00e9 \U0001F600\r\n").toUtf8();
    QTest::newRow("without mark") << body << TextEncoding::Utf8;
    QTest::newRow("with mark") << QByteArray("\xEF\xBB\xBF") + body << TextEncoding::Utf8Bom;
}

void ItemsTest::utf8FileWrittenBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    ScratchFolder folder;
    folder.write(QStringLiteral("list.txt"), bytes);
    const QString path = folder.file(QStringLiteral("list.txt"));

    const Result<ItemFile::Loaded> loaded = ItemFile::load(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
    QVERIFY(loaded->found);
    QCOMPARE(loaded->encoding, encoding);
    const QStringList items = ItemReader(loaded->text).readAll();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(0), QStringLiteral("Физика - лекция"));

    folder.write(QStringLiteral("list.txt"), QByteArray("changed\r\n"));
    QVERIFY(ItemFile::save(path, items, loaded->encoding, describeIndex).ok());
    QCOMPARE(folder.read(QStringLiteral("list.txt")), bytes);
}

void ItemsTest::obstacleInThePath_data()
{
    QTest::addColumn<QString>("folderAt"); // a folder, with a file in it, made here first
    QTest::addColumn<QString>("fileAt");   // a regular file made here first
    QTest::addColumn<QString>("target");   // the file saved
    QTest::addColumn<QString>("named");    // the path the reason names, if any
    QTest::addColumn<QString>("says");

    QTest::newRow("a folder in place of the file") << "file.txt"
                                                   << ""
                                                   << "file.txt"
                                                   << "" << QStringLiteral("папка");
    QTest::newRow("under a regular file") << ""
                                          << "plain"
                                          << "plain/file.txt"
                                          << "plain" << QStringLiteral(" — это файл, а не папка");
    QTest::newRow("two levels under a regular file")
        << ""
        << "plain"
        << "plain/sub/file.txt"
        << "plain" << QStringLiteral(" — это файл, а не папка");
    QTest::newRow("a missing folder") << ""
                                      << ""
                                      << "gone/file.txt"
                                      << "gone" << QStringLiteral(" не существует");
}

void ItemsTest::obstacleInThePath()
{
    QFETCH(QString, folderAt);
    QFETCH(QString, fileAt);
    QFETCH(QString, target);
    QFETCH(QString, named);
    QFETCH(QString, says);
    ScratchFolder folder;
    if (!folderAt.isEmpty()) {
        QVERIFY(QDir(folder.path()).mkdir(folderAt));
        folder.write(folderAt + QStringLiteral("/inside.txt"), QByteArray("kept"));
    }
    if (!fileAt.isEmpty())
        folder.write(fileAt, QByteArray("old\r\n"));
    const QStringList before = folderEntries(folder.path());

    const Outcome saved = ItemFile::save(folder.file(target), {QStringLiteral("a")},
                                         TextEncoding::Cp1251, describeIndex);
    QVERIFY(!saved.ok());
    const QString reason =
        (named.isEmpty() ? QString() : FileReason::path(folder.file(named))) + says;
    QVERIFY2(saved.reason().contains(reason), qPrintable(saved.reason()));

    // What stood in the way is left as it was, and nothing is added beside it.
    QCOMPARE(folderEntries(folder.path()), before);
    if (!folderAt.isEmpty()) {
        QVERIFY(QFileInfo(folder.file(folderAt)).isDir());
        QCOMPARE(folder.read(folderAt + QStringLiteral("/inside.txt")), QByteArray("kept"));
    }
    if (!fileAt.isEmpty())
        QCOMPARE(folder.read(fileAt), QByteArray("old\r\n"));
}

void ItemsTest::writeFailsHalfWay()
{
    ScratchFolder folder;
    const QByteArray old("old line\r\n");
    folder.write(QStringLiteral("file.txt"), old);
    const QString path = folder.file(QStringLiteral("file.txt"));

    HalfWayWriter writer;
    const QStringList items(1000, QStringLiteral("Физика - лекция"));
    const Outcome saved = ItemFile::save(writer, path, items, TextEncoding::Cp1251, describeIndex);
    QVERIFY(!saved.ok());
    QVERIFY2(saved.reason().contains(QStringLiteral("ошибка записи")), qPrintable(saved.reason()));
    QVERIFY2(saved.reason().contains(FileReason::path(path)), qPrintable(saved.reason()));
    QCOMPARE(folder.read(QStringLiteral("file.txt")), old);
    QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("file.txt")});
}

QTEST_GUILESS_MAIN(ItemsTest)
#include "tst_items.moc"
