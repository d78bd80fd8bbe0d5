#pragma once

#include <cstdint>

struct xcb_connection_t;

// A system tray as the X11 tray protocol announces one: a client of the X
// server (DISPLAY) owning the selection _NET_SYSTEM_TRAY_S<screen>. It docks
// nothing; owning the selection is what makes a tray available to programs.
// Gone with the object.
class TrayHost
{
public:
    TrayHost();
    ~TrayHost();
    TrayHost(const TrayHost &) = delete;
    TrayHost &operator=(const TrayHost &) = delete;

    bool isValid() const { return m_valid; }

private:
    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_window = 0;
    bool m_valid = false;
};
