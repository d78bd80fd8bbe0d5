#include "jobs/jobmanager.h"

#include "ai/airenamingmanager.h"
#include "jobs/filestatusstore.h"
#include "jobs/job.h"
#include "jobs/jobfileoperations.h"
#include "jobs/jobprocessor.h"
#include "jobs/jobsettings.h"
#include "jobs/jobstatistics.h"
#include "jobs/sleepcountdown.h"
#include "platform/clipboardwriter.h"
#include "platform/defaults.h"
#include "platform/dockprogress.h"
#include "platform/idlesleepinhibitor.h"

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
    static JobManager *manager = [] {
        auto *instance = new JobManager(Defaults::shared());
        if (QCoreApplication::instance())
            instance->moveToThread(QCoreApplication::instance()->thread());
        return instance;
    }();
    return *manager;
}

JobManager::JobManager(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    // A rename starting or ending changes how this queue's jobs are drawn.
    connect(&AIRenamingManager::shared(), &AIRenamingManager::jobRenamingChanged, this,
            [this](const std::shared_ptr<Job> &job) {
                bool ours = false;
                {
                    QMutexLocker locker(&m_jobsMutex);
                    ours = m_jobs.contains(job);
                }
                if (ours)
                    emit jobsChanged();
            });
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

QList<JobManager::JobPtr> JobManager::jobs() const
{
    QMutexLocker locker(&m_jobsMutex);
    return m_jobs;
}

// A HEIC or DNG input is worked on through a converted copy that only the job's
// own after-job steps remove: a job that will not run removes it here. Nothing
// once those steps have put the user's file back as the input.
static void discardConvertedCopy(Job &job)
{
    const std::optional<QUrl> original = job.tmpInputFileURL();
    const QString copy = job.inputFileURL().toLocalFile();
    if (!original || job.inputFileURL() == *original)
        return;
    QFile::remove(copy);
    QDir().rmdir(QFileInfo(copy).absolutePath()); // the copies' private folder, once empty
    job.setInputFileURL(*original);
}

void JobManager::setJobs(const QList<JobPtr> &jobs)
{
    QList<JobPtr> dropped;
    {
        QMutexLocker locker(&m_jobsMutex);
        for (const JobPtr &job : std::as_const(m_jobs)) {
            // The loop's own job is left to it: it is running, or the loop drops it itself.
            if (job && job != m_takenJob && !jobs.contains(job))
                dropped.append(job);
        }
        m_jobs = jobs;
    }
    for (const JobPtr &job : std::as_const(dropped))
        discardConvertedCopy(*job);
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
    return int((double(*m_currentIndex) - 1) * 100 / double(count));
}

void JobManager::reset()
{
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
    onMainThread([&] {
        directories = m_pendingMirrorDirectories;
        copies = m_pendingMirrorCopies;
        creation = JobSettings::retainCreationDate.value(m_defaults);
        modification = JobSettings::retainModificationDate.value(m_defaults);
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
    // A second start while a run goes (or is paused) would run two loops over one list.
    if (m_isRunning || m_worker)
        return false;
    FileStatusStore::shared().clear();
    DockProgress::shared().setProgress(0);
    if (JobSettings::copyCompressedFilesToClipboard.value(m_defaults))
        ClipboardWriter::clear();
    launchRun(0);
    return true;
}

void JobManager::launchRun(int startIndex)
{
    m_worker = QThread::create([this, startIndex] { runJobs(startIndex); });
    m_worker->setObjectName(QStringLiteral("JobManager run"));
    QThread *worker = m_worker;
    connect(worker, &QThread::finished, this, [this, worker] {
        if (m_worker == worker)
            m_worker = nullptr;
        worker->deleteLater();
        emit runEnded(jobs());
    });
    // Marked running before the thread starts, so a second start in between is refused.
    setRunning(true);
    m_worker->start(QThread::LowPriority);
}

bool JobManager::waitForRunThread(int timeoutMs)
{
    if (!m_worker)
        return true;
    QThread *worker = m_worker;
    const bool ended = timeoutMs < 0 ? worker->wait() : worker->wait(QDeadlineTimer(timeoutMs));
    if (ended)
        QCoreApplication::sendPostedEvents(); // deliver the thread's end and runEnded
    return ended;
}

void JobManager::runJobs(int startIndex)
{
    preventIdleSleep();
    onMainThread([this] {
        setRunning(true);
        m_isTerminated = false;
    });
    flushPendingMirrorWork();

    // The list can change under the loop (inputs removed or appended during the run), so the next
    // job is the first one not yet taken, not the next position: a removal before the current job
    // would otherwise shift the list and skip one. Taken jobs are held so that no new job can reuse
    // the address of a removed one.
    QList<JobPtr> taken;
    {
        QMutexLocker locker(&m_jobsMutex);
        for (int i = 0; i < startIndex && i < m_jobs.size(); ++i)
            taken.append(m_jobs.at(i));
    }
    for (;;) {
        JobPtr job;
        int index = -1;
        {
            QMutexLocker locker(&m_jobsMutex);
            for (int i = 0; i < m_jobs.size(); ++i) {
                if (!taken.contains(m_jobs.at(i))) {
                    index = i;
                    job = m_jobs.at(i);
                    break;
                }
            }
            if (!job)
                break;
            taken.append(job);
            m_takenJob = job;
        }
        // A job taken off the list meanwhile will not run again: its converted copy goes.
        const auto release = qScopeGuard([this, job] {
            bool dropped = false;
            {
                QMutexLocker locker(&m_jobsMutex);
                m_takenJob.reset();
                dropped = !m_jobs.contains(job);
            }
            if (dropped)
                discardConvertedCopy(*job);
        });
        if (m_isTerminated)
            break;
        bool paused = false;
        onMainThread([&] {
            beginJob(job, index);
            if (m_shouldPause || m_isPaused) {
                setPaused(true);
                setShouldPause(false);
                paused = true;
            }
        });
        if (paused)
            break;
        onMainThread([&] { FileStatusStore::shared().beginProcessing(QUrl::fromLocalFile(statusPath(*job))); });

        job->setInputIdentity(FileIdentity::of(statusPath(*job)));
        QElapsedTimer timer;
        timer.start();
        std::optional<QString> error = JobProcessor::processJob(job, false, *this);
        if (m_isTerminated) {
            removePartialOutput(job);
            if (!error)
                error = QCoreApplication::translate("JobManager", "Cancelled");
        }
        job->setError(error);
        job->setTotalTime(std::abs(timer.nsecsElapsed() / 1e9));

        if (job->outputType().kind() == OutputType::Kind::image)
            JobProcessor::applyImagePostSteps(*job, *this);
        JobFileOperations::copyFinderTags(*job);
        JobFileOperations::finalizeJobFiles(*job);
        JobFileOperations::applyDefaultFinderTags(*job, *this);
        JobStatistics::reportJobResult(job, *this);
        JobFileOperations::applyRetainedDates(*job, *this);
        JobFileOperations::startAIRenamingIfEnabled(job, *this);

        onMainThread([&] {
            if (m_isTerminated)
                FileStatusStore::shared().clearProcessing();
            else
                FileStatusStore::shared().record(
                    QUrl::fromLocalFile(statusPath(*job)),
                    FileStatusStore::statusForResult(job->error(), job->keptOriginal(), job->reductionPercentText()));
        });
    }

    flushPendingMirrorWork();
    bool paused = false;
    onMainThread([&] { paused = m_isPaused; });
    if (!paused)
        applyMirrorFolderDates();
    onMainThread([this] { finishRun(); });
    allowIdleSleep();
}

QString JobManager::statusPath(const Job &job)
{
    return job.tmpInputFileURL().value_or(job.inputFileURL()).toLocalFile();
}

void JobManager::beginJob(const JobPtr &job, int index)
{
    // Videos and GIFs show their own progress once it arrives; other kinds show their place in the list.
    const qsizetype count = jobs().size();
    DockProgress::shared().setProgressVisible(true);
    if (job->outputType().kind() != OutputType::Kind::video && count > 0)
        DockProgress::shared().setProgress((index + 0.01) / double(count));
    setCurrentJob(job, index + 1);
}

static void resetDockProgress()
{
    DockProgress::shared().setProgress(0);
    DockProgress::shared().setProgressVisible(false);
}

void JobManager::finishRun()
{
    if (!m_isTerminated && !m_isPaused)
        setCurrentJob(nullptr, std::nullopt);
    if (m_isPaused)
        return;
    setRunning(false);
    resetDockProgress();
    JobStatistics::flushPendingStatistics();
    RunFeedback::finishRunFeedback(*this, jobs());
}

bool JobManager::resume()
{
    if (!m_isPaused || m_worker)
        return false;
    const QList<JobPtr> list = jobs();
    const auto it = std::find_if(list.cbegin(), list.cend(), [](const JobPtr &job) {
        return !QFileInfo::exists(job->outputFileURL().toLocalFile());
    });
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

void JobManager::removePartialOutput(const JobPtr &job)
{
    // Once the input is in the Trash the output is no partial one but the user's file.
    if (!job || job->keptOriginal() || job->inputMovedToTrash())
        return;
    const QString output = job->outputFileURL().toLocalFile();
    // Whatever the output's name, the user's own files are never removed.
    if (JobFileOperations::isSameResolvedPath(output, job->inputFileURL().toLocalFile())
        || (job->tmpInputFileURL()
            && JobFileOperations::isSameResolvedPath(output, job->tmpInputFileURL()->toLocalFile())))
        return;
    QFile::remove(output);
    if (const std::optional<QUrl> resized = job->resizedPNGTempURL())
        QFile::remove(resized->toLocalFile());
}

void JobManager::cancel()
{
    if (!m_isRunning)
        return;
    m_isTerminated = true; // the process runner stops the running program on this
    // The loop removes the output of the job it was processing; the current job
    // may already be done with its after-steps, and its output is then finished.
    const JobPtr job = currentJob();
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
            setJobs(position < 0 ? QList<JobPtr>() : list.mid(0, position));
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
    QMetaObject::invokeMethod(
        this,
        [this] {
            auto *countdown = new SleepCountdown(this);
            connect(countdown, &SleepCountdown::finished, countdown, &QObject::deleteLater);
            emit sleepCountdownStarted(countdown);
            countdown->start();
        },
        Qt::QueuedConnection);
}
