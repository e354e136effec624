#pragma once

#include <QMessageBox>

class QLabel;

// A message box that shows its whole text, whatever its length and the screen's size: wrapped
// at Qt's own comfortable width, at least as wide as its title, never wider or taller than the
// screen. A path too long for a line is broken after its "/" (a single name longer than a line
// anywhere); the box's text stays as given, only the line breaks change. A text taller than the
// screen scrolls. Its text is plain text, never markup.
class FittedMessageBox : public QMessageBox {
    Q_OBJECT

public:
    FittedMessageBox(const QString &title, const QString &text);

    // The text as given, without the invisible breaks the box may add for display.
    QString givenText() const { return m_text; }

    // `text` with an invisible break after each "/" of any stretch that cannot be broken and is
    // wider than `room`, and wherever a piece is still wider than that.
    static QString breakable(const QString &text, const QFontMetrics &metrics, int room);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *label() const;
    int screenWidth() const;
    int screenHeight() const;
    void prepareText();
    void fit();

    QString m_text;
    bool m_fitting = false;
};
