/*
 * Finds a saved preset by its id, lets an embedded form edit a copy and hands that copy to the
 * manager on "Done". Each change in the form replaces the draft through draftChanged(), so closing
 * the sheet in another way leaves the saved preset as it was.
 */
#include "settings/preseteditorsheet.h"

#include "app/closeshortcut.h"
#include "core/presetmanager.h"
#include "settings/preseteditorview.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

PresetEditorSheet::PresetEditorSheet(const QString &presetId, PresetManager &manager, QWidget *parent)
    : QDialog(parent)
    , m_presetId(presetId)
    , m_manager(manager)
{
    CloseShortcut::install(this);
    setMinimumSize(400, 500);
    resize(450, 600);

    // If no id matches, the draft stays empty: the sheet then has no form, and "Done" merely
    // closes it.
    for (const CompressionPreset &preset : m_manager.savedPresets()) {
        if (preset.id == m_presetId) {
            m_draft = preset;
            break;
        }
    }

    auto *stack = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    if (m_draft) {
        m_editor = new PresetEditorView(*m_draft, scroll);
        // The form shows sizes within range; the draft is what it shows.
        m_draft = m_editor->preset();
        connect(m_editor, &PresetEditorView::presetChanged, this, &PresetEditorSheet::draftChanged);
        // The scroll area takes ownership of the form.
        scroll->setWidget(m_editor);
    }
    stack->addWidget(scroll, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *done = buttons->addButton(tr("Done"), QDialogButtonBox::AcceptRole);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &PresetEditorSheet::saveAndClose);
    stack->addWidget(buttons);

    // Names come from the user and are shown as they are.
    setWindowTitle(m_draft ? m_draft->name : tr("Edit Preset"));
}

void PresetEditorSheet::draftChanged(const CompressionPreset &preset)
{
    m_draft = preset;
    // The title follows the name as it is typed, before any trimming.
    setWindowTitle(preset.name);
}

void PresetEditorSheet::saveAndClose()
{
    if (m_draft) {
        CompressionPreset preset = *m_draft;
        // Only the copy is trimmed, so the field keeps what was typed: " Web " is stored as "Web",
        // and a name of spaces alone is refused below.
        preset.name = preset.name.trimmed();
        if (preset.name.isEmpty()) {
            auto *alert = new QMessageBox(QMessageBox::Warning, tr("Invalid value"), tr("Invalid value"),
                                          QMessageBox::Ok, this);
            alert->setInformativeText(tr("Enter a name for this preset."));
            alert->setAttribute(Qt::WA_DeleteOnClose);
            // open() returns at once, and the return after it keeps the sheet open with the draft
            // intact.
            alert->open();
            return;
        }
        m_manager.updatePreset(preset);
    }
    accept();
}
