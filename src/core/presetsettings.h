#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/videoquality.h"
#include "platform/settingvalue.h"

#include <QString>

// The keys of the presets themselves.
namespace PresetSettings {

// The saved presets as list-storage text, in the order they were saved.
inline const SettingValue<QString> savedCompressionPresets {"savedCompressionPresets", QString()};
// The id of the preset whose values were last applied; empty for "Custom".
inline const SettingValue<QString> selectedPresetId {"selectedPresetId", QString()};
// Stored texts of the saved list that held records this program could not read,
// kept aside (as a list-storage list of texts) before the list was rewritten without them.
inline const SettingValue<QString> savedCompressionPresetsBackup {"savedCompressionPresetsBackup", QString()};

} // namespace PresetSettings

// The fourteen option keys that a preset captures and applies, each defined
// here once. The main window binds the same keys under CompressSettings.
namespace PresetOptionSettings {

// Images.
inline const SettingValue<ImageQuality> imageQuality {"imageQuality", ImageQuality::highest};
inline const SettingValue<ImageFormat> outputImageFormat {"outputImageFormat", ImageFormat::same};
inline const SettingValue<ImageSize> imageSize {"imageSize", ImageSize::same};
inline const SettingValue<int> imageSizeValue {"imageSizeValue", 100};

// Video.
inline const SettingValue<VideoQuality> videoQuality {"videoQuality", VideoQuality::high()};
inline const SettingValue<VideoFormat> outputFormat {"outputFormat", VideoFormat::same};
inline const SettingValue<VideoDimension> videoDimension {"videoDimension", VideoDimension::same};
inline const SettingValue<int> videoDimensionValue {"videoDimensionValue", 1920};
inline const SettingValue<bool> removeAudio {"removeAudio", false};

// GIFs, PDFs, books.
inline const SettingValue<VideoQuality> gifQuality {"gifQuality", VideoQuality::high()};
inline const SettingValue<GifDimension> gifDimension {"gifDimension", GifDimension::same};
inline const SettingValue<int> gifDimensionValue {"gifDimensionValue", 100};
inline const SettingValue<PDFQuality> pdfQuality {"pdfQuality", PDFQuality::balance};
inline const SettingValue<EPUBQuality> epubQuality {"epubQuality", EPUBQuality::balance};

} // namespace PresetOptionSettings
