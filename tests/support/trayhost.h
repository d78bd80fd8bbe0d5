#pragma once

#include "support/x11selectionowner.h"

// A system tray as the X11 tray protocol announces one: a client of the X
// server (DISPLAY) owning the selection _NET_SYSTEM_TRAY_S<screen>. It docks
// nothing; owning the selection is what makes a tray available to programs.
// Gone with the object.
class TrayHost : public X11SelectionOwner
{
public:
    TrayHost()
        : X11SelectionOwner("_NET_SYSTEM_TRAY_S")
    {
    }
};
