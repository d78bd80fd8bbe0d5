#pragma once

#include "settings/setting.h"

#include <QObject>

// Lets any part of the program show a settings page: the open settings window
// follows, a closed one is not opened. Main thread only.
class SettingsNavigator : public QObject
{
    Q_OBJECT
public:
    static SettingsNavigator &shared();

    void navigate(Setting setting) { emit navigateToSetting(setting); }

signals:
    void navigateToSetting(Setting setting);
};
