#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;

// Asks for a first and a last day, each with a calendar to pick from. OK stays off while the
// last day comes before the first.
class DateRangeDialog : public QDialog {
    Q_OBJECT

public:
    DateRangeDialog(const QString &title, const QDate &first, const QDate &last,
                    QWidget *parent = nullptr);

    QDate first() const;
    QDate last() const;

private:
    void check();

    QDateEdit *m_first = nullptr;
    QDateEdit *m_last = nullptr;
    QPushButton *m_ok = nullptr;
};
