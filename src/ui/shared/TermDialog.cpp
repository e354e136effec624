#include "shared/TermDialog.h"

#include "calendar/PublicHolidays.h"
#include "calendar/ZoneList.h"
#include "shared/Boxes.h"
#include "shared/TitleBarButtons.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimeZone>

namespace {

// Rows of the days-off list shown without scrolling: a term's fixed holidays are about ten.
constexpr int daysOffRowsShown = 8;

const QLocale &russian()
{
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

QDateEdit *dateField(const QDate &date, const QString &name, QWidget *parent)
{
    auto *field = new QDateEdit(date, parent);
    field->setObjectName(name);
    field->setCalendarPopup(true);
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    field->setLocale(russian());
    return field;
}

bool inside(const CalendarTerm &term, const QDate &day)
{
    return day >= term.first() && day <= term.last();
}

} // namespace

TermDialog::TermDialog(const QString &title, const TermChoice &offered, QWidget *parent)
    : QDialog(parent, Boxes::dialogFlags)
    , m_offered(offered)
{
    setObjectName(QStringLiteral("frmterm"));
    setWindowTitle(title);
    // What the dialog opens with is what was decided: the days off it shows ticked, the fixed
    // holidays of its term it does not, unticked.
    for (const QDate &holiday : PublicHolidays::within(offered.term))
        m_decided.insert(holiday, false);
    for (const QDate &day : offered.daysOff)
        m_decided.insert(day, true);

    auto *form = new QFormLayout(this);
    createTermRows(form);
    createZoneRows(form);
    createDaysOffRows(form);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);

    setMinimumWidth(Boxes::titleBarWidth(title));
    TitleBarButtons::closeOnly(this);
    termChanged();
    zoneChanged();
}

void TermDialog::createTermRows(QFormLayout *form)
{
    m_first = dateField(m_offered.term.first(), QStringLiteral("first"), this);
    m_last = dateField(m_offered.term.last(), QStringLiteral("last"), this);
    connect(m_first, &QDateEdit::dateChanged, this, &TermDialog::termChanged);
    connect(m_last, &QDateEdit::dateChanged, this, &TermDialog::termChanged);
    form->addRow(QStringLiteral("&Первый день:"), m_first);
    form->addRow(QStringLiteral("П&оследний день:"), m_last);
    // What tells which of two weeks is now and which a calendar's dates take; a group of one
    // week keeps it for when it has two.
    m_parity = new QComboBox(this);
    m_parity->setObjectName(QStringLiteral("cboparity"));
    m_parity->addItem(QStringLiteral("первая неделя — числитель"));
    m_parity->addItem(QStringLiteral("первая неделя — знаменатель"));
    m_parity->setCurrentIndex(m_offered.firstWeek == WeekParity::Kind::Denominator ? 1 : 0);
    form->addRow(QStringLiteral("&Недели:"), m_parity);
}

void TermDialog::createZoneRows(QFormLayout *form)
{
    m_zone = new QComboBox(this);
    m_zone->setObjectName(QStringLiteral("zone"));
    const QDateTime at(m_offered.term.first(), QTime(12, 0), QTimeZone::utc());
    for (const ZoneList::Entry &entry : ZoneList::russian(at))
        m_zone->addItem(entry.label, QString::fromLatin1(entry.id));
    m_zone->insertSeparator(m_zone->count());
    for (const ZoneList::Entry &entry : ZoneList::others(at))
        m_zone->addItem(entry.label, QString::fromLatin1(entry.id));
    const QString offeredId = QString::fromLatin1(m_offered.zone.id());
    if (m_zone->findData(offeredId) < 0) // an older name the system still uses, or the like
        m_zone->insertItem(0, ZoneList::label(m_offered.zone, at), offeredId);
    m_zone->setCurrentIndex(m_zone->findData(offeredId));
    // Some four hundred zones: a list of a few rows that scrolls, not one over the whole screen.
    m_zone->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    m_zone->setMaxVisibleItems(20);
    connect(m_zone, &QComboBox::currentIndexChanged, this, &TermDialog::zoneChanged);
    form->addRow(QStringLiteral("&Часовой пояс:"), m_zone);

    m_zoneNotice = new QLabel(m_offered.zoneNotice, this);
    m_zoneNotice->setObjectName(QStringLiteral("zoneNotice"));
    m_zoneNotice->setWordWrap(true);
    form->addRow(QString(), m_zoneNotice);
}

void TermDialog::createDaysOffRows(QFormLayout *form)
{
    m_daysOff = new QListWidget(this);
    m_daysOff->setObjectName(QStringLiteral("daysOff"));
    m_daysOff->setMinimumHeight(m_daysOff->fontMetrics().height() * daysOffRowsShown);
    connect(m_daysOff, &QListWidget::itemChanged, this, &TermDialog::dayOffToggled);
    auto *label = new QLabel(QStringLiteral("Дни &без занятий:"), this);
    label->setBuddy(m_daysOff);
    form->addRow(label, m_daysOff);

    m_dayToAdd = dateField(m_offered.term.first(), QStringLiteral("dayOffToAdd"), this);
    m_add = new QPushButton(QStringLiteral("&Добавить"), this);
    m_add->setObjectName(QStringLiteral("addDayOff"));
    m_add->setAutoDefault(false);
    connect(m_add, &QPushButton::clicked, this, &TermDialog::addDayOff);
    connect(m_dayToAdd, &QDateEdit::dateChanged, this,
            [this](const QDate &day) { m_add->setEnabled(inside(term(), day)); });
    auto *adding = new QHBoxLayout;
    adding->addWidget(m_dayToAdd, 1);
    adding->addWidget(m_add);
    auto *addLabel = new QLabel(QStringLiteral("Ещё &один день:"), this);
    addLabel->setBuddy(m_dayToAdd);
    form->addRow(addLabel, adding);
}

CalendarTerm TermDialog::term() const
{
    return CalendarTerm(m_first->date(), m_last->date());
}

QByteArray TermDialog::zoneId() const
{
    return m_zone->currentData().toString().toLatin1();
}

void TermDialog::termChanged()
{
    const bool valid = term().isValid();
    m_ok->setEnabled(valid);
    m_add->setEnabled(valid && inside(term(), m_dayToAdd->date()));
    fillDaysOff();
}

void TermDialog::zoneChanged()
{
    // The notice tells why the system's zone gave UTC; a zone the user picks needs none.
    m_zoneNotice->setVisible(!m_offered.zoneNotice.isEmpty() && zoneId() == m_offered.zone.id());
}

void TermDialog::fillDaysOff()
{
    QMap<QDate, bool> shown;
    if (term().isValid()) {
        for (const QDate &holiday : PublicHolidays::within(term()))
            shown.insert(holiday, true);
        for (auto it = m_decided.cbegin(); it != m_decided.cend(); ++it) {
            if (inside(term(), it.key()))
                shown.insert(it.key(), it.value());
        }
    }
    const QSignalBlocker quiet(m_daysOff);
    m_daysOff->clear();
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        auto *item = new QListWidgetItem(
            russian().toString(it.key(), QStringLiteral("d MMMM yyyy, dddd")), m_daysOff);
        item->setData(Qt::UserRole, it.key());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(it.value() ? Qt::Checked : Qt::Unchecked);
    }
}

void TermDialog::dayOffToggled(QListWidgetItem *item)
{
    m_decided.insert(item->data(Qt::UserRole).toDate(), item->checkState() == Qt::Checked);
}

void TermDialog::addDayOff()
{
    const QDate day = m_dayToAdd->date();
    m_decided.insert(day, true);
    fillDaysOff();
    for (int row = 0; row < m_daysOff->count(); ++row) {
        if (m_daysOff->item(row)->data(Qt::UserRole).toDate() == day) {
            m_daysOff->setCurrentRow(row);
            m_daysOff->scrollToItem(m_daysOff->item(row));
        }
    }
}

TermChoice TermDialog::choice() const
{
    TermChoice chosen;
    chosen.term = term();
    chosen.firstWeek =
        m_parity->currentIndex() == 1 ? WeekParity::Kind::Denominator : WeekParity::Kind::Numerator;
    chosen.zone = QTimeZone(zoneId());
    for (int row = 0; row < m_daysOff->count(); ++row) {
        const QListWidgetItem *item = m_daysOff->item(row);
        if (item->checkState() == Qt::Checked)
            chosen.daysOff.append(item->data(Qt::UserRole).toDate());
    }
    return chosen;
}
