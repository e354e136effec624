// libFuzzer target: any bytes, taken as the contents of an item file, go through the same steps
// as a real load (encoding detection, decoding, reading every item, and the timetable's own
// load) and then back through the writer in the file's own encoding. The text must encode
// back to the same bytes, and reading what was written must give the same items; any
// difference aborts, so the fuzzer keeps the input. Last, the items are saved as a save
// stores them, and that file is read like a new one, its encoding detected again: it must give
// the same items. A timetable read one cell per line must save as exactly its cells.

#include "shared/FileEncoding.h"
#include "shared/ItemFile.h"
#include "shared/ItemReader.h"
#include "shared/ItemWriter.h"
#include "timetable/TimetableFile.h"
#include "timetable/TimetableLayout.h"
#include "timetable/TimetableLines.h"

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

// The timetable's load of the same bytes agrees with reading every item: its first 112, the
// rest of the week empty; or, for a file of exactly 112 lines that does not hold exactly 112
// items, one cell per line.
bool loadAgrees(const QByteArray &bytes, const QStringList &items)
{
    const TimetableFile::Loaded loaded = TimetableFile::fromBytes(bytes);
    QStringList expected = items.mid(0, TimetableLayout::cells);
    int read = int(expected.size());
    QStringList lines;
    QList<int> commaCells;
    const QString text = FileEncoding::decode(bytes, FileEncoding::detect(bytes));
    if (items.size() != TimetableLayout::cells && TimetableLines::read(text, lines, commaCells)) {
        expected = lines;
        read = TimetableLayout::cells;
    }
    if (loaded.itemsRead != read)
        return false;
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

    // A saved file is read again from its bytes alone, as at the next start.
    QByteArray saved;
    if (!FileEncoding::encode(ItemFile::text(items, encoding), encoding, saved))
        broken("a save cannot store its items in the file's encoding");
    const TextEncoding detected = FileEncoding::detect(saved);
    if (ItemReader(FileEncoding::decode(saved, detected)).readAll() != items)
        broken("a saved file, its encoding detected anew, reads back other items");
    if (!loadAgrees(saved, items))
        broken("the saved cells load back differently");

    // A timetable read one cell per line is saved as one item per cell.
    QStringList cells;
    QList<int> commaCells;
    if (TimetableLines::read(text, cells, commaCells)) {
        if (cells.size() != TimetableLayout::cells)
            broken("a timetable read by lines has the wrong number of cells");
        if (ItemReader(ItemWriter::text(cells)).readAll() != cells)
            broken("a timetable read by lines does not save as one item per cell");
    }
    return 0;
}
