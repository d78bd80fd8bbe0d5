#pragma once

#include "core/settingsoptions.h"
#include "core/settingvalue.h"
#include "settings/settingsform.h"

class QComboBox;
class QLabel;
class QSlider;

namespace AdvancedSettings {
// The job engine encodes in software until the key is written; this page shows the switch on until then.
inline const SettingValue<bool> hardwareAccelerationEnabled {"hardwareAccelerationEnabled", true};
inline const SettingValue<Codec> encodingCodec {"encodingCodec", Codec::libx264};
inline const SettingValue<TargetVideoFPS> targetVideoFPS {"targetVideoFPS", TargetVideoFPS::same};
inline const SettingValue<bool> retainImageMetadata {"retainImageMetadata", false};
inline const SettingValue<bool> preserveColorProfile {"preserveColorProfile", false};
inline const SettingValue<bool> retainCreationDate {"retainCreationDate", false};
inline const SettingValue<bool> retainModificationDate {"retainModificationDate", false};
inline const SettingValue<CoreCount> coreCount {"coreCount", CoreCount::max};
inline const SettingValue<QString> ffmpegPath {"ffmpegPath", QString()};
} // namespace AdvancedSettings

// Video encoding and what the outputs keep of the inputs.
class AdvancedSettingsV2View : public SettingsForm
{
    Q_OBJECT
public:
    explicit AdvancedSettingsV2View(QWidget *parent = nullptr);

    // H.264 and H.265, and H.266 when the configured ffmpeg has it or it is the stored choice.
    QList<Codec> availableCodecs() const;
    bool isVVCSupported() const { return m_isVVCSupported; }
    QComboBox *codecPicker() const { return m_codec; }
    QSlider *coreSlider() const { return m_cores; }

    static CoreCount coreCountAt(double position);
    static int position(CoreCount count);

signals:
    // The H.266 probe answered (tests wait for it).
    void vvcProbeFinished(bool supported);

private:
    void probeVVCSupport();
    void refreshCodecs();
    void coreCountEditingChanged();

    QComboBox *m_codec;
    QLabel *m_vvcCaption;
    QSlider *m_cores;
    bool m_isVVCSupported = false;
    int m_probeGeneration = 0;
};
