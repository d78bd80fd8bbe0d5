/*
 * Puts the application's windows in or out of the taskbar by talking to the X server directly. Two
 * pieces of shared state, the policy and whether the tray icon shows, meet in apply(); set() and
 * setTrayIconVisible() each store one of them and then go over the AppWindows that exist. The hint
 * is sent to the window manager and also written into the window's own property, which
 * skipsTaskbar() reads back. Without an X11 connection the hint is neither written nor read, while
 * hideApplication() still works.
 */
#include "app/activationpolicy.h"

#include "app/appwindow.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

ActivationPolicy::Policy ActivationPolicy::s_policy = ActivationPolicy::Policy::Regular;
bool ActivationPolicy::s_trayIconVisible = false;

namespace {

xcb_connection_t *x11Connection()
{
    // On another platform, such as Wayland, this yields null, and both callers take that as
    // "nothing to do" or "unknown".
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const QByteArray &name)
{
    // The 0 asks the server to create the atom if it does not exist yet. The reply is waited for,
    // and xcb leaves freeing it to the caller.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(name.size()), name.constData()), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

void setSkipTaskbar(QWidget *window, bool skip)
{
    xcb_connection_t *connection = x11Connection();
    // Checking windowHandle() first matters because winId() would otherwise create a native
    // window. A hidden window is passed over, so the hint has to be applied again once it shows.
    if (!connection || !window->windowHandle() || !window->isVisible())
        return;
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    // A mapped window asks the window manager through a client message (EWMH).
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = state;
    message.data.data32[0] = skip ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
    message.data.data32[1] = skipTaskbar;
    message.data.data32[3] = 1;
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // Without a window manager nobody answers the message; keep the property in step ourselves.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, message.window, state, XCB_ATOM_ATOM, 0, 64), nullptr);
    QList<xcb_atom_t> atoms;
    if (reply) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The value's length is in bytes and an atom takes 4, so a reply of 12 bytes holds 3
        // atoms.
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            atoms << values[i];
        std::free(reply);
    }
    // Taking the atom out before perhaps adding it again keeps it from being listed twice, and the
    // window's other states stay as they were read.
    atoms.removeAll(skipTaskbar);
    if (skip)
        atoms << skipTaskbar;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, message.window, state, XCB_ATOM_ATOM, 32,
                        quint32(atoms.size()), atoms.constData());
    // xcb buffers its requests; without the flush the message and the property could wait until
    // something else sends them.
    xcb_flush(connection);
}

} // namespace

ActivationPolicy::Policy ActivationPolicy::current()
{
    return s_policy;
}

void ActivationPolicy::set(Policy policy)
{
    s_policy = policy;
    applyToAllWindows();
}

void ActivationPolicy::setTrayIconVisible(bool visible)
{
    if (s_trayIconVisible == visible)
        return;
    s_trayIconVisible = visible;
    applyToAllWindows();
}

void ActivationPolicy::applyToAllWindows()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<AppWindow *>(widget))
            apply(widget);
    }
}

void ActivationPolicy::apply(QWidget *window)
{
    // Both conditions are needed: Accessory without a tray icon gives false, so the windows return
    // to the taskbar as soon as the icon goes.
    setSkipTaskbar(window, s_policy == Policy::Accessory && s_trayIconVisible);
}

void ActivationPolicy::hideApplication()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<AppWindow *>(widget))
            widget->hide();
    }
}

bool ActivationPolicy::skipsTaskbar(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->windowHandle())
        return false;
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(window->winId()), state, XCB_ATOM_ATOM, 0, 64),
        nullptr);
    bool found = false;
    if (reply) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            found = found || values[i] == skipTaskbar;
        std::free(reply);
    }
    return found;
}
