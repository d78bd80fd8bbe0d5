#pragma once

#include "core/compressionpreset.h"
#include "core/presetsettings.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class Defaults;

// The store of compression presets. It keeps nothing itself: the saved list,
// the selected preset's id and the fourteen options live in the settings and
// are read afresh each time. Views hear of changes through its signals.
class PresetManager : public QObject
{
    Q_OBJECT
public:
    static PresetManager &shared();

    explicit PresetManager(Defaults &defaults, QObject *parent = nullptr);

    Defaults &defaults() const { return m_defaults; }

    // The saved presets in stored order. A record that cannot be read is left
    // out (its text is kept aside at the next write); a record without an id is
    // given one, written back at once so that it keeps it.
    QList<CompressionPreset> savedPresets() const;
    // Replaces the saved list; unreadable stored records are kept aside first.
    void setSavedPresets(const QList<CompressionPreset> &presets);

    QString selectedPresetId() const;
    void setSelectedPresetId(const QString &id);

    // The first preset with the id, built-in presets before saved ones.
    std::optional<CompressionPreset> preset(const QString &id) const;
    // A new saved-kind preset holding the current options; nothing is stored.
    CompressionPreset makePreset(const QString &name) const;
    // Removes every saved preset with the id and clears the selection if it was that one.
    void deletePreset(const QString &id);
    // Replaces the first saved preset with the same id; re-applies it when it is selected.
    // A preset that is not in the saved list changes nothing.
    void updatePreset(const CompressionPreset &preset);
    // Writes the fourteen options, then the selection.
    void applyPreset(const CompressionPreset &preset);

signals:
    void savedPresetsChanged();
    void selectedPresetIdChanged();

private:
    void keySettingChanged(const QString &key);
    // Writes only to the settings, so reading may use it to store given ids.
    void storeList(const QList<CompressionPreset> &presets) const;
    void keepUnreadableTextAside(const QString &text) const;

    Defaults &m_defaults;
    mutable QString m_warnedText; // the unreadable stored text already reported
};
