/*
 * Keeps a map from cleaned file path to status, plus the key of the file being worked on, and
 * emits a signal from each setter. A job enters through beginProcessing and leaves through record,
 * or through clearProcessing when it has no result. These methods change the fields through the
 * setters, except where clearProcessing erases an entry itself. Listeners run between two such
 * steps, so the order of the calls decides what they see.
 */
#include "jobs/filestatusstore.h"

#include "platform/ownedbymainthread.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

FileStatusStore &FileStatusStore::shared()
{
    // Never destroyed: views and the queue may outlive any owner.
    static FileStatusStore *store = ownedByMainThread(new FileStatusStore);
    return *store;
}

FileStatusStore::FileStatusStore(QObject *parent)
    : QObject(parent)
{
    // Lets the signals' argument types travel in a QVariant or through a queued connection.
    qRegisterMetaType<FileStatus>();
    qRegisterMetaType<FileStatusStore::StatusMap>();
}

QString FileStatusStore::statusKey(const QUrl &url)
{
    // A URL that is not a local file is decoded too, so "%20" and a space give one key.
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(path);
}

std::optional<FileStatus> FileStatusStore::status(const QUrl &url) const
{
    const auto it = m_statuses.constFind(statusKey(url));
    if (it == m_statuses.constEnd())
        return std::nullopt;
    return *it;
}

void FileStatusStore::setStatuses(const StatusMap &statuses)
{
    Q_ASSERT(QThread::currentThread() == thread());
    m_statuses = statuses;
    emit statusesChanged(m_statuses);
}

void FileStatusStore::setStatus(const QString &key, const FileStatus &status)
{
    Q_ASSERT(QThread::currentThread() == thread());
    m_statuses.insert(key, status);
    emit statusesChanged(m_statuses);
}

void FileStatusStore::setProcessingKey(const std::optional<QString> &key)
{
    Q_ASSERT(QThread::currentThread() == thread());
    m_processingKey = key;
    emit processingKeyChanged(m_processingKey);
}

void FileStatusStore::clearProcessing()
{
    // Without a mark nothing is announced.
    if (!m_processingKey)
        return;
    // Only an entry still in the Processing state is erased.
    const auto it = m_statuses.find(*m_processingKey);
    if (it != m_statuses.end() && it->kind() == FileStatus::Kind::Processing) {
        m_statuses.erase(it);
        emit statusesChanged(m_statuses);
    }
    setProcessingKey(std::nullopt);
}

void FileStatusStore::record(const QUrl &statusUrl, const FileStatus &status)
{
    // The insert in setStatus replaces the file's Processing entry. A mark on another file is left
    // standing.
    const QString key = statusKey(statusUrl);
    // Views see the final status before the mark goes, and the event last.
    setStatus(key, status);
    if (m_processingKey && *m_processingKey == key)
        setProcessingKey(std::nullopt);
    emit finished(key, status);
}

FileStatus FileStatusStore::statusForResult(const std::optional<Failure> &failure,
                                            bool keptOriginal,
                                            const std::optional<QString> &reductionPercentText,
                                            const std::optional<QString> &keepOriginalReason)
{
    // A failure wins even when the original was kept as well.
    if (failure)
        return FileStatus::failed(failure->text, failure->kind);
    if (keptOriginal)
        return FileStatus::keptOriginal(keepOriginalReason.value_or(QString()));
    return FileStatus::compressed(reductionPercentText);
}

void FileStatusStore::clear()
{
    setStatuses({});
    setProcessingKey(std::nullopt);
}

void FileStatusStore::beginProcessing(const QUrl &statusUrl)
{
    // This has to come before the new status is set: when the same file is begun twice, clearing
    // afterwards would erase its fresh Processing entry. The mark follows the status, so a
    // listener to the mark already finds the entry.
    clearProcessing();
    const QString key = statusKey(statusUrl);
    setStatus(key, FileStatus::processing());
    setProcessingKey(key);
}
