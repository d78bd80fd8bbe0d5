#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/toolprocess.h"
#include "platform/giftiming.h"
#include "platform/imagedecoder.h"
#include "platform/readerclient.h"
#include "support/fixtures.h"
#include "support/gifblocks.h"
#include "support/jobmanagerfixture.h"
#include "support/readertraps.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// An animation as a browser shows it: each frame the whole canvas, and how long it stays.
struct Composed
{
    QList<QImage> frames;
    QList<int> ms;
    int loops = -1; // how often it plays, 0 for ever
    QString error;
};

Composed composed(const QString &path)
{
    Composed animation;
    const bool read = ImageDecoder::readFrames(
        path, &animation.loops,
        [&](const QImage &frame, int ms) {
            animation.frames << frame.convertToFormat(QImage::Format_ARGB32);
            animation.ms << ms;
            return true;
        },
        &animation.error);
    if (!read && animation.error.isEmpty())
        animation.error = "no frames";
    return animation;
}

// The frame shown `ms` into the animation; -1 past its end.
qsizetype shownAt(const Composed &animation, qint64 ms)
{
    qint64 start = 0;
    for (qsizetype i = 0; i < animation.ms.size(); ++i) {
        start += animation.ms.at(i);
        if (ms < start)
            return i;
    }
    return -1;
}

// How two pictures differ: the first pixel shown in one and clear in the other
// (alpha read at GIF's half-way mark), or the mean difference of the colour
// channels of the pixels both show, past `meanLimit`. Empty when alike.
QString pictureDifference(const QImage &input, const QImage &output, double meanLimit)
{
    if (input.size() != output.size())
        return QString("a frame of %1 × %2 for one of %3 × %4")
            .arg(output.width())
            .arg(output.height())
            .arg(input.width())
            .arg(input.height());
    double sum = 0;
    qint64 shown = 0;
    for (int y = 0; y < input.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(input.constScanLine(y));
        const auto *out = reinterpret_cast<const QRgb *>(output.constScanLine(y));
        for (int x = 0; x < input.width(); ++x) {
            const bool inShown = qAlpha(in[x]) >= 128;
            if (inShown != (qAlpha(out[x]) >= 128))
                return QString("pixel (%1, %2) is %3 where the input's is %4")
                    .arg(x)
                    .arg(y)
                    .arg(inShown ? "clear" : "shown", inShown ? "shown" : "clear");
            if (!inShown)
                continue;
            sum += std::abs(qRed(in[x]) - qRed(out[x])) + std::abs(qGreen(in[x]) - qGreen(out[x]))
                + std::abs(qBlue(in[x]) - qBlue(out[x]));
            ++shown;
        }
    }
    const double mean = shown ? sum / shown / 3 : 0;
    if (mean > meanLimit)
        return QString("colours differ by %1 on average").arg(mean, 0, 'f', 1);
    return {};
}

// Whether the output shows, at the moment each input frame starts and just
// before it ends, the picture that input frame shows, and lasts as long.
QString timelineDifference(const Composed &input, const Composed &output, double meanLimit)
{
    if (!input.error.isEmpty() || input.frames.isEmpty())
        return "input: " + input.error;
    if (!output.error.isEmpty() || output.frames.isEmpty())
        return "output: " + output.error;
    qint64 start = 0;
    for (qsizetype i = 0; i < input.frames.size(); ++i) {
        for (const qint64 at : {start, start + input.ms.at(i) - 1}) {
            const qsizetype shown = shownAt(output, at);
            if (shown < 0)
                return QString("the output ends before input frame %1").arg(i + 1);
            const QString difference = pictureDifference(input.frames.at(i), output.frames.at(shown), meanLimit);
            if (!difference.isEmpty())
                return QString("at %1 ms (input frame %2, output frame %3): %4")
                    .arg(at)
                    .arg(i + 1)
                    .arg(shown + 1)
                    .arg(difference);
        }
        start += input.ms.at(i);
    }
    qint64 outputLength = 0;
    for (const int ms : output.ms)
        outputLength += ms;
    if (outputLength != start)
        return QString("the output lasts %1 ms, the input %2 ms").arg(outputLength).arg(start);
    if (output.loops != input.loops)
        return QString("the output plays %1 times, the input %2").arg(output.loops).arg(input.loops);
    return {};
}

// Distinct pictures: a gradient that turns, a box that moves and the number.
QStringList writePictures(const QString &dir, QSize size, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage picture(size, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, size.width(), size.height());
        gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 200, 230));
        gradient.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 160, 90));
        painter.fillRect(picture.rect(), gradient);
        const int box = std::max(4, size.height() / 4);
        painter.fillRect(QRect((i * 5) % std::max(1, size.width() - box), size.height() / 3, box, box), Qt::yellow);
        painter.setPen(Qt::black);
        painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(i + 1));
        painter.end();
        paths << QDir(dir).filePath(QString("p%1.png").arg(i + 1, 4, 10, QLatin1Char('0')));
        if (!picture.save(paths.last()))
            return {};
    }
    return paths;
}

enum class Format { gif, webp, apng };

// An animation of the pictures in `format` that plays `plays` times (0: for ever),
// made by the tools people make them with. GIF and WebP frames take turns at
// the delays given; ffmpeg's APNG has one rate.
QString
makeAnimation(const QString &dir, Format format, const QStringList &pictures, const QList<int> &delaysMs, int plays)
{
    QStringList arguments;
    QString out;
    bool made = false;
    switch (format) {
    case Format::gif: {
        // ffmpeg's GIF without dithering, which a lossy encoder smooths away
        // (ImageMagick takes minutes for a few hundred frames); its delays then
        // set frame by frame.
        out = QDir(dir).filePath("in.gif");
        made = Fixtures::run(Fixtures::toolPath("ffmpeg"),
                             {"-v", "error", "-y", "-framerate", "10", "-i",
                              QFileInfo(pictures.first()).dir().filePath("p%04d.png"), "-filter_complex",
                              "split[all][sample];[sample]palettegen[palette];[all][palette]paletteuse=dither=none",
                              "-loop",
                              QString::number(plays == 0       ? 0
                                                  : plays == 1 ? -1
                                                               : plays - 1),
                              out},
                             nullptr, 240000);
        std::optional<GifTiming> timing = made ? GifTiming::read(out) : std::nullopt;
        made = timing && timing->delays.size() == pictures.size();
        if (made) {
            for (qsizetype i = 0; i < pictures.size(); ++i)
                timing->delays[i] = delaysMs.at(i % delaysMs.size()) / 10;
            made = GifTiming::rewrite(out, *timing);
        }
        break;
    }
    case Format::webp:
        out = QDir(dir).filePath("in.webp");
        arguments << "-loop" << QString::number(plays) << "-lossless";
        for (qsizetype i = 0; i < pictures.size(); ++i)
            arguments << "-d" << QString::number(delaysMs.at(i % delaysMs.size())) << pictures.at(i);
        arguments << "-o" << out;
        made = Fixtures::run(Fixtures::toolPath("img2webp"), arguments, nullptr, 240000);
        break;
    case Format::apng:
        out = QDir(dir).filePath("in.png");
        // ffmpeg's "-plays" counts plays, 0 for ever.
        made = Fixtures::run(Fixtures::toolPath("ffmpeg"),
                             {"-v", "error", "-y", "-framerate", QString::number(1000.0 / delaysMs.first()), "-i",
                              QFileInfo(pictures.first()).dir().filePath("p%04d.png"), "-plays", QString::number(plays),
                              "-f", "apng", out},
                             nullptr, 240000);
        break;
    }
    return made ? out : QString();
}

} // namespace

class TestAnimationRoutes : public QObject, private JobManagerFixture
{
    Q_OBJECT

public:
    TestAnimationRoutes()
        : JobManagerFixture(240000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyFrameOnEveryRoute_data();
    void everyFrameOnEveryRoute();
    void clearingGifsShowEveryPicture_data();
    void clearingGifsShowEveryPicture();
    void pastTheWorkBoundSaysWhatToDo();

private:
    // The GIF route's own encode (the queue would keep an original that did not
    // shrink); why it failed, or nothing.
    QString encodeGif(const QString &input, const QString &output);
};

void TestAnimationRoutes::initTestCase()
{
    setUpProgram();
    QVERIFY(startNotificationDaemon());
    QVERIFY2(!Fixtures::toolPath("gifski").isEmpty(), "gifski is missing");
    QVERIFY2(ReaderClient::forwards(), "the reader process is missing");
}

void TestAnimationRoutes::init()
{
    setUpCase();
}

void TestAnimationRoutes::cleanup()
{
    QVERIFY(tearDownCase());
}

QString TestAnimationRoutes::encodeGif(const QString &input, const QString &output)
{
    const JobPtr j = job(input, OutputType(OutputType::GifCompress {VideoQuality::high()}));
    j->setOutputFileURL(QUrl::fromLocalFile(output));
    const std::unique_ptr<ToolProcess> process = CommandlineHelper::makeProcess(*j, m_manager->runContext());
    if (process->error())
        return process->error()->text;
    if (const std::optional<Failure> failure = process->run({}))
        return failure->text;
    if (process->exitCode() != 0)
        return QString("%1 ended with %2: %3")
            .arg(process->lastProgram())
            .arg(process->exitCode())
            .arg(QString::fromUtf8(process->lastMessages()));
    return {};
}

void TestAnimationRoutes::everyFrameOnEveryRoute_data()
{
    QTest::addColumn<Format>("from");
    QTest::addColumn<QString>("to"); // the output's extension
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("plays");
    QTest::addColumn<double>("meanLimit"); // how far lossy colours may stray on average
    const struct
    {
        Format from;
        const char *to;
        double meanLimit;
    } routes[] {{Format::gif, "gif", 8},   {Format::gif, "webp", 8}, {Format::gif, "png", 1},
                {Format::webp, "webp", 8}, {Format::webp, "png", 1}, {Format::apng, "webp", 8}};
    const char *names[] {"GIF", "WebP", "APNG"};
    const struct
    {
        QSize size;
        int frames;
        int plays;
    } shapes[] {{{48, 32}, 3, 0}, {{97, 61}, 12, 3}};
    for (const auto &route : routes) {
        for (const auto &shape : shapes) {
            QTest::addRow("%s to %s, %d frames of %d × %d", names[int(route.from)], route.to, shape.frames,
                          shape.size.width(), shape.size.height())
                << route.from << QString(route.to) << shape.size << shape.frames << shape.plays << route.meanLimit;
        }
    }
    // Long enough that holding every frame would show: with the reader's memory
    // limited to a fraction of what the frames take together, it still goes through.
    QTest::newRow("GIF to GIF, 200 frames of 640 × 360")
        << Format::gif << QString("gif") << QSize(640, 360) << 200 << 0 << 8.0;
}

// Every frame comes out as the input shows it, for as long, and the animation
// plays as often, whichever way it is converted.
void TestAnimationRoutes::everyFrameOnEveryRoute()
{
    QFETCH(Format, from);
    QFETCH(QString, to);
    QFETCH(QSize, size);
    QFETCH(int, frames);
    QFETCH(int, plays);
    QFETCH(double, meanLimit);
    const QString pictures = m_dir->filePath("pictures");
    QVERIFY(QDir().mkpath(pictures));
    const QStringList paths = writePictures(pictures, size, frames);
    QCOMPARE(paths.size(), frames);
    const QString input = makeAnimation(m_dir->path(), from, paths, {100, 200, 70, 500}, plays);
    QVERIFY(!input.isEmpty());
    const Composed shown = composed(input);
    QCOMPARE(shown.frames.size(), frames);

    // 200 frames of 640 × 360 take 184 MB together; one canvas takes 0.9 MB.
    const qint64 limit = ReaderClient::memoryLimitBytes();
    if (frames >= 200) {
        ReaderClient::endIdleReaders();
        ReaderClient::setLimits(qint64(160) << 20, ReaderClient::processorSeconds());
    }
    const auto restore = qScopeGuard([&] {
        ReaderClient::endIdleReaders();
        ReaderClient::setLimits(limit, ReaderClient::processorSeconds());
    });
    QString output;
    if (to == "gif") {
        output = m_dir->filePath("out.gif");
        const QString why = encodeGif(input, output);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    } else {
        OutputType::Image options;
        options.imageFormat = to == "webp" ? ImageFormat::webp : ImageFormat::png;
        options.imageQuality = ImageQuality::highest;
        const JobPtr j = job(input, OutputType(options), OutputFolder::nested);
        m_manager->setJobs({j});
        QVERIFY(runToEnd());
        QVERIFY2(!j->error(), qPrintable(j->error().value_or(QString())));
        output = j->outputFileURL().toLocalFile();
    }
    QCOMPARE(QFileInfo(output).suffix(), to);
    const QString difference = timelineDifference(shown, composed(output), meanLimit);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

namespace {

// A picture of up to `colours` palette entries over the whole screen, index by
// index in diagonal bands, so that neighbouring pixels differ.
QByteArray bands(QSize screen, int colours, int shift = 0)
{
    QByteArray pixels(screen.width() * screen.height(), Qt::Uninitialized);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x)
            pixels[y * screen.width() + x] = char((x / 2 + y + shift) % colours);
    }
    return pixels;
}

// The pixels with the rectangle set to `index`.
QByteArray withRect(QByteArray pixels, QSize screen, const QRect &rect, int index)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            pixels[y * screen.width() + x] = char(index);
    }
    return pixels;
}

} // namespace

void TestAnimationRoutes::clearingGifsShowEveryPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QSize screen(64, 48);
    const QRect whole(QPoint(0, 0), screen);
    // Index 255 is the transparent one; the pictures use the 255 before it.
    const int clear = 255;

    // Each picture whole, each cleared after it is shown, and every other one
    // with a hole: most of its pixels are those of the picture before.
    const QByteArray full = bands(screen, 255);
    const QByteArray holed = withRect(full, screen, QRect(8, 8, 20, 12), clear);
    QTest::newRow("a picture of 255 colours with a hole every other frame")
        << GifBlocks::write(screen,
                            {{whole, full, 30, 2, {}, false, {}},
                             {whole, holed, 30, 2, {}, false, {}},
                             {whole, full, 30, 2, {}, false, {}},
                             {whole, withRect(full, screen, QRect(30, 20, 30, 20), clear), 30, 2, {}, false, {}}},
                            clear);

    // A banner of eight colours whose words blink: the words' pixels clear, the
    // rest of the banner is the same in every frame.
    const QSize banner(80, 60);
    const QByteArray ground = bands(banner, 8);
    QByteArray words = withRect(ground, banner, QRect(10, 20, 60, 6), 1);
    words = withRect(words, banner, QRect(10, 32, 40, 6), 2);
    QByteArray blinked = withRect(words, banner, QRect(10, 20, 60, 6), clear);
    blinked = withRect(blinked, banner, QRect(10, 32, 40, 6), clear);
    const QRect all(QPoint(0, 0), banner);
    QTest::newRow("an eight-colour banner whose words blink")
        << GifBlocks::write(banner,
                            {{all, words, 50, 2, {}, false, {}},
                             {all, blinked, 50, 2, {}, false, {}},
                             {all, words, 50, 2, {}, false, {}},
                             {all, blinked, 50, 2, {}, false, {}}},
                            clear);

    // A sprite drawn over a clear ground and restored away (disposal 3), then a
    // frame that clears its own rectangle (2): what stays and what goes differ.
    const QRect sprite(10, 10, 12, 12);
    QTest::newRow("a sprite restored away over a clear ground") << GifBlocks::write(
        screen,
        {GifBlocks::filled(QRect(0, 0, 64, 24), 3, 40, 1), GifBlocks::filled(sprite, 1, 40, 3),
         GifBlocks::filled(sprite.translated(20, 14), 2, 40, 2), GifBlocks::filled(QRect(0, 24, 64, 24), 4, 40, 1)},
        clear);
}

// GIFs whose frames clear pixels: each output frame, composed as a browser
// composes it, shows what the input's frame shows at that moment, every pixel
// clear where the input's is and shown where it is shown.
void TestAnimationRoutes::clearingGifsShowEveryPicture()
{
    QFETCH(QByteArray, bytes);
    const QString input = m_dir->filePath("in.gif");
    QVERIFY(Fixtures::writeFile(input, bytes));
    const QString output = m_dir->filePath("out.gif");
    const QString why = encodeGif(input, output);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const QString difference = timelineDifference(composed(input), composed(output), 6);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Work no real animation reaches is refused before any frame is decoded, and
// the reason says the numbers, the limit and what the user can do.
void TestAnimationRoutes::pastTheWorkBoundSaysWhatToDo()
{
    const QString input = m_dir->filePath("long.webp");
    const QByteArray bytes = ReaderTraps::pixelFramesWebP({1920, 1080}, 12000);
    QVERIFY(Fixtures::writeFile(input, bytes));
    OutputType::Image options;
    options.imageFormat = ImageFormat::png;
    const JobPtr j = job(input, OutputType(options), OutputFolder::nested);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QCOMPARE(j->error().value_or(QString()),
             QString("“long.webp” is too large to convert: 12000 frames of 1920 × 1080 pixels come to 24.9 billion "
                     "pixels, more than the 20 billion an animation may have. Cut it to fewer frames or make it "
                     "smaller, then try again."));
    QVERIFY(!QFileInfo::exists(j->outputFileURL().toLocalFile()));
    QCOMPARE(Fixtures::readFile(input), bytes);
}

QTEST_MAIN(TestAnimationRoutes)
#include "tst_animationroutes.moc"
