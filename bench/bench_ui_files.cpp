// The input tree and the history window at scale: 10,000 inputs in 200
// folders, and a history of 10,000 records. Prints the figures:
//   rebuild      time of FileTreeModel::rebuild (median of 7), and until the sizes are read
//   memory       resident memory the model and its view add
//   run stall    the longest the main thread went without turning its event loop while a
//                simulated run marked every file processing and finished, with the tree on screen,
//                next to the longest an idle thread was held up meanwhile (the machine's own share)
//   history      from creating the history window to its first page painted, once the
//                process has shown a first window (the app's main window or tray menu
//                comes before it: Qt sets up its fonts and style then, timed apart)
#include "idlegapprobe.h"
#include "jobs/compressionhistory.h"
#include "jobs/filestatusstore.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "platform/filerevealer.h"
#include "ui/files/compresshistoryview.h"
#include "ui/files/compressionhistorymodel.h"
#include "ui/files/filetreemodel.h"
#include "ui/files/filetreeview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {
constexpr int kFolders = 200, kPerFolder = 50;

qint64 residentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

class ScriptedQueue : public JobManager
{
public:
    using JobManager::JobManager;
    using JobManager::setRunning;
};
} // namespace

class BenchUiFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void treeRebuildAndRun();
    void historyWindowOpens();

private:
    QTemporaryDir m_dir;
    QList<QUrl> m_roots;
    QList<InputFile> m_inputs;
};

void BenchUiFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QByteArray bytes(2048, 'x');
    for (int f = 0; f < kFolders; ++f) {
        const QString folder = m_dir.filePath(QString("Shoot %1").arg(f));
        QDir().mkpath(folder + "/raw");
        m_roots << QUrl::fromLocalFile(folder + '/');
        for (int i = 0; i < kPerFolder; ++i) {
            // A fifth of each folder one level deeper, as dropped shoots often are.
            const QString path = QString("%1/%2IMG_%3.jpg").arg(folder, i % 5 == 0 ? "raw/" : "").arg(i);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            m_inputs << InputFile(QUrl::fromLocalFile(path));
        }
    }
    qInfo("inputs: %lld files in %d folders", qint64(m_inputs.size()), kFolders);
}

void BenchUiFiles::treeRebuildAndRun()
{
    QTemporaryDir settingsDir;
    Defaults defaults(settingsDir.filePath("bench.conf"));
    ScriptedQueue queue(defaults);
    FileStatusStore store;
    FileRevealer revealer(QDBusConnection::sessionBus());

    const qint64 before = residentKiB();
    FileTreeModel model(store);
    QList<qint64> times;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer clock;
        clock.start();
        model.rebuild(m_roots, m_inputs);
        times << clock.nsecsElapsed();
        QElapsedTimer sizes;
        sizes.start();
        QTRY_VERIFY_WITH_TIMEOUT(model.sizesLoaded(), 20000);
        if (i == 0)
            qInfo("sizes read off the main thread in %.1f ms", sizes.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    qInfo("rebuild: median %.1f ms, worst %.1f ms (%d rows shown, %d nodes)", times[3] / 1e6, times.last() / 1e6,
          model.rowCount(), model.tree().size());

    FileTreeView view(model, store, queue, revealer);
    view.resize(600, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(100);
    qInfo("memory: model and view add %lld KiB resident", residentKiB() - before);

    // A run: every file processing, then finished, one file per turn of the
    // event loop; every tenth failed. The gap between turns is the stall.
    const QList<QUrl> order = model.tree().orderedFileURLs();
    queue.setRunning(true);
    store.clear();
    int next = 0;
    qint64 longest = 0, total = 0;
    QElapsedTimer clock;
    QTimer step;
    step.setInterval(0);
    QElapsedTimer gap;
    gap.start();
    connect(&step, &QTimer::timeout, this, [&] {
        longest = std::max(longest, gap.nsecsElapsed());
        gap.restart();
        if (next >= order.size()) {
            step.stop();
            return;
        }
        const QUrl url = order[next];
        store.beginProcessing(url);
        store.record(url, next % 10 == 0 ? FileStatus::failed("failed") : FileStatus::compressed(QString("40%")));
        ++next;
    });
    IdleGapProbe idle;
    clock.start();
    step.start();
    QTRY_VERIFY_WITH_TIMEOUT(!step.isActive(), 600000);
    total = clock.elapsed();
    const qint64 idleGap = idle.stop();
    queue.setRunning(false);
    qInfo("run of %lld files: %lld ms in all, longest main-thread stall %.1f ms (an idle thread's longest gap "
          "meanwhile: %lld ms)",
          qint64(order.size()), total, longest / 1e6, idleGap);
    const int first = model.tree().topLevel().first();
    qInfo("first folder: %d/%d done, %d failed", model.progress(first).done, model.tree().node(first).fileCount,
          model.progress(first).failed);
}

void BenchUiFiles::historyWindowOpens()
{
    QTemporaryDir settingsDir;
    Defaults defaults(settingsDir.filePath("bench.conf"));
    QList<CompressionHistory> records;
    for (int i = 0; i < 10000; ++i)
        records << CompressionHistory::make(QString("/home/user/Pictures/compressed/holiday photo %1.jpg").arg(i),
                                            2'400'000, 812'000, QStringLiteral("3 seconds"));
    QVERIFY(CompressionHistory::store(defaults, records));
    FileRevealer revealer(QDBusConnection::sessionBus());

    // Run alone, this is the process's first window: Qt's one-time set-up
    // (fontconfig, style) is not the history window's, and the app has paid it
    // before the history can be opened.
    {
        QElapsedTimer clock;
        clock.start();
        QLabel first(QStringLiteral("Main window"));
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        qInfo("first window of the process (Qt's fonts and style set up): %.1f ms", clock.nsecsElapsed() / 1e6);
    }

    IdleGapProbe idle;
    QList<qint64> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        CompressHistoryView view(defaults, revealer);
        view.resize(640, 480);
        view.show();
        // Waits for the page itself, not for the next turn of a polling loop.
        if (!view.model()->isLoaded()) {
            QEventLoop wait;
            connect(view.model(), &CompressionHistoryModel::loaded, &wait, &QEventLoop::quit);
            QTimer::singleShot(20000, &wait, &QEventLoop::quit);
            wait.exec();
        }
        QVERIFY(view.model()->isLoaded());
        QCoreApplication::processEvents();
        view.list()->viewport()->repaint();
        times << clock.nsecsElapsed();
        QCOMPARE(view.model()->rowCount(), 100);
        if (i == 0)
            qInfo("first open: %.1f ms", times.first() / 1e6);
    }
    const qint64 idleGap = idle.stop();
    std::sort(times.begin(), times.end());
    qInfo("history of 10,000 records: window open with its first page in %.1f ms (median of 5, worst %.1f ms; an "
          "idle thread's longest gap meanwhile: %lld ms)",
          times[2] / 1e6, times.last() / 1e6, idleGap);
}

QTEST_MAIN(BenchUiFiles)
#include "bench_ui_files.moc"
