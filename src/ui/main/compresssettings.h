#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/presetsettings.h"
#include "core/settingsoptions.h"
#include "core/videoquality.h"
#include "platform/settingvalue.h"

// The settings keys that the main compress window binds, each defined once.
// The fourteen options a preset captures are defined with the presets
// (PresetOptionSettings) and read under this name too; keys that the job engine also
// reads (output folder, nested folder name, file name format, sleep when
// finished) are defined in jobs/jobsettings.h. Every read goes to the database,
// so a preset or the settings window writing a key is seen at the next read.
namespace CompressSettings {

using namespace PresetOptionSettings;

inline const SettingValue<bool> pinMainWindowOnTop {"pinMainWindowOnTop", false};
inline const SettingValue<bool> removeFileAfterCompress {"removeFileAfterCompress", false};
inline const SettingValue<OnDropBehavior> onDropBehavior {"onDropBehavior", OnDropBehavior::replace};
inline const SettingValue<bool> didOpenProductHuntLink {"didOpenProductHuntLink", false};

// Video, and videos made into GIFs.
inline const SettingValue<double> videoTargetFileSize {"videoTargetFileSize", 2097152.0};
inline const SettingValue<GifDimension> videoGifDimension {"videoGifDimension", GifDimension::same};
inline const SettingValue<int> videoGifDimensionValue {"videoGifDimensionValue", 100};
inline const SettingValue<VideoQuality> videoGifQuality {"videoGifQuality", VideoQuality::high()};

// Images.
inline const SettingValue<double> imageTargetFileSize {"imageTargetFileSize", 204800.0};

// Folders given as input: a folder's own files until the key is written. The
// File Management settings page binds this same declaration, so it shows what applies.
inline const SettingValue<SubfolderProcessing> subfolderProcessing {"subfolderProcessing", SubfolderProcessing::none};
inline const SettingValue<qint64> subfolderProcessingLimit {"subfolderProcessingLimit", 1};

// Thumbnails for up to 50 files until the key is written; the File Management
// page binds this same declaration.
inline const SettingValue<int> thumbnailPreviewLimit {"thumbnailPreviewLimit", 50};

} // namespace CompressSettings
