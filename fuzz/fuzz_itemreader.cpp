// libFuzzer target: any bytes, taken as the contents of an item file, go through the same steps
// as a real load (encoding detection, decoding, reading every item, and the timetable's own
// load) and then back through the writer in the file's own encoding. The text must encode
// back to the same bytes, and reading what was written must give the same items; any
// difference aborts, so the fuzzer keeps the input.

#include "shared/FileEncoding.h"
#include "shared/ItemReader.h"
#include "shared/ItemWriter.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char *what)
{
    std::fprintf(stderr, "fuzz_itemreader: %s\n", what);
    std::abort();
}

// The timetable's load of the same bytes agrees with reading every item: its first 112,
// the rest of the week empty.
bool loadAgrees(const QByteArray &bytes, const QStringList &items)
{
    const TimetableFile::Loaded loaded = TimetableFile::fromBytes(bytes);
    const QStringList cells = items.mid(0, TimetableLayout::cells);
    if (loaded.itemsRead != cells.size())
        return false;
    QStringList expected = cells;
    expected.resize(TimetableLayout::cells);
    return loaded.week.items() == expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TextEncoding encoding = FileEncoding::detect(bytes);
    const QString text = FileEncoding::decode(bytes, encoding);

    // The detected encoding keeps every byte: the text stores back as the very same file.
    QByteArray same;
    if (!FileEncoding::encode(text, encoding, same) || same != bytes)
        broken("decoding and encoding again changed the file's bytes");

    ItemReader reader(text);
    const QStringList items = reader.readAll();
    if (!reader.atEnd())
        broken("readAll stopped before the end");
    QString extra = QStringLiteral("x");
    if (reader.readItem(extra) || !extra.isEmpty())
        broken("a read past the end gave an item");
    if (!loadAgrees(bytes, items))
        broken("the timetable's load disagrees with readAll");

    // Written back in the encoding the file was read in, as a save does.
    const QString written = ItemWriter::text(items);
    QByteArray stored;
    if (!FileEncoding::encode(written, encoding, stored))
        broken("text read from a file cannot be stored back in its encoding");
    const QString reread = FileEncoding::decode(stored, encoding);
    if (reread != written)
        broken("the encoding does not give back the written text");
    if (ItemReader(reread).readAll() != items)
        broken("the written items read back differently");
    if (!loadAgrees(stored, items))
        broken("the written cells load back differently");
    return 0;
}
