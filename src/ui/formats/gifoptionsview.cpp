/*
 * Keeps the GIF quality and dimension pickers in step with the settings, and shows a number row
 * only for the dimension rules that need one. A pick is only written to the settings; the change
 * signal then leads through settingChanged to refresh, which sets the pickers, the unit and the
 * row from what is stored. The number row handles its own value and alerts.
 */
#include "ui/formats/gifoptionsview.h"

#include "core/imageoptions.h"
#include "platform/defaults.h"
#include "ui/formats/formatpanelsettings.h"
#include "ui/formats/optionpicker.h"
#include "ui/main/compresssettings.h"

namespace {

// Other dimension rules need no number, so the value row is hidden for them.
bool takesValue(GifDimension dimension)
{
    return dimension == GifDimension::percentage || dimension == GifDimension::maxWidth;
}

} // namespace

GifOptionsView::GifOptionsView(Defaults &defaults, JobManager &jobManager, QWidget *parent)
    : OptionsSection(jobManager, parent)
    , m_defaults(defaults)
    , m_quality(new OptionPicker(tr("Gif quality"), this))
    , m_dimension(new OptionPicker(tr("Gif dimension"), this))
    , m_value(new DimensionValueRow(defaults,
                                    FormatPanelSettings::gifDimensionValueText,
                                    CompressSettings::gifDimensionValue,
                                    tr("Value must be a positive integer"),
                                    this))
{
    m_quality->setChoices(gifQualities());
    m_dimension->setChoices(allCases<GifDimension>());
    addPickerRow(tr("Gif quality"), m_quality);
    addPickerRow(tr("Gif dimension"), m_dimension);
    // The returned row is kept because refresh shows and hides it as a whole.
    m_valueRow = addWideRow(m_value);

    connect(m_quality, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<VideoQuality> quality = VideoQuality::fromRawValue(raw))
            CompressSettings::gifQuality.setValue(m_defaults, *quality);
    });
    connect(m_dimension, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<GifDimension> dimension = fromRawValue<GifDimension>(raw))
            CompressSettings::gifDimension.setValue(m_defaults, *dimension);
    });
    connect(&m_defaults, &Defaults::changed, this, &GifOptionsView::settingChanged);
    // Brings the pickers, unit and row to the stored state at the start, before any change signal
    // arrives.
    refresh();
}

// The list is written out by hand, and its order is the order handed to the picker.
QList<VideoQuality> GifOptionsView::gifQualities()
{
    return {VideoQuality::highest(), VideoQuality::high(), VideoQuality::good(), VideoQuality::medium(),
            VideoQuality::acceptable()};
}

void GifOptionsView::setAlertSink(DimensionValueRow::AlertSink sink)
{
    m_value->setAlertSink(std::move(sink));
}

void GifOptionsView::settingChanged(const QString &key)
{
    // The dimension value's key is left out because DimensionValueRow listens for it itself.
    if (key == CompressSettings::gifQuality.key() || key == CompressSettings::gifDimension.key())
        refresh();
}

void GifOptionsView::refresh()
{
    const GifDimension dimension = CompressSettings::gifDimension.value(m_defaults);
    m_quality->select(CompressSettings::gifQuality.value(m_defaults));
    m_dimension->select(dimension);
    // The unit follows the rule, so the same stored 100 reads as 100 % for a percentage and 100 px
    // for a maximum width. Rules without a number also get px, on a row that is then hidden.
    m_value->setUnitText(dimension == GifDimension::percentage ? tr("%") : tr("px"));
    setRowShown(m_valueRow, takesValue(dimension));
}
