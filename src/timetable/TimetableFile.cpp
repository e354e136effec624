#include "timetable/TimetableFile.h"

#include "shared/AtomicFileWriter.h"
#include "shared/ItemReader.h"
#include "timetable/TimetableLayout.h"
#include "timetable/TimetableLines.h"

TimetableFile::Loaded TimetableFile::load(const QString &path)
{
    const ItemFile::Loaded file = ItemFile::load(path);
    Loaded loaded;
    loaded.status = file.status;
    loaded.reason = file.reason;
    loaded.encoding = file.encoding;
    loaded.fingerprint = file.fingerprint;
    if (file.status != ItemFile::Status::Read) {
        loaded.items = TimetableLayout::newTimetable();
        return loaded;
    }

    // A fixed number of reads, no end test: what follows the last cell is never looked at.
    loaded.items = QStringList(TimetableLayout::cells);
    ItemReader reader(file.text);
    QString item;
    while (loaded.itemsRead < TimetableLayout::cells && reader.readItem(item))
        loaded.items[loaded.itemsRead++] = item;

    // Anything but exactly 112 items in a file of exactly 112 lines: a comma (or an open quote)
    // made by hand has moved the cells, and the lines put them back in place.
    const bool exact = loaded.itemsRead == TimetableLayout::cells && reader.atEnd();
    QStringList cells;
    if (!exact && TimetableLines::read(file.text, cells, loaded.commaCells)) {
        loaded.items = cells;
        loaded.itemsRead = TimetableLayout::cells;
    }
    return loaded;
}

Outcome TimetableFile::save(const QString &path, const QStringList &items, TextEncoding encoding,
                            FileFingerprint *written)
{
    AtomicFileWriter writer;
    return save(writer, path, items, encoding, written);
}

Outcome TimetableFile::save(AtomicFileWriter &writer, const QString &path, const QStringList &items,
                            TextEncoding encoding, FileFingerprint *written)
{
    return ItemFile::save(
        writer, path, items, encoding,
        [&items](int index) { return TimetableLayout::describeCell(items, index); }, written);
}
