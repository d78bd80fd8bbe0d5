/*
 * Builds the settings page for what happens to files around a compression run and keeps it in step
 * with the stored settings. Toggles, pickers and number fields read and write the shared Defaults,
 * while the name template is stored only on Update or Return, after a check. The Defaults change
 * signal leads back to the refresh methods, so changes made elsewhere also update captions, the
 * depth row and the Update button. Those methods use widgets made by the constructor and its
 * helpers, so the widgets must exist before the signal is connected.
 */
#include "settings/filemanagementsettingsview.h"

#include "settings/nameformathelpbutton.h"

#include "settings/filenameformat.h"
#include "settings/settingbinding.h"
#include "settings/wholenumberfield.h"
#include "ui/files/defaultfindertagseditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// Only informs: no result is read, so the toggle stays on however the box is closed. exec() blocks
// until then.
void showRemoveFileWarning(QWidget *parent)
{
    QMessageBox box(QMessageBox::Warning, FileManagementSettingsView::tr("Warning!"),
                    FileManagementSettingsView::tr(
                        "Please note that the compressed video may not retain the same level of quality as the "
                        "original. Therefore, it is advisable not to substitute the original video with its "
                        "compressed version for storage purposes.\n\nYou can find the removed video in the Trash "
                        "bin."),
                    QMessageBox::NoButton, parent);
    box.addButton(FileManagementSettingsView::tr("Understood"), QMessageBox::AcceptRole);
    box.exec();
}

// Holds the one replaceable warning for the process. Returning a reference to the local static
// lets setRemoveFileWarning() overwrite what the toggle's callback later calls.
FileManagementSettingsView::Warning &warningHook()
{
    static FileManagementSettingsView::Warning warning = showRemoveFileWarning;
    return warning;
}

// Both numbers are Int settings: larger ones would not read back.
constexpr qint64 intLimit = std::numeric_limits<int>::max();

} // namespace

void FileManagementSettingsView::setRemoveFileWarning(Warning warning)
{
    // An empty function restores the built-in box, because calling an empty std::function would
    // throw std::bad_function_call.
    warningHook() = warning ? std::move(warning) : Warning(showRemoveFileWarning);
}

FileManagementSettingsView::FileManagementSettingsView(QWidget *parent)
    : SettingsForm(parent)
{
    using namespace SettingBinding;
    namespace Keys = FileManagementSettings;
    addSection();
    bindToggle(
        addToggle(tr("Remove input files after compressing"), tr("You can find the removed file in the Trash bin.")),
        Keys::removeFileAfterCompress, [this](bool on) {
            Defaults &defaults = Defaults::shared();
            if (!on || !Keys::shouldShowRemoveFileWarning.value(defaults))
                return;
            // Cleared before the warning opens, since exec() goes on processing events: whatever
            // reads the key in the meantime already finds the warning used up.
            Keys::shouldShowRemoveFileWarning.setValue(defaults, false);
            warningHook()(this);
        });
    bindToggle(addToggle(tr("Copy output files to clipboard")), Keys::copyOutputFilesToClipboard);
    addTagRows();

    addSection();
    const QString positive = tr("Value must be a positive integer");
    // The getter reads Defaults on each call instead of capturing a number, so it follows changes
    // made elsewhere. The cast to int relies on the field keeping values within intLimit,
    // 2147483647 for a 32-bit int. The suffix is looked up for translation with its leading space,
    // which is then trimmed off.
    m_thumbnailLimit = new WholeNumberField(
        tr("Thumbnail preview limit"), tr(" files").trimmed(),
        {[] { return qint64(Keys::thumbnailPreviewLimit.value(Defaults::shared())); },
         [](qint64 value) { Keys::thumbnailPreviewLimit.setValue(Defaults::shared(), int(value)); }, intLimit,
         positive},
        this);
    addRow(labelledRow(new QLabel(tr("Thumbnail preview limit"), this), {m_thumbnailLimit}));

    QComboBox *drop = addPicker(tr("On drop files and folders into main window"));
    bindPicker(drop, Keys::onDropBehavior, allCases<OnDropBehavior>());
    m_dropCaption = addCaption(QString());

    QComboBox *subfolders = addPicker(tr("Include files in subfolders recursively"));
    bindPicker(subfolders, Keys::subfolderProcessing, allCases<SubfolderProcessing>());
    m_depth = new WholeNumberField(
        tr("Max depth"), QString(),
        {[] { return qint64(Keys::subfolderProcessingLimit.value(Defaults::shared())); },
         [](qint64 value) { Keys::subfolderProcessingLimit.setValue(Defaults::shared(), int(value)); }, intLimit,
         positive},
        this);
    auto *depthLayout = labelledRow(makeCaption(tr("Max depth"), this), {m_depth});
    // A layout cannot be hidden, so the row is wrapped in a widget that refreshDepthRow() can show
    // or hide with its label and field together.
    m_depthRow = makeRowWidget(depthLayout, this);
    addRow(m_depthRow);

    // Must come before the connection below: a change of the name template calls refreshFormat(),
    // which uses the field, button and labels created here.
    addFormatRows();
    finish();

    // The signal reports only later changes, so the caption and the depth row get their first
    // state from direct calls.
    refreshDropCaption();
    refreshDepthRow();
    connect(&Defaults::shared(), &Defaults::changed, this, [this](const QString &key) {
        if (key == Keys::onDropBehavior.key())
            refreshDropCaption();
        else if (key == Keys::subfolderProcessing.key())
            refreshDepthRow();
        else if (key == Keys::outputFileNameFormat.key())
            refreshFormat();
    });
}

void FileManagementSettingsView::addTagRows()
{
    m_applyTags = addToggle(tr("Apply tags to compressed files"));
    m_tagGroup = new QWidget(this);
    auto *tags = new QVBoxLayout(m_tagGroup);
    // Indents the group below its checkbox by the checkbox's height plus 2: a height of 20 gives a
    // left margin of 22.
    tags->setContentsMargins(m_applyTags->sizeHint().height() + 2, 0, 0, 0);
    tags->addWidget(new DefaultFinderTagsEditor(m_tagGroup));
    tags->addWidget(makeCaption(tr("Existing tags on the original file are preserved."), m_tagGroup));
    addRow(m_tagGroup);
    auto *fade = new QGraphicsOpacityEffect(m_tagGroup);
    // The widget takes ownership of the effect and holds only one. Setting another would delete
    // this one and leave the pointer captured by dim dangling.
    m_tagGroup->setGraphicsEffect(fade);
    const auto dim = [this, fade](bool on) {
        m_tagGroup->setEnabled(on);
        fade->setOpacity(on ? 1.0 : 0.5);
    };
    SettingBinding::bindToggle(m_applyTags, FileManagementSettings::applyFinderTagsAfterCompress, dim);
    // With m_tagGroup as context, the connection ends when the group is destroyed. dim only sets
    // state from its argument, so running it more than once for the same toggle changes nothing
    // further.
    connect(m_applyTags, &QCheckBox::toggled, m_tagGroup, dim);
    // Connecting does not replay the checkbox's present state, so the group is set to match it
    // here.
    dim(m_applyTags->isChecked());
}

void FileManagementSettingsView::addFormatRows()
{
    addSection();
    auto *title = new QLabel(tr("Output file name format"), this);
    auto *help = new NameFormatHelpButton(this);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(title);
    titleRow->addWidget(help);
    titleRow->addStretch(1);
    addRow(titleRow);

    m_format = new QLineEdit(FileManagementSettings::outputFileNameFormat.value(Defaults::shared()), this);
    m_format->setAccessibleName(title->text());
    m_format->setPlaceholderText(QStringLiteral("_{quality}"));
    m_formatUpdate = new QPushButton(tr("Update"), this);
    m_formatUpdate->setAccessibleName(tr("Update %1").arg(title->text()));
    auto *fieldRow = new QHBoxLayout;
    fieldRow->addWidget(m_format, 1);
    fieldRow->addWidget(m_formatUpdate);
    addRow(fieldRow);
    m_formatRefusal = addCaption(QString());
    // Changes a copy of the label's palette in one role, the one QLabel draws its text with, so
    // the other colours stay as they were.
    QPalette warning = m_formatRefusal->palette();
    warning.setColor(QPalette::WindowText, QColor(0xd0, 0x30, 0x30));
    m_formatRefusal->setPalette(warning);
    m_formatRefusal->setProperty("settingsCaption", false);
    m_firstExample = addCaption(QString());
    m_secondExample = addCaption(QString());
    connect(m_format, &QLineEdit::textChanged, this, &FileManagementSettingsView::refreshFormat);
    connect(m_format, &QLineEdit::returnPressed, this, &FileManagementSettingsView::commitFormat);
    connect(m_formatUpdate, &QPushButton::clicked, this, &FileManagementSettingsView::commitFormat);
    // The initial text was set before textChanged was connected, so the button, refusal and
    // examples need this first call.
    refreshFormat();
}

bool FileManagementSettingsView::commitFormat()
{
    const QString text = m_format->text();
    // Return reaches this method even while the Update button is disabled, so the check cannot be
    // left to the button.
    if (!FileNameFormat::refusal(text).isEmpty())
        return false;
    FileManagementSettings::outputFileNameFormat.setValue(Defaults::shared(), text);
    // The text now equals the stored template, so this call disables Update.
    refreshFormat();
    return true;
}

// Works from the text being edited and never replaces it, so a template stored elsewhere does not
// wipe out unfinished typing.
void FileManagementSettingsView::refreshFormat()
{
    const QString text = m_format->text();
    const QString refusal = FileNameFormat::refusal(text);
    m_formatRefusal->setText(refusal);
    m_formatRefusal->setVisible(!refusal.isEmpty());
    // With "_{quality}" stored, typing "_x" enables Update, and typing the stored text again or
    // "a/b" disables it.
    m_formatUpdate->setEnabled(refusal.isEmpty()
                               && text != FileManagementSettings::outputFileNameFormat.value(Defaults::shared()));
    // Examples are shown for refused text too. For "_{quality}" they end in "input1_Good.mp4" and
    // "input2_Good.mov".
    m_firstExample->setText(tr("Example: input1.mov → ") + FileNameFormat::firstExample(text));
    m_secondExample->setText(tr("Example: input2.mov → ") + FileNameFormat::secondExample(text));
}

// The caption names the opposite of the stored behaviour: when drops replace, Alt appends; with
// any other value, Alt replaces.
void FileManagementSettingsView::refreshDropCaption()
{
    const bool replace = FileManagementSettings::onDropBehavior.value(Defaults::shared()) == OnDropBehavior::replace;
    m_dropCaption->setText(replace ? tr("Hold Alt key to append files.") : tr("Hold Alt key to replace files."));
}

void FileManagementSettingsView::refreshDepthRow()
{
    const bool custom
        = FileManagementSettings::subfolderProcessing.value(Defaults::shared()) == SubfolderProcessing::custom;
    // Reloads the number only when the row is about to reappear, so an edit in a row already
    // showing is left alone. isVisibleTo(this) ignores whether the page itself is on screen, where
    // isVisible() would be false for a page not shown.
    if (custom && !m_depthRow->isVisibleTo(this))
        m_depth->reload();
    m_depthRow->setVisible(custom);
}
