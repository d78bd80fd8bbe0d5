#include "jobs/outputregistry.h"

#include "core/filehelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

OutputRegistry &OutputRegistry::shared()
{
    static OutputRegistry registry;
    return registry;
}

void OutputRegistry::remember(const QString &path)
{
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
    QString hidden;
    do {
        hidden = dir.filePath(QStringLiteral(".tidalbyte-%1.partial")
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    } while (QFileInfo::exists(hidden) || QFileInfo(hidden).isSymLink());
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
        if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink()) {
            if (errorDescription)
                *errorDescription = reason;
            QFile::remove(hidden);
            return std::nullopt;
        }
    }
    if (errorDescription)
        *errorDescription = qt_error_string(EEXIST);
    QFile::remove(hidden);
    return std::nullopt;
}
