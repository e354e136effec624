#include "settings/GroupSettings.h"

#include "shared/AtomicFileWriter.h"
#include "shared/FileReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUuid>

namespace {

struct OnDisk {
    QList<IniText::Section> sections;
    QString note;
};

QString numbers(const QList<int> &lines)
{
    QStringList texts;
    for (const int line : lines)
        texts.append(QString::number(line));
    return texts.join(QStringLiteral(", "));
}

OnDisk readFile(const QString &path)
{
    OnDisk found;
    const QFileInfo info(path);
    if (!info.exists())
        return found;
    const QString where = FileReason::path(path);
    const QString defaults = QStringLiteral("Настройки группы взяты по умолчанию; при следующей "
                                            "записи настроек файл будет заменён.");
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        found.note = QStringLiteral("Файл настроек группы %1 не удалось прочитать (%2). %3")
                         .arg(where,
                              info.isDir() ? QStringLiteral("на его месте находится папка")
                                           : file.errorString(),
                              defaults);
        return found;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError()) {
        found.note = QStringLiteral("Файл настроек группы %1 записан не в кодировке UTF-8 и не "
                                    "прочитан. %2")
                         .arg(where, defaults);
        return found;
    }
    const IniText::Parsed parsed = IniText::parse(text);
    found.sections = parsed.sections;
    if (!parsed.badLines.isEmpty()) {
        found.note = QStringLiteral("В файле настроек группы %1 непонятны строки %2: они не "
                                    "прочитаны и при следующей записи настроек пропадут.")
                         .arg(where, numbers(parsed.badLines));
    }
    return found;
}

// The sections that hold anything: what a file of them says.
QList<IniText::Section> filled(const QList<IniText::Section> &sections)
{
    QList<IniText::Section> kept;
    for (const IniText::Section &section : sections) {
        if (!section.entries.isEmpty())
            kept.append(section);
    }
    return kept;
}

} // namespace

GroupSettings::GroupSettings(const QString &folder)
    : m_folder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
{
}

GroupSettings GroupSettings::load(const QString &folder)
{
    GroupSettings settings(folder);
    OnDisk found = readFile(settings.path());
    settings.m_sections = found.sections;
    settings.m_note = found.note;
    return settings;
}

QString GroupSettings::path() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(fileName());
}

qsizetype GroupSettings::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (m_sections.at(i).name == name)
            return i;
    }
    return -1;
}

QString GroupSettings::value(const QString &section, const QString &key) const
{
    const qsizetype at = indexOf(section);
    if (at < 0)
        return QString();
    for (const IniText::Entry &entry : m_sections.at(at).entries) {
        if (entry.first == key)
            return entry.second;
    }
    return QString();
}

void GroupSettings::setValue(const QString &section, const QString &key, const QString &value)
{
    QList<IniText::Entry> entries = this->section(section);
    bool found = false;
    for (IniText::Entry &entry : entries) {
        if (entry.first == key) {
            entry.second = value;
            found = true;
        }
    }
    if (!found)
        entries.append(IniText::Entry(key, value));
    setSection(section, entries);
}

QList<IniText::Entry> GroupSettings::section(const QString &name) const
{
    const qsizetype at = indexOf(name);
    return at < 0 ? QList<IniText::Entry>() : m_sections.at(at).entries;
}

void GroupSettings::setSection(const QString &name, const QList<IniText::Entry> &entries)
{
    if (section(name) == entries)
        return;
    const qsizetype at = indexOf(name);
    if (entries.isEmpty())
        m_sections.removeAt(at);
    else if (at < 0)
        m_sections.append(IniText::Section{name, entries});
    else
        m_sections[at].entries = entries;
    m_changed.insert(name);
}

QString GroupSettings::proposedGroupId(const QString &fallback)
{
    if (!groupId().isEmpty())
        return groupId();
    if (m_proposedId.isEmpty()) {
        // Another window on the same folder may have given the group its id since the load.
        m_proposedId = load(m_folder).groupId();
    }
    if (m_proposedId.isEmpty()) {
        const bool writable = !m_folder.isEmpty() && QFileInfo(m_folder).isWritable();
        m_proposedId = writable ? QUuid::createUuid().toString(QUuid::WithoutBraces) : fallback;
    }
    return m_proposedId;
}

Outcome GroupSettings::keepGroupId()
{
    if (groupId().isEmpty() && !m_proposedId.isEmpty())
        setValue(groupSection(), idKey(), m_proposedId);
    return keep();
}

Outcome GroupSettings::keep()
{
    if (m_changed.isEmpty() || m_runOnly || m_folder.isEmpty())
        return Outcome::success();
    const OnDisk now = readFile(path());
    QList<IniText::Section> merged = now.sections;
    for (const QString &name : std::as_const(m_changed)) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < merged.size() && at < 0; ++i) {
            if (merged.at(i).name == name)
                at = i;
        }
        const QList<IniText::Entry> ours = section(name);
        if (at >= 0)
            merged[at].entries = ours;
        else
            merged.append(IniText::Section{name, ours});
    }
    merged = filled(merged);
    if (merged != filled(now.sections)) {
        AtomicFileWriter writer;
        const Outcome written = writer.replace(path(), IniText::write(merged).toUtf8());
        if (!written.ok()) {
            m_runOnly = true;
            return Outcome::failure(written.reason() +
                                    QStringLiteral("\nНастройки группы (цвета предметов, семестр "
                                                   "и календарь) действуют, пока "
                                                   "папка открыта, но в ней не записаны."));
        }
    }
    m_sections = merged;
    m_changed.clear();
    return Outcome::success();
}
