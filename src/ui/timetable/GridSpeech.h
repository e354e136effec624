#pragma once

#include <QAccessible>
#include <QHash>
#include <QObject>
#include <QStringList>

class FlexGrid;

// Makes the timetable grid readable by a screen reader: the grid reads as "Расписание"; each
// cell and hidden header reads the words its week's model gives it (SlotSpeech's). While
// assistive technology listens, every change of the model tells it which cells' words changed
// (a lesson, or a whole column when a heading changes), so that it never keeps stale ones.
class GridSpeech : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    // Lives as long as the grid, as its child.
    explicit GridSpeech(FlexGrid *grid);
    ~GridSpeech() override;

    void accessibilityActiveChanged(bool active) override;

signals:
    // Assistive technology was told that the role's words of the place changed; (col, -1) is a
    // column's header and (-1, row) a row's.
    void announced(int col, int row, int role);

private:
    // Every cell's and header's words, in the order of places().
    QStringList wordsNow() const;
    void announce();
    // The accessible object assistive technology knows for the place (of places()).
    QAccessibleInterface *accessibleAt(QAccessibleTableInterface *table, int placeIndex);

    FlexGrid *m_grid;
    bool m_listening = false;
    QStringList m_said; // the words last told, while assistive technology listens
    QHash<int, QAccessible::Id> m_headers; // the headers' cells told of, by place
};
