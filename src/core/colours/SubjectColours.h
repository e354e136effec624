#pragma once

#include "colours/SubjectPalette.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class GroupSettings;
class Week;

// Which colour each subject of a group has, kept from change to change and from run to run: a
// subject keeps its colour for as long as the group has it, whatever is added or taken away. A
// new subject takes the first colour free in its own order (its name's hash, then onwards),
// preferring one that no subject remembered holds; the colours of the last `remembered`
// subjects gone from the week are kept, so that a subject deleted and written again gets its
// colour back. A group without any yet colours its week as SubjectPalette::assign() does.
class SubjectColours {
public:
    static constexpr int remembered = 64;
    // [colours] <subject key>=<index in SubjectPalette::colours()>
    static QString section() { return QStringLiteral("colours"); }

    SubjectColours() = default;

    // The colours kept in the group's settings, for `week`: a subject in it keeps the colour
    // written for it, the others of the settings are remembered in the order written, and
    // subjects the settings do not know take colours as new ones. Entries that do not name a
    // colour are passed over.
    static SubjectColours read(const GroupSettings &settings, const Week &week);
    // The same for the two weeks of a group: a subject of either week has its colour.
    static SubjectColours read(const GroupSettings &settings, const QList<Week> &weeks);

    // After a change of the week: subjects gone are remembered (the latest first), subjects
    // that came back take their colour again where no other subject has it now, new ones take
    // a free colour.
    void follow(const Week &week);
    void follow(const QList<Week> &weeks);

    // A colour for every subject of the week last followed.
    SubjectPalette::Assignment assignment() const;

    // Into the settings' section: the week's subjects by name, then those remembered, the
    // latest first.
    void writeTo(GroupSettings &settings) const;

private:
    using Remembered = QPair<QString, int>;

    int freeIndex(const QString &key) const;

    QMap<QString, int> m_current;   // key -> colour index
    QList<Remembered> m_remembered; // the latest first, at most `remembered`
};
