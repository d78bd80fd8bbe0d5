#pragma once

#include <QCoreApplication>
#include <QThread>

// Process-wide objects are made on first use, which may come from a worker
// thread: they are handed to the main thread, where the event loop runs their
// timers and queued calls.
template<typename T> T *ownedByMainThread(T *object)
{
    if (QCoreApplication::instance())
        object->moveToThread(QCoreApplication::instance()->thread());
    return object;
}
