#pragma once

#include "core/filetype.h"
#include "jobs/job.h"
#include "jobs/jobsettings.h"
#include "jobs/outputtype.h"
#include "jobs/queueoutputs.h"
#include "jobs/routeoptions.h"
#include "monitoring/folderwatchworker.h"
#include "monitoring/jobcollector.h"
#include "monitoring/watchsetting.h"
#include "platform/settingvalue.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QSizeF>
#include <QThread>

#include <functional>
#include <optional>
#include <utility>

class Defaults;

// Turns the watched-folder rules into automatic compression: monitors every
// rule's folders (on a thread of their own), and for each new file that has
// settled and is neither an output of a queue nor of a kind the rule skips,
// builds a job with the rule's options. Jobs, and those that opened links
// bring, are collected and handed on together after 500 ms without a new one.
// Main thread, apart from the monitoring thread and the job-building tasks.
class Watcher : public QObject
{
    Q_OBJECT
public:
    // A queue's current jobs, whose outputs are never taken as new files.
    using JobSource = QueueOutputs::JobSource;

    // The name template of rules that have none. The main queue reads this key with the same default.
    static inline const auto &outputFileNameFormat = JobSettings::outputFileNameFormat;
    static constexpr int debounceMs = 500;

    static Watcher &shared();

    // A manager over its own settings store (tests); `defaults` must outlive it.
    explicit Watcher(Defaults &defaults, QObject *parent = nullptr);
    ~Watcher() override;

    // Receives each collected batch on the main thread.
    void setJobSink(JobCollector::JobSink sink);
    void addOutputSource(JobSource source);

    // Replaces all monitors by monitors for these rules and starts handing jobs on.
    void startMonitoring(const QList<WatchSetting> &rules);
    // With the rules as stored now.
    void restartMonitoring();
    void stopMonitoring();
    bool isMonitoring() const { return m_monitoring; }

    // Collects jobs for the next hand-off.
    void enqueueJobs(const QList<JobPtr> &jobs);

    // Every option a rule's jobs are built from; hasAudio and videoSize (as shown,
    // turned upright) are the probed video's.
    static RouteOptions
    routeOptions(const WatchSetting &rule, bool hasAudio, const std::optional<QSizeF> &videoSize = std::nullopt);
    // The GIF width rule and value that keep a GIF made from a video of that size
    // within the rule's size rule.
    static std::pair<GifDimension, int> gifWidthRule(const WatchSetting &rule, const std::optional<QSizeF> &videoSize);
    // The work for one file of one rule; absent for kinds that no watched folder takes.
    static std::optional<OutputType> outputTypeForSetting(const ::FileType &type,
                                                          const WatchSetting &rule,
                                                          bool hasAudio,
                                                          const std::optional<QSizeF> &videoSize = std::nullopt);
    // Builds the job of a settled file (blocking: probes videos, creates the output folder); a file of a
    // kind not taken gets a job that fails in its run.
    static JobPtr buildJobForFile(const QString &path, const WatchSetting &rule, const QString &globalNameFormat);

    // Waits for the monitoring thread to finish what it was asked so far (tests, benchmarks).
    void waitForMonitoringThread();

signals:
    // The monitors of a start are in place, watching this many folders.
    void monitoringStarted(int folderCount);
    void jobsDispatched(const QList<JobPtr> &jobs);
    void folderGone(const QString &path);
    // Entries of a watched folder left because their paths are longer than Linux
    // opens; the user hears it from a notification too.
    void pathsTooLong(const QString &folder, const QStringList &names);
    // Files of a watched folder whose names are not UTF-8 and could not be reached;
    // the user hears it from a notification too.
    void namesUnreachable(const QString &folder, const QStringList &names);

private:
    void processSettledFiles(const QList<FolderWatchWorker::SettledFile> &files);
    void dispatchJobs(const QList<JobPtr> &batch);
    // The rules as stored now, decoded again only when their text changed.
    const QList<WatchSetting> &storedRules();

    Defaults &m_defaults;
    QThread m_thread;
    FolderWatchWorker *m_worker = nullptr; // lives on m_thread
    bool m_monitoring = false;
    JobCollector::JobSink m_sink;
    QueueOutputs m_queueOutputs;
    // Held while monitoring is stopped: what it collected goes with the next start's hand-off.
    JobCollector m_collector {debounceMs};
    QSet<FileIdentity> m_taken; // inputs that became jobs: a rename of one is no new file
    std::optional<QString> m_storedRulesText;
    QList<WatchSetting> m_storedRules; // decoded from m_storedRulesText
};
