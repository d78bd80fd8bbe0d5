#pragma once

#include "core/fileidentity.h"
#include "monitoring/foldermonitor.h"
#include "monitoring/watchsetting.h"
#include "platform/inotifyhub.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class QTimer;

// The monitoring thread's side of watched folders: one inotify instance for
// every folder, one FolderMonitor per folder, and the wait until each new file
// has settled. Lives on its own thread; nothing here touches the UI thread, so
// folder walks, listings and size readings never stall a window.
//
// A new file settles when it is not open for writing (its creation was followed
// by IN_CLOSE_WRITE, or it was moved in) and two size readings at least the
// rule's settle time apart (never less than a second) give the same size above
// zero. The wait gives up after about an hour, and at once for more than 3600 s.
class FolderWatchWorker : public QObject
{
    Q_OBJECT
public:
    struct SettledFile
    {
        QString path;
        QString ruleId;
        FileIdentity identity;
    };

    explicit FolderWatchWorker(QObject *parent = nullptr);
    ~FolderWatchWorker() override;

    // The smallest settle time: a file closed a moment ago may still be reopened.
    static constexpr qint64 minimumSettleSeconds = 1;

    // The folders a rule watches, from its depth setting; walks the folders.
    static QStringList foldersToWatch(const WatchSetting &rule);
    // How many levels a rule watches: 1 is the folder alone, 0 nothing.
    static int watchDepth(const WatchSetting &rule);
    // Whether the rule takes a file of this name at all (by kind); also a picture or
    // video of a kind not taken, whose job only fails.
    static bool ruleAcceptsName(WatchSetting::FileType fileType, const QString &path);

public slots:
    // Replaces every monitor by monitors for these rules; entries that arrived
    // since an earlier monitor of the same folder last listed it are taken up.
    void start(const QList<WatchSetting> &rules);
    // Ends every monitor; files already waiting to settle go on waiting.
    void stop();
    // Forgets the files waiting to settle.
    void clearPending();

signals:
    void started(int folderCount);
    void stopped();
    void filesSettled(const QList<FolderWatchWorker::SettledFile> &files);
    // A watched folder was deleted; reported once per folder until it is watched again.
    void folderGone(const QString &path);
    // Files or subfolders met in a watched folder that could not be taken or
    // watched: their paths are longer than Linux opens. Names as shown in the log.
    void pathsTooLong(const QString &folder, const QStringList &names);
    // Files of a watched folder whose names are no UTF-8 and that no link could be
    // made to reach: left as they are. Names as shown in the log.
    void namesUnreachable(const QString &folder, const QStringList &names);

private:
    struct Watched
    {
        std::unique_ptr<FolderMonitor> monitor;
        QString ruleId;
        WatchSetting::FileType fileType = WatchSetting::FileType::all;
        qint64 settleSeconds = 0;
        int depthLeft = 1; // levels watched from this folder down: 1 is the folder alone
    };
    struct Pending
    {
        QString ruleId;
        qint64 settleSeconds = 1;
        qint64 previousSize = -1;
        int sleeps = 0;
        int sleepLimit = 0;
        qint64 dueMs = 0;
    };

    void handleEvents(const QList<InotifyHub::Event> &events);
    // Watches `folder` and, while `like.depthLeft` allows, its subfolders, with
    // the rule of `like`. `takeContents`: the entries already inside are new (a
    // folder that appeared while watching) and settle as any new file.
    void watchTree(const QString &folder, const Watched &like, bool takeContents);
    // Logs and reports the names of `folder` that no link reaches; nothing for none.
    void sayUnreachable(const QString &folder, const QStringList &names);
    void track(const Watched &watched, const QStringList &paths);
    void checkPending();
    void scheduleCheck();
    void removeWatched(int wd);

    InotifyHub *m_hub = nullptr;
    std::vector<Watched> m_watched;
    QHash<QString, FolderMonitor::Listing> m_savedListings; // by folder path, across restarts
    QSet<QString> m_reportedGone;
    QHash<QString, Pending> m_pending; // by file path
    QSet<QString> m_writing; // created and not yet closed
    QTimer *m_timer = nullptr;
    QElapsedTimer m_clock;
};

Q_DECLARE_METATYPE(FolderWatchWorker::SettledFile)
