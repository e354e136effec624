#include "colours/SubjectColours.h"

#include "settings/GroupSettings.h"
#include "timetable/Week.h"

#include <QSet>

#include <algorithm>

namespace {

// The subject keys of the weeks, sorted, so that new subjects take colours in one order.
QStringList subjectKeys(const QList<Week> &weeks)
{
    QSet<QString> found;
    for (const Week &week : weeks) {
        for (int day = Week::firstDay; day <= Week::lastDay; ++day) {
            for (int slot = TimetableLayout::firstSlot; slot <= TimetableLayout::lastSlot; ++slot) {
                const QString key = SubjectPalette::key(week.lesson(day, slot).subjectCell());
                if (!key.isEmpty())
                    found.insert(key);
            }
        }
    }
    QStringList keys(found.begin(), found.end());
    std::sort(keys.begin(), keys.end());
    return keys;
}

int colourCount()
{
    return int(SubjectPalette::colours().size());
}

} // namespace

SubjectColours SubjectColours::read(const GroupSettings &settings, const Week &week)
{
    return read(settings, QList<Week>{week});
}

SubjectColours SubjectColours::read(const GroupSettings &settings, const QList<Week> &weeks)
{
    const QStringList keys = subjectKeys(weeks);
    SubjectColours colours;
    for (const IniText::Entry &entry : settings.section(section())) {
        bool number = false;
        const int index = entry.second.toInt(&number);
        if (!number || index < 0 || index >= colourCount() || entry.first.isEmpty())
            continue;
        const bool known =
            colours.m_current.contains(entry.first) ||
            std::any_of(colours.m_remembered.cbegin(), colours.m_remembered.cend(),
                        [&entry](const Remembered &r) { return r.first == entry.first; });
        if (known)
            continue;
        if (std::binary_search(keys.cbegin(), keys.cend(), entry.first))
            colours.m_current.insert(entry.first, index);
        else if (colours.m_remembered.size() < remembered)
            colours.m_remembered.append(Remembered(entry.first, index));
    }
    colours.follow(weeks);
    return colours;
}

int SubjectColours::freeIndex(const QString &key) const
{
    const int n = colourCount();
    QList<bool> used(n, false);
    QList<bool> held(n, false);
    for (const int index : m_current)
        used[index] = true;
    for (const Remembered &r : m_remembered)
        held[r.second] = true;
    const int first = int(SubjectPalette::firstChoice(key));
    for (const bool heldCounts : {true, false}) {
        for (int step = 0; step < n; ++step) {
            const int index = (first + step) % n;
            if (!used.at(index) && !(heldCounts && held.at(index)))
                return index;
        }
    }
    return -1;
}

void SubjectColours::follow(const Week &week)
{
    follow(QList<Week>{week});
}

void SubjectColours::follow(const QList<Week> &weeks)
{
    const QStringList keys = subjectKeys(weeks);

    QList<Remembered> gone;
    for (auto it = m_current.cbegin(); it != m_current.cend(); ++it) {
        if (!std::binary_search(keys.cbegin(), keys.cend(), it.key()))
            gone.append(Remembered(it.key(), it.value()));
    }
    for (const Remembered &r : gone)
        m_current.remove(r.first);
    m_remembered = gone + m_remembered;

    // Subjects coming back first, so that a new one cannot take a returning one's colour; then
    // those whose colour another subject took meanwhile, then the new ones.
    QList<Remembered> crowded; // with the colour each had
    QStringList fresh;
    for (const QString &key : keys) {
        if (m_current.contains(key))
            continue;
        const auto was = std::find_if(m_remembered.cbegin(), m_remembered.cend(),
                                      [&key](const Remembered &r) { return r.first == key; });
        if (was == m_remembered.cend()) {
            fresh.append(key);
            continue;
        }
        const int index = was->second;
        m_remembered.erase(was);
        if (std::find(m_current.cbegin(), m_current.cend(), index) != m_current.cend())
            crowded.append(Remembered(key, index));
        else
            m_current.insert(key, index);
    }
    for (const QString &key : std::as_const(fresh))
        crowded.append(Remembered(key, int(SubjectPalette::firstChoice(key))));
    for (const Remembered &waiting : std::as_const(crowded)) {
        // More subjects than colours: the one it had, or its first choice, is shared.
        const int index = freeIndex(waiting.first);
        m_current.insert(waiting.first, index >= 0 ? index : waiting.second);
    }
    if (m_remembered.size() > remembered)
        m_remembered.resize(remembered);
}

SubjectPalette::Assignment SubjectColours::assignment() const
{
    SubjectPalette::Assignment assignment;
    for (auto it = m_current.cbegin(); it != m_current.cend(); ++it)
        assignment.insert(it.key(), SubjectPalette::colours().at(it.value()));
    return assignment;
}

void SubjectColours::writeTo(GroupSettings &settings) const
{
    QList<IniText::Entry> entries;
    for (auto it = m_current.cbegin(); it != m_current.cend(); ++it)
        entries.append(IniText::Entry(it.key(), QString::number(it.value())));
    for (const Remembered &r : m_remembered)
        entries.append(IniText::Entry(r.first, QString::number(r.second)));
    settings.setSection(section(), entries);
}
