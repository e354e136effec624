#include "timetable/WindowCommands.h"

#include "shared/AppIcons.h"
#include "shared/StandardKeys.h"
#include "shared/Twips.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// The buttons' places on the client area, in twips.
namespace Geometry {
constexpr int buttonTop = 240;
constexpr int buttonSize = 735;
// cmdsave and cmdclear overlap by 15.
constexpr int saveLeft = 960;
constexpr int clearLeft = 1680;
constexpr int aboutLeft = 2520;
constexpr int endLeft = 3360;
} // namespace Geometry

} // namespace

WindowCommands::WindowCommands(QMenuBar *bar, QWidget *client, const Handlers &handlers,
                               QObject *parent)
    : QObject(parent)
{
    createMenu(bar, handlers);
    createButtons(client, handlers);
}

void WindowCommands::createMenu(QMenuBar *bar, const Handlers &handlers)
{
    mnumnu = bar->addMenu(QStringLiteral("&Меню"));
    mnumnu->setObjectName(QStringLiteral("mnumnu"));
    mnusave = mnumnu->addAction(QStringLiteral("&Сохранить"));
    mnusave->setObjectName(QStringLiteral("mnusave"));
    mnusave->setShortcut(QKeySequence::Save);
    mnuclear = mnumnu->addAction(QStringLiteral("&Очистить"));
    mnuclear->setObjectName(QStringLiteral("mnuclear"));
    mnupus2 = mnumnu->addSeparator();
    mnupus2->setObjectName(QStringLiteral("mnupus2"));
    mnuabout = mnumnu->addAction(QStringLiteral("О &программе"));
    mnuabout->setObjectName(QStringLiteral("mnuabout"));
    mnupus1 = mnumnu->addSeparator();
    mnupus1->setObjectName(QStringLiteral("mnupus1"));
    mnuend = mnumnu->addAction(QStringLiteral("&Выход"));
    mnuend->setObjectName(QStringLiteral("mnuend"));
    mnuend->setShortcuts(
        StandardKeys::of(QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}));
    connect(mnusave, &QAction::triggered, this, handlers.save);
    connect(mnuclear, &QAction::triggered, this, handlers.clear);
    connect(mnuabout, &QAction::triggered, this, handlers.about);
    connect(mnuend, &QAction::triggered, this, handlers.end);
}

void WindowCommands::createButtons(QWidget *client, const Handlers &handlers)
{
    struct ButtonPlace {
        QPushButton **button;
        const char *name;
        int left;
        QString accessibleName;
        const QAction *command; // its menu item, whose key the tool tip names
        const std::function<void()> &run;
    };
    const ButtonPlace buttons[] = {
        {&cmdsave, "cmdsave", Geometry::saveLeft, QStringLiteral("Сохранить"), mnusave,
         handlers.save},
        {&cmdclear, "cmdclear", Geometry::clearLeft, QStringLiteral("Очистить"), mnuclear,
         handlers.clear},
        {&cmdabout, "cmdabout", Geometry::aboutLeft, QStringLiteral("О программе"), mnuabout,
         handlers.about},
        {&cmdend, "cmdend", Geometry::endLeft, QStringLiteral("Выход"), mnuend, handlers.end},
    };
    for (const ButtonPlace &place : buttons) {
        auto *button = new QPushButton(client);
        button->setObjectName(QLatin1String(place.name));
        button->setGeometry(Twips::rect(place.left, Geometry::buttonTop, Geometry::buttonSize,
                                        Geometry::buttonSize));
        button->setIconSize(QSize(32, 32));
        button->setAccessibleName(place.accessibleName);
        const QKeySequence key = place.command->shortcut();
        button->setToolTip(key.isEmpty()
                               ? place.accessibleName
                               : QStringLiteral("%1 (%2)").arg(
                                     place.accessibleName, key.toString(QKeySequence::NativeText)));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, place.run);
        *place.button = button;
    }
}

void WindowCommands::tabAfter(QWidget *first) const
{
    QWidget::setTabOrder(first, cmdsave);
    QWidget::setTabOrder(cmdsave, cmdclear);
    QWidget::setTabOrder(cmdclear, cmdend);
    QWidget::setTabOrder(cmdend, cmdabout);
}

void WindowCommands::decorate()
{
    cmdsave->setIcon(AppIcons::save());
    cmdclear->setIcon(AppIcons::clear());
    cmdabout->setIcon(AppIcons::about());
    cmdend->setIcon(AppIcons::stop());
}
