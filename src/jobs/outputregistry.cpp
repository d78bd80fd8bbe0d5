/*
 * Keeps the process-wide record of written outputs and can place a copy of a file as such an
 * output. An output is held by identity where one can be read, else by path, and isOutput() asks
 * both sets in that order. copyIn() goes from hidden copy to final name and records the file at
 * both stages.
 */
#include "jobs/outputregistry.h"

#include "core/filehelpers.h"
#include "jobs/partialoutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

OutputRegistry &OutputRegistry::shared()
{
    static OutputRegistry registry;
    return registry;
}

void OutputRegistry::remember(const QString &path)
{
    // The disk is read before the lock is taken, so other threads don't wait on it.
    const std::optional<FileIdentity> identity = FileIdentity::of(path);
    QMutexLocker locker(&m_mutex);
    if (identity)
        m_identities.insert(*identity);
    else
        m_pathsWithoutIdentity.insert(path);
}

bool OutputRegistry::isOutput(const QString &path, const std::optional<FileIdentity> &identity) const
{
    QMutexLocker locker(&m_mutex);
    if (identity && m_identities.contains(*identity))
        return true;
    return m_pathsWithoutIdentity.contains(path);
}

std::optional<QString> OutputRegistry::copyIn(const QString &source,
                                              const QString &folder,
                                              const std::function<QString(int)> &nameAt,
                                              QString *errorDescription)
{
    const QDir dir(folder);
    // Named and claimed as every job's partial file is, so a copy cut off by a
    // killed program is cleared like theirs and no queue clears this one.
    const QString hidden = PartialOutput::freePath(folder, QString());
    const PartialOutput claim(hidden);
    QFile file(source);
    if (!file.copy(hidden)) {
        if (errorDescription)
            *errorDescription = file.errorString();
        QFile::remove(hidden);
        return std::nullopt;
    }
    remember(hidden);
    for (int n = 0;; ++n) {
        const QString name = nameAt(n);
        if (name.isEmpty())
            break;
        const QString target = dir.filePath(name);
        QString reason;
        if (moveWithoutReplacing(hidden, target, &reason)) {
            remember(target);
            return target;
        }
        // A taken name leads to the next one; with no target there, the move failed for another
        // reason and the search stops. The link test catches a dangling link, which exists()
        // reports as missing.
        if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink()) {
            if (errorDescription)
                *errorDescription = reason;
            QFile::remove(hidden);
            return std::nullopt;
        }
    }
    // Reached only when nameAt() runs out, hence the "file exists" error.
    if (errorDescription)
        *errorDescription = qt_error_string(EEXIST);
    QFile::remove(hidden);
    return std::nullopt;
}
