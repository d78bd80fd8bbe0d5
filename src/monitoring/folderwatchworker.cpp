#include "monitoring/folderwatchworker.h"

#include "core/fileclassification.h"
#include "core/filehelpers.h"
#include "jobs/untakenfiles.h"
#include "platform/writelease.h"

#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <sys/inotify.h>

FolderWatchWorker::FolderWatchWorker(QObject *parent)
    : QObject(parent)
{
    m_clock.start();
}

FolderWatchWorker::~FolderWatchWorker()
{
    stop();
}

QStringList FolderWatchWorker::foldersToWatch(const WatchSetting &rule)
{
    if (!rule.subfolderProcessing)
        return {rule.folder};
    switch (*rule.subfolderProcessing) {
    case SubfolderProcessing::none:
        return folderTree(rule.folder, 1);
    case SubfolderProcessing::custom:
        return folderTree(rule.folder, int(std::clamp<qint64>(rule.subfolderProcessingLimit.value_or(1), 0, 1000)));
    case SubfolderProcessing::all:
        return folderTree(rule.folder, 1000);
    }
    return {};
}

bool FolderWatchWorker::ruleAcceptsName(WatchSetting::FileType fileType, const QString &path)
{
    FileType::Kind kind = ::fileType(path).kind();
    // A picture or video of a kind not taken (a drawing, a camera raw) is taken all
    // the same: its job fails in its run and the heads-up says why, as on every other way in.
    if (kind == FileType::Kind::notSupported)
        kind = untakenMediaKind(path);
    switch (fileType) {
    case WatchSetting::FileType::image:
        return kind == FileType::Kind::image;
    case WatchSetting::FileType::video:
        return kind == FileType::Kind::video;
    case WatchSetting::FileType::all:
        return kind == FileType::Kind::image || kind == FileType::Kind::video;
    }
    return false;
}

void FolderWatchWorker::start(const QList<WatchSetting> &rules)
{
    stop();
    if (!m_hub) {
        m_hub = new InotifyHub(this);
        connect(m_hub, &InotifyHub::eventsRead, this, &FolderWatchWorker::handleEvents);
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &FolderWatchWorker::checkPending);
    }
    for (const WatchSetting &rule : rules) {
        for (const QString &folder : foldersToWatch(rule)) {
            // Watch first, then list: an entry that arrives in between is seen either way.
            const int wd = m_hub->addWatch(folder);
            if (wd < 0) {
                QTextStream(stdout) << "Unable to open file descriptor." << Qt::endl;
                continue;
            }
            m_reportedGone.remove(folder);
            Watched watched;
            watched.monitor = std::make_unique<FolderMonitor>(folder);
            watched.monitor->setWatchDescriptor(wd);
            watched.ruleId = rule.id;
            watched.fileType = rule.fileType;
            watched.settleSeconds = rule.fileSettleSeconds.value_or(0);
            const auto saved = m_savedListings.constFind(folder);
            const QStringList arrived = watched.monitor->loadInitialFileList(
                saved == m_savedListings.cend() ? std::nullopt : std::optional(saved.value()));
            track(watched, arrived);
            m_watched.push_back(std::move(watched));
        }
    }
    emit started(int(m_watched.size()));
}

void FolderWatchWorker::stop()
{
    for (Watched &watched : m_watched) {
        m_savedListings.insert(watched.monitor->path(), watched.monitor->listing());
        if (m_hub)
            m_hub->removeWatch(watched.monitor->watchDescriptor());
    }
    m_watched.clear();
    emit stopped();
}

void FolderWatchWorker::clearPending()
{
    m_pending.clear();
}

void FolderWatchWorker::removeWatched(int wd)
{
    for (auto it = m_watched.begin(); it != m_watched.end();) {
        if (it->monitor->watchDescriptor() != wd) {
            ++it;
            continue;
        }
        const QString path = it->monitor->path();
        m_savedListings.remove(path);
        if (!m_reportedGone.contains(path)) {
            m_reportedGone.insert(path);
            QTextStream(stdout) << "Warning: the watched folder \"" << path
                                << "\" is gone; it is watched again when monitoring restarts and it exists" << Qt::endl;
            emit folderGone(path);
        }
        m_hub->removeWatch(wd);
        it = m_watched.erase(it);
    }
}

void FolderWatchWorker::handleEvents(const QList<InotifyHub::Event> &events)
{
    QSet<int> dirty;
    QSet<int> gone;
    QHash<int, QSet<QString>> created;
    bool overflow = false;
    for (const InotifyHub::Event &event : events) {
        if (event.mask & IN_Q_OVERFLOW) {
            overflow = true;
            continue;
        }
        if (event.mask & (IN_DELETE_SELF | IN_IGNORED)) {
            gone.insert(event.wd);
            continue;
        }
        dirty.insert(event.wd);
        if (event.mask & IN_CREATE)
            created[event.wd].insert(event.name);
        if (event.name.isEmpty() || (event.mask & IN_ISDIR))
            continue;
        // The path as the monitors of this descriptor spell it.
        for (const Watched &watched : m_watched) {
            if (watched.monitor->watchDescriptor() != event.wd)
                continue;
            const QString path = watched.monitor->path() + QLatin1Char('/') + event.name;
            if (event.mask & IN_CREATE)
                m_writing.insert(path);
            else
                m_writing.remove(path); // closed after writing, moved in, or gone
            break;
        }
    }
    if (overflow) {
        QTextStream(stdout) << "Warning: folder events were lost; every watched folder is listed again" << Qt::endl;
        m_writing.clear();
    }
    for (int wd : std::as_const(gone))
        removeWatched(wd);
    for (const Watched &watched : m_watched) {
        if (overflow || dirty.contains(watched.monitor->watchDescriptor()))
            track(watched, watched.monitor->handleFolderEvent(created.value(watched.monitor->watchDescriptor())));
    }
}

void FolderWatchWorker::track(const Watched &watched, const QStringList &paths)
{
    const qint64 settle = std::max(watched.settleSeconds, minimumSettleSeconds);
    bool added = false;
    QStringList notFiles;
    QStringList tooLong;
    for (const QString &path : paths) {
        if (m_pending.contains(path) || !ruleAcceptsName(watched.fileType, path))
            continue;
        // Linux opens no path this long: it would never be seen as a file at all.
        if (!fitsPathLimit(path)) {
            tooLong << QFileInfo(path).fileName();
            continue;
        }
        // A folder, FIFO, socket or device named like a video never settles into one.
        if (const QFileInfo info(path); !info.isFile()) {
            if (info.exists())
                notFiles << info.fileName();
            continue;
        }
        if (settle > 3600)
            continue; // never settles
        Pending pending;
        pending.ruleId = watched.ruleId;
        pending.settleSeconds = settle;
        pending.sleepLimit = int(3600 / settle);
        const std::optional<qint64> size = fileSize(path);
        if (!size)
            continue;
        pending.previousSize = *size;
        pending.dueMs = m_clock.elapsed() + settle * 1000;
        m_pending.insert(path, pending);
        added = true;
    }
    UntakenFiles::logNotFiles(QStringLiteral("in the watched folder \"%1\"").arg(watched.monitor->path()), notFiles);
    UntakenFiles::logTooLong(QStringLiteral("in the watched folder \"%1\"").arg(watched.monitor->path()), tooLong);
    if (added)
        scheduleCheck();
}

void FolderWatchWorker::scheduleCheck()
{
    if (m_pending.isEmpty())
        return;
    qint64 earliest = std::numeric_limits<qint64>::max();
    for (const Pending &pending : std::as_const(m_pending))
        earliest = std::min(earliest, pending.dueMs);
    m_timer->start(int(std::clamp<qint64>(earliest - m_clock.elapsed(), 0, 3600 * 1000)));
}

void FolderWatchWorker::checkPending()
{
    const qint64 now = m_clock.elapsed();
    QList<SettledFile> settled;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        Pending &pending = it.value();
        if (pending.dueMs > now) {
            ++it;
            continue;
        }
        if (++pending.sleeps >= pending.sleepLimit) {
            it = m_pending.erase(it); // still changing after about an hour
            continue;
        }
        const std::optional<FileIdentity> identity = FileIdentity::of(it.key());
        if (!identity) {
            it = m_pending.erase(it);
            continue;
        }
        // The kernel knows whether a writer still has the file open; where it cannot
        // be asked, a creation not yet followed by IN_CLOSE_WRITE counts.
        const bool writing = WriteLease::isOpenForWriting(it.key()).value_or(m_writing.contains(it.key()));
        if (!writing && identity->size == pending.previousSize && identity->size > 0) {
            settled.append({it.key(), pending.ruleId, *identity});
            it = m_pending.erase(it);
            continue;
        }
        pending.previousSize = identity->size;
        pending.dueMs = now + pending.settleSeconds * 1000;
        ++it;
    }
    if (!settled.isEmpty())
        emit filesSettled(settled);
    scheduleCheck();
}
