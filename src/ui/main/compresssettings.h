#pragma once

#include "core/formatoptions.h"
#include "core/imageoptions.h"
#include "core/settingsoptions.h"
#include "core/videoquality.h"
#include "platform/settingvalue.h"

// The settings keys that the main compress window binds, each defined once.
// Keys that the job engine also reads (output folder, nested folder name, file
// name format, sleep when finished, image size value, tool paths) are defined
// in jobs/jobsettings.h. Every read goes to the database, so a preset or the
// settings window writing a key is seen at the next read.
namespace CompressSettings {

inline const SettingValue<bool> pinMainWindowOnTop {"pinMainWindowOnTop", false};
inline const SettingValue<bool> removeFileAfterCompress {"removeFileAfterCompress", false};
inline const SettingValue<OnDropBehavior> onDropBehavior {"onDropBehavior", OnDropBehavior::replace};
inline const SettingValue<bool> didOpenProductHuntLink {"didOpenProductHuntLink", false};

// Video.
inline const SettingValue<VideoQuality> videoQuality {"videoQuality", VideoQuality::high()};
inline const SettingValue<double> videoTargetFileSize {"videoTargetFileSize", 2097152.0};
inline const SettingValue<VideoFormat> outputFormat {"outputFormat", VideoFormat::same};
inline const SettingValue<VideoDimension> videoDimension {"videoDimension", VideoDimension::same};
inline const SettingValue<int> videoDimensionValue {"videoDimensionValue", 1920};
inline const SettingValue<bool> removeAudio {"removeAudio", false};
inline const SettingValue<GifDimension> videoGifDimension {"videoGifDimension", GifDimension::same};
inline const SettingValue<int> videoGifDimensionValue {"videoGifDimensionValue", 100};
inline const SettingValue<VideoQuality> videoGifQuality {"videoGifQuality", VideoQuality::high()};

// Images.
inline const SettingValue<ImageQuality> imageQuality {"imageQuality", ImageQuality::highest};
inline const SettingValue<double> imageTargetFileSize {"imageTargetFileSize", 204800.0};
inline const SettingValue<ImageFormat> outputImageFormat {"outputImageFormat", ImageFormat::same};
inline const SettingValue<ImageSize> imageSize {"imageSize", ImageSize::same};

// GIFs, PDFs, books.
inline const SettingValue<VideoQuality> gifQuality {"gifQuality", VideoQuality::high()};
inline const SettingValue<GifDimension> gifDimension {"gifDimension", GifDimension::same};
inline const SettingValue<int> gifDimensionValue {"gifDimensionValue", 100};
inline const SettingValue<PDFQuality> pdfQuality {"pdfQuality", PDFQuality::balance};
inline const SettingValue<EPUBQuality> epubQuality {"epubQuality", EPUBQuality::balance};

// Folders given as input: a folder's own files until the key is written. The
// File Management settings page binds this same declaration, so it shows what applies.
inline const SettingValue<SubfolderProcessing> subfolderProcessing {"subfolderProcessing", SubfolderProcessing::none};
inline const SettingValue<qint64> subfolderProcessingLimit {"subfolderProcessingLimit", 1};

// Thumbnails for up to 50 files until the key is written; the File Management
// page binds this same declaration.
inline const SettingValue<int> thumbnailPreviewLimit {"thumbnailPreviewLimit", 50};

} // namespace CompressSettings
