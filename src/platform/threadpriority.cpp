/*
 * Lowers the scheduling weight of the calling thread alone, by adding to its current nice value
 * and remembering per thread that this was done.
 */
#include "platform/threadpriority.h"

#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
id_t currentThreadId()
{
    return id_t(::syscall(SYS_gettid));
}
} // namespace

bool ThreadPriority::makeCurrentThreadBackground(int increment)
{
    thread_local bool done = false;
    if (done)
        return true;
    // Only the calling thread: a thread id given to setpriority names that thread alone.
    const int nice = std::min(currentNice() + increment, 19);
    if (::setpriority(PRIO_PROCESS, currentThreadId(), nice) != 0) {
        QTextStream(stdout) << "Warning: a background thread keeps its priority (" << std::strerror(errno) << ")"
                            << Qt::endl;
        return false;
    }
    done = true;
    return true;
}

int ThreadPriority::currentNice()
{
    // getpriority can return -1 as a real nice value, so only errno, cleared first, tells failure;
    // a failed read counts as 0.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, currentThreadId());
    return errno == 0 ? nice : 0;
}
