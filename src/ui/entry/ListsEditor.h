#pragma once

#include <QDialog>

class ChoiceListModel;
class GroupTimetable;
class Outcome;
class QListView;
class QPushButton;
class QTabWidget;

// "Списки": the three choice lists of the open group, each with Удалить, Переименовать…
// and По алфавиту, so that an entry added by mistake is put right without a text editor. Each
// change is written to the list's file at once, as "+" writes it, and refused as "+" refuses
// an entry; it changes the list only, never a lesson already in the week.
class ListsEditor : public QDialog {
    Q_OBJECT

public:
    // `group` gives the lists and outlives the editor.
    explicit ListsEditor(GroupTimetable &group, QWidget *parent = nullptr);

    static QString title(); // "Списки"

private:
    void addList(ChoiceListModel *list, const QString &tab, const char *name);
    ChoiceListModel *currentList() const;
    QListView *currentView() const;
    int currentRow() const;
    void updateButtons();
    void select(int row);
    bool done(const Outcome &outcome); // false, and why in a box, for a refused change

    void cmdremove_Click();
    void cmdrename_Click();
    void cmdsort_Click();

    QTabWidget *tabs = nullptr;
    QList<QListView *> m_views;
    QList<ChoiceListModel *> m_lists;
    QPushButton *cmdremove = nullptr;
    QPushButton *cmdrename = nullptr;
    QPushButton *cmdsort = nullptr;
    QPushButton *cmdclose = nullptr;
};
