#pragma once

#include <QObject>

class EditHistory;
class FlexGrid;
class GroupTimetable;
class LessonCommands;
class QAction;
class QMenu;
class QMenuBar;
class QPoint;

// The "&Правка" menu (undo, redo and the lesson commands, with their keys, and "Списки…", the
// choice lists' editor) and the context menu of a slot, which adds "Изменить…". The window
// owns the commands; this only wires them.
class EditMenu : public QObject {
    Q_OBJECT

public:
    // "Списки…" edits the lists of `group`; everything given outlives the menu.
    EditMenu(QMenuBar *bar, FlexGrid *grid, EditHistory *history, LessonCommands *lessons,
             GroupTimetable *group, QObject *parent = nullptr);

signals:
    // "Изменить…": the slot's subject cell is current; open it as a double-click does.
    void changeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showContextMenu(const QPoint &pos);
    void updateUndoTexts();

    FlexGrid *m_grid;
    EditHistory *m_history;
    QMenu *mnuedit = nullptr;
    QAction *mnuundo = nullptr;
    QAction *mnuredo = nullptr;
    QAction *mnucut = nullptr;
    QAction *mnucopy = nullptr;
    QAction *mnupaste = nullptr;
    QAction *mnudelete = nullptr;
    QAction *mnuchange = nullptr;
    QAction *mnulists = nullptr;
    QMenu *m_context = nullptr;
};
