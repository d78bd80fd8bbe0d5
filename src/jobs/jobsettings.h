#pragma once

#include "core/settingsoptions.h"
#include "core/settingvalue.h"
#include "jobs/outputfolder.h"

#include <QString>

// The settings keys that the job engine reads, each defined once. Windows that
// show or change one of these keys use these definitions too.
namespace JobSettings {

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
