#include "shared/TitleBarButtons.h"

#include <QGuiApplication>
#include <QString>
#include <QWidget>

#ifdef ZORVEL_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace {

#ifdef ZORVEL_HAVE_XCB
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(qstrlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// One property of a window, as its bytes.
QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                    xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE)
        return QByteArray();
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, type, 0, 256), nullptr),
        &std::free);
    if (!reply || reply->type == XCB_ATOM_NONE)
        return QByteArray();
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}
#endif

} // namespace

QString TitleBarButtons::windowManager()
{
#ifdef ZORVEL_HAVE_XCB
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return QString();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return QString();
    // The window manager names itself on a window of its own, which the root window points to.
    const QByteArray check = property(
        connection, screen->root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != int(sizeof(xcb_window_t)))
        return QString();
    xcb_window_t own = 0;
    memcpy(&own, check.constData(), sizeof own);
    return QString::fromUtf8(property(connection, own, atom(connection, "_NET_WM_NAME"),
                                      atom(connection, "UTF8_STRING")));
#else
    return QString();
#endif
}

void TitleBarButtons::closeOnly(QWidget *window)
{
    // Openbox leaves the Motif hints no say over these two buttons and draws maximise while
    // minimise is there; it draws neither for a toolbar. Other window managers follow the
    // hints, and would treat a toolbar as one (not focusing it, for a start).
    if (windowManager() != QLatin1String("Openbox"))
        return;
    window->winId(); // the type goes to the native window, so it must exist
    window->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
}
