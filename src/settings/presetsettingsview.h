#pragma once

#include "core/compressionpreset.h"
#include "settings/preseteditorsheet.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <optional>

class PresetManager;
class QLabel;
class QVBoxLayout;

// The "Presets" page of the settings window: the built-in presets, and the
// saved ones with "Edit" and delete. Presets are saved from the main window.
class PresetSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit PresetSettingsView(QWidget *parent = nullptr);
    explicit PresetSettingsView(PresetManager &manager, QWidget *parent = nullptr);

    // The preset whose editor sheet is open.
    const std::optional<CompressionPreset> &editingPreset() const { return m_editingPreset; }
    // The preset whose deletion awaits confirmation.
    const std::optional<CompressionPreset> &presetToDelete() const { return m_presetToDelete; }

    PresetEditorSheet *editorSheet() const { return m_editorSheet; }
    QMessageBox *deleteAlert() const { return m_deleteAlert; }

    void edit(const CompressionPreset &preset);
    void askToDelete(const CompressionPreset &preset);
    void deleteConfirmed();
    void cancelDelete();

    // "Are you sure you want to delete "name"?", or empty without a preset.
    static QString deleteMessage(const std::optional<CompressionPreset> &preset);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *presetRow(const CompressionPreset &preset);
    void showSavedPresets();
    void clearSavedRows();
    void fitSummary(QLabel *label);
    void styleSecondary(QLabel *label) const;

    PresetManager &m_manager;
    std::optional<CompressionPreset> m_editingPreset;
    std::optional<CompressionPreset> m_presetToDelete;
    QPointer<PresetEditorSheet> m_editorSheet;
    QPointer<QMessageBox> m_deleteAlert;

    QVBoxLayout *m_builtInRows = nullptr;
    QVBoxLayout *m_savedRows = nullptr;
};
