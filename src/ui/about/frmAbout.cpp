#include "about/frmAbout.h"

#include "AppInfo.h"
#include "colours/RgbColour.h"
#include "colours/SubjectPalette.h"
#include "shared/AppFont.h"
#include "shared/AppIcons.h"
#include "shared/Twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// What the text guidance asks of body text against its background.
constexpr double readableContrast = 4.5;

// A straight horizontal line of one colour, drawn as a filled strip.
QFrame *makeLine(QWidget *parent, const QString &name, int x1, int x2, int y, int thickness,
                 const QColor &color)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    const int left = Twips::toPixels(x1);
    line->setGeometry(left, Twips::toPixels(y), Twips::toPixels(x2) - left, thickness);
    return line;
}

// The frame is known only once the window manager has framed the box, so borrow the one it
// gave another window of the program that is on screen (the timetable window).
QMargins frameAllowance()
{
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->type() != Qt::ToolTip && window->type() != Qt::Popup)
            return window->frameMargins();
    }
    return {};
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // A tool window has no task bar button; a title bar with the close box only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Qt drops quit-on-close for tool windows; an open About box must keep the program
    // running after the timetable window is closed.
    setAttribute(Qt::WA_QuitOnClose, true);
    setAttribute(Qt::WA_DeleteOnClose, true);
    setWindowIcon(AppIcons::about());
    setFont(AppFont::classic());

    const QSize client(Twips::toPixels(5610), Twips::toPixels(2790));
    setFixedSize(client);

    // The lines lie behind every control: the OK button covers the white one where they cross.
    makeLine(this, QStringLiteral("Line1_1"), 0, 5564, 2160, 1, QColor(128, 128, 128));
    makeLine(this, QStringLiteral("Line1_0"), 105, 5654, 2460, 2, Qt::white);

    // Created in the tab order: only the button takes the focus, but the labels keep this
    // order in the focus chain, which is also the order screen readers go through them.
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::rect(4320, 2400, 1260, 345));
    cmdOK->setDefault(true); // Enter presses it; Esc closes the box the same way
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    picIcon = makeLabel(this, QStringLiteral("picIcon"), Twips::rect(240, 240, 540, 540));
    picIcon->setAccessibleName(QStringLiteral("Значок программы"));
    const QPixmap picture = AppIcons::timetable().pixmap(QSize(32, 32), devicePixelRatioF());
    picIcon->setPixmap(picture);
    picIcon->resize(picture.deviceIndependentSize().toSize()); // sizes itself to its picture

    lblTitle = makeLabel(this, QStringLiteral("lblTitle"), Twips::rect(1050, 240, 3885, 480));
    // Black, as designed; on a dark desktop theme black would vanish into the box's
    // background, and the theme's own text colour stays.
    QPalette titlePalette = lblTitle->palette();
    const QColor black(Qt::black);
    const QColor behind = titlePalette.color(QPalette::Window);
    if (SubjectPalette::contrast(toRgb(black), toRgb(behind)) >= readableContrast) {
        titlePalette.setColor(QPalette::WindowText, black);
        lblTitle->setPalette(titlePalette);
    }
    lblVersion = makeLabel(this, QStringLiteral("lblVersion"), Twips::rect(1050, 780, 3885, 225));

    Label1 = makeLabel(this, QStringLiteral("Label1"), Twips::rect(1080, 1200, 3885, 225));
    Label1->setText(QStringLiteral("Разработчики: команда ") + AppInfo::title());
    Label2 = makeLabel(this, QStringLiteral("Label2"), Twips::rect(1080, 1560, 3885, 225));
    Label2->setText(QStringLiteral("Вопросы и ошибки — в трекер проекта"));

    for (QLabel *label : {lblTitle, lblVersion, Label1, Label2})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdOK->setFocus();

    // The stored place of the client area, pulled back onto a screen too small for it.
    const QScreen *screen = QGuiApplication::primaryScreen();
    QRect place(screen->geometry().topLeft() + QPoint(Twips::toPixels(6525), Twips::toPixels(7050)),
                client);
    const QRect room = screen->availableGeometry().marginsRemoved(frameAllowance());
    if (place.right() > room.right())
        place.moveRight(room.right());
    if (place.bottom() > room.bottom())
        place.moveBottom(room.bottom());
    if (place.left() < room.left())
        place.moveLeft(room.left());
    if (place.top() < room.top())
        place.moveTop(room.top());
    setGeometry(place); // places the client area, not the frame, and keeps Qt from centring it

    Form_Load();
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral("О ") + AppInfo::title());
    lblVersion->setText(QStringLiteral("Версия ") + AppInfo::version());
    lblTitle->setText(AppInfo::title());
}

void frmAbout::cmdOK_Click()
{
    close();
}
