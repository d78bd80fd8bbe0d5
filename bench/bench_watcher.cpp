// Watched folders under load: 200 watched folders, then 1,000 small images
// copied into them (five per folder) from another thread within a few seconds.
// Prints the inotify instances the process holds, the start-up time, how many
// jobs came out (and how many distinct inputs), the time until the last one was
// handed on, and the longest the main thread went without running its timer
// next to the longest an idle thread was held up meanwhile.
// Arguments: folder count (200), file count (1000), copy spread in ms (2000).
#include "idlegapprobe.h"
#include "jobs/job.h"
#include "monitoring/watcher.h"
#include "monitoring/watchsettingstore.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

// Open descriptors of the process that are inotify instances ("anon_inode:inotify").
static int inotifyInstances()
{
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &name : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::AllEntries)) {
        char target[256] = {};
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(name)).constData(), target, sizeof target - 1);
        if (n > 0 && QByteArray(target, int(n)).contains("inotify"))
            ++count;
    }
    return count;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int folderCount = argc > 1 ? QString(argv[1]).toInt() : 200;
    const int fileCount = argc > 2 ? QString(argv[2]).toInt() : 1000;
    const int spreadMs = argc > 3 ? QString(argv[3]).toInt() : 2000;

    QTemporaryDir dir;
    Defaults defaults(dir.filePath("bench.conf"));
    const QString source = dir.filePath("source");
    QDir().mkpath(source);
    QImage image(64, 48, QImage::Format_RGB32);
    for (int i = 0; i < fileCount; ++i) {
        image.fill(QColor::fromHsv(i % 360, 200, 200));
        image.save(QString("%1/img%2.png").arg(source).arg(i));
    }
    QList<WatchSetting> rules;
    for (int i = 0; i < folderCount; ++i) {
        WatchSetting rule;
        rule.folder = dir.filePath(QString("watched/f%1").arg(i));
        QDir().mkpath(rule.folder);
        rule.fileSettleSeconds = 0;
        rules << rule;
    }
    WatchSettingStore::write(defaults, rules);

    Watcher watcher(defaults);
    QList<JobPtr> jobs;
    watcher.setJobSink([&jobs](const QList<JobPtr> &batch) { jobs << batch; });

    // The main thread's longest gap between two 5 ms ticks.
    QElapsedTimer tick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, tick.restart()); });

    QElapsedTimer clock;
    clock.start();
    QSignalSpy started(&watcher, &Watcher::monitoringStarted);
    watcher.startMonitoring(WatchSettingStore::read(defaults));
    started.wait(60000);
    const qint64 startMs = clock.elapsed();
    const int instances = inotifyInstances();

    IdleGapProbe idle;
    tick.start();
    ticker.start();
    std::atomic_bool copied = false;
    QElapsedTimer sinceCopy;
    sinceCopy.start();
    std::thread copier([&] {
        for (int i = 0; i < fileCount; ++i) {
            const QString name = QString("img%1.png").arg(i);
            QFile::copy(source + "/" + name, rules[i % folderCount].folder + "/" + name);
            if (spreadMs > 0 && i % 50 == 49)
                std::this_thread::sleep_for(std::chrono::milliseconds(spreadMs * 50 / fileCount));
        }
        copied = true;
    });
    QElapsedTimer waited;
    waited.start();
    while ((jobs.size() < fileCount || !copied) && waited.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const qint64 allJobsMs = sinceCopy.elapsed();
    copier.join();
    // Anything more would come within the settle time and the quiet period.
    QElapsedTimer extra;
    extra.start();
    while (extra.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ticker.stop();
    const qint64 idleGap = idle.stop();

    QSet<QString> inputs;
    for (const JobPtr &job : std::as_const(jobs))
        inputs.insert(job->inputFileURL().toLocalFile());
    std::printf("folders watched:          %d\n", folderCount);
    std::printf("inotify instances:        %d\n", instances);
    std::printf("start-up (walk + watch):  %lld ms\n", static_cast<long long>(startMs));
    std::printf("files copied in:          %d over about %d ms\n", fileCount, spreadMs);
    std::printf("jobs handed on:           %lld (distinct inputs %lld)\n", static_cast<long long>(jobs.size()),
                static_cast<long long>(inputs.size()));
    std::printf("first copy to last job:   %lld ms\n", static_cast<long long>(allJobsMs));
    std::printf("longest main-thread gap:  %lld ms (timer every 5 ms)\n", static_cast<long long>(longestGap));
    std::printf("idle thread's longest gap meanwhile: %lld ms (the machine's own hold-ups)\n",
                static_cast<long long>(idleGap));
    return jobs.size() == fileCount && inputs.size() == fileCount && instances == 1 ? 0 : 1;
}
