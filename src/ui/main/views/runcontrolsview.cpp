/*
 * Shows one of three faces for the state of the job queue: a start button, a progress panel or a
 * resume panel. Signals from the queue and the controller, and a one-second clock, all lead to
 * refresh(), which picks the face anew, fills it and brings it to the front. The buttons change
 * nothing here themselves; they call the controller or the queue, and the signals that follow
 * update the view. The constructor must build both panels before its first refresh(), which uses
 * the labels and buttons they create.
 */
#include "ui/main/views/runcontrolsview.h"

#include "app/glassbackground.h"
#include "app/nicebutton.h"
#include "app/themeicon.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "jobs/jobstatistics.h"
#include "platform/defaults.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/compresssettings.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Kind = CompressController::InputKind;

// Judges by the disk, not by job state: a job counts as pending while no file exists at its output
// path. With 5 jobs and 2 outputs present the result is 3. Each call looks up each job's file
// again.
int pendingJobs(const JobManager &queue)
{
    int pending = 0;
    for (const JobPtr &job : queue.jobs())
        pending += QFileInfo::exists(job->outputFileURL().toLocalFile()) ? 0 : 1;
    return pending;
}

} // namespace

// The stack is the parent of the start button, so m_faces has to stay declared before m_start in
// the class; members are initialised in that order.
RunControlsView::RunControlsView(CompressController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_faces(new QStackedWidget(this))
    , m_start(new NiceButton(QString(), m_faces))
    , m_clock(new QTimer(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_faces);
    m_start->setObjectName("startButton");
    m_start->setMinimumHeight(40);
    m_start->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_start, &QPushButton::clicked, &m_controller, &CompressController::startCompression);
    m_faces->addWidget(m_start);
    m_faces->addWidget(m_runningPanel = makeRunningPanel());
    m_faces->addWidget(m_pausedPanel = makePausedPanel());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // The elapsed time moves on by itself.
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &RunControlsView::refresh);

    JobManager &queue = m_controller.jobManager();
    // The loop works because these signals have the same signature, so the braced list deduces one
    // pointer type. A signal with other arguments needs a connect of its own.
    for (auto signal : {&JobManager::isRunningChanged, &JobManager::isPausedChanged, &JobManager::shouldPauseChanged})
        connect(&queue, signal, this, &RunControlsView::refresh);
    connect(&queue, &JobManager::currentProgressChanged, this, &RunControlsView::refresh);
    connect(&queue, &JobManager::inputFileURLsChanged, this, &RunControlsView::refresh);
    connect(&queue, &JobManager::jobsChanged, this, &RunControlsView::refresh);
    connect(&queue, &JobManager::currentJobChanged, this, &RunControlsView::refresh);
    connect(&queue, &JobManager::currentIndexChanged, this, &RunControlsView::refresh);
    connect(&m_controller, &CompressController::stateChanged, this, &RunControlsView::refresh);
    // startTitle() depends on the output format, so a change of that key is followed and changes
    // of other settings do not cause a refresh.
    connect(&m_controller.defaults(), &Defaults::changed, this, [this](const QString &key) {
        if (key == QLatin1String("outputFormat"))
            refresh();
    });
    refresh();
}

// Each panel gets a button of its own, because a widget can sit under only one parent. Both
// buttons cancel the whole queue, not just the current file.
QToolButton *RunControlsView::makeCancelButton(QWidget *parent)
{
    auto *cancel = new QToolButton(parent);
    cancel->setIcon(ThemeIcon::tinted(QStringLiteral("process-stop-symbolic"), QPalette::WindowText));
    cancel->setAutoRaise(true);
    cancel->setToolTip(tr("Cancel all"));
    cancel->setAccessibleName(cancel->toolTip());
    connect(cancel, &QToolButton::clicked, this, [this] { m_controller.jobManager().cancel(); });
    return cancel;
}

// Creates the widgets that refreshRunning() and refreshCurrentFile() fill. Their texts are left
// empty here, as they depend on the running job.
QWidget *RunControlsView::makeRunningPanel()
{
    auto *panel = new GlassBackground(GlassBackground::Kind::Row, m_faces);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);

    auto *row = new QHBoxLayout;
    auto *progress = new QVBoxLayout;
    progress->setSpacing(2);
    auto *label = new QHBoxLayout;
    m_status = new QLabel(panel);
    m_status->setObjectName("runStatus");
    m_counter = new QLabel(panel);
    m_counter->setObjectName("runCounter");
    m_trailing = new QLabel(panel);
    m_trailing->setObjectName("runTrailing");
    m_trailing->setForegroundRole(QPalette::PlaceholderText);
    label->addWidget(m_status);
    label->addWidget(m_counter);
    label->addStretch();
    label->addWidget(m_trailing);
    m_bar = new QProgressBar(panel);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    m_bar->setAccessibleName(tr("Progress"));
    progress->addLayout(label);
    progress->addWidget(m_bar);
    row->addLayout(progress, 1);

    m_pause = new QToolButton(panel);
    m_pause->setIcon(ThemeIcon::tinted(QStringLiteral("media-playback-pause-symbolic"), QPalette::WindowText));
    m_pause->setAutoRaise(true);
    m_pause->setToolTip(tr("Pause after current file"));
    m_pause->setAccessibleName(m_pause->toolTip());
    // A click only asks for a pause; the current file goes on to its end. The check covers a click
    // that arrives when the queue has already stopped or paused.
    connect(m_pause, &QToolButton::clicked, this, [this] {
        JobManager &queue = m_controller.jobManager();
        if (queue.isRunning() && !queue.isPaused())
            queue.setShouldPause(true);
    });
    row->addSpacing(8);
    row->addWidget(m_pause);
    row->addWidget(makeCancelButton(panel));
    column->addLayout(row);

    m_currentFile = new QLabel(panel);
    m_currentFile->setObjectName("currentFile");
    QFont caption = m_currentFile->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_currentFile->setFont(caption);
    m_currentFile->setTextFormat(Qt::RichText);
    // Lets the label become narrower than its text, so a long path cannot widen the window.
    // refreshCurrentFile() then cuts the text to the width the label really has.
    m_currentFile->setMinimumWidth(1);
    column->addWidget(m_currentFile);
    return panel;
}

// The resume button gets its text in refresh(), since the number of files left is known only once
// the queue is paused.
QWidget *RunControlsView::makePausedPanel()
{
    auto *panel = new GlassBackground(GlassBackground::Kind::Row, m_faces);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 8, 8, 8);
    m_resume = new QPushButton(panel);
    m_resume->setObjectName("resumeButton");
    m_resume->setIcon(ThemeIcon::tinted(QStringLiteral("media-playback-start-symbolic"), QPalette::ButtonText));
    QFont medium = m_resume->font();
    medium.setWeight(QFont::Medium);
    m_resume->setFont(medium);
    connect(m_resume, &QPushButton::clicked, this, [this] { m_controller.jobManager().resume(); });
    row->addWidget(m_resume);
    row->addStretch();
    row->addWidget(makeCancelButton(panel));
    return panel;
}

// Needs three things at once: videos present, no images, and GIF as the output format. Videos
// together with images give "Compress" even when the format is GIF, because the images are not
// converted to it by name here.
QString RunControlsView::startTitle(const CompressController &controller)
{
    const bool convert = controller.hasInput(Kind::videos) && !controller.hasInput(Kind::images)
        && CompressSettings::outputFormat.value(controller.defaults()) == VideoFormat::gif;
    return convert ? tr("Convert") : tr("Compress");
}

// Chooses the face from the queue alone, so it can be called at any time and in any order of
// signals. Paused is tested first and wins over running. A queue that runs but has no current job
// yet still shows the start face, with the button disabled below.
void RunControlsView::refresh()
{
    const JobManager &queue = m_controller.jobManager();
    if (queue.isPaused())
        m_face = Face::paused;
    else if (!queue.isRunning() || !queue.currentJob())
        m_face = Face::start;
    else
        m_face = Face::running;

    // start() on an active timer begins its interval again. Frequent progress signals would then
    // keep pushing the tick back and the elapsed time would stand still, hence the check.
    if (m_face == Face::running) {
        if (!m_clock->isActive())
            m_clock->start();
    } else {
        m_clock->stop();
    }

    switch (m_face) {
    case Face::start:
        m_start->setText(startTitle(m_controller));
        m_start->setAccessibleName(m_start->text());
        // A running queue without a current job also lands on this face, so an input list with
        // files in it is not enough to allow a start.
        m_start->setEnabled(!queue.isRunning() && !queue.inputFileURLs().isEmpty());
        m_faces->setCurrentWidget(m_start);
        break;
    case Face::running:
        refreshRunning();
        m_faces->setCurrentWidget(m_runningPanel);
        break;
    case Face::paused: {
        const int pending = pendingJobs(queue);
        // Without a loaded translation tr() only fills in the number and does not choose a plural
        // form, so the singular is picked by hand.
        m_resume->setText(pending == 1 ? tr("Resume (%n file)", nullptr, pending)
                                       : tr("Resume (%n files)", nullptr, pending));
        m_resume->setAccessibleName(m_resume->text());
        m_faces->setCurrentWidget(m_pausedPanel);
        break;
    }
    }
}

// Whole seconds by the wall clock since the controller's start date; refresh() runs each second to
// move it on.
QString RunControlsView::elapsedText() const
{
    const qint64 seconds = m_controller.startDate().secsTo(QDateTime::currentDateTime());
    return JobStatistics::durationText(seconds);
}

// The bar has three modes. It is busy without a value when progress is unknown, counts files when
// a single file reports no useful progress, and otherwise follows the progress of the current
// file. The kind of the job selects the mode, and the trailing label changes with it.
void RunControlsView::refreshRunning()
{
    const JobManager &queue = m_controller.jobManager();
    const JobPtr job = queue.currentJob();
    const qsizetype jobCount = queue.jobs().size();
    const std::optional<int> index = queue.currentIndex();
    const double progress = queue.currentProgress();
    // refresh() comes here only with a current job; the fallback keeps the switch defined if there
    // is none.
    const OutputType::Kind kind = job ? job->outputType().kind() : OutputType::Kind::image;

    QString status;
    bool determinate = true;
    bool overall = false;
    switch (kind) {
    case OutputType::Kind::video:
        status = job && !job->status().isEmpty() ? job->status() : tr("Compressing");
        // The bar stays busy until the progress is known and above 1%: at 0.01 it is still busy,
        // at 0.5 it shows 50%.
        determinate = queue.isProgressKnown() && progress > 0.01;
        break;
    case OutputType::Kind::gif:
        status = tr("Converting");
        break;
    case OutputType::Kind::gifCompress:
        status = tr("Compressing");
        break;
    case OutputType::Kind::image:
    case OutputType::Kind::pdfCompress:
    case OutputType::Kind::epubCompress:
        status = tr("Compressing");
        // For these kinds the bar moves per finished file, so with a single job there is nothing
        // to count and it stays busy.
        determinate = jobCount >= 2;
        overall = true;
        break;
    }
    // Comes after the switch so that a requested pause replaces the text of whichever kind is
    // running.
    if (queue.shouldPause())
        status = tr("Pausing after current file...");
    m_status->setText(status);

    // The counter needs at least two jobs and a known index, and gives way while a pause is
    // pending. The second of five jobs reads "2/5 files".
    const bool counted = !queue.shouldPause() && jobCount >= 2 && index;
    m_counter->setVisible(counted);
    if (counted)
        m_counter->setText(tr("%1/%n files", "the file being compressed of all", jobCount).arg(*index));

    if (!determinate) {
        // A range from 0 to 0 is how QProgressBar shows a busy state; the elapsed time stands in
        // for the percentage.
        m_bar->setRange(0, 0);
        m_trailing->setText(elapsedText());
    } else if (overall) {
        const int current = index.value_or(0);
        // The index counts from 1, so the files done are one fewer: job 3 of 5 gives a range of 0
        // to 5 and a value of 2. Taking the larger number keeps the range valid if the index runs
        // ahead of the job list.
        const int total = int(std::max<qsizetype>(current, jobCount));
        m_bar->setRange(0, total);
        // Before the first job is known the value would be -1: keep it on the bar.
        m_bar->setValue(std::clamp(current - 1, 0, total));
        m_trailing->setText(QStringLiteral("%1%").arg(queue.overallProgressPercent().value_or(0)));
    } else {
        // Thousandths make the bar move more finely than the text: progress 0.4567 sets the bar to
        // 456 of 1000 and the label to 45%, both cut down, not rounded.
        m_bar->setRange(0, 1000);
        m_bar->setValue(std::clamp(int(progress * 1000), 0, 1000));
        m_trailing->setText(QStringLiteral("%1%").arg(int(progress * 100)));
    }
    m_pause->setVisible(!queue.isPaused() && !queue.shouldPause());
    refreshCurrentFile();
}

// Names the current file only when the queue has two or more jobs. A cut text loses detail on
// screen, so the tooltip and the accessible name keep the full one.
void RunControlsView::refreshCurrentFile()
{
    const JobManager &queue = m_controller.jobManager();
    const JobPtr job = queue.currentJob();
    const bool shown = queue.jobs().size() >= 2 && job;
    m_currentFile->setVisible(shown);
    if (!shown)
        return;
    const QUrl file = job->tmpInputFileURL().value_or(job->inputFileURL());
    const QString folder = m_controller.folderPath(file);
    const QString name = file.fileName();
    // Elided in the middle by hand: a rich-text label does not elide.
    const QFontMetrics metrics(m_currentFile->font());
    const int width = std::max(40, m_currentFile->width());
    QString shownFolder = folder.isEmpty() ? QString() : folder + QLatin1Char('/');
    QString shownName = name;
    // When the text is too long, folder and name are cut as one string. The ellipsis may fall in
    // either part, so the dimmed folder is dropped and the whole line takes the normal colour.
    if (metrics.horizontalAdvance(shownFolder + shownName) > width) {
        const QString whole = metrics.elidedText(shownFolder + shownName, Qt::ElideMiddle, width);
        shownFolder.clear();
        shownName = whole;
    }
    // The label reads its text as HTML, so a "&" or "<" in a file name must be escaped. The three
    // values go into one arg() call, which replaces them in a single pass; a name containing "%1"
    // is then left as it is.
    m_currentFile->setText(QStringLiteral("<span style=\"color:%1\">%2</span>%3")
                               .arg(palette().color(QPalette::PlaceholderText).name(), shownFolder.toHtmlEscaped(),
                                    shownName.toHtmlEscaped()));
    m_currentFile->setToolTip(file.toLocalFile());
    m_currentFile->setAccessibleName(folder.isEmpty() ? name : folder + QLatin1Char('/') + name);
}
