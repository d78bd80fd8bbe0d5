#pragma once

#include "ui/formats/optionssection.h"

class Defaults;

// The section for EPUB books: how far the images inside are downscaled and recompressed: one quality picker.
class EpubOptionsView : public OptionsSection
{
    Q_OBJECT
public:
    EpubOptionsView(Defaults &defaults, JobManager &jobManager, QWidget *parent = nullptr);

    OptionPicker *qualityPicker() const { return m_quality; }

private:
    Defaults &m_defaults;
    OptionPicker *m_quality;
};
