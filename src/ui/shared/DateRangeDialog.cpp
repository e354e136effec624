#include "shared/DateRangeDialog.h"

#include "shared/Boxes.h"
#include "shared/TitleBarButtons.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace {

QDateEdit *dateField(const QDate &date, QWidget *parent)
{
    auto *field = new QDateEdit(date, parent);
    field->setCalendarPopup(true);
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    field->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    return field;
}

} // namespace

DateRangeDialog::DateRangeDialog(const QString &title, const QDate &first, const QDate &last,
                                 QWidget *parent)
    : QDialog(parent, Boxes::dialogFlags)
{
    setWindowTitle(title);
    m_first = dateField(first, this);
    m_first->setObjectName(QStringLiteral("first"));
    m_last = dateField(last, this);
    m_last->setObjectName(QStringLiteral("last"));

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_first, &QDateEdit::dateChanged, this, &DateRangeDialog::check);
    connect(m_last, &QDateEdit::dateChanged, this, &DateRangeDialog::check);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Первый день:"), m_first);
    form->addRow(QStringLiteral("Последний день:"), m_last);
    form->addRow(buttons);
    setMinimumWidth(Boxes::titleBarWidth(title));
    TitleBarButtons::closeOnly(this);
    check();
}

QDate DateRangeDialog::first() const
{
    return m_first->date();
}

QDate DateRangeDialog::last() const
{
    return m_last->date();
}

void DateRangeDialog::check()
{
    m_ok->setEnabled(m_last->date() >= m_first->date());
}
