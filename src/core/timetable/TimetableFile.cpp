#include "timetable/TimetableFile.h"

#include "shared/AtomicFileWriter.h"
#include "shared/FileEncoding.h"
#include "shared/FileReason.h"
#include "shared/ItemReader.h"
#include "timetable/TimetableLayout.h"
#include "timetable/TimetableLines.h"

namespace {

// The number of lines in `size` characters of `data`: CR LF, a lone CR and a lone LF each end
// one, and a last line without its end counts too.
template <typename Char> qsizetype countLines(const Char *data, qsizetype size)
{
    qsizetype lines = 0;
    for (qsizetype pos = 0; pos < size; ++pos) {
        if (data[pos] == Char('\r')) {
            if (pos + 1 < size && data[pos + 1] == Char('\n'))
                ++pos;
            ++lines;
        } else if (data[pos] == Char('\n')) {
            ++lines;
        }
    }
    const bool openLast = size > 0 && data[size - 1] != Char('\r') && data[size - 1] != Char('\n');
    return lines + (openLast ? 1 : 0);
}

// Where the first `lines` lines of `bytes` end, their line ends included; the whole size when
// it has no more.
qsizetype afterLines(const QByteArray &bytes, qsizetype lines)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    for (qsizetype pos = 0; pos < size; ++pos) {
        if (data[pos] != '\r' && data[pos] != '\n')
            continue;
        if (data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n')
            ++pos;
        if (--lines == 0)
            return pos + 1;
    }
    return size;
}

// "3 лишние строки", and what is said of them, in the number's form.
QString extraLinesText(qsizetype lines)
{
    const qsizetype tens = lines % 100;
    const qsizetype ones = lines % 10;
    if (ones == 1 && tens != 11)
        return QStringLiteral("%1 лишнюю строку после 112-й: она не показана и при сохранении "
                              "будет удалена")
            .arg(lines);
    const bool few = ones >= 2 && ones <= 4 && (tens < 12 || tens > 14);
    return (few ? QStringLiteral("%1 лишние строки") : QStringLiteral("%1 лишних строк"))
               .arg(lines) +
           QStringLiteral(" после 112-й: они не показаны и при сохранении будут удалены");
}

// A fixed number of reads, no end test: what follows the last cell is never read as cells.
// Only the lines the cells can take are decoded, more only while a quoted item runs on over
// line ends: a file with megabytes after its last cell costs its bytes and a count of their
// lines.
void readCells(const QByteArray &bytes, TextEncoding encoding, TimetableFile::Loaded &loaded)
{
    QStringList items(TimetableLayout::cells);
    QString text;
    qsizetype head = 0;
    qsizetype readTo = 0;
    for (qsizetype lines = TimetableLayout::cells;; lines *= 2) {
        head = afterLines(bytes, lines);
        text = FileEncoding::decode(bytes.left(head), encoding);
        ItemReader reader(text);
        QString item;
        loaded.itemsRead = 0;
        while (loaded.itemsRead < TimetableLayout::cells && reader.readItem(item))
            items[loaded.itemsRead++] = item;
        readTo = reader.position();
        // The last cell must have ended inside the lines decoded: a quoted one may run on.
        const bool lastEnded = readTo < text.size();
        if (head == bytes.size() || (loaded.itemsRead == TimetableLayout::cells && lastEnded))
            break;
    }
    const bool wholeFile = head == bytes.size();
    const bool rest = readTo < text.size() || !wholeFile;

    // Anything but exactly 112 items in a file of exactly 112 lines: a comma (or an open quote)
    // made by hand has moved the cells, and the lines put them back in place.
    const bool exact = loaded.itemsRead == TimetableLayout::cells && !rest;
    QStringList cells;
    if (!exact && wholeFile && TimetableLines::read(text, cells, loaded.commaCells)) {
        items = cells;
        loaded.itemsRead = TimetableLayout::cells;
    } else if (loaded.itemsRead == TimetableLayout::cells && rest) {
        const auto *chars = reinterpret_cast<const char16_t *>(text.constData());
        loaded.extraLines = countLines(chars + readTo, text.size() - readTo) +
                            countLines(bytes.constData() + head, bytes.size() - head);
    }
    loaded.week = Week(items);
}

} // namespace

QString TimetableFile::Loaded::report() const
{
    const QString where = FileReason::path(path.isEmpty() ? fileName() : path);
    if (!found)
        return QStringLiteral("Файл расписания %1 не найден.\n"
                              "Начато новое расписание; файл будет создан при сохранении.")
            .arg(where);
    if (itemsRead < TimetableLayout::cells) {
        return QStringLiteral("Файл расписания %1 неполный: прочитано строк %2 из %3.\n"
                              "Недостающие ячейки оставлены пустыми.")
            .arg(where)
            .arg(itemsRead)
            .arg(TimetableLayout::cells);
    }
    if (!commaCells.isEmpty())
        return TimetableLines::report(path.isEmpty() ? fileName() : path, week.items(), commaCells);
    if (extraLines > 0)
        return QStringLiteral("Файл расписания %1 содержит %2.")
            .arg(where, extraLinesText(extraLines));
    return QString();
}

QString TimetableFile::unreadReport(const QString &reason)
{
    return reason + QStringLiteral("\nНачато новое расписание.");
}

Result<TimetableFile::Loaded> TimetableFile::load(const QString &path)
{
    const Result<ItemFile::Loaded> file = ItemFile::load(path, ItemFile::Content::Bytes);
    if (!file.ok())
        return file.outcome();
    Loaded loaded;
    loaded.path = path;
    loaded.found = file->found;
    loaded.encoding = file->encoding;
    loaded.fingerprint = file->fingerprint;
    if (!file->found)
        loaded.week = Week::newTimetable();
    else
        readCells(file->bytes, file->encoding, loaded);
    return loaded;
}

TimetableFile::Loaded TimetableFile::fromBytes(const QByteArray &bytes)
{
    Loaded loaded;
    loaded.found = true;
    loaded.encoding = FileEncoding::detect(bytes);
    readCells(bytes, loaded.encoding, loaded);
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
