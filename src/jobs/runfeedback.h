#pragma once

#include "core/failure.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class Job;
class JobManager;

// An alert the engine asks the UI to show; the engine never shows a dialog itself.
struct FailureAlert
{
    enum class Style { informational, critical };
    // A failed input of the run and why it failed.
    struct FailedFile
    {
        QString path;
        Failure failure;

        bool operator==(const FailedFile &) const = default;
    };
    QString message;
    QString informativeText;
    Style style = Style::critical;
    QStringList buttons;
    // Opened when the first button closes the alert; empty for none.
    QUrl firstButtonLink;
    // What the failure was, for the view to say in the user's language.
    FailureKind failureKind = FailureKind::other;
    // Every file of the run that failed, in run order, when more than one did.
    QList<FailedFile> failedFiles;
};

// How the jobs of a run ended: outputs written, originals kept, failures (cancels are none).
struct RunTally
{
    qint64 saved = 0;
    qint64 kept = 0;
    qint64 failed = 0;

    bool operator==(const RunTally &) const = default;
};

// The end of a run: outputs to the clipboard, the confetti link, the completion
// notification or the failure alert, and the offer to sleep.
class RunFeedback
{
public:
    // Main thread; the steps of a finished (not paused) run, in order.
    static void finishRunFeedback(JobManager &manager, const QList<std::shared_ptr<Job>> &jobs);

    // Notification when any output exists, else the alert of the first failure
    // (a cancelled job is no failure to tell about).
    static void postCompletionFeedback(JobManager &manager, const QList<std::shared_ptr<Job>> &jobs);
    // With failed files the title says how many, in place of the celebration; the body
    // counts saved, kept and failed files apart.
    static void
    postCompressionFinishedNotification(const QString &folderPath, const RunTally &tally, const QStringList &fileURLs);
    static RunTally tally(const QList<std::shared_ptr<Job>> &jobs);
    static QString completionTitle(const RunTally &tally);
    static QString completionBody(const RunTally &tally, const QString &folderPath);
    // The body of a run in which every file was saved.
    static QString completionBody(qint64 savedCount, const QString &folderPath);
    static FailureAlert compressionFailedAlert(const Failure &failure, bool runHadPdfJob);
    // The alert of a run in which nothing was saved: the one failure's, or one
    // that names every failed file. None when no job failed (cancels are no failures).
    static std::optional<FailureAlert> compressionFailedAlert(const QList<std::shared_ptr<Job>> &jobs);
    // Every failure of the jobs that was not a cancel, with its input.
    static QList<FailureAlert::FailedFile> failedFiles(const QList<std::shared_ptr<Job>> &jobs);

    // Opens the confetti link only when some program handles that scheme.
    static bool openConfettiLink();

    // Where the Ghostscript guide lives.
    static QUrl ghostscriptGuideUrl();

private:
    // `outputs`: how many of the jobs' outputs exist.
    static void postCompletionFeedback(JobManager &manager, const QList<std::shared_ptr<Job>> &jobs, qint64 outputs);
};
