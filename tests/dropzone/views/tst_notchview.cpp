/*
 * Checks the heads-up window in two ways. The table-driven tests fill a NotchView::State by hand
 * and compare what the static text functions make of it, so no window or run is involved. The
 * others hand jobs to a real HUDJobManager, show the window through the shared NotchKit and read
 * its widgets while the run goes on or after it ends. Each test gets a new folder, settings and
 * queue from init(), and cleanup() closes the window before it drops the queue the window was
 * shown with. Timing matters throughout: hiding, sliding in and destruction take turns of the
 * event loop, so those results are polled, not read at once.
 */
#include "core/bytecountformatter.h"
#include "dropzone/hudjobmanager.h"
#include "dropzone/views/notchkit.h"
#include "dropzone/views/notchview.h"
#include "dropzone/views/progressbar.h"
#include "jobs/job.h"
#include "platform/defaults.h"
#include "support/dbusmock.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTranslator>

#include <cmath>
#include <memory>

// The heads-up window: its texts, and the window on a real X server showing a real run.
class TestNotchView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void texts_data();
    void texts();
    void savedToNamesWhereTheOutputsAre_data();
    void savedToNamesWhereTheOutputsAre();
    void percentage_data();
    void percentage();
    void progressBarFill();
    void busyBarOnlyWhereTheShareIsUnknown_data();
    void busyBarOnlyWhereTheShareIsUnknown();
    void windowFollowsARunAndDismissesItself();
    void retryAtALowerQualityIsSaid();
    void theUsersFileIsNamedNotItsCopy();
    void resultOwnsUpToFailures_data();
    void resultOwnsUpToFailures();
    void callersDelayDismissesAnIdleWindow();
    void staleTimersNeverCloseANewerWindow();
    void stopButtonCancelsTheRun();
    void renameCommitAndCancel();
    void collapseAndExpand();
    void longFolderIsElidedInTheMiddle_data();
    void longFolderIsElidedInTheMiddle();

private:
    JobPtr imageJob(const QString &name);
    // A JPEG to convert, or the first half of one: its data ends before the picture does.
    JobPtr jpegJob(const QString &name, bool cut);
    // An animated PNG to compress as it is: pngquant would keep one frame, so the original stays.
    JobPtr animationJob(const QString &name);
    // Gives nullptr both when there is no window and when it is not exposed in time, so one
    // QVERIFY(view) in the caller covers the two.
    NotchView *showWindow(std::optional<int> delayMs = std::nullopt);

    // Replaced before every test and every data row; the old folder goes with its contents, so no
    // output of one row can be taken for that of the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    // Built from *m_defaults. cleanup() resets it before init() replaces the settings, so no queue
    // outlives the settings it was built on.
    std::unique_ptr<HUDJobManager> m_queue;
    // Made once for the whole run, not per test, so it is there before the first queue is built.
    std::unique_ptr<DBusMock> m_notifications;
};

void TestNotchView::initTestCase()
{
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    m_notifications = std::make_unique<DBusMock>("notification_daemon");
    // A failure here in initTestCase() makes Qt Test skip all the test functions.
    QVERIFY(m_notifications->isRunning());
}

void TestNotchView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_dir->filePath("settings.conf"));
    // Both tool paths are stored before the queue is built from these settings, so it finds them
    // from the start.
    m_defaults->setValue("ffmpegPath", Fixtures::toolPath("ffmpeg"));
    m_defaults->setValue("pngquantPath", Fixtures::toolPath("pngquant"));
    m_queue = std::make_unique<HUDJobManager>(*m_defaults);
}

void TestNotchView::cleanup()
{
    // The window goes first, since it was shown with a bare pointer to the queue that is dropped
    // below.
    NotchKit::shared().close();
    // Carries out every deleteLater() still pending, so that objects waiting for it are gone
    // before the queue is, not at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A test that failed halfway may leave a run going. Cancelling first keeps the wait short, and
    // waiting keeps the queue from being destroyed in the middle of a job.
    m_queue->cancel();
    QVERIFY(m_queue->waitUntilIdle(60000));
    m_queue.reset();
}

// Makes a real 64×48 picture and a job that turns it into a JPEG beside it: clip.png is to become
// clip.jpg in the same folder. The job is only created, so tests that need a finished output
// without a run write a file at outputFileURL() themselves.
JobPtr TestNotchView::imageJob(const QString &name)
{
    const QString input = Fixtures::makeImage(m_dir->path(), name, {64, 48});
    OutputType::Image options;
    options.imageFormat = ImageFormat::jpg;
    return Job::create(QUrl::fromLocalFile(input), OutputType(options), OutputFolder::same, QString(), QString(),
                       QString(), false);
}

// The opposite direction of imageJob(): photo0.jpg becomes photo0.png. The result is null when the
// picture could not be cut, so callers check the job before they hand it over.
JobPtr TestNotchView::jpegJob(const QString &name, bool cut)
{
    const QString input = Fixtures::makeImage(m_dir->path(), name, {320, 240});
    if (cut && !Fixtures::cutInHalf(input))
        return {};
    OutputType::Image options;
    options.imageFormat = ImageFormat::png;
    return Job::create(QUrl::fromLocalFile(input), OutputType(options), OutputFolder::same, QString(), QString(),
                       QString(), false);
}

JobPtr TestNotchView::animationJob(const QString &name)
{
    const QString input = m_dir->filePath(name);
    // Five frames: 5 per second for 1 second. The format is named with -f apng because the file
    // name ends in .png, from which ffmpeg would choose its still-image writer. A failed ffmpeg
    // run gives a null job.
    if (!Fixtures::run(
            Fixtures::toolPath("ffmpeg"),
            {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=5", "-t", "1", "-f", "apng", input}))
        return {};
    return Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Image {}), OutputFolder::same, QString(),
                       QString(), QString(), false);
}

// Shows the expanded style only; tests that need the compact one call NotchKit themselves. Without
// a delay the caller leaves the dismissal to the window.
NotchView *TestNotchView::showWindow(std::optional<int> delayMs)
{
    NotchKit::shared().show(NotchStyle::expanded, delayMs, m_queue.get());
    NotchView *view = NotchKit::shared().window();
    if (view && !QTest::qWaitForWindowExposed(view))
        return nullptr;
    return view;
}

void TestNotchView::texts_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("hasSize");

    // A state with no jobs at all: the counter reads 0/0, the unit is singular, and the size is
    // there but empty, which texts() checks apart from a missing size.
    QTest::newRow("never ran") << "empty"
                               << "0/0"
                               << " file"
                               << "Saved as " << true;
    QTest::newRow("second of five") << "running"
                                    << "2/5"
                                    << " files"
                                    << "clip.png" << true;
    QTest::newRow("one file done") << "one done"
                                   << "1/1"
                                   << " file"
                                   << "Saved as clip.jpg" << true;
    // %dir stands for the test's folder. Qt Test builds the rows before init() makes that folder,
    // so the path can be put in only when the row runs. Several outputs have no single size to
    // show, hence false.
    QTest::newRow("three files done") << "three done"
                                      << "3/3"
                                      << " files"
                                      << "Saved to %dir" << false;
    // The same finished file as in "one file done"; the flag alone replaces "Saved as clip.jpg"
    // with the renaming text.
    QTest::newRow("AI renaming the output") << "ai"
                                            << "1/1"
                                            << " file"
                                            << "AI renaming..." << true;
}

void TestNotchView::texts()
{
    QFETCH(QString, situation);
    QFETCH(QString, counter);
    QFETCH(QString, unit);
    QFETCH(QString, status);
    QFETCH(bool, hasSize);

    // Made for every row, though "empty" leaves it out of the state.
    const JobPtr job = imageJob("clip.png");
    NotchView::State state;
    if (situation == "running") {
        state.isRunning = true;
        state.jobs = {imageJob("a.png"), job, imageJob("c.png"), imageJob("d.png"), imageJob("e.png")};
        state.currentJob = job;
        // Counted from one: the job is the second in the list, so 2 of 5 gives "2/5".
        state.currentIndex = 2;
    } else if (situation == "one done" || situation == "ai") {
        state.jobs = {job};
        // A run would have written this file. The 3000 bytes give the size text a known number to
        // be checked against.
        QFile output(job->outputFileURL().toLocalFile());
        QVERIFY(output.open(QIODevice::WriteOnly));
        output.write(QByteArray(3000, 'x'));
        state.aiRenaming = situation == "ai";
    } else if (situation == "three done") {
        state.jobs = {job, imageJob("b.png"), imageJob("c.png")};
        // Empty files are enough here: the line names the folder the outputs are in and no size is
        // expected.
        for (const JobPtr &done : state.jobs) {
            QFile output(done->outputFileURL().toLocalFile());
            QVERIFY(output.open(QIODevice::WriteOnly));
        }
    }

    QCOMPARE(NotchView::counterText(state), counter);
    QCOMPARE(NotchView::unitLabel(state), unit);
    QCOMPARE(NotchView::statusLine(state), QString(status).replace("%dir", m_dir->path()));
    // An optional, because "no size to show" and "an empty size" are different answers: three
    // finished files give the first, a queue that never ran gives the second.
    const std::optional<QString> size = NotchView::sizeText(state);
    QCOMPARE(size.has_value(), hasSize);
    if (situation == "empty")
        QCOMPARE(*size, QString());
    // While a job runs the size is that of its input; once it is done, below, it is that of the
    // output.
    if (situation == "running")
        QCOMPARE(*size, ByteCountFormatter::shared().string(*job->inputFileSize()));
    if (situation == "one done") {
        QCOMPARE(*size, ByteCountFormatter::shared().string(3000));
        QCOMPARE(NotchView::outputBaseName(state), QString("clip"));
        QCOMPARE(NotchView::outputExtension(state), QString("jpg"));
    }
}

void TestNotchView::savedToNamesWhereTheOutputsAre_data()
{
    // Per job: the folder its output was written to, or "kept" (the original stayed),
    // "failed", "planned" (nothing written yet).
    QTest::addColumn<QStringList>("outputs");
    // %a, %b and %c stand for the full paths of those folders, filled in when the row runs.
    QTest::addColumn<QString>("status");
    QTest::newRow("one folder") << QStringList {"a", "a", "a"} << "Saved to %a";
    QTest::newRow("kept original, the other elsewhere") << QStringList {"kept", "b"} << "Saved to %b; 1 original kept";
    QTest::newRow("failed, the other written") << QStringList {"failed", "a"} << "Saved to %a";
    // Folders are counted once each: a, b, a is two folders, so the first is named and 1 other is
    // left.
    QTest::newRow("two folders") << QStringList {"a", "b", "a"} << "Saved to %a and 1 other folder";
    // The folder named is the first in the order of the jobs, not of the alphabet: b, a, c names
    // b.
    QTest::newRow("three folders") << QStringList {"b", "a", "c"} << "Saved to %b and 2 other folders";
    QTest::newRow("two folders, two originals kept")
        << QStringList {"kept", "a", "kept", "b"} << "Saved to %a and 1 other folder; 2 originals kept";
    // With several jobs and neither an output nor a kept original, the line says so outright. In
    // the next row one kept original is enough to replace that sentence with its count.
    QTest::newRow("nothing written") << QStringList {"failed", "planned"} << "No files saved";
    QTest::newRow("nothing written but an original kept")
        << QStringList {"failed", "kept", "planned"} << "1 original kept";
}

void TestNotchView::savedToNamesWhereTheOutputsAre()
{
    QFETCH(QStringList, outputs);
    QFETCH(QString, status);
    NotchView::State state;
    for (int i = 0; i < outputs.size(); ++i) {
        const JobPtr job = imageJob(QString("in%1.png").arg(i));
        const QString kind = outputs[i];
        if (kind == "kept") {
            // A kept original has its own input as its output. That file exists, yet its folder
            // must not be counted among those saved to, as the row "kept original, the other
            // elsewhere" checks.
            job->setKeptOriginal(true);
            job->setOutputFileURL(job->inputFileURL());
        } else if (kind == "failed") {
            // The output stays where it was planned and no file is written there, so this job adds
            // no folder to the line.
            job->setFailure(Failure {FailureKind::other, QString("Compression failed")});
        } else if (kind != "planned") {
            // The folder has to exist before the output can be opened for writing. An empty file
            // is enough to count as written.
            QVERIFY(QDir(m_dir->path()).mkpath(kind));
            const QString path = m_dir->filePath(kind + QString("/out%1.jpg").arg(i));
            QFile output(path);
            QVERIFY(output.open(QIODevice::WriteOnly));
            job->setOutputFileURL(QUrl::fromLocalFile(path));
        }
        state.jobs << job;
    }
    // Puts the real folders in place of the placeholders; a row that does not use one of them is
    // left as it is.
    for (const QString &folder : {"a", "b", "c"})
        status.replace("%" + QString(folder), m_dir->filePath(folder));
    QCOMPARE(NotchView::statusLine(state), status);
}

void TestNotchView::percentage_data()
{
    QTest::addColumn<double>("progress");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << 0.0 << "0%";
    // 99.9 is cut to 99, so 100% does not appear before the work is done.
    QTest::newRow("truncated, not rounded") << 0.999 << "99%";
    QTest::newRow("done") << 1.0 << "100%";
    // Turning a NaN, or a number too large for the type, into an integer is undefined in C++. This
    // row and the next check that both are caught before the conversion.
    QTest::newRow("not a number") << std::nan("") << "0%";
    QTest::newRow("beyond the integer range") << 1e300 << "1000000000000000%";
}

void TestNotchView::percentage()
{
    QFETCH(double, progress);
    QFETCH(QString, text);
    QCOMPARE(NotchView::percentageText(progress), text);
}

void TestNotchView::progressBarFill()
{
    // Shares are held between nothing and the full width: -0.5 gives 0, 0.25 of 200 gives 50, and
    // 3 gives 200, not 600.
    QCOMPARE(ProgressBar::fillWidth(-0.5, 200), 0.0);
    QCOMPARE(ProgressBar::fillWidth(0.25, 200), 50.0);
    QCOMPARE(ProgressBar::fillWidth(3, 200), 200.0);
    // Comparisons with NaN are false, so limits on both sides alone need not catch it; it has to
    // come out as an empty bar.
    QCOMPARE(ProgressBar::fillWidth(std::nan(""), 200), 0.0);
}

void TestNotchView::busyBarOnlyWhereTheShareIsUnknown_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("progressKnown");
    QTest::addColumn<bool>("busy");
    // ffmpeg tells the progress of every container it reads a length from.
    QTest::newRow("MP4 video") << "clip.mp4"
                               << "video" << true << false;
    QTest::newRow("AVI video") << "clip.avi"
                               << "video" << true << false;
    QTest::newRow("FLV video") << "clip.flv"
                               << "video" << true << false;
    // The same kind of job as the rows above; only the unknown progress turns the bar into a busy
    // one.
    QTest::newRow("video of unknown length") << "live.webm"
                                             << "video" << false << true;
    // For a PDF the kind of output decides: the bar is busy even though the state says the
    // progress is known.
    QTest::newRow("PDF") << "paper.pdf"
                         << "pdf" << true << true;
}

void TestNotchView::busyBarOnlyWhereTheShareIsUnknown()
{
    QFETCH(QString, input);
    QFETCH(QString, kind);
    QFETCH(bool, progressKnown);
    QFETCH(bool, busy);
    const OutputType type = kind == "pdf" ? OutputType(OutputType::PdfCompress {}) : OutputType(OutputType::Video {});
    // No file is made under this name: the answer has to come from the state and the output type.
    const JobPtr job = Job::create(QUrl::fromLocalFile(m_dir->filePath(input)), type, OutputFolder::same, QString(),
                                   QString(), QString(), false);
    NotchView::State state;
    state.isRunning = true;
    state.jobs = {job};
    state.currentJob = job;
    state.currentIndex = 1;
    state.progressKnown = progressKnown;
    QCOMPARE(NotchView::showsBusyIndicator(state), busy);
}

void TestNotchView::windowFollowsARunAndDismissesItself()
{
    const JobPtr job = imageJob("photo.png");
    QVERIFY(m_queue->handOver({job}));
    NotchView *view = showWindow();
    QVERIFY(view);
    // Turns null when the window is destroyed, so the end of the test can wait for that without
    // touching a dead pointer.
    QPointer<NotchView> guard(view);
    // Frameless, on top, at the top centre of its screen, not taking the focus.
    QVERIFY(view->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(view->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(view->testAttribute(Qt::WA_ShowWithoutActivating));
    const QRect screen = view->screen()->geometry();
    // 354 is the width of the whole window, 24 more than the 330 of the expanded panel that
    // collapseAndExpand() checks. On a screen 1280 wide the left edge is at (1280 - 354) / 2 = 463
    // from the screen's own left.
    QCOMPARE(view->pos(), QPoint(screen.x() + (screen.width() - 354) / 2, screen.y()));
    if (QGuiApplication::platformName() == "xcb")
        QVERIFY(!view->isActiveWindow()); // the offscreen platform activates every window it shows

    // A second show while it is open only moves it.
    NotchKit::shared().show(NotchStyle::expanded, std::nullopt, m_queue.get());
    // The same object, not a new one. Only a window that is already hiding is replaced, as
    // staleTimersNeverCloseANewerWindow() shows.
    QCOMPARE(NotchKit::shared().window(), view);

    QVERIFY(m_queue->waitUntilIdle(60000));
    QCOMPARE(view->counterLabel()->text(), QString("1/1"));
    // The accessible name holds the whole line, while text() may have lost its middle to fit the
    // label.
    QVERIFY(view->statusLabel()->accessibleName().startsWith("Saved as photo"));
    QVERIFY(view->renameButton()->isVisibleTo(view));
    QVERIFY(!view->stopButton()->isVisibleTo(view));
    QVERIFY(view->hasPendingAutoDismiss());
    // Five seconds after the run, then half a second of hiding.
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 8000);
    QCOMPARE(NotchKit::shared().window(), nullptr);
}

// A video already leaner than the chosen quality makes is encoded again one
// step lower: as the bar starts over, the window says why.
void TestNotchView::retryAtALowerQualityIsSaid()
{
    const QString input = m_dir->filePath("lean.mp4");
    // A CRF of 36 is a strong squeeze for x264, so the file starts out with very few bytes and an
    // encode at a better quality is likely to come out larger, which is what brings on the retry.
    QVERIFY(Fixtures::run(Fixtures::toolPath("ffmpeg"),
                          {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25", "-t", "4",
                           "-c:v", "libx264", "-crf", "36", "-preset", "slow", "-pix_fmt", "yuv420p", input}));
    OutputType::Video options;
    options.videoQuality = VideoQuality::good();
    options.hasAudio = false;
    const JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(options), OutputFolder::nested, QString(),
                                   QString(), QString(), false);
    QVERIFY(m_queue->handOver({job}));
    NotchView *view = showWindow();
    QVERIFY(view);
    // What the window shows after each change of the queue, in order.
    struct Shown
    {
        double progress;
        QString status;
    };
    QList<Shown> shown;
    // Ends the connection when the test returns, also through a failed check. It is declared after
    // the list the lambda writes to, so it is destroyed first and no late signal can reach a list
    // that is gone.
    QObject context;
    // Connected after showWindow() because Qt calls slots in the order they were connected: one
    // that the window connected while it was being shown has already updated the widgets read
    // here.
    connect(m_queue.get(), &HUDJobManager::stateChanged, &context, [&] {
        // Leaves out changes outside the run, so the closing result line does not get among the
        // samples.
        if (m_queue->isRunning() && m_queue->currentJob())
            shown << Shown {view->progressBar()->progress(), view->statusLabel()->accessibleName()};
    });
    // The window learns of each value after the worker has read it, maybe once the
    // worker has left that attempt (for the next, or for good). Held until the
    // job's work is done, every value arrives late, and each must still be shown
    // with the attempt it came from, however many retries there were.
    QTRY_VERIFY_WITH_TIMEOUT(m_queue->currentJob() == job, 60000);
    // Sleeping does not turn the event loop, as qWait() would, so nothing queued for this thread
    // is delivered meanwhile. The limit makes a job that never ends fail at the check below
    // instead of hanging the test.
    QDeadlineTimer held(120000);
    while (job->totalTime() <= 0 && !held.hasExpired())
        QThread::msleep(20);
    QVERIFY2(job->totalTime() > 0, "the job's work did not end while the window's thread was held");
    QVERIFY(m_queue->waitUntilIdle(120000));
    QVERIFY2(!job->error(), qPrintable(job->error().value_or(QString())));
    // Proof that a retry took place: the job started at good() and has ended on another quality.
    // Without it the samples below would have no fall to find.
    QVERIFY(job->outputType().videoQuality() != std::optional<VideoQuality>(VideoQuality::good()));

    // One line per sample, such as "0.42 lean.mp4", printed when a check fails.
    QStringList trace;
    for (const Shown &each : shown)
        trace << QString("%1 %2").arg(each.progress, 0, 'f', 2).arg(each.status);
    const QString said = "Retrying at a lower quality: lean.mp4";
    // The first encode under the file's name alone; once the bar has fallen back, the retry is said.
    qsizetype fall = -1;
    // Finds the first sample lower than the one before it: 0.30, 0.80, 0.10 gives index 2. It
    // starts at 1 because each sample is compared with its predecessor, and stays -1 when the bar
    // never falls.
    for (qsizetype i = 1; i < shown.size() && fall < 0; ++i) {
        if (shown[i].progress < shown[i - 1].progress)
            fall = i;
    }
    QVERIFY2(fall > 0, qPrintable(trace.join('\n')));
    for (qsizetype i = 0; i < fall; ++i)
        QVERIFY2(shown[i].status == "lean.mp4", qPrintable(trace.join('\n')));
    for (qsizetype i = fall; i < shown.size(); ++i) {
        // Samples of a full bar are not checked for their text; all the others after the fall must
        // carry the retry line, also after a second or third retry.
        if (shown[i].progress < 1)
            QVERIFY2(shown[i].status == said, qPrintable(trace.join('\n')));
    }
}

void TestNotchView::resultOwnsUpToFailures_data()
{
    // Per input: "whole", "cut" or "kept" (an animated PNG, whose original stays the
    // result); the inputs are photo0.jpg, photo1.jpg, ... and photoN.png.
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("failed");
    QTest::addColumn<QString>("status");
    QTest::newRow("whole and cut") << QStringList {"whole", "cut"} << false << "Failed"
                                   << "1 failed"
                                   << "Saved to %dir";
    // The same run in the compact style: mark, count and accessible line are expected to be the
    // same.
    QTest::newRow("whole and cut, compact") << QStringList {"whole", "cut"} << true << "Failed"
                                            << "1 failed"
                                            << "Saved to %dir";
    // One failed file alone is named; with several, as in the next row, the line speaks of files
    // and the number stands in the failed label.
    QTest::newRow("cut alone") << QStringList {"cut"} << false << "Failed"
                               << "1 failed"
                               << "Could not compress photo0.jpg";
    QTest::newRow("all cut") << QStringList {"cut", "cut"} << false << "Failed"
                             << "2 failed"
                             << "No files saved";
    QTest::newRow("all whole") << QStringList {"whole", "whole"} << false << "Done" << QString() << "Saved to %dir";
    QTest::newRow("one whole") << QStringList {"whole"} << false << "Done" << QString() << "Saved as photo0.png";
    QTest::newRow("kept alone") << QStringList {"kept"} << false << "Done" << QString() << "Original kept: photo0.png";
    QTest::newRow("whole and kept") << QStringList {"whole", "kept"} << false << "Done" << QString()
                                    << "Saved to %dir; 1 original kept";
    QTest::newRow("all kept") << QStringList {"kept", "kept"} << false << "Done" << QString() << "2 originals kept";
    // One failure is enough for the failure mark, even though the other file ended well with its
    // original kept.
    QTest::newRow("kept and cut") << QStringList {"kept", "cut"} << false << "Failed"
                                  << "1 failed"
                                  << "1 original kept";
}

// The window after a real run on the real queue: a run with failed files ends
// on the failure mark and their number, never on the success check.
void TestNotchView::resultOwnsUpToFailures()
{
    QFETCH(QStringList, inputs);
    QFETCH(bool, compact);
    QFETCH(QString, symbol);
    QFETCH(QString, failed);
    QFETCH(QString, status);
    QList<JobPtr> jobs;
    for (int i = 0; i < inputs.size(); ++i) {
        // The index keeps the names apart: photo0.jpg is written as photo0.png, and a kept
        // animation beside it is photo1.png, so neither overwrites the other.
        jobs << (inputs[i] == "kept" ? animationJob(QString("photo%1.png").arg(i))
                                     : jpegJob(QString("photo%1.jpg").arg(i), inputs[i] == "cut"));
        QVERIFY(jobs.last());
    }
    QVERIFY(m_queue->handOver(jobs));
    // Called directly because showWindow() has no compact style.
    NotchKit::shared().show(compact ? NotchStyle::compact : NotchStyle::expanded, std::nullopt, m_queue.get());
    NotchView *view = NotchKit::shared().window();
    QVERIFY(view && QTest::qWaitForWindowExposed(view));
    QVERIFY(m_queue->waitUntilIdle(120000));
    for (int i = 0; i < inputs.size(); ++i) {
        // The jobs' own outcomes come first: if an input did not fail or stay as its row says,
        // that shows here and not as a puzzling text in the window.
        QCOMPARE(jobs[i]->error().has_value(), inputs[i] == "cut");
        QCOMPARE(jobs[i]->keptOriginal(), inputs[i] == "kept");
    }

    // A single arg() fills both places, so two inputs give "2/2". Failed and kept files count as
    // dealt with.
    const QString counter = QString("%1/%1").arg(inputs.size());
    QCOMPARE(view->counterLabel()->text(), counter);
    QLabel *mark = view->resultSymbol();
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->accessibleName(), symbol);
    // What is drawn: the red mark or the green check, in full colour somewhere.
    const QImage drawn = mark->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // The symbol's smoothed edges are blends, so only a fully opaque pixel of exactly this colour
    // counts. The masks below drop the alpha before the colours are compared.
    const QRgb wanted = symbol == "Failed" ? qRgb(0xff, 0x45, 0x3a) : qRgb(0x30, 0xd1, 0x58);
    bool found = false;
    for (int y = 0; y < drawn.height() && !found; ++y) {
        for (int x = 0; x < drawn.width() && !found; ++x)
            found = qAlpha(drawn.pixel(x, y)) == 255 && (drawn.pixel(x, y) & 0xffffff) == (wanted & 0xffffff);
    }
    QVERIFY2(found, qPrintable("the result symbol is not drawn as " + symbol));

    QLabel *count = view->failedLabel();
    QCOMPARE(count->isVisible(), !failed.isEmpty());
    if (!failed.isEmpty()) {
        QCOMPARE(count->text(), failed);
        // Whole within the panel once it has slid in, beside the mark, in either style.
        QVERIFY(count->fontMetrics().horizontalAdvance(count->text()) <= count->contentsRect().width());
        QTRY_VERIFY(view->panelRect().contains(QRect(count->mapTo(view, QPoint(0, 0)), count->size())));
        // The right end of the count must not pass the left end of the mark. Both are mapped to
        // the window first, since positions inside different parents cannot be compared.
        QVERIFY(count->mapTo(view, QPoint(count->width(), 0)).x() <= mark->mapTo(view, QPoint(0, 0)).x());
    }
    QCOMPARE(view->statusLabel()->accessibleName(), QString(status).replace("%dir", m_dir->path()));
    // Only a saved file can be renamed.
    QCOMPARE(view->renameButton()->isVisibleTo(view), !compact && status.startsWith("Saved as"));
}

void TestNotchView::callersDelayDismissesAnIdleWindow()
{
    // Nothing was handed over, so no run's end can start the dismissal; the 300 ms given here must
    // do it.
    NotchView *view = showWindow(300);
    QVERIFY(view);
    QPointer<NotchView> guard(view);
    // The preview of a queue that never ran.
    QCOMPARE(view->counterLabel()->text(), QString("0/0"));
    QCOMPARE(view->unitLabelWidget()->text(), QString(" file"));
    QVERIFY(!view->renameButton()->isVisibleTo(view));
    // Two steps: the window first starts to hide, which it can still be asked about, and is
    // destroyed only after that.
    QTRY_VERIFY_WITH_TIMEOUT(view->isHiding(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 2000);
}

void TestNotchView::staleTimersNeverCloseANewerWindow()
{
    NotchView *first = showWindow();
    QVERIFY(first);
    // Leaves two timers behind on the first window, this one and the half second of hiding, each
    // of which could close the wrong window later.
    first->scheduleAutoDismiss(300);
    first->dismiss(); // hiding: its window closes in half a second
    // A new run's window while the first hides takes its place.
    NotchKit::shared().show(NotchStyle::expanded, std::nullopt, m_queue.get());
    NotchView *second = NotchKit::shared().window();
    // A window that is hiding is not used again, so this one must be a different object.
    QVERIFY(second && second != first);
    QPointer<NotchView> guard(second);
    QTest::qWait(1200); // past both of the first window's timers
    // Checked before the pointer is used: had an old timer destroyed the new window, the calls
    // below would reach a dead object.
    QVERIFY(guard);
    QVERIFY(second->isVisible());
    QVERIFY(!second->isHiding());
}

void TestNotchView::stopButtonCancelsTheRun()
{
    // Ten seconds of 1280×720 take long enough to encode that the run is still going when the
    // button is clicked.
    const QString input = Fixtures::makeVideo(m_dir->path(), "long.mp4", 10, {1280, 720});
    const JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Video {}), OutputFolder::same,
                                   QString(), QString(), QString(), false);
    QVERIFY(m_queue->handOver({job}));
    NotchView *view = showWindow();
    QVERIFY(view);
    QPointer<NotchView> guard(view);
    // The job does not become current at once after the hand-over, and the stop button needs a run
    // to stop.
    QTRY_VERIFY(m_queue->currentJob());
    QTRY_VERIFY(view->stopButton()->isVisible());
    QVERIFY(view->statusLabel()->accessibleName() == "long.mp4");
    QTest::mouseClick(view->stopButton(), Qt::LeftButton);
    // Read without waiting: the click itself must start the hiding, before the cancelled run has
    // come to rest.
    QVERIFY(view->isHiding());
    QVERIFY(m_queue->waitUntilIdle(30000));
    // Cancelling empties the queue, and no half-written output may stay at the planned path.
    QVERIFY(m_queue->jobs().isEmpty());
    QVERIFY(!QFileInfo::exists(job->outputFileURL().toLocalFile()));
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 2000);
}

void TestNotchView::renameCommitAndCancel()
{
    const JobPtr job = imageJob("photo.png");
    QVERIFY(m_queue->handOver({job}));
    // The run is over before the window is shown, so it opens on the result, with the rename
    // button there from the start.
    QVERIFY(m_queue->waitUntilIdle(60000));
    NotchView *view = showWindow();
    QVERIFY(view);
    const QString original = job->outputFileURL().toLocalFile();

    // Escape ends editing without renaming.
    QTest::mouseClick(view->renameButton(), Qt::LeftButton);
    QVERIFY(view->isEditingName());
    QVERIFY(!view->hasPendingAutoDismiss()); // no dismissal while the user types
    // The field holds the name without its extension, which is therefore not the user's to change.
    QCOMPARE(view->nameField()->text(), QFileInfo(original).completeBaseName());
    // The focus arrives with a later turn of the event loop, so it is waited for before keys are
    // sent.
    QTRY_VERIFY(view->nameField()->hasFocus());
    view->nameField()->setText("ignored");
    QTest::keyClick(view->nameField(), Qt::Key_Escape);
    QVERIFY(!view->isEditingName());
    QCOMPARE(job->outputFileURL().toLocalFile(), original);
    // Every way out of editing must start the dismissal again, or the window would stay open for
    // good.
    QVERIFY(view->hasPendingAutoDismiss());

    // Spaces only rename nothing.
    QTest::mouseClick(view->renameButton(), Qt::LeftButton);
    // Nothing is left of this name once the spaces are trimmed, so Return has to end the editing
    // and leave the file alone.
    view->nameField()->setText("   ");
    QTest::keyClick(view->nameField(), Qt::Key_Return);
    QVERIFY(!view->isEditingName());
    QCOMPARE(job->outputFileURL().toLocalFile(), original);

    // Return renames; the name is cleaned as AI renaming cleans names, the extension stays.
    QTest::mouseClick(view->renameButton(), Qt::LeftButton);
    QTRY_VERIFY(view->nameField()->hasFocus());
    view->nameField()->setText("  Beach day  ");
    QTest::keyClick(view->nameField(), Qt::Key_Return);
    QVERIFY(!view->isEditingName());
    // "  Beach day  " loses its outer spaces, goes to lower case and gets a hyphen for the inner
    // space: beach-day, with the .jpg of the output put back.
    const QString renamed = m_dir->filePath("beach-day.jpg");
    // The job and the disk must agree: the job points to the new name, the file is there, and
    // nothing is left under the old one.
    QCOMPARE(job->outputFileURL().toLocalFile(), renamed);
    QVERIFY(QFileInfo::exists(renamed));
    QVERIFY(!QFileInfo::exists(original));
    QCOMPARE(view->statusLabel()->accessibleName(), QString("Saved as beach-day.jpg"));
    QVERIFY(view->hasPendingAutoDismiss());
    // Drawn whole in the width the label has once shown again.
    QLabel *status = view->statusLabel();
    QTRY_VERIFY(status->isVisible());
    QTRY_COMPARE(status->text(), QString("Saved as beach-day.jpg"));
    QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->width());
}

void TestNotchView::collapseAndExpand()
{
    // Long enough that the job is still running at the last check, which expects the stop button
    // to be back.
    const QString input = Fixtures::makeVideo(m_dir->path(), "clip.mp4", 6, {1280, 720});
    const JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Video {}), OutputFolder::same,
                                   QString(), QString(), QString(), false);
    QVERIFY(m_queue->handOver({job}));
    NotchView *view = showWindow();
    QVERIFY(view);
    QTRY_VERIFY(view->minimizeButton()->isVisible());
    QTest::mouseClick(view->minimizeButton(), Qt::LeftButton);
    QVERIFY(view->isCompact());
    QCOMPARE(view->panelRect().width(), 298);
    QVERIFY(!view->stopButton()->isVisible());
    QVERIFY(!view->unitLabelWidget()->isVisible());
    QVERIFY(view->counterLabel()->isVisible());
    // In the compact style a click on the panel opens it again. It goes to the widget the counter
    // sits in, not to the label.
    QTest::mouseClick(view->counterLabel()->parentWidget(), Qt::LeftButton);
    QVERIFY(!view->isCompact());
    QCOMPARE(view->panelRect().width(), 330);
    QVERIFY(view->stopButton()->isVisible());
}

void TestNotchView::longFolderIsElidedInTheMiddle_data()
{
    // The words and the count after the folder: in the window's language.
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("withKept");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // With no words after the folder, the line has to end with the end of the path itself.
    QTest::newRow("two saved") << QString() << false << "Saved to " << QString();
    QTest::newRow("saved and kept") << QString() << true << "Saved to "
                                    << "; 1 original kept";
    QTest::newRow("saved and kept, Spanish") << "es" << true << "Guardado en "
                                             << "; 1 original conservado";
}

// A long folder loses its middle; the verb before it and the count after it stay whole.
void TestNotchView::longFolderIsElidedInTheMiddle()
{
    QFETCH(QString, language);
    QFETCH(bool, withKept);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(":/i18n/tidalbyte_" + language));
        // An empty language installs nothing and leaves the texts in the English of the source.
        QCoreApplication::installTranslator(&translator);
    }
    // Also runs when a failed check returns early, so Spanish does not leak into the tests that
    // follow. It is declared after the translator and so runs before that is destroyed; removing
    // one that was never installed does nothing.
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const QString folder
        = m_dir->filePath("Holiday photos from the summer by the sea/Edited for the family album/Final");
    QVERIFY(QDir().mkpath(folder));
    QList<JobPtr> jobs;
    // The pictures lie in the long folder and are saved beside themselves, which makes it the
    // folder the line names. The animation below lies outside it and adds only to the count of
    // originals kept.
    for (const QString &name : {"one.png", "two.png"}) {
        OutputType::Image options;
        options.imageFormat = ImageFormat::jpg;
        jobs << Job::create(QUrl::fromLocalFile(Fixtures::makeImage(folder, name, {64, 48})), OutputType(options),
                            OutputFolder::same, QString(), QString(), QString(), false);
    }
    if (withKept)
        jobs << animationJob("moving.png");
    // Only the last job is checked, because animationJob() is the one that can give null here.
    QVERIFY(jobs.last());
    QVERIFY(m_queue->handOver(jobs));
    NotchKit::shared().show(NotchStyle::expanded, std::nullopt, m_queue.get());
    NotchView *view = NotchKit::shared().window();
    QVERIFY(view && QTest::qWaitForWindowExposed(view));
    QVERIFY(m_queue->waitUntilIdle(60000));
    QLabel *status = view->statusLabel();
    const QString full = before + folder + after;
    // The accessible name and the tooltip carry the whole path; only the drawn text is shortened.
    QTRY_COMPARE(status->accessibleName(), full);
    // The start and the end of the path stay readable; the line fits the window.
    // The label is elided again as the layout settles its width, under load over
    // several turns of the event loop: what counts is the line it settles on.
    QTRY_VERIFY2(status->text().contains(QChar(0x2026)) && status->text().endsWith("Final" + after),
                 qPrintable(status->text()));
    // The cut must fall inside the path: the words before it and its first slash are still there.
    QVERIFY2(status->text().startsWith(before + "/"), qPrintable(status->text()));
    QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->width());
    // Fitting the label is not enough if the label itself reaches past the window, so its right
    // end is checked in the window's coordinates.
    QVERIFY(status->mapTo(view, QPoint(status->width(), 0)).x() <= view->width());
    QCOMPARE(status->toolTip(), full);
}

// A transparent AVIF is read through a converted copy with a name of its own:
// while it runs and when it fails, the window names the file the user has.
void TestNotchView::theUsersFileIsNamedNotItsCopy()
{
    const QString input = Fixtures::makeHalfTransparent(m_dir->path(), "logo_padaria.avif");
    QVERIFY(!input.isEmpty());
    const JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Image {}), OutputFolder::same,
                                   QString(), QString(), QString(), false);
    // Called by hand, without the queue, so that the job stays in the state of a run for as long
    // as the checks need it.
    job->prepareForRun();
    // The job reads a copy now, as a run does.
    QVERIFY(job->tmpInputFileURL());
    QVERIFY(job->inputFileURL().toLocalFile() != input);
    // Set up only after the check above has shown that the job's input is no longer the user's
    // file, so what is deleted at the end is the copy and not the source.
    const auto removeCopy = qScopeGuard([&] { QFile::remove(job->inputFileURL().toLocalFile()); });

    NotchView::State state;
    state.isRunning = true;
    state.jobs = {job};
    state.currentJob = job;
    state.currentIndex = 1;
    QCOMPARE(NotchView::statusLine(state), QString("logo_padaria.avif"));
    // Both running texts, plain and retrying, must take the name from the user's file and not from
    // the copy.
    state.retrying = true;
    QCOMPARE(NotchView::statusLine(state), QString("Retrying at a lower quality: logo_padaria.avif"));

    job->setFailure(Failure {FailureKind::other, "failed"});
    // A new state with nothing running, since the failure line belongs to a run that has ended.
    // One failed job alone is named in it, as in the "cut alone" row above.
    NotchView::State ended;
    ended.jobs = {job};
    QCOMPARE(NotchView::statusLine(ended), QString("Could not compress logo_padaria.avif"));
}

// Makes the application object that the widgets need and runs the test slots. The moc output is
// included after it because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(TestNotchView)
#include "tst_notchview.moc"
