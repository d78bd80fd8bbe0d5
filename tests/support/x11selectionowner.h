#pragma once

#include <QByteArray>

#include <cstdint>

struct xcb_connection_t;

// A client of the X server (DISPLAY) owning the selection <prefix><screen>, the
// way X11 desktop services announce themselves: a tray (_NET_SYSTEM_TRAY_S), a
// compositing manager (_NET_WM_CM_S). It provides nothing else. Gone with the
// object, or earlier in one of the ways such a service goes.
class X11SelectionOwner
{
public:
    enum class Release {
        giveUp, // hands the selection to no one
        destroyWindow, // destroys the window that owns it
        disconnect, // ends its connection, as a program that exits or crashes
    };

    explicit X11SelectionOwner(const QByteArray &prefix);
    ~X11SelectionOwner();
    X11SelectionOwner(const X11SelectionOwner &) = delete;
    X11SelectionOwner &operator=(const X11SelectionOwner &) = delete;

    bool isValid() const { return m_valid; }
    void release(Release how);

private:
    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_window = 0;
    std::uint32_t m_selection = 0;
    bool m_valid = false;
};
