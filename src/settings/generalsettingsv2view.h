#pragma once

#include "jobs/jobsettings.h"
#include "platform/analyticsclient.h"
#include "platform/settingvalue.h"
#include "settings/applanguage.h"
#include "settings/settingsform.h"
#include "ui/main/compresssettings.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;

// Keys of the General page that the application shell does not define (its own are in app/appsettings.h).
namespace GeneralSettings {
inline const auto &sleepWhenFinish = JobSettings::sleepWhenFinish;
inline const auto &pinMainWindowOnTop = CompressSettings::pinMainWindowOnTop;
inline const auto &shareAnonymousAnalytics = AnalyticsClient::shareAnonymousAnalytics;
} // namespace GeneralSettings

// Start at login, interface language, the after-run and window switches, the
// two global shortcuts and analytics.
class GeneralSettingsV2View : public SettingsForm
{
    Q_OBJECT
public:
    explicit GeneralSettingsV2View(QWidget *parent = nullptr);

    // The restart question after a language change; true means "Restart".
    // Tests answer it themselves.
    using RestartPrompt = std::function<bool(QWidget *parent)>;
    static void setRestartPrompt(RestartPrompt prompt);

    AppLanguage languageAtLaunch() const { return m_languageAtLaunch; }

private:
    void languageChosen(AppLanguage language);

    AppLanguage m_languageAtLaunch;
    QComboBox *m_language;
    QCheckBox *m_launchAtLogin;
};
