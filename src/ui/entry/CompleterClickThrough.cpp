#include "entry/CompleterClickThrough.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QMouseEvent>
#include <QWindow>

CompleterClickThrough::CompleterClickThrough(QCompleter *completer)
    : QObject(completer)
    , m_completer(completer)
{
    QAbstractItemView *list = completer->popup(); // creating it installs the completer's filter
    // Qt replays such a click on some platforms only; this class does it on all of them.
    list->setAttribute(Qt::WA_NoMouseReplay);
    // Filters installed later run first: this one sees the click before the completer eats it.
    list->installEventFilter(this);
}

bool CompleterClickThrough::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    auto *list = qobject_cast<QWidget *>(watched);
    const auto *press = static_cast<QMouseEvent *>(event);
    const QPoint global = press->globalPosition().toPoint();
    if (!list || list->rect().contains(list->mapFromGlobal(global)))
        return QObject::eventFilter(watched, event); // a click on an entry takes that entry

    list->hide();
    QWidget *field = m_completer->widget();
    QWidget *window = field ? field->window() : nullptr;
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->rect().contains(window->mapFromGlobal(global)))
        return true; // outside the field's window there is nothing of ours to act on

    // The press goes to the window as if it had come from the pointer, so focus, button
    // state and the release that follows all work as for any other click.
    const QPointF local = handle->mapFromGlobal(press->globalPosition());
    QMouseEvent again(QEvent::MouseButtonPress, local, local, press->globalPosition(),
                      press->button(), press->buttons(), press->modifiers(),
                      press->pointingDevice());
    QCoreApplication::sendEvent(handle, &again);
    return true;
}
