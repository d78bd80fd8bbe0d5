// The main window with many inputs, with the program's own input views (the
// folder tree for a dropped folder). After the window's first paint, drops a
// generated tree of 10,000 files onto it and measures the time until the tree
// lists them and the longest stall of the main thread meanwhile and for half a
// second after (a 5 ms heartbeat timer), next to an idle thread's longest gap
// in the same time (what the machine itself holds up a thread). Three drops:
// one tree, a second tree replacing it, the first again. Then scrolls the list
// and runs 200 small PNGs through the window's Compress and reports the
// longest stall during that run. Run on an X server (xvfb-run).
// Arguments: number of dropped files (10000), number of images run (200).
#include "idlegapprobe.h"

#include "app/nicebutton.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "ui/main/compresscontroller.h"
#include "ui/main/views/compressview.h"
#include "ui/main/views/compressviewparts.h"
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

// Notes the first paint of a widget or of anything inside it.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *root)
        : m_root(root)
    {
        qApp->installEventFilter(this);
    }
    bool painted() const { return m_painted; }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && (widget == m_root || m_root->isAncestorOf(widget)))
                m_painted = true;
        }
        return false;
    }

private:
    QWidget *m_root;
    bool m_painted = false;
};

// The list on screen in the input area and its rows; none while the drop area shows.
int listedRows(InputAreaView *area)
{
    QWidget *current = area->currentView();
    if (current == static_cast<QWidget *>(area->dropArea()))
        return 0;
    auto *list = qobject_cast<QListView *>(current);
    if (!list)
        list = current->findChild<QListView *>();
    return list && list->model() ? list->model()->rowCount() : 0;
}

// 100 folders of files (names are what the intake reads).
void makeTree(const QString &tree, int fileCount)
{
    for (int i = 0; i < fileCount; ++i) {
        const QString folder = QString("%1/folder %2").arg(tree).arg(i / 100, 3, 10, QChar('0'));
        if (i % 100 == 0)
            QDir().mkpath(folder);
        QFile file(QString("%1/photo %2.%3").arg(folder).arg(i, 5, 10, QChar('0')).arg(i % 3 ? "jpg" : "png"));
        file.open(QIODevice::WriteOnly);
    }
}

// Drops a folder and waits until the tree lists its files; then half a second
// more, for the work that follows the listing (file sizes, repaints).
void dropAndMeasure(
    const char *what, InputAreaView *area, CompressController &controller, const QString &tree, int fileCount)
{
    Heartbeat heartbeat;
    IdleGapProbe idle;
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, [&] { drop(area, {QUrl::fromLocalFile(tree + '/')}); });
    const QList<InputFile> before = controller.inputFiles();
    waitUntil(
        [&] {
            return controller.inputFiles().size() == fileCount && controller.inputFiles() != before
                && listedRows(area) > 0;
        },
        60000);
    area->currentView()->repaint();
    const double shownMs = clock.nsecsElapsed() / 1e6;
    waitUntil([] { return false; }, 500);
    std::printf("%s: %d dropped files listed in %d rows after %.1f ms; longest main-thread stall %.1f ms "
                "(an idle thread's longest gap meanwhile: %lld ms)\n",
                what, int(controller.inputFiles().size()), listedRows(area), shownMs, heartbeat.longestGapMs(),
                idle.stop());
    std::fflush(stdout);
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
    CompressViewParts::installAll();

    const QString first = dir.filePath("first tree"), second = dir.filePath("second tree");
    makeTree(first, fileCount);
    makeTree(second, fileCount);

    CompressView view(defaults, queue, {});
    PaintWatch paint(&view);
    view.resize(980, 660);
    view.show();
    waitUntil([&] { return paint.painted(); }, 10000);
    waitUntil([] { return false; }, 200);
    InputAreaView *area = view.inputArea();
    CompressController &controller = view.controller();

    dropAndMeasure("first drop", area, controller, first, fileCount);
    dropAndMeasure("another tree in its place", area, controller, second, fileCount);
    dropAndMeasure("the first again", area, controller, first, fileCount);

    // The list itself: scroll through it while the heartbeat runs.
    Heartbeat heartbeat;
    heartbeat.start();
    QWidget *current = area->currentView();
    auto *list = qobject_cast<QListView *>(current);
    if (!list)
        list = current->findChild<QListView *>();
    if (list) {
        for (int row = 0; row < list->model()->rowCount(); row += 500) {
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
    QElapsedTimer clock;
    clock.start();
    view.runControls()->startButton()->click();
    waitUntil([&] { return !finished.isEmpty(); }, 600000);
    std::printf("run of %d images: %.1f s; longest main-thread stall %.1f ms\n", imageCount, clock.nsecsElapsed() / 1e9,
                heartbeat.longestGapMs());
    return 0;
}
