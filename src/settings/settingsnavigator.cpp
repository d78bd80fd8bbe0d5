/*
 * Creates the one shared navigator on first use.
 */
#include "settings/settingsnavigator.h"

SettingsNavigator &SettingsNavigator::shared()
{
    static SettingsNavigator navigator;
    return navigator;
}
