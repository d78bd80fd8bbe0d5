#pragma once

#include "core/compressionpreset.h"

#include <QList>
#include <QString>

#include <optional>

class Defaults;

// The store of compression presets. It keeps nothing itself: the saved list and
// the selected preset's id live in the settings and are read afresh each time.
class PresetManager
{
public:
    static PresetManager &shared();

    explicit PresetManager(Defaults &defaults);

    // The saved presets in stored order; empty when the stored text is unreadable.
    QList<CompressionPreset> savedPresets() const;
    // The id of the preset last applied; empty when the options follow no preset.
    QString selectedPresetId() const;
    void setSelectedPresetId(const QString &id);

    // The first preset with the id, built-in presets before saved ones.
    std::optional<CompressionPreset> preset(const QString &id) const;

private:
    Defaults &m_defaults;
};
