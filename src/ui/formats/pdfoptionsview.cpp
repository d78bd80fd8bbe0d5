/*
 * Shows the stored PDF quality in one picker and writes the user's pick to the settings. The
 * settings' change signal, filtered by key, selects the row again, so a change made elsewhere
 * shows up as well.
 */
#include "ui/formats/pdfoptionsview.h"

#include "core/formatoptions.h"
#include "platform/defaults.h"
#include "ui/formats/optionpicker.h"
#include "ui/main/compresssettings.h"

PdfOptionsView::PdfOptionsView(Defaults &defaults, JobManager &jobManager, QWidget *parent)
    : OptionsSection(jobManager, parent)
    , m_defaults(defaults)
    , m_quality(new OptionPicker(tr("PDF quality"), this))
{
    m_quality->setChoices(allCases<PDFQuality>());
    m_quality->select(CompressSettings::pdfQuality.value(m_defaults));
    addPickerRow(tr("PDF quality"), m_quality);

    connect(m_quality, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<PDFQuality> quality = fromRawValue<PDFQuality>(raw))
            CompressSettings::pdfQuality.setValue(m_defaults, *quality);
    });
    connect(&m_defaults, &Defaults::changed, this, [this](const QString &key) {
        // Selecting emits no picked signal, so the value shown here is not written a second time.
        if (key == CompressSettings::pdfQuality.key())
            m_quality->select(CompressSettings::pdfQuality.value(m_defaults));
    });
}
