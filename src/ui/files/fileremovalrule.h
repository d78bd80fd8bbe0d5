#pragma once

#include <QUrl>

class FileStatusStore;

// Whether the user may take a file out of the input list now: always while the
// queue is idle; during a run only while the queue has not reached the file,
// which the file's status key tells (a converted HEIC/DNG input's job reads a
// copy, so the job's input path does not name the file the list shows).
class FileRemovalRule
{
public:
    static bool canRemove(const QUrl &file, bool queueIsRunning, const FileStatusStore &store);
};
