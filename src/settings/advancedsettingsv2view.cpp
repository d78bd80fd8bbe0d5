/*
 * Builds the page for video encoding and for what outputs keep of their inputs, and ties its
 * controls to the shared Defaults store. Controls write the store, and one listener on
 * Defaults::changed brings the codec list and the core slider back in line when a value changes
 * elsewhere. Whether H.266 is offered depends on a background probe of the configured ffmpeg,
 * which starts with the page and again when the ffmpeg path changes. The probe's answer lands in
 * m_isVVCSupported, from which the codec list is then rebuilt.
 */
#include "settings/advancedsettingsv2view.h"

#include "app/productlinks.h"
#include "app/themeicon.h"
#include "core/ffmpegarguments.h"
#include "core/toolpaths.h"
#include "platform/contextfuture.h"
#include "settings/settingbinding.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

AdvancedSettingsV2View::AdvancedSettingsV2View(QWidget *parent)
    : SettingsForm(parent)
{
    using namespace SettingBinding;
    addSection();
    bindToggle(addToggle(tr("Automatic hardware acceleration")), AdvancedSettings::hardwareAccelerationEnabled);

    // CPU cores: title and caption on the left, a three-stop slider on the right.
    auto *coresTitle = new QLabel(tr("CPU cores for compression"), this);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(coresTitle);
    left->addWidget(makeCaption(tr("Limiting cores can improve system performance during compression"), this));
    m_cores = new QSlider(Qt::Horizontal, this);
    m_cores->setRange(0, 2);
    m_cores->setPageStep(1);
    m_cores->setTickPosition(QSlider::TicksBelow);
    m_cores->setAccessibleName(coresTitle->text());
    auto *right = new QGridLayout;
    right->setVerticalSpacing(0);
    // The slider spans all three columns of row 0 and the labels take one column each in row 1, so
    // label i sits under stop i. This holds only while allCases lists the core counts in the order
    // that position() numbers them.
    right->addWidget(m_cores, 0, 0, 1, 3);
    const QList<CoreCount> counts = allCases<CoreCount>();
    for (int i = 0; i < counts.size(); ++i) {
        QLabel *label = makeCaption(title(counts[i]).trimmed(), this);
        // The outer labels hug the ends of the groove and the middle one is centred, which matches
        // where a three-stop slider puts its handle.
        label->setAlignment(i == 0 ? Qt::AlignLeft : i == 1 ? Qt::AlignHCenter : Qt::AlignRight);
        right->addWidget(label, 1, i);
    }
    auto *rightHolder = new QWidget(this);
    rightHolder->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    rightHolder->setFixedWidth(160);
    auto *coresRow = new QHBoxLayout;
    coresRow->addLayout(left, 1);
    coresRow->addWidget(rightHolder, 0, Qt::AlignTop);
    addRow(coresRow);
    // The stored value is set before the signals are connected, so opening the page does not write
    // the setting back.
    m_cores->setValue(position(AdvancedSettings::coreCount.value(Defaults::shared())));
    // A drag is stored once, on release. The values passed on the way also emit valueChanged, but
    // the slider is still down then and the second connection ignores them.
    connect(m_cores, &QSlider::sliderReleased, this, &AdvancedSettingsV2View::coreCountEditingChanged);
    connect(m_cores, &QSlider::valueChanged, this, [this] {
        // Keys and clicks on the groove move it without a drag: they store at once.
        if (!m_cores->isSliderDown())
            coreCountEditingChanged();
    });

    // Codec, with its help button beside the label.
    auto *codecLabel = new QLabel(tr("Video encoding codec"), this);
    auto *help = new QToolButton(this);
    help->setIcon(ThemeIcon::themedOrTinted(QStringLiteral("help-contents"),
                                            QStringLiteral(":/icons/settings/help.svg"), QPalette::ButtonText));
    help->setToolTip(tr("H.264 or H.265?"));
    help->setAccessibleName(help->toolTip());
    help->setAutoRaise(true);
    connect(help, &QToolButton::clicked, this, [] {
        const QUrl url(QString::fromLatin1(ProductLinks::website) + QLatin1String(ProductLinks::codecArticlePath));
        if (url.isValid())
            QDesktopServices::openUrl(url);
    });
    m_codec = new QComboBox(this);
    m_codec->setAccessibleName(codecLabel->text());
    auto *codecRow = new QHBoxLayout;
    codecRow->addWidget(codecLabel);
    codecRow->addWidget(help);
    codecRow->addStretch(1);
    codecRow->addWidget(m_codec);
    addRow(codecRow);
    m_vvcCaption = addCaption(tr("Smallest files, but much slower to encode. Most players can't play H.266 yet."));
    // activated fires for the user's choices only, not when refreshCodecs refills the list. The
    // item data holds the codec's raw value; one that fromRawValue does not recognise stores
    // nothing.
    connect(m_codec, &QComboBox::activated, this, [this](int index) {
        if (const auto codec = fromRawValue<Codec>(m_codec->itemData(index).toString()))
            AdvancedSettings::encodingCodec.setValue(Defaults::shared(), *codec);
    });
    // Needs both m_codec and m_vvcCaption, so it comes after the two are created. At this point
    // the probe has not answered, and H.266 is listed only if it is the stored choice.
    refreshCodecs();

    bindPicker(
        addPicker(tr("Target video FPS"), tr("If the video fps is smaller than target fps, the fps won't change")),
        AdvancedSettings::targetVideoFPS, allCases<TargetVideoFPS>());

    addSection();
    bindToggle(addToggle(tr("Retain image metadata (EXIF, IPTC)"), tr("Output image file size could be affected")),
               AdvancedSettings::retainImageMetadata);
    bindToggle(addToggle(tr("Preserve color profile (ICC)"),
                         tr("Maintains original color space. May slightly increase file size.")),
               AdvancedSettings::preserveColorProfile);
    bindToggle(
        addToggle(tr("Retain creation date"),
                  tr("Compressed files and mirrored folders keep the original's creation date.") + QLatin1Char(' ')
                      + tr("Linux can read a file's creation date but cannot set it, so outputs get their own.")),
        AdvancedSettings::retainCreationDate);
    bindToggle(addToggle(tr("Retain modification date"),
                         tr("Compressed files and mirrored folders keep the original's modification date.")),
               AdvancedSettings::retainModificationDate);
    finish();

    // Catches changes made outside these controls as well as their own. A new ffmpeg path starts a
    // new probe, because another binary may have other encoders.
    connect(&Defaults::shared(), &Defaults::changed, this, [this](const QString &key) {
        if (key == AdvancedSettings::encodingCodec.key()) {
            refreshCodecs();
        } else if (key == AdvancedSettings::ffmpegPath.key()) {
            probeVVCSupport();
        } else if (key == AdvancedSettings::coreCount.key() && !m_cores->isSliderDown()) {
            // A handle the user is dragging is left alone by the condition above. The blocker
            // keeps this programmatic move from emitting valueChanged, which would store the value
            // again.
            const QSignalBlocker blocker(m_cores);
            m_cores->setValue(position(AdvancedSettings::coreCount.value(Defaults::shared())));
        }
    });
    probeVVCSupport();
}

QList<Codec> AdvancedSettingsV2View::availableCodecs() const
{
    QList<Codec> codecs {Codec::libx264, Codec::libx265};
    // A stored H.266 stays in the list even before the probe answers or when it says no; without
    // its entry the picker could not show the current choice.
    if (m_isVVCSupported || AdvancedSettings::encodingCodec.value(Defaults::shared()) == Codec::libvvenc)
        codecs << Codec::libvvenc;
    return codecs;
}

// Rebuilds the picker from availableCodecs() and selects the stored codec again, since clear()
// drops the selection. The caption about slow encoding follows the stored codec, not the mere
// presence of H.266 in the list.
void AdvancedSettingsV2View::refreshCodecs()
{
    const Codec stored = AdvancedSettings::encodingCodec.value(Defaults::shared());
    const QSignalBlocker blocker(m_codec);
    m_codec->clear();
    for (Codec codec : availableCodecs())
        m_codec->addItem(title(codec), rawValue(codec));
    m_codec->setCurrentIndex(m_codec->findData(rawValue(stored)));
    m_vvcCaption->setVisible(stored == Codec::libvvenc);
}

// Asks in the background whether the ffmpeg in use has the libvvenc encoder, then updates the
// page. The path is read here and copied into the job, so the job itself touches neither the view
// nor the settings.
void AdvancedSettingsV2View::probeVVCSupport()
{
    const QString path = ToolPaths::ffmpeg(Defaults::shared());
    // Numbers the probes so that only the newest answer counts. If the path changes while probe 1
    // is running, the counter becomes 2 and the answer of probe 1 is dropped, however late it
    // arrives.
    const int generation = ++m_probeGeneration;
    QPointer<AdvancedSettingsV2View> self(this);
    // The first probe of a path runs ffmpeg and waits for it.
    ContextFuture::runThenPost(
        [path] { return FFmpegArguments::isFFmpegEncoderAvailable(QStringLiteral("libvvenc"), path); },
        [self, generation](bool supported) {
            if (!self || generation != self->m_probeGeneration)
                return;
            self->m_isVVCSupported = supported;
            // An encoder that ffmpeg lacks cannot stay the stored choice, so it falls back to
            // H.264. This comes before refreshCodecs(), because availableCodecs() would otherwise
            // still list H.266 for being stored.
            if (!supported && AdvancedSettings::encodingCodec.value(Defaults::shared()) == Codec::libvvenc)
                AdvancedSettings::encodingCodec.setValue(Defaults::shared(), Codec::libx264);
            self->refreshCodecs();
            // Emitted last, so that listeners find the flag, the setting and the list already
            // updated. An outdated answer emits nothing.
            emit self->vvcProbeFinished(supported);
        });
}

// Rounds a slider position to the nearest stop: 0.4 gives two, 0.5 and 1.4 give four, 1.5 gives
// max. Values outside the range, negative ones included, also give max.
CoreCount AdvancedSettingsV2View::coreCountAt(double value)
{
    if (value >= 0 && value < 0.5)
        return CoreCount::two;
    if (value >= 0.5 && value < 1.5)
        return CoreCount::four;
    return CoreCount::max;
}

// The inverse of coreCountAt for the whole positions 0, 1 and 2. The two must change together, or
// a stored count would come back as another one.
int AdvancedSettingsV2View::position(CoreCount count)
{
    switch (count) {
    case CoreCount::two:
        return 0;
    case CoreCount::four:
        return 1;
    case CoreCount::max:
        return 2;
    }
    // Reached only by a value outside the three cases; it is shown as max, as coreCountAt treats
    // unknown positions.
    return 2;
}

void AdvancedSettingsV2View::coreCountEditingChanged()
{
    AdvancedSettings::coreCount.setValue(Defaults::shared(), coreCountAt(m_cores->value()));
}
