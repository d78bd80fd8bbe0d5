/*
 * Keeps the video options form in step with two sources: the stored settings in `Defaults` and the
 * state held by `CompressController`. A user's edit is only written to one of them; the form is
 * redrawn when that source signals a change, so presets and other writers take the same path as
 * the pickers. Setting changes arrive in `settingChanged` and controller changes in
 * `controllerChanged`. Both first settle the values that depend on each other (format,
 * transparency, quality, audio removal) and then call `refresh`, which sets the widgets and ends
 * by choosing the visible rows.
 */
#include "ui/formats/videooptionsview.h"

#include "core/imageoptions.h"
#include "core/videoquality.h"
#include "platform/defaults.h"
#include "ui/formats/formatpanelsettings.h"
#include "ui/formats/gifoptionsview.h"
#include "ui/formats/optionpicker.h"
#include "ui/formats/targetsizerow.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/compresssettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// GIF and MP3 output have no use for the video quality, resolution and audio removal rows; other
// formats, `same` included, show them.
bool keepsVideo(VideoFormat format)
{
    return format != VideoFormat::gif && format != VideoFormat::mp3;
}

// Other dimension choices need no number, so their value row stays hidden.
bool takesGifValue(GifDimension dimension)
{
    return dimension == GifDimension::percentage || dimension == GifDimension::maxWidth;
}

} // namespace

// The initialisers read `m_defaults`, so it must stay declared before `m_lastFormat` in the class.
// The two `m_last...` members start from the current state, which keeps the first signal from
// being taken for a change. Rows are built before anything is connected, since the connections use
// the widget pointers.
VideoOptionsView::VideoOptionsView(CompressController &controller, QWidget *parent)
    : OptionsSection(controller.jobManager(), parent)
    , m_controller(controller)
    , m_defaults(controller.defaults())
    , m_lastFormat(CompressSettings::outputFormat.value(m_defaults))
    , m_lastPreserveTransparency(controller.shouldPreserveTransparency())
{
    buildRows();
    connectPickers();
    connect(&m_defaults, &Defaults::changed, this, &VideoOptionsView::settingChanged);
    connect(&m_controller, &CompressController::stateChanged, this, &VideoOptionsView::controllerChanged);
    // New inputs show the stored target size again (display only).
    connect(&m_controller.jobManager(), &JobManager::inputFileURLsChanged, m_targetSize,
            &TargetSizeRow::showStoredSize);
    // No signal has come in yet, so the first fill has to be asked for.
    refresh();
}

// Creates every widget once; later changes only show or hide rows. Lists that never change are
// filled here, while the format and quality choices depend on the inputs and are set in `refresh`.
void VideoOptionsView::buildRows()
{
    m_format = new OptionPicker(tr("Output format"), this);
    m_quality = new OptionPicker(tr("Video quality"), this);
    m_targetSize
        = new TargetSizeRow(m_defaults, CompressSettings::videoTargetFileSize, FormatPanelSettings::selectedUnit, this);
    m_resolution = new OptionPicker(tr("Video resolution"), this);
    m_resolution->setChoices(allCases<VideoDimension>());
    m_dimensionValue
        = new DimensionValueRow(m_defaults, FormatPanelSettings::videoDimensionValueText,
                                CompressSettings::videoDimensionValue, tr("Value must be a positive integer"), this);
    // Pixels are the only unit here, unlike the GIF value, whose unit is set in `refreshRows`.
    m_dimensionValue->setUnitText(tr("px"));

    m_fps = new QWidget(this);
    auto *fpsLine = new QHBoxLayout;
    fpsLine->addWidget(new QLabel(tr("FPS"), m_fps));
    m_fpsValue = new QLabel(m_fps);
    fpsLine->addWidget(m_fpsValue);
    fpsLine->addStretch(1);
    m_fpsSlider = new QSlider(Qt::Horizontal, m_fps);
    // `refresh` clamps to the same 10 to 50; change both together.
    m_fpsSlider->setRange(10, 50);
    m_fpsSlider->setSingleStep(1);
    // Qt's default page step of 10 would cross a quarter of this range at once.
    m_fpsSlider->setPageStep(1);
    m_fpsSlider->setAccessibleName(tr("FPS"));
    auto *fpsBlock = new QVBoxLayout(m_fps);
    fpsBlock->setContentsMargins(0, 0, 0, 0);
    fpsBlock->addLayout(fpsLine);
    fpsBlock->addWidget(m_fpsSlider);

    m_gifQuality = new OptionPicker(tr("Gif quality"), this);
    m_gifQuality->setChoices(GifOptionsView::gifQualities());
    m_gifDimension = new OptionPicker(tr("Gif dimension"), this);
    m_gifDimension->setChoices(allCases<GifDimension>());
    m_gifValue
        = new DimensionValueRow(m_defaults, FormatPanelSettings::videoGifDimensionValueText,
                                CompressSettings::videoGifDimensionValue, tr("Value must be a positive integer"), this);

    m_preserveTransparency = new QCheckBox(tr("Preserve transparency"), this);
    m_preserveTransparency->setAccessibleName(m_preserveTransparency->text());

    m_checkingAudio = new QWidget(this);
    auto *checking = new QHBoxLayout(m_checkingAudio);
    checking->setContentsMargins(0, 0, 0, 0);
    auto *checkingText = new QLabel(tr("Checking audio track..."), m_checkingAudio);
    auto *busy = new QProgressBar(m_checkingAudio);
    // An empty range makes the bar a busy indicator, as the check reports no progress.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(60);
    busy->setAccessibleName(checkingText->text());
    checking->addWidget(checkingText);
    checking->addWidget(busy);
    checking->addStretch(1);

    m_removeAudio = new QCheckBox(tr("Remove audio"), this);
    m_removeAudio->setAccessibleName(m_removeAudio->text());

    // The format row is never hidden, so its index is not kept. The calls below set the order on
    // screen, and `m_rows` holds the indexes `refreshRows` needs.
    addPickerRow(tr("Output format"), m_format);
    m_rows.quality = addPickerRow(tr("Video quality"), m_quality);
    m_rows.targetSize = addWideRow(m_targetSize);
    m_rows.resolution = addPickerRow(tr("Video resolution"), m_resolution);
    m_rows.dimensionValue = addWideRow(m_dimensionValue);
    m_rows.fps = addWideRow(m_fps);
    m_rows.gifQuality = addPickerRow(tr("Gif quality"), m_gifQuality);
    m_rows.gifDimension = addPickerRow(tr("Gif dimension"), m_gifDimension);
    m_rows.gifValue = addWideRow(m_gifValue);
    m_rows.preserveTransparency = addWideRow(m_preserveTransparency);
    m_rows.checkingAudio = addWideRow(m_checkingAudio);
    m_rows.removeAudio = addWideRow(m_removeAudio);
}

// The handlers only store the choice. A raw value that matches no known case is dropped and leaves
// the setting as it was.
void VideoOptionsView::connectPickers()
{
    connect(m_format, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<VideoFormat> format = fromRawValue<VideoFormat>(raw))
            CompressSettings::outputFormat.setValue(m_defaults, *format);
    });
    connect(m_quality, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<VideoQuality> quality = VideoQuality::fromRawValue(raw))
            CompressSettings::videoQuality.setValue(m_defaults, *quality);
    });
    connect(m_resolution, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<VideoDimension> dimension = fromRawValue<VideoDimension>(raw))
            CompressSettings::videoDimension.setValue(m_defaults, *dimension);
    });
    connect(m_gifQuality, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<VideoQuality> quality = VideoQuality::fromRawValue(raw))
            CompressSettings::videoGifQuality.setValue(m_defaults, *quality);
    });
    connect(m_gifDimension, &OptionPicker::picked, this, [this](const QString &raw) {
        if (const std::optional<GifDimension> dimension = fromRawValue<GifDimension>(raw))
            CompressSettings::videoGifDimension.setValue(m_defaults, *dimension);
    });
    // `valueChanged` also fires when code moves the slider, which is why `refresh` blocks its
    // signals.
    connect(m_fpsSlider, &QSlider::valueChanged, this, [this](int fps) { m_controller.setFpsValue(fps); });
    // `clicked` fires for the user's action but not for `setChecked`, so `refresh` can set both
    // switches without writing back.
    connect(m_preserveTransparency, &QCheckBox::clicked, this,
            [this](bool on) { m_controller.setShouldPreserveTransparency(on); });
    connect(m_removeAudio, &QCheckBox::clicked, this,
            [this](bool on) { CompressSettings::removeAudio.setValue(m_defaults, on); });
}

void VideoOptionsView::setAlertSink(const DimensionValueRow::AlertSink &sink)
{
    m_dimensionValue->setAlertSink(sink);
    m_gifValue->setAlertSink(sink);
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored; those leave the target size row as it is.
void VideoOptionsView::showEvent(QShowEvent *event)
{
    OptionsSection::showEvent(event);
    if (!event->spontaneous())
        m_targetSize->showStoredSize();
}

void VideoOptionsView::settingChanged(const QString &key)
{
    if (key == CompressSettings::outputFormat.key()) {
        // Any writer counts (a preset, the window on a WebM input), not only this picker.
        const VideoFormat format = CompressSettings::outputFormat.value(m_defaults);
        // Writing the same format again must not reset a transparency choice made since.
        if (format != m_lastFormat) {
            // Stored before the update, so a nested call during it finds this format already
            // handled.
            m_lastFormat = format;
            updatePreserveTransparency(format);
        }
    }
    // These are the settings `refresh` and `refreshRows` read; a new one read there must be added
    // here, or the form will not follow it.
    static const QStringList shown {CompressSettings::outputFormat.key(),      CompressSettings::videoQuality.key(),
                                    CompressSettings::videoDimension.key(),    CompressSettings::videoGifQuality.key(),
                                    CompressSettings::videoGifDimension.key(), CompressSettings::removeAudio.key()};
    if (shown.contains(key))
        refresh();
}

// The signal does not say what changed, so transparency is compared with the last value seen. The
// refresh runs either way, because audio, frame rate or the quality levels may have changed
// instead.
void VideoOptionsView::controllerChanged()
{
    const bool preserve = m_controller.shouldPreserveTransparency();
    if (preserve != m_lastPreserveTransparency) {
        // Stored first, because the settings written by the adjustment can lead back into this
        // class.
        m_lastPreserveTransparency = preserve;
        adjustForTransparency(preserve);
    }
    refresh();
}

// Runs only when the format changes. Going from WebM to GIF turns transparency off; going to
// `same` turns it on only if the input is WebM.
void VideoOptionsView::updatePreserveTransparency(VideoFormat format)
{
    const bool preserve = format == VideoFormat::webm || (format == VideoFormat::same && m_controller.isInputWebM());
    if (preserve != m_controller.shouldPreserveTransparency())
        m_controller.setShouldPreserveTransparency(preserve);
}

// Acts only when transparency is on. Turning it off does not bring back the earlier quality or
// audio choice.
void VideoOptionsView::adjustForTransparency(bool preserve)
{
    if (!preserve)
        return;
    // The transparent path offers fewer levels; a level it lacks falls back to the best.
    if (!m_controller.availableVideoQualities().contains(CompressSettings::videoQuality.value(m_defaults)))
        CompressSettings::videoQuality.setValue(m_defaults, VideoQuality::highest());
    // `refresh` disables the audio switch while transparency is on, so a stored true would be out
    // of the user's reach.
    CompressSettings::removeAudio.setValue(m_defaults, false);
}

void VideoOptionsView::refresh()
{
    QList<VideoFormat> formats = allCases<VideoFormat>();
    // A stored MP3 stays stored while the entry is not offered; the picker then shows no row.
    if (!m_controller.hasAudio() || m_controller.checkingAudioTrack())
        formats.removeAll(VideoFormat::mp3);
    // The choices are replaced before selecting, so the selection is made against the current
    // list.
    m_format->setChoices(formats);
    const VideoFormat format = CompressSettings::outputFormat.value(m_defaults);
    m_format->select(format);
    m_quality->setChoices(m_controller.availableVideoQualities());
    m_quality->select(CompressSettings::videoQuality.value(m_defaults));
    m_resolution->select(CompressSettings::videoDimension.value(m_defaults));
    m_gifQuality->select(CompressSettings::videoGifQuality.value(m_defaults));
    m_gifDimension->select(CompressSettings::videoGifDimension.value(m_defaults));

    const qint64 fps = qint64(m_controller.fpsValue());
    m_fpsValue->setText(QString::number(fps));
    // Without the blocker, moving the slider would send the clamped number to the controller. A
    // rate of 60 shows as 60 in the label and puts the slider at 50, and the controller must keep
    // 60.
    const QSignalBlocker blocker(m_fpsSlider);
    m_fpsSlider->setValue(int(std::clamp<qint64>(fps, 10, 50)));

    m_preserveTransparency->setChecked(m_controller.shouldPreserveTransparency());
    // Choosing WebM turns transparency on through `updatePreserveTransparency`, and the switch is
    // locked while that format stays chosen.
    m_preserveTransparency->setEnabled(format != VideoFormat::webm);
    m_removeAudio->setChecked(CompressSettings::removeAudio.value(m_defaults));
    m_removeAudio->setEnabled(!m_controller.shouldPreserveTransparency());
    refreshRows(format);
}

// Shows the rows that fit the format. GIF with a percentage shows frame rate, GIF quality, GIF
// dimension and a value in %, while MP3 leaves just the format row and, during the check, the
// audio notice.
void VideoOptionsView::refreshRows(VideoFormat format)
{
    const bool video = keepsVideo(format);
    const bool gif = format == VideoFormat::gif;
    const GifDimension gifDimension = CompressSettings::videoGifDimension.value(m_defaults);
    const bool checking = m_controller.checkingAudioTrack();
    setRowShown(m_rows.quality, video);
    setRowShown(m_rows.targetSize,
                video && CompressSettings::videoQuality.value(m_defaults) == VideoQuality::fileSize());
    setRowShown(m_rows.resolution, video);
    setRowShown(m_rows.dimensionValue, video && takesPixelValue(CompressSettings::videoDimension.value(m_defaults)));
    setRowShown(m_rows.fps, gif);
    setRowShown(m_rows.gifQuality, gif);
    setRowShown(m_rows.gifDimension, gif);
    setRowShown(m_rows.gifValue, gif && takesGifValue(gifDimension));
    m_gifValue->setUnitText(gifDimension == GifDimension::percentage ? tr("%") : tr("px"));
    setRowShown(m_rows.preserveTransparency, m_controller.showPreserveTransparency() && format != VideoFormat::mp3);
    setRowShown(m_rows.checkingAudio, checking);
    // Takes the place of the checking notice once the check is over; the two are never shown
    // together.
    setRowShown(m_rows.removeAudio, !checking && m_controller.hasAudio() && video);
}
