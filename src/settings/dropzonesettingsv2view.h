/*
 * Defines the stored settings of the drop zone and the page that edits them. A setting here joins
 * a key string, a type and a default in one SettingValue object, so the page and the code that
 * handles a drop can meet through the stored value instead of calling each other. The page is a
 * SettingsForm whose private methods divide it into general, preset, output and type sections. Its
 * accessors and the replaceable folder chooser let it be driven without a user at the screen.
 */
#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/settingsoptions.h"
#include "core/videoquality.h"
#include "jobs/outputfolder.h"
#include "platform/settingvalue.h"
#include "settings/settingsform.h"

#include <functional>
#include <optional>

// Forward declarations are enough because the header only stores and returns pointers to these
// types. Code that uses what presetPicker() or tabs() returns has to include the matching header
// itself.
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class WholeNumberField;

// The drop zone's keys. The drop zone reads them with these defaults at every drop.
namespace DropZoneSettings {
// The string literal is the name the value is stored under, so renaming it would leave a user's
// earlier choice unread and bring back the default. As inline variables, these constants are one
// object across the source files that include the header.
inline const SettingValue<bool> dropZoneEnabled {"dropZoneEnabled", true};
inline const SettingValue<DropZoneMode> dropZoneMode {"dropZoneMode", DropZoneMode::compress};
inline const SettingValue<DropZoneCompressSettingsType> dropZoneCompressionSettingsType {
    "dropZoneCompressionSettingsType", DropZoneCompressSettingsType::same};
inline const SettingValue<QString> dropZonePresetId {"dropZonePresetId", QString()};
inline const SettingValue<bool> dropZoneRemoveFileAfterCompression {"dropZoneRemoveFileAfterCompression", false};
// The folder choice, the custom path and the nested folder name have separate keys, so storing
// another choice does not in itself erase a path or name entered before.
inline const SettingValue<OutputFolder> dropZoneOutputFolder {"dropZoneOutputFolder", OutputFolder::same};
inline const SettingValue<QString> dropZoneCustomOutputFolder {"dropZoneCustomOutputFolder", QString()};
inline const SettingValue<QString> dropZoneNestedFolderName {"dropZoneNestedFolderName", QStringLiteral("compressed")};
inline const SettingValue<VideoQuality> dropZoneVideoQuality {"dropZoneVideoQuality", VideoQuality::good()};
inline const SettingValue<VideoDimension> dropZoneVideoDimension {"dropZoneVideoDimension", VideoDimension::same};
// Pixels, for the "max" resolution rules.
inline const SettingValue<int> dropZoneVideoDimensionValue {"dropZoneVideoDimensionValue", 1920};
inline const SettingValue<VideoFormat> dropZoneVideoFormat {"dropZoneVideoFormat", VideoFormat::same};
// Starts as true, so this option is on until the user turns it off, unlike
// dropZoneRemoveFileAfterCompression, which starts as false.
inline const SettingValue<bool> dropZoneRemoveAudio {"dropZoneRemoveAudio", true};
inline const SettingValue<ImageQuality> dropZoneImageQuality {"dropZoneImageQuality", ImageQuality::good};
inline const SettingValue<ImageFormat> dropZoneImageFormat {"dropZoneImageFormat", ImageFormat::same};
inline const SettingValue<ImageSize> dropZoneImageSize {"dropZoneImageSize", ImageSize::same};
inline const SettingValue<int> dropZoneImageSizeValue {"dropZoneImageSizeValue", 100};
inline const SettingValue<VideoQuality> dropZoneGifQuality {"dropZoneGifQuality", VideoQuality::good()};
inline const SettingValue<GifDimension> dropZoneGifDimension {"dropZoneGifDimension", GifDimension::same};
inline const SettingValue<int> dropZoneGifDimensionValue {"dropZoneGifDimensionValue", 100};
inline const SettingValue<PDFQuality> dropZonePdfQuality {"dropZonePdfQuality", PDFQuality::balance};
inline const SettingValue<EPUBQuality> dropZoneEpubQuality {"dropZoneEpubQuality", EPUBQuality::balance};
} // namespace DropZoneSettings

// Whether the drop zone shows, its mode, and which options dropped files get:
// the main window's, a preset's, or the drop zone's own.
class DropZoneSettingsV2View : public SettingsForm
{
    Q_OBJECT
public:
    explicit DropZoneSettingsV2View(QWidget *parent = nullptr);

    // The folder panel; tests answer it. Empty means cancelled.
    using FolderChooser = std::function<QString(QWidget *parent)>;
    // Static, so a replacement is not tied to one view: a test that sets a chooser should put
    // another back before later code needs the real panel.
    static void setFolderChooser(FolderChooser chooser);

    // The stored path with the home folder written as "~/".
    static QString displayPath(const QString &path, const QString &home);

    void chooseCustomOutputFolder();

    // The accessors lend out the page's own widgets. Callers must not delete them or keep the
    // pointers after the page is gone.
    QGroupBox *presetSection() const { return m_presetSection; }
    QGroupBox *outputSection() const { return m_outputSection; }
    QGroupBox *typeSection() const { return m_typeSection; }
    QComboBox *presetPicker() const { return m_presetPicker; }
    QLineEdit *folderNameField() const { return m_folderName; }
    QLabel *folderNameRefusal() const { return m_folderNameRefusal; }
    QLabel *customFolderLabel() const { return m_customFolder; }
    QTabBar *tabs() const { return m_tabs; }
    WholeNumberField *imageSizeField() const { return m_imageSizeValue; }
    WholeNumberField *gifDimensionField() const { return m_gifDimensionValue; }

private:
    void addGeneralSection();
    void addPresetSection();
    void addOutputSection();
    void addTypeSection();
    void refresh();
    void refreshPresets();
    void folderNameEdited(const QString &text);

    // The widget pointers start as null, so a method that uses one must run after the code that
    // creates that widget.
    QComboBox *m_mode = nullptr;
    QComboBox *m_settingsType = nullptr;
    QWidget *m_modeRow = nullptr;
    QGroupBox *m_presetSection = nullptr;
    QComboBox *m_presetPicker = nullptr;
    QLabel *m_presetSummary = nullptr;
    QGroupBox *m_outputSection = nullptr;
    QWidget *m_folderNameRow = nullptr;
    QLineEdit *m_folderName = nullptr;
    QLabel *m_folderNameRefusal = nullptr;
    QWidget *m_customFolderRow = nullptr;
    QLabel *m_customFolder = nullptr;
    QGroupBox *m_typeSection = nullptr;
    QTabBar *m_tabs = nullptr;
    // QTabBar draws tabs but holds no pages, so the pages live in this separate stack and its
    // current index has to follow the tab bar's.
    QStackedWidget *m_tabPages = nullptr;
    QWidget *m_imageSizeRow = nullptr;
    WholeNumberField *m_imageSizeValue = nullptr;
    QWidget *m_gifDimensionRow = nullptr;
    WholeNumberField *m_gifDimensionValue = nullptr;
};
