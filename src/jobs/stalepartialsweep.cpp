#include "jobs/stalepartialsweep.h"

#include "jobs/partialoutput.h"

#include <QDir>
#include <QMutexLocker>

bool StalePartialSweep::clear(const QString &folder)
{
    const QString key = QDir::cleanPath(QDir(folder).absolutePath());
    {
        QMutexLocker locker(&m_mutex);
        if (m_cleared.contains(key))
            return false;
        // Taken before the listing: another thread writing into the folder meanwhile
        // needs no listing of its own, and none waits for this one.
        m_cleared.insert(key);
    }
    PartialOutput::removeStale(key);
    return true;
}
