#pragma once

#include "platform/settingvalue.h"

#include <QString>

// Tool paths as the user chose them; empty means "find it" (ToolPaths).
namespace ToolPathSettings {

inline const SettingValue<QString> ffmpegPath {"ffmpegPath", QString()};
inline const SettingValue<QString> pngquantPath {"pngquantPath", QString()};
inline const SettingValue<QString> gifskiPath {"gifskiPath", QString()};
inline const SettingValue<QString> ghostscriptPath {"ghostscriptPath", QString()};

} // namespace ToolPathSettings
