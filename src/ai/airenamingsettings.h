#pragma once

#include "ai/openairenamingprovider.h"
#include "platform/settingvalue.h"

#include <QString>

// The settings keys of AI renaming, each defined once. Provider, preset and
// model are kept as raw texts: AIRenamingManager maps them to its options and
// treats unknown texts as their defaults.
namespace AIRenamingSettings {

inline const SettingValue<bool> enabled {"aiRenaming_enabled", false};
inline const SettingValue<QString> providerType {"aiRenaming_providerType", QStringLiteral("openai")};
inline const SettingValue<QString> preset {"aiRenaming_preset", QStringLiteral("descriptive")};
inline const SettingValue<QString> customPrompt {"aiRenaming_customPrompt", QString()};
inline const SettingValue<QString> openaiModel {"aiRenaming_openaiModel", QStringLiteral("gpt-5-nano")};
inline const SettingValue<int> maxFilenameLength {"aiRenaming_maxFilenameLength", 100};
inline const SettingValue<QString> ollamaBaseURL {"aiRenaming_ollamaBaseURL", QStringLiteral("http://127.0.0.1:11434")};
inline const SettingValue<QString> ollamaModel {"aiRenaming_ollamaModel", QString()};
inline const SettingValue<QString> openaiAPIAddress {"aiRenaming_openaiBaseURL",
                                                     &OpenAIRenamingProvider::defaultAPIAddress};

} // namespace AIRenamingSettings
