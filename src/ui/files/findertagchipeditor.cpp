/*
 * Edits an ordered list of tag names through chips and a text field. Additions and removals by the
 * user both pass through change(), which stores the list, rebuilds the chips and then emits
 * tagsChanged(). setTags() does the same without the signal, so a host can write its stored value
 * back without starting a loop.
 */
#include "ui/files/findertagchipeditor.h"

#include "ui/files/chipflow.h"
#include "ui/files/tagchip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FinderTagChipEditor::FinderTagChipEditor(const QString &placeholder, QWidget *parent)
    : QWidget(parent)
    , m_chips(new QWidget(this))
    , m_flow(new ChipFlow(m_chips, 6, 6))
    , m_field(new QLineEdit(this))
    , m_add(new QPushButton(tr("Add"), this))
    , m_message(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_chips);
    m_chips->hide();

    auto *row = new QHBoxLayout;
    m_field->setPlaceholderText(placeholder);
    m_field->setAccessibleName(placeholder);
    m_field->setClearButtonEnabled(false);
    row->addWidget(m_field, 1);
    m_add->setAccessibleName(tr("Add"));
    row->addWidget(m_add);
    layout->addLayout(row);

    m_message->setWordWrap(true);
    QPalette warning = m_message->palette();
    warning.setColor(QPalette::WindowText, QColor(0xe0, 0x31, 0x2b));
    m_message->setPalette(warning);
    m_message->hide();
    layout->addWidget(m_message);

    // Enter works even while the Add button is disabled, so commitDraft() has to deal with a blank
    // field itself.
    connect(m_field, &QLineEdit::returnPressed, this, &FinderTagChipEditor::commitDraft);
    connect(m_add, &QPushButton::clicked, this, &FinderTagChipEditor::commitDraft);
    // A refusal message applies only to the text it was shown for, so the next edit hides it.
    connect(m_field, &QLineEdit::textChanged, this, [this] {
        m_message->hide();
        updateAddButton();
    });
    // The field starts out empty without a textChanged signal, so the button's first state is set
    // here.
    updateAddButton();
}

void FinderTagChipEditor::setTags(const QStringList &tags)
{
    // A host that answers tagsChanged() with the same list causes no second rebuild.
    if (tags == m_tags)
        return;
    m_tags = tags;
    rebuildChips();
}

QString FinderTagChipEditor::draft() const
{
    return m_field->text();
}

void FinderTagChipEditor::setDraft(const QString &text)
{
    m_field->setText(text);
}

void FinderTagChipEditor::commitDraft()
{
    const QString name = m_field->text().trimmed();
    if (name.isEmpty())
        return;
    if (name.contains(QLatin1Char(','))) {
        // File tags are kept comma-separated in one attribute.
        m_message->setText(tr("A tag name cannot contain a comma."));
        m_message->show();
        m_field->setFocus();
        return;
    }
    // The comparison is exact after trimming: " work " counts as "work", but "Work" is another
    // tag.
    if (!m_tags.contains(name)) {
        // The new list is built as a copy, because change() compares it with m_tags and would
        // return without a signal if m_tags were altered first.
        QStringList tags = m_tags;
        tags.append(name);
        change(tags);
    }
    // Clearing emits textChanged, which also disables the Add button.
    m_field->clear();
    m_field->setFocus();
}

void FinderTagChipEditor::removeTag(const QString &name)
{
    QStringList tags = m_tags;
    tags.removeAll(name);
    change(tags);
}

void FinderTagChipEditor::change(const QStringList &tags)
{
    if (tags == m_tags)
        return;
    // The list is stored before the signal, so a receiver that calls tags() reads the new one.
    m_tags = tags;
    rebuildChips();
    emit tagsChanged(m_tags);
}

void FinderTagChipEditor::rebuildChips()
{
    // The flow gives up the item only; the chip is still a child of m_chips and has to be deleted
    // on its own.
    while (QLayoutItem *item = m_flow->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Later: the chip whose button was pressed is still in its click.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (const QString &name : std::as_const(m_tags)) {
        auto *chip = new TagChip(name, m_chips);
        connect(chip, &TagChip::removeRequested, this, &FinderTagChipEditor::removeTag);
        m_flow->addWidget(chip);
    }
    m_chips->setVisible(!m_tags.isEmpty());
    m_flow->invalidate();
    updateGeometry();
}

void FinderTagChipEditor::updateAddButton()
{
    m_add->setEnabled(!m_field->text().trimmed().isEmpty());
}
