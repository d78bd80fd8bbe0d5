#pragma once

#include <QWidget>

class Defaults;
class FinderSystemTagsPicker;
class FinderTagChipEditor;

// The default file tags as the settings page edits them: the chip editor
// (placeholder "Add a tag…") over the picker of tags used before, both bound
// to "defaultFinderTags". Every change is stored at once; a change of the
// setting from elsewhere is shown.
class DefaultFinderTagsEditor : public QWidget
{
    Q_OBJECT
public:
    explicit DefaultFinderTagsEditor(QWidget *parent = nullptr);
    explicit DefaultFinderTagsEditor(Defaults &defaults, QWidget *parent = nullptr);

    FinderTagChipEditor *chipEditor() const { return m_editor; }
    FinderSystemTagsPicker *picker() const { return m_picker; }

private:
    void load();
    void store(const QStringList &tags);

    Defaults &m_defaults;
    FinderTagChipEditor *m_editor;
    FinderSystemTagsPicker *m_picker;
    bool m_storing = false;
};
