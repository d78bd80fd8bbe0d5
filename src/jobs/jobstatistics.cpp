/*
 * Turns a finished job into an analytics signal, raised counters and a history record.
 * reportJobResult takes the figures on the calling thread: a failure is sent at once, a success is
 * queued to the main thread and waits in a shared list. flushPendingStatistics empties that list,
 * passing each update whose settings store still exists to recordStatistics and gathering the
 * history records per store, so that the long stored history is rewritten once per store and
 * flush. The list and its timer flag have no lock and rely on staying on the main thread.
 */
#include "jobs/jobstatistics.h"

#include "core/bytecountformatter.h"
#include "core/filehelpers.h"
#include "core/liststorage.h"
#include "jobs/compressionhistory.h"
#include "jobs/job.h"
#include "jobs/jobsettings.h"
#include "jobs/runcontext.h"
#include "platform/analyticsclient.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QtNumeric>

#include <cmath>
#include <limits>

namespace {

// Every settings write makes the settings file be written out again, whose cost
// grows with the history: the updates of the jobs that finish within this time
// are applied together, and all of them when a run ends.
constexpr int kFlushIntervalMs = 5000;

// One successful job's figures, fixed when it was reported, so a later change to the output file
// does not alter them. The store is a guarded pointer because the settings object may be destroyed
// before the flush; the job is shared so that it lives until then.
struct PendingUpdate
{
    // Input size less output size: negative when the output grew or the input size is unknown.
    qint64 savedBytes;
    QPointer<Defaults> store;
    std::shared_ptr<Job> job;
    QMap<QString, QString> parameters;
    CompressionHistory record;
};
QList<PendingUpdate> pendingUpdates; // main thread only
bool flushScheduled = false; // main thread only

} // namespace

static QString byteCount(qint64 bytes)
{
    return ByteCountFormatter::shared().string(bytes);
}

// The text after the last dot: "a.tar.gz" gives "gz". A leading dot starts a hidden file's name,
// not an extension, so ".profile" gives nothing.
static QString pathExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf('.');
    return dot > 0 ? name.mid(dot + 1) : QString();
}

// Parts that are zero are left out: 3605 gives "1 hour, 5 seconds", and 7325 gives "2 hours, 2
// minutes, 5 seconds".
QString JobStatistics::durationText(qint64 seconds)
{
    // Without this case no part would be added below and the text would be blank.
    if (seconds <= 0)
        return QCoreApplication::translate("JobStatistics", "%n seconds", nullptr, 0);
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 rest = seconds % 60;
    QStringList parts;
    // One has its own source text in each unit: with no translation loaded, %n puts in the number
    // but does not choose the singular.
    if (hours)
        parts << (hours == 1 ? QCoreApplication::translate("JobStatistics", "%n hour", nullptr, 1)
                             : QCoreApplication::translate("JobStatistics", "%n hours", nullptr, int(hours)));
    if (minutes)
        parts << (minutes == 1 ? QCoreApplication::translate("JobStatistics", "%n minute", nullptr, 1)
                               : QCoreApplication::translate("JobStatistics", "%n minutes", nullptr, int(minutes)));
    if (rest)
        parts << (rest == 1 ? QCoreApplication::translate("JobStatistics", "%n second", nullptr, 1)
                            : QCoreApplication::translate("JobStatistics", "%n seconds", nullptr, int(rest)));
    //: Between the hours, minutes and seconds of a duration, as in "3 minutes, 15 seconds".
    return parts.join(QCoreApplication::translate("JobStatistics", ", "));
}

// Known paths go first because the pattern further down stops at a space: of "/home/My
// Files/a.mp4" it would take just "/home/My" and leave the file's name readable.
QString JobStatistics::withoutPaths(const QString &text, const QStringList &knownPaths)
{
    QString result = text;
    QStringList paths = knownPaths;
    // Longest first, so a folder does not cut a file's path in two.
    std::sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &path : std::as_const(paths)) {
        // Replacing an empty string would put the placeholder between the characters of the text.
        if (!path.isEmpty())
            result.replace(path, QStringLiteral("<path>"));
    }
    // Whatever else looks like an absolute path (a tool's message about a temporary file, a folder).
    static const QRegularExpression absolutePath(QStringLiteral("(?<![\\w.<])/(?:[^\\s/:\"'’“”]+/)*[^\\s/:\"'’“”]+"));
    // A slash after a word character is no match, so "kb/s" stays. What follows a known folder is
    // matched on its own, so a file in it leaves two placeholders in a row.
    result.replace(absolutePath, QStringLiteral("<path>"));
    return result;
}

// A failed job sends its error and changes no counter or history. A job without an error whose
// output is missing or empty reports nothing.
void JobStatistics::reportJobResult(const std::shared_ptr<Job> &job, const RunContext &context)
{
    const std::optional<qint64> inputSize = job->inputFileSize();
    const QString inputFormat = pathExtension(job->inputFileURL().toLocalFile());
    if (const std::optional<QString> error = job->error()) {
        QStringList known {job->inputFileURL().toLocalFile(), job->outputFileURL().toLocalFile(),
                           QFileInfo(job->inputFileURL().toLocalFile()).absolutePath(),
                           QFileInfo(job->outputFileURL().toLocalFile()).absolutePath()};
        if (job->tmpInputFileURL())
            known << job->tmpInputFileURL()->toLocalFile();
        AnalyticsClient::shared().send(QStringLiteral("compress.error"),
                                       {
                                           {"error", withoutPaths(*error, known)},
                                           {"inputFileSize", QString::number(inputSize.value_or(0))},
                                           {"inputFileSizeString", inputSize ? byteCount(*inputSize) : QString()},
                                           {"inputFileFormat", inputFormat},
                                       });
        return;
    }
    const std::optional<qint64> outputSize = fileSize(job->outputFileURL().toLocalFile());
    if (!outputSize || *outputSize <= 0)
        return;
    const qint64 saved = inputSize.value_or(0) - *outputSize;
    // The 17 significant digits of totalTime are enough to read back the same double.
    const QMap<QString, QString> parameters {
        {"inputFileSize", QString::number(inputSize.value_or(0))},
        {"inputFileSizeString", inputSize ? byteCount(*inputSize) : QString()},
        {"inputFileFormat", inputFormat},
        {"outputFileSize", QString::number(*outputSize)},
        {"outputFileSizeString", byteCount(*outputSize)},
        {"outputFileFormat", pathExtension(job->outputFileURL().toLocalFile())},
        {"reducedSize", QString::number(saved)},
        {"reducedSizeString", byteCount(saved)},
        {"totalTime", QString::number(job->totalTime(), 'g', 17)},
        {"hardwareAccelerationEnabled", context.hardwareAccelerationEnabled ? "true" : "false"},
    };
    // Rounded up, so a job of 0.2 seconds reads "1 second" rather than "0 seconds".
    const CompressionHistory record
        = CompressionHistory::make(job->outputFileURL().toLocalFile(), inputSize, *outputSize,
                                   durationText(qint64(std::ceil(std::abs(job->totalTime())))));
    // The list belongs to the main thread, and the timer needs an event loop, which the run's
    // worker does not have.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [saved, store = context.statistics, job, parameters, record] {
            pendingUpdates.append({saved, store, job, parameters, record});
            // The first update of a batch starts the timer and later ones do not restart it, so a
            // steady stream of jobs cannot put off the write.
            if (!flushScheduled) {
                flushScheduled = true;
                QTimer::singleShot(kFlushIntervalMs, QCoreApplication::instance(), [] { flushPendingStatistics(); });
            }
        },
        Qt::QueuedConnection);
}

void JobStatistics::flushPendingStatistics()
{
    // A flush at the end of a run leaves an earlier timer running. When that fires it writes
    // whatever has gathered since, or nothing.
    flushScheduled = false;
    // The list is emptied before the work, so an update queued meanwhile falls into the next
    // batch.
    const QList<PendingUpdate> updates = std::exchange(pendingUpdates, {});
    QHash<Defaults *, QList<CompressionHistory>> histories;
    for (const PendingUpdate &update : updates) {
        // The pointer into the hash serves this one call; a later insertion may move the lists.
        if (update.store)
            recordStatistics(update.savedBytes, *update.store, *update.job, update.parameters, update.record,
                             &histories[update.store.data()]);
    }
    // A store whose updates were all MP3 or GIF conversions has an empty list here, which is not
    // written.
    for (auto it = histories.cbegin(); it != histories.cend(); ++it)
        appendHistoryRecords(*it.key(), it.value());
}

// Totals stop at the largest count rather than wrap to a negative one.
static void addTo(Defaults &defaults, const SettingValue<qint64> &counter, qint64 amount)
{
    // The callers add 1 or a positive saving, so an overflow can only be upward.
    qint64 sum = 0;
    if (qAddOverflow(counter.value(defaults), amount, &sum))
        sum = std::numeric_limits<qint64>::max();
    counter.setValue(defaults, sum);
}

// The history grows without bound and is appended once per job: append to the
// stored text instead of decoding and re-encoding every record. The text last
// written here is remembered; anything else (another writer, a cleared or damaged
// list) is checked by decoding it once.
void JobStatistics::appendHistoryRecord(Defaults &defaults, const CompressionHistory &record)
{
    appendHistoryRecords(defaults, {record});
}

// Joins the texts by their brackets: stored "[a,b]" and new "[c]" become "[a,b", a comma, "c" and
// "]". The stored text must therefore be a valid array, which is checked unless it equals
// lastWritten.
void JobStatistics::appendHistoryRecords(Defaults &defaults, const QList<CompressionHistory> &records)
{
    if (records.isEmpty())
        return;
    // Shared by the stores: a change of store costs one decoding, not a wrong result.
    static QString lastWritten; // main thread only
    QJsonArray array;
    for (const CompressionHistory &record : records)
        array.append(record.toJson());
    const std::optional<QString> encoded = ListStorage::encodeArray(array);
    // If the new records cannot be encoded they are dropped and the stored list stays as it is.
    if (!encoded)
        return;
    const QStringView elements = QStringView(*encoded).mid(1, encoded->size() - 2);
    const QString key = QStringLiteral("compressionHistories");
    // Trimmed so that the last character is the closing bracket, which is cut off below.
    QString stored = defaults.contains(key) ? defaults.stringValue(key).trimmed() : QString();
    if (stored.isEmpty()) {
        stored = QStringLiteral("[]");
    } else if (stored != lastWritten && !ListStorage::fromRawValue<CompressionHistory>(stored)) {
        // Kept aside for the user to recover, and a new list starts: otherwise the
        // history would stop recording for good.
        const QString backup = ListStorage::keepAside(defaults, key, stored);
        qInfo("Warning: the compression history could not be read; it was kept under \"%s\" and a new one started",
              qPrintable(backup));
        stored = QStringLiteral("[]");
    }
    QString text;
    text.reserve(stored.size() + elements.size() + 2);
    text += QStringView(stored).left(stored.size() - 1);
    if (stored != QLatin1String("[]"))
        text += ',';
    text += elements;
    text += ']';
    defaults.setValue(key, text);
    lastWritten = text;
}

void JobStatistics::recordStatistics(qint64 savedBytes,
                                     Defaults &defaults,
                                     const Job &job,
                                     const QMap<QString, QString> &parameters,
                                     const CompressionHistory &historyRecord,
                                     QList<CompressionHistory> *historyBatch)
{
    // Stands before the switch, so MP3 and GIF conversions count too. An output that grew takes
    // nothing off the total.
    if (savedBytes > 0)
        addTo(defaults, JobSettings::sizeReduced, savedBytes);

    const OutputType type = job.outputType();
    const SettingValue<qint64> *counter = nullptr;
    QString signal = QStringLiteral("compress.finish");
    bool history = true;
    // Each case must set the counter or return, as it is dereferenced after the switch.
    switch (type.kind()) {
    case OutputType::Kind::video:
        // An MP3 has its own signal and neither a counter nor a history record.
        if (type.video()->videoFormat == VideoFormat::mp3) {
            AnalyticsClient::shared().send(QStringLiteral("convert.finish.mp3"), parameters);
            return;
        }
        counter = &JobSettings::videoCompressed;
        break;
    case OutputType::Kind::image:
        counter = &JobSettings::imageCompressed;
        break;
    case OutputType::Kind::gif:
        counter = &JobSettings::gifConverted;
        signal = QStringLiteral("convert.finish.gif");
        history = false;
        break;
    case OutputType::Kind::gifCompress:
        counter = &JobSettings::gifCompressed;
        break;
    case OutputType::Kind::pdfCompress:
        counter = &JobSettings::pdfCompressed;
        break;
    case OutputType::Kind::epubCompress:
        counter = &JobSettings::epubCompressed;
        break;
    }
    addTo(defaults, *counter, 1);
    AnalyticsClient::shared().send(signal, parameters);
    // With a batch the caller writes the records together; without one the record is written now.
    if (history && JobSettings::shouldSaveCompressionHistory.value(defaults)) {
        if (historyBatch)
            historyBatch->append(historyRecord);
        else
            appendHistoryRecord(defaults, historyRecord);
    }
}
