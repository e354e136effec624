#pragma once

#include "calendar/TermChoice.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Семестр": the group's term, the one dialog of both "Неделя → Семестр…" and the calendar
// export. Its first and last day, whether its first week is the числитель or the знаменатель,
// the time zone of its lessons and the days without lessons. The fixed public holidays inside
// the term are offered ticked; the user may untick them or add days of their own. A day once
// ticked or unticked stays so while the term's days change around it. OK stays off while the
// last day comes before the first.
class TermDialog : public QDialog {
    Q_OBJECT

public:
    TermDialog(const QString &title, const TermChoice &offered, QWidget *parent = nullptr);

    TermChoice choice() const;

private:
    void createTermRows(QFormLayout *form);
    void createZoneRows(QFormLayout *form);
    void createDaysOffRows(QFormLayout *form);

    void termChanged();
    void zoneChanged();
    void fillDaysOff();
    void dayOffToggled(QListWidgetItem *item);
    void addDayOff();
    CalendarTerm term() const;
    QByteArray zoneId() const;

    TermChoice m_offered;
    // The days the user has decided on, ticked (true) or not; every other fixed holiday in the
    // term is ticked.
    QMap<QDate, bool> m_decided;

    QDateEdit *m_first = nullptr;
    QDateEdit *m_last = nullptr;
    QComboBox *m_parity = nullptr;
    QComboBox *m_zone = nullptr;
    QLabel *m_zoneNotice = nullptr;
    QListWidget *m_daysOff = nullptr;
    QDateEdit *m_dayToAdd = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_ok = nullptr;
};
