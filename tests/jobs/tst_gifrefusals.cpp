#include "core/toolpathsettings.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "support/fixtures.h"
#include "support/gifblocks.h"
#include "support/gifchecks.h"
#include "support/jobmanagerfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two small pictures on a screen of `screen`: the bytes a few kilobytes, the
// frames once decoded as large as the screen.
QByteArray tinyFramesOn(QSize screen, int frames = 2)
{
    QList<GifBlocks::Image> images;
    for (int i = 0; i < frames; ++i)
        images << GifBlocks::filled(QRect(0, 0, 8, 8), i + 1, 20);
    return GifBlocks::write(screen, images);
}

} // namespace

using GifChecks::gifFacts;

Q_DECLARE_METATYPE(OutputType)
Q_DECLARE_METATYPE(FailureKind)
Q_DECLARE_METATYPE(Failure)

// GIFs the main queue refuses or fails, with "Remove input files after
// compressing" on: cut, damaged, past the bounds of what a tool may take, or
// without a frame to show. Each says why, writes nothing and stays as it was.
class TestGifRefusals : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestGifRefusals()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    void init() { setUpCase(); }
    void cleanup() { QVERIFY(tearDownCase()); }
    void cutGifsFailAndStay_data();
    void cutGifsFailAndStay();
    void gifsRefusedBeforeAnyTool_data();
    void gifsRefusedBeforeAnyTool();
    void undecodablePicturesFailAndStay_data();
    void undecodablePicturesFailAndStay();
    void gifsWithoutFramesSayWhy_data();
    void gifsWithoutFramesSayWhy();

private:
    QTemporaryDir m_sources; // GIFs made once for every case
};

void TestGifRefusals::initTestCase()
{
    setUpProgram();
    QVERIFY(startNotificationDaemon());
    QVERIFY2(!Fixtures::toolPath("gifski").isEmpty(), "gifski is missing");
}

void TestGifRefusals::cutGifsFailAndStay_data()
{
    // The input: ffmpeg's GIF of `frames` frames, cut to `share` of its bytes or
    // with `edit` applied, worked on by the route `type`.
    QTest::addColumn<int>("frames");
    QTest::addColumn<double>("share");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<OutputType>("type");
    QTest::addColumn<QString>("reason"); // empty: the GIF is whole
    const QString cut = "“in.gif” cannot be read as a whole image: its data ends before the picture does";
    const QString damaged = "“in.gif” cannot be read as a whole image: its data is damaged";
    const OutputType gifski(OutputType::GifCompress {VideoQuality::high()});
    const QList<std::pair<const char *, OutputType>> routes {{"GIF", gifski},
                                                             {"WebP", image(ImageFormat::webp)},
                                                             {"PNG", image(ImageFormat::png)},
                                                             {"JPEG", image(ImageFormat::jpg)}};
    for (const auto &[name, type] : routes) {
        for (const double share : {0.5, 0.99})
            QTest::addRow("animation cut at %d %% to %s", int(share * 100), name)
                << 8 << share << QString() << type << cut;
    }
    QTest::newRow("still cut at 50 % to GIF") << 1 << 0.5 << QString() << gifski << cut;
    QTest::newRow("still cut at 99 % to GIF") << 1 << 0.99 << QString() << gifski << cut;
    QTest::newRow("still cut at 99 % to PNG") << 1 << 0.99 << QString() << image(ImageFormat::png) << cut;
    // No complete image at all: ffmpeg fails, and the input's own damage is the reason.
    QTest::newRow("animation cut before its first image")
        << 8 << 1.0 << QString("before the first image") << gifski << cut;
    QTest::newRow("animation cut in its first image") << 8 << 1.0 << QString("in the first image") << gifski << cut;
    QTest::newRow("trailer before any image") << 8 << 1.0 << QString("trailer before any image") << gifski << damaged;
    QTest::newRow("trailer before any image to PNG")
        << 8 << 1.0 << QString("trailer before any image") << image(ImageFormat::png) << damaged;
    // Every image whole, only the trailer missing: compressed.
    QTest::newRow("animation without its trailer") << 8 << 1.0 << QString("no trailer") << gifski << QString();
    QTest::newRow("still without its trailer to PNG")
        << 1 << 1.0 << QString("no trailer") << image(ImageFormat::png) << QString();
}

// With "Remove input files after compressing" on: a cut GIF fails with its
// reason, writes nothing and stays where it was, on every route; one whose
// images are all there compresses and goes to the Trash.
void TestGifRefusals::cutGifsFailAndStay()
{
    QFETCH(int, frames);
    QFETCH(double, share);
    QFETCH(QString, edit);
    QFETCH(OutputType, type);
    QFETCH(QString, reason);
    const QString made = QDir(m_sources.path()).filePath(QString("source %1.gif").arg(frames));
    if (!QFileInfo::exists(made))
        QVERIFY(!Fixtures::makeAnimatedGif(m_sources.path(), QFileInfo(made).fileName(), {96, 64}, frames).isEmpty());
    QByteArray bytes = Fixtures::readFile(made);
    const QList<qsizetype> images = GifBlocks::imageOffsets(bytes);
    QCOMPARE(images.size(), frames);
    bytes.truncate(qsizetype(bytes.size() * share));
    if (edit == "before the first image")
        bytes.truncate(images.first());
    else if (edit == "in the first image")
        bytes.truncate(images.first() + 40);
    else if (edit == "trailer before any image")
        bytes = bytes.left(images.first()) + '\x3B';
    else if (edit == "no trailer")
        bytes.chop(1);
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString input = QDir(dir).filePath("in.gif");
    QVERIFY(Fixtures::writeFile(input, bytes));

    const JobPtr j = job(input, type, OutputFolder::same, true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!reason.isEmpty()) {
        QCOMPARE(j->failure(), std::optional<Failure>(Failure {FailureKind::damaged, reason}));
        QVERIFY(!j->inputMovedToTrash());
        QCOMPARE(Fixtures::readFile(input), bytes);
        QCOMPARE(left, QStringList {"in.gif"});
    } else {
        QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
        QVERIFY(j->keptOriginal() || j->inputMovedToTrash());
        QVERIFY(gifFacts(j->outputFileURL().toLocalFile()).frames > 0);
    }
}

void TestGifRefusals::gifsRefusedBeforeAnyTool_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QString>("reason"); // empty: within the bound, so the tools run
    const QString large = "“%1” is too large to open (an animation of %2 pixels)";
    QTest::newRow("animation on a screen of 16000 × 16000")
        << tinyFramesOn({16000, 16000}) << "in.gif" << FailureKind::other << large.arg("in.gif", "16000 × 16000");
    QTest::newRow("animation on a screen of 11000 × 11000")
        << tinyFramesOn({11000, 11000}) << "in.gif" << FailureKind::other << large.arg("in.gif", "11000 × 11000");
    QTest::newRow("still on a screen of 16000 × 16000")
        << tinyFramesOn({16000, 16000}, 1) << "in.gif" << FailureKind::other
        << "“in.gif” is too large to open (16000 × 16000 pixels)";
    // The screen says little; an image that reaches far past it is what gets drawn.
    QByteArray past = tinyFramesOn({16, 16});
    const qsizetype second = GifBlocks::imageOffsets(past).at(1);
    past[second + 6] = char(0x30); // the image's width: 12296
    past[second + 8] = char(0x30); // and height
    QTest::newRow("an image far larger than the screen")
        << past << "in.gif" << FailureKind::other << large.arg("in.gif", "12296 × 12296");
    QTest::newRow("animation of 4000 × 4000 within the bounds")
        << tinyFramesOn({4000, 4000}) << "in.gif" << FailureKind::other << QString();
    // Within the decode bound, but gifski would take more than a tool may: ffmpeg,
    // which holds a few pictures, encodes them instead.
    QTest::newRow("animation of 8000 × 4000, past gifski's memory")
        << tinyFramesOn({8000, 4000}) << "in.gif" << FailureKind::other << QString();
    QTest::newRow("three frames on a screen of 8000 × 8000")
        << tinyFramesOn({8000, 8000}, 3) << "in.gif" << FailureKind::other << QString();
    // Frames are composed one at a time: only work no real animation reaches is refused.
    QTest::newRow("400 frames on a screen of 8000 × 8000")
        << tinyFramesOn({8000, 8000}, 400) << "in.gif" << FailureKind::other
        << "“in.gif” is too large to convert: 400 frames of 8000 × 8000 pixels come to 25.6 billion pixels, more "
           "than the 20 billion an animation may have. Cut it to fewer frames or make it smaller, then try again.";

    const QString notGif = "“in.gif” cannot be read: its data is damaged or is not what its name says";
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP"));
    QTest::newRow("a BMP named .gif") << bmp << "in.gif" << FailureKind::damaged << notGif;
    QTest::newRow("a page of HTML named .gif")
        << QByteArray("<html><body>Not found</body></html>") << "in.gif" << FailureKind::damaged << notGif;
}

// Refused by what the file states before ffmpeg or gifski starts (each would
// take gigabytes, or make a GIF of what is none); the input stays as it was.
void TestGifRefusals::gifsRefusedBeforeAnyTool()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(FailureKind, kind);
    QFETCH(QString, reason);
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString input = QDir(dir).filePath(name);
    QVERIFY(Fixtures::writeFile(input, bytes));
    // Stand-ins that only say they were started, so that no case can take the machine's memory.
    const QString starts = m_dir->filePath("starts.log");
    const QByteArray script = "#!/bin/sh\necho \"$0 $*\" >> '" + starts.toUtf8() + "'\nexit 1\n";
    ToolPathSettings::ffmpegPath.setValue(*m_defaults, Fixtures::standInTool(m_dir->path(), "ffmpeg", script));
    ToolPathSettings::gifskiPath.setValue(*m_defaults, Fixtures::standInTool(m_dir->path(), "gifski", script));

    const JobPtr j = job(input, OutputType(OutputType::GifCompress {VideoQuality::high()}), OutputFolder::same, true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QVERIFY(j->error());
    QVERIFY(!j->inputMovedToTrash());
    QCOMPARE(Fixtures::readFile(input), bytes);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {name});
    if (reason.isEmpty()) {
        QVERIFY(!Fixtures::recordedStarts(starts).isEmpty());
        return;
    }
    QCOMPARE(j->failure(), std::optional<Failure>(Failure {kind, reason}));
    QCOMPARE(Fixtures::recordedStarts(starts), QStringList());
}

void TestGifRefusals::undecodablePicturesFailAndStay_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("broken");
    QTest::addColumn<QByteArray>("lzw"); // the broken frame's data
    const auto codes = GifBlocks::nineBitCodes;
    QTest::newRow("a code past the table in frame 2 of 5") << 5 << 1 << codes({256, 1, 2, 3, 400, 1, 257});
    QTest::newRow("the end code before the last pixel of frame 1 of 2") << 2 << 0 << codes({256, 1, 2, 3, 257});
    QTest::newRow("a table code after a clear in frame 2 of 2") << 2 << 1 << codes({256, 259, 1, 257});
}

// With "Remove input files after compressing" on: a frame whose picture cannot
// be decoded makes the GIF damaged, whatever ffmpeg and gifski made of the rest.
void TestGifRefusals::undecodablePicturesFailAndStay()
{
    QFETCH(int, frames);
    QFETCH(int, broken);
    QFETCH(QByteArray, lzw);
    const QSize screen(64, 48);
    QList<GifBlocks::Image> images;
    for (int i = 0; i < frames; ++i) {
        QByteArray pixels(screen.width() * screen.height(), Qt::Uninitialized);
        for (int at = 0; at < pixels.size(); ++at)
            pixels[at] = char((at % screen.width() / 8 + at / screen.width() / 8 + i) % 5);
        images << GifBlocks::Image {QRect(QPoint(0, 0), screen), pixels, 50, 1, {}};
    }
    images[broken].lzw = lzw;
    const QByteArray bytes = GifBlocks::write(screen, images);
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString input = QDir(dir).filePath("in.gif");
    QVERIFY(Fixtures::writeFile(input, bytes));

    const JobPtr j = job(input, OutputType(OutputType::GifCompress {VideoQuality::high()}), OutputFolder::same, true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QCOMPARE(j->failure(),
             std::optional<Failure>(
                 Failure {FailureKind::damaged, "“in.gif” cannot be read as a whole image: its data is damaged"}));
    QVERIFY(!j->inputMovedToTrash());
    QCOMPARE(Fixtures::readFile(input), bytes);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {"in.gif"});
}

void TestGifRefusals::gifsWithoutFramesSayWhy_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<OutputType>("type");
    QTest::addColumn<Failure>("reason");
    const OutputType compress(OutputType::GifCompress {VideoQuality::high()});
    const Failure noPicture {FailureKind::noPicture, "“in.gif” holds no picture to compress or convert"};
    QList<GifBlocks::Image> outside {GifBlocks::filled(QRect(20, 0, 8, 8), 1, 20),
                                     GifBlocks::filled(QRect(24, 0, 8, 8), 2, 20)};
    QTest::newRow("every image right of its screen")
        << GifBlocks::write({16, 16}, outside) << "in.gif" << compress << noPicture;
    QTest::newRow("a screen of 0 × 0") << GifBlocks::write(
        {0, 0}, {GifBlocks::filled(QRect(0, 0, 8, 8), 1, 20), GifBlocks::filled(QRect(0, 0, 8, 8), 2, 20)})
                                       << "in.gif" << compress << noPicture;
    // ffmpeg decodes no frame of an animated WebP: no GIF is made of it.
    QTemporaryDir dir;
    const QString gif = dir.filePath("source.gif");
    const QString webp = dir.filePath("anim.webp");
    QVERIFY(Fixtures::writeFile(gif, tinyFramesOn({32, 24}, 3)));
    QVERIFY(Fixtures::run(Fixtures::toolPath("gif2webp"), {"-quiet", gif, "-o", webp}));
    QTest::newRow("an animated WebP asked for as GIF")
        << Fixtures::readFile(webp) << "anim.webp" << OutputType(OutputType::Gif {VideoQuality::high()})
        << Failure {FailureKind::unsupported, "ffmpeg cannot convert what “anim.webp” holds"};
}

// GIFs of which ffmpeg decodes no frame: the reason is about the input, never
// what gifski says when it is given no frames, nor that a GIF never made did
// not get smaller; nothing is written and the input stays.
void TestGifRefusals::gifsWithoutFramesSayWhy()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(OutputType, type);
    QFETCH(Failure, reason);
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString input = QDir(dir).filePath(name);
    QVERIFY(Fixtures::writeFile(input, bytes));
    const QString gifskiStarts = m_dir->filePath("gifski.log");
    ToolPathSettings::gifskiPath.setValue(*m_defaults, Fixtures::recordingTool(m_dir->path(), "gifski", gifskiStarts));

    const JobPtr j = job(input, type, OutputFolder::same, true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());

    QCOMPARE(j->failure(), std::optional<Failure>(reason));
    QVERIFY(!j->keptOriginal());
    QCOMPARE(Fixtures::recordedStarts(gifskiStarts), QStringList());
    QVERIFY(!j->inputMovedToTrash());
    QCOMPARE(Fixtures::readFile(input), bytes);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {name});
}

QTEST_GUILESS_MAIN(TestGifRefusals)
#include "tst_gifrefusals.moc"
