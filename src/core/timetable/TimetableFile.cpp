#include "timetable/TimetableFile.h"

#include "shared/AtomicFileWriter.h"
#include "shared/FileEncoding.h"
#include "shared/FileReason.h"
#include "shared/ItemReader.h"
#include "timetable/TimetableLayout.h"
#include "timetable/TimetableLines.h"

namespace {

// A fixed number of reads, no end test: what follows the last cell is never looked at.
void readCells(const QString &text, TimetableFile::Loaded &loaded)
{
    QStringList items(TimetableLayout::cells);
    ItemReader reader(text);
    QString item;
    while (loaded.itemsRead < TimetableLayout::cells && reader.readItem(item))
        items[loaded.itemsRead++] = item;

    // Anything but exactly 112 items in a file of exactly 112 lines: a comma (or an open quote)
    // made by hand has moved the cells, and the lines put them back in place.
    const bool exact = loaded.itemsRead == TimetableLayout::cells && reader.atEnd();
    QStringList cells;
    if (!exact && TimetableLines::read(text, cells, loaded.commaCells)) {
        items = cells;
        loaded.itemsRead = TimetableLayout::cells;
    }
    loaded.week = Week(items);
}

} // namespace

QString TimetableFile::Loaded::report() const
{
    const QString where = FileReason::path(path.isEmpty() ? fileName() : path);
    switch (status) {
    case ItemFile::Status::Missing:
        return QStringLiteral("Файл расписания %1 не найден.\n"
                              "Начато новое расписание; файл будет создан при сохранении.")
            .arg(where);
    case ItemFile::Status::Unreadable:
        return reason + QStringLiteral("\nНачато новое расписание.");
    case ItemFile::Status::Read:
        if (itemsRead < TimetableLayout::cells) {
            return QStringLiteral("Файл расписания %1 неполный: прочитано строк %2 из %3.\n"
                                  "Недостающие ячейки оставлены пустыми.")
                .arg(where)
                .arg(itemsRead)
                .arg(TimetableLayout::cells);
        }
        if (!commaCells.isEmpty())
            return TimetableLines::report(path.isEmpty() ? fileName() : path, week.items(),
                                          commaCells);
        break;
    }
    return QString();
}

TimetableFile::Loaded TimetableFile::load(const QString &path)
{
    const ItemFile::Loaded file = ItemFile::load(path);
    Loaded loaded;
    loaded.path = path;
    loaded.status = file.status;
    loaded.reason = file.reason;
    loaded.encoding = file.encoding;
    loaded.fingerprint = file.fingerprint;
    if (file.status != ItemFile::Status::Read)
        loaded.week = Week::newTimetable();
    else
        readCells(file.text, loaded);
    return loaded;
}

TimetableFile::Loaded TimetableFile::fromBytes(const QByteArray &bytes)
{
    Loaded loaded;
    loaded.status = ItemFile::Status::Read;
    loaded.encoding = FileEncoding::detect(bytes);
    readCells(FileEncoding::decode(bytes, loaded.encoding), loaded);
    return loaded;
}

Outcome TimetableFile::save(const QString &path, const Week &week, TextEncoding encoding,
                            FileFingerprint *written)
{
    AtomicFileWriter writer;
    return save(writer, path, week, encoding, written);
}

Outcome TimetableFile::save(AtomicFileWriter &writer, const QString &path, const Week &week,
                            TextEncoding encoding, FileFingerprint *written)
{
    const QStringList &items = week.items();
    return ItemFile::save(
        writer, path, items, encoding,
        [&items](int index) { return TimetableLayout::describeCell(items, index); }, written);
}
