#include "week/TermDialog.h"

#include "shared/Boxes.h"
#include "shared/TitleBarButtons.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace {

constexpr int proposedMonths = 4;

QDateEdit *dateEdit(const QDate &date, const char *name, QWidget *parent)
{
    auto *edit = new QDateEdit(date, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

} // namespace

TermDialog::TermDialog(const GroupTerm &term, QWidget *parent)
    : QDialog(parent, Boxes::dialogFlags)
{
    setObjectName(QStringLiteral("frmterm"));
    setWindowTitle(QStringLiteral("Семестр"));
    const QDate today = QDate::currentDate();
    m_first = dateEdit(term.isSet() ? term.first() : today, "dtpfirst", this);
    m_last =
        dateEdit(term.isSet() ? term.last() : today.addMonths(proposedMonths), "dtplast", this);
    m_parity = new QComboBox(this);
    m_parity->setObjectName(QStringLiteral("cboparity"));
    m_parity->addItem(QStringLiteral("первая неделя — числитель"));
    m_parity->addItem(QStringLiteral("первая неделя — знаменатель"));
    m_parity->setCurrentIndex(term.firstWeek() == WeekParity::Kind::Denominator ? 1 : 0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Первый день:"), m_first);
    form->addRow(QStringLiteral("Последний день:"), m_last);
    form->addRow(m_parity);
    form->addRow(buttons);
    connect(m_first, &QDateEdit::dateChanged, this, [this] { check(); });
    connect(m_last, &QDateEdit::dateChanged, this, [this] { check(); });
    check();
    TitleBarButtons::closeOnly(this);
}

void TermDialog::check()
{
    m_ok->setEnabled(m_first->date() <= m_last->date());
}

GroupTerm TermDialog::term() const
{
    return GroupTerm(m_first->date(), m_last->date(),
                     m_parity->currentIndex() == 1 ? WeekParity::Kind::Denominator
                                                   : WeekParity::Kind::Numerator);
}
