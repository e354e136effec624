#include "shared/FittedMessageBox.h"

#include "shared/Boxes.h"
#include "shared/TitleBarButtons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBoundaryFinder>

namespace {

// A break opportunity that shows nothing.
constexpr QChar invisibleBreak(0x200B);

// Lines of the box's font kept free around it for the window manager's frame and title bar.
constexpr int frameLinesAcross = 2;
constexpr int frameLinesDown = 6;
// What a box spends beside its text at most, in lines: its margins and the indent.
constexpr int besideTextLines = 4;
// Qt's own comfortable width for a box whose text wraps: half the screen, at most 500 pixels.
constexpr int comfortableWidth = 500;

} // namespace

FittedMessageBox::FittedMessageBox(const QString &title, const QString &text)
    : QMessageBox(QMessageBox::NoIcon, title, QString(), QMessageBox::NoButton, nullptr,
                  Boxes::dialogFlags)
    , m_text(text)
{
    // File and folder names reach these texts: never let Qt take them for markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    TitleBarButtons::closeOnly(this);
}

QString FittedMessageBox::breakable(const QString &text, const QFontMetrics &metrics, int room)
{
    QString result;
    result.reserve(text.size());
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype end = lines.toNextBoundary(); end != -1; end = lines.toNextBoundary()) {
        const QString run = text.mid(start, end - start);
        start = end;
        if (metrics.horizontalAdvance(run) <= room) {
            result += run;
            continue;
        }
        // A stretch no line can hold: a break after each "/", and where a piece between them
        // still overflows, before the character that does not fit.
        QString onLine;
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
        qsizetype from = 0;
        for (qsizetype to = characters.toNextBoundary(); to != -1;
             to = characters.toNextBoundary()) {
            const QString character = run.mid(from, to - from);
            from = to;
            if (!onLine.isEmpty() && metrics.horizontalAdvance(onLine + character) > room) {
                result += invisibleBreak;
                onLine.clear();
            }
            result += character;
            onLine += character;
            if (character == QLatin1String("/")) {
                result += invisibleBreak;
                onLine.clear();
            }
        }
    }
    return result;
}

QLabel *FittedMessageBox::label() const
{
    return findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
}

int FittedMessageBox::screenWidth() const
{
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown->availableGeometry().width() - frameLinesAcross * fontMetrics().height();
}

int FittedMessageBox::screenHeight() const
{
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown->availableGeometry().height() - frameLinesDown * fontMetrics().height();
}

void FittedMessageBox::prepareText()
{
    QLabel *text = label();
    if (!text)
        return;
    // A stretch too wide for a comfortable line is broken, so the box need not grow for it.
    const int room =
        qMin(screenWidth() / 2, comfortableWidth) - besideTextLines * fontMetrics().height();
    const QString shown = breakable(m_text, text->fontMetrics(), room);
    if (shown != text->text())
        text->setText(shown);
}

void FittedMessageBox::showEvent(QShowEvent *event)
{
    prepareText();
    QMessageBox::showEvent(event); // sizes the box by Qt's own rule and centres it
    fit();
}

void FittedMessageBox::changeEvent(QEvent *event)
{
    QMessageBox::changeEvent(event); // a new font or style sizes the box afresh
    if (isVisible() &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        fit();
    }
}

void FittedMessageBox::keyPressEvent(QKeyEvent *event)
{
    QMessageBox::keyPressEvent(event);
    // Where Qt's box copies its text on Ctrl+C (on Windows), the copy is the text as given,
    // without the invisible breaks.
    if (event->matches(QKeySequence::Copy)) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        QString copied = clipboard->text();
        if (copied.contains(invisibleBreak))
            clipboard->setText(copied.remove(invisibleBreak));
    }
}

void FittedMessageBox::fit()
{
    QLabel *text = label();
    if (!text || !layout() || m_fitting)
        return;
    m_fitting = true;
    const auto placeAt = [this](const QSize &size) {
        layout()->activate();
        layout()->setGeometry(QRect(QPoint(), size).marginsRemoved(contentsMargins()));
    };

    // Qt's width is the comfortable one; the title and the screen bound it.
    placeAt(size());
    const int besideText = width() - text->width();
    int boxWidth = qMin(qMax(width(), Boxes::titleBarWidth(windowTitle())), screenWidth());
    if (text->sizeHint().width() > boxWidth - besideText)
        text->setWordWrap(true);

    QLayout *grid = layout();
    grid->invalidate();
    int boxHeight = grid->hasHeightForWidth() ? grid->totalHeightForWidth(boxWidth)
                                              : grid->totalMinimumSize().height();
    if (boxHeight > screenHeight()) {
        // Too long for the screen: the text scrolls, the buttons stay in view.
        auto *scroll = qobject_cast<QScrollArea *>(text->parentWidget()->parentWidget());
        if (!scroll) {
            scroll = new QScrollArea(this);
            scroll->setObjectName(QStringLiteral("textScroll"));
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            delete grid->replaceWidget(text, scroll);
            scroll->setWidget(text);
            scroll->viewport()->setAutoFillBackground(false);
            text->setAutoFillBackground(false);
            text->show(); // a new parent hides it
            scroll->show();
        }
        boxWidth = qMin(boxWidth + scroll->verticalScrollBar()->sizeHint().width(), screenWidth());
        boxHeight = screenHeight();
    }
    setFixedSize(boxWidth, boxHeight);
    placeAt(size());
    adjustPosition(parentWidget()); // centred again at its final size
    m_fitting = false;
}
