#include "entry/ChoiceList.h"

#include "folders/WorkFolder.h"
#include "shared/FileReason.h"
#include "shared/ItemFile.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

// The words each list speaks in.
struct Words {
    const char *file;
    const char *list;       // "список предметов"
    const char *inList;     // "в списке предметов"
    const char *entry;      // "Предмет", as a refusal starts
    const char *asEntry;    // "предметом": what an empty text cannot be
    int placeholderHyphens; // the dialog's starting text, a deliberate row of hyphens
};

const Words &wordsOf(ChoiceList::Kind kind)
{
    static const Words subjects{"pr.txt",  "список предметов", "в списке предметов",
                                "Предмет", "предметом",        88};
    static const Words types{"tip.txt",     "список типов занятий", "в списке типов занятий",
                             "Тип занятия", "типом занятия",        61};
    static const Words rooms{"aud.txt",   "список аудиторий", "в списке аудиторий",
                             "Аудитория", "аудиторией",       13};
    switch (kind) {
    case ChoiceList::Kind::Subjects:
        return subjects;
    case ChoiceList::Kind::Types:
        return types;
    case ChoiceList::Kind::Rooms:
        break;
    }
    return rooms;
}

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

bool onlyHyphens(const QString &text)
{
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'-'; });
}

QStringList nonEmpty(const QStringList &entries)
{
    QStringList kept;
    kept.reserve(entries.size());
    for (const QString &entry : entries) {
        if (!entry.isEmpty())
            kept.append(entry);
    }
    return kept;
}

} // namespace

ChoiceList::ChoiceList(Kind kind, const QString &folder)
    : m_kind(kind)
    , m_folder(folder)
{
}

QString ChoiceList::path() const
{
    return m_folder + QLatin1Char('/') + fileName();
}

QString ChoiceList::fileName() const
{
    return utf8(wordsOf(m_kind).file);
}

QString ChoiceList::listName() const
{
    return utf8(wordsOf(m_kind).list);
}

QString ChoiceList::placeholder() const
{
    return placeholder(m_kind);
}

QString ChoiceList::placeholder(Kind kind)
{
    return QString(wordsOf(kind).placeholderHyphens, u'-');
}

Outcome ChoiceList::read()
{
    const Result<ItemFile::Loaded> loaded = ItemFile::load(path());
    m_entries = ChoiceEntries();
    m_readable = loaded.ok();
    // What a save writes back; an unreadable file's as a missing one's.
    const ItemFile::Loaded file = m_readable ? *loaded : ItemFile::Loaded();
    m_encoding = file.encoding;
    m_fingerprint = file.fingerprint;
    if (!m_readable)
        return loaded.outcome();
    if (file.found)
        m_entries = ChoiceEntries::read(file.text);
    return Outcome::success();
}

QString ChoiceList::refusal(const QString &text, int except) const
{
    const Words &words = wordsOf(m_kind);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Пустая строка не может быть %1.").arg(utf8(words.asEntry));
    if (onlyHyphens(trimmed))
        return QStringLiteral("Строка из одних дефисов не может быть %1.").arg(utf8(words.asEntry));
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (i != except && m_entries.view(i).trimmed() == trimmed)
            return QStringLiteral("%1 «%2» уже есть в списке.").arg(utf8(words.entry), trimmed);
    }
    return QString();
}

QString ChoiceList::unwritable() const
{
    return QStringLiteral("Файл %1 не удалось прочитать, поэтому %2 не изменён: его записи были "
                          "бы потеряны.")
        .arg(FileReason::path(path()), listName());
}

QString ChoiceList::gone(const QString &entry) const
{
    return QStringLiteral("«%1» уже нет %2: файл %3 изменила другая программа. Список прочитан "
                          "заново.")
        .arg(entry, utf8(wordsOf(m_kind).inList), FileReason::path(path()));
}

Outcome ChoiceList::ensureCurrent()
{
    m_reread = false;
    const Outcome there = WorkFolder::stillThere(m_folder);
    if (!there.ok())
        return Outcome::failure(there.reason() + QStringLiteral("\nСписок не изменён."));
    if (!m_readable)
        return Outcome::failure(unwritable());
    if (!m_fingerprint.changedOnDisk(path()))
        return Outcome::success();
    m_reread = true;
    const Outcome read = this->read();
    if (!read.ok())
        return Outcome::failure(read.reason() + u'\n' + unwritable());
    return Outcome::success();
}

int ChoiceList::locate(int index, const QString &entry) const
{
    // After a fresh read the entry may have moved, or be gone.
    if (index >= 0 && index < m_entries.size() && m_entries.view(index) == entry)
        return index;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.view(i) == entry)
            return int(i);
    }
    return -1;
}

Outcome ChoiceList::write(const QStringList &entries)
{
    const QString list = listName();
    return ItemFile::save(
        path(), nonEmpty(entries), m_encoding,
        [&list](int index) { return QStringLiteral("%1, строка %2").arg(list).arg(index + 1); },
        &m_fingerprint);
}

Outcome ChoiceList::append(const QString &text)
{
    const Outcome current = ensureCurrent();
    if (!current.ok())
        return current;
    const QString refused = refusal(text);
    if (!refused.isEmpty())
        return Outcome::failure(refused);
    QStringList changed = m_entries.toList();
    changed.append(text);
    const Outcome written = write(changed);
    if (written.ok())
        m_entries.append(text); // the empty entries the dialog shows stay shown
    return written;
}

Outcome ChoiceList::rename(int index, const QString &text)
{
    const QString entry = index >= 0 && index < m_entries.size() ? m_entries.at(index) : QString();
    const Outcome current = ensureCurrent();
    if (!current.ok())
        return current;
    const int at = locate(index, entry);
    if (at < 0)
        return Outcome::failure(gone(entry));
    if (m_entries.view(at) == text)
        return Outcome::success();
    const QString refused = refusal(text, at);
    if (!refused.isEmpty())
        return Outcome::failure(refused);
    QStringList changed = m_entries.toList();
    changed[at] = text;
    const Outcome written = write(changed);
    if (written.ok())
        m_entries.replace(at, text);
    return written;
}

Outcome ChoiceList::remove(int index)
{
    const QString entry = index >= 0 && index < m_entries.size() ? m_entries.at(index) : QString();
    const Outcome current = ensureCurrent();
    if (!current.ok())
        return current;
    const int at = locate(index, entry);
    if (at < 0)
        return Outcome::failure(gone(entry));
    QStringList changed = m_entries.toList();
    changed.removeAt(at);
    const Outcome written = write(changed);
    if (written.ok())
        m_entries.removeAt(at);
    return written;
}

Outcome ChoiceList::sort()
{
    const Outcome current = ensureCurrent();
    if (!current.ok())
        return current;
    QStringList sorted = nonEmpty(m_entries.toList());
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setNumericMode(true); // "Ауд. 2" before "Ауд. 10"
    std::stable_sort(sorted.begin(), sorted.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    const Outcome written = write(sorted);
    if (written.ok())
        m_entries = ChoiceEntries::of(sorted);
    return written;
}
