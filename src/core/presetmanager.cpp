/*
 * Keeps compression presets in a Defaults store and moves option values between that store and
 * preset objects. Reads decode the stored list afresh; edits take that list, change the copy and
 * write it back whole. Each write of the list first looks for records that did not decode and sets
 * the old text aside, because the new list no longer holds them. Changes come back to listeners
 * through the store's own change signal, not from the methods that write.
 */
#include "core/presetmanager.h"

#include "core/liststorage.h"
#include "platform/defaults.h"

namespace {

// The stored list read record by record, so that one bad record costs only itself.
struct StoredList
{
    // The raw text as stored, needed whole for the backup and to recognise a text already
    // reported.
    QString text;
    QList<CompressionPreset> presets;
    int unreadable = 0; // records (or a whole text) that did not decode
    // Set when at least one decoded record had no string id in the JSON, which tells savedPresets
    // to write the list back.
    bool idsMissing = false;
};

// Only reads, so both savedPresets and storeList can call it without setting off a write. A key
// that was never stored gives an empty list with nothing unreadable.
StoredList readStoredList(const Defaults &defaults)
{
    StoredList stored;
    if (!PresetSettings::savedCompressionPresets.isStored(defaults))
        return stored;
    stored.text = PresetSettings::savedCompressionPresets.value(defaults);
    const std::optional<QJsonArray> array = ListStorage::decodeArray(stored.text);
    if (!array) {
        // A text that is no array counts as one unreadable record, so it is backed up like a bad
        // record; a blank text holds nothing worth keeping and counts as none.
        stored.unreadable = stored.text.trimmed().isEmpty() ? 0 : 1;
        return stored;
    }
    for (const QJsonValue &value : *array) {
        std::optional<CompressionPreset> preset = ListStorage::fromJsonValue<CompressionPreset>(value);
        if (!preset) {
            ++stored.unreadable;
            continue;
        }
        // The JSON is asked rather than the decoded preset, which no longer shows whether its id
        // was stored or given during this read.
        if (!value.toObject().value(QLatin1String("id")).isString())
            stored.idsMissing = true;
        stored.presets.append(std::move(*preset));
    }
    return stored;
}

} // namespace

PresetManager &PresetManager::shared()
{
    static PresetManager manager(Defaults::shared());
    return manager;
}

// The store is held by reference and must outlive the manager. Listening to it means that a change
// made past this class, straight in the settings, is announced too.
PresetManager::PresetManager(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    connect(&defaults, &Defaults::changed, this, &PresetManager::keySettingChanged);
}

// Changes to the option keys pass without a signal from here; only the list and the selection are
// announced.
void PresetManager::keySettingChanged(const QString &key)
{
    if (key == PresetSettings::savedCompressionPresets.key())
        emit savedPresetsChanged();
    else if (key == PresetSettings::selectedPresetId.key())
        emit selectedPresetIdChanged();
}

// Although const, this may write: when an id was missing, the decoded list goes through storeList,
// and the returned presets carry the same ids as the stored ones.
QList<CompressionPreset> PresetManager::savedPresets() const
{
    const StoredList stored = readStoredList(m_defaults);
    // The list is read often, so the same bad text is logged once in a row; a different bad text
    // is logged again.
    if (stored.unreadable > 0 && stored.text != m_warnedText) {
        m_warnedText = stored.text;
        qInfo("Warning: %d saved preset(s) could not be read and are not shown; the stored text is kept aside "
              "under \"%s\" before the list is next written",
              stored.unreadable, qPrintable(PresetSettings::savedCompressionPresetsBackup.key()));
    }
    // Ids given at this read are stored, so the preset can stay selected and be edited.
    if (stored.idsMissing)
        storeList(stored.presets);
    return stored.presets;
}

void PresetManager::setSavedPresets(const QList<CompressionPreset> &presets)
{
    storeList(presets);
}

// Reads the store again instead of relying on the caller, whose list holds just the records that
// decoded. The backup has to come before the write, which replaces the only other copy of the bad
// records.
void PresetManager::storeList(const QList<CompressionPreset> &presets) const
{
    const StoredList stored = readStoredList(m_defaults);
    if (stored.unreadable > 0)
        keepUnreadableTextAside(stored.text);
    ListStorage::write(m_defaults, PresetSettings::savedCompressionPresets.key(), presets);
}

// Appends the entire stored text, readable records included: with two good records and one bad,
// the backup entry holds all three. Earlier entries stay, and a text already there is not added
// twice.
void PresetManager::keepUnreadableTextAside(const QString &text) const
{
    const QString key = PresetSettings::savedCompressionPresetsBackup.key();
    QList<QString> texts = ListStorage::read<QString>(m_defaults, key);
    if (texts.contains(text))
        return;
    texts.append(text);
    if (ListStorage::write(m_defaults, key, texts))
        qInfo("Warning: saved presets that could not be read were kept aside under \"%s\"", qPrintable(key));
}

QString PresetManager::selectedPresetId() const
{
    return PresetSettings::selectedPresetId.value(m_defaults);
}

void PresetManager::setSelectedPresetId(const QString &id)
{
    PresetSettings::selectedPresetId.setValue(m_defaults, id);
}

// A saved preset that shares its id with a built-in one is never returned from here, as the
// built-in list is searched first.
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

// The counterpart of applyPreset: an option added to one must be added to the other, or it is lost
// between saving and applying. The caller has to store the result itself.
CompressionPreset PresetManager::makePreset(const QString &name) const
{
    CompressionPreset preset;
    preset.id = CompressionPreset::makeId();
    preset.name = name;
    preset.isBuiltIn = false;
    preset.imageQuality = PresetOptionSettings::imageQuality.value(m_defaults);
    preset.imageFormat = PresetOptionSettings::outputImageFormat.value(m_defaults);
    preset.imageSize = PresetOptionSettings::imageSize.value(m_defaults);
    preset.imageSizeValue = PresetOptionSettings::imageSizeValue.value(m_defaults);
    preset.videoQuality = PresetOptionSettings::videoQuality.value(m_defaults);
    preset.videoFormat = PresetOptionSettings::outputFormat.value(m_defaults);
    preset.videoDimension = PresetOptionSettings::videoDimension.value(m_defaults);
    preset.videoDimensionValue = PresetOptionSettings::videoDimensionValue.value(m_defaults);
    preset.removeAudio = PresetOptionSettings::removeAudio.value(m_defaults);
    preset.gifQuality = PresetOptionSettings::gifQuality.value(m_defaults);
    preset.gifDimension = PresetOptionSettings::gifDimension.value(m_defaults);
    preset.gifDimensionValue = PresetOptionSettings::gifDimensionValue.value(m_defaults);
    preset.pdfQuality = PresetOptionSettings::pdfQuality.value(m_defaults);
    preset.epubQuality = PresetOptionSettings::epubQuality.value(m_defaults);
    return preset;
}

// An id that matches no saved preset, such as a built-in one, removes nothing, yet the list is
// written back and a selection of that id is still cleared.
void PresetManager::deletePreset(const QString &id)
{
    QList<CompressionPreset> presets = savedPresets();
    presets.removeIf([&id](const CompressionPreset &preset) { return preset.id == id; });
    setSavedPresets(presets);
    if (selectedPresetId() == id)
        setSelectedPresetId(QString());
}

void PresetManager::updatePreset(const CompressionPreset &preset)
{
    QList<CompressionPreset> presets = savedPresets();
    const auto found = std::find_if(presets.begin(), presets.end(),
                                    [&preset](const CompressionPreset &saved) { return saved.id == preset.id; });
    // Leaving before the write means an unknown preset is neither added to the list nor applied,
    // even if its id is the selected one.
    if (found == presets.end())
        return;
    *found = preset;
    setSavedPresets(presets);
    if (selectedPresetId() == preset.id)
        applyPreset(preset);
}

// Takes the values from the argument without looking the preset up, so it works for built-in
// presets as well. Options are written one at a time, so a listener reacting in between can see
// some new values beside old ones.
void PresetManager::applyPreset(const CompressionPreset &preset)
{
    // The selection comes last: the main window's drift check may clear it while the options change.
    PresetOptionSettings::imageQuality.setValue(m_defaults, preset.imageQuality);
    PresetOptionSettings::outputImageFormat.setValue(m_defaults, preset.imageFormat);
    PresetOptionSettings::imageSize.setValue(m_defaults, preset.imageSize);
    PresetOptionSettings::imageSizeValue.setValue(m_defaults, preset.imageSizeValue);
    PresetOptionSettings::videoQuality.setValue(m_defaults, preset.videoQuality);
    PresetOptionSettings::outputFormat.setValue(m_defaults, preset.videoFormat);
    PresetOptionSettings::videoDimension.setValue(m_defaults, preset.videoDimension);
    PresetOptionSettings::videoDimensionValue.setValue(m_defaults, preset.videoDimensionValue);
    PresetOptionSettings::removeAudio.setValue(m_defaults, preset.removeAudio);
    PresetOptionSettings::gifQuality.setValue(m_defaults, preset.gifQuality);
    PresetOptionSettings::gifDimension.setValue(m_defaults, preset.gifDimension);
    PresetOptionSettings::gifDimensionValue.setValue(m_defaults, preset.gifDimensionValue);
    PresetOptionSettings::pdfQuality.setValue(m_defaults, preset.pdfQuality);
    PresetOptionSettings::epubQuality.setValue(m_defaults, preset.epubQuality);
    setSelectedPresetId(preset.id);
}
