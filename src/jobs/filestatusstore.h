#pragma once

#include "jobs/filestatus.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

// The per-file status of the main queue's current or last run. The engine
// writes here and never talks to a view; views read the fields and listen to
// the signals. Main thread only: every write happens there, and the signals
// are delivered synchronously inside the write that causes them.
//
// Every assignment to `statuses` or `processingKey` is announced, also when the
// value does not change, so a view that redraws on the signal never misses a run start.
class FileStatusStore : public QObject
{
    Q_OBJECT
public:
    using StatusMap = QHash<QString, FileStatus>;

    // The one store of the process, made on first use.
    static FileStatusStore &shared();

    explicit FileStatusStore(QObject *parent = nullptr);

    // The key of a file URL: its path with "." and ".." segments and a trailing "/" removed, symbolic
    // links left alone, without percent-encoding.
    static QString statusKey(const QUrl &url);

    StatusMap statuses() const { return m_statuses; }
    // The key of the file being processed; absent between jobs and when idle.
    std::optional<QString> processingKey() const { return m_processingKey; }

    // The status filed under the URL's key, or none.
    std::optional<FileStatus> status(const QUrl &url) const;

    void setStatuses(const StatusMap &statuses);
    void setStatus(const QString &key, const FileStatus &status);
    void setProcessingKey(const std::optional<QString> &key);

    // Ends the processing mark without recording a result; a final status stays.
    void clearProcessing();

    // Files a finished job's status. `statusUrl` is the file the user chose (the
    // original of a converted input); the processing mark ends when it names this file.
    void record(const QUrl &statusUrl, const FileStatus &status);

    // The status a finished job gets: failed when it has an error (an empty text
    // counts), else kept original (with the reason it had to be), else compressed
    // with its saving.
    static FileStatus statusForResult(const std::optional<Failure> &failure,
                                      bool keptOriginal,
                                      const std::optional<QString> &reductionPercentText,
                                      const std::optional<QString> &keepOriginalReason = std::nullopt);

    // Start of a run and reset of the idle queue: no statuses, no processing mark.
    void clear();

    // Start of a job: the previous mark ends, this file becomes the processing one.
    void beginProcessing(const QUrl &statusUrl);

signals:
    void statusesChanged(const FileStatusStore::StatusMap &statuses);
    void processingKeyChanged(const std::optional<QString> &key);
    // One per recorded job, after both fields hold their new values.
    void finished(const QString &key, const FileStatus &status);

private:
    StatusMap m_statuses;
    std::optional<QString> m_processingKey;
};
