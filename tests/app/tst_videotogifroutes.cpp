/*
 * Runs one short video clip through each of five ways into the application and checks the GIF that
 * comes out. A data table gives the route, the settings to store, and the frame rate and width to
 * expect. The main window route drives a controller on the main job queue, while the other four
 * feed singletons that share one sink, which records their jobs and passes them on to the
 * background queue. Whichever way is taken, the test gets back the finished jobs and probes the
 * output file itself. Settings, folder and recorded jobs are reset before each row, and the
 * watchers are stopped and the background queue drained after it.
 */
#include "app/appdelegate.h"
#include "app/deeplinkparser.h"
#include "dropzone/clipboardwatcher.h"
#include "dropzone/dropzonemanager.h"
#include "dropzone/hudjobmanager.h"
#include "jobs/jobmanager.h"
#include "monitoring/views/monitoringsettingsview.h"
#include "monitoring/watcher.h"
#include "monitoring/watchsettingstore.h"
#include "platform/defaults.h"
#include "settings/appearancesettingsv2view.h"
#include "settings/dropzonesettingsv2view.h"
#include "support/compressfakes.h"
#include "support/dbusmock.h"
#include "support/fixtures.h"
#include "support/x11testmain.h"
#include "support/xclipboard.h"
#include "ui/main/compresscontroller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <cmath>
#include <memory>

// Declared outside the unnamed namespace because Q_DECLARE_METATYPE belongs at global scope; the
// registration lets a Route be a test data column and be fetched back.
enum class Route { mainWindow, dropZone, clipboard, link, watchedFolder };
Q_DECLARE_METATYPE(Route)

namespace {

// The expected numbers in the data rows rest on these three: 2 seconds at 25 frames a second are
// 50 frames, and of the 320 width half is 160 and 75 percent is 240.
constexpr double clipSeconds = 2.0;
constexpr int clipRate = 25;
constexpr QSize clipSize {320, 240};

// The settings that the rows of this test change, removed before each row.
const char *const touchedKeys[] = {"outputFormat",
                                   "videoGifQuality",
                                   "videoGifDimension",
                                   "videoGifDimensionValue",
                                   "dropZoneCompressionSettingsType",
                                   "dropZoneVideoFormat",
                                   "outputFolder",
                                   "watchSettings"};

// What ffprobe reads from a GIF, all frames decoded.
struct GifFacts
{
    QString format;
    int width = 0;
    int frames = 0;
    double seconds = 0;
};

// Parses one key=value line for each entry. An entry that is absent or not a number stays or
// becomes zero, so a file that cannot be probed fails the caller's comparisons instead of passing
// unnoticed.
GifFacts gifFacts(const QString &path)
{
    QString text;
    Fixtures::run(Fixtures::toolPath("ffprobe"),
                  {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                   "stream=width,nb_read_frames:format=format_name,duration", "-of", "default=noprint_wrappers=1",
                   path},
                  &text);
    GifFacts facts;
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        const QString key = line.section('=', 0, 0);
        // Takes everything after the first equals sign, so a value containing one is kept whole.
        const QString value = line.section('=', 1).trimmed();
        if (key == "format_name")
            facts.format = value;
        else if (key == "width")
            facts.width = value.toInt();
        else if (key == "nb_read_frames")
            facts.frames = value.toInt();
        else if (key == "duration")
            facts.seconds = value.toDouble();
    }
    return facts;
}

} // namespace

// A video whose format is GIF, sent through each way into the queues, comes
// out as an animated GIF made by the real ffmpeg and gifski, at that route's
// frame rate and width.
class TestVideoToGifRoutes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void videoBecomesAnAnimatedGif_data();
    void videoBecomesAnAnimatedGif();

private:
    // Builds the route's jobs for the clip and runs them on the route's queue; the jobs that ran.
    QList<JobPtr> runMainWindow(const QString &clip);
    // Returns an empty list when feeding the route fails or a wait times out.
    QList<JobPtr> runInBackground(Route route, const QString &clip);
    // Starts the route and hands it the clip; its jobs arrive at the sink.
    void feedBackgroundRoute(Route route, const QString &clip);
    void collect(const QList<JobPtr> &jobs);

    // Replaced for each row, which deletes the previous row's folder with its clip and outputs.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DBusMock> m_notifications;
    // Filled by collect() during the current row and cleared in init(), so the count checked by
    // the test belongs to that row alone.
    QList<JobPtr> m_handedOver;
};

void TestVideoToGifRoutes::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == "xcb", "needs an X display (scripts/test runs one)");
    QVERIFY2(!QStandardPaths::findExecutable("xclip").isEmpty(), "xclip is missing: run scripts/setup");
    QVERIFY2(!Fixtures::toolPath("gifski").isEmpty(), "gifski is missing");
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    m_notifications = std::make_unique<DBusMock>("notification_daemon");
    QVERIFY(m_notifications->isRunning());

    Defaults &defaults = Defaults::shared();
    Fixtures::setToolPaths(defaults);
    AppearanceSettings::notchStyle.setValue(defaults, NotchStyle::none);
    // Drops are made by hand here: this process must not watch the drags of other tests on the display.
    DropZoneSettings::dropZoneEnabled.setValue(defaults, false);
    MonitoringSettingsView::clipboardMonitorEnabled.setValue(defaults, true);

    // The background routes hand their batches to the heads-up queue as the application wires them.
    const auto sink = [this](const QList<JobPtr> &jobs) { collect(jobs); };
    // All three singletons get the same sink, so runInBackground() has one list to wait on
    // whatever the route. The lambda captures this, so it must not be called once the test object
    // is gone.
    DropZoneManager::shared().setJobSink(sink);
    ClipboardWatcher::shared().setJobSink(sink);
    Watcher::shared().setJobSink(sink);
}

void TestVideoToGifRoutes::cleanupTestCase()
{
    ClipboardWatcher::shared().stop();
    Watcher::shared().stopMonitoring();
    // Waits only after both watchers are stopped, so they cannot add jobs behind the wait; the
    // notification mock is dropped last, when the queue is idle.
    QVERIFY(HUDJobManager::shared().waitUntilIdle(60000));
    m_notifications.reset();
}

void TestVideoToGifRoutes::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_handedOver.clear();
    for (const char *key : touchedKeys)
        Defaults::shared().remove(key);
}

// Qt Test calls this after a failed row too, so a job still running there is finished before the
// next row changes the settings and the folder.
void TestVideoToGifRoutes::cleanup()
{
    ClipboardWatcher::shared().stop();
    Watcher::shared().stopMonitoring();
    QVERIFY(HUDJobManager::shared().waitUntilIdle(60000));
}

void TestVideoToGifRoutes::collect(const QList<JobPtr> &jobs)
{
    // Records the same job pointers that go to the queue, which is how the test can later read
    // each job's error and output from this list.
    m_handedOver << jobs;
    AppDelegate::runInBackground(jobs);
}

QList<JobPtr> TestVideoToGifRoutes::runMainWindow(const QString &clip)
{
    // These helpers are declared before the controller that is given them, so they are destroyed
    // after it.
    ScriptedDialogs dialogs;
    FixedModifierKeys modifiers;
    FixedRandomDraw random;
    // The queue is shared and its whole list is returned below, so it is reset before the
    // controller is built.
    JobManager::shared().reset();
    CompressController window(Defaults::shared(), JobManager::shared(), dialogs, modifiers, random);
    window.intake().addPastedURLs({QUrl::fromLocalFile(clip)});
    // Lets work on the global thread pool end, then delivers the events it posted to this thread,
    // so that the clip's intake is settled before the frame rate is set and the run started.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    window.setFpsValue(12.6); // the slider's value is cut to a whole number
    QSignalSpy finished(&window, &CompressController::runFinished);
    window.startCompression();
    if (!finished.wait(120000))
        return {};
    return JobManager::shared().jobs();
}

// Returns void because QVERIFY and QFAIL leave a function with a bare return. They end only this
// function, so the caller has to ask whether the test has failed.
void TestVideoToGifRoutes::feedBackgroundRoute(Route route, const QString &clip)
{
    switch (route) {
    case Route::dropZone:
        DropZoneManager::shared().compressDroppedFiles({QUrl::fromLocalFile(clip)});
        break;
    case Route::clipboard:
        // The watcher is confirmed to be running before the copy, so the clip reaches the
        // clipboard as new content.
        ClipboardWatcher::shared().start();
        QVERIFY(ClipboardWatcher::shared().isRunning());
        QVERIFY(XClipboard::copyFile(clip, m_dir->filePath("xclip-input")));
        break;
    case Route::link:
        // As an opened link does: its jobs join the watched folders' hand-off.
        Watcher::shared().startMonitoring({});
        // Percent-encoding keeps slashes but escapes characters such as an ampersand, which would
        // otherwise end the path parameter early. The link's own format has to win here, since the
        // row stores mp4 as the output format.
        Watcher::shared().enqueueJobs(DeeplinkParser::shared().parse(
            QString("tidalbyte://open?path=%1&format=gif").arg(QString::fromUtf8(QUrl::toPercentEncoding(clip, "/")))));
        break;
    case Route::watchedFolder: {
        const QString watched = m_dir->filePath("watched");
        QVERIFY(QDir().mkpath(watched));
        WatchSetting rule;
        rule.folder = watched;
        rule.fileType = WatchSetting::FileType::video;
        rule.videoFormat = VideoFormat::gif;
        rule.outputFolder = OutputFolder::nested;
        // The rule is written to the store and read back, so the watcher starts from what a saved
        // rule yields.
        WatchSettingStore::write(Defaults::shared(), {rule});
        QSignalSpy started(&Watcher::shared(), &Watcher::monitoringStarted);
        Watcher::shared().startMonitoring(WatchSettingStore::read(Defaults::shared()));
        // The clip is copied in only once monitoring has started, so it appears as a new file in a
        // folder already watched.
        QVERIFY(started.wait(10000));
        QVERIFY(QFile::copy(clip, watched + "/clip.mp4"));
        break;
    }
    case Route::mainWindow:
        QFAIL("the main window runs on its own queue");
    }
}

QList<JobPtr> TestVideoToGifRoutes::runInBackground(Route route, const QString &clip)
{
    QSignalSpy finished(&HUDJobManager::shared(), &HUDJobManager::runFinished);
    feedBackgroundRoute(route, clip);
    // A failed check in the feeding step would otherwise be followed by the full wait for jobs
    // that never come.
    if (QTest::currentTestFailed())
        return {};
    // Waits in two stages: up to 20 seconds for the route to hand over its jobs, then up to 120
    // for the queue to finish them.
    if (!QTest::qWaitFor([this] { return !m_handedOver.isEmpty(); }, 20000))
        return {};
    if (!finished.wait(120000))
        return {};
    return m_handedOver;
}

void TestVideoToGifRoutes::videoBecomesAnAnimatedGif_data()
{
    QTest::addColumn<Route>("route");
    // Raw keys and values written straight to the stored defaults. A key used in a row must also
    // be in touchedKeys, or its value would leak into the rows after it.
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("width");
    // Every route but the main window leaves the frame rate where the window's slider
    // starts (30), which the clip's 25 frames a second cap.
    QTest::newRow("main window") << Route::mainWindow
                                 << QVariantMap {{"outputFormat", "gif"},
                                                 {"videoGifDimension", "maxWidth"},
                                                 {"videoGifDimensionValue", 160}}
                                 << 12 << 160;
    QTest::newRow("drop zone with the window's options") << Route::dropZone
                                                         << QVariantMap {{"dropZoneCompressionSettingsType", "same"},
                                                                         {"outputFormat", "gif"},
                                                                         {"videoGifDimension", "half"}}
                                                         << 25 << 160;
    // The stored output format is left unset here, so GIF can come only from the drop zone's own
    // format, while the width limit still comes from the window's settings.
    QTest::newRow("drop zone with its own format") << Route::dropZone
                                                   << QVariantMap {{"dropZoneCompressionSettingsType", "custom"},
                                                                   {"dropZoneVideoFormat", "gif"},
                                                                   {"videoGifDimension", "maxWidth"},
                                                                   {"videoGifDimensionValue", 200}}
                                                   << 25 << 200;
    QTest::newRow("clipboard") << Route::clipboard
                               << QVariantMap {{"dropZoneCompressionSettingsType", "same"},
                                               {"outputFormat", "gif"},
                                               {"videoGifDimension", "percentage"},
                                               {"videoGifDimensionValue", 75}}
                               << 25 << 240;
    QTest::newRow("link asking for gif") << Route::link
                                         << QVariantMap {{"outputFormat", "mp4"},
                                                         {"videoGifDimension", "maxWidth"},
                                                         {"videoGifDimensionValue", 240}}
                                         << 25 << 240;
    // A rule has no width rule for GIFs: the window's does not reach it.
    QTest::newRow("watched folder") << Route::watchedFolder << QVariantMap {{"videoGifDimension", "half"}} << 25 << 320;
}

void TestVideoToGifRoutes::videoBecomesAnAnimatedGif()
{
    QFETCH(Route, route);
    QFETCH(QVariantMap, settings);
    QFETCH(int, fps);
    QFETCH(int, width);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        Defaults::shared().setValue(it.key(), it.value());
    const QString clip = Fixtures::makeVideo(m_dir->path(), "clip.mp4", clipSeconds, clipSize, 1, {}, {}, clipRate);
    QVERIFY(!clip.isEmpty());

    const QList<JobPtr> jobs = route == Route::mainWindow ? runMainWindow(clip) : runInBackground(route, clip);
    // Also catches the empty list that stands for a timeout or a failed feed, before first() is
    // called on it.
    QCOMPARE(jobs.size(), 1);
    const JobPtr &job = jobs.first();
    QVERIFY2(!job->error(), qPrintable(job->error().value_or(QString())));
    QCOMPARE(job->outputType().kind(), OutputType::Kind::gif);
    const QString output = job->outputFileURL().toLocalFile();
    QCOMPARE(QFileInfo(output).suffix(), QString("gif"));
    QVERIFY2(QFileInfo::exists(output), qPrintable(output));

    const GifFacts gif = gifFacts(output);
    QCOMPARE(gif.format, QString("gif"));
    QCOMPARE(gif.width, width);
    QVERIFY2(gif.frames > 1, qPrintable(QString::number(gif.frames)));
    // About the clip's length, at the route's frame rate.
    QVERIFY2(std::abs(gif.seconds - clipSeconds) <= 0.3, qPrintable(QString::number(gif.seconds)));
    // Two frames of tolerance allow 48 to 52 at 25 frames a second and 22 to 26 at 12. An uncapped
    // 30 would give about 60 and fail. The length is checked separately because the right number
    // of frames could still play at the wrong speed.
    QVERIFY2(std::abs(gif.frames - fps * clipSeconds) <= 2,
             qPrintable(QString("%1 frames, expected about %2").arg(gif.frames).arg(fps * clipSeconds)));
}

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not a header.
TIDALBYTE_X11_TEST_MAIN(TestVideoToGifRoutes)
#include "tst_videotogifroutes.moc"
