/*
 * Keeps a form and the stored output settings in step, in both directions. The picker, name field,
 * buttons and checkboxes send the user's edits to the controller or straight into its Defaults;
 * refresh() reads the same places and sets the widgets from them. The constructor builds the rows
 * once, connects changes of the controller, the input list and the Defaults to refresh(), and
 * calls it last, when the widgets it touches exist. Since one edit can come back as a refresh, the
 * handlers and refresh() are written so that setting a widget does not count as a new edit.
 */
#include "ui/main/views/outputsectionview.h"

#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "jobs/outputfolder.h"
#include "platform/defaults.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/compresssettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Dims the text through the palette role used for placeholders, so the colour follows the theme.
// The scale multiplies the point size the label starts with: 0.85 turns 10 pt into 8.5 pt.
QLabel *secondaryLabel(const QString &text, QWidget *parent, qreal scale = 1.0)
{
    auto *label = new QLabel(text, parent);
    if (scale != 1.0) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * scale);
        label->setFont(font);
    }
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

OutputSectionView::OutputSectionView(CompressController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_picker(new QComboBox(this))
    , m_removeInputs(new QCheckBox(this))
    , m_sleep(new QCheckBox(tr("Sleep when finished"), this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *pickerRow = new QHBoxLayout;
    auto *pickerLabel = new QLabel(tr("Output folder"), this);
    pickerLabel->setBuddy(m_picker);
    m_picker->setAccessibleName(pickerLabel->text());
    // The enum value travels as item data, so the row order carries no meaning: the handler below
    // and refresh() both go through the data, not the row number.
    for (OutputFolder folder : allCases<OutputFolder>())
        m_picker->addItem(title(folder), int(folder));
    // The activated signal comes from a choice by the user, not from setCurrentIndex(), so
    // refresh() can move the picker without writing the setting again.
    connect(m_picker, &QComboBox::activated, this,
            [this](int index) { m_controller.setOutputFolder(OutputFolder(m_picker->itemData(index).toInt())); });
    pickerRow->addWidget(pickerLabel);
    pickerRow->addStretch();
    pickerRow->addWidget(m_picker);
    column->addLayout(pickerRow);

    m_nestedRow = new QWidget(this);
    auto *nested = new QHBoxLayout(m_nestedRow);
    nested->setContentsMargins(0, 0, 0, 0);
    nested->addWidget(secondaryLabel(tr("Folder name"), m_nestedRow, 0.85));
    nested->addStretch();
    m_nestedName = new QLineEdit(m_nestedRow);
    m_nestedName->setPlaceholderText(QStringLiteral("compressed"));
    m_nestedName->setAlignment(Qt::AlignRight);
    m_nestedName->setAccessibleName(tr("Folder name"));
    // textEdited, unlike textChanged, stays silent on setText(), so the text refresh() puts in is
    // not sent back to the controller.
    connect(m_nestedName, &QLineEdit::textEdited, &m_controller, &CompressController::setNestedFolderNameText);
    nested->addWidget(m_nestedName);
    column->addWidget(m_nestedRow);

    column->addWidget(m_customRow = makePathRow(m_customPath, [this] { m_controller.chooseCustomOutputFolder(); }));
    column->addWidget(m_mirrorRow = makePathRow(m_mirrorPath, [this] { m_controller.chooseMirrorDestination(); }));

    // While mirroring, the box shows off whatever is stored, so its state must not be written over
    // the stored choice.
    connect(m_removeInputs, &QCheckBox::toggled, this, [this](bool on) {
        if (JobSettings::outputFolder.value(m_controller.defaults()) != OutputFolder::mirror)
            CompressSettings::removeFileAfterCompress.setValue(m_controller.defaults(), on);
    });
    connect(m_sleep, &QCheckBox::toggled, this,
            [this](bool on) { JobSettings::sleepWhenFinish.setValue(m_controller.defaults(), on); });
    column->addWidget(m_removeInputs);
    column->addWidget(m_sleep);

    connect(&m_controller, &CompressController::stateChanged, this, &OutputSectionView::refresh);
    connect(&m_controller.jobManager(), &JobManager::inputFileURLsChanged, this, &OutputSectionView::refresh);
    connect(&m_controller.defaults(), &Defaults::changed, this, &OutputSectionView::refresh);
    refresh();
}

// Builds a row with a path and a button that runs the given change function. The label is handed
// back through the reference, so the caller's member is set by the time the row is returned;
// refresh() fills in its text.
QWidget *OutputSectionView::makePathRow(QLabel *&path, const std::function<void()> &change)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    path = secondaryLabel(QString(), row);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path->setWordWrap(true);
    // A long path without places to wrap would otherwise force the whole column to be as wide as
    // the path.
    path->setMinimumWidth(1);
    auto *button = new QPushButton(tr("Change"), row);
    button->setAccessibleName(tr("Change folder"));
    connect(button, &QPushButton::clicked, this, change);
    layout->addWidget(path, 1);
    layout->addWidget(button);
    return row;
}

// Sets each widget from the stored state. It may run at any time, also while the user is typing,
// so it must not disturb a field that is already right.
void OutputSectionView::refresh()
{
    const Defaults &defaults = m_controller.defaults();
    const OutputFolder folder = JobSettings::outputFolder.value(defaults);
    m_picker->setCurrentIndex(m_picker->findData(int(folder)));

    const bool nested = folder == OutputFolder::nested;
    // The name is loaded only on the step from another placement to the nested one; later
    // refreshes leave a half-typed name alone. The flag is updated before the load, so a refresh
    // caused by the load itself does not load again.
    const bool newlyShown = nested && !m_nestedRowWasShown;
    m_nestedRowWasShown = nested;
    if (newlyShown)
        m_controller.loadNestedFolderNameText();
    m_nestedRow->setVisible(nested);
    // setText() moves the cursor to the end, so equal text is left untouched; otherwise typing in
    // the middle of the name would make the cursor jump.
    if (m_nestedName->text() != m_controller.nestedFolderNameText())
        m_nestedName->setText(m_controller.nestedFolderNameText());

    const QString custom = JobSettings::customOutputFolder.value(defaults);
    // Choosing the placement is not enough: the row stays hidden until a folder is stored too. The
    // mirror row follows the same rule.
    m_customRow->setVisible(folder == OutputFolder::custom && !custom.isEmpty());
    m_customPath->setText(OutputFolderChecks::displayPath(custom));
    const QString mirror = JobSettings::mirrorDestinationFolder.value(defaults);
    m_mirrorRow->setVisible(folder == OutputFolder::mirror && !mirror.isEmpty());
    m_mirrorPath->setText(OutputFolderChecks::displayPath(mirror));

    const bool several = m_controller.jobManager().inputFileURLs().size() >= 2;
    m_removeInputs->setText(several ? tr("Remove input files") : tr("Remove input file"));
    m_removeInputs->setAccessibleName(m_removeInputs->text());
    m_sleep->setAccessibleName(m_sleep->text());
    {
        // A mirrored run never removes inputs: the switch shows off and keeps the stored value.
        const QSignalBlocker blocker(m_removeInputs);
        const bool mirrored = folder == OutputFolder::mirror;
        m_removeInputs->setChecked(!mirrored && CompressSettings::removeFileAfterCompress.value(defaults));
        m_removeInputs->setEnabled(!mirrored);
    }
    // Holds until the method ends. Without it setChecked() would emit toggled and write the value
    // back into the Defaults being read.
    const QSignalBlocker blocker(m_sleep);
    m_sleep->setChecked(JobSettings::sleepWhenFinish.value(defaults));
}
