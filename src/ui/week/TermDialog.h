#pragma once

#include "group/GroupTerm.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

// "Семестр": the term's first and last day, each with a calendar to pick from, and whether its
// first week is the числитель or the знаменатель. OK stays off while the last day comes before
// the first.
class TermDialog : public QDialog {
    Q_OBJECT

public:
    // A term not set yet proposes one starting today and ending four months on.
    explicit TermDialog(const GroupTerm &term, QWidget *parent = nullptr);

    GroupTerm term() const;

private:
    void check();

    QDateEdit *m_first = nullptr;
    QDateEdit *m_last = nullptr;
    QComboBox *m_parity = nullptr;
    QPushButton *m_ok = nullptr;
};
