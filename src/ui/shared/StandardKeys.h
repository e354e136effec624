#pragma once

#include <QKeySequence>
#include <QList>

// The keys of a command: the desktop's own for it first (QKeySequence::StandardKey: Shift+Del
// cuts where the desktop says so), then the program's long-standing keys that the desktop's
// leave out, so that no key the user learnt stops working. The first is the one a menu shows.
class StandardKeys {
public:
    static QList<QKeySequence> of(QKeySequence::StandardKey standard,
                                  const QList<QKeySequence> &ours);
};
