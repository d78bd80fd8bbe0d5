#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

struct CompressionHistory;
class Defaults;
class Job;
struct RunContext;

// What each finished job adds to the totals, the history and the analytics
// signals. Both queues count into the main queue's settings.
class JobStatistics
{
public:
    // From the queue's thread: builds the figures and hands the update to the
    // main thread without waiting for it. A failed job only sends "compress.error".
    static void reportJobResult(const std::shared_ptr<Job> &job, const RunContext &context);

    // Main thread: counters, "compress.finish"/"convert.finish.*" and the history
    // record (added to `historyBatch` when given, for one write of several).
    static void recordStatistics(qint64 savedBytes,
                                 Defaults &defaults,
                                 const Job &job,
                                 const QMap<QString, QString> &parameters,
                                 const CompressionHistory &historyRecord,
                                 QList<CompressionHistory> *historyBatch = nullptr);
    // Main thread: applies the updates reported so far, at once (the run loop calls it when a run ends).
    static void flushPendingStatistics();

    // Appends one record to the stored history without re-encoding the records
    // before it; an unreadable stored history is left alone (with a warning).
    static void appendHistoryRecord(Defaults &defaults, const CompressionHistory &record);
    static void appendHistoryRecords(Defaults &defaults, const QList<CompressionHistory> &records);

    // "1 minute, 5 seconds"; "0 seconds" for nothing.
    static QString durationText(qint64 seconds);

    // An error text with file paths taken out: analytics never carry the user's file names.
    static QString withoutPaths(const QString &text, const QStringList &knownPaths);
};
