#pragma once

#include "dropzone/dropzoneoptions.h"
#include "jobs/job.h"
#include "jobs/queueoutputs.h"
#include "monitoring/jobcollector.h"
#include "platform/clipboardreader.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class Defaults;
class QThreadPool;

// Compresses what the user copies. While running it looks at the clipboard's
// change count once a second; when it has moved, the copied files of supported
// kinds (or, when there are none, the image, PDF, video or GIF data on the
// clipboard, saved as files in a private folder) become jobs with the drop
// zone's options, marked to put their outputs back on the clipboard. Jobs
// collected are handed on together after 500 ms without a new one.
// Files made from clipboard data are removed once their job has ended.
// Main thread, apart from the builder: one task at a time that decodes the
// copied list, writes files and builds jobs, a thousand files a step; a newer
// copy goes ahead of the rest of a long list.
class ClipboardWatcher : public QObject
{
    Q_OBJECT
public:
    // A queue's current jobs, whose outputs are never taken as copies by the user.
    using JobSource = QueueOutputs::JobSource;
    // The drop zone's options in effect now.
    using OptionsSource = std::function<DropZoneOptions()>;

    static constexpr int pollIntervalMs = 1000;
    static constexpr int debounceMs = 500;

    // The program's watcher; it sees the heads-up queue's and the main queue's outputs.
    static ClipboardWatcher &shared();

    // A watcher over its own settings store (tests); `defaults` must outlive it.
    ClipboardWatcher(Defaults &defaults, OptionsSource options, QObject *parent = nullptr);
    ~ClipboardWatcher() override;

    // Starts polling when clipboard monitoring is on; whatever is on the
    // clipboard already is left alone. Always stops first.
    void start();
    // Stops polling and drops the jobs still waiting to be handed on.
    void stop();
    bool isRunning() const { return m_pollTimer.isActive(); }

    // The clipboard's change count as last seen. The queue that writes outputs
    // to the clipboard stores the new count here right after its write, so that
    // the write is not taken for a copy by the user.
    int lastSeenChangeCount() const { return m_lastSeenChangeCount; }
    void setLastSeenChangeCount(int count) { m_lastSeenChangeCount = count; }

    void setJobSink(JobCollector::JobSink sink);
    void addOutputSource(JobSource source);

    // Removes the files made from clipboard data whose jobs have been handed on
    // and are not among `pendingJobs` (the jobs a queue has still to run). A file
    // that is itself its job's output (it did not shrink) stays.
    void removeEndedClipboardFiles(const QList<JobPtr> &pendingJobs);
    // The files made from clipboard data that have not been removed yet.
    QStringList clipboardFiles() const { return m_madeFiles.keys(); }

signals:
    // A batch went to the sink.
    void jobsDispatched(const QList<JobPtr> &jobs);
    // A copied picture was not taken, and why (a notification says it too).
    void pictureRefused(const QString &reason);

private:
    // What one changed clipboard offers: files, or data to be saved as one.
    struct Payload
    {
        QByteArray bytes;
        QString extension;
        bool reencodeAsPng = false; // TIFF data: saved as PNG
    };
    struct Built
    {
        QList<JobPtr> jobs;
        QHash<QString, JobPtr> madeFiles; // file made from clipboard data → its job
        QStringList refusedPictures; // why each copied picture that was not taken was refused
    };
    // One changed clipboard's work. Set up on the main thread, then the builder's alone.
    struct Cycle
    {
        ClipboardReader::FileList list;
        QList<Payload> payloads;
        QSet<QString> outputs;
        DropZoneOptions options;
        int changeCount = 0;
        int generation = 0;
        QStringList paths; // the copied files of supported kinds, once decoded
        qsizetype next = -1; // the first path not built yet; -1 before decoding
    };
    static constexpr qsizetype chunkSize = 1000;
    static constexpr int newCyclePriority = 1;
    static constexpr int restOfCyclePriority = 0;

    void pollPasteboard();
    // Reads the clipboard's data when it still holds what `changeCount` saw.
    void readDataInstead(int changeCount, int generation);
    QList<Payload> readPasteboardData() const;
    void startCycle(const ClipboardReader::FileList &list, const QList<Payload> &payloads);
    void buildChunk(const std::shared_ptr<Cycle> &cycle); // builder
    static Built buildJobs(const QStringList &paths,
                           const QList<Payload> &payloads,
                           const DropZoneOptions &options,
                           const QSet<QString> &outputs);
    void jobsBuilt(const Built &built, int generation);
    void dispatchJobsToHUD(const QList<JobPtr> &batch);
    void dropCollectedJobs();
    void removeMadeFile(const QString &path);

    Defaults &m_defaults;
    OptionsSource m_options;
    JobCollector::JobSink m_sink;
    QueueOutputs m_queueOutputs;

    QTimer m_pollTimer;
    int m_lastSeenChangeCount = 0;
    // Counts the starts and stops, so that work begun before a stop is dropped.
    // Written on the main thread, read by the builder too.
    std::atomic_int m_generation = 0;
    JobCollector m_collector {debounceMs};
    // Files made from clipboard data, with the job each became.
    QHash<QString, JobPtr> m_madeFiles;
    // One task at a time: a copy's files reach the queue in their order.
    std::unique_ptr<QThreadPool> m_builder;
};
