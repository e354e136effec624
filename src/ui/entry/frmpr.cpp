#include "entry/frmpr.h"

#include "entry/ChoiceListModel.h"
#include "entry/CompleterClickThrough.h"
#include "entry/CountRule.h"
#include "entry/EntryResult.h"
#include "entry/HeadingLabel.h"
#include "group/GroupTimetable.h"
#include "shared/AppFont.h"
#include "shared/AppIcons.h"
#include "shared/Boxes.h"
#include "shared/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <iterator>

namespace {

// Places a control at its position in twips within the client area.
void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::rect(left, top, width, height));
}

template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// An editable list whose edit field holds a row of hyphen-minus characters (88, 61, 13): the
// program's own starting texts, which "+" refuses to store.
QComboBox *makeList(QWidget *parent, const char *name, const QString &hyphens)
{
    auto *box = named(new QComboBox(parent), name);
    box->setEditable(true);
    // Enter must not slip the typed text into the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The width never depends on the entries, so a long list costs nothing to lay out.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Every row the same height: a drop-down of a million entries opens without measuring them.
    if (auto *rows = qobject_cast<QListView *>(box->view()))
        rows->setUniformItemSizes(true);
    box->setEditText(hyphens);
    return box;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = named(new QPushButton(text, parent), name);
    // Neither Enter nor Esc may press a button of this dialog.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

frmpr::frmpr(EntryResult &result, const qint16 &py, GroupTimetable &group, QWidget *timetableWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint)
    , m_result(result)
    , m_py(py)
    , m_timetableWindow(timetableWindow)
{
    m_prList = new ChoiceListModel(group.list(ChoiceList::Kind::Subjects), this);
    m_tipList = new ChoiceListModel(group.list(ChoiceList::Kind::Types), this);
    m_audList = new ChoiceListModel(group.list(ChoiceList::Kind::Rooms), this);
    buildWindow();
    Form_Load();
    // A minimised dialog comes back when the user turns to the timetable window, which
    // takes no input while the dialog is open: the screen is never left with nothing to use.
    if (timetableWindow)
        timetableWindow->installEventFilter(this);
}

frmpr::~frmpr() = default;

void frmpr::buildWindow()
{
    setObjectName(QStringLiteral("frmpr"));
    setWindowTitle(QStringLiteral("Ввод данных"));
    setWindowIcon(AppIcons::entry());
    setFont(AppFont::classic());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::toPixels(4635), Twips::toPixels(3150));

    // Created in keyboard order, which does not follow the layout.
    cmbpr = makeList(this, "cmbpr", m_prList->list().placeholder());
    cmdOK = makeButton(this, "cmdOK", QStringLiteral("\u041E\u041A")); // Cyrillic О and К
    cmdotm = makeButton(this, "cmdotm", QStringLiteral("Отмена"));
    Picture1 = named(new QFrame(this), "Picture1");
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setFocusPolicy(Qt::TabFocus);
    cmbaud = makeList(this, "cmbaud", m_audList->list().placeholder());
    cmbtip = makeList(this, "cmbtip", m_tipList->list().placeholder());
    cmd1 = makeButton(this, "cmd1", QStringLiteral("+"));
    cmd2 = makeButton(this, "cmd2", QStringLiteral("+"));
    cmd3 = makeButton(this, "cmd3", QStringLiteral("+"));
    txtkol = named(new QLineEdit(QStringLiteral("1"), this), "txtkol");
    txtkol->setAlignment(Qt::AlignCenter);

    m_lbl = named(new HeadingLabel(this), "lbl");
    m_lbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lbl->setTextFormat(Qt::PlainText); // a heading from file.txt is text, never markup
    m_lbl->setWordWrap(true);
    Label2 = makeLabel(this, "Label2",
                       QStringLiteral("Название предмета") + QString(47, u' ') +
                           QStringLiteral("Кол-во пар"));
    Label3 = makeLabel(this, "Label3", QStringLiteral("Тип занятия"));
    Label4 = makeLabel(this, "Label4", QStringLiteral("Аудитория"));

    nameControls();

    place(m_lbl, 120, 0, 3495, 735);
    place(Picture1, 3840, 0, 735, 735);
    place(Label2, 120, 960, 4575, 255);
    place(cmbpr, 120, 1200, 3135, 315);
    place(cmd1, 3360, 1200, 315, 315);
    place(txtkol, 3960, 1200, 375, 285);
    place(Label3, 120, 1680, 3015, 255);
    place(Label4, 3240, 1680, 1095, 255);
    place(cmbtip, 120, 1920, 2535, 315);
    place(cmd2, 2760, 1920, 315, 315);
    place(cmbaud, 3240, 1920, 855, 315);
    place(cmd3, 4200, 1920, 315, 315);
    place(cmdOK, 2280, 2520, 975, 375);
    place(cmdotm, 3480, 2520, 975, 375);

    QWidget *const order[] = {cmbpr,  cmdOK, cmdotm, Picture1, cmbaud,
                              cmbtip, cmd1,  cmd2,   cmd3,     txtkol};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmd1, &QPushButton::clicked, this, &frmpr::cmd1_Click);
    connect(cmd2, &QPushButton::clicked, this, &frmpr::cmd2_Click);
    connect(cmd3, &QPushButton::clicked, this, &frmpr::cmd3_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmpr::cmdOK_Click);
    connect(cmdotm, &QPushButton::clicked, this, &frmpr::cmdotm_Click);
}

void frmpr::nameControls()
{
    // The heading over the subject list and the count is one label, its two words far apart
    // on purpose; each control gets its own word. On Linux a list is named by the label that
    // has it as its buddy, and its edit field, which holds the focus, by its own name.
    Label2->setAccessibleName(QStringLiteral("Название предмета"));
    const struct {
        QLabel *label;
        QComboBox *list;
        QPushButton *add;
        QString addName;
    } lists[] = {
        {Label2, cmbpr, cmd1, QStringLiteral("Добавить предмет")},
        {Label3, cmbtip, cmd2, QStringLiteral("Добавить тип занятия")},
        {Label4, cmbaud, cmd3, QStringLiteral("Добавить аудиторию")},
    };
    for (const auto &list : lists) {
        const QString name = list.label->accessibleName().isEmpty() ? list.label->text()
                                                                    : list.label->accessibleName();
        list.label->setBuddy(list.list);
        list.list->setAccessibleName(name);
        list.list->lineEdit()->setAccessibleName(name);
        list.add->setAccessibleName(list.addName);
    }
    txtkol->setAccessibleName(QStringLiteral("Кол-во пар"));
    Picture1->setAccessibleName(QStringLiteral("Рисунок"));
}

void frmpr::Form_Load()
{
    loadList(cmbpr, m_prList);
    loadList(cmbtip, m_tipList);
    loadList(cmbaud, m_audList);
}

void frmpr::loadList(QComboBox *box, ChoiceListModel *list)
{
    const Outcome read = list->read();
    if (!read.ok()) {
        // The reason names the file already.
        Boxes::error(QStringLiteral("%1\nВ %2 нельзя добавлять, пока файл не исправлен: его "
                                    "записи были бы потеряны.")
                         .arg(read.reason(), list->list().listName()));
    }
    // Filled once, whatever the list's length: the combo box shows the model as it is.
    const QString editText = box->currentText();
    box->setModel(list);
    // Matching entries are offered in a popup; the typed text itself is never completed.
    // Matching is case-sensitive: with a case-insensitive completer the combo box swaps a
    // typed "алгебра" for the entry "Алгебра" when the field loses focus or takes Enter.
    // Made after the model, so that no later change of model puts the completer's own event
    // filter before the click-through's.
    auto *completer = new QCompleter(list, box);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    box->setCompleter(completer);
    new CompleterClickThrough(completer);
    // A new model selects its first entry and puts it into the edit field: undo that.
    box->setCurrentIndex(-1);
    box->setEditText(editText);
}

void frmpr::startWith(const QString &subject, const QString &type, const QString &room)
{
    cmbpr->setEditText(subject);
    cmbtip->setEditText(type);
    cmbaud->setEditText(room);
}

void frmpr::addToList(QComboBox *box, ChoiceListModel *list, void (*added)())
{
    // Another copy of the program may have changed the file since it was read: the new entry
    // joins the entries as they are now, and the open list shows them.
    const QString text = box->currentText();
    const Outcome outcome = list->append(text);
    if (box->currentText() != text)
        box->setEditText(text); // the list shown anew emptied the field
    if (!outcome.ok()) {
        Boxes::addError(outcome.reason()); // in the list's own words, naming the file and why
        return;
    }
    added();
}

void frmpr::cmd1_Click()
{
    addToList(cmbpr, m_prList, &Boxes::subjectAdded);
}
void frmpr::cmd2_Click()
{
    addToList(cmbtip, m_tipList, &Boxes::typeAdded);
}
void frmpr::cmd3_Click()
{
    addToList(cmbaud, m_audList, &Boxes::roomAdded);
}

void frmpr::cmdOK_Click()
{
    if (m_finished)
        return;
    const QString pr = cmbpr->currentText();
    const QString aud = cmbaud->currentText();
    const QString tip = cmbtip->currentText();
    std::optional<int> kolvo = CountRule::parse(txtkol->text());

    // The answer becomes visible to the timetable window only once its count has passed,
    // so nothing can act on an unfinished answer while the prompt is open.
    const QPointer<frmpr> self(this);
    while (!kolvo || !CountRule::fits(*kolvo, m_py)) {
        const std::optional<QString> answer =
            Boxes::askCount(CountRule::firstTooMany(m_py), CountRule::mostThatFit(m_py));
        if (!self || m_finished)
            return;
        if (!answer)
            return; // Cancel at the prompt abandons this OK; the dialog stays as it was
        kolvo = CountRule::parse(*answer);
    }

    m_result.pr = pr;
    m_result.aud = aud;
    m_result.tip = tip;
    m_result.kolvo = quint8(*kolvo);
    if (m_timetableWindow)
        m_timetableWindow->setEnabled(true);
    m_result.otv = -1;
    m_finished = true;
    close();
}

void frmpr::finishCancel()
{
    m_result.otv = 0;
    if (m_timetableWindow)
        m_timetableWindow->setEnabled(true);
    m_finished = true;
}

void frmpr::cmdotm_Click()
{
    if (m_finished)
        return;
    finishCancel();
    close();
}

void frmpr::closeEvent(QCloseEvent *event)
{
    // The close box leaves the dialog as Cancel does, so the timetable window is never left
    // disabled.
    if (!m_finished)
        finishCancel();
    event->accept();
}

void frmpr::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept(); // neither confirms nor cancels
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool frmpr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_timetableWindow && event->type() == QEvent::ActivationChange &&
        m_timetableWindow->isActiveWindow() && isVisible() && isMinimized()) {
        showNormal();
        raise();
        activateWindow();
    }
    return QDialog::eventFilter(watched, event);
}

void frmpr::reject()
{
    // Only "Отмена" and the close box leave the dialog without an answer.
}

void frmpr::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        QScreen *screen = m_timetableWindow ? m_timetableWindow->screen() : this->screen();
        if (screen) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        cmbpr->setFocus(Qt::OtherFocusReason);
    }
}
