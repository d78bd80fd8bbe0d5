#pragma once

#include "core/imageoptions.h"
#include "ui/formats/dimensionvaluerow.h"
#include "ui/formats/optionssection.h"

class Defaults;
class TargetSizeRow;

// The image section of the options form: quality or a target file size, the
// resize rule with its value, and the output format. Every choice is written
// at once; a target file size always makes JPEG files, so it sets the format
// to JPG and locks the format picker while it is chosen.
class ImageOptionsView : public OptionsSection
{
    Q_OBJECT
public:
    ImageOptionsView(Defaults &defaults, JobManager &jobManager, QWidget *parent = nullptr);

    void setAlertSink(DimensionValueRow::AlertSink sink);

    OptionPicker *qualityPicker() const { return m_quality; }
    TargetSizeRow *targetSizeRow() const { return m_targetSize; }
    OptionPicker *sizePicker() const { return m_size; }
    DimensionValueRow *valueRow() const { return m_value; }
    OptionPicker *formatPicker() const { return m_format; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void settingChanged(const QString &key);
    void qualityChanged(ImageQuality quality);
    void refresh();

    Defaults &m_defaults;
    ImageQuality m_lastQuality;
    OptionPicker *m_quality;
    TargetSizeRow *m_targetSize;
    OptionPicker *m_size;
    DimensionValueRow *m_value;
    OptionPicker *m_format;
    int m_targetSizeRow;
    int m_valueRow;
};
