#pragma once

#include "core/settingsoptions.h"
#include "platform/settingvalue.h"

// The settings keys of the application shell: tray, taskbar, launch and
// onboarding, each defined once.
namespace AppSettings {

inline const SettingValue<bool> showMenuBarIcon {"showMenuBarIcon", true};
inline const SettingValue<MenuBarIconStyle> menuBarIconStyle {"menuBarIconStyle", MenuBarIconStyle::sameAsDock};
// The menu reads this with its default; the launch and activation steps act only
// on a stored value (they read the key as stored-true, stored-false or absent).
inline const SettingValue<bool> showDockIcon {"showDockIcon", true};
inline const SettingValue<bool> showMainWindowAtLaunch {"showMainWindowAtLaunch", true};
inline const SettingValue<bool> notifyOnlyWhenInBackground {"notifyOnlyWhenInBackground", false};
inline const SettingValue<bool> shouldShowOnboardingV2 {"shouldShowOnboardingV2", true};

} // namespace AppSettings
