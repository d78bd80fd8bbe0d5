/*
 * Shows the built-in and the saved compression presets as two groups of rows, and runs the edit
 * and delete dialogs of the saved ones. The built-in rows are made once in the constructor, while
 * the saved rows are thrown away and rebuilt when the manager emits savedPresetsChanged. The
 * buttons of a saved row hand a copy of its preset to edit() or askToDelete(), which open a dialog
 * and return at once; the dialog's finished signal later clears the remembered preset. Summaries
 * are cut to two lines by an event filter that follows the width of their labels.
 */
#include "settings/presetsettingsview.h"

#include "app/secondarytext.h"
#include "app/themeicon.h"
#include "core/presetmanager.h"
#include "settings/preseteditorsheet.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int summaryLines = 2;
// Keeps the whole summary on its label, because the label's own text is replaced by the shortened
// one. Fitting from this text lets a label that grows show more again.
const char fullTextProperty[] = "fullText";
// Marks the labels that changeEvent() has to style again after a palette change.
const char secondaryProperty[] = "secondaryText";

QFont captionFont(const QFont &base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

// The text broken into lines that fit the width, the last kept line ending in "…" when some is left over.
QString fitToLines(const QString &text, const QFont &font, int width, int lines)
{
    // Without a width there is nothing to break against, so the text comes back whole.
    if (width <= 0)
        return text;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList kept;
    // Where the text not yet kept begins. Take two lines and 100 characters of which 60 fit on the
    // first: the loop keeps those, stops at the second line with rest at 60, and the other 40 go
    // to elidedText(), which shortens them only if they are too wide. If the first line takes all
    // 100, rest ends at 100 and nothing is added.
    int rest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The line has no length until its width is set, so this comes before textLength().
        line.setLineWidth(width);
        if (kept.size() == lines - 1) {
            rest = line.textStart();
            break;
        }
        kept.append(text.mid(line.textStart(), line.textLength()).trimmed());
        rest = text.size();
    }
    layout.endLayout();
    if (rest < text.size())
        kept.append(QFontMetrics(font).elidedText(text.mid(rest), Qt::ElideRight, width));
    return kept.join(QLatin1Char('\n'));
}

QIcon redTrashIcon()
{
    const QIcon symbol = ThemeIcon::themedOrTinted(QStringLiteral("edit-delete"),
                                                   QStringLiteral(":/icons/edit-delete.svg"), QPalette::ButtonText);
    QIcon red;
    for (const int side : {16, 24, 32}) {
        QPixmap pixmap = symbol.pixmap(side, side);
        QPainter painter(&pixmap);
        // SourceIn keeps the transparency of the symbol and replaces its colour, so the fill
        // reddens the drawn shape and not the square around it.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), QColor(0xe0, 0x40, 0x40));
        // Painting has to end before the pixmap is handed to the icon.
        painter.end();
        red.addPixmap(pixmap);
    }
    return red;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

PresetSettingsView::PresetSettingsView(QWidget *parent)
    : PresetSettingsView(PresetManager::shared(), parent)
{
}

// The manager is held by reference and must outlive the view.
PresetSettingsView::PresetSettingsView(PresetManager &manager, QWidget *parent)
    : QWidget(parent)
    , m_manager(manager)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto *content = new QWidget(scroll);
    auto *stack = new QVBoxLayout(content);
    // As the other pages of the settings window: the sections line up under the title.
    stack->setContentsMargins(16, 12, 16, 16);
    stack->setSpacing(14);
    auto *builtIn = new QGroupBox(tr("Built-in Presets"), content);
    m_builtInRows = new QVBoxLayout(builtIn);
    stack->addWidget(builtIn);
    auto *saved = new QGroupBox(tr("My Presets"), content);
    m_savedRows = new QVBoxLayout(saved);
    stack->addWidget(saved);
    stack->addStretch();
    scroll->setWidget(content);

    const QList<CompressionPreset> &builtIns = CompressionPreset::builtInPresets();
    for (int i = 0; i < builtIns.size(); ++i) {
        // A divider goes in before each row but the first, so three presets get two dividers.
        if (i > 0)
            m_builtInRows->addWidget(divider(builtIn));
        m_builtInRows->addWidget(presetRow(builtIns[i]));
    }
    showSavedPresets();
    // Connected after the first fill, so a change signalled during that first read does not fill
    // the list a second time.
    connect(&m_manager, &PresetManager::savedPresetsChanged, this, &PresetSettingsView::showSavedPresets);
}

// Puts the name over the summary on the left and, for a saved preset only, the two buttons on the
// right. The row has no parent until the caller adds it to a group's layout, so it must be added
// or deleted.
QWidget *PresetSettingsView::presetRow(const CompressionPreset &preset)
{
    auto *row = new QWidget;
    row->setObjectName(preset.isBuiltIn ? QStringLiteral("builtInPresetRow") : QStringLiteral("savedPresetRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = new QLabel(preset.displayName(), row);
    name->setObjectName(QStringLiteral("presetName"));
    // Otherwise QLabel guesses the format, and a name that looks like HTML would be rendered as
    // such.
    name->setTextFormat(Qt::PlainText);
    QFont nameFont = font();
    nameFont.setWeight(preset.isBuiltIn ? QFont::Medium : QFont::Normal);
    name->setFont(nameFont);
    texts->addWidget(name);
    auto *summary = new QLabel(row);
    summary->setObjectName(QStringLiteral("presetSummary"));
    summary->setTextFormat(Qt::PlainText);
    summary->setFont(captionFont(font()));
    summary->setProperty(fullTextProperty, preset.summary());
    // Taken from the full text, so a screen reader still gets what the two lines cut off.
    summary->setAccessibleName(preset.summary());
    summary->setText(preset.summary());
    // The label takes the width the row gives it and shows what fits on two lines.
    summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary->installEventFilter(this);
    styleSecondary(summary);
    texts->addWidget(summary);
    line->addLayout(texts, 1);

    if (!preset.isBuiltIn) {
        auto *edit = new QPushButton(tr("Edit"), row);
        // The lambda keeps its own copy of the preset, since the reference may not outlive this
        // call. The this-> is needed because the local button hides the method of the same name.
        connect(edit, &QPushButton::clicked, this, [this, preset] { this->edit(preset); });
        line->addWidget(edit);
        auto *trash = new QToolButton(row);
        trash->setIcon(redTrashIcon());
        trash->setAutoRaise(true);
        trash->setToolTip(tr("Delete"));
        trash->setAccessibleName(tr("Delete"));
        connect(trash, &QToolButton::clicked, this, [this, preset] { askToDelete(preset); });
        line->addWidget(trash);
    }
    return row;
}

void PresetSettingsView::clearSavedRows()
{
    // takeAt() hands over the layout item, which does not own its widget, so both are deleted. It
    // returns null once the layout is empty, which ends the loop.
    while (QLayoutItem *item = m_savedRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void PresetSettingsView::showSavedPresets()
{
    // Read before the rows go: the read may store ids given to old records and come back here.
    const QList<CompressionPreset> presets = m_manager.savedPresets();
    // Also removes the rows that a nested call may just have added, so no preset is listed twice.
    clearSavedRows();
    if (presets.isEmpty()) {
        auto *empty = new QLabel(tr("No saved presets yet. Use the Save button next to the Preset picker to save "
                                    "your current settings."));
        empty->setObjectName(QStringLiteral("emptyText"));
        empty->setWordWrap(true);
        styleSecondary(empty);
        m_savedRows->addWidget(empty);
        return;
    }
    for (int i = 0; i < presets.size(); ++i) {
        if (i > 0)
            m_savedRows->addWidget(divider(m_savedRows->parentWidget()));
        m_savedRows->addWidget(presetRow(presets[i]));
    }
}

void PresetSettingsView::styleSecondary(QLabel *label) const
{
    SecondaryText::apply(label, palette());
    label->setProperty(secondaryProperty, true);
}

void PresetSettingsView::fitSummary(QLabel *label)
{
    const QString fitted
        = fitToLines(label->property(fullTextProperty).toString(), label->font(), label->width(), summaryLines);
    // A resize that leaves the fitted text as it was does not set it again.
    if (label->text() != fitted)
        label->setText(fitted);
}

bool PresetSettingsView::eventFilter(QObject *watched, QEvent *event)
{
    // The label already has its new width when the filter runs. The event is passed on below, so
    // the label still handles it.
    if (event->type() == QEvent::Resize) {
        if (auto *label = qobject_cast<QLabel *>(watched))
            fitSummary(label);
    }
    return QWidget::eventFilter(watched, event);
}

void PresetSettingsView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        for (QLabel *label : findChildren<QLabel *>()) {
            if (label->property(secondaryProperty).toBool())
                styleSecondary(label);
        }
    }
    QWidget::changeEvent(event);
}

void PresetSettingsView::edit(const CompressionPreset &preset)
{
    m_editingPreset = preset;
    // The sheet gets the id, not the remembered copy. It deletes itself when closed, and the
    // QPointer then makes editorSheet() return nullptr again.
    m_editorSheet = new PresetEditorSheet(preset.id, m_manager, this);
    m_editorSheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_editorSheet, &QDialog::finished, this, [this] { m_editingPreset.reset(); });
    m_editorSheet->open();
}

QString PresetSettingsView::deleteMessage(const std::optional<CompressionPreset> &preset)
{
    if (!preset)
        return QString();
    return tr("Are you sure you want to delete \"%1\"?").arg(preset->displayName());
}

void PresetSettingsView::askToDelete(const CompressionPreset &preset)
{
    m_presetToDelete = preset;
    m_deleteAlert
        = new QMessageBox(QMessageBox::Warning, tr("Delete Preset"), tr("Delete Preset"), QMessageBox::NoButton, this);
    m_deleteAlert->setAttribute(Qt::WA_DeleteOnClose);
    // Qt creates the informative label only when such text is set, so this has to come before the
    // search for it by Qt's object name.
    m_deleteAlert->setInformativeText(deleteMessage(m_presetToDelete));
    // The name is the user's text: never read it as markup.
    if (auto *message = m_deleteAlert->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        message->setTextFormat(Qt::PlainText);
    QPushButton *remove = m_deleteAlert->addButton(tr("Delete"), QMessageBox::DestructiveRole);
    QPushButton *cancel = m_deleteAlert->addButton(tr("Cancel"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so opening the alert and pressing Enter or
    // Escape keeps the preset.
    m_deleteAlert->setDefaultButton(cancel);
    m_deleteAlert->setEscapeButton(cancel);
    // The buttons are custom ones, so the clicked button is compared instead of the result code.
    // Closing the alert in another way counts as Cancel.
    connect(m_deleteAlert, &QMessageBox::finished, this, [this, remove] {
        if (m_deleteAlert && m_deleteAlert->clickedButton() == remove)
            deleteConfirmed();
        else
            cancelDelete();
    });
    m_deleteAlert->open();
}

void PresetSettingsView::deleteConfirmed()
{
    // Does nothing when no deletion is pending. The rows are not touched here; they follow when
    // the manager emits savedPresetsChanged.
    if (m_presetToDelete)
        m_manager.deletePreset(m_presetToDelete->id);
    m_presetToDelete.reset();
}

void PresetSettingsView::cancelDelete()
{
    m_presetToDelete.reset();
}
