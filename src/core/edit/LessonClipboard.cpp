#include "edit/LessonClipboard.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

const QString LessonClipboard::mimeType = QStringLiteral("application/x-zorvel-lesson");

namespace {

constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_0;

} // namespace

QMimeData *LessonClipboard::toMime(const Lesson &lesson)
{
    QByteArray exact;
    {
        QDataStream out(&exact, QIODevice::WriteOnly);
        out.setVersion(streamVersion);
        out << lesson.subjectCell() << lesson.room();
    }
    auto *data = new QMimeData;
    data->setData(mimeType, exact);
    data->setText(lesson.subjectCell() + QLatin1Char('\t') + lesson.room());
    return data;
}

std::optional<LessonClipboard::Pasted> LessonClipboard::fromMime(const QMimeData *data)
{
    if (!data)
        return std::nullopt;
    if (data->hasFormat(mimeType)) {
        QDataStream in(data->data(mimeType));
        in.setVersion(streamVersion);
        QString subjectCell;
        QString room;
        in >> subjectCell >> room;
        if (in.status() == QDataStream::Ok)
            return Pasted{subjectCell, room};
    }
    if (!data->hasText())
        return std::nullopt;
    const QString text = data->text();
    qsizetype end = 0;
    while (end < text.size() && text.at(end) != QLatin1Char('\n') &&
           text.at(end) != QLatin1Char('\r'))
        ++end;
    const QString line = text.left(end);
    if (line.isEmpty())
        return std::nullopt;
    if (line.count(QLatin1Char('\t')) == 1) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        return Pasted{line.left(tab), line.mid(tab + 1)};
    }
    return Pasted{line, std::nullopt};
}
