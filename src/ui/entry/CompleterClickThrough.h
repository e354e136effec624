#pragma once

#include <QObject>

class QCompleter;

// With a completer's list of matching entries open, a click beside the list closes it and
// still reaches what it was aimed at: the field under the pointer takes the focus, the button
// is pressed. On its own the list takes that click only to close itself.
class CompleterClickThrough : public QObject {
    Q_OBJECT

public:
    // Watches the completer's list; owned by the completer.
    explicit CompleterClickThrough(QCompleter *completer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCompleter *m_completer;
};
