#include "jobs/filestatusstore.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "support/fixtures.h"
#include "support/gifblocks.h"
#include "support/jobmanagerfixture.h"
#include "support/privatesessionbus.h"
#include "support/webpframes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

// Multi-page and animated images through the main queue with the real tools:
// an output in the input's own format holds every page and frame of its input,
// or the original stays the result with the reason, and is never trashed for
// an output that holds less.
class TestPagesAndFrames : public QObject, protected JobManagerFixture
{
    Q_OBJECT
public:
    TestPagesAndFrames()
        : JobManagerFixture(180000)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyPageAndFrameOrTheOriginal_data();
    void everyPageAndFrameOrTheOriginal();
    void metadataKeepsEveryTiffPage();
    void animatedPNGKeepsItsFramesThroughMetadataAndProfile();
    void tinyAnimationToJPEGKeepsItsColour_data();
    void tinyAnimationToJPEGKeepsItsColour();
    void animationOnAPartlyDrawnCanvas_data();
    void animationOnAPartlyDrawnCanvas();

private:
    // The input of a case, made in `dir`: "tif" and "tiff" hold three pages of
    // different sizes, "apng" and "webp" five frames of 64 × 48 (200 ms each;
    // the WebP plays three times, the PNG for ever), "png" is a still image.
    static QString makeInput(const QString &dir, const QString &kind);
    // The size of every page or frame of the file, read by tools other than the
    // program's own readers; empty when none could read it.
    static QStringList pagesOf(const QString &path);
    // An animation's loop count and the duration of each frame: of a WebP as
    // webpinfo lists them, of a PNG from its acTL chunk and ffprobe's packets.
    static QStringList timingOf(const QString &path);
};

void TestPagesAndFrames::initTestCase()
{
    setUpProgram();
}

void TestPagesAndFrames::init()
{
    setUpCase();
}

void TestPagesAndFrames::cleanup()
{
    QVERIFY(tearDownCase());
}

QString TestPagesAndFrames::makeInput(const QString &dir, const QString &kind)
{
    const QString ffmpeg = Fixtures::toolPath("ffmpeg");
    const QStringList frames {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5", "-t", "1"};
    if (kind == "tif" || kind == "tiff") {
        // Uncompressed flat colours: the LZW output is smaller, so the original is not kept for its size.
        const QString path = QDir(dir).filePath("scan." + kind);
        return Fixtures::run(Fixtures::toolPath("convert"),
                             {"-size", "64x48", "xc:red", "-size", "32x32", "xc:green", "-size", "80x20", "xc:blue",
                              "-depth", "8", "-compress", "none", path})
            ? path
            : QString();
    }
    if (kind == "apng") {
        const QString path = QDir(dir).filePath("anim.png");
        return Fixtures::run(
                   ffmpeg, QStringList {"-v", "error", "-y"} + frames + QStringList {"-f", "apng", "-plays", "0", path})
            ? path
            : QString();
    }
    if (kind == "png")
        return Fixtures::makeImage(dir, "still.png");
    if (kind == "webp") {
        // Lossless noise, so that the lossy output is the smaller file.
        const QString path = QDir(dir).filePath("anim.webp");
        return Fixtures::run(ffmpeg,
                             {"-v", "error", "-y", "-f", "lavfi", "-i",
                              "testsrc=size=64x48:rate=5,noise=alls=40:allf=t", "-t", "1", "-c:v", "libwebp_anim",
                              "-lossless", "1", "-loop", "3", path})
            ? path
            : QString();
    }
    return {};
}

QStringList TestPagesAndFrames::pagesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(16);
    QString text;
    if (head.startsWith("RIFF")) {
        // webpinfo lists an ANMF chunk per frame of an animation; a still image has none.
        if (!Fixtures::run(Fixtures::toolPath("webpinfo"), {path}, &text))
            return {};
        const QSize canvas = QImageReader(path).size();
        const qsizetype frames = std::max<qsizetype>(text.count("Chunk ANMF"), 1);
        return QStringList(frames, QStringLiteral("%1x%2").arg(canvas.width()).arg(canvas.height()));
    }
    if (head.startsWith("\x89PNG")) {
        // ffmpeg decodes every frame of an animated PNG. Its demuxer is named: ffmpeg's
        // guess takes a PNG whose chunks before the pixels (metadata, a profile) run
        // past its first look for a still image.
        const QByteArray bytes = Fixtures::readFile(path);
        const qsizetype control = bytes.indexOf("acTL");
        const bool animated = control > 0 && control < bytes.indexOf("IDAT");
        QStringList arguments {"-v",
                               "error",
                               "-count_frames",
                               "-select_streams",
                               "v:0",
                               "-show_entries",
                               "stream=width,height,nb_read_frames",
                               "-of",
                               "csv=p=0",
                               path};
        if (animated)
            arguments = QStringList {"-f", "apng"} + arguments;
        if (!Fixtures::run(Fixtures::toolPath("ffprobe"), arguments, &text))
            return {};
        const QStringList fields = text.trimmed().split(',');
        if (fields.size() != 3)
            return {};
        return QStringList(fields[2].toInt(), fields[0] + 'x' + fields[1]);
    }
    if (!Fixtures::run(Fixtures::toolPath("identify"), {"-format", "%wx%h\n", path}, &text))
        return {};
    return text.split('\n', Qt::SkipEmptyParts);
}

QStringList TestPagesAndFrames::timingOf(const QString &path)
{
    QString text;
    const QByteArray bytes = Fixtures::readFile(path);
    if (bytes.startsWith("\x89PNG")) {
        // acTL: frame count, then plays (0: for ever).
        const qsizetype at = bytes.indexOf("acTL");
        if (at < 0
            || !Fixtures::run(
                Fixtures::toolPath("ffprobe"),
                {"-f", "apng", "-v", "error", "-show_entries", "packet=duration_time", "-of", "csv=p=0", path}, &text))
            return {};
        QStringList timing {QStringLiteral("Loop count %1").arg(qFromBigEndian<quint32>(bytes.constData() + at + 8))};
        for (const QString &seconds : text.split('\n', Qt::SkipEmptyParts))
            timing << QStringLiteral("Duration %1").arg(qRound(seconds.toDouble() * 1000));
        return timing;
    }
    if (!Fixtures::run(Fixtures::toolPath("webpinfo"), {path}, &text))
        return {};
    QStringList timing;
    static const QRegularExpression lines(R"((Loop count|Duration)\s*:\s*(\d+))");
    for (auto match = lines.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        timing << line.captured(1) + ' ' + line.captured(2);
    }
    return timing;
}

void TestPagesAndFrames::everyPageAndFrameOrTheOriginal_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ImageFormat>("format");
    QTest::addColumn<int>("percent"); // of the size; 100 keeps it
    QTest::addColumn<OutputFolder>("folder");
    QTest::addColumn<bool>("removeInput");
    QTest::addColumn<QString>("extension"); // of the output; empty when the original is kept
    QTest::addColumn<QStringList>("pages");

    const QStringList scan {"64x48", "32x32", "80x20"};
    const QStringList frames(5, "64x48");
    QTest::newRow("3-page .tif") << "tif" << ImageFormat::same << 100 << OutputFolder::same << true << "tif" << scan;
    QTest::newRow("3-page .tif at half size") << "tif" << ImageFormat::same << 50 << OutputFolder::same << false
                                              << "tif" << QStringList {"32x24", "16x16", "40x10"};
    QTest::newRow("3-page .tiff") << "tiff" << ImageFormat::same << 100 << OutputFolder::same << true << "tiff" << scan;
    QTest::newRow("3-page .tiff into a subfolder")
        << "tiff" << ImageFormat::same << 100 << OutputFolder::nested << true << "tiff" << scan;
    QTest::newRow("3-page .tif to JPEG, as chosen")
        << "tif" << ImageFormat::jpg << 100 << OutputFolder::same << false << "jpg" << QStringList {"64x48"};
    QTest::newRow("animated PNG") << "apng" << ImageFormat::same << 100 << OutputFolder::same << true << "" << frames;
    QTest::newRow("animated PNG at half size")
        << "apng" << ImageFormat::same << 50 << OutputFolder::same << true << "" << frames;
    QTest::newRow("animated PNG to PNG") << "apng" << ImageFormat::png << 100 << OutputFolder::same << true << ""
                                         << frames;
    QTest::newRow("animated PNG into a subfolder")
        << "apng" << ImageFormat::same << 100 << OutputFolder::nested << true << "" << frames;
    QTest::newRow("animated PNG to JPEG, as chosen")
        << "apng" << ImageFormat::jpg << 100 << OutputFolder::same << false << "jpg" << QStringList {"64x48"};
    QTest::newRow("animated WebP") << "webp" << ImageFormat::webp << 100 << OutputFolder::same << true << "webp"
                                   << frames;
    QTest::newRow("animated WebP, same format")
        << "webp" << ImageFormat::same << 100 << OutputFolder::same << true << "webp" << frames;
    QTest::newRow("animated WebP at half size")
        << "webp" << ImageFormat::webp << 50 << OutputFolder::same << false << "webp" << QStringList(5, "32x24");
    QTest::newRow("animated WebP to JPEG, as chosen")
        << "webp" << ImageFormat::jpg << 100 << OutputFolder::same << false << "jpg" << QStringList {"64x48"};
    QTest::newRow("animated WebP to PNG")
        << "webp" << ImageFormat::png << 100 << OutputFolder::same << true << "png" << frames;
    QTest::newRow("animated WebP to PNG at half size")
        << "webp" << ImageFormat::png << 50 << OutputFolder::same << false << "png" << QStringList(5, "32x24");
    QTest::newRow("animated PNG to WebP")
        << "apng" << ImageFormat::webp << 100 << OutputFolder::same << true << "webp" << frames;
    QTest::newRow("animated PNG to WebP at half size")
        << "apng" << ImageFormat::webp << 50 << OutputFolder::nested << true << "webp" << QStringList(5, "32x24");
    QTest::newRow("animated PNG to AVIF, first frame")
        << "apng" << ImageFormat::avif << 100 << OutputFolder::same << false << "avif" << QStringList {"64x48"};
    QTest::newRow("animated WebP to AVIF, first frame")
        << "webp" << ImageFormat::avif << 100 << OutputFolder::same << false << "avif" << QStringList {"64x48"};
    QTest::newRow("still PNG to WebP") << "png" << ImageFormat::webp << 100 << OutputFolder::same << false << "webp"
                                       << QStringList {"64x48"};
}

void TestPagesAndFrames::everyPageAndFrameOrTheOriginal()
{
    QFETCH(QString, kind);
    QFETCH(ImageFormat, format);
    QFETCH(int, percent);
    QFETCH(OutputFolder, folder);
    QFETCH(bool, removeInput);
    QFETCH(QString, extension);
    QFETCH(QStringList, pages);

    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString input = makeInput(dir, kind);
    QVERIFY(!input.isEmpty());
    const QStringList inputPages = pagesOf(input);
    QCOMPARE(inputPages.size(), kind.startsWith("tif") ? 3 : kind == "png" ? 1 : 5);
    const QByteArray original = Fixtures::readFile(input);
    // The input is gone from its place once it is in the Trash.
    QVERIFY(QFile::copy(input, m_dir->filePath("reference." + QFileInfo(input).suffix())));

    OutputType::Image options;
    options.imageFormat = format;
    if (percent != 100) {
        options.imageSize = ImageSize::percentage;
        options.imageSizeValue = percent;
    }
    const JobPtr j = Job::create(QUrl::fromLocalFile(input), OutputType(options), folder, QString(), QString(),
                                 QString(), removeInput);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    const QString output = j->outputFileURL().toLocalFile();
    const std::optional<FileStatus> status = FileStatusStore::shared().status(QUrl::fromLocalFile(input));

    if (extension.isEmpty()) {
        // The original stands as the result with the reason, and stays where it was.
        QVERIFY(j->keptOriginal());
        QCOMPARE(Fixtures::readFile(input), original);
        QCOMPARE(Fixtures::readFile(output), original);
        QCOMPARE(pagesOf(output), pages);
        const QString reason = j->keepOriginalReason().value_or("");
        QVERIFY2(reason.contains(QFileInfo(input).fileName()) && reason.contains("5 frames"), qPrintable(reason));
        QCOMPARE(status, std::optional<FileStatus>(FileStatus::keptOriginal(reason)));
        QCOMPARE(folder == OutputFolder::same, j->isOutputSameAsInput());
    } else {
        QVERIFY(!j->keptOriginal());
        QCOMPARE(QFileInfo(output).suffix(), extension);
        QCOMPARE(pagesOf(output), pages);
        QCOMPARE(status->kind(), FileStatus::Kind::Compressed);
        // An animation keeps its timing, whatever its format.
        if (pages.size() > 1 && (extension == "webp" || extension == "png")) {
            const QStringList timing = timingOf(output);
            QCOMPARE(timing.size(), pages.size() + 1);
            QCOMPARE(timing, timingOf(m_dir->filePath("reference." + QFileInfo(input).suffix())));
        }
        // The input goes only for an output that holds all of it (which may then take its name).
        QCOMPARE(j->inputMovedToTrash(), removeInput);
        if (!removeInput)
            QCOMPARE(Fixtures::readFile(input), original);
    }
    // Nothing half-made is left beside the input.
    QStringList expected;
    if (!j->inputMovedToTrash())
        expected << QFileInfo(input).fileName();
    if (folder == OutputFolder::same && !j->isOutputSameAsInput())
        expected << QFileInfo(output).fileName();
    expected.sort();
    QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    QCOMPARE(left, expected);
}

// exiv2 rewrites a TIFF with no more than four of its pages: the metadata copy
// gives way to the pages.
void TestPagesAndFrames::metadataKeepsEveryTiffPage()
{
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString input = QDir(dir).filePath("book.tif");
    QVERIFY(Fixtures::run(Fixtures::toolPath("convert"),
                          {"-size", "48x48", "xc:red", "xc:green", "xc:blue", "xc:yellow", "xc:white", "xc:black",
                           "-depth", "8", "-compress", "none", input}));
    // exiftool keeps every page where it writes.
    QVERIFY(Fixtures::run(Fixtures::toolPath("exiftool"), {"-q", "-overwrite_original", "-Artist=Someone", input}));
    QCOMPARE(pagesOf(input).size(), 6);
    m_defaults->setValue("retainImageMetadata", true);

    const JobPtr j = job(input, image());
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    QVERIFY(!j->keptOriginal());
    QCOMPARE(pagesOf(j->outputFileURL().toLocalFile()), QStringList(6, "48x48"));
}

// The metadata copy and the colour profile are written into the animated PNG
// after it is made: neither may cost it a frame.
void TestPagesAndFrames::animatedPNGKeepsItsFramesThroughMetadataAndProfile()
{
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString input = makeInput(dir, "webp");
    QVERIFY(!input.isEmpty());
    QVERIFY(Fixtures::run(Fixtures::toolPath("exiftool"),
                          {"-q", "-overwrite_original", "-Artist=Someone",
                           "-ICC_Profile<=/usr/share/color/icc/ghostscript/a98.icc", input}));
    QVERIFY(!Fixtures::exiftool(input).value("ProfileDescription").toString().isEmpty());
    m_defaults->setValue("retainImageMetadata", true);
    m_defaults->setValue("preserveColorProfile", true);

    const JobPtr j = job(input, image(ImageFormat::png));
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    const QString output = j->outputFileURL().toLocalFile();
    QCOMPARE(pagesOf(output), QStringList(5, "64x48"));
    const QJsonObject tags = Fixtures::exiftool(output);
    QCOMPARE(tags.value("Artist").toString(), QString("Someone"));
    QCOMPARE(tags.value("ProfileDescription"), Fixtures::exiftool(input).value("ProfileDescription"));
}

void TestPagesAndFrames::tinyAnimationToJPEGKeepsItsColour_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("size");
    for (const QString format : {"apng", "webp"})
        for (const QSize size : {QSize(1, 1), QSize(1, 2), QSize(2, 1)})
            QTest::addRow("%s %dx%d", qPrintable(format), size.width(), size.height()) << format << size;
}

// A red animation of one or two pixels with an alpha channel, made into a JPEG, stays red.
void TestPagesAndFrames::tinyAnimationToJPEGKeepsItsColour()
{
    QFETCH(QString, format);
    QFETCH(QSize, size);
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString input = QDir(dir).filePath(format == "apng" ? "dot.png" : "dot.webp");
    // Two frames of red, partly see-through, so that the file has an alpha channel.
    const QString dot = QStringLiteral("color=red@%2:s=%1:r=5:d=0.4,format=rgba")
                            .arg(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    const QStringList source {"-v",
                              "error",
                              "-y",
                              "-f",
                              "lavfi",
                              "-i",
                              dot.arg("0.8") + "[a];" + dot.arg("0.9") + "[b];[a][b]concat,format=rgba[out0]"};
    const QStringList encoding = format == "apng"
        ? QStringList {"-f", "apng", "-plays", "0", input}
        : QStringList {"-c:v", "libwebp_anim", "-lossless", "1", "-loop", "0", input};
    QVERIFY(Fixtures::run(Fixtures::toolPath("ffmpeg"), source + encoding));
    QVERIFY(pagesOf(input).size() > 1);

    OutputType::Image options;
    options.imageFormat = ImageFormat::jpg;
    const JobPtr j = Job::create(QUrl::fromLocalFile(input), OutputType(options), OutputFolder::same, QString(),
                                 QString(), QString(), false);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    const QImage output(j->outputFileURL().toLocalFile(), "JPEG");
    QCOMPARE(output.size(), size);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb pixel = output.pixel(x, y);
            QVERIFY2(qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60, qPrintable(QColor(pixel).name()));
        }
}

// Each frame of an animation as the whole canvas in RGBA: of a WebP as libwebp
// composes it, of an animated PNG as ffmpeg's decoder does.
static QList<QImage> composedFrames(const QString &path)
{
    if (!Fixtures::readFile(path).startsWith("\x89PNG"))
        return WebPFrames::composited(path);
    const QSize size = QImageReader(path).size();
    QString text;
    if (size.isEmpty()
        || !Fixtures::run(Fixtures::toolPath("ffmpeg"),
                          {"-v", "error", "-f", "apng", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgba",
                           QDir(QFileInfo(path).path()).filePath("frames.rgba")},
                          &text))
        return {};
    const QByteArray pixels = Fixtures::readFile(QDir(QFileInfo(path).path()).filePath("frames.rgba"));
    QFile::remove(QDir(QFileInfo(path).path()).filePath("frames.rgba"));
    const qsizetype frameBytes = qsizetype(size.width()) * size.height() * 4;
    QList<QImage> frames;
    for (qsizetype at = 0; at + frameBytes <= pixels.size(); at += frameBytes)
        frames << QImage(reinterpret_cast<const uchar *>(pixels.constData() + at), size.width(), size.height(),
                         size.width() * 4, QImage::Format_RGBA8888)
                      .copy();
    return frames;
}

void TestPagesAndFrames::animationOnAPartlyDrawnCanvas_data()
{
    QTest::addColumn<ImageFormat>("format");
    QTest::addColumn<QString>("extension");
    QTest::newRow("to PNG") << ImageFormat::png << "png";
    QTest::newRow("to WebP") << ImageFormat::webp << "webp";
    QTest::newRow("in its own format") << ImageFormat::same << "webp";
}

// A WebP without alpha whose first frame covers part of its canvas (as
// gif2webp -mixed makes of such a GIF): every frame of the output shows what
// libwebp shows of the input, the area no frame drew yet transparent. Fresh
// memory comes filled (MALLOC_PERTURB_), so an area nothing drew shows.
void TestPagesAndFrames::animationOnAPartlyDrawnCanvas()
{
    QFETCH(ImageFormat, format);
    QFETCH(QString, extension);
    const QString dir = m_dir->filePath("in");
    QVERIFY(QDir().mkpath(dir));
    const QString gif = m_dir->filePath("source.gif");
    const QSize canvas(96, 64);
    // Busy pictures of many colours, which a lossy WebP makes smaller than the lossless input.
    const auto busy = [](const QRect &rect, int seed) {
        QByteArray pixels(qsizetype(rect.width()) * rect.height(), Qt::Uninitialized);
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x)
                pixels[y * rect.width() + x] = char(5 + (x * x * 7 + y * 13 + (x ^ y) * seed) % 251);
        return GifBlocks::Image {rect, pixels, 20, 1, {}};
    };
    QVERIFY(Fixtures::writeFile(gif,
                                GifBlocks::write(canvas,
                                                 {busy(QRect(8, 8, 48, 32), 3), busy(QRect(0, 0, 96, 64), 5),
                                                  busy(QRect(16, 16, 24, 24), 7), busy(QRect(0, 0, 96, 64), 11)})));
    const QString input = QDir(dir).filePath("anim.webp");
    QVERIFY(Fixtures::run(Fixtures::toolPath("gif2webp"), {"-quiet", "-mixed", gif, "-o", input}));
    const QList<QImage> expected = WebPFrames::composited(input);
    QCOMPARE(expected.size(), 4);
    // The fixture is what the case is about: no alpha, and a first frame with room around it.
    QCOMPARE(qAlpha(expected.first().pixel(0, 0)), 0);
    QCOMPARE(qAlpha(expected.first().pixel(10, 10)), 255);

    OutputType::Image options;
    options.imageFormat = format;
    // Low enough that a lossy WebP comes out smaller than gif2webp's frames.
    options.imageQuality = ImageQuality::acceptable;
    const JobPtr j = Job::create(QUrl::fromLocalFile(input), OutputType(options), OutputFolder::same, QString(),
                                 QString(), QString(), true);
    m_manager->setJobs({j});
    QVERIFY(runToEnd());
    QVERIFY2(!j->error(), qPrintable(j->error().value_or("")));
    const QString output = j->outputFileURL().toLocalFile();
    QCOMPARE(QFileInfo(output).suffix(), extension);
    QVERIFY(!j->keptOriginal());
    QVERIFY(j->inputMovedToTrash());
    const QList<QImage> frames = composedFrames(output);
    QCOMPARE(frames.size(), expected.size());
    // What is drawn where is exact; a lossy output's colours are near on average.
    for (int n = 0; n < frames.size(); ++n) {
        QCOMPARE(frames.at(n).size(), canvas);
        qint64 difference = 0;
        qint64 drawn = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const QRgb got = frames.at(n).pixel(x, y);
                const QRgb want = expected.at(n).pixel(x, y);
                QVERIFY2(qAbs(qAlpha(got) - qAlpha(want)) <= 2,
                         qPrintable(QString("frame %1 at %2,%3: %4 where libwebp shows %5")
                                        .arg(n + 1)
                                        .arg(x)
                                        .arg(y)
                                        .arg(QColor::fromRgba(got).name(QColor::HexArgb),
                                             QColor::fromRgba(want).name(QColor::HexArgb))));
                if (qAlpha(want) == 0)
                    continue;
                difference
                    += qAbs(qRed(got) - qRed(want)) + qAbs(qGreen(got) - qGreen(want)) + qAbs(qBlue(got) - qBlue(want));
                ++drawn;
            }
        QVERIFY2(difference <= drawn * 3 * 16,
                 qPrintable(QString("frame %1 differs by %2 a channel on average")
                                .arg(n + 1)
                                .arg(double(difference) / (drawn * 3))));
    }
}

TIDALBYTE_TEST_MAIN_WITH_PRIVATE_BUS(TestPagesAndFrames)
#include "tst_pagesandframes.moc"
