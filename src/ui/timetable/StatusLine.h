#pragma once

#include <QDate>
#include <QLabel>

class GroupTimetable;

// The quiet line below the grid that says which folder is open: its name, with the full path
// as the tool tip, which of two weeks is now by the group's term, and whether the grid holds
// changes not yet saved. The caption of the window
// stays the program's name.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    // Placed in the empty band below the grid of the timetable window's client area.
    explicit StatusLine(QWidget *parent = nullptr);

    // Shows the folder of `group` and its unsaved changes from now on; `group` outlives the line.
    void follow(const GroupTimetable *group);

    // The day the week that is now is counted for; at first the computer's today. Whoever
    // watches the clock tells the line when the day changes.
    void setToday(const QDate &today);

    void setFolder(const QString &path);
    void setUnsaved(bool unsaved);

    static QString unsavedText(); // "Есть несохранённые изменения"

    // The quiet grey of its text: between the palette's text and background colours, as near
    // the background as a contrast of 4.5:1 with it allows.
    static QColor quietText(const QPalette &palette);

private:
    void showText();
    void followWeek();

    const GroupTimetable *m_group = nullptr;
    QDate m_today;
    QString m_folderName;
    QString m_week; // "сейчас числитель, 5-я неделя", with two weeks and a term
    bool m_unsaved = false;
};
