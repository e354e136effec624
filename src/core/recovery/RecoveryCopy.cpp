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
const QString timeKey = QStringLiteral("time");
const QString textsKey = QStringLiteral("texts");
constexpr int formatVersion = 1;

bool isLessonCell(int col, int row)
{
    return !TimetableLayout::isFixed(col, row);
}

} // namespace

QByteArray RecoveryCopy::toBytes() const
{
    QJsonObject root;
    root.insert(formatKey, formatVersion);
    root.insert(folderKey, m_folder);
    root.insert(timeKey, m_time.toUTC().toString(Qt::ISODateWithMs));
    root.insert(textsKey, QJsonArray::fromStringList(m_week.items()));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<RecoveryCopy> RecoveryCopy::fromBytes(const QByteArray &bytes, QString *why)
{
    const auto refuse = [why](const QString &reason) -> std::optional<RecoveryCopy> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refuse(QStringLiteral("файл повреждён или обрезан"));
    const QJsonObject root = document.object();
    if (root.value(formatKey).toInt() != formatVersion)
        return refuse(QStringLiteral("файл записан в неизвестном формате"));

    const QDateTime time = QDateTime::fromString(root.value(timeKey).toString(), Qt::ISODateWithMs);
    const QJsonValue folder = root.value(folderKey);
    const QJsonValue texts = root.value(textsKey);
    if (!time.isValid() || !folder.isString() || !texts.isArray() ||
        texts.toArray().size() != TimetableLayout::cells) {
        return refuse(QStringLiteral("в файле нет полного расписания"));
    }
    QStringList items;
    items.reserve(TimetableLayout::cells);
    for (const QJsonValue &text : texts.toArray()) {
        if (!text.isString())
            return refuse(QStringLiteral("в файле нет полного расписания"));
        items.append(text.toString());
    }
    return RecoveryCopy(folder.toString(), time, Week(items));
}

bool RecoveryCopy::sameLessons(const Week &loaded) const
{
    return restoredOnto(loaded) == loaded;
}

Week RecoveryCopy::restoredOnto(const Week &loaded) const
{
    Week week = loaded;
    for (int col = 0; col < TimetableLayout::cols; ++col) {
        for (int row = 0; row < TimetableLayout::rows; ++row) {
            if (isLessonCell(col, row))
                week.setText(col, row, m_week.text(col, row));
        }
    }
    return week;
}
