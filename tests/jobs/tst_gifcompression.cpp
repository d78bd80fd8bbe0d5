#include "core/toolpathsettings.h"
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/toolprocess.h"
#include "support/fixtures.h"
#include "support/gifblocks.h"
#include "support/gifchecks.h"
#include "support/gifplayback.h"
#include "support/jobmanagerfixture.h"
#include "support/logcapture.h"
#include "support/videosamples.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using GifChecks::distinctPictures;
using GifChecks::gifFacts;
using GifChecks::GifFacts;
using GifChecks::shownText;

// ImageMagick's GIF of the pictures with these delays (centiseconds); its "-loop N"
// means N plays (a block of N - 1, none for 1).
QString
makeTimedGif(const QString &pictures, const QString &dir, const QList<int> &delays, int plays, bool subRectangles)
{
    QStringList arguments;
    for (int i = 0; i < delays.size(); ++i)
        arguments << "-delay" << QString::number(delays.at(i))
                  << QDir(pictures).filePath(QString("picture%1.png").arg(i + 1));
    // Frames that redraw only what changed, as small animations are made.
    if (subRectangles)
        arguments << "-layers"
                  << "OptimizeFrame";
    const QString out = QDir(dir).filePath("timed.gif");
    arguments << "-loop" << QString::number(plays) << out;
    // Optimising the frames of ten pictures takes a while on a loaded machine.
    return Fixtures::run("convert", arguments, nullptr, 240000) ? out : QString();
}

QList<GifPlayback::Shown> asPlayed(const QList<int> &delays)
{
    QList<GifPlayback::Shown> shown;
    for (int i = 0; i < delays.size(); ++i)
        shown.append({i, delays.at(i) * 10});
    return shown;
}

// Each stretch the same picture, each within a step of GIF's 10 ms of its length.
bool playsAlike(const QList<GifPlayback::Shown> &played, const QList<GifPlayback::Shown> &expected)
{
    if (played.size() != expected.size())
        return false;
    for (int i = 0; i < played.size(); ++i) {
        if (played.at(i).picture != expected.at(i).picture || std::abs(played.at(i).ms - expected.at(i).ms) > 10)
            return false;
    }
    return true;
}

// The first pixel whose transparency differs between each frame and the reference
// picture it is nearest to; empty when every pixel shows as in its picture.
QString transparencyDifference(const QList<GifPlayback::Frame> &frames, const QList<QImage> &references)
{
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QImage shownFrame = frames.at(i).image.convertToFormat(QImage::Format_ARGB32);
        const QImage reference = references.at(GifPlayback::shown({frames.at(i)}, references).constFirst().picture)
                                     .convertToFormat(QImage::Format_ARGB32);
        if (shownFrame.size() != reference.size())
            return QString("frame %1 is %2 × %3").arg(i + 1).arg(shownFrame.width()).arg(shownFrame.height());
        for (int y = 0; y < reference.height(); ++y) {
            for (int x = 0; x < reference.width(); ++x) {
                if ((qAlpha(shownFrame.pixel(x, y)) == 0) != (qAlpha(reference.pixel(x, y)) == 0))
                    return QString("frame %1: pixel (%2, %3) differs in transparency").arg(i + 1).arg(x).arg(y);
            }
        }
    }
    return {};
}

// A hand-written frame as a picture: its palette's colours on the screen, the
// transparent index and what lies outside the frame clear.
QImage pictureOf(QSize screen, const GifBlocks::Image &image, int transparent)
{
    QImage picture(screen, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < image.rect.height(); ++y) {
        for (int x = 0; x < image.rect.width(); ++x) {
            const int index = quint8(image.pixels.at(y * image.rect.width() + x));
            if (index != transparent && picture.rect().contains(image.rect.topLeft() + QPoint(x, y)))
                picture.setPixel(image.rect.topLeft() + QPoint(x, y), GifBlocks::paletteColour(index));
        }
    }
    return picture;
}

// A frame of the whole screen, transparent (index 255) but for the rectangles drawn in their colours.
GifBlocks::Image drawn(QSize screen, const QList<std::pair<QRect, int>> &rectangles, int delay, int disposal)
{
    GifBlocks::Image image = GifBlocks::filled(QRect(QPoint(0, 0), screen), 255, delay, disposal);
    for (const auto &[rect, index] : rectangles) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                image.pixels[y * screen.width() + x] = char(index);
    }
    return image;
}

} // namespace

Q_DECLARE_METATYPE(VideoQuality)
Q_DECLARE_METATYPE(OutputType)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(FailureKind)
Q_DECLARE_METATYPE(Failure)

// GIF inputs recompressed by the main queue with the real ffmpeg and gifski:
// stills (which gifski cannot make), short and long animations. The result is
// a whole GIF with the input's frames, smaller than the input, or the input
// itself when nothing smaller came out.

class TestGifCompression : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestGifCompression()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void gifInputsCompress_data();
    void gifInputsCompress();
    void stillGifThatCannotShrinkKeepsTheOriginal();
    void transparentStillStaysTransparent();
    void durationWarningOnlyForVideos_data();
    void durationWarningOnlyForVideos();
    void animationKeepsEveryFrameAndItsLoops_data();
    void animationKeepsEveryFrameAndItsLoops();
    void smallPicturesKeepTheirScreen();
    void clearedPixelsStayCleared_data();
    void clearedPixelsStayCleared();
    void retriesGoLowerOnPicturesExtractedOnce();
    void framesShowAsBrowsersShowThem_data();
    void framesShowAsBrowsersShowThem();
    void picturesHeldPastADelayKeepTheirTime_data();
    void picturesHeldPastADelayKeepTheirTime();

private:
    // Runs the route's own encode of `input` (so small a GIF rarely shrinks, and
    // the queue would keep the original); the output's frames, or why there are none.
    QList<GifPlayback::Frame> encodedFrames(const QString &input, QString *why);

    QTemporaryDir m_pictures; // distinct pictures, shared by the cases
};

void TestGifCompression::initTestCase()
{
    setUpProgram();
    QVERIFY(startNotificationDaemon());
    QVERIFY2(!Fixtures::toolPath("gifski").isEmpty(), "gifski is missing");
}

void TestGifCompression::init()
{
    setUpCase();
}

void TestGifCompression::cleanup()
{
    QVERIFY(tearDownCase());
}

void TestGifCompression::gifInputsCompress_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<GifDimension>("dimension");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<VideoQuality>("quality");
    QTest::addColumn<bool>("mustShrink");
    // ffmpeg's own GIF of a busy picture: the fewer colours of a lower quality make it smaller.
    QTest::newRow("still") << 1 << QSize(320, 240) << GifDimension::same << QSize(320, 240) << VideoQuality::medium()
                           << true;
    QTest::newRow("still at half width") << 1 << QSize(320, 240) << GifDimension::half << QSize(160, 120)
                                         << VideoQuality::high() << true;
    // All its colours kept: smaller, or the original, never fewer colours from a retry.
    QTest::newRow("still at the highest quality")
        << 1 << QSize(320, 240) << GifDimension::same << QSize(320, 240) << VideoQuality::highest() << false;
    QTest::newRow("two frames") << 2 << QSize(160, 120) << GifDimension::same << QSize(160, 120) << VideoQuality::high()
                                << false;
    QTest::newRow("long animation") << 150 << QSize(160, 120) << GifDimension::same << QSize(160, 120)
                                    << VideoQuality::high() << false;
}

void TestGifCompression::gifInputsCompress()
{
    QFETCH(int, frames);
    QFETCH(QSize, size);
    QFETCH(GifDimension, dimension);
    QFETCH(QSize, expectedSize);
    QFETCH(VideoQuality, quality);
    QFETCH(bool, mustShrink);
    const QString input = Fixtures::makeAnimatedGif(m_dir->path(), "in.gif", size, frames);
    QVERIFY(!input.isEmpty());
    QCOMPARE(gifFacts(input).frames, frames);
    const QByteArray original = Fixtures::readFile(input);

    // gifski makes animations only: a still never reaches it.
    const QString gifskiStarts = m_dir->filePath("gifski.log");
    ToolPathSettings::gifskiPath.setValue(*m_defaults, Fixtures::recordingTool(m_dir->path(), "gifski", gifskiStarts));

    OutputType::GifCompress options;
    options.gifQuality = quality;
    options.dimension = dimension;
    const JobPtr j = job(input, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
    QCOMPARE(Fixtures::recordedStarts(gifskiStarts).isEmpty(), frames == 1);
    const QString output = j->outputFileURL().toLocalFile();
    const GifFacts result = gifFacts(output);
    QCOMPARE(result.codec, QString("gif"));
    QCOMPARE(result.frames, frames);
    if (mustShrink || dimension != GifDimension::same) {
        QVERIFY(!j->keptOriginal());
        QCOMPARE(result.size, expectedSize);
        QVERIFY2(QFileInfo(output).size() < original.size(),
                 qPrintable(QString("%1 of %2 bytes").arg(QFileInfo(output).size()).arg(original.size())));
    } else if (j->keptOriginal()) {
        QCOMPARE(Fixtures::readFile(output), original);
    } else {
        QCOMPARE(result.size, expectedSize);
        QVERIFY(QFileInfo(output).size() < original.size());
    }
    // A still is a picture: it is never retried with fewer colours.
    if (frames == 1)
        QCOMPARE(j->outputType().videoQuality(), std::optional<VideoQuality>(quality));
    // The input is never touched.
    QCOMPARE(Fixtures::readFile(input), original);
}

void TestGifCompression::stillGifThatCannotShrinkKeepsTheOriginal()
{
    // A one-pixel spacer of 35 bytes: smaller than any palette ffmpeg writes.
    const QString input = m_dir->filePath("spacer.gif");
    QVERIFY(Fixtures::writeFile(input, QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=")));
    const QByteArray original = Fixtures::readFile(input);
    const JobPtr j = job(input, OutputType(OutputType::GifCompress {VideoQuality::high()}), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
    QVERIFY(j->keptOriginal());
    const QString output = j->outputFileURL().toLocalFile();
    QVERIFY(output != input);
    QCOMPARE(Fixtures::readFile(output), original);
    QCOMPARE(Fixtures::readFile(input), original);
}

void TestGifCompression::transparentStillStaysTransparent()
{
    // A logo: a shaded disc on a transparent ground.
    QImage logo(200, 150, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    QRadialGradient shade(QPointF(80, 60), 90);
    shade.setColorAt(0, QColor(250, 220, 60));
    shade.setColorAt(1, QColor(200, 20, 80));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(QRect(30, 10, 140, 130));
    painter.end();
    const QString png = m_dir->filePath("logo.png");
    QVERIFY(logo.save(png));
    const QString input = m_dir->filePath("logo.gif");
    QVERIFY(Fixtures::run("ffmpeg",
                          {"-nostdin", "-loglevel", "error", "-y", "-i", png, "-vf",
                           "split[a][b];[a]palettegen[p];[b][p]paletteuse", input}));
    const QImage before(input);
    QCOMPARE(qAlpha(before.pixel(0, 0)), 0);

    OutputType::GifCompress options;
    options.gifQuality = VideoQuality::acceptable();
    const JobPtr j = job(input, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
    QVERIFY(!j->keptOriginal());
    const QImage after(j->outputFileURL().toLocalFile());
    QCOMPARE(after.size(), before.size());
    for (const QPoint point : {QPoint(0, 0), QPoint(199, 149), QPoint(100, 75)})
        QCOMPARE(qAlpha(after.pixel(point)), qAlpha(before.pixel(point)));
}

void TestGifCompression::durationWarningOnlyForVideos_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("warns");
    // A still states no length: there is none to miss.
    QTest::newRow("still GIF without a delay") << "still" << false;
    QTest::newRow("animated GIF") << "animation" << false;
    // A live recording's length is unknown until its end: worth a word.
    QTest::newRow("video written live") << "live video" << true;
}

void TestGifCompression::durationWarningOnlyForVideos()
{
    QFETCH(QString, kind);
    QFETCH(bool, warns);
    QString input;
    OutputType type(OutputType::GifCompress {VideoQuality::medium()});
    if (kind == "still") {
        // ffmpeg's still with its graphic control block (and with it the delay) cut out,
        // as older writers make them.
        const QString made = Fixtures::makeImage(m_dir->path(), "made.gif", {64, 48});
        QByteArray bytes = Fixtures::readFile(made);
        const qsizetype control = bytes.indexOf(QByteArray::fromHex("21f904"));
        QVERIFY(control > 0);
        bytes.remove(control, 8);
        input = m_dir->filePath("still.gif");
        QVERIFY(Fixtures::writeFile(input, bytes));
        QCOMPARE(gifFacts(input).frames, 1);
    } else if (kind == "animation") {
        input = Fixtures::makeAnimatedGif(m_dir->path(), "moving.gif", {64, 48}, 20);
    } else {
        VideoSamples::Sample live = VideoSamples::cuttable().constLast();
        for (const VideoSamples::Sample &sample : VideoSamples::cuttable()) {
            if (sample.shape == VideoSamples::Shape::fromPipe)
                live = sample;
        }
        QVERIFY(!live.statesLength);
        input = VideoSamples::make(m_dir->path(), live);
        type = OutputType(OutputType::Gif {});
    }
    QVERIFY(!input.isEmpty());

    LogCapture log;
    QVERIFY(log.isActive());
    const JobPtr j = job(input, type, OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
    const QStringList lines = log.linesContaining("Could not parse Duration");
    QVERIFY2(lines.isEmpty() != warns, qPrintable(lines.join('\n')));
}

void TestGifCompression::animationKeepsEveryFrameAndItsLoops_data()
{
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<int>("plays");
    QTest::addColumn<bool>("subRectangles");
    QTest::addColumn<std::optional<int>>("loopBlock");
    // Held 1 s, 0.1 s, 0.1 s, 1 s: an even rate of frames ÷ length would drop the short ones.
    QTest::newRow("uneven delays, for ever") << QList<int> {100, 10, 10, 100} << 0 << false << std::optional<int>(0);
    // The longest delay a frame can state: a rate of frames would need tens of thousands.
    QTest::newRow("two frames of 655.35 s") << QList<int> {65535, 65535} << 0 << false << std::optional<int>(0);
    // The largest count a loop block holds, which gifski leaves out when told it.
    QTest::newRow("loop block of 65535") << QList<int> {30, 70, 50} << 0 << false << std::optional<int>(65535);
    // An emoticon's pattern: small redrawn parts held from 0.1 s to 2 s.
    QTest::newRow("emoticon, played three times")
        << QList<int> {100, 20, 50, 200, 20, 50, 10, 15, 10, 70} << 3 << true << std::optional<int>(2);
    // Delays of odd tens of milliseconds share no step a player can show.
    QTest::newRow("odd delays, played once") << QList<int> {60, 5, 12, 15, 35, 5} << 1 << true << std::optional<int>();
}

void TestGifCompression::animationKeepsEveryFrameAndItsLoops()
{
    QFETCH(QList<int>, delays);
    QFETCH(int, plays);
    QFETCH(bool, subRectangles);
    QFETCH(std::optional<int>, loopBlock);
    const QList<QImage> pictures = distinctPictures(m_pictures.path(), int(delays.size()));
    QCOMPARE(pictures.size(), delays.size());
    const QString input = makeTimedGif(m_pictures.path(), m_dir->path(), delays, plays, subRectangles);
    QVERIFY(!input.isEmpty());
    if (loopBlock > 0xFFFE) {
        QByteArray bytes = Fixtures::readFile(input);
        const qsizetype block = bytes.indexOf("NETSCAPE2.0");
        QVERIFY(block > 0);
        bytes[block + 13] = char(0xFF);
        bytes[block + 14] = char(0xFF);
        QVERIFY(Fixtures::writeFile(input, bytes));
    }
    QCOMPARE(GifPlayback::shown(GifPlayback::frames(input), pictures), asPlayed(delays));
    QCOMPARE(GifPlayback::loopCount(input), loopBlock);

    // The route's own encode: so small a GIF rarely shrinks, and the queue would keep the original.
    OutputType::GifCompress options;
    options.gifQuality = VideoQuality::acceptable();
    const JobPtr j = job(input, OutputType(options), OutputFolder::nested);
    const QString output = j->outputFileURL().toLocalFile();
    QVERIFY(QDir().mkpath(QFileInfo(output).path()));
    const std::unique_ptr<ToolProcess> process = CommandlineHelper::makeProcess(*j, m_manager->runContext());
    QVERIFY(!process->error());
    QVERIFY(!process->run({}));
    QCOMPARE(process->exitCode(), 0);

    const QList<GifPlayback::Shown> played = GifPlayback::shown(GifPlayback::frames(output), pictures);
    QVERIFY2(playsAlike(played, asPlayed(delays)), qPrintable(shownText(played)));
    QCOMPARE(GifPlayback::loopCount(output), loopBlock);
}

// Pictures far smaller than the screen they lie on (Qt's reader then takes the
// picture's size for the screen's): the frames are the whole screen, as a browser
// shows it, and the GIF made of them keeps that size, every picture and its colours.
void TestGifCompression::smallPicturesKeepTheirScreen()
{
    const QSize screen(2048, 64);
    const QList<int> colours {1, 2, 3}; // red, blue, green
    QList<GifBlocks::Image> images;
    for (const int colour : colours)
        images << GifBlocks::filled(QRect(0, 0, 8, 8), colour, 50);
    const QString input = m_dir->filePath("corner.gif");
    QVERIFY(Fixtures::writeFile(input, GifBlocks::write(screen, images)));

    OutputType::GifCompress options;
    options.gifQuality = VideoQuality::high();
    const JobPtr j = job(input, OutputType(options), OutputFolder::nested);
    const QString output = j->outputFileURL().toLocalFile();
    QVERIFY(QDir().mkpath(QFileInfo(output).path()));
    const std::unique_ptr<ToolProcess> process = CommandlineHelper::makeProcess(*j, m_manager->runContext());
    QVERIFY(!process->error());
    QVERIFY(!process->run({}));
    QCOMPARE(process->exitCode(), 0);

    const GifFacts facts = gifFacts(output);
    QCOMPARE(facts.size, screen);
    QCOMPARE(facts.frames, int(colours.size()));
    const QList<GifPlayback::Frame> frames = GifPlayback::frames(output);
    QCOMPARE(frames.size(), colours.size());
    for (int i = 0; i < frames.size(); ++i) {
        QCOMPARE(frames.at(i).image.size(), screen);
        const QColor shown = frames.at(i).image.pixelColor(4, 4);
        const QColor expected = QColor::fromRgb(GifBlocks::paletteColour(colours.at(i)));
        QVERIFY2(std::abs(shown.red() - expected.red()) < 40 && std::abs(shown.green() - expected.green()) < 40
                     && std::abs(shown.blue() - expected.blue()) < 40,
                 qPrintable(QString("frame %1: %2").arg(i + 1).arg(shown.name())));
    }
}

void TestGifCompression::clearedPixelsStayCleared_data()
{
    // Frames of 64×32 (each replacing the one before), drawn by ImageMagick: a
    // red box with a blue core whose corner is transparent, so that every frame
    // has a transparent colour; where a frame names none, it is cleared whole.
    QTest::addColumn<QStringList>("frames"); // ImageMagick draw commands, "" for a cleared frame
    QTest::addColumn<QList<int>>("delays");
    const QString icon = "rectangle 4,4 59,27";
    QTest::newRow("icon shown, cleared, shown") << QStringList {icon, "", icon} << QList<int> {100, 200, 200};
    QTest::newRow("blinking, ending cleared") << QStringList {icon, "", icon, ""} << QList<int> {50, 50, 50, 150};
    // A moving arrow over a clear ground: no trail of where it was.
    QTest::newRow("moving arrow") << QStringList {"rectangle 2,10 14,20", "rectangle 18,10 30,20",
                                                  "rectangle 34,10 46,20", "rectangle 50,10 62,20"}
                                  << QList<int> {20, 20, 20, 60};
}

// An animation whose frames turn shown pixels transparent again plays as its
// input does, moment by moment: the same pictures for the same times, with the
// same pixels transparent (both read by Qt's reader, which composes the frames).
void TestGifCompression::clearedPixelsStayCleared()
{
    QFETCH(QStringList, frames);
    QFETCH(QList<int>, delays);
    QStringList arguments {"-dispose", "background"};
    for (int i = 0; i < frames.size(); ++i) {
        const QString picture = m_dir->filePath(QString("frame%1.png").arg(i));
        QStringList draw {"-size", "64x32", "xc:none"};
        if (!frames.at(i).isEmpty())
            draw << "-fill"
                 << "red"
                 << "-draw" << frames.at(i) << "-fill"
                 << "blue"
                 << "-draw"
                 << "rectangle 20,12 40,18";
        draw << "-fill"
             << "none"
             << "-draw"
             << "color 0,0 point" << picture;
        QVERIFY(Fixtures::run("convert", draw));
        arguments << "-delay" << QString::number(delays.at(i)) << picture;
    }
    const QString input = m_dir->filePath("cleared.gif");
    arguments << "-loop"
              << "0" << input;
    QVERIFY(Fixtures::run("convert", arguments));
    const QList<GifPlayback::Frame> inputFrames = GifPlayback::frames(input);
    QCOMPARE(inputFrames.size(), frames.size());
    const QList<QImage> references = GifPlayback::pictures(inputFrames);
    const QList<GifPlayback::Shown> expected = GifPlayback::shown(inputFrames, references);
    QCOMPARE(expected.size(), frames.size());

    OutputType::GifCompress options;
    options.gifQuality = VideoQuality::high();
    const JobPtr j = job(input, OutputType(options), OutputFolder::nested);
    const QString output = j->outputFileURL().toLocalFile();
    QVERIFY(QDir().mkpath(QFileInfo(output).path()));
    const std::unique_ptr<ToolProcess> process = CommandlineHelper::makeProcess(*j, m_manager->runContext());
    QVERIFY(!process->error());
    QVERIFY(!process->run({}));
    QCOMPARE(process->exitCode(), 0);

    const QList<GifPlayback::Frame> outputFrames = GifPlayback::frames(output);
    const QList<GifPlayback::Shown> played = GifPlayback::shown(outputFrames, references);
    QVERIFY2(playsAlike(played, expected), qPrintable(shownText(played) + " for " + shownText(expected)));
    QCOMPARE(GifPlayback::loopCount(output), std::optional<int>(0));
    const QString difference = transparencyDifference(outputFrames, references);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A GIF that does not shrink is encoded again only at a quality gifski takes as
// lower, from the pictures of the first attempt, each picture given once.
void TestGifCompression::retriesGoLowerOnPicturesExtractedOnce()
{
    // gifski's own GIF at its lowest quality, which no higher quality makes smaller,
    // with its first picture held twice more by frames that draw one transparent
    // pixel: five frames, three pictures.
    QCOMPARE(distinctPictures(m_pictures.path(), 3).size(), 3);
    const QString made = m_dir->filePath("low.gif");
    QStringList arguments {"--quiet", "--fps", "5", "--quality", "1", "-o", made};
    for (int i = 1; i <= 3; ++i)
        arguments << QDir(m_pictures.path()).filePath(QString("picture%1.png").arg(i));
    QVERIFY(Fixtures::run(Fixtures::toolPath("gifski"), arguments));
    QByteArray bytes = Fixtures::readFile(made);
    const QList<qsizetype> images = GifBlocks::imageOffsets(bytes);
    QCOMPARE(images.size(), 3);
    const qsizetype secondControl = bytes.lastIndexOf(QByteArray::fromHex("21f904"), images.at(1));
    QVERIFY(secondControl > images.at(0));
    const QByteArray held = QByteArray::fromHex("21f90405140000002c0000000001000100800000000000000202440100");
    bytes.insert(secondControl, held + held);
    const QString input = m_dir->filePath("held.gif");
    QVERIFY(Fixtures::writeFile(input, bytes));
    QCOMPARE(gifFacts(input).frames, 5);
    const QByteArray original = Fixtures::readFile(input);

    const QString gifskiStarts = m_dir->filePath("gifski.log");
    const QString ffmpegStarts = m_dir->filePath("ffmpeg.log");
    ToolPathSettings::gifskiPath.setValue(*m_defaults, Fixtures::recordingTool(m_dir->path(), "gifski", gifskiStarts));
    ToolPathSettings::ffmpegPath.setValue(*m_defaults, Fixtures::recordingTool(m_dir->path(), "ffmpeg", ffmpegStarts));
    const JobPtr j = job(input, OutputType(OutputType::GifCompress {VideoQuality::highest()}), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
    QVERIFY(j->keptOriginal());
    QCOMPARE(Fixtures::readFile(j->outputFileURL().toLocalFile()), original);

    const QStringList gifski = Fixtures::recordedStarts(gifskiStarts);
    QVERIFY(gifski.size() > 1);
    int previous = 101;
    for (const QString &start : gifski) {
        const QStringList words = start.split(' ');
        const int quality = words.value(words.indexOf("--quality") + 1).toInt();
        QVERIFY2(quality < previous, qPrintable(gifski.join('\n')));
        previous = quality;
        QCOMPARE(words.filter(".png").size(), 3);
    }
    // The pictures are composed in process: ffmpeg never reads the GIF.
    const QStringList readers = Fixtures::recordedStarts(ffmpegStarts).filter(input);
    QVERIFY2(readers.isEmpty(), qPrintable(readers.join('\n')));
}

QList<GifPlayback::Frame> TestGifCompression::encodedFrames(const QString &input, QString *why)
{
    const JobPtr j = job(input, OutputType(OutputType::GifCompress {VideoQuality::high()}), OutputFolder::nested);
    const QString output = j->outputFileURL().toLocalFile();
    QDir().mkpath(QFileInfo(output).path());
    const std::unique_ptr<ToolProcess> process = CommandlineHelper::makeProcess(*j, m_manager->runContext());
    if (process->error()) {
        *why = process->error()->text;
        return {};
    }
    if (const std::optional<Failure> failure = process->run({})) {
        *why = failure->text;
        return {};
    }
    return GifPlayback::frames(output);
}

void TestGifCompression::framesShowAsBrowsersShowThem_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the input
    QTest::addColumn<QList<QImage>>("pictures"); // what browsers show, each once
    QTest::addColumn<QList<int>>("shownPictures"); // in order, each run of one picture once
    QTest::addColumn<QList<int>>("shownMs");
    const QSize screen(64, 48);
    const int clear = 255;

    // Frames that each clear the one before (so ffmpeg encodes them), with a pixel
    // standing alone on the last row of the drawn ones.
    QList<GifBlocks::Image> lone;
    QList<QImage> lonePictures;
    for (int i = 0; i < 3; ++i) {
        lone << drawn(screen, {{QRect(30 + 4 * i, 10, 10, 30), 1}, {QRect(10 + i, 40, 1, 1), 2}}, 20, 2);
        lonePictures << pictureOf(screen, lone.last(), clear);
    }
    QTest::newRow("a pixel alone on the last row")
        << GifBlocks::write(screen, lone, clear) << lonePictures << QList<int> {0, 1, 2} << QList<int> {200, 200, 200};

    // A still: ffmpeg makes it on its own, cut the same way.
    QTest::newRow("a still with a pixel alone on its last row")
        << GifBlocks::write(screen, {lone.first()}, clear) << QList<QImage> {lonePictures.first()} << QList<int> {0}
        << QList<int> {100}; // a still states no delay: players hold it 100 ms a loop

    // A frame without a transparent pixel, then one that shows nothing.
    const QList<GifBlocks::Image> blink {drawn(screen, {{QRect(QPoint(0, 0), screen), 1}}, 30, 2),
                                         drawn(screen, {}, 30, 2),
                                         drawn(screen, {{QRect(QPoint(0, 0), screen), 1}}, 30, 2)};
    QTest::newRow("an opaque frame, then a clear one")
        << GifBlocks::write(screen, blink, clear)
        << QList<QImage> {pictureOf(screen, blink.at(0), clear), pictureOf(screen, blink.at(1), clear)}
        << QList<int> {0, 1, 0} << QList<int> {300, 300, 300};

    // ImageMagick's blinking GIF: the opaque frame names no transparent colour and
    // clears to the background; browsers clear it to transparent.
    QTemporaryDir dir;
    const QString on = dir.filePath("on.png");
    const QString made = dir.filePath("blink.gif");
    QVERIFY(Fixtures::run("convert", {"-size", "64x48", "xc:red", on}));
    QVERIFY(Fixtures::run("convert",
                          {"-dispose", "Background", "-delay", "50", on, "-delay", "50", "-size", "64x48", "xc:none",
                           "-delay", "50", on, "-loop", "0", made}));
    QImage red(screen, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage none(screen, QImage::Format_ARGB32);
    none.fill(Qt::transparent);
    QTest::newRow("cleared to the background colour")
        << Fixtures::readFile(made) << QList<QImage> {red, none} << QList<int> {0, 1, 0} << QList<int> {500, 500, 500};

    // A frame smaller than the screen with no transparent colour, one wholly right
    // of the screen (browsers draw nothing of it; its time counts), and one beside the first.
    const QSize small(16, 16);
    const QList<GifBlocks::Image> outside {GifBlocks::filled(QRect(0, 0, 8, 16), 1, 20),
                                           GifBlocks::filled(QRect(20, 0, 8, 8), 2, 30),
                                           GifBlocks::filled(QRect(8, 0, 8, 16), 3, 40)};
    QImage left = pictureOf(small, outside.at(0), -1);
    QImage both = left;
    QPainter(&both).drawImage(0, 0, pictureOf(small, outside.at(2), -1));
    QTest::newRow("a frame outside the screen")
        << GifBlocks::write(small, outside) << QList<QImage> {left, both} << QList<int> {0, 1} << QList<int> {500, 400};
}

// The output plays as browsers play the input: the same pictures for the same
// times, every pixel transparent where theirs is and shown where theirs is.
void TestGifCompression::framesShowAsBrowsersShowThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QImage>, pictures);
    QFETCH(QList<int>, shownPictures);
    QFETCH(QList<int>, shownMs);
    const QString input = m_dir->filePath("in.gif");
    QVERIFY(Fixtures::writeFile(input, bytes));

    QString why;
    const QList<GifPlayback::Frame> frames = encodedFrames(input, &why);
    QVERIFY2(!frames.isEmpty(), qPrintable(why));
    QList<GifPlayback::Shown> expected;
    for (qsizetype i = 0; i < shownPictures.size(); ++i)
        expected.append({shownPictures.at(i), shownMs.at(i)});
    const QList<GifPlayback::Shown> played = GifPlayback::shown(frames, pictures);
    QVERIFY2(playsAlike(played, expected), qPrintable(shownText(played) + " for " + shownText(expected)));
    const QString difference = transparencyDifference(frames, pictures);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestGifCompression::picturesHeldPastADelayKeepTheirTime_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QImage>>("pictures");
    QTest::addColumn<QList<int>>("shownMs"); // of each picture in turn
    const QSize screen(32, 24);
    // gifski's route: opaque pictures, the first held by two and by three frames of 655.35 s.
    for (const int held : {2, 3}) {
        QList<GifBlocks::Image> frames(held, GifBlocks::filled(QRect(QPoint(0, 0), screen), 1, 65535));
        frames << GifBlocks::filled(QRect(QPoint(0, 0), screen), 2, 50);
        QTest::addRow("%d frames of 655.35 s, encoded by gifski", held)
            << GifBlocks::write(screen, frames)
            << QList<QImage> {pictureOf(screen, frames.first(), -1), pictureOf(screen, frames.last(), -1)}
            << QList<int> {held * 655350, 500};
    }
    // ffmpeg's route: the second picture clears what the first drew.
    QList<GifBlocks::Image> frames(2, drawn(screen, {{QRect(0, 0, 16, 24), 1}}, 65535, 2));
    frames << drawn(screen, {{QRect(16, 0, 16, 24), 2}}, 50, 2);
    QTest::newRow("2 frames of 655.35 s, encoded by ffmpeg")
        << GifBlocks::write(screen, frames, 255)
        << QList<QImage> {pictureOf(screen, frames.first(), 255), pictureOf(screen, frames.last(), 255)}
        << QList<int> {2 * 655350, 500};
}

// Equal frames joined into one picture keep their whole time, however long: the
// output holds it in as many frames as it takes.
void TestGifCompression::picturesHeldPastADelayKeepTheirTime()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QImage>, pictures);
    QFETCH(QList<int>, shownMs);
    const QString input = m_dir->filePath("held.gif");
    QVERIFY(Fixtures::writeFile(input, bytes));

    QString why;
    const QList<GifPlayback::Frame> frames = encodedFrames(input, &why);
    QVERIFY2(!frames.isEmpty(), qPrintable(why));
    const QList<GifPlayback::Shown> expected {{0, shownMs.at(0)}, {1, shownMs.at(1)}};
    const QList<GifPlayback::Shown> played = GifPlayback::shown(frames, pictures);
    QVERIFY2(playsAlike(played, expected), qPrintable(shownText(played) + " for " + shownText(expected)));
    const QString difference = transparencyDifference(frames, pictures);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_GUILESS_MAIN(TestGifCompression)
#include "tst_gifcompression.moc"
