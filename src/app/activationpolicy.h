#pragma once

class QWidget;

// Linux has no Dock icon to switch on and off; the nearest thing is whether the
// application's windows appear in the taskbar. Regular: they do; accessory:
// they carry the skip-taskbar hint, but only while the tray icon shows, the one
// other way back to a window that has left the taskbar.
class ActivationPolicy
{
public:
    enum class Policy { Regular, Accessory };

    static Policy current();
    // Applies the policy to every window of the application that exists now.
    static void set(Policy policy);
    // Applies the current policy to one window (call after it is shown).
    static void apply(QWidget *window);
    // Told by the tray item whenever it appears or goes; windows follow at once.
    static void setTrayIconVisible(bool visible);

    // Hides every window of the application (they stay open, only leave the screen).
    static void hideApplication();
    // Whether a window carries the skip-taskbar hint on the X server (false when unknown).
    static bool skipsTaskbar(QWidget *window);

private:
    static void applyToAllWindows();

    static Policy s_policy;
    static bool s_trayIconVisible;
};
