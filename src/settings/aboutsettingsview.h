#pragma once

#include "settings/settingsform.h"

#include <functional>

// The product's links, the running version and "Clear cache and reset onboarding".
class AboutSettingsView : public SettingsForm
{
    Q_OBJECT
public:
    explicit AboutSettingsView(QWidget *parent = nullptr);

    // Asks before resetting; true goes ahead. Tests answer it themselves.
    using Confirmation = std::function<bool(QWidget *parent)>;
    static void setConfirmation(Confirmation confirmation);

    // Sends the user back through the first-run onboarding and closes the settings window.
    void clearCacheAndResetOnboarding();
};
