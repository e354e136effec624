#include "shared/StandardKeys.h"

QList<QKeySequence> StandardKeys::of(QKeySequence::StandardKey standard,
                                     const QList<QKeySequence> &ours)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence &key : ours) {
        if (!key.isEmpty() && !keys.contains(key))
            keys.append(key);
    }
    return keys;
}
