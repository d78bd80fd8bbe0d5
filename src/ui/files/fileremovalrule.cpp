/*
 * Refuses removal only when the queue runs and the file has any status.
 */
#include "ui/files/fileremovalrule.h"

#include "jobs/filestatusstore.h"

bool FileRemovalRule::canRemove(const QUrl &file, bool queueIsRunning, const FileStatusStore &store)
{
    return !queueIsRunning || !store.status(file).has_value();
}
