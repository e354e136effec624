#include "timetable/TimetableFile.h"

#include "shared/AtomicFileWriter.h"
#include "shared/ItemReader.h"
#include "timetable/TimetableLayout.h"

TimetableFile::Loaded TimetableFile::load(const QString &path)
{
    const ItemFile::Loaded file = ItemFile::load(path);
    Loaded loaded;
    loaded.status = file.status;
    loaded.reason = file.reason;
    loaded.encoding = file.encoding;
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
    return loaded;
}

Outcome TimetableFile::save(const QString &path, const QStringList &items, TextEncoding encoding)
{
    AtomicFileWriter writer;
    return save(writer, path, items, encoding);
}

Outcome TimetableFile::save(AtomicFileWriter &writer, const QString &path, const QStringList &items,
                            TextEncoding encoding)
{
    return ItemFile::save(writer, path, items, encoding, [&items](int index) {
        return TimetableLayout::describeCell(items, index);
    });
}
