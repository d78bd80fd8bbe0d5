/*
 * Lets the kernel queue events from construction on and collects them when touched() is called.
 */
#include "support/fileopenwatch.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

FileOpenWatch::FileOpenWatch(const QString &path)
    : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd >= 0)
        m_watch = ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
}

FileOpenWatch::~FileOpenWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Drains the queue until the non-blocking read returns nothing more. m_touched is not reset, so
// later calls stay true.
bool FileOpenWatch::touched()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->mask & (IN_OPEN | IN_ACCESS))
                m_touched = true;
            // Records vary in length: a fixed header, then event->len bytes of name.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return m_touched;
}
