#include "edit/EditMenu.h"

#include "edit/EditHistory.h"
#include "edit/LessonCommands.h"
#include "entry/ListsEditor.h"
#include "shared/StandardKeys.h"
#include "timetable/FlexGrid.h"
#include "timetable/TimetableLayout.h"
#include "timetable/Week.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace {

// A step's name may hold an ampersand, which a menu would take for an access key.
QString menuText(const QString &verb, const QString &name)
{
    if (name.isEmpty())
        return verb;
    QString shown = name;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return verb + QStringLiteral(": ") + shown;
}

} // namespace

EditMenu::EditMenu(QMenuBar *bar, FlexGrid *grid, EditHistory *history, LessonCommands *lessons,
                   GroupTimetable *group, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_history(history)
{
    mnuedit = bar->addMenu(QStringLiteral("&Правка"));
    mnuedit->setObjectName(QStringLiteral("mnuedit"));
    struct Item {
        QAction **action;
        const char *name;
        QString text;
        QKeySequence::StandardKey standard;
        QList<QKeySequence> ours; // the keys these commands always had
    };
    const Item items[] = {
        {&mnuundo,
         "mnuundo",
         QStringLiteral("Отменить"),
         QKeySequence::Undo,
         {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {&mnuredo,
         "mnuredo",
         QStringLiteral("Повторить"),
         QKeySequence::Redo,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {nullptr, "mnupus3", QString(), QKeySequence::UnknownKey, {}},
        {&mnucut,
         "mnucut",
         QStringLiteral("Вырезать занятие"),
         QKeySequence::Cut,
         {QKeySequence(Qt::CTRL | Qt::Key_X)}},
        {&mnucopy,
         "mnucopy",
         QStringLiteral("Копировать занятие"),
         QKeySequence::Copy,
         {QKeySequence(Qt::CTRL | Qt::Key_C)}},
        {&mnupaste,
         "mnupaste",
         QStringLiteral("Вставить занятие"),
         QKeySequence::Paste,
         {QKeySequence(Qt::CTRL | Qt::Key_V)}},
        {&mnudelete,
         "mnudelete",
         QStringLiteral("Удалить занятие"),
         QKeySequence::Delete,
         {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}},
    };
    for (const Item &item : items) {
        if (!item.action) {
            mnuedit->addSeparator()->setObjectName(QLatin1String(item.name));
            continue;
        }
        QAction *action = mnuedit->addAction(item.text);
        action->setObjectName(QLatin1String(item.name));
        action->setShortcuts(StandardKeys::of(item.standard, item.ours));
        *item.action = action;
    }
    connect(mnuundo, &QAction::triggered, m_history, &EditHistory::undo);
    connect(mnuredo, &QAction::triggered, m_history, &EditHistory::redo);
    connect(mnucut, &QAction::triggered, lessons, &LessonCommands::cutLesson);
    connect(mnucopy, &QAction::triggered, lessons, &LessonCommands::copyLesson);
    connect(mnupaste, &QAction::triggered, lessons, &LessonCommands::pasteLesson);
    connect(mnudelete, &QAction::triggered, lessons, &LessonCommands::deleteLesson);

    mnuedit->addSeparator()->setObjectName(QStringLiteral("mnupus4"));
    mnulists = mnuedit->addAction(QStringLiteral("Списки…"));
    mnulists->setObjectName(QStringLiteral("mnulists"));
    connect(mnulists, &QAction::triggered, this, [bar, group] {
        ListsEditor editor(*group, bar->window());
        editor.exec();
    });

    QUndoStack *stack = m_history->stack();
    connect(stack, &QUndoStack::indexChanged, mnuundo, [this] { updateUndoTexts(); });
    connect(m_history, &EditHistory::recorded, mnuundo, [this] { updateUndoTexts(); });
    updateUndoTexts();

    m_context = new QMenu(m_grid);
    m_context->setObjectName(QStringLiteral("mnuslot"));
    mnuchange = m_context->addAction(QStringLiteral("Изменить…"));
    mnuchange->setObjectName(QStringLiteral("mnuchange"));
    m_context->addSeparator();
    m_context->addActions({mnucut, mnucopy, mnupaste, mnudelete});
    connect(mnuchange, &QAction::triggered, this, [this] {
        m_grid->setCol(Week::subjectCol(Week::dayOfCol(m_grid->col())));
        emit changeRequested();
    });
    // The menu key and Shift+F10 open the menu of the current cell, a right click that of the
    // cell under the pointer.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);
}

bool EditMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    const auto *menuEvent = static_cast<QContextMenuEvent *>(event);
    if (menuEvent->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid())
            showContextMenu(m_grid->visualRect(current).center());
    } else {
        const QPoint pos = m_grid->viewport()->mapFromGlobal(menuEvent->globalPos());
        showContextMenu(pos);
    }
    return true;
}

void EditMenu::showContextMenu(const QPoint &pos)
{
    // Only a slot has a lesson to act on; the menu's commands act on the current cell.
    const QModelIndex index = m_grid->indexAt(pos);
    if (!index.isValid() || TimetableLayout::isFixed(index.column(), index.row()))
        return;
    m_grid->setCurrentIndex(index);
    m_context->popup(m_grid->viewport()->mapToGlobal(pos));
}

void EditMenu::updateUndoTexts()
{
    const QUndoStack *stack = m_history->stack();
    mnuundo->setEnabled(stack->canUndo());
    mnuundo->setText(menuText(QStringLiteral("Отменить"), stack->undoText()));
    mnuredo->setEnabled(stack->canRedo());
    mnuredo->setText(menuText(QStringLiteral("Повторить"), stack->redoText()));
}
