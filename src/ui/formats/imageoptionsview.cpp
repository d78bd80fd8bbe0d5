/*
 * Builds the image rows of the options form and keeps them in step with the stored settings. A
 * pick is only written to the settings; their change signal then leads through settingChanged to
 * refresh, which updates pickers, lock and row visibility, so a change made elsewhere takes the
 * same path. The quality seen last is remembered, so that only the switch to a target file size
 * forces JPG, not each later change.
 */
#include "ui/formats/imageoptionsview.h"

#include "platform/defaults.h"
#include "ui/formats/formatpanelsettings.h"
#include "ui/formats/optionpicker.h"
#include "ui/formats/targetsizerow.h"
#include "ui/main/compresssettings.h"

#include <QFormLayout>
#include <QShowEvent>

// m_lastQuality starts from the stored quality, so the first change is compared with what was in
// force when the view was built.
ImageOptionsView::ImageOptionsView(Defaults &defaults, JobManager &jobManager, QWidget *parent)
    : OptionsSection(jobManager, parent)
    , m_defaults(defaults)
    , m_lastQuality(CompressSettings::imageQuality.value(defaults))
    , m_quality(new OptionPicker(tr("Image quality"), this))
    , m_targetSize(new TargetSizeRow(
          defaults, CompressSettings::imageTargetFileSize, FormatPanelSettings::imageTargetFileSizeUnit, this))
    , m_size(new OptionPicker(tr("Image size"), this))
    , m_value(new DimensionValueRow(defaults,
                                    FormatPanelSettings::imageSizeValueText,
                                    CompressSettings::imageSizeValue,
                                    tr("Value must be a positive integer"),
                                    this))
    , m_format(new OptionPicker(tr("Image format"), this))
{
    // The rows must exist before refresh runs, since selecting looks a row up by its raw text.
    m_quality->setChoices(allCases<ImageQuality>());
    m_size->setChoices(allCases<ImageSize>());
    m_format->setChoices(allCases<ImageFormat>());

    addPickerRow(tr("Image quality"), m_quality);
    m_targetSizeRow = addWideRow(m_targetSize);
    addPickerRow(tr("Image size"), m_size);
    m_valueRow = addWideRow(m_value);
    addPickerRow(tr("Image format"), m_format);

    // Raw text that names no known case is dropped, and the stored value stays as it is.
    connect(m_quality, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<ImageQuality> quality = fromRawValue<ImageQuality>(raw))
            CompressSettings::imageQuality.setValue(m_defaults, *quality);
    });
    connect(m_size, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<ImageSize> size = fromRawValue<ImageSize>(raw))
            CompressSettings::imageSize.setValue(m_defaults, *size);
    });
    connect(m_format, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<ImageFormat> format = fromRawValue<ImageFormat>(raw))
            CompressSettings::outputImageFormat.setValue(m_defaults, *format);
    });
    connect(&m_defaults, &Defaults::changed, this, &ImageOptionsView::settingChanged);
    // No change signal has come yet, so the stored values are shown once by hand.
    refresh();
}

void ImageOptionsView::setAlertSink(DimensionValueRow::AlertSink sink)
{
    m_value->setAlertSink(std::move(sink));
}

void ImageOptionsView::showEvent(QShowEvent *event)
{
    OptionsSection::showEvent(event);
    // A spontaneous show comes from the window system, such as a restored window; only shows made
    // by the program go on.
    if (event->spontaneous())
        return;
    // qualityChanged acts only on a switch, so a target file size that was already stored when the
    // view was built gets its JPG here.
    if (CompressSettings::imageQuality.value(m_defaults) == ImageQuality::fileSize)
        CompressSettings::outputImageFormat.setValue(m_defaults, ImageFormat::jpg);
    m_targetSize->showStoredSize();
}

void ImageOptionsView::settingChanged(const QString &key)
{
    // Runs before the refresh below, which then reads a format already set to JPG.
    if (key == CompressSettings::imageQuality.key())
        qualityChanged(CompressSettings::imageQuality.value(m_defaults));
    if (key == CompressSettings::imageQuality.key() || key == CompressSettings::imageSize.key()
        || key == CompressSettings::outputImageFormat.key())
        refresh();
}

void ImageOptionsView::qualityChanged(ImageQuality quality)
{
    const bool becameFileSize = quality == ImageQuality::fileSize && m_lastQuality != ImageQuality::fileSize;
    m_lastQuality = quality;
    // Leaving the target size keeps JPG: the picker is only unlocked.
    if (becameFileSize)
        CompressSettings::outputImageFormat.setValue(m_defaults, ImageFormat::jpg);
}

void ImageOptionsView::refresh()
{
    const ImageQuality quality = CompressSettings::imageQuality.value(m_defaults);
    const ImageSize size = CompressSettings::imageSize.value(m_defaults);
    // Selecting emits no picked signal, so showing the stored values does not write them back and
    // start a loop.
    m_quality->select(quality);
    m_size->select(size);
    m_format->select(CompressSettings::outputImageFormat.value(m_defaults));
    m_format->setEnabled(quality != ImageQuality::fileSize);
    form()->labelForField(m_format)->setEnabled(m_format->isEnabled());
    m_value->setUnitText(size == ImageSize::percentage ? tr("%") : tr("px"));
    setRowShown(m_targetSizeRow, quality == ImageQuality::fileSize);
    setRowShown(m_valueRow, size != ImageSize::same);
}
