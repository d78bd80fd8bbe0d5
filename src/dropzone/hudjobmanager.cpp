#include "dropzone/hudjobmanager.h"

#include "ai/airenamingfilenames.h"
#include "ai/airenamingmanager.h"
#include "dropzone/clipboardwatcher.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "jobs/sleepcountdown.h"
#include "monitoring/outputregistry.h"
#include "platform/clipboardchangecount.h"
#include "platform/clipboardwriter.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

HUDJobManager &HUDJobManager::shared()
{
    static HUDJobManager *manager = [] {
        auto *instance = new HUDJobManager(Defaults::shared());
        if (QCoreApplication::instance())
            instance->moveToThread(QCoreApplication::instance()->thread());
        return instance;
    }();
    return *manager;
}

HUDJobManager::HUDJobManager(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_engine(std::make_unique<JobManager>(defaults))
{
    connect(m_engine.get(), &JobManager::currentJobChanged, this, &HUDJobManager::engineJobBegan);
    connect(m_engine.get(), &JobManager::currentProgressChanged, this, [this](double progress) {
        if (!m_isRunning)
            return;
        m_currentProgress = progress;
        emit stateChanged();
    });
    connect(m_engine.get(), &JobManager::runEnded, this, &HUDJobManager::engineRunEnded);
    connect(m_engine.get(), &JobManager::alertRequested, this, &HUDJobManager::alertRequested);
    connect(m_engine.get(), &JobManager::sleepCountdownStarted, this, &HUDJobManager::sleepCountdownStarted);
    // The result line shows the AI symbol while one of the outputs is being renamed.
    connect(&AIRenamingManager::shared(), &AIRenamingManager::jobRenamingChanged, this, [this](const JobPtr &job) {
        if (m_jobs.contains(job))
            emit stateChanged();
    });
}

HUDJobManager::~HUDJobManager()
{
    if (!m_engine->isRunning() && m_engine->waitForRunThread(0))
        return;
    m_engine->cancel();
    // The run's thread hops to this thread while it ends, so this thread keeps serving it meanwhile.
    QDeadlineTimer deadline(30000);
    while (!m_engine->waitForRunThread(20) && !deadline.hasExpired())
        QCoreApplication::processEvents();
    if (!m_engine->waitForRunThread(0))
        (void)m_engine.release(); // still running: leaving it is safer than deleting it under its thread
}

bool HUDJobManager::isAIRenaming() const
{
    return std::any_of(m_jobs.cbegin(), m_jobs.cend(), [](const JobPtr &job) { return job->isAIRenaming(); });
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
        // The run is on from the first hand-over, so a second one before the
        // engine has begun joins it instead of starting a run of its own.
        if (m_isTerminated) {
            // Cancelled: the run ends without these; they start the next one.
            m_waiting.append(jobs);
            return true;
        }
        m_jobs.append(jobs);
        // Past the engine's last look they are not run by it; its end starts them.
        if (m_engine->isRunning())
            m_engine->appendJobs(jobs);
        emit stateChanged();
        return false;
    }
    m_jobs = jobs;
    m_begun.clear();
    m_isTerminated = false;
    m_currentProgress = 0;
    setRunning(true);
    emit stateChanged();
    startEngine(jobs);
    return true;
}

void HUDJobManager::startEngine(const QList<JobPtr> &jobs)
{
    m_engine->setJobs(jobs);
    // Refused while the engine's last worker is still ending; its end tries again.
    m_engine->start();
}

void HUDJobManager::engineJobBegan()
{
    const JobPtr job = m_engine->currentJob();
    if (!m_isRunning)
        return;
    if (!job) {
        // The engine's loop is over; no job is current until a batch handed over meanwhile starts.
        if (m_currentJob && !m_isTerminated) {
            m_currentJob.reset();
            m_currentIndex.reset();
            emit stateChanged();
        }
        return;
    }
    const qsizetype position = m_jobs.indexOf(job);
    if (position < 0)
        return;
    m_begun.insert(job.get());
    m_currentJob = job;
    m_currentIndex = int(position) + 1;
    // Videos show their program's progress; the others their place in the list.
    if (job->outputType().kind() != OutputType::Kind::video)
        m_currentProgress = double(*m_currentIndex) / double(m_jobs.size());
    emit stateChanged();
}

void HUDJobManager::engineRunEnded()
{
    if (!m_isRunning || m_engine->isRunning())
        return;
    if (!m_isTerminated) {
        // Jobs handed over after the engine's last look at its list run now, in the same run.
        QList<JobPtr> left;
        for (const JobPtr &job : std::as_const(m_jobs)) {
            if (!m_begun.contains(job.get()))
                left.append(job);
        }
        if (!left.isEmpty()) {
            startEngine(left);
            return;
        }
    }
    finishRun();
}

void HUDJobManager::finishRun()
{
    m_currentJob.reset();
    m_currentIndex.reset();
    const bool cancelled = m_isTerminated;
    setRunning(false);
    emit stateChanged();
    writeOutputsToClipboard();

    // The engine reports outputs and failures; a run that wrote nothing and gave
    // no reason must not end in silence.
    const bool anyOutput = std::any_of(m_jobs.cbegin(), m_jobs.cend(), [](const JobPtr &job) {
        return QFileInfo::exists(job->outputFileURL().toLocalFile());
    });
    const bool anyError = std::any_of(m_jobs.cbegin(), m_jobs.cend(), [](const JobPtr &job) { return job->error(); });
    if (!cancelled && !m_jobs.isEmpty() && !anyOutput && !anyError) {
        const bool hadPdf = std::any_of(m_jobs.cbegin(), m_jobs.cend(), [](const JobPtr &job) {
            return job->outputType().kind() == OutputType::Kind::pdfCompress;
        });
        emit alertRequested(RunFeedback::compressionFailedAlert(tr("No output file was written."), hadPdf));
    }
    emit runFinished(m_jobs);

    if (!m_waiting.isEmpty()) {
        const QList<JobPtr> waiting = std::exchange(m_waiting, {});
        handOver(waiting);
    }
}

void HUDJobManager::writeOutputsToClipboard()
{
    // Only files that exist: a failed job's planned name would paste as nothing.
    QList<QUrl> written;
    for (const JobPtr &job : std::as_const(m_jobs)) {
        if (QFileInfo::exists(job->outputFileURL().toLocalFile()))
            written.append(job->outputFileURL());
    }
    const bool anyAsksForClipboard = std::any_of(
        m_jobs.cbegin(), m_jobs.cend(), [](const JobPtr &job) { return job->copyOutputToClipboardOnFinish(); });
    if (!written.isEmpty() && (anyAsksForClipboard || JobSettings::copyCompressedFilesToClipboard.value(m_defaults)))
        writeToClipboard(written);
}

void HUDJobManager::writeToClipboard(const QList<QUrl> &urls)
{
    if (!ClipboardWriter::writeFileUrls(urls))
        return;
    // Our own write is no copy by the user: the clipboard watcher must not compress it again.
    ClipboardWatcher::shared().setLastSeenChangeCount(ClipboardChangeCount::current());
}

void HUDJobManager::cancel()
{
    if (!m_isRunning || m_isTerminated)
        return;
    m_isTerminated = true;
    // The jobs finished before the cancelled one stay; the others are dropped unprocessed.
    qsizetype position = -1;
    if (m_currentJob) {
        for (qsizetype i = 0; i < m_jobs.size(); ++i) {
            if (m_jobs.at(i)->id() == m_currentJob->id()) {
                position = i;
                break;
            }
        }
    }
    m_jobs = position < 0 ? QList<JobPtr>() : m_jobs.mid(0, position);
    emit stateChanged();
    if (m_engine->isRunning())
        m_engine->cancel(); // the engine's end finishes the run
    else if (m_engine->waitForRunThread(0))
        finishRun(); // between two engine runs
}

bool HUDJobManager::renameOutput(const QString &newName)
{
    if (m_isRunning || isAIRenaming() || m_jobs.size() != 1 || newName.trimmed().isEmpty())
        return false;
    const JobPtr job = m_jobs.first();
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
    if (!AIRenamingManager::moveWithoutReplacing(output, target, nullptr))
        return false;
    job->setOutputFileURL(QUrl::fromLocalFile(target));
    OutputRegistry::shared().remember(target);
    if (JobSettings::copyCompressedFilesToClipboard.value(m_defaults) || job->copyOutputToClipboardOnFinish())
        writeToClipboard({QUrl::fromLocalFile(target)});
    emit outputRenamed(output, target);
    emit stateChanged();
    return true;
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
