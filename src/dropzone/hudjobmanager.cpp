#include "dropzone/hudjobmanager.h"

#include "ai/airenamingfilenames.h"
#include "ai/airenamingmanager.h"
#include "core/filehelpers.h"
#include "dropzone/clipboardwatcher.h"
#include "jobs/jobsettings.h"
#include "jobs/jobstatistics.h"
#include "jobs/outputregistry.h"
#include "jobs/runcontext.h"
#include "jobs/sleepcountdown.h"
#include "platform/clipboardchangecount.h"
#include "platform/clipboardwriter.h"
#include "platform/defaults.h"
#include "platform/ownedbymainthread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

#include <algorithm>

HUDJobManager &HUDJobManager::shared()
{
    static HUDJobManager *manager = ownedByMainThread(new HUDJobManager(Defaults::shared()));
    return *manager;
}

HUDJobManager::HUDJobManager(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_loop(*this, *this)
{
    // The result line shows the AI symbol while one of the outputs is being renamed.
    connect(&AIRenamingManager::shared(), &AIRenamingManager::jobRenamingChanged, this,
            &HUDJobManager::aiRenamingChanged);
}

void HUDJobManager::aiRenamingChanged(const JobPtr &job)
{
    {
        QMutexLocker locker(&m_jobsMutex);
        if (!m_jobs.contains(job))
            return;
    }
    if (job->isAIRenaming())
        m_aiRenaming.insert(job.get());
    else
        m_aiRenaming.remove(job.get());
    emit stateChanged();
}

HUDJobManager::~HUDJobManager()
{
    if (!m_loop.hasWorker())
        return;
    m_loop.cancel();
    m_loop.wait(30000);
}

QList<JobPtr> HUDJobManager::jobs() const
{
    QMutexLocker locker(&m_jobsMutex);
    return m_jobs.jobs();
}

void HUDJobManager::replaceJobs(const QList<JobPtr> &jobs)
{
    QMutexLocker locker(&m_jobsMutex);
    m_jobs.replace(jobs);
    m_aiRenaming.removeIf([this](const Job *job) { return !m_jobs.contains(job); });
}

bool HUDJobManager::isAIRenaming() const
{
    return !m_aiRenaming.isEmpty();
}

void HUDJobManager::setRunning(bool running)
{
    m_isRunning = running;
    emit isRunningChanged(running);
}

bool HUDJobManager::handOver(const QList<JobPtr> &jobs)
{
    if (jobs.isEmpty())
        return false;
    if (m_isRunning) {
        if (m_isTerminated) {
            // Cancelled: the run ends without these; they start the next one.
            m_waiting.append(jobs);
            return true;
        }
        // The run is on from the first hand-over, so a second one before the
        // loop has begun joins it instead of starting a run of its own. Past the
        // loop's last look they are run by the next loop of the same run.
        {
            QMutexLocker locker(&m_jobsMutex);
            m_jobs.append(jobs);
        }
        emit stateChanged();
        return false;
    }
    replaceJobs(jobs);
    m_begun.clear();
    m_partialSweep = std::make_shared<StalePartialSweep>();
    m_isTerminated = false;
    m_currentProgress = 0;
    m_isProgressKnown = true;
    setRunning(true);
    emit stateChanged();
    startLoop(0);
    return true;
}

void HUDJobManager::startLoop(int startIndex)
{
    RunContext context = RunContext::snapshot(m_defaults);
    const QPointer<HUDJobManager> queue(this);
    context.publishProgress = [queue](std::optional<double> value) {
        if (!queue || !queue->m_isRunning)
            return;
        queue->m_isProgressKnown = value.has_value();
        queue->m_currentProgress = value.value_or(0);
        emit queue->stateChanged();
    };
    context.queuedOutputs = outputsOfQueue(queue);
    // Jobs handed over during the run go on with what its earlier loops cleared.
    context.partialSweep = m_partialSweep;
    m_loop.start(startIndex, std::move(context), [this] { loopFinished(); });
}

// --- What the run loop asks of this queue

std::pair<JobPtr, int> HUDJobManager::takeNextJob(TakenJobs &taken)
{
    QMutexLocker locker(&m_jobsMutex);
    return m_jobs.takeNext(taken);
}

void HUDJobManager::releaseJob(const JobPtr &job, int index)
{
    bool dropped = false;
    {
        QMutexLocker locker(&m_jobsMutex);
        dropped = !m_jobs.holds(job, index);
    }
    // A job taken off the list meanwhile will not run again: its converted copy goes.
    if (dropped)
        job->discardConvertedCopy();
}

QList<JobPtr> HUDJobManager::jobsBefore(int index) const
{
    QMutexLocker locker(&m_jobsMutex);
    return m_jobs.jobs().mid(0, index);
}

void HUDJobManager::runStarted() { }

bool HUDJobManager::beginJob(const JobPtr &job, int index)
{
    m_begun.insert(job.get());
    m_currentJob = job;
    m_currentIndex = index + 1;
    m_isProgressKnown = true;
    // Videos and GIFs show their program's progress from 0, never the last file's end;
    // the others their place in the list.
    switch (job->outputType().kind()) {
    case OutputType::Kind::video:
    case OutputType::Kind::gif:
    case OutputType::Kind::gifCompress:
        m_currentProgress = 0;
        break;
    case OutputType::Kind::image:
    case OutputType::Kind::pdfCompress:
    case OutputType::Kind::epubCompress:
        m_currentProgress = double(*m_currentIndex) / double(jobs().size());
        break;
    }
    emit stateChanged();
    return true;
}

void HUDJobManager::jobDone(const JobPtr &job, bool)
{
    emit jobFinished(job);
    emit stateChanged();
}

void HUDJobManager::loopEnded()
{
    // No job is current until a batch handed over meanwhile starts.
    if (m_currentJob && !m_isTerminated) {
        m_currentJob.reset();
        m_currentIndex.reset();
        emit stateChanged();
    }
}

void HUDJobManager::loopFinished()
{
    if (!m_isRunning)
        return;
    if (!m_isTerminated) {
        // Jobs handed over after the loop's last look run now, in the same run.
        const QList<JobPtr> list = jobs();
        for (int i = 0; i < list.size(); ++i) {
            if (!m_begun.contains(list.at(i).get())) {
                startLoop(i);
                return;
            }
        }
    }
    finishRun();
}

void HUDJobManager::cancel()
{
    if (!m_isRunning || m_isTerminated)
        return;
    m_isTerminated = true;
    // The jobs finished before the cancelled one stay; the others are dropped
    // unprocessed. The loop removes the unfinished output of the job it runs.
    const QList<JobPtr> list = jobs();
    qsizetype position = -1;
    if (m_currentJob) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i)->id() == m_currentJob->id()) {
                position = i;
                break;
            }
        }
    }
    replaceJobs(position < 0 ? QList<JobPtr>() : list.mid(0, position));
    emit stateChanged();
    if (m_loop.hasWorker())
        m_loop.cancel(); // the loop's end finishes the run
    else
        finishRun();
}

void HUDJobManager::finishRun()
{
    m_currentJob.reset();
    m_currentIndex.reset();
    const bool cancelled = m_isTerminated;
    setRunning(false);
    emit stateChanged();
    JobStatistics::flushPendingStatistics();
    postRunFeedback(cancelled);
    emit runFinished(jobs());

    if (!m_waiting.isEmpty()) {
        const QList<JobPtr> waiting = std::exchange(m_waiting, {});
        handOver(waiting);
    }
}

void HUDJobManager::postRunFeedback(bool cancelled)
{
    const QList<JobPtr> list = jobs();
    QList<QUrl> written;
    for (const JobPtr &job : list) {
        // Failed jobs wrote nothing: a long list of them costs no look at the disk.
        if ((job->outputWritten() || job->keptOriginal()) && QFileInfo::exists(job->outputFileURL().toLocalFile()))
            written << job->outputFileURL();
    }
    // Only at the end, and only files that exist: the user's clipboard stays as it was until then.
    const bool anyAsksForClipboard = std::any_of(
        list.cbegin(), list.cend(), [](const JobPtr &job) { return job->copyOutputToClipboardOnFinish(); });
    if (!written.isEmpty() && (anyAsksForClipboard || JobSettings::copyCompressedFilesToClipboard.value(m_defaults)))
        writeToClipboard(written);
    if (!written.isEmpty() && JobSettings::confettiEnabled.value(m_defaults))
        RunFeedback::openConfettiLink();

    if (!written.isEmpty()) {
        QStringList urls;
        for (const JobPtr &job : list)
            urls << job->outputFileURL().toString(QUrl::FullyEncoded);
        // Saved, kept and failed files are counted apart: a failure must not pass for a success.
        RunFeedback::postCompressionFinishedNotification(
            QFileInfo(list.first()->outputFileURL().toLocalFile()).absolutePath(), RunFeedback::tally(list), urls);
    } else {
        const bool hadPdf = std::any_of(list.cbegin(), list.cend(), [](const JobPtr &job) {
            return job->outputType().kind() == OutputType::Kind::pdfCompress;
        });
        if (const std::optional<FailureAlert> alert = RunFeedback::compressionFailedAlert(list))
            emit alertRequested(*alert);
        else if (!cancelled && !list.isEmpty())
            // A run that wrote nothing and gave no reason must not end in silence.
            emit alertRequested(RunFeedback::compressionFailedAlert(
                Failure {FailureKind::other, tr("No output file was written.")}, hadPdf));
    }

    if (JobSettings::sleepWhenFinish.value(m_defaults)) {
        auto *countdown = new SleepCountdown(this);
        connect(countdown, &SleepCountdown::finished, countdown, &QObject::deleteLater);
        emit sleepCountdownStarted(countdown);
        countdown->start();
    }
}

bool HUDJobManager::renameOutput(const QString &newName)
{
    const QList<JobPtr> list = jobs();
    if (m_isRunning || isAIRenaming() || list.size() != 1 || newName.trimmed().isEmpty())
        return false;
    const JobPtr job = list.first();
    const QString output = job->outputFileURL().toLocalFile();
    if (job->isOutputSameAsInput() || !QFileInfo::exists(output))
        return false;
    const QFileInfo info(output);
    const QString extension = info.suffix();
    const QString folder = info.absolutePath();
    const QString baseName = extension.isEmpty() ? info.fileName() : info.fileName().chopped(extension.size() + 1);

    const QString cleaned = AIRenamingFilenames::sanitizeFilename(newName, maxNameLength);
    if (cleaned.isEmpty() || cleaned == baseName)
        return false;
    const QString fitted = AIRenamingFilenames::fitFileNameLimit(cleaned, extension);
    const QString free = AIRenamingFilenames::uniqueFilename(fitted, extension, folder);
    const QString target = QDir(folder).filePath(extension.isEmpty() ? free : free + QLatin1Char('.') + extension);
    // Never over a file that took the name since the free name was chosen.
    if (!moveWithoutReplacing(output, target))
        return false;
    job->setOutputFileURL(QUrl::fromLocalFile(target));
    OutputRegistry::shared().remember(target);
    if (JobSettings::copyCompressedFilesToClipboard.value(m_defaults) || job->copyOutputToClipboardOnFinish())
        writeToClipboard({QUrl::fromLocalFile(target)});
    emit outputRenamed(output, target);
    emit stateChanged();
    return true;
}

void HUDJobManager::writeToClipboard(const QList<QUrl> &urls)
{
    if (!ClipboardWriter::writeFileUrls(urls))
        return;
    // Our own write is no copy by the user: the clipboard watcher must not take it up.
    ClipboardWatcher::shared().setLastSeenChangeCount(ClipboardChangeCount::current());
}

bool HUDJobManager::waitUntilIdle(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_isRunning) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}
