/*
 * Builds the form that edits one folder rule and writes the result back to the stored list. Each
 * control first changes the shared rule object; saveSetting then copies that object over the
 * stored entry with the same id and restarts monitoring. Choices and check boxes are saved at
 * once, typed texts after a pause or on destruction, and numbers once they are committed and pass
 * their range check. Loading runs the other way, from the rule into the controls, with the signals
 * that would save blocked. The rows on show and the enabled "Update" buttons are worked out again
 * from the current choices and the committed values.
 */
#include "monitoring/views/watchsettingview.h"

#include "settings/nameformathelpbutton.h"

#include "core/numberparsing.h"
#include "monitoring/folderwatchworker.h"
#include "monitoring/watcher.h"
#include "monitoring/watchsettingstore.h"
#include "platform/defaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The items keep the order of the cases, so the first case is also the one selectOption falls back
// to.
template<typename E> QComboBox *optionBox(const QList<E> &cases, const QString &label, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    for (const E &value : cases)
        box->addItem(title(value), rawValue(value));
    box->setAccessibleName(label);
    return box;
}

// Every item carries the raw value of its option, so the text always reads back.
template<typename E> E currentOption(const QComboBox *box)
{
    // The result is dereferenced unchecked: the box must have been filled by optionBox with the
    // same E and must have a current item.
    return *fromRawValue<E>(box->currentData().toString());
}

template<typename E> void selectOption(QComboBox *box, const E &value)
{
    // findData gives -1 for a value the box does not offer, and the first item is shown instead.
    // Unless the box's signals are blocked, a changed index runs the same handler as a choice by
    // the user.
    const int index = box->findData(rawValue(value));
    box->setCurrentIndex(index < 0 ? 0 : index);
}

QLabel *secondaryLabel(const QString &text, QWidget *parent, bool caption = false)
{
    auto *label = new QLabel(text, parent);
    // A palette role instead of a fixed colour keeps the text muted when the palette changes.
    label->setForegroundRole(QPalette::PlaceholderText);
    if (caption) {
        QFont font = label->font();
        // A caption is 85 % of the normal size: 10 pt becomes 8.5 pt.
        font.setPointSizeF(font.pointSizeF() * 0.85);
        label->setFont(font);
    }
    return label;
}

// No validator is installed, so the field accepts any text; the commit methods parse it and reject
// what is out of range.
QLineEdit *numberField(int width, const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setFixedWidth(width);
    field->setAlignment(Qt::AlignRight);
    field->setAccessibleName(name);
    return field;
}

// The buttons all read "Update", so the accessible name adds which number each one commits. A free
// function has no tr() of its own and borrows the view's translation context.
QPushButton *updateButton(const QString &what, QWidget *parent)
{
    auto *button = new QPushButton(WatchSettingView::tr("Update"), parent);
    button->setAccessibleName(WatchSettingView::tr("Update %1").arg(what));
    return button;
}

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void showAlert(QWidget *parent, const QString &message, const QString &informative)
{
    QMessageBox box(QMessageBox::Warning, message, message, QMessageBox::NoButton, parent);
    box.setInformativeText(informative);
    box.addButton(WatchSettingView::tr("OK"), QMessageBox::AcceptRole);
    // exec() runs its own event loop: the caller goes on only after the box is closed, while
    // timers such as the typing pause can still fire.
    box.exec();
}

// A cancelled dialog returns an empty string, which chooseCustomOutputFolder takes as "no choice".
QString chooseFolder(QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent, QString(), QString(), QFileDialog::ShowDirsOnly);
}

} // namespace

// The rule object is shared with the caller, which sees an edit as soon as the control changes,
// before it is stored. The controls must exist before loadFromSetting fills them, hence the order
// of the last two calls.
WatchSettingView::WatchSettingView(std::shared_ptr<WatchSetting> setting, Defaults &defaults, QWidget *parent)
    : QWidget(parent)
    , m_setting(std::move(setting))
    , m_defaults(defaults)
    , m_alert(showAlert)
    , m_chooseFolder(chooseFolder)
    , m_restart([] { Watcher::shared().restartMonitoring(); })
{
    // Single shot: a burst of key presses ends in one save, not in a repeating one.
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(typingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, &WatchSettingView::saveSetting);
    buildLayout();
    loadFromSetting();
}

WatchSettingView::~WatchSettingView()
{
    // Without this, a text typed just before closing would be lost with the timer. The body runs
    // before the members and child widgets are destroyed, so saveSetting can still use them.
    flushPendingEdit();
}

QString WatchSettingView::changeButtonLabel()
{
    return tr("Change");
}

// Shortens a path for display; the result is not meant to be opened. With the home folder
// /home/me, /home/me/Pictures becomes ~/Pictures, while /home/me itself stays in full because it
// lacks the final slash.
QString WatchSettingView::abbreviatedHomePath(const QString &path)
{
    QString home = QDir::homePath();
    // The slash makes the match end at a folder name. Without it /home/me would also match the
    // start of /home/me2/Pictures.
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    // replace() changes the string in place, so it works on a copy.
    QString shown = path;
    return shown.replace(home, QStringLiteral("~/"));
}

// Creates all controls first and connects them at the end. The first addItem on an empty combo box
// selects that item and emits currentIndexChanged; connected earlier, it would overwrite the rule
// with first items.
void WatchSettingView::buildLayout()
{
    auto *outer = new QVBoxLayout(this);

    // File type.
    auto *typeForm = new QFormLayout;
    m_fileType = optionBox(allCases<WatchSetting::FileType>(), tr("File type"), this);
    typeForm->addRow(tr("File type"), m_fileType);
    outer->addLayout(typeForm);

    // Video.
    m_videoSection = new QWidget(this);
    auto *videoForm = new QFormLayout(m_videoSection);
    videoForm->setContentsMargins(0, 0, 0, 0);
    videoForm->addRow(separator(m_videoSection));
    // A rule with a quality outside these five has no matching item and is shown as the first one;
    // its stored value stays until the box is changed.
    m_videoQuality = optionBox(QList<VideoQuality> {VideoQuality::highest(), VideoQuality::high(), VideoQuality::good(),
                                                    VideoQuality::medium(), VideoQuality::acceptable()},
                               tr("Video quality"), m_videoSection);
    videoForm->addRow(tr("Video quality"), m_videoQuality);
    m_videoDimension = optionBox(allCases<VideoDimension>(), tr("Video resolution"), m_videoSection);
    videoForm->addRow(tr("Video resolution"), m_videoDimension);
    m_videoFormat = optionBox(OptionTraits<VideoFormat>::videoCases(), tr("Video format"), m_videoSection);
    videoForm->addRow(tr("Video format"), m_videoFormat);
    m_removeAudio = new QCheckBox(tr("Remove audio"), m_videoSection);
    videoForm->addRow(m_removeAudio);
    outer->addWidget(m_videoSection);

    // Image.
    m_imageSection = new QWidget(this);
    auto *imageForm = new QFormLayout(m_imageSection);
    imageForm->setContentsMargins(0, 0, 0, 0);
    imageForm->addRow(separator(m_imageSection));
    m_imageQuality = optionBox(QList<ImageQuality> {ImageQuality::highest, ImageQuality::high, ImageQuality::good,
                                                    ImageQuality::medium, ImageQuality::acceptable},
                               tr("Image quality"), m_imageSection);
    imageForm->addRow(tr("Image quality"), m_imageQuality);
    m_imageFormat = optionBox(allCases<ImageFormat>(), tr("Image format"), m_imageSection);
    imageForm->addRow(tr("Image format"), m_imageFormat);
    m_imageSize = optionBox(allCases<ImageSize>(), tr("Image size"), m_imageSection);
    imageForm->addRow(tr("Image size"), m_imageSize);
    // The field, unit and button share one widget so that updateVisibility can hide them together.
    m_imageSizeRow = new QWidget(m_imageSection);
    auto *sizeRow = new QHBoxLayout(m_imageSizeRow);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    m_imageSizeValue = numberField(100, tr("Image size value"), m_imageSizeRow);
    m_imageSizeValue->setPlaceholderText(tr("Value"));
    m_imageSizeUnit = secondaryLabel(QString(), m_imageSizeRow);
    m_imageSizeUpdate = updateButton(tr("Image size value"), m_imageSizeRow);
    // A click must not take the focus: leaving the field commits already, and would commit twice.
    m_imageSizeUpdate->setFocusPolicy(Qt::TabFocus);
    sizeRow->addWidget(m_imageSizeValue);
    sizeRow->addWidget(m_imageSizeUnit);
    sizeRow->addStretch(1);
    sizeRow->addWidget(m_imageSizeUpdate);
    imageForm->addRow(m_imageSizeRow);
    outer->addWidget(m_imageSection);

    // Subfolders.
    outer->addWidget(separator(this));
    auto *subForm = new QFormLayout;
    m_subfolderProcessing = optionBox(allCases<SubfolderProcessing>(), tr("Include subfolders"), this);
    subForm->addRow(tr("Include subfolders"), m_subfolderProcessing);
    m_depthRow = new QWidget(this);
    auto *depthRow = new QHBoxLayout(m_depthRow);
    depthRow->setContentsMargins(0, 0, 0, 0);
    depthRow->addWidget(secondaryLabel(tr("Max depth"), m_depthRow, true));
    depthRow->addStretch(1);
    m_depth = numberField(50, tr("Max depth"), m_depthRow);
    m_depthUpdate = updateButton(tr("Max depth"), m_depthRow);
    depthRow->addWidget(m_depth);
    depthRow->addWidget(m_depthUpdate);
    subForm->addRow(m_depthRow);
    outer->addLayout(subForm);

    // Settling.
    outer->addWidget(separator(this));
    auto *settleRow = new QHBoxLayout;
    settleRow->addWidget(new QLabel(tr("Wait for file to finish writing"), this));
    settleRow->addStretch(1);
    m_settle = numberField(50, tr("Wait for file to finish writing"), this);
    m_settleUpdate = updateButton(tr("Wait for file to finish writing"), this);
    settleRow->addWidget(m_settle);
    settleRow->addWidget(secondaryLabel(QStringLiteral("s"), this));
    settleRow->addWidget(m_settleUpdate);
    outer->addLayout(settleRow);
    // The watcher never takes a file sooner than its shortest wait: one just closed may be opened again.
    const int shortest = int(FolderWatchWorker::minimumSettleSeconds);
    // Without a loaded translation tr() fills in %n but does not choose a plural form, so one
    // second needs a sentence of its own.
    QLabel *note = secondaryLabel(
        shortest == 1 ? tr("Wait until the file size has been unchanged for this many seconds before compressing. "
                           "Useful for network transfers where files arrive in chunks. Even at 0 a file waits "
                           "%n second.",
                           nullptr, shortest)
                      : tr("Wait until the file size has been unchanged for this many seconds before compressing. "
                           "Useful for network transfers where files arrive in chunks. Even at 0 a file waits "
                           "%n seconds.",
                           nullptr, shortest),
        this, true);
    note->setObjectName("settleNote");
    // Wrapping makes the height depend on the width; this is why WatchSettingCell::fitPopover asks
    // for heightForWidth once the width is settled.
    note->setWordWrap(true);
    outer->addWidget(note);

    // Output.
    outer->addWidget(separator(this));
    m_removeInput = new QCheckBox(tr("Remove input file"), this);
    outer->addWidget(m_removeInput);
    auto *outputForm = new QFormLayout;
    m_outputFolderBox = optionBox(OptionTraits<OutputFolder>::basicCases(), tr("Output folder"), this);
    outputForm->addRow(tr("Output folder"), m_outputFolderBox);
    m_nestedRow = new QWidget(this);
    auto *nestedRow = new QHBoxLayout(m_nestedRow);
    nestedRow->setContentsMargins(0, 0, 0, 0);
    nestedRow->addWidget(secondaryLabel(tr("Folder name"), m_nestedRow, true));
    nestedRow->addStretch(1);
    m_nestedFolderName = new QLineEdit(m_nestedRow);
    m_nestedFolderName->setAlignment(Qt::AlignRight);
    m_nestedFolderName->setPlaceholderText(QStringLiteral("compressed"));
    m_nestedFolderName->setAccessibleName(tr("Folder name"));
    nestedRow->addWidget(m_nestedFolderName);
    outputForm->addRow(m_nestedRow);
    m_customRow = new QWidget(this);
    auto *customRow = new QHBoxLayout(m_customRow);
    customRow->setContentsMargins(0, 0, 0, 0);
    m_customPath = secondaryLabel(QString(), m_customRow);
    m_customPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_customPath->setAccessibleName(tr("Custom output folder"));
    m_change = new QPushButton(changeButtonLabel(), m_customRow);
    m_change->setAccessibleName(changeButtonLabel());
    customRow->addWidget(m_customPath, 1);
    customRow->addWidget(m_change);
    outputForm->addRow(m_customRow);
    outer->addLayout(outputForm);

    auto *formatTitle = new QHBoxLayout;
    formatTitle->addWidget(new QLabel(tr("Output file name format"), this));
    m_nameFormatHelp = new NameFormatHelpButton(this);
    formatTitle->addWidget(m_nameFormatHelp);
    formatTitle->addStretch(1);
    outer->addLayout(formatTitle);
    m_nameFormat = new QLineEdit(this);
    m_nameFormat->setPlaceholderText(tr("Output file name format"));
    m_nameFormat->setAccessibleName(tr("Output file name format"));
    outer->addWidget(m_nameFormat);
    outer->addStretch(1);
    // fitPopover reads this through minimumSize(), so the editor gets at least 340 pixels of width
    // even when its size hint is smaller, as far as the screen allows.
    setMinimumWidth(340);

    // Choices apply at once.
    const auto choice = [this](QComboBox *box, auto apply) {
        // The order matters: the rule takes the new value first, because saveSetting writes the
        // whole rule object and not the control.
        connect(box, &QComboBox::currentIndexChanged, this, [this, apply] {
            apply();
            updateVisibility();
            saveSetting();
        });
    };
    choice(m_fileType, [this] { m_setting->fileType = currentOption<WatchSetting::FileType>(m_fileType); });
    choice(m_videoQuality, [this] { m_setting->videoQuality = currentOption<VideoQuality>(m_videoQuality); });
    choice(m_videoDimension, [this] { m_setting->videoDimension = currentOption<VideoDimension>(m_videoDimension); });
    choice(m_videoFormat, [this] { m_setting->videoFormat = currentOption<VideoFormat>(m_videoFormat); });
    choice(m_imageQuality, [this] { m_setting->imageQuality = currentOption<ImageQuality>(m_imageQuality); });
    choice(m_imageFormat, [this] { m_setting->imageFormat = currentOption<ImageFormat>(m_imageFormat); });
    choice(m_imageSize, [this] { m_setting->imageSize = currentOption<ImageSize>(m_imageSize); });
    choice(m_subfolderProcessing,
           [this] { m_setting->subfolderProcessing = currentOption<SubfolderProcessing>(m_subfolderProcessing); });
    // A check box does not decide which rows are shown, so updateVisibility is not needed here.
    connect(m_removeAudio, &QCheckBox::toggled, this, [this](bool on) {
        m_setting->removeAudio = on;
        saveSetting();
    });
    connect(m_removeInput, &QCheckBox::toggled, this, [this](bool on) {
        m_setting->removeFileAfterCompression = on;
        saveSetting();
    });
    // This box has its own handler because "Custom" cannot be put into the rule before a folder is
    // known.
    connect(m_outputFolderBox, &QComboBox::currentIndexChanged, this, &WatchSettingView::outputFolderChanged);
    connect(m_change, &QPushButton::clicked, this, &WatchSettingView::chooseCustomOutputFolder);

    // Typed texts are written once typing pauses.
    connect(m_nestedFolderName, &QLineEdit::textEdited, this, [this](const QString &text) {
        // An emptied field stores the default name, while the field itself stays empty and shows
        // the same word as its placeholder.
        m_setting->nestedFolderName = text.isEmpty() ? QStringLiteral("compressed") : text;
        scheduleTypedSave();
    });
    connect(m_nameFormat, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Stored exactly as typed: clearing the field leaves an empty format in the rule, not an
        // absent one.
        m_setting->outputFileNameFormat = text;
        scheduleTypedSave();
    });

    // Numbers take effect on "Update"; the image size value also when its field is left.
    connect(m_imageSizeValue, &QLineEdit::editingFinished, this, &WatchSettingView::commitImageSizeValue);
    connect(m_imageSizeUpdate, &QPushButton::clicked, this, &WatchSettingView::commitImageSizeValue);
    // returnPressed, unlike editingFinished, is not sent when the field loses the focus. A click
    // on "Update" therefore commits once, and leaving the field commits nothing.
    connect(m_depth, &QLineEdit::returnPressed, this, &WatchSettingView::commitSubfolderProcessingLimit);
    connect(m_depthUpdate, &QPushButton::clicked, this, &WatchSettingView::commitSubfolderProcessingLimit);
    connect(m_settle, &QLineEdit::returnPressed, this, &WatchSettingView::commitFileSettleSeconds);
    connect(m_settleUpdate, &QPushButton::clicked, this, &WatchSettingView::commitFileSettleSeconds);
    // textChanged also fires for setText, so a number put back by the code refreshes the buttons
    // just like typing does.
    for (QLineEdit *field : {m_imageSizeValue, m_depth, m_settle})
        connect(field, &QLineEdit::textChanged, this, &WatchSettingView::updateButtons);
}

void WatchSettingView::loadFromSetting()
{
    // Filling the controls writes nothing back: absent fields stay absent until their control changes.
    const QSignalBlocker blockers[]
        = {QSignalBlocker(m_fileType),    QSignalBlocker(m_videoQuality),   QSignalBlocker(m_videoDimension),
           QSignalBlocker(m_videoFormat), QSignalBlocker(m_removeAudio),    QSignalBlocker(m_imageQuality),
           QSignalBlocker(m_imageFormat), QSignalBlocker(m_imageSize),      QSignalBlocker(m_subfolderProcessing),
           QSignalBlocker(m_removeInput), QSignalBlocker(m_outputFolderBox)};
    // The line edits need no blocker above: the two text fields listen to textEdited, which
    // setText does not emit, and textChanged on the number fields merely refreshes buttons.
    const WatchSetting &s = *m_setting;
    selectOption(m_fileType, s.fileType);
    selectOption(m_videoQuality, s.videoQuality);
    selectOption(m_videoFormat, s.videoFormat);
    m_removeAudio->setChecked(s.removeAudio);
    selectOption(m_imageQuality, s.imageQuality);
    selectOption(m_imageFormat, s.imageFormat.value_or(ImageFormat::same));
    // Kept apart from the rule because the selection can run ahead of it: while the first custom
    // folder is being chosen, this already says custom and the rule still holds the old value.
    m_outputFolder = s.outputFolder;
    selectOption(m_outputFolderBox, s.outputFolder);
    m_customPath->setText(abbreviatedHomePath(s.customOutputFolder));
    m_removeInput->setChecked(s.removeFileAfterCompression.value_or(false));
    selectOption(m_videoDimension, s.videoDimension.value_or(VideoDimension::same));
    selectOption(m_imageSize, s.imageSize.value_or(ImageSize::same));
    m_nameFormat->setText(s.outputFileNameFormat.value_or(QString()));
    m_nestedFolderName->setText(s.nestedFolderName.value_or(QStringLiteral("compressed")));
    selectOption(m_subfolderProcessing, s.subfolderProcessing.value_or(SubfolderProcessing::none));
    // An absent limit counts as 1. The depth field gets its text from updateVisibility, when its
    // row comes into view.
    m_subfolderProcessingLimit = s.subfolderProcessingLimit.value_or(1);
    m_fileSettleSeconds = s.fileSettleSeconds.value_or(0);
    m_settle->setText(QString::number(m_fileSettleSeconds));
    // Must come last: it reads the boxes, m_outputFolder and the depth limit set above.
    updateVisibility();
}

void WatchSettingView::updateVisibility()
{
    const auto type = currentOption<WatchSetting::FileType>(m_fileType);
    // A section is hidden only by the opposite type, so a type that is neither image nor video
    // shows both.
    m_videoSection->setVisible(type != WatchSetting::FileType::image);
    m_imageSection->setVisible(type != WatchSetting::FileType::video);

    const auto size = currentOption<ImageSize>(m_imageSize);
    const bool sizeRowShown = size != ImageSize::same;
    // A row that comes into view shows the stored number again; an uncommitted edit is dropped.
    if (sizeRowShown && !m_imageSizeRowShown)
        m_imageSizeValue->setText(QString::number(m_setting->imageSizeValue.value_or(100)));
    // The flag is needed because isVisible() is false until the window is shown. Switching between
    // two sizes that both need a number keeps the row in view, and with it the text being typed.
    m_imageSizeRowShown = sizeRowShown;
    m_imageSizeRow->setVisible(sizeRowShown);
    m_imageSizeUnit->setText(size == ImageSize::percentage ? QStringLiteral("%") : QStringLiteral("px"));

    const bool depthShown = currentOption<SubfolderProcessing>(m_subfolderProcessing) == SubfolderProcessing::custom;
    if (depthShown && !m_depthRowShown)
        m_depth->setText(QString::number(m_subfolderProcessingLimit));
    m_depthRowShown = depthShown;
    m_depthRow->setVisible(depthShown);

    m_nestedRow->setVisible(m_outputFolder == OutputFolder::nested);
    // The row stays hidden while there is no folder to show, also during the first choice of one.
    m_customRow->setVisible(m_outputFolder == OutputFolder::custom && !m_setting->customOutputFolder.isEmpty());
    updateButtons();
    adjustSize();
}

void WatchSettingView::updateButtons()
{
    // Text that is not a number parses to an empty optional, which differs from any committed
    // number; the button stays enabled and a click explains the problem. Here the committed side
    // can be empty as well: a rule without a size shows 100, and "Update" is enabled because 100
    // is not stored yet.
    m_imageSizeUpdate->setEnabled(strictInteger(m_imageSizeValue->text()) != m_setting->imageSizeValue);
    m_depthUpdate->setEnabled(strictInteger(m_depth->text()) != std::optional(m_subfolderProcessingLimit));
    m_settleUpdate->setEnabled(strictInteger(m_settle->text()) != std::optional(m_fileSettleSeconds));
}

void WatchSettingView::scheduleTypedSave()
{
    // start() on a running timer begins the interval again, so the save comes one full pause after
    // the last key press.
    m_typingPause.start();
}

// The rule object already holds the typed text and only the stored list lags behind. With no pause
// running there is nothing to write, and monitoring is not restarted needlessly.
void WatchSettingView::flushPendingEdit()
{
    if (m_typingPause.isActive()) {
        m_typingPause.stop();
        saveSetting();
    }
}

void WatchSettingView::saveSetting()
{
    // The whole rule is written below, including any typed text still waiting, so a later timer
    // save would only repeat the work and the restart.
    m_typingPause.stop();
    // The list is read afresh on each save so that rules added, removed or changed elsewhere
    // meanwhile are kept; one entry is replaced, found by id because its position may have moved.
    QList<WatchSetting> rules = WatchSettingStore::read(m_defaults);
    const auto it = std::find_if(rules.begin(), rules.end(),
                                 [this](const WatchSetting &rule) { return rule.id == m_setting->id; });
    // The rule was removed meanwhile: nothing to write, nothing to restart.
    if (it == rules.end())
        return;
    *it = *m_setting;
    // Written before the restart, so that whatever the restart reads from the store is already
    // new.
    WatchSettingStore::write(m_defaults, rules);
    if (m_restart)
        m_restart();
    // A number just committed now equals the text in its field, which disables its button again.
    updateButtons();
}

// Accepts 1 to 65535. 70000 is reported as too large; 0 or a text such as "abc" as not a positive
// integer. The rejected text stays in the field and the rule keeps its old number.
void WatchSettingView::commitImageSizeValue()
{
    const std::optional<qint64> value = strictInteger(m_imageSizeValue->text());
    if (value && *value >= 1 && *value <= 65535) {
        // Pressing Return and then leaving the field can commit the same number again; the
        // comparison keeps that from restarting monitoring a second time.
        if (m_setting->imageSizeValue != value) {
            m_setting->imageSizeValue = value;
            saveSetting();
        }
        return;
    }
    m_alert(this, tr("Invalid value"),
            value && *value > 65535 ? tr("Value is too large") : tr("Value must be a positive integer"));
}

// Takes 1 or more, with no upper limit. A rejected text stays in the field.
void WatchSettingView::commitSubfolderProcessingLimit()
{
    const std::optional<qint64> value = strictInteger(m_depth->text());
    if (!value || *value < 1) {
        m_alert(this, tr("Invalid value"), tr("Value must be a positive integer"));
        return;
    }
    // An unchanged number is still saved: a rule without a limit shows 1, and pressing Return
    // there stores that 1 explicitly.
    const bool changed = *value != m_subfolderProcessingLimit;
    m_subfolderProcessingLimit = *value;
    m_setting->subfolderProcessingLimit = *value;
    if (changed)
        m_depth->setText(QString::number(*value));
    saveSetting();
}

// Takes 0 to 60. Unlike the other two numbers, a rejected one is replaced by the last committed
// value: with 5 committed, typing 90 brings the alert and then 5 again.
void WatchSettingView::commitFileSettleSeconds()
{
    const std::optional<qint64> value = strictInteger(m_settle->text());
    if (!value || *value < 0 || *value > 60) {
        m_alert(this, tr("Invalid value"), tr("Value must be between 0 and 60"));
        m_settle->setText(QString::number(m_fileSettleSeconds));
        return;
    }
    // Both copies must change together: updateButtons and the reset above use the member, while
    // saveSetting writes the rule.
    m_fileSettleSeconds = *value;
    m_setting->fileSettleSeconds = *value;
    saveSetting();
}

void WatchSettingView::outputFolderChanged()
{
    // Set before the chooser opens, since chooseCustomOutputFolder copies it into the rule. The
    // rule keeps its old output folder until then, so a typing save during the dialog cannot store
    // "Custom" without a path.
    m_outputFolder = currentOption<OutputFolder>(m_outputFolderBox);
    if (m_outputFolder == OutputFolder::custom && m_setting->customOutputFolder.isEmpty()) {
        chooseCustomOutputFolder();
        return; // the choice stored the rule, or went back to "Same as input"
    }
    m_setting->outputFolder = m_outputFolder;
    updateVisibility();
    saveSetting();
}

// Serves both the "Change" button and the first switch to "Custom". If that first choice is
// cancelled, selecting "Same as input" below changes the box and so runs outputFolderChanged
// again, which stores it. A rule that was on "Nested" before thus ends on "Same as input", not on
// "Nested".
void WatchSettingView::chooseCustomOutputFolder()
{
    const QString path = m_chooseFolder(this);
    if (!path.isEmpty()) {
        m_setting->customOutputFolder = path;
        m_setting->outputFolder = m_outputFolder;
        m_customPath->setText(abbreviatedHomePath(path));
        // The path is in the rule by now, which lets the custom row appear.
        updateVisibility();
        saveSetting();
        return;
    }
    // A fresh "Custom" that was cancelled ends as "Same as input"; an earlier folder stays.
    if (m_setting->customOutputFolder.isEmpty())
        selectOption(m_outputFolderBox, OutputFolder::same);
}
