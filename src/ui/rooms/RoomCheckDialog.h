#pragma once

#include "rooms/RoomCheckChoice.h"
#include "rooms/RoomClash.h"
#include "rooms/RoomGroup.h"
#include "rooms/RoomSurvey.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class RoomCheckRun;

// "Проверка аудиторий": the groups to compare, each with a check box the user's settings
// remember, "Добавить папку…" for a group kept elsewhere, and the clashes the last check found,
// one a row; a double-click on a row opens that group at that slot, in the clash's week (on
// the other group's columns, the other group). The check runs on a thread of its own.
class RoomCheckDialog : public QDialog {
    Q_OBJECT

public:
    // What the dialog needs of the window.
    struct Window {
        std::function<QString()> folder;     // the open group's folder
        std::function<RoomGroup()> shown;    // the open group as the window shows it
        std::function<QStringList()> recent; // the recent folders
        // Go to a slot, in the week of the cycle the clash comes in.
        std::function<void(const QString &folder, int day, int slot, RoomClash::Weeks weeks)> open;
    };

    RoomCheckDialog(Window window, const RoomCheckChoice &choice, QWidget *parent = nullptr);
    ~RoomCheckDialog() override;

    // The groups beside the open one, the recent ones and those added, listed anew.
    void listGroups();
    // Compares the groups checked; false while a check runs.
    bool check();
    bool isChecking() const;

    QListWidget *groupList() const { return lstgroups; }
    QTreeWidget *clashList() const { return lstclashes; }
    QLabel *resultLabel() const { return lblresult; }
    const RoomSurvey::Result &lastResult() const { return m_result; }

    static QString title() { return QStringLiteral("Проверка аудиторий"); }
    static QString freeText() { return QStringLiteral("Аудитории свободны"); }

    // The clash list's columns; from OtherGroup on they belong to the other group.
    enum Column { Group, Day, Slot, Room, Lesson, OtherGroup, OtherSlot, OtherLesson, Columns };

signals:
    // A check is done; its clashes are the ones listed.
    void checked(const RoomSurvey::Result &result);

private:
    void addFolder();
    void showResult(const RoomSurvey::Result &result);
    void openRow(QTreeWidgetItem *item, int column);
    QListWidgetItem *addGroup(const QString &folder, bool open);

    Window m_window;
    RoomCheckChoice m_choice;
    RoomCheckRun *m_run = nullptr;
    RoomSurvey::Result m_result;
    QListWidget *lstgroups = nullptr;
    QPushButton *cmdaddfolder = nullptr;
    QPushButton *cmdcheck = nullptr;
    QLabel *lblresult = nullptr;
    QTreeWidget *lstclashes = nullptr;
    QPushButton *cmdclose = nullptr;
};
