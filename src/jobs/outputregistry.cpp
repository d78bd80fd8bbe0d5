#include "jobs/outputregistry.h"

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
