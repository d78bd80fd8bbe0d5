#pragma once

#include "core/settingsoptions.h"
#include "jobs/outputfolder.h"
#include "platform/settingvalue.h"

#include <QString>

// The settings keys that the job engine reads, each defined once. Windows that
// show or change one of these keys use these definitions too.
namespace JobSettings {

// The Desktop folder (xdg-user-dirs), else the home folder.
QString defaultMirrorDestinationFolder();

// Where outputs go.
inline const SettingValue<OutputFolder> outputFolder {"outputFolder", OutputFolder::same};
inline const SettingValue<QString> customOutputFolder {"customOutputFolder", QString()};
inline const SettingValue<QString> mirrorDestinationFolder {"mirrorDestinationFolder", &defaultMirrorDestinationFolder};
inline const SettingValue<QString> nestedFolderName {"nestedFolderName", QStringLiteral("compressed")};
inline const SettingValue<QString> outputFileNameFormat {"outputFileNameFormat", QString()};

// How the tools run.
// The engine encodes in software until the key is written; the Advanced settings
// page binds this same declaration, so its switch shows what applies.
inline const SettingValue<bool> hardwareAccelerationEnabled {"hardwareAccelerationEnabled", false};
inline const SettingValue<Codec> encodingCodec {"encodingCodec", Codec::libx264};
inline const SettingValue<TargetVideoFPS> targetVideoFPS {"targetVideoFPS", TargetVideoFPS::same};
inline const SettingValue<CoreCount> coreCount {"coreCount", CoreCount::max};

// What is kept from the input.
inline const SettingValue<bool> retainCreationDate {"retainCreationDate", false};
inline const SettingValue<bool> retainModificationDate {"retainModificationDate", false};
inline const SettingValue<bool> retainImageMetadata {"retainImageMetadata", false};
inline const SettingValue<bool> preserveColorProfile {"preserveColorProfile", false};
inline const SettingValue<bool> applyFinderTagsAfterCompress {"applyFinderTagsAfterCompress", false};
// A stored list of tag names (list storage text); absent means no tags.
inline const SettingValue<QString> defaultFinderTags {"defaultFinderTags", QString()};

// After a run.
inline const SettingValue<bool> copyCompressedFilesToClipboard {"copyOutputFilesToClipboard", false};
inline const SettingValue<bool> confettiEnabled {"confettiEnabled", false};
inline const SettingValue<bool> sleepWhenFinish {"sleepWhenFinish", false};
inline const SettingValue<bool> shouldSaveCompressionHistory {"shouldSaveCompressionHistory", true};

// Counters of finished jobs, and the bytes saved in all.
inline const SettingValue<qint64> videoCompressed {"videoCompressed", qint64(0)};
inline const SettingValue<qint64> imageCompressed {"imageCompressed", qint64(0)};
inline const SettingValue<qint64> gifConverted {"gifConverted", qint64(0)};
inline const SettingValue<qint64> gifCompressed {"gifCompressed", qint64(0)};
inline const SettingValue<qint64> pdfCompressed {"pdfCompressed", qint64(0)};
inline const SettingValue<qint64> epubCompressed {"epubCompressed", qint64(0)};
inline const SettingValue<qint64> sizeReduced {"sizeReduced", qint64(0)};

} // namespace JobSettings
