#include "timetable/Lesson.h"

const QString &Lesson::joint()
{
    static const QString text = QStringLiteral(" - ");
    return text;
}

QString Lesson::subject() const
{
    const qsizetype at = m_subjectCell.indexOf(joint());
    return at < 0 ? m_subjectCell : m_subjectCell.left(at);
}

QString Lesson::type() const
{
    const qsizetype at = m_subjectCell.indexOf(joint());
    return at < 0 ? QString() : m_subjectCell.mid(at + joint().size());
}

QString Lesson::title() const
{
    const qsizetype at = m_subjectCell.indexOf(joint());
    if (at < 0)
        return m_subjectCell;
    const QString type = this->type();
    if (type.trimmed().isEmpty())
        return subject();
    return subject().trimmed().isEmpty() ? type : m_subjectCell;
}

Lesson Lesson::answered(const QString &subject, const QString &type, const QString &room) const
{
    if (!isEmpty() && subject == this->subject() && type == this->type())
        return Lesson(m_subjectCell, room);
    return Lesson(subject + joint() + type, room);
}
