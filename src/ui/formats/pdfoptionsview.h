#pragma once

#include "ui/formats/optionssection.h"

class Defaults;

// The section for PDF documents: one quality picker.
class PdfOptionsView : public OptionsSection
{
    Q_OBJECT
public:
    PdfOptionsView(Defaults &defaults, JobManager &jobManager, QWidget *parent = nullptr);

    OptionPicker *qualityPicker() const { return m_quality; }

private:
    Defaults &m_defaults;
    OptionPicker *m_quality;
};
