/*
 * Keeps two editors of one stored tag list in step. A change in the chip editor or the picker goes
 * through store(), which writes the list and hands it to both widgets. A change of the setting
 * from elsewhere arrives through Defaults::changed and goes through load(), which fills both
 * widgets from the stored list. m_storing keeps the two paths apart.
 */
#include "ui/files/defaultfindertagseditor.h"

#include "core/liststorage.h"
#include "platform/defaults.h"
#include "ui/files/findersystemtagspicker.h"
#include "ui/files/findertagchipeditor.h"

#include <QVBoxLayout>

namespace {
const QString kDefaultFinderTags = QStringLiteral("defaultFinderTags");
}

DefaultFinderTagsEditor::DefaultFinderTagsEditor(QWidget *parent)
    : DefaultFinderTagsEditor(Defaults::shared(), parent)
{
}

DefaultFinderTagsEditor::DefaultFinderTagsEditor(Defaults &defaults, QWidget *parent)
    : QWidget(parent)
    , m_defaults(defaults)
    , m_editor(new FinderTagChipEditor(tr("Add a tag…"), this))
    , m_picker(new FinderSystemTagsPicker(defaults, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_editor);
    layout->addWidget(m_picker);
    connect(m_editor, &FinderTagChipEditor::tagsChanged, this, &DefaultFinderTagsEditor::store);
    connect(m_picker, &FinderSystemTagsPicker::selectedChanged, this, &DefaultFinderTagsEditor::store);
    connect(&m_defaults, &Defaults::changed, this, [this](const QString &key) {
        if (key == kDefaultFinderTags && !m_storing)
            load();
    });
    load();
}

void DefaultFinderTagsEditor::load()
{
    const QStringList tags = ListStorage::read<QString>(m_defaults, kDefaultFinderTags);
    m_editor->setTags(tags);
    m_picker->setSelected(tags);
}

void DefaultFinderTagsEditor::store(const QStringList &tags)
{
    // The write can report a change of this same key before it returns; the flag keeps that report
    // from running load() in the middle of the store.
    m_storing = true;
    ListStorage::write<QString>(m_defaults, kDefaultFinderTags, tags);
    m_storing = false;
    m_editor->setTags(tags);
    m_picker->setSelected(tags);
}
