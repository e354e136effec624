#pragma once

#include <QLabel>

// The quiet line below the grid that says which folder is open: its name, with the full path
// as the tool tip. The caption of the window stays the program's name.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    // Placed in the empty band below the grid of the timetable window's client area.
    explicit StatusLine(QWidget *parent = nullptr);

    void setFolder(const QString &path);
};
