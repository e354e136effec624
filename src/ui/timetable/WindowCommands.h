#pragma once

#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

// The timetable window's own four commands, save, clear, About and exit: each an item of the
// "Меню" menu and a picture button on the client area, named and placed as the window's design
// has them, both running the same handler. A button's tool tip names its item's first key.
class WindowCommands : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void()> save;
        std::function<void()> clear;
        std::function<void()> about;
        std::function<void()> end;
    };

    // The menu goes first on the bar; the buttons onto the client area.
    WindowCommands(QMenuBar *bar, QWidget *client, const Handlers &handlers, QObject *parent);

    QMenu *menu() const { return mnumnu; }

    // Tab goes from `first` through the buttons in the design's order, which is not their
    // order on screen: save, clear, exit, About.
    void tabAfter(QWidget *first) const;
    // The buttons' pictures, drawn once the window is on screen.
    void decorate();

private:
    void createMenu(QMenuBar *bar, const Handlers &handlers);
    void createButtons(QWidget *client, const Handlers &handlers);

    QMenu *mnumnu = nullptr;
    QAction *mnusave = nullptr;
    QAction *mnuclear = nullptr;
    QAction *mnupus2 = nullptr;
    QAction *mnuabout = nullptr;
    QAction *mnupus1 = nullptr;
    QAction *mnuend = nullptr;
    QPushButton *cmdsave = nullptr;
    QPushButton *cmdclear = nullptr;
    QPushButton *cmdabout = nullptr;
    QPushButton *cmdend = nullptr;
};
