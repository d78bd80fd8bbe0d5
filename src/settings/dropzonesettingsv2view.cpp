/*
 * Builds the Drop Zone page: the switch and mode, then either a preset or custom output and
 * quality settings for each file type. Controls write to the shared Defaults store, and refresh()
 * works the other way, deriving from the stored values which sections and rows are visible. A
 * listener on Defaults::changed calls refresh() for the keys that affect the layout and
 * refreshPresets() for those that affect the preset list. The folder dialog sits behind a
 * replaceable function, so folder choice can run without a real dialog.
 */
#include "settings/dropzonesettingsv2view.h"

#include "app/keyboardshortcutsmanager.h"
#include "app/shortcutrecorder.h"
#include "core/presetmanager.h"
#include "dropzone/dropzonemanager.h"
#include "settings/settingbinding.h"
#include "settings/wholenumberfield.h"
#include "settings/wholenumberinput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Returns an empty string when the dialog is cancelled; chooseCustomOutputFolder relies on that.
QString chooseFolder(QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent, QString(), QString(), QFileDialog::ShowDirsOnly);
}

// Returns a reference to one process-wide chooser, created at first use, so that setFolderChooser
// can replace it for all instances of the page.
DropZoneSettingsV2View::FolderChooser &folderChooser()
{
    static DropZoneSettingsV2View::FolderChooser chooser = chooseFolder;
    return chooser;
}

// A picker row inside a tab: the label, then the list on the right.
QComboBox *addTabPicker(QVBoxLayout *tab, const QString &label, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setAccessibleName(label);
    auto *title = new QLabel(label, parent);
    title->setBuddy(combo);
    tab->addLayout(SettingsForm::labelledRow(title, {combo}));
    return combo;
}

// Declared without a general body, so using it for a type that has no list of its own fails at
// build time. The video and GIF quality pickers share the VideoQuality list.
template<typename E> QList<E> plainLevels();
template<> QList<VideoQuality> plainLevels<VideoQuality>()
{
    return {VideoQuality::highest(), VideoQuality::high(), VideoQuality::good(), VideoQuality::medium(),
            VideoQuality::acceptable()};
}

Defaults &defaults()
{
    return Defaults::shared();
}

// The preset's one-line summary, from the presets part of the program once it offers one.
template<typename Preset> QString summaryOf(const Preset &preset)
{
    // Checked at compile time: a preset type without summary() still builds and yields an empty
    // text, for which refreshPresets hides the caption.
    if constexpr (requires { preset.summary(); })
        return preset.summary();
    else
        return QString();
}

} // namespace

// Passing an empty function brings the standard dialog back, so the stored chooser can be called
// without a check.
void DropZoneSettingsV2View::setFolderChooser(FolderChooser chooser)
{
    folderChooser() = chooser ? std::move(chooser) : FolderChooser(chooseFolder);
}

// Shortens paths below the home folder for display only; the stored path stays complete. With home
// "/home/user", "/home/user/Videos" becomes "~/Videos".
QString DropZoneSettingsV2View::displayPath(const QString &path, const QString &home)
{
    QString text = path;
    // The trailing slash keeps a sibling such as "/home/user2/x" from matching "/home/user". It
    // also means that the home folder itself, without a slash at the end, is shown in full.
    const QString prefix = home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/');
    text.replace(prefix, QStringLiteral("~/"));
    return text;
}

// The order matters: refresh() touches rows from all four sections, so it runs only after they are
// built, and the listener is connected last.
DropZoneSettingsV2View::DropZoneSettingsV2View(QWidget *parent)
    : SettingsForm(parent)
{
    addGeneralSection();
    addPresetSection();
    addOutputSection();
    addTypeSection();
    finish();
    refresh();
    connect(&defaults(), &Defaults::changed, this, [this](const QString &key) {
        using namespace DropZoneSettings;
        // Only keys that change what is visible or how it is labelled lead to a refresh. The
        // nested folder name is not among them, so saving it while the user types does not come
        // back to the field.
        if (key == dropZoneEnabled.key() || key == dropZoneCompressionSettingsType.key()
            || key == dropZoneOutputFolder.key() || key == dropZoneCustomOutputFolder.key()
            || key == dropZoneImageSize.key() || key == dropZoneGifDimension.key())
            refresh();
        else if (key == dropZonePresetId.key() || key == QLatin1String("savedCompressionPresets"))
            refreshPresets();
    });
}

void DropZoneSettingsV2View::addGeneralSection()
{
    using namespace SettingBinding;
    using namespace DropZoneSettings;
    addSection();
    QCheckBox *enabled = addToggle(tr("Enable Drop Zone"));
    bindToggle(enabled, dropZoneEnabled);
    // clicked fires for the user's own clicks, not when the checkbox is set from the stored value,
    // so drag monitoring starts or stops here only on a click. Storing the value is left to
    // bindToggle.
    connect(enabled, &QCheckBox::clicked, this, [](bool on) {
        DropZoneManager &manager = DropZoneManager::shared();
        on ? manager.startMonitoring() : manager.stopMonitoring();
    });
    // Without access to other programs' drags the drop zone is shown by hand: with this shortcut or the tray menu.
    if (!DropZoneManager::canWatchDrags()) {
        auto *shortcutLabel = new QLabel(tr("Show Drop Zone shortcut"), this);
        auto *recorder = new ShortcutRecorder(QString::fromLatin1(KeyboardShortcutsManager::showDropZone), this);
        recorder->setAccessibleName(shortcutLabel->text());
        addRow(labelledRow(shortcutLabel, {recorder}));
    }
    // The two pickers are made by hand rather than with addPicker, so both can sit in one row
    // widget that refresh() hides as a whole while the Drop Zone is off.
    m_mode = new QComboBox(this);
    bindPicker(m_mode, dropZoneMode, allCases<DropZoneMode>());
    m_settingsType = new QComboBox(this);
    bindPicker(m_settingsType, dropZoneCompressionSettingsType, allCases<DropZoneCompressSettingsType>());
    auto *rows = new QVBoxLayout;
    for (auto [label, combo] :
         {std::pair {tr("Drop Zone mode"), m_mode}, std::pair {tr("Compression settings"), m_settingsType}}) {
        combo->setAccessibleName(label);
        auto *title = new QLabel(label, this);
        title->setBuddy(combo);
        rows->addLayout(labelledRow(title, {combo}));
    }
    m_modeRow = makeRowWidget(rows, this);
    addRow(m_modeRow);
}

void DropZoneSettingsV2View::addPresetSection()
{
    m_presetSection = addSection();
    m_presetPicker = addPicker(tr("Preset"));
    m_presetSummary = addCaption(QString());
    // Stores the preset's id, which each item carries as its data. The display name is not used to
    // find a preset.
    connect(m_presetPicker, &QComboBox::activated, this, [this](int index) {
        DropZoneSettings::dropZonePresetId.setValue(defaults(), m_presetPicker->itemData(index).toString());
    });
    refreshPresets();
}

// Refills the list with "None", the built-in presets and the saved ones, then selects the stored
// id again. Runs when the page is built and when the chosen preset or the saved presets change.
void DropZoneSettingsV2View::refreshPresets()
{
    const QString stored = DropZoneSettings::dropZonePresetId.value(defaults());
    // Clearing and refilling moves the current index several times; the blocker hides these steps
    // from listeners.
    const QSignalBlocker blocker(m_presetPicker);
    m_presetPicker->clear();
    m_presetPicker->addItem(tr("None"), QString());
    for (const CompressionPreset &preset : CompressionPreset::builtInPresets())
        m_presetPicker->addItem(preset.displayName(), preset.id);
    for (const CompressionPreset &preset : PresetManager::shared().savedPresets())
        m_presetPicker->addItem(preset.displayName(), preset.id);
    // An id that is in neither list gives -1, which leaves the picker with nothing selected.
    m_presetPicker->setCurrentIndex(m_presetPicker->findData(stored));
    const std::optional<CompressionPreset> found = PresetManager::shared().preset(stored);
    m_presetSummary->setText(found ? summaryOf(*found) : QString());
    // An empty summary hides the caption, so it leaves no blank line under the picker.
    m_presetSummary->setVisible(!m_presetSummary->text().isEmpty());
}

void DropZoneSettingsV2View::addOutputSection()
{
    using namespace SettingBinding;
    using namespace DropZoneSettings;
    m_outputSection = addSection();
    bindToggle(addToggle(tr("Remove input file")), dropZoneRemoveFileAfterCompression);

    QComboBox *folder = addPicker(tr("Output folder"));
    // Choosing the custom folder while no path is stored opens the folder dialog at once. If a
    // path is already stored it is used again, and the "Change" button serves to replace it.
    bindPicker(folder, dropZoneOutputFolder, OptionTraits<OutputFolder>::basicCases(),
               std::function<void(OutputFolder)>([this](OutputFolder chosen) {
                   if (chosen == OutputFolder::custom && dropZoneCustomOutputFolder.value(defaults()).isEmpty())
                       chooseCustomOutputFolder();
               }));

    m_folderName = new QLineEdit(this);
    m_folderName->setAlignment(Qt::AlignRight);
    m_folderName->setPlaceholderText(QStringLiteral("compressed"));
    m_folderName->setAccessibleName(tr("Folder name"));
    m_folderName->setFixedWidth(180);
    m_folderName->setText(dropZoneNestedFolderName.value(defaults()));
    // textEdited reports typing only, so the setText calls here and in refresh() do not save the
    // name again.
    connect(m_folderName, &QLineEdit::textEdited, this, &DropZoneSettingsV2View::folderNameEdited);
    auto *nameRow = new QVBoxLayout;
    nameRow->setSpacing(2);
    nameRow->addLayout(labelledRow(makeCaption(tr("Folder name"), this), {m_folderName}));
    m_folderNameRefusal = makeCaption(QString(), this);
    m_folderNameRefusal->setProperty("settingsCaption", false);
    QPalette warning = m_folderNameRefusal->palette();
    warning.setColor(QPalette::WindowText, QColor(0xd0, 0x30, 0x30));
    m_folderNameRefusal->setPalette(warning);
    // Shown by folderNameEdited only while the typed name is refused.
    m_folderNameRefusal->hide();
    nameRow->addWidget(m_folderNameRefusal);
    // The field and its refusal text share one row widget, so refresh() hides both when another
    // output folder is chosen.
    m_folderNameRow = makeRowWidget(nameRow, this);
    addRow(m_folderNameRow);

    m_customFolder = makeCaption(QString(), this);
    m_customFolder->setWordWrap(false);
    m_customFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *change = new QPushButton(tr("Change"), this);
    change->setAccessibleName(tr("Change output folder"));
    connect(change, &QPushButton::clicked, this, &DropZoneSettingsV2View::chooseCustomOutputFolder);
    auto *customRow = new QHBoxLayout;
    customRow->addWidget(m_customFolder, 1);
    customRow->addWidget(change);
    m_customFolderRow = makeRowWidget(customRow, this);
    addRow(m_customFolderRow);
}

// Runs at every edit and saves each accepted name at once. A refused name leaves the last accepted
// one stored: typing ".out" refuses "." and then saves ".o", ".ou" and ".out", whereas "a/b"
// leaves "a" stored.
void DropZoneSettingsV2View::folderNameEdited(const QString &text)
{
    // The name is one folder inside the input's folder; it must not lead elsewhere.
    const bool unsafe = text.contains(QLatin1Char('/')) || text.contains(QChar(0)) || text == QLatin1String(".")
        || text == QLatin1String("..");
    m_folderNameRefusal->setVisible(unsafe);
    if (unsafe) {
        m_folderNameRefusal->setText(tr("A folder name cannot contain \"/\" or be \".\" or \"..\"; not saved."));
        return;
    }
    // An empty field stores "compressed", the same word the placeholder shows, so what the user
    // sees matches what is used. The field itself stays empty, which lets the user go on typing.
    DropZoneSettings::dropZoneNestedFolderName.setValue(defaults(),
                                                        text.isEmpty() ? QStringLiteral("compressed") : text);
}

// Builds one tab per file type, with a page of pickers for each. The tab bar and the page stack
// are separate widgets joined only by index, so the pages below must be created in the order in
// which allCases lists the types.
void DropZoneSettingsV2View::addTypeSection()
{
    using namespace SettingBinding;
    using namespace DropZoneSettings;
    m_typeSection = addSection();
    m_tabs = new QTabBar(this);
    m_tabs->setExpanding(true);
    m_tabs->setAccessibleName(tr("File type"));
    m_tabPages = new QStackedWidget(this);
    for (DropZoneCompressionFileType type : allCases<DropZoneCompressionFileType>())
        m_tabs->addTab(title(type));
    addRow(m_tabs);
    addRow(m_tabPages);
    // Passes the tab's index straight to the stack; a page created out of order would appear under
    // the wrong tab.
    connect(m_tabs, &QTabBar::currentChanged, m_tabPages, &QStackedWidget::setCurrentIndex);

    // Appends a page to the stack and returns it with its layout. The page becomes the parent of
    // the controls, so they hide with their tab.
    const auto newTab = [this]() {
        auto *page = new QWidget(m_tabPages);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 4, 0, 0);
        m_tabPages->addWidget(page);
        return std::pair {page, layout};
    };
    const QString positive = tr("Value must be a positive integer");

    auto [video, videoLayout] = newTab();
    bindPicker(addTabPicker(videoLayout, tr("Video quality"), video), dropZoneVideoQuality,
               plainLevels<VideoQuality>());
    bindPicker(addTabPicker(videoLayout, tr("Video resolution"), video), dropZoneVideoDimension,
               allCases<VideoDimension>());
    // This picker lists its formats by hand, where the resolution picker above takes all cases. A
    // format added to the enum therefore does not appear here by itself.
    bindPicker(addTabPicker(videoLayout, tr("Video format"), video), dropZoneVideoFormat,
               QList<VideoFormat> {VideoFormat::same, VideoFormat::mp4, VideoFormat::webm, VideoFormat::mov});
    auto *removeAudio = new QCheckBox(tr("Remove audio"), video);
    removeAudio->setAccessibleName(removeAudio->text());
    bindToggle(removeAudio, dropZoneRemoveAudio);
    videoLayout->addWidget(removeAudio);

    auto [image, imageLayout] = newTab();
    bindPicker(addTabPicker(imageLayout, tr("Image quality"), image), dropZoneImageQuality,
               QList<ImageQuality> {ImageQuality::highest, ImageQuality::high, ImageQuality::good, ImageQuality::medium,
                                    ImageQuality::acceptable});
    bindPicker(addTabPicker(imageLayout, tr("Image format"), image), dropZoneImageFormat, allCases<ImageFormat>());
    bindPicker(addTabPicker(imageLayout, tr("Image size"), image), dropZoneImageSize, allCases<ImageSize>());
    // The field reads and writes the setting through these two functions. It works in qint64 while
    // the setting is an int, so the limit passed along has to stay within int's range or the cast
    // would change the value.
    m_imageSizeValue = new WholeNumberField(tr("Value"), QString(),
                                            {[] { return qint64(dropZoneImageSizeValue.value(defaults())); },
                                             [](qint64 v) { dropZoneImageSizeValue.setValue(defaults(), int(v)); },
                                             WholeNumberInput::pixelLimit, positive},
                                            image);
    m_imageSizeValue->setCommitOnFocusLoss(true);
    m_imageSizeValue->setFieldWidth(100);
    auto *imageValueRow = new QHBoxLayout;
    imageValueRow->addStretch(1);
    imageValueRow->addWidget(m_imageSizeValue);
    // Wrapped in a widget because refresh() shows and hides the row, which a bare layout cannot
    // do.
    m_imageSizeRow = makeRowWidget(imageValueRow, image);
    imageLayout->addWidget(m_imageSizeRow);

    auto [gif, gifLayout] = newTab();
    bindPicker(addTabPicker(gifLayout, tr("Gif quality"), gif), dropZoneGifQuality, plainLevels<VideoQuality>());
    bindPicker(addTabPicker(gifLayout, tr("Gif dimension"), gif), dropZoneGifDimension, allCases<GifDimension>());
    // Built like the image size field, with its own setting behind it, so the number typed for one
    // type does not affect the other.
    m_gifDimensionValue
        = new WholeNumberField(tr("Value"), QString(),
                               {[] { return qint64(dropZoneGifDimensionValue.value(defaults())); },
                                [](qint64 v) { dropZoneGifDimensionValue.setValue(defaults(), int(v)); },
                                WholeNumberInput::pixelLimit, positive},
                               gif);
    m_gifDimensionValue->setCommitOnFocusLoss(true);
    m_gifDimensionValue->setFieldWidth(100);
    auto *gifValueRow = new QHBoxLayout;
    gifValueRow->addStretch(1);
    gifValueRow->addWidget(m_gifDimensionValue);
    m_gifDimensionRow = makeRowWidget(gifValueRow, gif);
    gifLayout->addWidget(m_gifDimensionRow);

    auto [pdf, pdfLayout] = newTab();
    bindPicker(addTabPicker(pdfLayout, tr("PDF quality"), pdf), dropZonePdfQuality, allCases<PDFQuality>());
    auto [epub, epubLayout] = newTab();
    bindPicker(addTabPicker(epubLayout, tr("EPUB quality"), epub), dropZoneEpubQuality, allCases<EPUBQuality>());
    // The stack is as tall as its tallest page. The stretch takes up the spare height, so the rows
    // of shorter pages, such as the single picker for PDF, stay at the top.
    for (QVBoxLayout *layout : {videoLayout, imageLayout, gifLayout, pdfLayout, epubLayout})
        layout->addStretch(1);
}

// Brings the visible rows, texts and units in line with the stored settings. It writes no setting,
// so it can run after a change without setting off another one.
void DropZoneSettingsV2View::refresh()
{
    using namespace DropZoneSettings;
    const bool enabled = dropZoneEnabled.value(defaults());
    const DropZoneCompressSettingsType type = dropZoneCompressionSettingsType.value(defaults());
    m_modeRow->setVisible(enabled);
    // The preset section excludes the other two: a preset replaces the output and type settings,
    // and with the Drop Zone off all three are hidden.
    m_presetSection->setVisible(enabled && type == DropZoneCompressSettingsType::preset);
    m_outputSection->setVisible(enabled && type == DropZoneCompressSettingsType::custom);
    m_typeSection->setVisible(enabled && type == DropZoneCompressSettingsType::custom);

    const OutputFolder folder = dropZoneOutputFolder.value(defaults());
    const QString customPath = dropZoneCustomOutputFolder.value(defaults());
    // The name is reloaded only when the row is about to appear. Doing so at each refresh would
    // overwrite what the user is typing, such as a refused name that is not stored. isVisibleTo is
    // used because isVisible is also false when just the window is hidden.
    if (folder == OutputFolder::nested && !m_folderNameRow->isVisibleTo(this))
        m_folderName->setText(dropZoneNestedFolderName.value(defaults()));
    m_folderNameRow->setVisible(folder == OutputFolder::nested);
    // With "custom" chosen but no path stored yet, the row stays hidden, since there is no path to
    // show.
    m_customFolderRow->setVisible(folder == OutputFolder::custom && !customPath.isEmpty());
    m_customFolder->setText(displayPath(customPath, QDir::homePath()));

    const ImageSize imageSize = dropZoneImageSize.value(defaults());
    const bool imageRowShown = imageSize != ImageSize::same;
    // The check is made against the direct parent, not the page: a row on a tab that is not
    // current would count as hidden from further up and be reloaded although it is already showing
    // there.
    if (imageRowShown && !m_imageSizeRow->isVisibleTo(m_imageSizeRow->parentWidget()))
        m_imageSizeValue->reload();
    m_imageSizeRow->setVisible(imageRowShown);
    const GifDimension gifDimension = dropZoneGifDimension.value(defaults());
    // Only these two choices take a number from the user. For images, by contrast, every size
    // other than "same" does.
    const bool gifRowShown = gifDimension == GifDimension::percentage || gifDimension == GifDimension::maxWidth;
    if (gifRowShown && !m_gifDimensionRow->isVisibleTo(m_gifDimensionRow->parentWidget()))
        m_gifDimensionValue->reload();
    m_gifDimensionRow->setVisible(gifRowShown);
    // One number field serves both meanings, so 50 reads as "50 %" for a percentage and "50 px"
    // otherwise. The unit is only a label here; the stored number is not converted.
    m_imageSizeValue->setUnit(imageSize == ImageSize::percentage ? QStringLiteral("%") : QStringLiteral("px"));
    m_gifDimensionValue->setUnit(gifDimension == GifDimension::percentage ? QStringLiteral("%") : QStringLiteral("px"));
}

// Used both when "custom" is picked without a path and by the "Change" button. A chosen path is
// stored, and the change listener then shows it through refresh().
void DropZoneSettingsV2View::chooseCustomOutputFolder()
{
    using namespace DropZoneSettings;
    const QString path = folderChooser()(this);
    if (!path.isEmpty()) {
        dropZoneCustomOutputFolder.setValue(defaults(), path);
        return;
    }
    // After a cancel, a path stored earlier is kept and nothing changes. Without one, "custom"
    // would point nowhere, so the output folder goes back to "same".
    if (dropZoneCustomOutputFolder.value(defaults()).isEmpty())
        dropZoneOutputFolder.setValue(defaults(), OutputFolder::same);
}
