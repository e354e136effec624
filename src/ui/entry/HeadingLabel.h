#pragma once

#include <QLabel>
#include <QString>

// The entry dialog's heading: a column's day text followed by the slot, "  N пара". Its text
// stays exactly as the timetable window composed it; when that does not fit, only the drawing
// shortens the day's part in the middle so the slot stays on screen, and the tool tip shows
// the whole text.
class HeadingLabel : public QLabel {
    Q_OBJECT

public:
    explicit HeadingLabel(QWidget *parent = nullptr);

    // The text as drawn, wrapped into the label: empty while the whole text fits and is drawn
    // as a label draws it.
    QString shortenedText() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int drawFlags() const;
    bool fits(const QString &text) const;
};
