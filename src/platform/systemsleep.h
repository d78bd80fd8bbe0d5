#pragma once

// Puts the computer to sleep through logind, as the user asked when a run ends.
class SystemSleep
{
public:
    // True when logind accepted the request; false (with a warning) otherwise.
    static bool suspend();
};
