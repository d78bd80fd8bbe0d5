// The main window with many inputs. Drops a generated tree of 10,000 files
// onto the window and measures the time until the window shows them and the
// longest stall of the main thread meanwhile (a 5 ms heartbeat timer); then
// runs 200 small PNGs through the window's Compress and reports the longest
// stall during that run. Run on an X server (xvfb-run).
// Arguments: number of dropped files (10000), number of images run (200).
#include "app/nicebutton.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/dropareaview.h"
#include "ui/main/views/inputareaview.h"
#include "ui/main/views/runcontrolsview.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// The longest gap between two ticks of a 5 ms timer on the main thread.
class Heartbeat : public QObject
{
public:
    Heartbeat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, m_clock.nsecsElapsed());
            m_clock.restart();
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    double longestGapMs() const { return std::max(m_longest, m_clock.nsecsElapsed()) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

void waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void drop(QWidget *target, const QList<QUrl> &urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(target->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int fileCount = argc > 1 ? QString(argv[1]).toInt() : 10000;
    const int imageCount = argc > 2 ? QString(argv[2]).toInt() : 200;
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("bench.conf"));
    defaults.setValue("pngquantPath", QStandardPaths::findExecutable("pngquant"));
    defaults.setValue("ffmpegPath", QStandardPaths::findExecutable("ffmpeg"));
    defaults.setValue("subfolderProcessing", "all");
    JobManager queue(defaults);

    // 100 folders of 100 files each (names are what the intake reads).
    const QString tree = dir.filePath("tree");
    for (int i = 0; i < fileCount; ++i) {
        const QString folder = QString("%1/folder %2").arg(tree).arg(i / 100, 3, 10, QChar('0'));
        if (i % 100 == 0)
            QDir().mkpath(folder);
        QFile file(QString("%1/photo %2.%3").arg(folder).arg(i, 5, 10, QChar('0')).arg(i % 3 ? "jpg" : "png"));
        file.open(QIODevice::WriteOnly);
    }

    CompressView view(defaults, queue, {});
    view.resize(980, 660);
    view.show();
    waitUntil([&] { return view.isVisible(); }, 5000);
    QCoreApplication::processEvents();
    InputAreaView *area = view.inputArea();
    CompressController &controller = view.controller();

    Heartbeat heartbeat;
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, [&] { drop(area, {QUrl::fromLocalFile(tree + '/')}); });
    waitUntil([&] { return controller.inputFiles().size() == fileCount && area->currentView() != static_cast<QWidget *>(area->dropArea()); },
              60000);
    area->currentView()->repaint();
    const double shownMs = clock.nsecsElapsed() / 1e6;
    const double dropStall = heartbeat.longestGapMs();
    std::printf("%d dropped files shown after %.1f ms; longest main-thread stall %.1f ms\n",
                int(controller.inputFiles().size()), shownMs, dropStall);

    // The list itself: scroll through it while the heartbeat runs.
    heartbeat.start();
    if (auto *list = qobject_cast<QListView *>(area->currentView())) {
        for (int row = 0; row < fileCount; row += 500) {
            list->scrollTo(list->model()->index(row, 0));
            QCoreApplication::processEvents();
        }
    }
    waitUntil([] { return false; }, 300);
    std::printf("scrolling the listed files: longest stall %.1f ms\n", heartbeat.longestGapMs());

    // A run of small images.
    const QString images = dir.filePath("images");
    QDir().mkpath(images);
    QImage picture(160, 120, QImage::Format_RGB32);
    QList<QUrl> urls;
    for (int i = 0; i < imageCount; ++i) {
        picture.fill(QColor::fromHsv(i % 360, 200, 220));
        const QString path = QString("%1/image %2.png").arg(images).arg(i, 3, 10, QChar('0'));
        picture.save(path);
        urls << QUrl::fromLocalFile(path);
    }
    controller.resetOnLastWindowClosed();
    drop(area, urls);
    waitUntil([&] { return controller.inputFiles().size() == imageCount; }, 60000);
    QSignalSpy finished(&controller, &CompressController::runFinished);
    heartbeat.start();
    clock.restart();
    view.runControls()->startButton()->click();
    waitUntil([&] { return !finished.isEmpty(); }, 600000);
    std::printf("run of %d images: %.1f s; longest main-thread stall %.1f ms\n", imageCount, clock.nsecsElapsed() / 1e9,
                heartbeat.longestGapMs());
    return 0;
}
