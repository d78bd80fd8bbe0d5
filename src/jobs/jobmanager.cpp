/*
 * Runs one list of jobs and publishes its state through signals. A start or resume marks the queue
 * running and hands the loop a fresh context and a start index; the loop then calls back to take,
 * begin, finish and release jobs. The job list, the current job and the taken job are reached from
 * more than one thread and guarded by m_jobsMutex. A pause leaves the queue marked as running
 * until it is resumed or cancelled, while a cancel cuts the list back to the jobs ahead of the
 * current one.
 */
#include "jobs/jobmanager.h"

#include "jobs/filestatusstore.h"
#include "jobs/job.h"
#include "jobs/jobfileoperations.h"
#include "jobs/jobprocessor.h"
#include "jobs/jobsettings.h"
#include "jobs/jobstatistics.h"
#include "jobs/outputrenamer.h"
#include "jobs/sleepcountdown.h"
#include "platform/clipboardwriter.h"
#include "platform/defaults.h"
#include "platform/dockprogress.h"
#include "platform/idlesleepinhibitor.h"
#include "platform/ownedbymainthread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>

JobManager &JobManager::shared()
{
    static JobManager *manager = ownedByMainThread(new JobManager(Defaults::shared()));
    return *manager;
}

JobManager::JobManager(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_loop(*this, *this)
{
    // A rename starting or ending changes how this queue's jobs are drawn.
    if (OutputRenamer *renamer = OutputRenamer::installed()) {
        connect(renamer, &OutputRenamer::jobRenamingChanged, this, [this](const std::shared_ptr<Job> &job) {
            bool ours = false;
            {
                QMutexLocker locker(&m_jobsMutex);
                ours = m_jobs.contains(job);
            }
            // Emitted after the lock is gone, since a directly connected slot may call jobs(),
            // which takes the same mutex.
            if (ours)
                emit jobsChanged();
        });
    }
}

JobManager::~JobManager() = default;

// --- Settings

QList<CompressionHistory> JobManager::compressionHistories() const
{
    return CompressionHistory::load(m_defaults);
}

// --- Published state

void JobManager::setShouldPause(bool value)
{
    // Like the setters below, this emits even when the value stays the same.
    m_shouldPause = value;
    emit shouldPauseChanged(value);
}

void JobManager::setCurrentProgress(double value)
{
    m_currentProgress = value;
    emit currentProgressChanged(value);
}

void JobManager::setInputFileURLs(const QList<QUrl> &urls)
{
    m_inputFileURLs = urls;
    emit inputFileURLsChanged();
}

// Gives a list of its own, so a caller can walk it without the lock; its shared pointers keep the
// jobs alive, but later changes to the queue do not show in it.
QList<JobManager::JobPtr> JobManager::jobs() const
{
    QMutexLocker locker(&m_jobsMutex);
    return m_jobs.jobs();
}

void JobManager::setJobs(const QList<JobPtr> &jobs)
{
    // Collected under the lock and discarded after it, so that deleting files does not hold up
    // other threads that want the list.
    QList<JobPtr> dropped;
    {
        QMutexLocker locker(&m_jobsMutex);
        const QList<JobPtr> before = m_jobs.jobs();
        m_jobs.replace(jobs);
        for (const JobPtr &job : before) {
            // The loop's own job is left to it: it is running, or the loop drops it itself.
            if (job && job != m_takenJob && !m_jobs.contains(job))
                dropped.append(job);
        }
        // Keeps the jobs with output a subset of the list; jobDone checks membership for the same
        // reason.
        m_jobsWithOutput.removeIf([this](const JobPtr &job) { return !m_jobs.contains(job); });
    }
    // A job that will not run does not need its converted copy.
    for (const JobPtr &job : std::as_const(dropped))
        job->discardConvertedCopy();
    m_cancelledJobCount = 0; // a new list is no cancelled run's
    emit jobsChanged();
}

void JobManager::appendJobs(const QList<JobPtr> &jobs)
{
    {
        QMutexLocker locker(&m_jobsMutex);
        m_jobs.append(jobs);
    }
    emit jobsChanged();
}

JobManager::JobPtr JobManager::currentJob() const
{
    QMutexLocker locker(&m_jobsMutex);
    return m_currentJob;
}

void JobManager::setRunning(bool value)
{
    m_isRunning = value;
    emit isRunningChanged(value);
}

void JobManager::setPaused(bool value)
{
    m_isPaused = value;
    emit isPausedChanged(value);
}

// The index counts from 1, as beginJob passes it, and is absent when there is no job. Both values
// are stored before either signal, so a slot sees a matching pair.
void JobManager::setCurrentJob(const JobPtr &job, std::optional<int> index)
{
    {
        QMutexLocker locker(&m_jobsMutex);
        m_currentJob = job;
    }
    m_currentIndex = index;
    emit currentJobChanged();
    emit currentIndexChanged();
}

std::optional<int> JobManager::overallProgressPercent() const
{
    if (!m_currentIndex)
        return std::nullopt;
    const qsizetype count = jobs().size();
    if (count == 0)
        return 0;
    // The index counts from 1, so one less is the number of jobs ahead of the current one: the
    // third of four gives 2 * 100 / 4 = 50. Fractions are cut off, so the second of three gives
    // 33.
    return int((double(*m_currentIndex) - 1) * 100 / double(count));
}

void JobManager::reset()
{
    // Also refuses while paused, because a paused run keeps m_isRunning set.
    if (m_isRunning)
        return;
    setInputFileURLs({});
    setJobs({});
    setCurrentJob(nullptr, std::nullopt);
    setCurrentProgress(0);
    m_pendingMirrorDirectories.clear();
    m_pendingMirrorCopies.clear();
    m_mirrorFolderDates.clear();
    // Behind whatever the main thread is doing now, as views expect.
    QMetaObject::invokeMethod(
        &FileStatusStore::shared(), [] { FileStatusStore::shared().clear(); }, Qt::QueuedConnection);
}

void JobManager::onMainThread(const std::function<void()> &work)
{
    // A blocking queued call to the caller's own thread would deadlock, so work runs directly
    // there. From another thread the call returns only once the work is done, which is why callers
    // may capture locals by reference; they must not hold a lock the work needs.
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
}

// --- Mirror work

void JobManager::addPendingMirrorWork(const QList<FolderMirror::Pair> &directories,
                                      const QList<FolderMirror::Pair> &copies)
{
    m_pendingMirrorDirectories.append(directories);
    m_pendingMirrorCopies.append(copies);
}

std::optional<FolderMirror> JobManager::makeFolderMirror(const QStringList &droppedItems,
                                                         const QStringList &inputFiles) const
{
    const QString destination = JobSettings::mirrorDestinationFolder.value(m_defaults);
    if (JobSettings::outputFolder.value(m_defaults) != OutputFolder::mirror || destination.isEmpty())
        return std::nullopt;
    FolderMirror plan(droppedItems, destination);
    plan.collectContents(inputFiles);
    return plan;
}

void JobManager::flushPendingMirrorWork()
{
    QList<FolderMirror::Pair> directories, copies;
    bool creation = false, modification = false;
    // Taking the lists and clearing them is one step on the main thread, so work added later waits
    // for the next flush and none is done twice. The file work itself stays on the calling thread.
    onMainThread([&] {
        directories = m_pendingMirrorDirectories;
        copies = m_pendingMirrorCopies;
        creation = JobSettings::retainCreationDate.value(m_defaults);
        modification = JobSettings::retainModificationDate.value(m_defaults);
        // Remembered for applyMirrorFolderDates: writing outputs into a folder changes its
        // modification time, so its dates have to be set after the last job.
        m_mirrorFolderDates.append(directories);
        m_pendingMirrorDirectories.clear();
        m_pendingMirrorCopies.clear();
    });
    if (directories.isEmpty() && copies.isEmpty())
        return;
    FolderMirror::performWork(directories, copies, creation, modification);
}

void JobManager::applyMirrorFolderDates()
{
    QList<FolderMirror::Pair> folders;
    bool creation = false, modification = false;
    onMainThread([&] {
        folders = m_mirrorFolderDates;
        creation = JobSettings::retainCreationDate.value(m_defaults);
        modification = JobSettings::retainModificationDate.value(m_defaults);
        m_mirrorFolderDates.clear();
    });
    FolderMirror::applyFolderDates(folders, creation, modification);
}

// --- The run

bool JobManager::start()
{
    // A second start while a run goes (or is paused) would run two loops over one list;
    // one right after a cancel starts once the cancelled run has ended.
    if (m_isRunning || !waitForEndingRun())
        return false;
    FileStatusStore::shared().clear();
    m_jobsWithOutput.clear(); // every job runs again
    m_cancelledJobCount = 0;
    // A new run looks again for what killed programs left; a resumed one goes on with this.
    m_partialSweep = std::make_shared<StalePartialSweep>();
    DockProgress::shared().setProgress(0);
    if (JobSettings::copyCompressedFilesToClipboard.value(m_defaults))
        ClipboardWriter::clear();
    launchRun(0);
    return true;
}

// Built anew for each start and resume, so a resumed run reads the settings again.
RunContext JobManager::runContext()
{
    RunContext context = RunContext::snapshot(m_defaults);
    context.cancel = m_loop.terminationFlag();
    // The callback can be held longer than the queue exists; the guarded pointer turns it into a
    // no-op then.
    const QPointer<JobManager> queue(this);
    context.publishProgress = [queue](std::optional<double> value) {
        if (!queue)
            return;
        // An absent value means the progress is unknown; the number falls back to 0 and only the
        // flag tells this from a real zero.
        queue->setProgressKnown(value.has_value());
        queue->setCurrentProgress(value.value_or(0));
    };
    context.queuedOutputs = outputsOfQueue(queue);
    context.partialSweep = m_partialSweep;
    return context;
}

void JobManager::launchRun(int startIndex)
{
    // Marked running before the thread starts, so a second start in between is refused.
    setRunning(true);
    m_loop.start(startIndex, runContext(), [this] { emit runEnded(jobs()); });
}

bool JobManager::waitForRunThread(int timeoutMs)
{
    return m_loop.wait(timeoutMs);
}

bool JobManager::waitForEndingRun(int timeoutMs)
{
    // After a cancel m_isRunning can already be false while the worker is still ending; only that
    // case is worth waiting for. A run that is going or paused is refused at once.
    if (m_isRunning)
        return false;
    return m_loop.wait(timeoutMs) && !m_isRunning;
}

// --- What the run loop asks of this queue

std::pair<JobManager::JobPtr, int> JobManager::takeNextJob(TakenJobs &taken)
{
    // Taking the job and noting it in m_takenJob share one lock. Otherwise setJobs could come
    // between them and delete the converted copy of a job about to run.
    QMutexLocker locker(&m_jobsMutex);
    const auto next = m_jobs.takeNext(taken);
    m_takenJob = next.first;
    return next;
}

void JobManager::releaseJob(const JobPtr &job, int index)
{
    bool dropped = false;
    {
        QMutexLocker locker(&m_jobsMutex);
        // Counterpart of the exception in setJobs: a job dropped while taken is cleaned up here,
        // and one dropped after this reset is cleaned up by setJobs.
        m_takenJob.reset();
        dropped = !m_jobs.holds(job, index);
    }
    // A job taken off the list meanwhile will not run again: its converted copy goes.
    if (dropped)
        job->discardConvertedCopy();
}

QList<JobManager::JobPtr> JobManager::jobsBefore(int index) const
{
    QMutexLocker locker(&m_jobsMutex);
    // The list may have been cut since the index was given out: 5 on a list of three gives all
    // three, and a negative index gives none.
    return m_jobs.jobs().mid(0, std::clamp<qsizetype>(index, 0, m_jobs.size()));
}

void JobManager::runStarted()
{
    setRunning(true);
}

void JobManager::beforeFirstJob()
{
    flushPendingMirrorWork();
}

void JobManager::afterLastJob()
{
    // Mirror work can be added while the run goes on, so what came after the first flush is done
    // here.
    flushPendingMirrorWork();
    bool paused = false;
    onMainThread([&] { paused = m_isPaused; });
    // A paused run will still write into these folders, so their dates wait for its real end.
    if (!paused)
        applyMirrorFolderDates();
}

void JobManager::loopEnded()
{
    finishRun();
}

void JobManager::jobDone(const JobPtr &job, bool cancelled)
{
    if (job->outputWritten() || job->keptOriginal()) {
        QMutexLocker locker(&m_jobsMutex);
        if (m_jobs.contains(job))
            m_jobsWithOutput.append(job);
    }
    if (cancelled)
        FileStatusStore::shared().clearProcessing();
    else
        FileStatusStore::shared().record(QUrl::fromLocalFile(statusPath(*job)),
                                         FileStatusStore::statusForResult(job->failure(), job->keptOriginal(),
                                                                          job->reductionPercentText(),
                                                                          job->keepOriginalReason()));
}

QString JobManager::statusPath(const Job &job)
{
    // The user's file, even while a temporary copy is the input. beginJob and jobDone thus name
    // the same file, although the input may be switched between them.
    return job.tmpInputFileURL().value_or(job.inputFileURL()).toLocalFile();
}

bool JobManager::beginJob(const JobPtr &job, int index)
{
    // Videos and GIFs show their own progress once it arrives; other kinds show their place in the list.
    const qsizetype count = jobs().size();
    DockProgress::shared().setProgressVisible(true);
    // The index counts from 0 here; the 0.01 keeps even the first job above zero. For the third of
    // four it gives 2.01 / 4 = 0.5025.
    if (job->outputType().kind() != OutputType::Kind::video && count > 0)
        DockProgress::shared().setProgress((index + 0.01) / double(count));
    setProgressKnown(true);
    setCurrentJob(job, index + 1);
    // A requested pause takes effect here, between jobs, so a job already begun is not interrupted
    // by it. The job refused here stays the current one while paused.
    if (m_shouldPause || m_isPaused) {
        setPaused(true);
        setShouldPause(false);
        return false;
    }
    FileStatusStore::shared().beginProcessing(QUrl::fromLocalFile(statusPath(*job)));
    return true;
}

static void resetDockProgress()
{
    DockProgress::shared().setProgress(0);
    DockProgress::shared().setProgressVisible(false);
}

void JobManager::finishRun()
{
    // After a cancel the current job is left to the step cancel() queued, which clears it together
    // with the list.
    if (!m_loop.isTerminated() && !m_isPaused)
        setCurrentJob(nullptr, std::nullopt);
    // Leaving m_isRunning set makes start() refuse, so the paused run can only be resumed or
    // cancelled.
    if (m_isPaused)
        return;
    setRunning(false);
    resetDockProgress();
    JobStatistics::flushPendingStatistics();
    RunFeedback::finishRunFeedback(*this, jobs());
}

bool JobManager::resume()
{
    // The paused run's worker may not have ended yet; a second one must not start beside it.
    if (!m_isPaused || m_loop.hasWorker())
        return false;
    const QList<JobPtr> list = jobs();
    // The disk decides where to go on: with outputs present for the first two of four jobs, the
    // run resumes at index 2.
    const auto it = std::find_if(list.cbegin(), list.cend(), [](const JobPtr &job) {
        return !QFileInfo::exists(job->outputFileURL().toLocalFile());
    });
    // Nothing is left to do, so the run is closed here without launching the loop.
    if (it == list.cend()) {
        setPaused(false);
        setRunning(false);
        setShouldPause(false);
        setCurrentJob(nullptr, std::nullopt);
        resetDockProgress();
        return false;
    }
    setPaused(false);
    setShouldPause(false);
    launchRun(int(it - list.cbegin()));
    return true;
}

void JobManager::cancel()
{
    if (!m_isRunning)
        return;
    m_loop.cancel(); // the process runner stops the running program on this
    // The loop removes the output of the job it was processing; the current job
    // may already be done with its after-steps, and its output is then finished.
    const JobPtr job = currentJob();
    // The loop is told to stop at once, while the list and the published state change later on the
    // queue's own thread.
    QMetaObject::invokeMethod(
        this,
        [this, job] {
            QList<JobPtr> list = jobs();
            qsizetype position = -1;
            if (job) {
                for (qsizetype i = 0; i < list.size(); ++i) {
                    if (list.at(i)->id() == job->id()) {
                        position = i;
                        break;
                    }
                }
            }
            // The current job and those behind it go. With five jobs and the third current,
            // position is 2: two stay and the count below becomes 3. The count is set after
            // setJobs, which resets it to zero.
            setJobs(position < 0 ? QList<JobPtr>() : list.mid(0, position));
            // Known before the views hear that the run is over.
            m_cancelledJobCount = int(position < 0 ? list.size() : list.size() - position);
            setPaused(false);
            setRunning(false);
            setShouldPause(false);
            setCurrentJob(nullptr, std::nullopt);
            FileStatusStore::shared().clearProcessing();
            resetDockProgress();
        },
        Qt::QueuedConnection);
}

void JobManager::sleepAfterFinishIfEnabled()
{
    if (!JobSettings::sleepWhenFinish.value(m_defaults))
        return;
    // The countdown has this queue as parent, and a QObject must be created in its parent's
    // thread.
    QMetaObject::invokeMethod(
        this,
        [this] {
            auto *countdown = new SleepCountdown(this);
            connect(countdown, &SleepCountdown::finished, countdown, &QObject::deleteLater);
            // Announced before it starts, so that receivers can connect to it first.
            emit sleepCountdownStarted(countdown);
            countdown->start();
        },
        Qt::QueuedConnection);
}
