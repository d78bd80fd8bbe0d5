/*
 * Small clips are made with ffmpeg, each is run as a single GIF job through the job manager, and
 * the file that comes out is measured. Simple cases compare codec, frame count and size; cases
 * about which frames survive decode the clip back into reference stills and look up the GIF's
 * frames among them. Every test follows one order: make the clip, set the options, hand the job to
 * m_manager, wait for runToEnd, and only then read the job's error and output. The last case swaps
 * the ffmpeg setting for a script and expects the job to fail.
 */
#include "core/filetype.h"
#include "core/toolpathsettings.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/routeoptions.h"
#include "support/fixtures.h"
#include "support/gifchecks.h"
#include "support/gifplayback.h"
#include "support/jobmanagerfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using GifChecks::distinctPictures;
using GifChecks::gifFacts;
using GifChecks::GifFacts;
using GifChecks::shownText;

// Videos made into GIFs by the main queue with the real ffmpeg and gifski: one
// frame makes a still, frames under the cap are all kept, a trim keeps its part,
// transparency stays, and a killed ffmpeg is named as the cause.
class TestVideoGifs : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestVideoGifs()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around each data row, not just around each test function.
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void videoOfOneFrameMakesAStillGif_data();
    void videoOfOneFrameMakesAStillGif();
    void videoKeepsEveryFrameUnderTheCap_data();
    void videoKeepsEveryFrameUnderTheCap();
    void trimmedVideoMakesAGifOfItsPart();
    void transparentVP9VideoStaysTransparent();
    void frameExtractionKilledNamesFFmpeg();

private:
    // Tests that read from here first ask distinctPictures for all thirty, so none depends on
    // another having run before it.
    QTemporaryDir m_pictures; // distinct pictures, shared by the cases
};

void TestVideoGifs::initTestCase()
{
    setUpProgram();
    QVERIFY(startNotificationDaemon());
    // A failure in initTestCase keeps the test functions from running, so a missing gifski is
    // reported once and not as a broken conversion in each case.
    QVERIFY2(!Fixtures::toolPath("gifski").isEmpty(), "gifski is missing");
}

// The two-frame row marks the boundary: a clip with just one frame more must come out with both
// frames.
void TestVideoGifs::videoOfOneFrameMakesAStillGif_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<GifDimension>("dimension");
    QTest::addColumn<QSize>("expectedSize");
    QTest::newRow("one frame") << 1 << GifDimension::same << QSize(160, 120);
    QTest::newRow("one frame at half width") << 1 << GifDimension::half << QSize(80, 60);
    QTest::newRow("two frames") << 2 << GifDimension::same << QSize(160, 120);
}

void TestVideoGifs::videoOfOneFrameMakesAStillGif()
{
    QFETCH(int, frames);
    QFETCH(GifDimension, dimension);
    QFETCH(QSize, expectedSize);
    const QString input = m_dir->filePath("clip.mp4");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=160x120:r=25",
                           "-frames:v", QString::number(frames), "-pix_fmt", "yuv420p", input}));
    // The clip's own count is checked first, so that a wrong count in the GIF can only come from
    // the job.
    QCOMPARE(gifFacts(input).frames, frames);

    OutputType::Gif options;
    // The cap equals the clip's 25 frames a second, so it gives no cause to drop a frame from the
    // two-frame clip.
    options.fpsValue = 25;
    options.dimension = dimension;
    const JobPtr j = job(input, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
    const GifFacts result = gifFacts(j->outputFileURL().toLocalFile());
    QCOMPARE(result.codec, QString("gif"));
    QCOMPARE(result.frames, frames);
    QCOMPARE(result.size, expectedSize);
}

void TestVideoGifs::videoKeepsEveryFrameUnderTheCap_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("cap");
    // How many of the thirty frames the GIF should show: at 60 a second they last half a second,
    // which at 30 a second has room for 15.
    QTest::addColumn<int>("pictures");
    // NTSC's 29.97 frames a second is under a cap of 30: all are kept.
    QTest::newRow("29.97 under 30") << "30000/1001" << 30 << 30;
    // Above the cap every other frame goes, as asked.
    QTest::newRow("60 over 30") << "60" << 30 << 15;
}

void TestVideoGifs::videoKeepsEveryFrameUnderTheCap()
{
    QFETCH(QString, rate);
    QFETCH(int, cap);
    QFETCH(int, pictures);
    // Thirty frames, each a picture of its own.
    QCOMPARE(distinctPictures(m_pictures.path(), 30).size(), 30);
    const QString input = m_dir->filePath("clip.mp4");
    // With libx264 a qp of 0 is lossless, so neighbouring pictures cannot blur into each other.
    // The rate goes in as a fraction because 30000/1001 has no exact decimal form.
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-framerate", rate, "-i",
                           QDir(m_pictures.path()).filePath("picture%d.png"), "-pix_fmt", "yuv420p", "-c:v", "libx264",
                           "-qp", "0", input}));
    QDir frames(m_dir->filePath("frames"));
    QVERIFY(frames.mkpath("."));
    // References come from the clip and not from the PNGs, since the change to yuv420p already
    // shifts colours. Passthrough writes each decoded frame once, without repeating or dropping
    // any to fit a rate.
    QVERIFY(Fixtures::run(
        "ffmpeg",
        {"-nostdin", "-loglevel", "error", "-i", input, "-fps_mode", "passthrough", frames.filePath("%03d.png")}));
    // The zero-padded names sort in frame order, so the index in this list is the frame's number
    // counted from 0.
    QList<QImage> references;
    for (const QString &name : frames.entryList({"*.png"}, QDir::Files, QDir::Name))
        references.append(QImage(frames.filePath(name)));
    QCOMPARE(references.size(), 30);

    OutputType::Gif options;
    options.fpsValue = cap;
    const JobPtr j = job(input, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
    const QString output = j->outputFileURL().toLocalFile();
    // Each shown frame is identified by its index in references. Strictly rising indices prove
    // both order and the absence of repeats, while still allowing the gaps that the 60 over 30 row
    // leaves.
    const QList<GifPlayback::Shown> played = GifPlayback::shown(GifPlayback::frames(output), references);
    QVERIFY2(played.size() == pictures, qPrintable(shownText(played)));
    // One after the other, none twice.
    for (int i = 1; i < played.size(); ++i)
        QVERIFY2(played.at(i).picture > played.at(i - 1).picture, qPrintable(shownText(played)));
    // A video plays for ever.
    QCOMPARE(GifPlayback::loopCount(output), std::optional<int>(0));
}

// A trim set in the player reaches the GIF job as it reaches the video jobs:
// the GIF holds the part between its times, from its first frame on.
void TestVideoGifs::trimmedVideoMakesAGifOfItsPart()
{
    // Thirty frames at ten a second, each a picture of its own.
    QCOMPARE(distinctPictures(m_pictures.path(), 30).size(), 30);
    const QString input = m_dir->filePath("clip.mp4");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-framerate", "10", "-i",
                           QDir(m_pictures.path()).filePath("picture%d.png"), "-pix_fmt", "yuv420p", "-c:v", "libx264",
                           "-qp", "0", input}));
    QDir frames(m_dir->filePath("frames"));
    QVERIFY(frames.mkpath("."));
    QVERIFY(Fixtures::run(
        "ffmpeg",
        {"-nostdin", "-loglevel", "error", "-i", input, "-fps_mode", "passthrough", frames.filePath("%03d.png")}));
    QList<QImage> references;
    for (const QString &name : frames.entryList({"*.png"}, QDir::Files, QDir::Name))
        references.append(QImage(frames.filePath(name)));
    QCOMPARE(references.size(), 30);

    // The type is built through forRoute and not by hand, so the test also covers the passing of
    // the start and end times into the GIF options.
    RouteOptions route;
    route.videoFormat = VideoFormat::gif;
    // A cap above the clip's 10 frames a second must not add frames: the part still has ten.
    route.fpsValue = 30;
    route.startTime = 1.0;
    route.endTime = 2.0;
    const std::optional<OutputType> type = OutputType::forRoute(route, FileType::video());
    QVERIFY(type && type->gif());
    const JobPtr j = job(input, *type, OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
    const QList<GifPlayback::Shown> played
        = GifPlayback::shown(GifPlayback::frames(j->outputFileURL().toLocalFile()), references);
    QVERIFY2(played.size() == 10, qPrintable(shownText(played)));
    // At ten frames a second, frame n starts at n/10 s. The part from 1.0 to 2.0 therefore begins
    // with frame 10 and ends with frame 19; frame 20 starts at the end time and is left out.
    QCOMPARE(played.first().picture, 10);
    QCOMPARE(played.last().picture, 19);
    int ms = 0;
    for (const GifPlayback::Shown &shown : played)
        ms += shown.ms;
    // Ten frames of 100 ms each. GIF delays count hundredths of a second, so 100 ms is stored
    // exactly and the sum needs no tolerance.
    QCOMPARE(ms, 1000);
}

void TestVideoGifs::transparentVP9VideoStaysTransparent()
{
    // A red bar that grows from the left over a transparent ground; the right edge stays clear.
    const QString input = m_dir->filePath("overlay.webm");
    // In frame N the columns below (N+1)*5 are opaque: 0 to 4 in the first frame, 0 to 49 in the
    // tenth. The yuva420p format carries the alpha plane, and alternate reference frames are
    // turned off because libvpx does not combine them with alpha.
    QVERIFY(
        Fixtures::run("ffmpeg",
                      {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                       "color=c=black:s=64x48:r=10,format=rgba,geq=r=255:g=0:b=0:a='255*lt(X,(N+1)*5)'", "-frames:v",
                       "10", "-c:v", "libvpx-vp9", "-pix_fmt", "yuva420p", "-auto-alt-ref", "0", input}));

    OutputType::Gif options;
    options.fpsValue = 10;
    const JobPtr j = job(input, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
    const QList<GifPlayback::Frame> frames = GifPlayback::frames(j->outputFileURL().toLocalFile());
    // With no frames the loop below would check nothing and the test would pass.
    QVERIFY(!frames.isEmpty());
    for (const GifPlayback::Frame &frame : frames) {
        // Column 63 is beyond the bar even at its widest, and column 0 is inside it from the first
        // frame on, so both checks hold for every frame.
        QCOMPARE(qAlpha(frame.image.pixel(63, 24)), 0);
        QCOMPARE(qAlpha(frame.image.pixel(0, 24)), 255);
    }
}

// ffmpeg killed (a signal) once it has written a video's frames: the reason names it, not the encoder after it.
void TestVideoGifs::frameExtractionKilledNamesFFmpeg()
{
    const QString input = m_dir->filePath("clip.mp4");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=64x48:r=10",
                           "-frames:v", "3", "-pix_fmt", "yuv420p", input}));
    // The script runs the real ffmpeg with the same arguments and then kills its own shell. The
    // frames are thus on disk, yet the process that was started ends by a signal and not with an
    // exit code.
    const QByteArray script = "#!/bin/sh\n'" + Fixtures::toolPath("ffmpeg").toUtf8() + "' \"$@\"\nkill -KILL $$\n";
    ToolPathSettings::ffmpegPath.setValue(*m_defaults, Fixtures::standInTool(m_dir->path(), "ffmpeg", script));

    OutputType::Gif options;
    options.fpsValue = 10;
    const JobPtr j = job(input, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    // A failed job must still let the queue come to its end, so this is expected to succeed.
    QVERIFY(runToEnd());

    // Comparing the whole Failure checks the kind as well as the text.
    QCOMPARE(j->failure(), std::optional<Failure>(Failure {FailureKind::crashed, "ffmpeg stopped unexpectedly"}));
    QVERIFY(!QFileInfo::exists(j->outputFileURL().toLocalFile()));
}

// QImage works without a GUI application, so the pictures can be loaded and compared with no
// display.
QTEST_GUILESS_MAIN(TestVideoGifs)
#include "tst_videogifs.moc"
