#include "jobs/jobrunloop.h"

#include "core/fileidentity.h"
#include "jobs/job.h"
#include "jobs/jobfileoperations.h"
#include "jobs/jobprocessor.h"
#include "jobs/jobstatistics.h"
#include "jobs/outputregistry.h"
#include "platform/idlesleepinhibitor.h"
#include "platform/readerscope.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {

// The kind in the log's words: the log is read to find out what happened, in any language.
const char *kindName(FailureKind kind)
{
    switch (kind) {
    case FailureKind::missingInput:
        return "input missing";
    case FailureKind::unsupported:
        return "unsupported";
    case FailureKind::missingTool:
        return "program missing";
    case FailureKind::damaged:
        return "damaged";
    case FailureKind::empty:
        return "empty";
    case FailureKind::crashed:
        return "crashed";
    case FailureKind::stalled:
        return "stalled";
    case FailureKind::pagesLost:
        return "pages lost";
    case FailureKind::cutShort:
        return "cut short";
    case FailureKind::notSaved:
        return "not saved";
    case FailureKind::protectedBook:
        return "copy-protected";
    case FailureKind::needsPassword:
        return "needs a password";
    case FailureKind::noAudio:
        return "no audio";
    case FailureKind::transparency:
        return "transparency";
    case FailureKind::cancelled:
        return "cancelled";
    case FailureKind::noPermission:
        return "no permission";
    case FailureKind::notAFile:
        return "not a file";
    case FailureKind::noPicture:
        return "no picture";
    case FailureKind::tooLarge:
        return "too large";
    case FailureKind::other:
        break;
    }
    return "failed";
}

// One write of the whole line: the other queue's worker may log at the same time.
void writeLine(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// The user's file of a job, on one line: breaks in a name would split it.
QString loggedInput(const Job &job)
{
    QString input = job.tmpInputFileURL().value_or(job.inputFileURL()).toLocalFile();
    return input.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

// A failed job's line in the program's log, which outlives the heads-up and the
// alert of a run nobody watched. One line: breaks in a tool's text would split it.
void logFailure(const Job &job)
{
    const std::optional<Failure> failure = job.failure();
    if (!failure || failure->kind == FailureKind::cancelled)
        return;
    writeLine(QStringLiteral("Failed: \"%1\" (%2): %3")
                  .arg(loggedInput(job), QLatin1String(kindName(failure->kind)), failure->text.simplified()));
}

// A job whose result is the user's original (or a copy of it) says so in the
// log as a failure does, with the reason: the heads-up that showed it is gone.
void logKeptOriginal(const Job &job)
{
    if (!job.keptOriginal() || (job.failure() && job.failure()->kind == FailureKind::cancelled))
        return;
    writeLine(QStringLiteral("Kept original: \"%1\": %2")
                  .arg(loggedInput(job), JobFileOperations::keptOriginalReason(job).simplified()));
}

} // namespace

JobRunLoop::JobRunLoop(Queue &queue, QObject &mainThread)
    : m_queue(queue)
    , m_mainThread(mainThread)
{
}

JobRunLoop::~JobRunLoop() = default;

void JobRunLoop::start(int startIndex, RunContext context, std::function<void()> ended)
{
    m_context = std::move(context);
    m_context.cancel = &m_isTerminated;
    // Cleared before the worker exists: a cancel right after the start must hold.
    m_isTerminated = false;
    m_worker = QThread::create([this, startIndex] { run(startIndex); });
    m_worker->setObjectName(QStringLiteral("JobManager run"));
    QThread *worker = m_worker;
    QObject::connect(worker, &QThread::finished, &m_mainThread, [this, worker, ended = std::move(ended)] {
        if (m_worker == worker)
            m_worker = nullptr;
        worker->deleteLater();
        ended();
    });
    m_worker->start(QThread::LowPriority);
}

bool JobRunLoop::wait(int timeoutMs)
{
    if (!m_worker)
        return true;
    QThread *worker = m_worker;
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    const bool onItsThread = QThread::currentThread() == m_mainThread.thread();
    // The worker waits on the main thread at each step: serve it while waiting.
    while (!worker->wait(QDeadlineTimer(onItsThread ? 10 : 100))) {
        if (deadline.hasExpired())
            return false;
        if (onItsThread)
            QCoreApplication::sendPostedEvents(&m_mainThread, QEvent::MetaCall);
    }
    if (onItsThread)
        QCoreApplication::sendPostedEvents(); // deliver the thread's end and what follows it
    return true;
}

void JobRunLoop::onMainThread(const std::function<void()> &work)
{
    if (QThread::currentThread() == m_mainThread.thread())
        work();
    else
        QMetaObject::invokeMethod(&m_mainThread, work, Qt::BlockingQueuedConnection);
}

void JobRunLoop::run(int startIndex)
{
    preventIdleSleep();
    onMainThread([this] { m_queue.runStarted(); });
    m_queue.beforeFirstJob();

    // The list can change under the loop (inputs removed or appended during the run): a removal
    // before the current job would shift the list, so positions alone would skip a job.
    TakenJobs taken(m_queue.jobsBefore(startIndex));
    for (;;) {
        auto [job, index] = m_queue.takeNextJob(taken);
        if (!job) {
            m_queue.afterLastJob();
            // Jobs are appended on the main thread: one appended after the take above would wait
            // for a run that never comes. The run ends there, only when nothing is left to take.
            bool ended = false;
            onMainThread([&] {
                const auto next = m_queue.takeNextJob(taken);
                job = next.first;
                index = next.second;
                if (!job) {
                    m_queue.loopEnded();
                    ended = true;
                }
            });
            if (ended) {
                allowIdleSleep();
                return;
            }
        }
        const auto release = qScopeGuard([this, job = job, index = index] { m_queue.releaseJob(job, index); });
        if (m_isTerminated)
            break;
        bool proceed = true;
        onMainThread([&, job = job, index = index] { proceed = m_queue.beginJob(job, index); });
        if (!proceed)
            break;
        runSteps(job);
        onMainThread([&, job = job] { m_queue.jobDone(job, m_isTerminated); });
    }

    m_queue.afterLastJob();
    onMainThread([this] { m_queue.loopEnded(); });
    allowIdleSleep();
}

void JobRunLoop::runSteps(const JobPtr &job)
{
    QElapsedTimer timer;
    timer.start();
    // One scope for the job's reading in all: what preparing it read counts too.
    std::optional<ReaderScope> readers(std::in_place, m_context.cancel, ReaderScope::Use::job);
    job->prepareForRun();
    job->setInputIdentity(FileIdentity::of(job->tmpInputFileURL().value_or(job->inputFileURL()).toLocalFile()));
    std::optional<Failure> failure = JobProcessor::processJob(job, m_context);
    readers.reset();
    if (m_isTerminated) {
        removePartialOutput(job);
        // Whatever the stopped work reported (an unpacker killed half-way says it
        // could not unpack), the user stopped it.
        failure = Failure {FailureKind::cancelled,
                           failure ? failure->text : QCoreApplication::translate("JobManager", "Cancelled")};
    }
    job->setFailure(failure);
    job->setTotalTime(std::abs(timer.nsecsElapsed() / 1e9));

    JobFileOperations::copyFinderTags(*job);
    JobFileOperations::finalizeJobFiles(*job);
    JobFileOperations::applyDefaultFinderTags(*job, m_context);
    JobStatistics::reportJobResult(job, m_context);
    JobFileOperations::applyRetainedDates(*job, m_context);
    job->giveOutputInputsNameBytes();
    // Tags and dates moved the output's change time, by which a file system without
    // birth time or generation tells one file from another.
    const QString output = job->outputFileURL().toLocalFile();
    if ((job->outputWritten() || job->keptOriginal()) && !job->isOutputSameAsInput() && QFileInfo::exists(output))
        OutputRegistry::shared().remember(output);
    JobFileOperations::startAIRenamingIfEnabled(job, m_context);
    // After the steps that can still fail the job (an output that cannot take its name).
    logFailure(*job);
    logKeptOriginal(*job);
}

void JobRunLoop::removePartialOutput(const JobPtr &job)
{
    if (!job)
        return;
    if (const std::optional<QUrl> resized = job->resizedPNGTempURL())
        QFile::remove(resized->toLocalFile());
    // Once the input is in the Trash the output is no partial one but the user's
    // file; and a name the job has not written to may hold someone else's file.
    if (job->keptOriginal() || job->inputMovedToTrash() || !job->outputWritten())
        return;
    const QString output = job->outputFileURL().toLocalFile();
    // Whatever the output's name, the user's own files are never removed.
    if (JobFileOperations::isSameResolvedPath(output, job->inputFileURL().toLocalFile())
        || (job->tmpInputFileURL()
            && JobFileOperations::isSameResolvedPath(output, job->tmpInputFileURL()->toLocalFile())))
        return;
    QFile::remove(output);
}
