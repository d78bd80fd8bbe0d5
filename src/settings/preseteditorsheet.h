#pragma once

#include "core/compressionpreset.h"

#include <QDialog>

#include <optional>

class PresetEditorView;
class PresetManager;
class QMessageBox;

// The sheet that edits a copy of one saved preset and stores it on "Done".
// Built-in presets are not in the saved list, so they are never edited here.
class PresetEditorSheet : public QDialog
{
    Q_OBJECT
public:
    PresetEditorSheet(const QString &presetId, PresetManager &manager, QWidget *parent = nullptr);

    const QString &presetId() const { return m_presetId; }
    // The copy being edited; nothing when the id names no saved preset.
    const std::optional<CompressionPreset> &draft() const { return m_draft; }
    // The form; nullptr while there is no draft.
    PresetEditorView *editor() const { return m_editor; }

    // "Done": stores the draft (unless its name is blank) and closes the sheet.
    void saveAndClose();

private:
    void draftChanged(const CompressionPreset &preset);

    QString m_presetId;
    PresetManager &m_manager;
    std::optional<CompressionPreset> m_draft;
    PresetEditorView *m_editor = nullptr;
};
