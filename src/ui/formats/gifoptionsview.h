#pragma once

#include "core/videoquality.h"
#include "ui/formats/dimensionvaluerow.h"
#include "ui/formats/optionssection.h"

#include <QList>

class Defaults;

// The section for animated GIF inputs: the quality level and the output width
// rule with its value.
class GifOptionsView : public OptionsSection
{
    Q_OBJECT
public:
    GifOptionsView(Defaults &defaults, JobManager &jobManager, QWidget *parent = nullptr);

    // The levels offered: no target size, no custom value, no resolution presets.
    static QList<VideoQuality> gifQualities();

    void setAlertSink(DimensionValueRow::AlertSink sink);

    OptionPicker *qualityPicker() const { return m_quality; }
    OptionPicker *dimensionPicker() const { return m_dimension; }
    DimensionValueRow *valueRow() const { return m_value; }

private:
    void settingChanged(const QString &key);
    void refresh();

    Defaults &m_defaults;
    OptionPicker *m_quality;
    OptionPicker *m_dimension;
    DimensionValueRow *m_value;
    int m_valueRow;
};
