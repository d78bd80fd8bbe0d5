/*
 * Turns the finished jobs of a run into what the user sees and gets at its end. The outputs found
 * on disk decide the path: with at least one, the jobs are tallied and the counts become the title
 * and body of a desktop notification; with none, the failures become an alert that is emitted
 * through the manager. The clipboard and the confetti link come before that message, and the offer
 * to sleep comes last. The functions keep no state of their own, so each result follows from the
 * jobs, the stored settings and the disk.
 */
#include "jobs/runfeedback.h"

#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "platform/clipboardwriter.h"
#include "platform/desktopnotifier.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

#include <limits>

// Only a job that wrote its output or kept its original has a file to look for:
// the failed jobs of a long list cost no look at the disk.
static bool outputExists(const Job &job)
{
    return (job.outputWritten() || job.keptOriginal()) && QFileInfo::exists(job.outputFileURL().toLocalFile());
}

// Keeps the order of the run. Originals that were kept count as outputs here, as outputExists()
// accepts them too.
static QList<QUrl> existingOutputs(const QList<std::shared_ptr<Job>> &jobs)
{
    QList<QUrl> outputs;
    for (const auto &job : jobs) {
        if (outputExists(*job))
            outputs.append(job->outputFileURL());
    }
    return outputs;
}

void RunFeedback::finishRunFeedback(JobManager &manager, const QList<std::shared_ptr<Job>> &jobs)
{
    // Only files that exist: a failed job's planned name would paste as nothing.
    const QList<QUrl> outputs = existingOutputs(jobs);
    // With no output the clipboard is left alone, so what the user had copied stays there.
    if (JobSettings::copyCompressedFilesToClipboard.value(manager.defaults()) && !outputs.isEmpty())
        ClipboardWriter::writeFileUrls(outputs);

    // The result is ignored, as the link is only decoration. The look for a handler can hold this
    // thread for about three seconds, and the message below waits for it.
    if (JobSettings::confettiEnabled.value(manager.defaults()) && !outputs.isEmpty())
        openConfettiLink();

    // Hands over the count already made, so the list of outputs is not built a second time.
    postCompletionFeedback(manager, jobs, outputs.size());
    manager.sleepAfterFinishIfEnabled();
}

// For callers that have no count yet; finishRunFeedback() goes straight to the private overload.
void RunFeedback::postCompletionFeedback(JobManager &manager, const QList<std::shared_ptr<Job>> &jobs)
{
    postCompletionFeedback(manager, jobs, existingOutputs(jobs).size());
}

// A run with both outputs and failures gets the notification alone, whose title and body tell of
// the failures. A run in which every job was cancelled gets neither, as compressionFailedAlert()
// then returns nothing.
void RunFeedback::postCompletionFeedback(JobManager &manager, const QList<std::shared_ptr<Job>> &jobs, qint64 outputs)
{
    if (outputs > 0 && !jobs.isEmpty()) {
        // The message names one folder, that of the first job in the list, even when other jobs
        // write elsewhere.
        const QString folder = QFileInfo(jobs.first()->outputFileURL().toLocalFile()).absolutePath();
        QStringList urls;
        // One URL for each job in run order, whether or not its file exists.
        for (const auto &job : jobs)
            urls.append(job->outputFileURL().toString(QUrl::FullyEncoded));
        postCompressionFinishedNotification(folder, tally(jobs), urls);
        return;
    }
    if (const std::optional<FailureAlert> alert = compressionFailedAlert(jobs))
        emit manager.alertRequested(*alert);
}

// Puts a job in at most one count, and a failure outranks the rest. Two outputs written, one
// original kept, one failure and one cancel give saved 2, kept 1, failed 1. A written output that
// has since gone from the disk is in no count.
RunTally RunFeedback::tally(const QList<std::shared_ptr<Job>> &jobs)
{
    RunTally tally;
    for (const auto &job : jobs) {
        const std::optional<Failure> failure = job->failure();
        if (failure) {
            if (failure->kind != FailureKind::cancelled)
                ++tally.failed;
        } else if (job->keptOriginal()) {
            // Must be asked before outputExists(), which is also true for a kept original: the
            // other way round, kept files would count as saved.
            ++tally.kept;
        } else if (outputExists(*job)) {
            ++tally.saved;
        }
    }
    return tally;
}

std::optional<FailureAlert> RunFeedback::compressionFailedAlert(const QList<std::shared_ptr<Job>> &jobs)
{
    const QList<FailureAlert::FailedFile> failed = failedFiles(jobs);
    if (failed.isEmpty())
        return std::nullopt;
    // Looks at every job of the run, not just the failed ones, so one PDF among them is enough for
    // the Ghostscript hint.
    const bool hadPdf = std::any_of(jobs.cbegin(), jobs.cend(), [](const auto &job) {
        return job->outputType().kind() == OutputType::Kind::pdfCompress;
    });
    // A single failure keeps its own kind and text, which is what lets a protected book get its
    // own alert.
    if (failed.size() == 1)
        return compressionFailedAlert(failed.first().failure, hadPdf);
    // Several: the alert names them all, each with its own reason, in place of the first one's.
    FailureAlert alert = compressionFailedAlert(Failure {FailureKind::other, QString()}, hadPdf);
    const int count = int(qMin<qsizetype>(failed.size(), std::numeric_limits<int>::max()));
    // The failure passed above has an empty text, so the alert holds either nothing or the hint,
    // which starts with a blank line. Put in front, the count becomes the first paragraph: three
    // failures with a PDF give "3 files could not be compressed", a blank line, then the hint.
    alert.informativeText.prepend(
        QCoreApplication::translate("RunFeedback", "%n files could not be compressed", nullptr, count));
    alert.failedFiles = failed;
    return alert;
}

QList<FailureAlert::FailedFile> RunFeedback::failedFiles(const QList<std::shared_ptr<Job>> &jobs)
{
    QList<FailureAlert::FailedFile> failed;
    for (const auto &job : jobs) {
        const std::optional<Failure> failure = job->failure();
        // The temporary input's path is taken where the job has one, else the input's own.
        if (failure && failure->kind != FailureKind::cancelled)
            failed.append({job->tmpInputFileURL().value_or(job->inputFileURL()).toLocalFile(), *failure});
    }
    return failed;
}

QString RunFeedback::completionBody(qint64 savedCount, const QString &folderPath)
{
    // The English text is chosen by the count; other languages pick their plural form from either.
    const char *text = savedCount == 1
        ? QT_TRANSLATE_N_NOOP("RunFeedback", "%n file saved to %1. Click to open them in the file manager")
        : QT_TRANSLATE_N_NOOP("RunFeedback", "%n files saved to %1. Click to open them in the file manager");
    // translate() fills in %n first and arg() the folder afterwards, so a "%n" within the folder's
    // name stays as it is.
    return QCoreApplication::translate("RunFeedback", text, nullptr,
                                       int(qMin<qint64>(savedCount, std::numeric_limits<int>::max())))
        .arg(folderPath);
}

// translate() takes its count as an int: a larger number stops at the largest int instead of
// wrapping round to a negative one.
static int clampedCount(qint64 count)
{
    return int(qMin<qint64>(count, std::numeric_limits<int>::max()));
}

// Joins the counts that are not zero, in the order saved, kept, failed. With 3, 1 and 2 and the
// folder /out the body reads "3 files saved to /out, 1 original kept, 2 failed. Click to open them
// in the file manager".
QString RunFeedback::completionBody(const RunTally &tally, const QString &folderPath)
{
    // A run without kept or failed files takes the plain sentence, so the parts below are for
    // mixed runs.
    if (tally.kept == 0 && tally.failed == 0)
        return completionBody(tally.saved, folderPath);
    QStringList parts;
    if (tally.saved > 0) {
        const char *text = tally.saved == 1 ? QT_TRANSLATE_N_NOOP("RunFeedback", "%n file saved to %1")
                                            : QT_TRANSLATE_N_NOOP("RunFeedback", "%n files saved to %1");
        parts << QCoreApplication::translate("RunFeedback", text, nullptr, clampedCount(tally.saved)).arg(folderPath);
    }
    if (tally.kept > 0) {
        const char *text = tally.kept == 1 ? QT_TRANSLATE_N_NOOP("RunFeedback", "%n original kept")
                                           : QT_TRANSLATE_N_NOOP("RunFeedback", "%n originals kept");
        parts << QCoreApplication::translate("RunFeedback", text, nullptr, clampedCount(tally.kept));
    }
    if (tally.failed > 0)
        parts << QCoreApplication::translate("RunFeedback", "%n failed", nullptr, clampedCount(tally.failed));
    const QString counts = parts.join(QCoreApplication::translate("RunFeedback", ", ", "between the counts of a run"));
    // With neither saved nor kept files there is nothing to open, so the invitation to click is
    // dropped: two failures give "2 failed."
    if (tally.saved + tally.kept == 0)
        return QCoreApplication::translate("RunFeedback", "%1.", "the counts of a run that saved nothing").arg(counts);
    return QCoreApplication::translate("RunFeedback", "%1. Click to open them in the file manager").arg(counts);
}

// Failures are asked about first: 3 saved and 1 failed give "1 file could not be compressed", not
// the celebration. With no failure, 0 saved and 2 kept give "No file got smaller".
QString RunFeedback::completionTitle(const RunTally &tally)
{
    if (tally.failed > 0) {
        const char *text = tally.failed == 1 ? QT_TRANSLATE_N_NOOP("RunFeedback", "%n file could not be compressed")
                                             : QT_TRANSLATE_N_NOOP("RunFeedback", "%n files could not be compressed");
        return QCoreApplication::translate("RunFeedback", text, nullptr, clampedCount(tally.failed));
    }
    // Nothing to celebrate when every file stayed as it was.
    if (tally.saved == 0)
        return QCoreApplication::translate("RunFeedback", "No file got smaller");
    return QCoreApplication::translate("RunFeedback", "Compression finished 🎉");
}

void RunFeedback::postCompressionFinishedNotification(const QString &folderPath,
                                                      const RunTally &tally,
                                                      const QStringList &fileURLs)
{
    // A fresh UUID gives each notification an id of its own, so two runs do not share one.
    DesktopNotifier::shared().post(QStringLiteral("compress.finish.")
                                       + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                   completionTitle(tally), completionBody(tally, folderPath), {{"fileURLs", fileURLs}});
}

FailureAlert RunFeedback::compressionFailedAlert(const Failure &failure, bool runHadPdfJob)
{
    const QString ok = QCoreApplication::translate("RunFeedback", "OK");
    FailureAlert alert;
    alert.failureKind = failure.kind;
    // Returns before the PDF question, so this alert never carries the Ghostscript hint, even when
    // the run had PDF jobs too.
    if (failure.kind == FailureKind::protectedBook) {
        alert.message = QCoreApplication::translate("RunFeedback", "This EPUB is copy-protected");
        alert.informativeText = failure.text
            + QCoreApplication::translate("RunFeedback",
                                          "\n\nUse a DRM-free EPUB instead — for example a book you exported yourself, "
                                          "or one sold without copy protection.");
        alert.style = FailureAlert::Style::informational;
        alert.buttons = {ok};
        return alert;
    }
    alert.message = QCoreApplication::translate("RunFeedback", "Compression failed");
    alert.style = FailureAlert::Style::critical;
    if (!runHadPdfJob) {
        alert.informativeText = failure.text;
        alert.buttons = {ok};
        return alert;
    }
    alert.informativeText = failure.text
        + QCoreApplication::translate("RunFeedback",
                                      "\n\nGhostscript is required for PDF compression. If you haven't set it up yet, "
                                      "check out our guide.");
    // `firstButtonLink` belongs to whichever button stands first, so the guide must stay ahead of
    // OK in this list.
    alert.buttons = {QCoreApplication::translate("RunFeedback", "Open Guide"), ok};
    alert.firstButtonLink = ghostscriptGuideUrl();
    return alert;
}

QUrl RunFeedback::ghostscriptGuideUrl()
{
    return QUrl(QStringLiteral("https://tidalbyte.app/docs/guides/getting-started/install-ghostscript"));
}

// True only when a handler was found and the desktop accepted the link. It blocks the calling
// thread while the query runs.
bool RunFeedback::openConfettiLink()
{
    // Only a registered handler opens it; otherwise the desktop would show an error for an unknown scheme.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {"query", "default", "x-scheme-handler/raycast"});
    // Also false when xdg-mime could not be started at all. The second wait lets a killed process
    // end before `query` is destroyed, as QProcess must not be destroyed while its process runs.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    // xdg-mime prints the handler's desktop entry and prints nothing when there is none, so the
    // output decides here; the exit code is not looked at.
    if (query.exitStatus() != QProcess::NormalExit || query.readAllStandardOutput().trimmed().isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl(QStringLiteral("raycast://confetti")));
}
