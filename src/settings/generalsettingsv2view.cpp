/*
 * Builds the general settings page, where most controls are bound straight to stored settings and
 * some also act on the running program through a callback. Launch at login is different: its state
 * is read from the autostart entry itself and read again if a change fails. A new language passes
 * through languageChosen(), which applies it and may offer a restart through a replaceable prompt.
 */
#include "settings/generalsettingsv2view.h"

#include "app/activationpolicy.h"
#include "app/appsettings.h"
#include "app/keyboardshortcutsmanager.h"
#include "app/shortcutrecorder.h"
#include "platform/analyticsclient.h"
#include "platform/autostartentry.h"
#include "settings/settingbinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTextStream>

namespace {

bool askToRestart(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, GeneralSettingsV2View::tr("Restart to apply language?"),
                    GeneralSettingsV2View::tr("Tidalbyte needs to restart before the new language is used."),
                    QMessageBox::NoButton, parent);
    QPushButton *restart = box.addButton(GeneralSettingsV2View::tr("Restart"), QMessageBox::AcceptRole);
    box.addButton(GeneralSettingsV2View::tr("Later"), QMessageBox::RejectRole);
    box.setDefaultButton(restart);
    box.exec();
    // Only a click on Restart, or Enter on it as the default button, gives true; Later and Escape
    // give false.
    return box.clickedButton() == restart;
}

GeneralSettingsV2View::RestartPrompt &restartPrompt()
{
    static GeneralSettingsV2View::RestartPrompt prompt = askToRestart;
    return prompt;
}

} // namespace

void GeneralSettingsV2View::setRestartPrompt(RestartPrompt prompt)
{
    // An empty function brings back the built-in question, so languageChosen() can call the prompt
    // without testing it.
    restartPrompt() = prompt ? std::move(prompt) : RestartPrompt(askToRestart);
}

GeneralSettingsV2View::GeneralSettingsV2View(QWidget *parent)
    : SettingsForm(parent)
    , m_languageAtLaunch(AppLanguageSettings::selectedAppLanguage.value(Defaults::shared()))
{
    using namespace SettingBinding;
    addSection();

    m_launchAtLogin = addToggle(tr("Launch at login"));
    // Set before the signal is connected, so showing the present state does not write the
    // autostart entry again.
    m_launchAtLogin->setChecked(AutostartEntry::isEnabled());
    connect(m_launchAtLogin, &QCheckBox::toggled, this, [this](bool on) {
        QString error;
        if (AutostartEntry::setEnabled(on, &error))
            return;
        QTextStream(stdout) << "Warning: launch at login not changed: " << error << Qt::endl;
        // Without the blocker, setting the box back would emit toggled and run this handler again.
        // The state is read anew instead of inverted, so the box shows what is really in place
        // after the failure.
        const QSignalBlocker blocker(m_launchAtLogin);
        m_launchAtLogin->setChecked(AutostartEntry::isEnabled());
    });

    m_language = addPicker(tr("Language"));
    bindPicker(m_language, AppLanguageSettings::selectedAppLanguage, allCases<AppLanguage>(),
               std::function<void(AppLanguage)>([this](AppLanguage language) { languageChosen(language); }));

    bindToggle(addToggle(tr("Put computer to sleep when finished compressing")), GeneralSettings::sleepWhenFinish);
    bindToggle(addToggle(tr("Only show notification when switched to other apps")),
               AppSettings::notifyOnlyWhenInBackground);

    addSection();
    // The nearest thing Linux has to an application icon of its own is the windows' taskbar entries.
    bindToggle(
        addToggle(tr("Show in taskbar"), tr("Shows Tidalbyte's windows in the taskbar. Some desktops ignore this.")),
        AppSettings::showDockIcon, [](bool on) {
            ActivationPolicy::set(on ? ActivationPolicy::Policy::Regular : ActivationPolicy::Policy::Accessory);
        });
    // Asked once, while the page is built. The toggle is offered either way; only the note below
    // it differs.
    const QString trayNote = QSystemTrayIcon::isSystemTrayAvailable()
        ? QString()
        : tr("This desktop shows no tray icons; Tidalbyte stays reachable from its windows.");
    bindToggle(addToggle(tr("Show system tray icon"), trayNote), AppSettings::showMenuBarIcon);
    bindToggle(addToggle(tr("Show main window at launch")), AppSettings::showMainWindowAtLaunch);

    auto *shortcutLabel = new QLabel(tr("Show main window shortcut"), this);
    auto *showRecorder = new ShortcutRecorder(QString::fromLatin1(KeyboardShortcutsManager::showMainWindow), this);
    // Reuses the visible label's translated text, so assistive tools announce the name that is on
    // screen.
    showRecorder->setAccessibleName(shortcutLabel->text());
    addRow(labelledRow(shortcutLabel, {showRecorder}));

    bindToggle(addToggle(tr("Pin main window on top")), GeneralSettings::pinMainWindowOnTop);
    auto *pinLabel = new QLabel(tr("Toggle shortcut"), this);
    auto *pinRecorder
        = new ShortcutRecorder(QString::fromLatin1(KeyboardShortcutsManager::togglePinMainWindowOnTop), this);
    pinRecorder->setAccessibleName(pinLabel->text());
    addRow(labelledRow(pinLabel, {pinRecorder}));

    addSection();
    bindToggle(addToggle(tr("Share anonymous analytics")), GeneralSettings::shareAnonymousAnalytics,
               [](bool on) { AnalyticsClient::shared().setEnabled(on); });
    finish();
}

void GeneralSettingsV2View::languageChosen(AppLanguage language)
{
    // Applied before the comparison, so going back to the first language takes effect too.
    // Starting from A, choosing B applies B and asks; choosing A again applies A and does not ask.
    AppLanguages::apply(language);
    if (language == m_languageAtLaunch)
        return;
    // Any answer but Restart leaves the program running with the language already applied above.
    if (restartPrompt()(this))
        AppLanguages::relaunchApp();
}
