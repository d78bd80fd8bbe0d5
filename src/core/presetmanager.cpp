#include "core/presetmanager.h"

#include "core/liststorage.h"
#include "core/settingvalue.h"
#include "platform/defaults.h"

namespace {
const SettingValue<QString> selectedPresetIdSetting {"selectedPresetId", QString()};
} // namespace

PresetManager &PresetManager::shared()
{
    static PresetManager manager(Defaults::shared());
    return manager;
}

PresetManager::PresetManager(Defaults &defaults)
    : m_defaults(defaults)
{
}

QList<CompressionPreset> PresetManager::savedPresets() const
{
    return ListStorage::read<CompressionPreset>(m_defaults, "savedCompressionPresets");
}

QString PresetManager::selectedPresetId() const
{
    return selectedPresetIdSetting.value(m_defaults);
}

void PresetManager::setSelectedPresetId(const QString &id)
{
    selectedPresetIdSetting.setValue(m_defaults, id);
}

std::optional<CompressionPreset> PresetManager::preset(const QString &id) const
{
    for (const CompressionPreset &preset : CompressionPreset::builtInPresets()) {
        if (preset.id == id)
            return preset;
    }
    for (const CompressionPreset &preset : savedPresets()) {
        if (preset.id == id)
            return preset;
    }
    return std::nullopt;
}
