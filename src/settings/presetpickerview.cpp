/*
 * Offers the presets in a combo box whose entries carry the preset ids, and keeps it in step with
 * the manager through two signals: one rebuilds the list, the other moves the selection. A user's
 * choice runs through chosen(), which records the id in the manager and then applies the preset.
 * Saving asks for a name in a dialog, adds a new preset to the saved list, selects it and applies
 * it by the same lookup.
 */
#include "settings/presetpickerview.h"

#include "app/closeshortcut.h"
#include "core/presetmanager.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Section headings in the menu: shown, never chosen.
void addHeading(QComboBox *picker, const QString &text)
{
    picker->insertSeparator(picker->count());
    picker->addItem(text);
    // A combo box uses a QStandardItemModel unless it is given another model, and flags and font
    // are set on that model's items.
    auto *model = qobject_cast<QStandardItemModel *>(picker->model());
    QStandardItem *item = model->item(picker->count() - 1);
    // Without flags the item is neither enabled nor selectable, so mouse and keyboard cannot
    // choose it.
    item->setFlags(Qt::NoItemFlags);
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
}

} // namespace

PresetPickerView::PresetPickerView(QWidget *parent)
    : PresetPickerView(PresetManager::shared(), parent)
{
}

PresetPickerView::PresetPickerView(PresetManager &manager, QWidget *parent)
    : QWidget(parent)
    , m_manager(manager)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("Preset"), this);
    row->addWidget(label);

    m_save = new QPushButton(tr("Save"), this);
    m_save->setToolTip(tr("Save current settings as preset"));
    m_save->setAccessibleName(tr("Save"));
    m_save->setAccessibleDescription(tr("Save current settings as preset"));
    connect(m_save, &QPushButton::clicked, this, &PresetPickerView::showSaveDialog);
    row->addWidget(m_save);
    row->addStretch(1);

    m_picker = new QComboBox(this);
    m_picker->setAccessibleName(tr("Preset"));
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(m_picker);
    row->addWidget(m_picker);
    // activated is emitted for the user's choice but not for setCurrentIndex(), so showSelection()
    // cannot cause a preset to be applied.
    connect(m_picker, &QComboBox::activated, this, &PresetPickerView::chosen);

    showPresets();
    connect(&m_manager, &PresetManager::savedPresetsChanged, this, &PresetPickerView::showPresets);
    connect(&m_manager, &PresetManager::selectedPresetIdChanged, this, &PresetPickerView::showSelection);
}

void PresetPickerView::showPresets()
{
    // Read first: the read may store ids given to old records and come back here.
    const QList<CompressionPreset> saved = m_manager.savedPresets();
    // Clearing also drops the current entry, which is why showSelection() runs at the end.
    m_picker->clear();
    m_picker->addItem(tr("Custom"), QString());
    addHeading(m_picker, tr("Built-in"));
    for (const CompressionPreset &preset : CompressionPreset::builtInPresets())
        m_picker->addItem(preset.displayName(), preset.id);
    // Without saved presets the heading is left out, so no empty section appears.
    if (!saved.isEmpty()) {
        addHeading(m_picker, tr("My Presets"));
        for (const CompressionPreset &preset : saved)
            m_picker->addItem(preset.displayName(), preset.id);
    }
    showSelection();
}

void PresetPickerView::showSelection()
{
    // An id that names no item marks none.
    m_picker->setCurrentIndex(m_picker->findData(m_manager.selectedPresetId()));
}

void PresetPickerView::chosen(int index)
{
    const QString id = m_picker->itemData(index).toString();
    // Choosing the entry that is already selected does not apply its preset again.
    if (id == m_manager.selectedPresetId())
        return;
    m_manager.setSelectedPresetId(id);
    selectPreset(id);
}

void PresetPickerView::selectPreset(const QString &id)
{
    // An id for which the manager has no preset changes no settings.
    if (const std::optional<CompressionPreset> preset = m_manager.preset(id))
        m_manager.applyPreset(*preset);
}

void PresetPickerView::showSaveDialog()
{
    // At most one save dialog stays open: an earlier one is closed before the new one takes its
    // place.
    if (m_saveAlert)
        m_saveAlert->close();
    auto *alert = new QDialog(this);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowTitle(tr("Save Preset"));
    CloseShortcut::install(alert);
    alert->setMinimumWidth(320);
    auto *stack = new QVBoxLayout(alert);
    auto *title = new QLabel(tr("Save Preset"), alert);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    stack->addWidget(title);
    stack->addWidget(new QLabel(tr("Enter a name for this preset."), alert));
    auto *name = new QLineEdit(alert);
    name->setPlaceholderText(tr("Preset name"));
    name->setAccessibleName(tr("Preset name"));
    stack->addWidget(name);
    // An empty name would save nothing: say so and keep the alert open.
    auto *message = new QLabel(tr("Type a name to save the preset."), alert);
    message->setObjectName(QStringLiteral("emptyNameMessage"));
    QPalette red = message->palette();
    red.setColor(QPalette::WindowText, QColor(0xd7, 0x3a, 0x32));
    message->setPalette(red);
    message->hide();
    stack->addWidget(message);
    // The hint disappears as soon as the user types again.
    connect(name, &QLineEdit::textEdited, message, &QWidget::hide);
    auto *buttons = new QDialogButtonBox(alert);
    QPushButton *save = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
    save->setDefault(true);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    stack->addWidget(buttons);
    // The button leads to this test instead of straight to accept(), so a name of spaces alone
    // shows the hint and leaves the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, alert, [alert, name, message] {
        if (name->text().trimmed().isEmpty()) {
            message->show();
            name->setFocus();
            return;
        }
        alert->accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, alert, &QDialog::reject);
    // Runs only after the name has passed the test. Deletion on close is deferred, so the field
    // can still be read here.
    connect(alert, &QDialog::accepted, this, [this, name] { saveCurrentAsPreset(name->text()); });
    m_saveAlert = alert;
    m_nameField = name;
    // open() returns at once; the result arrives through the accepted signal connected above.
    alert->open();
}

void PresetPickerView::saveCurrentAsPreset(const QString &name)
{
    // Trimmed here as well, since the dialog tests the name but passes it on as typed: " Web " is
    // saved as "Web".
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    const CompressionPreset preset = m_manager.makePreset(trimmed);
    QList<CompressionPreset> saved = m_manager.savedPresets();
    saved.append(preset);
    // The list is stored before the id is selected, so the entry exists when showSelection() looks
    // for it; in the other order the id would match no item at first.
    m_manager.setSavedPresets(saved);
    m_manager.setSelectedPresetId(preset.id);
    selectPreset(preset.id);
}
