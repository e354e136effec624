#include "recovery/RecoveryCopy.h"

#include "timetable/TimetableLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

namespace {

const QString formatKey = QStringLiteral("format");
const QString folderKey = QStringLiteral("folder");
const QString groupKey = QStringLiteral("group");
const QString hostKey = QStringLiteral("host");
const QString timeKey = QStringLiteral("time");
const QString textsKey = QStringLiteral("texts");
const QString baseKey = QStringLiteral("base");
const QString secondTextsKey = QStringLiteral("texts2");
const QString secondBaseKey = QStringLiteral("base2");
// 1: the week alone, as the first version wrote it. 2: the base beside it, and later the group's
// id, which a copy without it does without. 3: a group of two weeks, the second's texts and base
// after the first's.
constexpr int firstFormat = 1;
constexpr int formatVersion = 2;
constexpr int twoWeeksFormat = 3;

// Walks `text` as a JSON string, quotes included, giving each byte to `put`. A surrogate
// without its other half is written as an escape, so that no character is lost or replaced.
template <typename Put> void jsonString(const QString &text, Put put)
{
    static const char hex[] = "0123456789abcdef";
    const auto escape = [&put](char16_t c) {
        put('\\');
        put('u');
        for (const int shift : {12, 8, 4, 0})
            put(hex[(c >> shift) & 0xf]);
    };
    // constData, not utf16: utf16 may reallocate a null or literal string in place, and the
    // writer's thread reads strings that the grid's week shares.
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    put('"');
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        if (c < 0x80) {
            if (c >= 0x20 && c != u'"' && c != u'\\') {
                put(char(c));
                continue;
            }
            const char shortForm = c == u'"'    ? '"'
                                   : c == u'\\' ? '\\'
                                   : c == u'\n' ? 'n'
                                   : c == u'\r' ? 'r'
                                   : c == u'\t' ? 't'
                                                : 0;
            if (shortForm) {
                put('\\');
                put(shortForm);
            } else {
                escape(c);
            }
        } else if (c < 0x800) {
            put(char(0xc0 | (c >> 6)));
            put(char(0x80 | (c & 0x3f)));
        } else if (QChar::isHighSurrogate(c) && i + 1 < size &&
                   QChar::isLowSurrogate(data[i + 1])) {
            const char32_t code = QChar::surrogateToUcs4(c, data[++i]);
            put(char(0xf0 | (code >> 18)));
            put(char(0x80 | ((code >> 12) & 0x3f)));
            put(char(0x80 | ((code >> 6) & 0x3f)));
            put(char(0x80 | (code & 0x3f)));
        } else if (QChar::isSurrogate(c)) {
            escape(c);
        } else {
            put(char(0xe0 | (c >> 12)));
            put(char(0x80 | ((c >> 6) & 0x3f)));
            put(char(0x80 | (c & 0x3f)));
        }
    }
    put('"');
}

qsizetype stringBytes(const QString &text)
{
    qsizetype bytes = 0;
    jsonString(text, [&bytes](char) { ++bytes; });
    return bytes;
}

char *putString(char *out, const QString &text)
{
    jsonString(text, [&out](char c) { *out++ = c; });
    return out;
}

char *putLatin1(char *out, const char *text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

std::optional<Week> weekOf(const QJsonValue &texts)
{
    if (!texts.isArray() || texts.toArray().size() != TimetableLayout::cells)
        return std::nullopt;
    QStringList items;
    items.reserve(TimetableLayout::cells);
    for (const QJsonValue &text : texts.toArray()) {
        if (!text.isString())
            return std::nullopt;
        items.append(text.toString());
    }
    return Week(items);
}

// The week with the base's texts put back where they differ: "base" holds them by item index.
std::optional<Week> baseOf(const QJsonValue &base, const Week &week)
{
    if (!base.isObject())
        return std::nullopt;
    QStringList items = week.items();
    const QJsonObject cells = base.toObject();
    for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
        bool number = false;
        const int index = cell.key().toInt(&number);
        if (!number || index < 0 || index >= TimetableLayout::cells || !cell.value().isString())
            return std::nullopt;
        items[index] = cell.value().toString();
    }
    return Week(items);
}

} // namespace

RecoveryCopy::RecoveryCopy(const QString &folder, const QDateTime &time, const Week &week)
    : m_folder(folder)
    , m_time(time)
    , m_week(week)
{
}

RecoveryCopy::RecoveryCopy(const QString &folder, const QDateTime &time, const Week &base,
                           const Week &week, const QString &host, const QString &groupId)
    : m_folder(folder)
    , m_groupId(groupId)
    , m_time(time)
    , m_base(base)
    , m_week(week)
    , m_host(host)
    , m_hasBase(true)
{
}

namespace {

// The room "texts" and "base" of one week take, at most.
qsizetype weekRoom(const QStringList &texts, const QStringList &base, QList<int> *differing)
{
    qsizetype room = 64;
    for (int i = 0; i < TimetableLayout::cells; ++i) {
        room += stringBytes(texts.at(i)) + 16;
        if (base.at(i) != texts.at(i)) {
            differing->append(i);
            room += stringBytes(base.at(i)) + 24;
        }
    }
    return room;
}

char *putWeek(char *out, const char *textsName, const char *baseName, const QStringList &texts,
              const QStringList &base, const QList<int> &differing)
{
    out = putLatin1(out, ",\n    \"");
    out = putLatin1(out, textsName);
    out = putLatin1(out, "\": [");
    for (int i = 0; i < TimetableLayout::cells; ++i) {
        out = putLatin1(out, i == 0 ? "\n        " : ",\n        ");
        out = putString(out, texts.at(i));
    }
    out = putLatin1(out, "\n    ],\n    \"");
    out = putLatin1(out, baseName);
    out = putLatin1(out, "\": {");
    for (int k = 0; k < differing.size(); ++k) {
        out = putLatin1(out, k == 0 ? "\n        \"" : ",\n        \"");
        out = putLatin1(out, QByteArray::number(differing.at(k)).constData());
        out = putLatin1(out, "\": ");
        out = putString(out, base.at(differing.at(k)));
    }
    return putLatin1(out, differing.isEmpty() ? "}" : "\n    }");
}

} // namespace

void RecoveryCopy::setSecond(const Week &base, const Week &week)
{
    m_second = Second{base, week};
}

QByteArray RecoveryCopy::toBytes() const
{
    const QString time = m_time.toUTC().toString(Qt::ISODateWithMs);
    const QStringList &texts = m_week.items();
    const QStringList &base = this->base().items();
    QList<int> differing;
    QList<int> secondDiffering;
    // The exact size first, so that a week of large texts is written into one buffer.
    qsizetype room = 256 + stringBytes(m_folder) + stringBytes(m_groupId) + stringBytes(m_host) +
                     stringBytes(time) + weekRoom(texts, base, &differing);
    if (m_second)
        room += weekRoom(m_second->week.items(), m_second->base.items(), &secondDiffering);

    QByteArray bytes;
    bytes.resize(room);
    char *out = bytes.data();
    out = putLatin1(out, "{\n    \"format\": ");
    out = putLatin1(out, QByteArray::number(m_second ? twoWeeksFormat : formatVersion).constData());
    out = putLatin1(out, ",\n    \"folder\": ");
    out = putString(out, m_folder);
    out = putLatin1(out, ",\n    \"group\": ");
    out = putString(out, m_groupId);
    out = putLatin1(out, ",\n    \"host\": ");
    out = putString(out, m_host);
    out = putLatin1(out, ",\n    \"time\": ");
    out = putString(out, time);
    out = putWeek(out, "texts", "base", texts, base, differing);
    if (m_second)
        out = putWeek(out, "texts2", "base2", m_second->week.items(), m_second->base.items(),
                      secondDiffering);
    out = putLatin1(out, "\n}\n");
    bytes.truncate(out - bytes.constData());
    return bytes;
}

Result<RecoveryCopy> RecoveryCopy::fromBytes(const QByteArray &bytes)
{
    const auto refuse = [](const QString &reason) { return Result<RecoveryCopy>::failure(reason); };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refuse(QStringLiteral("файл повреждён или обрезан"));
    const QJsonObject root = document.object();
    const int format = root.value(formatKey).toInt();
    if (format != firstFormat && format != formatVersion && format != twoWeeksFormat)
        return refuse(QStringLiteral("файл записан в неизвестном формате"));

    const QString notWhole = QStringLiteral("в файле нет полного расписания");
    const QDateTime time = QDateTime::fromString(root.value(timeKey).toString(), Qt::ISODateWithMs);
    const QJsonValue folder = root.value(folderKey);
    const std::optional<Week> week = weekOf(root.value(textsKey));
    if (!time.isValid() || !folder.isString() || !week)
        return refuse(notWhole);
    if (format == firstFormat)
        return RecoveryCopy(folder.toString(), time, *week);

    const std::optional<Week> base = baseOf(root.value(baseKey), *week);
    const QJsonValue host = root.value(hostKey);
    const QJsonValue group = root.value(groupKey);
    if (!base || !host.isString() || !(group.isUndefined() || group.isString()))
        return refuse(notWhole);
    RecoveryCopy copy(folder.toString(), time, *base, *week, host.toString(), group.toString());
    if (format == twoWeeksFormat) {
        const std::optional<Week> second = weekOf(root.value(secondTextsKey));
        const std::optional<Week> secondBase =
            second ? baseOf(root.value(secondBaseKey), *second) : std::nullopt;
        if (!secondBase)
            return refuse(notWhole);
        copy.setSecond(*secondBase, *second);
    }
    return copy;
}
