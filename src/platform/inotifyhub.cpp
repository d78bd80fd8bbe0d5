/*
 * Turns the kernel's inotify queue into batches of Event, sent through eventsRead. addWatch and
 * removeWatch keep a holder count per descriptor in m_holders; readEvents, run when the notifier
 * finds the queue readable, drains it and drops the counts of watches the kernel has ended.
 * Without an inotify instance, addWatch fails and no notifier exists.
 */
#include "platform/inotifyhub.h"

#include "platform/foreignname.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

const quint32 InotifyHub::folderMask
    = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF | IN_ONLYDIR;

InotifyHub::InotifyHub(QObject *parent)
    : QObject(parent)
    , m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    qRegisterMetaType<QList<InotifyHub::Event>>();
    if (m_fd < 0) {
        QTextStream(stdout) << "Warning: folder events are not available (inotify: " << std::strerror(errno)
                            << "); watched folders are not monitored" << Qt::endl;
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InotifyHub::readEvents);
}

InotifyHub::~InotifyHub()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int InotifyHub::addWatch(const QString &folder)
{
    if (m_fd < 0) {
        errno = ENOSYS;
        return -1;
    }
    const int wd = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), folderMask);
    if (wd >= 0)
        ++m_holders[wd];
    return wd;
}

void InotifyHub::removeWatch(int wd)
{
    const auto it = m_holders.find(wd);
    // Once readEvents has seen IN_IGNORED for a descriptor its entry is gone, so a holder's later
    // removal ends here.
    if (it == m_holders.end())
        return;
    if (--it.value() > 0)
        return;
    m_holders.erase(it);
    inotify_rm_watch(m_fd, wd); // fails harmlessly when the kernel already dropped it
}

void InotifyHub::readEvents()
{
    alignas(struct inotify_event) char buffer[64 * 1024];
    QList<Event> events;
    for (;;) {
        // The descriptor is non-blocking: an emptied queue gives -1 and ends the loop instead of
        // stalling the thread.
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto *raw = reinterpret_cast<const struct inotify_event *>(buffer + offset);
            Event event;
            event.wd = raw->wd;
            event.mask = raw->mask;
            event.cookie = raw->cookie;
            if (raw->len > 0) {
                // As the folder's listing names it (FolderMonitor::Entry).
                const QByteArray name(raw->name);
                event.name = ForeignName::roundTrips(name) ? QFile::decodeName(name) : ForeignName::shown(name);
            }
            // The kernel dropped the watch (folder deleted or unmounted): forget it.
            if (raw->mask & IN_IGNORED)
                m_holders.remove(raw->wd);
            events.append(event);
            // raw->len counts the name's terminator and padding too: for a.jpg it is 16, so offset
            // moves by 16 + 16 = 32 to the next record.
            offset += ssize_t(sizeof(struct inotify_event)) + raw->len;
        }
    }
    // Emitted after the loop, so directly connected slots find m_holders up to date for the whole
    // batch.
    if (!events.isEmpty())
        emit eventsRead(events);
}
