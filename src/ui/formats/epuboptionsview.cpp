/*
 * Ties one picker to the stored EPUB quality in both directions: a pick is written to the
 * settings, and a change made elsewhere selects the matching choice again. The picker is filled
 * before the stored value is selected, since a selection needs its choice to be there.
 */
#include "ui/formats/epuboptionsview.h"

#include "core/imageoptions.h"
#include "platform/defaults.h"
#include "ui/formats/optionpicker.h"
#include "ui/main/compresssettings.h"

EpubOptionsView::EpubOptionsView(Defaults &defaults, JobManager &jobManager, QWidget *parent)
    : OptionsSection(jobManager, parent)
    , m_defaults(defaults)
    , m_quality(new OptionPicker(tr("EPUB quality"), this))
{
    m_quality->setChoices(allCases<EPUBQuality>());
    m_quality->select(CompressSettings::epubQuality.value(m_defaults));
    addPickerRow(tr("EPUB quality"), m_quality);

    connect(m_quality, &OptionPicker::picked, this, [this](const QString &raw) {
        // A raw value that matches no quality is dropped and the stored one stays.
        if (const std::optional<EPUBQuality> quality = fromRawValue<EPUBQuality>(raw))
            CompressSettings::epubQuality.setValue(m_defaults, *quality);
    });
    connect(&m_defaults, &Defaults::changed, this, [this](const QString &key) {
        if (key == CompressSettings::epubQuality.key())
            m_quality->select(CompressSettings::epubQuality.value(m_defaults));
    });
}
