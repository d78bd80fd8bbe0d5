// The main thread while a 1080p video plays in the player view and while a
// 1080p GIF plays in the GIF view, each in a 960×540 window. Prints per case:
//   frames   frames shown in the time played
//   stall    per frame: main-thread time spent on events (all of them: frames,
//            paints, timers) divided by the frames shown; and the longest single
//            event, with an idle thread's longest gap meanwhile (the machine's share)
#include "idlegapprobe.h"
#include "ui/formats/gifimage.h"
#include "ui/formats/videoplayer.h"
#include "ui/formats/videoplayerview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Times every event the main thread delivers from its event loop (outermost deliveries only).
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!m_measuring || m_depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        ++m_depth;
        QElapsedTimer timer;
        timer.start();
        const bool result = QApplication::notify(receiver, event);
        const qint64 spent = timer.nsecsElapsed();
        --m_depth;
        m_busyNs += spent;
        m_longestNs = qMax(m_longestNs, spent);
        return result;
    }

    void startMeasuring()
    {
        m_busyNs = 0;
        m_longestNs = 0;
        m_measuring = true;
    }
    void stopMeasuring() { m_measuring = false; }
    double busyMs() const { return m_busyNs / 1e6; }
    double longestMs() const { return m_longestNs / 1e6; }

private:
    bool m_measuring = false;
    int m_depth = 0;
    qint64 m_busyNs = 0;
    qint64 m_longestNs = 0;
};

TimingApplication *timing()
{
    return static_cast<TimingApplication *>(QCoreApplication::instance());
}

bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable("ffmpeg"), QStringList {"-v", "error", "-y"} + arguments);
    return process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Counts the paints of a widget: a GIF frame shown is a paint of the view.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void report(const char *what, int frames, qint64 playedMs, qint64 idleGap)
{
    qInfo().noquote() << QStringLiteral("%1 frames  %2 shown in %3 ms").arg(what).arg(frames).arg(playedMs);
    qInfo().noquote() << QStringLiteral("%1 stall   %2 ms of main-thread work per frame; longest event %3 ms "
                                        "(an idle thread's longest gap meanwhile: %4 ms)")
                             .arg(what)
                             .arg(frames > 0 ? timing()->busyMs() / frames : 0.0, 0, 'f', 2)
                             .arg(timing()->longestMs(), 0, 'f', 1)
                             .arg(idleGap);
}

constexpr int playMs = 4000;

} // namespace

class BenchUiPlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void video1080p();
    void gif1080p();

private:
    QTemporaryDir m_dir;
    QString m_video;
    QString m_gif;
};

void BenchUiPlayback::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_video = m_dir.filePath("clip.mp4");
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=30:d=6", "-c:v", "libx264", "-preset", "ultrafast",
                    "-pix_fmt", "yuv420p", m_video}));
    m_gif = m_dir.filePath("wave.gif");
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=10:d=3", m_gif}));
}

void BenchUiPlayback::video1080p()
{
    VideoPlayerView view;
    view.resize(960, 540);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *player = new VideoPlayer(QUrl::fromLocalFile(m_video));
    view.setPlayer(player);
    QTRY_VERIFY_WITH_TIMEOUT(player->isLoaded() || player->hasFailed(), 30000);
    QVERIFY(!player->hasFailed());
    int frames = 0;
    connect(&view, &VideoPlayerView::frameShown, &view, [&frames] { ++frames; });
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 30000);
    IdleGapProbe idle;
    QElapsedTimer clock;
    clock.start();
    frames = 0;
    timing()->startMeasuring();
    while (clock.elapsed() < playMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    timing()->stopMeasuring();
    report("video 1080p", frames, clock.elapsed(), idle.stop());
    player->pause();
}

void BenchUiPlayback::gif1080p()
{
    QWidget window;
    window.resize(960, 540);
    auto *gif = new GIFImage(QUrl::fromLocalFile(m_gif), &window);
    gif->setGeometry(window.rect());
    PaintCounter counter;
    gif->installEventFilter(&counter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, 30000);
    IdleGapProbe idle;
    QElapsedTimer clock;
    clock.start();
    counter.paints = 0;
    timing()->startMeasuring();
    while (clock.elapsed() < playMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    timing()->stopMeasuring();
    report("GIF 1080p", counter.paints, clock.elapsed(), idle.stop());
}

int main(int argc, char *argv[])
{
    TimingApplication app(argc, argv);
    BenchUiPlayback bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_ui_playback.moc"
