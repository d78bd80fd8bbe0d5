/*
 * Turns the state of a job queue into texts, icons and visibility, and animates the panel that
 * carries them. Queue signals lead to refresh(), which takes one State snapshot, feeds it to the
 * static text functions and ends in layoutContent(). The value m_reveal, driven by the animation
 * from 0 to 1 and back, sets the content's position and opacity, the painted transform and,
 * without a compositor, the window mask. Two single-shot timers end in dismiss(), which hides the
 * panel and then asks for closing. Editing a name suspends both timers until endEditing() arms one
 * again.
 */
#include "dropzone/views/notchview.h"

#include "app/themeicon.h"
#include "core/bytecountformatter.h"
#include "dropzone/hudjobmanager.h"
#include "dropzone/views/notchshape.h"
#include "dropzone/views/progressbar.h"
#include "jobs/outputfoldergroup.h"
#include "platform/desktopcompositor.h"

#include <QEvent>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>

namespace {

const QColor grey(0x9a, 0x9a, 0xa0);
const QColor green(0x30, 0xd1, 0x58);
const QColor red(0xff, 0x45, 0x3a);
const QColor purple(0xbf, 0x5a, 0xf2);

QToolButton *symbolButton(const QString &icon, const QColor &color, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(ThemeIcon::tinted(icon, color, 14));
    button->setIconSize({14, 14});
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    // A click must not take the focus from the name field, because losing it cancels a rename.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; background: transparent; }"));
    return button;
}

QLabel *textLabel(const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // File names reach these labels, and one holding "<b>" must appear as typed, not be read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString fileName(const QUrl &url)
{
    return QFileInfo(url.toLocalFile()).fileName();
}

// The file the user gave, not the converted copy some images are read through.
QString inputName(const Job &job)
{
    return fileName(job.tmpInputFileURL().value_or(job.inputFileURL()));
}

} // namespace

// --- State and texts

NotchView::State NotchView::State::of(const HUDJobManager &queue)
{
    // One snapshot keeps a refresh consistent: the texts below work from these values and do not
    // ask the queue again, though some of them look at the disk.
    State state;
    state.isRunning = queue.isRunning();
    state.jobs = queue.jobs();
    state.currentJob = queue.currentJob();
    state.currentIndex = queue.currentIndex();
    state.currentProgress = queue.currentProgress();
    state.progressKnown = queue.isProgressKnown();
    // Without a current job the && yields false and the null pointer is not followed.
    state.retrying = state.currentJob && state.currentJob->progressIsRetry();
    state.aiRenaming = queue.isAIRenaming();
    return state;
}

QString NotchView::counterText(const State &state)
{
    const qsizetype count = state.jobs.size();
    // With no current index the count takes its place, so three jobs read "3/3" and an empty list
    // reads "0/0".
    return QStringLiteral("%1/%2").arg(state.currentIndex.value_or(int(count))).arg(count);
}

QString NotchView::unitLabel(const State &state)
{
    const int count = int(state.jobs.size());
    //: Follows the number of files in the heads-up window, as in "3 files".
    return count < 2 ? tr(" file", nullptr, count) : tr(" files", nullptr, count);
}

QString NotchView::percentageText(double progress)
{
    // Not a number counts as nothing done; the text never runs past the integer range.
    const double hundredfold = std::isfinite(progress) ? std::clamp(progress * 100, -1e15, 1e15) : 0;
    // The fraction is cut off, not rounded: 0.996 gives 99.6 and shows as 99%, so the text does
    // not claim 100% early.
    return QStringLiteral("%1%").arg(qint64(std::trunc(hundredfold)));
}

QString NotchView::statusLine(const State &state)
{
    return statusText(state).full();
}

ElidableText NotchView::statusText(const State &state)
{
    // The order of the cases matters: a run hides everything else, then AI renaming hides the
    // result, and after that the number of jobs picks between a text about one file and a summary
    // of folders.
    if (state.isRunning) {
        if (!state.currentJob)
            return {};
        const QString name = inputName(*state.currentJob);
        //: The heads-up window while a video that did not get smaller is encoded again.
        return state.retrying ? ElidableText(tr("Retrying at a lower quality: %1"), {name})
                              : ElidableText("%1", {name});
    }
    if (state.aiRenaming)
        return ElidableText(tr("AI renaming..."));
    if (state.jobs.size() < 2) {
        // A failed job's planned output name is no file of the user's.
        if (!state.jobs.isEmpty() && state.jobs.last()->error())
            return ElidableText(tr("Could not compress %1"), {inputName(*state.jobs.last())});
        // The original is the result, not a new file (the log says why).
        if (!state.jobs.isEmpty() && state.jobs.last()->keptOriginal())
            return ElidableText(tr("Original kept: %1"), {fileName(state.jobs.last()->outputFileURL())});
        return ElidableText(tr("Saved as %1"),
                            {state.jobs.isEmpty() ? QString() : fileName(state.jobs.last()->outputFileURL())});
    }
    // With several jobs the text has two halves, folders and kept originals, and either may be
    // missing. Failures are not mentioned here unless nothing was saved or kept; failedText()
    // counts them in the header.
    const ElidableText saved = savedToText(state);
    const int kept = keptCount(state);
    if (kept == 0)
        return saved.isEmpty() ? ElidableText(tr("No files saved")) : saved;
    const QString keptText = kept == 1 ? tr("%n original kept", nullptr, kept) : tr("%n originals kept", nullptr, kept);
    if (saved.isEmpty())
        return ElidableText(keptText);
    // The two-argument arg() fills both places in a single pass, so the %1 inside the folder
    // pattern survives for the folder name. Two folders and one kept original give "Saved to %1
    // and 1 other folder; 1 original kept" before ElidableText receives the first folder.
    const QStringList folders = outputFolders(state);
    //: The heads-up window's result: where the outputs were saved, and how many originals were kept.
    return ElidableText(tr("%1; %2").arg(savedToPattern(int(folders.size())), keptText), {folders.first()});
}

ElidableText NotchView::savedToText(const State &state)
{
    const QStringList folders = outputFolders(state);
    if (folders.isEmpty())
        return {};
    return ElidableText(savedToPattern(int(folders.size())), {folders.first()});
}

QString NotchView::savedToPattern(int folderCount)
{
    // Where the outputs really are: files joining the run, kept originals and
    // per-file folders make that differ from where the run's first output was planned.
    const int others = folderCount - 1;
    // The %1 stays in the returned text for the caller to fill, while %n is replaced here. Three
    // folders leave two others: "Saved to %1 and 2 other folders".
    if (others <= 0)
        return tr("Saved to %1");
    return others == 1 ? tr("Saved to %1 and %n other folder", nullptr, others)
                       : tr("Saved to %1 and %n other folders", nullptr, others);
}

int NotchView::keptCount(const State &state)
{
    // A job with an error is left out even if it kept its original, so no job is counted both here
    // and in failedCount().
    return int(std::count_if(state.jobs.cbegin(), state.jobs.cend(),
                             [](const JobPtr &job) { return job->keptOriginal() && !job->error(); }));
}

int NotchView::failedCount(const State &state)
{
    return int(std::count_if(state.jobs.cbegin(), state.jobs.cend(),
                             [](const JobPtr &job) { return job->error().has_value(); }));
}

QString NotchView::failedText(const State &state)
{
    const int failed = failedCount(state);
    //: Beside the failure mark of the heads-up window's result, as in "2/5 files … 1 failed".
    return failed > 0 ? tr("%n failed", nullptr, failed) : QString();
}

QStringList NotchView::outputFolders(const State &state)
{
    QStringList folders;
    for (const JobPtr &job : state.jobs) {
        if (job->error() || job->isOutputSameAsInput())
            continue;
        // A planned output that is not on disk adds no folder, and a folder shared by several jobs
        // is listed once. The first entry is the one the status line names.
        const QFileInfo output(job->outputFileURL().toLocalFile());
        if (output.isFile() && !folders.contains(output.absolutePath()))
            folders << output.absolutePath();
    }
    return folders;
}

// The two kinds of nothing differ: nullopt makes refresh() hide the size label, while an empty
// string leaves it visible without text. During a run the size is the input's, afterwards that of
// the written file.
std::optional<QString> NotchView::sizeText(const State &state)
{
    if (state.isRunning) {
        if (!state.currentJob || !state.currentJob->inputFileSize())
            return QString();
        return ByteCountFormatter::shared().string(*state.currentJob->inputFileSize());
    }
    if (state.jobs.size() >= 2)
        return std::nullopt;
    if (state.jobs.isEmpty())
        return QString();
    const QFileInfo output(state.jobs.first()->outputFileURL().toLocalFile());
    if (!output.isFile())
        return QString();
    return ByteCountFormatter::shared().string(output.size());
}

QString NotchView::outputBaseName(const State &state)
{
    if (state.jobs.isEmpty())
        return {};
    const QFileInfo info(state.jobs.first()->outputFileURL().toLocalFile());
    const QString extension = info.suffix();
    // The extra 1 removes the dot: "clip.final.mp4" has the suffix "mp4", loses four characters
    // and becomes "clip.final". The name field gets this part, and the extension stands beside it
    // in a label that cannot be edited.
    return extension.isEmpty() ? info.fileName() : info.fileName().chopped(extension.size() + 1);
}

QString NotchView::outputExtension(const State &state)
{
    if (state.jobs.isEmpty())
        return {};
    return QFileInfo(state.jobs.first()->outputFileURL().toLocalFile()).suffix();
}

bool NotchView::showsBusyIndicator(const State &state)
{
    if (!state.currentJob)
        return false;
    const OutputType::Kind kind = state.currentJob->outputType().kind();
    // PDF and EPUB jobs are busy even when the queue reports a known progress, so the percentage
    // in the header can be visible beside a busy bar.
    return !state.progressKnown || kind == OutputType::Kind::pdfCompress || kind == OutputType::Kind::epubCompress;
}

// --- The view

NotchView::NotchView(HUDJobManager &queue, NotchStyle style, std::optional<int> dismissDelayMs, QWidget *parent)
    : QWidget(parent)
    , m_queue(&queue)
    , m_style(style)
    , m_dismissDelayMs(dismissDelayMs)
    , m_translucent(DesktopCompositor::shared().isActive())
    , m_workItem(new QTimer(this))
    , m_autoDismiss(new QTimer(this))
    , m_animation(new QVariantAnimation(this))
{
    // Decided before the window exists: its X11 visual has an alpha channel or not.
    setAttribute(Qt::WA_TranslucentBackground, m_translucent);
    // The compositor may stop while the panel is open, and the window then has to switch from
    // transparency to a mask.
    connect(&DesktopCompositor::shared(), &DesktopCompositor::activeChanged, this, &NotchView::compositorChanged);
    setFixedSize(windowWidth, windowHeight);
    setAccessibleName(tr("Compression progress"));
    m_workItem->setSingleShot(true);
    m_autoDismiss->setSingleShot(true);
    connect(m_workItem, &QTimer::timeout, this, &NotchView::dismiss);
    connect(m_autoDismiss, &QTimer::timeout, this, &NotchView::dismiss);
    // The animation shares hideMs with the timer in dismiss(), so closing is requested about when
    // the panel has finished moving out. Showing takes the same time.
    m_animation->setDuration(hideMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // Each step moves the content and repaints the panel from the same m_reveal, which keeps the
    // two together.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_reveal = value.toDouble();
        layoutContent();
        update();
    });

    m_content = new QWidget(this);
    auto *opacity = new QGraphicsOpacityEffect(m_content);
    // Matches the initial m_reveal of 0; layoutContent() raises it as the panel appears.
    opacity->setOpacity(0);
    m_content->setGraphicsEffect(opacity);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    // Header: counter, unit, and the percentage or the result symbol.
    m_header = new QWidget(m_content);
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    m_counter = textLabel(Qt::white, m_header);
    QFont bold = m_counter->font();
    bold.setBold(true);
    m_counter->setFont(bold);
    m_unit = textLabel(Qt::white, m_header);
    m_percentage = textLabel(Qt::white, m_header);
    m_percentage->setFont(bold);
    m_failed = textLabel(red, m_header);
    m_failed->setFont(bold);
    m_failed->setContentsMargins(0, 0, 4, 0);
    m_symbol = new QLabel(m_header);
    m_symbol->setFixedSize(14, 14);
    header->addWidget(m_counter);
    header->addWidget(m_unit);
    header->addStretch(1);
    header->addWidget(m_percentage);
    header->addWidget(m_failed);
    header->addWidget(m_symbol);
    // The filter lets a click on the header expand a minimized panel; the labels in it need no
    // handlers of their own.
    m_header->installEventFilter(this);
    m_header->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_header);

    // Detail: the bar with the stop button, then the status row.
    m_detail = new QWidget(m_content);
    auto *detail = new QVBoxLayout(m_detail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(6);
    auto *progressRow = new QHBoxLayout;
    progressRow->setSpacing(6);
    m_bar = new ProgressBar(8, m_detail);
    m_bar->setAccessibleName(tr("Progress"));
    m_busy = new QProgressBar(m_detail);
    // An empty range puts QProgressBar in its busy mode, with no share to show.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setFixedHeight(8);
    m_busy->setAccessibleName(tr("Progress"));
    m_stop = symbolButton(QStringLiteral("process-stop-symbolic"), Qt::white, tr("Stop"), m_detail);
    connect(m_stop, &QToolButton::clicked, this, &NotchView::stop);
    progressRow->addWidget(m_bar, 1);
    progressRow->addWidget(m_busy, 1);
    progressRow->addWidget(m_stop);
    detail->addLayout(progressRow);

    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(4);
    m_minimize = symbolButton(QStringLiteral("go-up-symbolic"), Qt::white, tr("Collapse"), m_detail);
    connect(m_minimize, &QToolButton::clicked, this, [this] { setMinimized(true); });
    statusRow->addWidget(m_minimize);

    m_statusGroup = new QWidget(m_detail);
    auto *statusGroup = new QHBoxLayout(m_statusGroup);
    statusGroup->setContentsMargins(0, 0, 0, 0);
    statusGroup->setSpacing(4);
    m_status = textLabel(grey, m_statusGroup);
    m_status->setCursor(Qt::PointingHandCursor);
    // Ignoring the text's own width lets the layout decide how wide the label is. A long file name
    // could otherwise push the panel's row wider, and the elided text would influence the very
    // width it is fitted to.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_status->installEventFilter(this);
    m_rename = symbolButton(QStringLiteral("document-edit-symbolic"), grey, tr("Rename"), m_statusGroup);
    connect(m_rename, &QToolButton::clicked, this, &NotchView::beginRename);
    statusGroup->addWidget(m_status, 1);
    statusGroup->addWidget(m_rename);
    statusRow->addWidget(m_statusGroup, 1);

    m_renameGroup = new QWidget(m_detail);
    auto *renameGroup = new QHBoxLayout(m_renameGroup);
    renameGroup->setContentsMargins(0, 0, 0, 0);
    renameGroup->setSpacing(2);
    m_nameField = new QLineEdit(m_renameGroup);
    m_nameField->setAccessibleName(tr("File name"));
    m_nameField->setFrame(false);
    m_nameField->setStyleSheet(
        QStringLiteral("QLineEdit { color: white; background: rgba(255,255,255,0.12); border-radius: 3px; }"));
    // Escape and the loss of focus are caught in eventFilter(), where both cancel the edit; Return
    // commits it through the signal below.
    m_nameField->installEventFilter(this);
    connect(m_nameField, &QLineEdit::returnPressed, this, &NotchView::commitRename);
    m_extension = textLabel(grey, m_renameGroup);
    renameGroup->addWidget(m_nameField, 1);
    renameGroup->addWidget(m_extension);
    statusRow->addWidget(m_renameGroup, 1);

    m_size = textLabel(grey, m_detail);
    statusRow->addWidget(m_size);
    detail->addLayout(statusRow);
    column->addWidget(m_detail);
    column->addStretch(1);

    connect(&queue, &HUDJobManager::stateChanged, this, &NotchView::refresh);
    // A new run withdraws the dismissal left from the previous result. When a run ends the
    // countdown starts, unless AI renaming is under way, in which case refresh() starts it once
    // that ends.
    connect(&queue, &HUDJobManager::isRunningChanged, this, [this](bool running) {
        if (running)
            m_workItem->stop();
        else
            scheduleAutoDismiss(resultDismissMs);
    });
    // Taken from the queue before the first refresh(), so that a rename already in progress is not
    // mistaken for one that has just begun.
    m_wasRunning = queue.isRunning();
    m_wasAIRenaming = queue.isAIRenaming();
    refresh();
}

NotchView::~NotchView() = default;

bool NotchView::isCompact() const
{
    return m_style == NotchStyle::compact || m_minimized;
}

QRect NotchView::panelRect() const
{
    // The full panel leaves (354 - 330) / 2 = 12 pixels on each side, exactly flareSize, so the
    // flares reach the window's edges. A wider panel or flare needs a wider window. The compact
    // one leaves 28.
    const int panelWidth = isCompact() ? 298 : 330;
    const int panelHeight = isCompact() ? 32 : 87;
    return {(width() - panelWidth) / 2, 0, panelWidth, panelHeight};
}

bool NotchView::hasPendingAutoDismiss() const
{
    return m_workItem->isActive();
}

void NotchView::refresh()
{
    // The queue is held by a QPointer and may be destroyed first; the panel then keeps what it
    // last showed.
    if (!m_queue)
        return;
    const State state = State::of(*m_queue);
    // Comparing with the last value finds the moment AI renaming starts or ends. Its start stops
    // the countdown, and its end restarts it in full; refreshes without a change leave a running
    // countdown alone.
    if (state.aiRenaming != m_wasAIRenaming) {
        m_wasAIRenaming = state.aiRenaming;
        if (state.aiRenaming)
            m_workItem->stop();
        else if (!state.isRunning)
            scheduleAutoDismiss(resultDismissMs);
    }
    m_wasRunning = state.isRunning;

    m_counter->setText(counterText(state));
    m_counter->setAccessibleName(counterText(state));
    m_unit->setText(unitLabel(state));
    m_unit->setVisible(!isCompact());
    m_percentage->setText(percentageText(state.currentProgress));
    // A share that is not known is not shown as 0 %.
    m_percentage->setVisible(state.isRunning && state.progressKnown);
    m_symbol->setVisible(!state.isRunning);
    // A run with failures never ends on the success check.
    const QString failed = failedText(state);
    m_failed->setVisible(!state.isRunning && !failed.isEmpty());
    m_failed->setText(failed);
    m_failed->setAccessibleName(failed);
    if (!state.isRunning) {
        QIcon icon;
        if (state.aiRenaming) {
            icon = ThemeIcon::tinted(QStringLiteral("settings/airenaming"), purple, 14);
            m_symbol->setAccessibleName(tr("AI renaming"));
        } else if (!failed.isEmpty()) {
            icon = ThemeIcon::tinted(QStringLiteral("dialog-warning-symbolic"), red, 14);
            m_symbol->setAccessibleName(tr("Failed"));
        } else {
            icon = ThemeIcon::tinted(QStringLiteral("emblem-ok-symbolic"), green, 14);
            m_symbol->setAccessibleName(tr("Done"));
        }
        m_symbol->setPixmap(icon.pixmap(14, 14));
    }

    m_detail->setVisible(!isCompact());
    // Exactly one of the two bars is chosen. After a run it is the plain bar, whatever the job's
    // type.
    const bool busy = state.isRunning && showsBusyIndicator(state);
    m_bar->setVisible(!busy);
    m_busy->setVisible(busy);
    m_bar->setProgress(state.currentProgress);
    m_stop->setVisible(state.isRunning);
    m_minimize->setVisible(state.isRunning);
    // The status text and the name field share one place in the row, and m_editingName decides
    // which is visible.
    m_statusGroup->setVisible(!m_editingName);
    m_renameGroup->setVisible(m_editingName);
    setStatusText(statusText(state));
    // An original kept in place is the user's file, which the heads-up does not rename.
    m_rename->setVisible(!state.isRunning && state.jobs.size() == 1 && !state.aiRenaming && !state.jobs.first()->error()
                         && !state.jobs.first()->isOutputSameAsInput());
    const std::optional<QString> size = sizeText(state);
    m_size->setVisible(size.has_value());
    m_size->setText(size.value_or(QString()));
    m_extension->setText(QLatin1Char('.') + outputExtension(state));
    // The panel may have changed between compact and full, so the geometry, the fitted text and
    // the mask have to follow the new state.
    layoutContent();
    update();
}

void NotchView::setStatusText(const ElidableText &text)
{
    // The full text is kept because every later change of width has to fit from it, not from an
    // already shortened one. The tooltip and accessible name carry it unshortened.
    m_statusText = text;
    const QString full = text.full();
    m_status->setAccessibleName(full);
    m_status->setToolTip(full);
    fitStatusText();
}

void NotchView::fitStatusText()
{
    m_status->setText(m_statusText.fitted(m_status->fontMetrics(), m_status->width()));
}

void NotchView::layoutContent()
{
    const QRect panel = panelRect();
    const int side = isCompact() ? 8 : 16;
    const int bottom = isCompact() ? 8 : 16;
    const int hiddenOffset = 95;
    // The offset exceeds the full panel's height of 87, so hidden content sits above the window.
    // Halfway, 0.5 * 95 rounds to 48 pixels up.
    const int offset = int(std::round((1 - m_reveal) * hiddenOffset));
    // The full panel leaves 330 - 32 = 298 by 87 - 24 = 63 pixels for the content, the compact one
    // 282 by 16.
    m_content->setGeometry(panel.adjusted(side, 8, -side, -bottom).translated(0, -offset));
    if (auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(m_content->graphicsEffect()))
        opacity->setOpacity(std::clamp((m_reveal - 0.2) / 0.8, 0.0, 1.0));
    if (!m_statusText.isEmpty() && m_status->width() > 0)
        fitStatusText();
    followPanelShape();
}

void NotchView::followPanelShape()
{
    if (m_translucent)
        return;
    const QPainterPath panel = NotchShape::path(QRectF(panelRect()), cornerRadius(), flareSize);
    // The mask uses the same transform as the painting and is set anew on every animation step. At
    // m_reveal 0 the shape lies wholly above the window, which is the empty case windowMask()
    // handles.
    setMask(NotchShape::windowMask(panelTransform().map(panel), size()));
}

void NotchView::compositorChanged(bool active)
{
    // A window made see-through cannot take it back, but the shape serves under a compositor too.
    if (active || !m_translucent)
        return;
    m_translucent = false;
    followPanelShape();
    update();
}

void NotchView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void NotchView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A later show of the same view neither replays the entrance nor restarts the caller's delay.
    if (m_shown)
        return;
    m_shown = true;
    animateTo(1);
    if (m_dismissDelayMs)
        m_autoDismiss->start(*m_dismissDelayMs);
    // The texts are elided to the width the layout gave them.
    QTimer::singleShot(0, this, &NotchView::refresh);
}

void NotchView::animateTo(double reveal)
{
    m_animation->stop();
    // Starting from the current m_reveal lets a dismissal during the entrance turn round where the
    // panel is, without a jump to fully shown.
    m_animation->setStartValue(m_reveal);
    m_animation->setEndValue(reveal);
    m_animation->start();
}

QTransform NotchView::panelTransform() const
{
    // Shrunk toward the top centre and moved up while hidden.
    const double scale = 0.1 + 0.9 * m_reveal;
    const double offset = (1 - m_reveal) * 95;
    QTransform transform;
    // The calls apply to a point in reverse order: the centre line moves to x = 0, the scaling
    // happens there, and the result moves back and up. The centre x = 177 therefore stays at 177
    // at any scale. At m_reveal 0.5 the scale is 0.55 and the shift 47.5 pixels.
    transform.translate(width() / 2.0, -offset);
    transform.scale(scale, scale);
    transform.translate(-width() / 2.0, 0);
    return transform;
}

void NotchView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_translucent) {
        // The mask cuts the window to the panel.
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(panelTransform());
    // QRect::right() is one short of the edge: the shape spans the whole panel.
    NotchShape::paint(painter, QRectF(panelRect()), cornerRadius(), flareSize);
}

bool NotchView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        // Has an effect only on a minimized panel; one whose style is compact stays compact, as
        // isCompact() checks the style too.
        setMinimized(false);
        return true;
    }
    if (watched == m_status && event->type() == QEvent::MouseButtonRelease) {
        revealOutputs();
        return true;
    }
    // The line is elided to the label's width, which the layout settles only
    // after the label shows again (after a rename, or the first show).
    if (watched == m_status && event->type() == QEvent::Resize && !m_statusText.isEmpty())
        fitStatusText();
    if (watched == m_nameField) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            cancelRename();
            return true;
        }
        if (event->type() == QEvent::FocusOut && m_editingName) {
            // Another window of ours taking the focus for a moment is no reason to end.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason)
                QTimer::singleShot(0, this, [this] {
                    if (m_editingName && !m_nameField->hasFocus())
                        cancelRename();
                });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Actions

void NotchView::setMinimized(bool minimized)
{
    if (m_minimized == minimized)
        return;
    m_minimized = minimized;
    // A full refresh is needed because the unit, the detail rows and the geometry all depend on
    // isCompact().
    refresh();
}

void NotchView::dismiss()
{
    m_autoDismiss->stop();
    m_workItem->stop();
    // Hiding is final: m_hiding is not reset, so later calls neither restart the animation nor
    // request closing a second time.
    if (m_hiding)
        return;
    m_hiding = true;
    animateTo(0);
    // Bound to this view: when it is gone, so is the request.
    QTimer::singleShot(hideMs, this, [this] { emit closeRequested(); });
}

void NotchView::scheduleAutoDismiss(int ms)
{
    if (!m_queue || m_queue->isRunning() || m_queue->isAIRenaming())
        return;
    // Starting an active timer restarts it, so the latest call sets the remaining time.
    m_workItem->start(ms);
}

void NotchView::revealOutputs()
{
    if (!m_queue || m_queue->isRunning())
        return;
    QList<QUrl> outputs;
    for (const JobPtr &job : m_queue->jobs())
        outputs.append(job->outputFileURL());
    // The reveal looks at the folders on disk.
    if (!outputs.isEmpty())
        (void)QtConcurrent::run([outputs] { OutputFolderGroup::revealInFinder(outputs); });
    dismiss();
}

void NotchView::beginRename()
{
    if (!m_queue || m_queue->isRunning())
        return;
    // Neither timer may hide the panel while the user types. The caller's delay is not resumed
    // afterwards; endEditing() starts the shorter countdown instead.
    m_workItem->stop();
    m_autoDismiss->stop();
    m_nameField->setText(outputBaseName(State::of(*m_queue)));
    m_editingName = true;
    refresh();
    // The window was shown without taking the focus; typing needs it now.
    window()->activateWindow();
    window()->raise();
    // Deferred so that the activation and the newly visible field are handled first. The edit may
    // already have ended by then, hence the check.
    QTimer::singleShot(0, this, [this] {
        if (!m_editingName)
            return;
        m_nameField->setFocus(Qt::OtherFocusReason);
        m_nameField->selectAll();
    });
}

void NotchView::commitRename()
{
    if (!m_editingName)
        return;
    const QString name = m_nameField->text().trimmed();
    // A name of nothing but spaces ends the edit without renaming. The queue receives the text as
    // typed, without the extension shown beside the field.
    if (!name.isEmpty() && m_queue)
        m_queue->renameOutput(name);
    endEditing();
}

void NotchView::cancelRename()
{
    if (!m_editingName)
        return;
    endEditing();
}

void NotchView::endEditing()
{
    // Cleared before the field is hidden and loses the focus; the FocusOut filter then sees no
    // edit and does not start a cancellation.
    m_editingName = false;
    refresh();
    m_nameField->clearFocus();
    scheduleAutoDismiss(renameDismissMs);
}

void NotchView::stop()
{
    // Hiding starts before the cancellation. Should the end of the run arm m_workItem again, its
    // dismiss() finds m_hiding set and does nothing more.
    dismiss();
    if (m_queue)
        m_queue->cancel();
}
