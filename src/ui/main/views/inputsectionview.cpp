/*
 * Shows the header of the input side and the rows that decide which files count as input:
 * subfolders, depth and file types. The make functions build the rows once, and refresh() then
 * sets their texts, visibility and enabled state from the controller, the queue and the stored
 * settings. User actions go to the controller, and the view follows through the change signals.
 * Since refresh() writes to the same widgets that report user actions, the connections either use
 * signals that fire for the user alone or are blocked during the write.
 */
#include "ui/main/views/inputsectionview.h"

#include "app/themeicon.h"
#include "core/filehelpers.h"
#include "core/settingsoptions.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "platform/defaults.h"
#include "ui/main/compresssettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Kind = CompressController::InputKind;
// Sets the order of the check boxes and of the names in the summary. A kind left out here gets no
// box and is not counted in the summary.
constexpr Kind allKinds[] = {Kind::images, Kind::videos, Kind::gifs, Kind::pdfs, Kind::epubs};

// Calls the class's tr() because a free function has none of its own; the texts then share the
// translation context of the section. A value outside the listed kinds gives an empty string.
QString summaryName(Kind kind)
{
    switch (kind) {
    case Kind::images:
        return InputSectionView::tr("Images");
    case Kind::videos:
        return InputSectionView::tr("Videos");
    case Kind::gifs:
        return InputSectionView::tr("GIFs");
    case Kind::pdfs:
        return InputSectionView::tr("PDFs");
    case Kind::epubs:
        return InputSectionView::tr("EPUBs");
    }
    return {};
}

QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont small = label->font();
    // Relative to the inherited font, so a 10 point font gives an 8.5 point caption.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QHBoxLayout *rowLayout(QWidget *row)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

InputSectionView::InputSectionView(CompressController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makeHeaderRow());
    column->addWidget(m_subfolderRow = makeSubfolderRow());
    column->addWidget(m_depthRow = makeDepthRow());
    column->addWidget(m_fileTypesRow = makeFileTypesRow());

    JobManager &queue = m_controller.jobManager();
    connect(&m_controller, &CompressController::stateChanged, this, &InputSectionView::refresh);
    connect(&queue, &JobManager::inputFileURLsChanged, this, &InputSectionView::refresh);
    connect(&queue, &JobManager::isRunningChanged, this, &InputSectionView::refresh);
    // The rows read these settings directly, so a change made elsewhere has to reach them as well.
    // The prefix covers every key that begins with it; other keys are ignored here.
    connect(&m_controller.defaults(), &Defaults::changed, this, [this](const QString &key) {
        if (key == QLatin1String("outputFolder") || key.startsWith(QLatin1String("subfolderProcessing")))
            refresh();
    });
    // Must come last: it touches widgets from all four rows.
    refresh();
}

// The plural form also serves zero, giving "Input files (0)".
QString InputSectionView::titleFor(qsizetype inputCount)
{
    if (inputCount == 1)
        return tr("Input file (1)");
    return tr("Input files (%1)").arg(inputCount);
}

// Only kinds with at least one file count. With images, videos and PDFs present and the PDF filter
// off, two of three are active and the text is "Images, Videos"; with all three filters off it is
// "None". With no files at all, zero equals zero and the text is "All".
QString InputSectionView::fileTypesSummary(const CompressController &controller)
{
    int present = 0;
    QStringList active;
    for (Kind kind : allKinds) {
        if (controller.count(kind) <= 0)
            continue;
        ++present;
        if (controller.filter(kind))
            active << summaryName(kind);
    }
    if (active.size() == present)
        return tr("All");
    return active.isEmpty() ? tr("None") : active.join(QStringLiteral(", "));
}

// False only when the text is a whole number equal to the stored limit. With 2 stored, "2" and
// "02" disable the button, while "3", an empty field, "abc" and a number too large for 64 bits
// leave it enabled, so such text can still be sent to the controller's validation.
bool InputSectionView::updateEnabled(const QString &depthText, qint64 storedLimit)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(depthText).hasMatch())
        return true;
    bool ok = false;
    const qint64 value = depthText.toLongLong(&ok);
    return !ok || value != storedLimit;
}

QWidget *InputSectionView::makeHeaderRow()
{
    auto *row = new QWidget(this);
    auto *layout = rowLayout(row);
    layout->setSpacing(4);
    m_title = new QLabel(row);
    m_title->setObjectName("inputTitle");
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);
    layout->addStretch();

    // A button group is exclusive by default, so checking one layout button unchecks the other.
    auto *group = new QButtonGroup(row);
    m_gridButton = new QToolButton(row);
    m_gridButton->setIcon(ThemeIcon::tinted(QStringLiteral("view-grid-symbolic"), QPalette::WindowText));
    m_gridButton->setToolTip(tr("Grid"));
    m_treeButton = new QToolButton(row);
    m_treeButton->setIcon(ThemeIcon::tinted(QStringLiteral("view-list-symbolic"), QPalette::WindowText));
    m_treeButton->setToolTip(tr("Tree"));
    for (QToolButton *button : {m_gridButton, m_treeButton}) {
        button->setCheckable(true);
        button->setAutoRaise(true);
        // The buttons carry only an icon, so a screen reader needs the tooltip's text as their
        // name.
        button->setAccessibleName(button->toolTip());
        group->addButton(button);
        layout->addWidget(button);
    }
    // clicked fires for the user but not for setChecked(), so refresh() can set the buttons
    // without calling back into the controller.
    connect(m_gridButton, &QToolButton::clicked, this, [this] { m_controller.setInputLayout(InputLayout::grid); });
    connect(m_treeButton, &QToolButton::clicked, this, [this] { m_controller.setInputLayout(InputLayout::tree); });

    m_clear = new QPushButton(tr("Clear"), row);
    connect(m_clear, &QPushButton::clicked, &m_controller, &CompressController::resetOnLastWindowClosed);
    m_change = new QPushButton(tr("Change"), row);
    // Qt's file dialog picks files or a folder, not both at once.
    auto *menu = new QMenu(m_change);
    menu->addAction(tr("Choose Files…"), this,
                    [this] { m_controller.selectFiles(CompressDialogs::InputChoice::Files); });
    menu->addAction(tr("Choose Folder…"), this,
                    [this] { m_controller.selectFiles(CompressDialogs::InputChoice::Folder); });
    connect(m_change, &QPushButton::clicked, this,
            [this, menu] { menu->exec(m_change->mapToGlobal(QPoint(0, m_change->height()))); });
    for (QPushButton *button : {m_clear, m_change}) {
        button->setAccessibleName(button->text());
        // The style's minimum button width would push the row past the form.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 24);
        layout->addWidget(button);
    }
    return row;
}

// Stacks two alternative rows, a fixed text for the mirror output folder and a picker for the
// rest; refreshSubfolderRows() shows exactly one of them.
QWidget *InputSectionView::makeSubfolderRow()
{
    auto *row = new QWidget(this);
    auto *stack = new QVBoxLayout(row);
    stack->setContentsMargins(0, 0, 0, 0);

    m_mirrorRow = new QWidget(row);
    auto *mirror = rowLayout(m_mirrorRow);
    mirror->addWidget(new QLabel(tr("Include subfolders"), m_mirrorRow));
    mirror->addStretch();
    auto *all = new QLabel(tr("All (mirror folder)"), m_mirrorRow);
    all->setForegroundRole(QPalette::PlaceholderText);
    mirror->addWidget(all);
    stack->addWidget(m_mirrorRow);

    m_pickerRow = new QWidget(row);
    auto *picker = rowLayout(m_pickerRow);
    auto *label = new QLabel(tr("Include subfolders"), m_pickerRow);
    m_subfolderPicker = new QComboBox(m_pickerRow);
    m_subfolderPicker->setAccessibleName(label->text());
    label->setBuddy(m_subfolderPicker);
    // The enum value travels as item data, so both reading and selecting go by value and do not
    // depend on the position in the list.
    for (SubfolderProcessing processing : allCases<SubfolderProcessing>())
        m_subfolderPicker->addItem(OptionTraits<SubfolderProcessing>::title(processing), int(processing));
    // activated is sent for a user's choice only; the setCurrentIndex() in refreshSubfolderRows()
    // does not store the setting again.
    connect(m_subfolderPicker, &QComboBox::activated, this, [this](int index) {
        m_controller.setSubfolderProcessing(SubfolderProcessing(m_subfolderPicker->itemData(index).toInt()));
    });
    picker->addWidget(label);
    picker->addStretch();
    picker->addWidget(m_subfolderPicker);
    stack->addWidget(m_pickerRow);
    return row;
}

QWidget *InputSectionView::makeDepthRow()
{
    auto *row = new QWidget(this);
    auto *layout = rowLayout(row);
    layout->addWidget(captionLabel(tr("Max depth"), row));
    layout->addStretch();
    m_depthField = new QLineEdit(row);
    m_depthField->setFixedWidth(50);
    m_depthField->setAlignment(Qt::AlignRight);
    m_depthField->setAccessibleName(tr("Max depth"));
    // textEdited reports typing but not setText(), so writing the controller's text back into the
    // field does not loop. The controller gets the raw text at each edit; Enter and Update ask it
    // to validate.
    connect(m_depthField, &QLineEdit::textEdited, &m_controller, &CompressController::setSubfolderProcessingLimitText);
    connect(m_depthField, &QLineEdit::returnPressed, &m_controller, &CompressController::validateSubfolderLimit);
    m_update = new QPushButton(tr("Update"), row);
    m_update->setAccessibleName(m_update->text());
    connect(m_update, &QPushButton::clicked, &m_controller, &CompressController::validateSubfolderLimit);
    layout->addWidget(m_depthField);
    layout->addWidget(m_update);
    return row;
}

QWidget *InputSectionView::makeFileTypesRow()
{
    auto *row = new QWidget(this);
    auto *layout = rowLayout(row);
    layout->addWidget(new QLabel(tr("File types"), row));
    layout->addStretch();
    m_fileTypesButton = new QToolButton(row);
    m_fileTypesButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_fileTypesButton->setLayoutDirection(Qt::RightToLeft); // the chevron after the text
    m_fileTypesButton->setIcon(ThemeIcon::tinted(QStringLiteral("pan-down-symbolic"), QPalette::ButtonText, 10));
    m_fileTypesButton->setIconSize(QSize(10, 10));
    // Only sets the controller's flag; the popup itself is opened by refreshFileTypes() when it
    // sees the flag.
    connect(m_fileTypesButton, &QToolButton::clicked, this, [this] { m_controller.setShowFileTypesPopover(true); });
    layout->addWidget(m_fileTypesButton);

    // With Qt::Popup the frame is a window of its own that closes on a click outside, yet it is
    // still owned by this view.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameShape(QFrame::StyledPanel);
    auto *boxes = new QVBoxLayout(m_popup);
    boxes->setSpacing(6);
    for (Kind kind : allKinds) {
        auto *box = new QCheckBox(m_popup);
        // toggled also fires for setChecked(), which is why refreshFileTypes() blocks the box's
        // signals while it updates it.
        connect(box, &QCheckBox::toggled, this, [this, kind](bool on) { m_controller.setFilter(kind, on); });
        // Indexed by the enum value, not by the position in allKinds, so the array needs a slot
        // for the highest kind.
        m_checkBoxes[int(kind)] = box;
        boxes->addWidget(box);
    }
    m_popup->installEventFilter(this);
    return row;
}

// The flag is checked first so that a hide that followed from the flag being cleared does not
// report it again. The event itself is passed on.
bool InputSectionView::eventFilter(QObject *watched, QEvent *event)
{
    // A click outside closes the popup; the window's state follows.
    if (watched == m_popup && event->type() == QEvent::Hide && m_controller.showFileTypesPopover())
        m_controller.setShowFileTypesPopover(false);
    return QWidget::eventFilter(watched, event);
}

// Keeps the last answer so that containsSubfolders() does not run at every refresh. The list
// counts as unchanged while buffer address and size match; m_checkedPaths shares the buffer, so
// the address cannot be reused for other contents. Folders created on disk later are not noticed
// until the list of given paths changes.
bool InputSectionView::givenFolderHasSubfolder()
{
    const QList<QUrl> &given = m_controller.inputPaths();
    if (given.constData() != m_checkedPaths.constData() || given.size() != m_checkedPaths.size()) {
        m_checkedPaths = given;
        QStringList paths;
        for (const QUrl &url : given)
            paths << url.toLocalFile();
        m_hasSubfolder = containsSubfolders(paths);
    }
    return m_hasSubfolder;
}

// refresh() may run many times while the popup is open, so an open one is left where it is.
void InputSectionView::showFileTypesPopup()
{
    if (m_popup->isVisible())
        return;
    // The width is needed to line up the right edges, so the popup takes its final size before it
    // is moved.
    m_popup->adjustSize();
    // Below the button, its right edge on the button's.
    const QPoint corner
        = m_fileTypesButton->mapToGlobal(QPoint(m_fileTypesButton->width(), m_fileTypesButton->height()));
    // Subtracting -2 leaves a gap of two pixels below the button: with the button's lower right
    // corner at (500, 300) and a popup 160 wide, it goes to (340, 302).
    m_popup->move(corner - QPoint(m_popup->width(), -2));
    m_popup->show();
}

void InputSectionView::refresh()
{
    const JobManager &queue = m_controller.jobManager();
    const bool running = queue.isRunning();
    // The title counts the queue's URLs, whereas the layout buttons below depend on the
    // controller's own input files.
    m_title->setText(titleFor(queue.inputFileURLs().size()));
    const bool severalFiles = m_controller.inputFiles().size() >= 2;
    m_gridButton->setVisible(severalFiles);
    m_treeButton->setVisible(severalFiles);
    // An exclusive group refuses to uncheck its checked button, so on a change from grid to tree
    // the first call has no effect and the second one, checking the tree button, unchecks the
    // grid.
    m_gridButton->setChecked(m_controller.inputLayout() == InputLayout::grid);
    m_treeButton->setChecked(m_controller.inputLayout() == InputLayout::tree);
    m_clear->setEnabled(!running);
    m_change->setEnabled(!running);
    refreshSubfolderRows();
    refreshFileTypes();
}

void InputSectionView::refreshSubfolderRows()
{
    const Defaults &defaults = m_controller.defaults();
    const bool mirror = JobSettings::outputFolder.value(defaults) == OutputFolder::mirror;
    // Only where it can change something: a given folder has a subfolder that is not hidden.
    const bool shown = givenFolderHasSubfolder();
    m_subfolderRow->setVisible(shown);
    m_mirrorRow->setVisible(mirror);
    m_pickerRow->setVisible(!mirror);
    m_subfolderPicker->setCurrentIndex(
        m_subfolderPicker->findData(int(CompressSettings::subfolderProcessing.value(defaults))));

    // The depth matters only for the custom choice, and neither in mirror mode nor while the
    // subfolder row is hidden.
    const bool depthShown
        = shown && !mirror && CompressSettings::subfolderProcessing.value(defaults) == SubfolderProcessing::custom;
    // The stored limit is loaded only at the moment the row appears. Loading it at every refresh
    // would overwrite what the user is typing. Text left unconfirmed when the row was hidden is
    // replaced when it returns.
    const bool newlyShown = depthShown && !m_depthRowWasShown;
    // Updated before the controller is called: should that call lead to another refresh(), the row
    // no longer counts as newly shown and the text is not set again.
    m_depthRowWasShown = depthShown;
    if (newlyShown)
        m_controller.setSubfolderProcessingLimitText(
            QString::number(CompressSettings::subfolderProcessingLimit.value(defaults)));
    m_depthRow->setVisible(depthShown);
    // setText() moves the cursor to the end, so it is skipped when the text already matches;
    // otherwise typing in the middle of the number would be disturbed.
    if (m_depthField->text() != m_controller.subfolderProcessingLimitText())
        m_depthField->setText(m_controller.subfolderProcessingLimitText());
    m_update->setEnabled(
        updateEnabled(m_depthField->text(), CompressSettings::subfolderProcessingLimit.value(defaults)));
}

// Goes over the kinds twice, because whether a box may be switched off depends on the number of
// active kinds, known only after all have been counted. Kinds without files have their box hidden
// and do not count.
void InputSectionView::refreshFileTypes()
{
    int present = 0;
    int active = 0;
    for (Kind kind : allKinds) {
        const int count = m_controller.count(kind);
        QCheckBox *box = m_checkBoxes[int(kind)];
        box->setVisible(count > 0);
        if (count <= 0)
            continue;
        ++present;
        active += m_controller.filter(kind) ? 1 : 0;
    }
    for (Kind kind : allKinds) {
        QCheckBox *box = m_checkBoxes[int(kind)];
        const bool on = m_controller.filter(kind);
        // Without the blocker, setChecked() would emit toggled and send the filter back to the
        // controller in the middle of the update.
        const QSignalBlocker blocker(box);
        box->setText(QStringLiteral("%1 (%2)").arg(summaryName(kind)).arg(m_controller.count(kind)));
        box->setAccessibleName(box->text());
        box->setChecked(on);
        // The last active kind cannot be switched off.
        box->setEnabled(!(on && active == 1));
    }
    // With a single kind present there is nothing to filter, so the row goes away.
    m_fileTypesRow->setVisible(present >= 2);
    m_fileTypesButton->setText(fileTypesSummary(m_controller));
    m_fileTypesButton->setAccessibleName(tr("File types: %1").arg(m_fileTypesButton->text()));
    // An open popup also closes when fewer than two kinds remain while the flag is still set;
    // eventFilter() then clears the flag on the hide event.
    if (m_controller.showFileTypesPopover() && present >= 2)
        showFileTypesPopup();
    else if (m_popup->isVisible())
        m_popup->hide();
}
