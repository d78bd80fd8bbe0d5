#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/toolprocess.h"
#include "support/fixtures.h"
#include "support/gifblocks.h"
#include "support/gifplayback.h"
#include "support/jobmanagerfixture.h"
#include "support/webpframes.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QtTest>

namespace {

constexpr int kDelay = 20; // centiseconds, every frame of the fixtures

// A picture as browsers show it, written out here by hand: transparent, with
// rectangles of one palette colour, or of the colours of `indices` row by row.
struct Area
{
    QRect rect;
    int index = -1; // one colour, or -1 for `indices`
    QByteArray indices;
};

QImage shownPicture(QSize screen, const QList<Area> &areas)
{
    QImage picture(screen, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (const Area &area : areas) {
        for (int y = 0; y < area.rect.height(); ++y) {
            for (int x = 0; x < area.rect.width(); ++x) {
                const int index = area.index >= 0 ? area.index : quint8(area.indices.at(y * area.rect.width() + x));
                const QPoint at = area.rect.topLeft() + QPoint(x, y);
                if (picture.rect().contains(at))
                    picture.setPixel(at, GifBlocks::paletteColour(index));
            }
        }
    }
    return picture;
}

// All 256 indices, each once, in a square of 16 × 16: no index is left free to name transparent.
QByteArray everyIndex()
{
    QByteArray indices(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        indices[i] = char(i);
    return indices;
}

GifBlocks::Image imageOf(const Area &area, int disposal)
{
    GifBlocks::Image image = area.index >= 0 ? GifBlocks::filled(area.rect, area.index, kDelay, disposal)
                                             : GifBlocks::Image {area.rect, area.indices, kDelay, disposal, {}};
    return image;
}

// How `shown` differs from `expected`: the first pixel that shows where the
// other is clear or the other way round, or colours further apart on average
// than a lossy encoder takes them (a single pixel among others of another hue
// blurs); empty when alike.
QString pixelDifference(const QImage &shown, const QImage &expected)
{
    if (shown.size() != expected.size())
        return QString("%1 × %2 for %3 × %4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    qint64 apart = 0;
    qint64 pixels = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if ((qAlpha(p) >= 128) != (qAlpha(q) >= 128))
                return QString("(%1, %2) %3 for %4")
                    .arg(x)
                    .arg(y)
                    .arg(qAlpha(p) >= 128 ? "shown" : "clear", qAlpha(q) >= 128 ? "shown" : "clear");
            if (qAlpha(q) >= 128) {
                apart += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
                ++pixels;
            }
        }
    }
    if (pixels > 0 && apart / pixels > 3 * 20)
        return QString("colours %1 apart on average").arg(apart / pixels / 3);
    return {};
}

} // namespace

Q_DECLARE_METATYPE(GifBlocks::Image)

// GIFs whose frames ffmpeg's reader composes otherwise than browsers (a first
// frame that restores the canvas before it, a clear to the background colour
// with every index in use, a frame off the screen, interlaced rows): every
// route shows each frame as browsers do, judged frame by frame against the
// pictures written out here, the outputs read by readers other than ours. A
// still made into a PNG shows its one frame as browsers do too.
class TestGifComposition : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestGifComposition()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void framesShowAsBrowsersCompose_data();
    void framesShowAsBrowsersCompose();

private:
    void addRows(const char *route);
};

void TestGifComposition::initTestCase()
{
    setUpProgram();
    QVERIFY(startNotificationDaemon());
    QVERIFY2(!Fixtures::toolPath("gifski").isEmpty(), "gifski is missing");
}

void TestGifComposition::init()
{
    setUpCase();
}

void TestGifComposition::cleanup()
{
    QVERIFY(tearDownCase());
}

void TestGifComposition::addRows(const char *route)
{
    const QSize screen(32, 16);
    const Area red {QRect(QPoint(0, 0), screen), 1};
    const Area blueSquare {QRect(12, 4, 8, 8), 2};
    const Area greenCorner {QRect(0, 0, 4, 4), 3};
    const Area every {QRect(0, 0, 16, 16), -1, everyIndex()};
    const Area everyRight {QRect(16, 0, 16, 16), -1, everyIndex()};
    const auto row = [&](const QString &name, const QList<GifBlocks::Image> &images, const QList<QImage> &shown) {
        QTest::addRow("%s: %s", route, qPrintable(name))
            << GifBlocks::write(screen, images) << shown << QString::fromLatin1(route);
    };

    row("the first frame restores the blank canvas", {imageOf(red, 3), imageOf(blueSquare, 1)},
        {shownPicture(screen, {red}), shownPicture(screen, {blueSquare})});
    GifBlocks::Image interlaced = imageOf(every, 3);
    interlaced.interlaced = true;
    row("an interlaced first frame restores the blank canvas", {interlaced, imageOf(blueSquare, 1)},
        {shownPicture(screen, {every}), shownPicture(screen, {blueSquare})});
    row("a first frame of every index on half the screen", {imageOf(every, 1), imageOf(everyRight, 1)},
        {shownPicture(screen, {every}), shownPicture(screen, {every, everyRight})});
    row("a frame of every index cleared", {imageOf(every, 2), imageOf(greenCorner, 1)},
        {shownPicture(screen, {every}), shownPicture(screen, {greenCorner})});
    row("a frame outside the screen after a restore",
        {imageOf(red, 3), imageOf({QRect(40, 0, 8, 8), 2}, 1), imageOf(greenCorner, 1)},
        {shownPicture(screen, {red}), shownPicture(screen, {}), shownPicture(screen, {greenCorner})});
}

void TestGifComposition::framesShowAsBrowsersCompose_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QImage>>("shown"); // each frame as browsers show it, kDelay each
    QTest::addColumn<QString>("route");
    addRows("GIF");
    addRows("WebP");
    // A still: its one picture on half the screen, the rest clear.
    const QSize screen(32, 16);
    const Area every {QRect(0, 0, 16, 16), -1, everyIndex()};
    for (const char *route : {"GIF", "PNG"})
        QTest::addRow("%s: a still of every index on half the screen", route)
            << GifBlocks::write(screen, {imageOf(every, 1)}) << QList<QImage> {shownPicture(screen, {every})}
            << QString::fromLatin1(route);
}

void TestGifComposition::framesShowAsBrowsersCompose()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QImage>, shown);
    QFETCH(QString, route);
    const QString input = m_dir->filePath("in.gif");
    QVERIFY(Fixtures::writeFile(input, bytes));

    QList<QImage> frames;
    if (route == "GIF") {
        // The route's own encode (so small a GIF rarely shrinks, and the queue would keep the original).
        const JobPtr j = job(input, OutputType(OutputType::GifCompress {VideoQuality::high()}), OutputFolder::nested);
        const QString output = j->outputFileURL().toLocalFile();
        QVERIFY(QDir().mkpath(QFileInfo(output).path()));
        const std::unique_ptr<ToolProcess> process = CommandlineHelper::makeProcess(*j, m_manager->runContext());
        QVERIFY(!process->error());
        const std::optional<Failure> failure = process->run({});
        QVERIFY2(!failure, qPrintable(failure ? failure->text : QString()));
        // Qt's reader, not ours; each output frame stands for as many input frames as its time holds.
        for (const GifPlayback::Frame &frame : GifPlayback::frames(output)) {
            const int steps = shown.size() == 1 ? 1 : std::max(1, frame.ms / (kDelay * 10));
            for (int i = 0; i < steps; ++i)
                frames << frame.image;
        }
    } else {
        const bool webp = route == "WebP";
        const JobPtr j = job(input, image(webp ? ImageFormat::webp : ImageFormat::png), OutputFolder::nested);
        m_manager->setJobs({j});
        QVERIFY(runToEnd());
        QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
        const QString output = j->outputFileURL().toLocalFile();
        // libwebp's own decoder; Qt's PNG reader.
        frames = webp ? WebPFrames::composited(output) : QList<QImage> {QImage(output, "PNG")};
    }
    QCOMPARE(frames.size(), shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QString difference = pixelDifference(frames.at(i), shown.at(i));
        QVERIFY2(difference.isEmpty(), qPrintable(QString("frame %1: %2").arg(i + 1).arg(difference)));
    }
}

QTEST_MAIN(TestGifComposition)
#include "tst_gifcomposition.moc"
