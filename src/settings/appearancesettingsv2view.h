#pragma once

#include "core/settingsoptions.h"
#include "jobs/jobsettings.h"
#include "platform/settingvalue.h"
#include "settings/settingsform.h"

class QCheckBox;
class QComboBox;

namespace AppearanceSettings {
// The heads-up window's style; its producers read it with the same default.
inline const SettingValue<NotchStyle> notchStyle {"notchStyle", NotchStyle::expanded};
inline const auto &confettiEnabled = JobSettings::confettiEnabled;
} // namespace AppearanceSettings

// The heads-up window's style, confetti at the end of a run, the tray icon.
class AppearanceSettingsV2View : public SettingsForm
{
    Q_OBJECT
public:
    static constexpr const char *confettiLink = "raycast://confetti";
    // How long the heads-up preview stays after a style is picked.
    static constexpr int previewDismissMs = 3000;

    explicit AppearanceSettingsV2View(QWidget *parent = nullptr);

    QCheckBox *confettiToggle() const { return m_confetti; }
    // The toggle with its caption; hidden unless some program opens raycast: links.
    QWidget *confettiRow() const { return m_confettiRow; }

signals:
    // The answer of the handler look-up after the switch was turned on.
    void confettiChecked(bool available);
    // The look-up made when the page opens; the confetti row follows it.
    void confettiHandlerFound(bool available);

private:
    void checkConfetti();
    void findConfettiHandler();

    QWidget *m_confettiRow;
    QCheckBox *m_confetti;
};
