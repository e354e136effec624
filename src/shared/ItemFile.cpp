/*
 * Moves a list of text items between memory and one file. Loading sorts out what stands at the
 * path first, then reads the raw bytes, detects their encoding and decodes them; a failure comes
 * back as a status with a Russian reason. Saving goes the other way: the items become one text,
 * the text is encoded in full, and only then does the writer get the bytes. The encoding found by
 * a load is meant to be handed back to the save.
 */
#include "shared/ItemFile.h"

#include "shared/AtomicFileWriter.h"
#include "shared/FileEncoding.h"
#include "shared/FileReason.h"
#include "shared/ItemWriter.h"

#include <QFile>
#include <QFileInfo>

namespace {

ItemFile::Loaded unreadable(const QString &reason)
{
    ItemFile::Loaded loaded;
    loaded.status = ItemFile::Status::Unreadable;
    loaded.reason = reason;
    return loaded;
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

} // namespace

ItemFile::Loaded ItemFile::load(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        // A link that leads nowhere is there all the same; replacing it unasked would be wrong.
        if (info.isSymLink())
            return unreadable(QStringLiteral("Не удалось прочитать файл %1: это ссылка на "
                                             "несуществующий файл.")
                                  .arg(FileReason::path(path)));
        // Nothing at the path is not a failure: the default Loaded goes back, without a reason.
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
    // readAll has no failure result of its own and may return only part of the file, so the error
    // state is checked before the bytes are used.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(
            QStringLiteral("Не удалось прочитать файл %1: %2.")
                .arg(FileReason::path(path),
                     FileReason::withDetail(QStringLiteral("ошибка чтения"), file.errorString())));

    Loaded loaded;
    loaded.status = Status::Read;
    loaded.encoding = FileEncoding::detect(bytes);
    loaded.text = FileEncoding::decode(bytes, loaded.encoding);
    return loaded;
}

Outcome ItemFile::save(const QString &path, const QStringList &items, TextEncoding encoding,
                       const std::function<QString(int)> &describeItem)
{
    AtomicFileWriter writer;
    return save(writer, path, items, encoding, describeItem);
}

Outcome ItemFile::save(AtomicFileWriter &writer, const QString &path, const QStringList &items,
                       TextEncoding encoding, const std::function<QString(int)> &describeItem)
{
    const QString text = ItemWriter::text(items);
    QByteArray bytes;
    qsizetype badPos = -1;
    // Encoding the whole text before the writer is touched is what makes "Ничего не записано"
    // true. `badPos` counts characters of `text`, not bytes, so it can be looked up in the items.
    if (!FileEncoding::encode(text, encoding, bytes, &badPos)) {
        const int index = itemAt(items, badPos);
        // `describeItem` may be empty and takes an index from 0; the fallback wording counts from
        // 1.
        const QString where =
            describeItem ? describeItem(index) : QStringLiteral("строка %1").arg(index + 1);
        return Outcome::failure(
            QStringLiteral("Не удалось сохранить файл %1: в его кодировке %2 нет символа %3. "
                           "Символ стоит здесь: %4. Ничего не записано.")
                .arg(FileReason::path(path), FileEncoding::name(encoding),
                     FileEncoding::describeCharacter(text, badPos), where));
    }
    return writer.replace(path, bytes);
}
