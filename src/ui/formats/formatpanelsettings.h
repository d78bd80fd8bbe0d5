#pragma once

#include "core/formatoptions.h"
#include "platform/settingvalue.h"

#include <QString>

// The keys that only the option panels read and write: the text in each value
// field, kept apart from the number the jobs use until "Update", and the unit
// each target-size field shows. The keys the jobs read are the main window's
// (ui/main/compresssettings.h, jobs/jobsettings.h).
namespace FormatPanelSettings {

inline const SettingValue<QString> imageSizeValueText {"imageSizeValueText", QStringLiteral("100")};
inline const SettingValue<FileSizeUnit> imageTargetFileSizeUnit {"imageTargetFileSizeUnit", FileSizeUnit::kb};
inline const SettingValue<QString> gifDimensionValueText {"gifDimensionValueText", QStringLiteral("100")};
inline const SettingValue<QString> videoDimensionValueText {"videoDimensionValueText", QStringLiteral("1920")};
inline const SettingValue<QString> videoGifDimensionValueText {"videoGifDimensionValueText", QStringLiteral("100")};
inline const SettingValue<FileSizeUnit> selectedUnit {"selectedUnit", FileSizeUnit::mb};

} // namespace FormatPanelSettings
