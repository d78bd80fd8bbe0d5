#pragma once

class QWidget;

// Linux has no Dock icon to switch on and off; the nearest thing is whether the
// application's windows appear in the taskbar. Regular: they do; accessory:
// they carry the skip-taskbar hint. The tray item stays either way.
class ActivationPolicy
{
public:
    enum class Policy { Regular, Accessory };

    static Policy current();
    // Applies the policy to every window of the application that exists now.
    static void set(Policy policy);
    // Applies the current policy to one window (call after it is shown).
    static void apply(QWidget *window);

    // Hides every window of the application (they stay open, only leave the screen).
    static void hideApplication();
    // Whether a window carries the skip-taskbar hint on the X server (false when unknown).
    static bool skipsTaskbar(QWidget *window);

private:
    static Policy s_policy;
};
