#pragma once

#include "core/formatoptions.h"
#include "ui/formats/dimensionvaluerow.h"
#include "ui/formats/optionssection.h"

class CompressController;
class Defaults;
class QCheckBox;
class QLabel;
class QSlider;
class TargetSizeRow;

// The video section of the options form: output format, then either quality
// and resolution or, for a GIF, frame rate, GIF quality and width; preserving
// transparency and removing the audio. It reads what the window found out
// about the inputs (audio track, alpha channel, WebM input) from the
// controller and keeps transparency, quality and audio consistent.
class VideoOptionsView : public OptionsSection
{
    Q_OBJECT
public:
    explicit VideoOptionsView(CompressController &controller, QWidget *parent = nullptr);

    void setAlertSink(const DimensionValueRow::AlertSink &sink);

    OptionPicker *formatPicker() const { return m_format; }
    OptionPicker *qualityPicker() const { return m_quality; }
    TargetSizeRow *targetSizeRow() const { return m_targetSize; }
    OptionPicker *resolutionPicker() const { return m_resolution; }
    DimensionValueRow *dimensionValueRow() const { return m_dimensionValue; }
    QSlider *fpsSlider() const { return m_fpsSlider; }
    QLabel *fpsValueLabel() const { return m_fpsValue; }
    OptionPicker *gifQualityPicker() const { return m_gifQuality; }
    OptionPicker *gifDimensionPicker() const { return m_gifDimension; }
    DimensionValueRow *gifValueRow() const { return m_gifValue; }
    QCheckBox *preserveTransparencySwitch() const { return m_preserveTransparency; }
    QWidget *checkingAudioRow() const { return m_checkingAudio; }
    QCheckBox *removeAudioSwitch() const { return m_removeAudio; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildRows();
    void connectPickers();
    void settingChanged(const QString &key);
    void controllerChanged();
    void updatePreserveTransparency(VideoFormat format);
    void adjustForTransparency(bool preserve);
    void refresh();
    void refreshRows(VideoFormat format);

    CompressController &m_controller;
    Defaults &m_defaults;
    VideoFormat m_lastFormat;
    bool m_lastPreserveTransparency;

    OptionPicker *m_format;
    OptionPicker *m_quality;
    TargetSizeRow *m_targetSize;
    OptionPicker *m_resolution;
    DimensionValueRow *m_dimensionValue;
    QWidget *m_fps;
    QLabel *m_fpsValue;
    QSlider *m_fpsSlider;
    OptionPicker *m_gifQuality;
    OptionPicker *m_gifDimension;
    DimensionValueRow *m_gifValue;
    QCheckBox *m_preserveTransparency;
    QWidget *m_checkingAudio;
    QCheckBox *m_removeAudio;

    struct Rows
    {
        int quality, targetSize, resolution, dimensionValue, fps, gifQuality, gifDimension, gifValue,
            preserveTransparency, checkingAudio, removeAudio;
    } m_rows {};
};
