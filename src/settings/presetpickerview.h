#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class PresetManager;
class QComboBox;
class QPushButton;

// The "Preset" row of the main window's options: shows which preset the
// options come from, applies a chosen one, and saves the current options as
// a new preset under a typed name.
class PresetPickerView : public QWidget
{
    Q_OBJECT
public:
    explicit PresetPickerView(QWidget *parent = nullptr);
    explicit PresetPickerView(PresetManager &manager, QWidget *parent = nullptr);

    QComboBox *picker() const { return m_picker; }
    QPushButton *saveButton() const { return m_save; }
    // The open "Save Preset" alert, or nullptr.
    QDialog *saveAlert() const { return m_saveAlert; }
    QLineEdit *nameField() const { return m_nameField; }

    // Opens the "Save Preset" alert with an empty name.
    void showSaveDialog();
    // Applies the preset with the id; "Custom" (no such preset) leaves the options as they are.
    void selectPreset(const QString &id);
    // Saves the current options under the trimmed name and selects the new preset; a blank name saves nothing.
    void saveCurrentAsPreset(const QString &name);

private:
    void showPresets();
    void showSelection();
    void chosen(int index);

    PresetManager &m_manager;
    QComboBox *m_picker = nullptr;
    QPushButton *m_save = nullptr;
    QPointer<QDialog> m_saveAlert;
    QPointer<QLineEdit> m_nameField;
};
