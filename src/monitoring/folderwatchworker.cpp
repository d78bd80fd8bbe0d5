#include "monitoring/folderwatchworker.h"

#include "core/fileclassification.h"
#include "core/filehelpers.h"
#include "jobs/untakenfiles.h"
#include "platform/foreignname.h"
#include "platform/writelease.h"

#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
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

int FolderWatchWorker::watchDepth(const WatchSetting &rule)
{
    if (!rule.subfolderProcessing)
        return 1;
    switch (*rule.subfolderProcessing) {
    case SubfolderProcessing::none:
        return 1;
    case SubfolderProcessing::custom:
        return int(std::clamp<qint64>(rule.subfolderProcessingLimit.value_or(1), 0, 1000));
    case SubfolderProcessing::all:
        return 1000;
    }
    return 0;
}

QStringList FolderWatchWorker::foldersToWatch(const WatchSetting &rule)
{
    if (!rule.subfolderProcessing)
        return {rule.folder};
    return folderTree(rule.folder, watchDepth(rule));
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
        Watched like;
        like.ruleId = rule.id;
        like.fileType = rule.fileType;
        like.settleSeconds = rule.fileSettleSeconds.value_or(0);
        like.depthLeft = watchDepth(rule);
        if (like.depthLeft > 0)
            watchTree(rule.folder, like, false);
    }
    emit started(int(m_watched.size()));
}

void FolderWatchWorker::watchTree(const QString &folder, const Watched &like, bool takeContents)
{
    // Watched first, then walked and listed: an entry that arrives in between is seen either way.
    const int wd = m_hub->addWatch(folder);
    if (wd < 0) {
        if (errno == ENAMETOOLONG || !fitsPathLimit(folder)) {
            const QString parent = QFileInfo(folder).absolutePath();
            UntakenFiles::logTooLong(QStringLiteral("in the watched folder \"%1\"").arg(parent),
                                     {QFileInfo(folder).fileName()});
            emit pathsTooLong(parent, {QFileInfo(folder).fileName()});
        } else {
            QTextStream(stdout) << "Unable to open file descriptor." << Qt::endl;
        }
        return;
    }
    for (const Watched &watched : m_watched) {
        // Met twice (a folder moved in and its creation event both): watched once.
        if (watched.monitor->watchDescriptor() == wd && watched.ruleId == like.ruleId) {
            m_hub->removeWatch(wd);
            return;
        }
    }
    m_reportedGone.remove(folder);
    Watched watched;
    watched.monitor = std::make_unique<FolderMonitor>(folder);
    watched.monitor->setWatchDescriptor(wd);
    watched.ruleId = like.ruleId;
    watched.fileType = like.fileType;
    watched.settleSeconds = like.settleSeconds;
    watched.depthLeft = like.depthLeft;
    std::optional<FolderMonitor::Listing> earlier;
    if (takeContents)
        earlier = FolderMonitor::Listing {}; // nothing was there before: all of it is new
    else if (const auto saved = m_savedListings.constFind(folder); saved != m_savedListings.cend())
        earlier = saved.value();
    QStringList unreachable;
    const QStringList arrived = watched.monitor->loadInitialFileList(earlier, &unreachable);
    m_watched.push_back(std::move(watched));
    sayUnreachable(folder, unreachable);
    track(m_watched.back(), arrived);
    if (like.depthLeft <= 1)
        return;
    Watched deeper;
    deeper.ruleId = like.ruleId;
    deeper.fileType = like.fileType;
    deeper.settleSeconds = like.settleSeconds;
    deeper.depthLeft = like.depthLeft - 1;
    // track() took the new subfolders of a folder that appeared; the walk takes those present at the start.
    if (!takeContents) {
        for (const QString &sub : subfolders(folder))
            watchTree(sub, deeper, false);
    }
}

void FolderWatchWorker::sayUnreachable(const QString &folder, const QStringList &names)
{
    if (names.isEmpty())
        return;
    QTextStream(stdout) << "Warning: " << names.size() << " of the files in the watched folder \"" << folder
                        << "\" have names that are not UTF-8 and could not be reached under another, and were left "
                           "as they are: "
                        << UntakenFiles::fewNames(names) << Qt::endl;
    emit namesUnreachable(folder, names);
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
    // By index: a folder that appeared is watched from within track(), which grows the list.
    const size_t count = m_watched.size();
    for (size_t i = 0; i < count && i < m_watched.size(); ++i) {
        const int wd = m_watched[i].monitor->watchDescriptor();
        if (!overflow && !dirty.contains(wd))
            continue;
        QStringList unreachable;
        const QStringList arrived = m_watched[i].monitor->handleFolderEvent(created.value(wd), &unreachable);
        sayUnreachable(m_watched[i].monitor->path(), unreachable);
        track(m_watched[i], arrived);
    }
}

void FolderWatchWorker::track(const Watched &watched, const QStringList &paths)
{
    const qint64 settle = std::max(watched.settleSeconds, minimumSettleSeconds);
    bool added = false;
    QStringList notFiles;
    QStringList tooLong;
    QList<QString> newFolders;
    for (const QString &path : paths) {
        // A folder that appears in a folder watched with its subfolders is watched too,
        // with what it already holds. Links to folders are not followed, as in the walk;
        // a link of ours stands for a folder whose name is no UTF-8.
        if (watched.depthLeft > 1 && QFileInfo(path).isDir()
            && (!QFileInfo(path).isSymLink() || ForeignName::isLinked(path))) {
            newFolders << path;
            continue;
        }
        // Linux opens no path this long: it would never be seen as a file at all. Where
        // subfolders are watched it may be one, which could not be watched either.
        if (!fitsPathLimit(path)) {
            if (watched.depthLeft > 1 || ruleAcceptsName(watched.fileType, path))
                tooLong << QFileInfo(path).fileName();
            continue;
        }
        if (m_pending.contains(path) || !ruleAcceptsName(watched.fileType, path))
            continue;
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
    if (!tooLong.isEmpty())
        emit pathsTooLong(watched.monitor->path(), tooLong);
    if (added)
        scheduleCheck();
    if (newFolders.isEmpty())
        return;
    Watched deeper;
    deeper.ruleId = watched.ruleId;
    deeper.fileType = watched.fileType;
    deeper.settleSeconds = watched.settleSeconds;
    deeper.depthLeft = watched.depthLeft - 1;
    for (const QString &folder : std::as_const(newFolders))
        watchTree(folder, deeper, true);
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
