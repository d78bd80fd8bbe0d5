/*
 * Connects to the X server, creates a window and makes it the owner of a selection named after the
 * prefix and the default screen. The constructor stops at the first failure and leaves the object
 * invalid; release() then undoes the ownership in the chosen way, and the destructor ends the
 * connection if it is still open.
 */
#include "support/x11selectionowner.h"

#include <xcb/xcb.h>

#include <cstdlib>

X11SelectionOwner::X11SelectionOwner(const QByteArray &prefix)
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    // A failed connection is still an object that must be freed, so it stays in m_connection for
    // the destructor to disconnect.
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // Prefix _NET_WM_CM_S on screen 0 gives _NET_WM_CM_S0.
    const QByteArray name = prefix + QByteArray::number(screenNumber);
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, quint16(name.size()), name.constData()), nullptr);
    if (!atom)
        return;
    m_selection = atom->atom;
    std::free(atom);
    xcb_set_selection_owner(m_connection, m_window, m_selection, XCB_CURRENT_TIME);
    // Setting the owner returns no result, so asking the server who owns the selection now is what
    // proves it worked.
    xcb_get_selection_owner_reply_t *owner
        = xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr);
    m_valid = owner && owner->owner == m_window;
    std::free(owner);
}

X11SelectionOwner::~X11SelectionOwner()
{
    release(Release::disconnect);
}

void X11SelectionOwner::release(Release how)
{
    // Makes a release after a disconnect, the destructor's included, do nothing.
    if (!m_connection)
        return;
    if (how == Release::giveUp)
        xcb_set_selection_owner(m_connection, XCB_NONE, m_selection, XCB_CURRENT_TIME);
    if (how == Release::destroyWindow && m_window) {
        xcb_destroy_window(m_connection, m_window);
        m_window = 0;
    }
    if (how == Release::disconnect) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        m_window = 0;
    }
    // xcb buffers requests; without the flush the server might not see the change yet.
    if (m_connection)
        xcb_flush(m_connection);
    m_valid = false;
}
