#include "shared/ItemFile.h"

#include "shared/AtomicFileWriter.h"
#include "shared/Cp1251.h"
#include "shared/FileEncoding.h"
#include "shared/FileReason.h"
#include "shared/ItemWriter.h"

#include <QFile>
#include <QFileInfo>

namespace {

Result<ItemFile::Loaded> unreadable(const QString &reason)
{
    return Result<ItemFile::Loaded>::failure(reason);
}

// The item that holds position `pos` of the text written for `items`.
int itemAt(const QStringList &items, qsizetype pos)
{
    qsizetype end = 0;
    for (int i = 0; i < items.size(); ++i) {
        end += ItemWriter::line(items.at(i)).size();
        if (pos < end)
            return i;
    }
    return int(items.size()) - 1;
}

// True for a character stored in Windows-1251 as a byte 0x80..0xBF, which in UTF-8 can only
// continue a sequence.
bool isContinuationByte(QChar c)
{
    if (c.unicode() < 0x80)
        return false;
    QByteArray byte;
    return Cp1251::encode(QString(c), byte) && byte.size() == 1 &&
           (uchar(byte.at(0)) & 0xC0) == 0x80;
}

// `item` written with a quote just before position `pos`: "item.left(pos)" and then the rest,
// which the reader appends to the quoted part.
QString splitLine(const QString &item, qsizetype pos)
{
    QString head = item.left(pos);
    head.replace(u'"', QStringLiteral("\"\""));
    return u'"' + head + u'"' + item.mid(pos) + QStringLiteral("\r\n");
}

// The items written so that their Windows-1251 bytes do not read as UTF-8, for a `plain` text
// whose bytes do.
QString splitAgainstUtf8(const QStringList &items, const QString &plain)
{
    // These Windows-1251 bytes happen to be valid UTF-8 (a quoted "\xC3"\xA9 read as "Г©" and
    // saved plain is one way): read again, the file would be taken for UTF-8 and show other
    // text. A quote before a byte that can only continue a UTF-8 sequence breaks that form, and
    // the item still reads back whole, since the text after a closing quote is part of it. The
    // rest of the item after the quote must hold no delimiter, so the last such byte is taken.
    for (int i = 0; i < items.size(); ++i) {
        const QString &item = items.at(i);
        for (qsizetype pos = item.size() - 1; pos >= 0; --pos) {
            const QChar c = item.at(pos);
            if (c == u',' || c == u'\r' || c == u'\n')
                break;
            if (!isContinuationByte(c))
                continue;
            QString text;
            text.reserve(plain.size() + 4);
            for (int k = 0; k < items.size(); ++k)
                text += k == i ? splitLine(item, pos) : ItemWriter::line(items.at(k));
            return text;
        }
    }
    return plain; // every such byte is followed by a delimiter in its item: nothing helps
}

} // namespace

QString ItemFile::text(const QStringList &items, TextEncoding encoding)
{
    const QString plain = ItemWriter::text(items);
    QByteArray bytes;
    if (encoding != TextEncoding::Cp1251 || !Cp1251::encode(plain, bytes) ||
        FileEncoding::detect(bytes) == TextEncoding::Cp1251)
        return plain;
    return splitAgainstUtf8(items, plain);
}

Result<ItemFile::Loaded> ItemFile::load(const QString &path, Content content)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        // A link that leads nowhere is there all the same; replacing it unasked would be wrong.
        if (info.isSymLink())
            return unreadable(QStringLiteral("Не удалось прочитать файл %1: это ссылка на "
                                             "несуществующий файл.")
                                  .arg(FileReason::path(path)));
        return Loaded();
    }
    if (info.isDir())
        return unreadable(QStringLiteral("Не удалось прочитать файл %1: на его месте находится "
                                         "папка.")
                              .arg(FileReason::path(path)));
    if (!info.isFile())
        return unreadable(QStringLiteral("Не удалось прочитать файл %1: это не обычный файл.")
                              .arg(FileReason::path(path)));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(
            QStringLiteral("Не удалось открыть файл %1: %2.")
                .arg(FileReason::path(path),
                     FileReason::withDetail(QStringLiteral("нет доступа или файл занят"),
                                            file.errorString())));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(
            QStringLiteral("Не удалось прочитать файл %1: %2.")
                .arg(FileReason::path(path),
                     FileReason::withDetail(QStringLiteral("ошибка чтения"), file.errorString())));

    Loaded loaded;
    loaded.found = true;
    loaded.encoding = FileEncoding::detect(bytes);
    if (content == Content::Text)
        loaded.text = FileEncoding::decode(bytes, loaded.encoding);
    else
        loaded.bytes = bytes;
    loaded.fingerprint = FileFingerprint::of(path, bytes);
    return loaded;
}

Outcome ItemFile::save(const QString &path, const QStringList &items, TextEncoding encoding,
                       const std::function<QString(int)> &describeItem, FileFingerprint *written)
{
    AtomicFileWriter writer;
    return save(writer, path, items, encoding, describeItem, written);
}

Outcome ItemFile::save(AtomicFileWriter &writer, const QString &path, const QStringList &items,
                       TextEncoding encoding, const std::function<QString(int)> &describeItem,
                       FileFingerprint *written)
{
    const QString text = ItemWriter::text(items);
    QByteArray bytes;
    qsizetype badPos = -1;
    if (!FileEncoding::encode(text, encoding, bytes, &badPos)) {
        const int index = itemAt(items, badPos);
        const QString where =
            describeItem ? describeItem(index) : QStringLiteral("строка %1").arg(index + 1);
        return Outcome::failure(
            QStringLiteral("Не удалось сохранить файл %1: в его кодировке %2 нет символа %3. "
                           "Символ стоит здесь: %4. Ничего не записано.")
                .arg(FileReason::path(path), FileEncoding::name(encoding),
                     FileEncoding::describeCharacter(text, badPos), where));
    }
    if (encoding == TextEncoding::Cp1251 && FileEncoding::detect(bytes) != encoding)
        Cp1251::encode(splitAgainstUtf8(items, text), bytes); // every character has a byte
    const Outcome outcome = writer.replace(path, bytes);
    if (outcome.ok() && written)
        *written = FileFingerprint::of(path, bytes);
    return outcome;
}
