#pragma once

#include "core/settingsoptions.h"
#include "core/toolpathsettings.h"
#include "jobs/jobsettings.h"
#include "platform/settingvalue.h"
#include "settings/settingsform.h"

class QComboBox;
class QLabel;
class QSlider;

namespace AdvancedSettings {
// The page's names for the job engine's keys.
inline const auto &hardwareAccelerationEnabled = JobSettings::hardwareAccelerationEnabled;
inline const auto &encodingCodec = JobSettings::encodingCodec;
inline const auto &targetVideoFPS = JobSettings::targetVideoFPS;
inline const auto &retainImageMetadata = JobSettings::retainImageMetadata;
inline const auto &preserveColorProfile = JobSettings::preserveColorProfile;
inline const auto &retainCreationDate = JobSettings::retainCreationDate;
inline const auto &retainModificationDate = JobSettings::retainModificationDate;
inline const auto &coreCount = JobSettings::coreCount;
inline const auto &ffmpegPath = ToolPathSettings::ffmpegPath;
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
