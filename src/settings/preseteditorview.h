#pragma once

#include "core/compressionpreset.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

// The form that edits one preset: its name and its fourteen options. It holds
// the preset being edited and says when any field changed; the id and the
// built-in flag are never touched.
class PresetEditorView : public QWidget
{
    Q_OBJECT
public:
    // Sizes a scale filter can take: never zero or negative, at most 16 bits.
    static constexpr int minimumSizeValue = 1;
    static constexpr int maximumSizeValue = 65535;

    explicit PresetEditorView(const CompressionPreset &preset, QWidget *parent = nullptr);

    const CompressionPreset &preset() const { return m_preset; }
    void setPreset(const CompressionPreset &preset);

signals:
    void presetChanged(const CompressionPreset &preset);

private:
    template<typename E>
    QComboBox *optionPicker(const QString &accessibleName, const QList<E> &values, E CompressionPreset::*field);
    QWidget *valueRow(const QString &accessibleName, int CompressionPreset::*field, QLabel *&unit);
    void alignLabelColumns();
    void fieldChanged();
    void updateConditionalRows();
    void showPreset();

    CompressionPreset m_preset;
    bool m_showing = false; // controls are being set from m_preset, not by the user
    QList<std::function<void()>> m_showers;

    QLineEdit *m_name = nullptr;
    QFormLayout *m_imageForm = nullptr;
    QFormLayout *m_videoForm = nullptr;
    QFormLayout *m_gifForm = nullptr;
    QWidget *m_imageSizeRow = nullptr;
    QWidget *m_videoDimensionRow = nullptr;
    QWidget *m_gifDimensionRow = nullptr;
    QLabel *m_imageSizeUnit = nullptr;
    QLabel *m_videoDimensionUnit = nullptr;
    QLabel *m_gifDimensionUnit = nullptr;
    QCheckBox *m_removeAudio = nullptr;
};
