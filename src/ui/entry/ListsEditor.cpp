#include "entry/ListsEditor.h"

#include "entry/ChoiceListModel.h"
#include "group/GroupTimetable.h"
#include "shared/Boxes.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

ListsEditor::ListsEditor(GroupTimetable &group, QWidget *parent)
    : QDialog(parent, Boxes::dialogFlags)
{
    setObjectName(QStringLiteral("frmlists"));
    setWindowTitle(title());
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    addList(new ChoiceListModel(group.list(ChoiceList::Kind::Subjects), this),
            QStringLiteral("Предметы"), "lstpr");
    addList(new ChoiceListModel(group.list(ChoiceList::Kind::Types), this),
            QStringLiteral("Типы занятий"), "lsttip");
    addList(new ChoiceListModel(group.list(ChoiceList::Kind::Rooms), this),
            QStringLiteral("Аудитории"), "lstaud");

    cmdremove = makeButton(this, "cmdremove", QStringLiteral("Удалить"));
    cmdremove->setShortcut(QKeySequence::Delete);
    cmdrename = makeButton(this, "cmdrename", QStringLiteral("Переименовать…"));
    cmdrename->setShortcut(QKeySequence(Qt::Key_F2));
    cmdsort = makeButton(this, "cmdsort", QStringLiteral("По алфавиту"));
    cmdclose = makeButton(this, "cmdclose", QStringLiteral("Закрыть"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {cmdremove, cmdrename, cmdsort})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(cmdclose);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    resize(520, 400);

    connect(tabs, &QTabWidget::currentChanged, this, [this] { updateButtons(); });
    connect(cmdremove, &QPushButton::clicked, this, &ListsEditor::cmdremove_Click);
    connect(cmdrename, &QPushButton::clicked, this, &ListsEditor::cmdrename_Click);
    connect(cmdsort, &QPushButton::clicked, this, &ListsEditor::cmdsort_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QDialog::accept);

    // Read now; a file that cannot be read is said once the window stands, and its list
    // refuses every change.
    QStringList problems;
    for (ChoiceListModel *list : qAsConst(m_lists)) {
        const Outcome read = list->read();
        if (!read.ok())
            problems.append(read.reason());
    }
    if (!problems.isEmpty()) {
        QTimer::singleShot(0, this, [this, problems] {
            Boxes::message(problems.join(u'\n'), Boxes::OkOnly, title());
        });
    }
    updateButtons();
}

QString ListsEditor::title()
{
    return QStringLiteral("Списки");
}

void ListsEditor::addList(ChoiceListModel *list, const QString &tab, const char *name)
{
    auto *view = new QListView(tabs);
    view->setObjectName(QLatin1String(name));
    view->setAccessibleName(tab);
    view->setModel(list);
    view->setUniformItemSizes(true); // a list of a million entries shows at once
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updateButtons(); });
    connect(list, &QAbstractItemModel::modelReset, this, [this] { updateButtons(); });
    connect(view, &QListView::doubleClicked, this, [this] { cmdrename_Click(); });
    tabs->addTab(view, tab);
    m_views.append(view);
    m_lists.append(list);
}

ChoiceListModel *ListsEditor::currentList() const
{
    return m_lists.value(tabs->currentIndex());
}

QListView *ListsEditor::currentView() const
{
    return m_views.value(tabs->currentIndex());
}

int ListsEditor::currentRow() const
{
    const QModelIndex current = currentView() ? currentView()->currentIndex() : QModelIndex();
    return current.isValid() ? current.row() : -1;
}

void ListsEditor::updateButtons()
{
    const ChoiceListModel *list = currentList();
    const bool changeable = list && list->list().isReadable();
    cmdremove->setEnabled(changeable && currentRow() >= 0);
    cmdrename->setEnabled(changeable && currentRow() >= 0);
    cmdsort->setEnabled(changeable && list->rowCount() > 1);
}

void ListsEditor::select(int row)
{
    QListView *view = currentView();
    const int rows = view->model()->rowCount();
    if (rows > 0) {
        const QModelIndex index = view->model()->index(qBound(0, row, rows - 1), 0);
        view->setCurrentIndex(index);
        view->scrollTo(index);
    }
    updateButtons();
}

bool ListsEditor::done(const Outcome &outcome)
{
    if (!outcome.ok())
        Boxes::message(outcome.reason(), Boxes::OkOnly, title());
    return outcome.ok();
}

void ListsEditor::cmdremove_Click()
{
    ChoiceListModel *list = currentList();
    const int row = currentRow();
    if (!list || row < 0)
        return;
    const QString entry = list->list().entry(row);
    if (Boxes::message(QStringLiteral("Удалить «%1» из списка «%2»?")
                           .arg(entry, tabs->tabText(tabs->currentIndex())),
                       Boxes::YesNo, title()) != Boxes::Yes)
        return;
    done(list->remove(row));
    select(row);
}

void ListsEditor::cmdrename_Click()
{
    ChoiceListModel *list = currentList();
    const int row = currentRow();
    if (!list || row < 0 || !list->list().isReadable())
        return;
    const QString entry = list->list().entry(row);
    const std::optional<QString> renamed =
        Boxes::prompt(QStringLiteral("Новое название для «%1».\nЗанятия, уже внесённые в "
                                     "расписание, останутся как были.")
                          .arg(entry),
                      title(), entry);
    if (!renamed)
        return;
    done(list->rename(row, *renamed));
    select(row);
}

void ListsEditor::cmdsort_Click()
{
    ChoiceListModel *list = currentList();
    if (!list)
        return;
    if (Boxes::message(QStringLiteral("Расположить список «%1» по алфавиту? Прежний порядок не "
                                      "сохранится.")
                           .arg(tabs->tabText(tabs->currentIndex())),
                       Boxes::YesNo, title()) != Boxes::Yes)
        return;
    done(list->sort());
    select(0);
}
