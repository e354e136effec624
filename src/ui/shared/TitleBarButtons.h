#pragma once

class QString;
class QWidget;

// The buttons a box's title bar shows. The program's boxes ask every window manager for the
// close box alone (Boxes::dialogFlags); one that draws minimise and maximise whatever it is
// asked is given the one window type it draws neither for.
class TitleBarButtons {
public:
    // Before the window is first shown.
    static void closeOnly(QWidget *window);

    // The running X11 window manager's name ("Openbox"), empty on another platform or when
    // none says.
    static QString windowManager();
};
