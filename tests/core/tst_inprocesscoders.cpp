/*
 * Runs the SVG, WebP and TIFF coders on small generated files and checks what they write, or which
 * failure they return. The coders hand back an optional failure: empty means success, otherwise it
 * carries a kind and a text. Inputs are drawn by the helpers below or made by the fixtures, so
 * sizes, colours and alpha are known beforehand. Results are read back with Qt and, where the
 * container matters, with exiftool, webpinfo, dwebp or identify, which must be installed for those
 * tests. Each test that needs files works in its own temporary folder.
 */
#include "core/codersupport.h"
#include "core/svgprocessor.h"
#include "core/tiffprocessor.h"
#include "core/webpcoder.h"
#include "platform/apngchunks.h"

#include "support/fixtures.h"
#include "support/webpframes.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A short write counts as failure too, so a test does not go on with a truncated input.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so callers compare against content that is not
// empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 1600 × 1200: the left half green, the right half left transparent.
QByteArray halfGreenSvg()
{
    // The stated size is 100 times the viewBox, so a coder that took 16 × 12 as the picture's size
    // would fail the size checks.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='1600' height='1200' viewBox='0 0 16 12'>"
           "<rect x='0' y='0' width='8' height='12' fill='#00ff00'/></svg>";
}

// Asks for JSON with plain numbers (-n) and group names in the keys (-G), hence lookups such as
// "EXIF:Compression". exiftool prints an array with one object per file. On failure the result is
// an empty object, whose values read as 0 and fail the comparisons.
QJsonObject exiftool(const QString &path, const QStringList &tags)
{
    QString out;
    if (!Fixtures::run("exiftool", QStringList {"-j", "-n", "-G"} + tags + QStringList {path}, &out))
        return {};
    return QJsonDocument::fromJson(out.toUtf8()).array().at(0).toObject();
}

// Fills the image with 4 × 4 tiles whose colour follows from their position, which gives the
// encoders detail to work on. The tile at (8, 8) is (56, 40, 48). With alpha the tiles are painted
// once over a clear canvas, so the alpha is 200 everywhere.
QImage photo(QSize size, bool alpha)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? Qt::transparent : Qt::white);
    QPainter p(&image);
    for (int y = 0; y < size.height(); y += 4)
        for (int x = 0; x < size.width(); x += 4)
            p.fillRect(x, y, 4, 4, QColor((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256, alpha ? 200 : 255));
    return image;
}

// The image data (IDAT) of a PNG of `size` in one opaque colour.
QByteArray opaqueImageData(QSize size, QColor colour)
{
    // RGB888 has no alpha, so the PNG stores three 8-bit samples per pixel. That has to match the
    // header written by sparseAnimation, because the data is transplanted into a file with that
    // header.
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // An encoder may split the image data over several IDAT chunks; only joined in order do they
    // form one zlib stream. If the PNG cannot be split, the result is empty.
    QByteArray data;
    for (const ApngChunks::Chunk &chunk : ApngChunks::split(png).value_or(QList<ApngChunks::Chunk> {}))
        if (chunk.type == "IDAT")
            data += chunk.data;
    return data;
}

// An opaque (RGB) animated PNG of 32 × 24 whose frames leave part of the canvas
// undrawn: with `hidden`, the still image is no frame and both frames are
// sub-rectangles; otherwise a full red first frame is cleared after it is shown
// and a blue sub-rectangle follows.
QByteArray sparseAnimation(bool hidden)
{
    // One counter serves both fcTL and fdAT, because the APNG format numbers the two chunk types
    // in a single sequence.
    quint32 sequence = 0;
    // Describes one frame: its size and offset on the canvas, a delay of 1/10 second, the disposal
    // and a blend byte of 0, which replaces pixels instead of mixing them. Disposal 0 leaves the
    // frame standing, 1 clears its region to transparent before the next one.
    const auto control = [&](QRect region, quint8 dispose) {
        return ApngChunks::bytes(
            "fcTL",
            ApngChunks::bigEndianBytes(sequence++) + ApngChunks::bigEndianBytes(quint32(region.width()))
                + ApngChunks::bigEndianBytes(quint32(region.height())) + ApngChunks::bigEndianBytes(quint32(region.x()))
                + ApngChunks::bigEndianBytes(quint32(region.y())) + ApngChunks::bigEndianBytes(quint16(1))
                + ApngChunks::bigEndianBytes(quint16(10)) + QByteArray(1, char(dispose)) + QByteArray(1, char(0)));
    };
    // An fdAT chunk holds the same compressed data as IDAT, with the sequence number in front. The
    // size must equal that of the region in the frame's fcTL.
    const auto frameData = [&](QSize size, QColor colour) {
        const QByteArray data = ApngChunks::bigEndianBytes(sequence++) + opaqueImageData(size, colour);
        return ApngChunks::bytes("fdAT", data);
    };
    const QSize canvas(32, 24);
    // The last five bytes are bit depth 8, colour type 2 (RGB without alpha) and zeros for
    // compression, filter and interlace. The explicit length is needed since the literal contains
    // zero bytes, at which a plain conversion would stop.
    QByteArray header = ApngChunks::bigEndianBytes(quint32(canvas.width()))
        + ApngChunks::bigEndianBytes(quint32(canvas.height())) + QByteArray("\x08\x02\x00\x00\x00", 5);
    QByteArray bytes = ApngChunks::signature() + ApngChunks::bytes("IHDR", header)
        + ApngChunks::bytes("acTL", ApngChunks::bigEndianBytes(quint32(2)) + ApngChunks::bigEndianBytes(quint32(0)));
    // Whether an fcTL comes before IDAT decides if the still image is a frame. Here none does, so
    // the green picture must not show up in the animation, and the first frame covers only x = 4
    // to 19 and y = 4 to 15.
    if (hidden) {
        bytes += ApngChunks::bytes("IDAT", opaqueImageData(canvas, Qt::green));
        bytes += control(QRect(4, 4, 16, 12), 0) + frameData({16, 12}, Qt::red);
    } else {
        // With its fcTL in front, IDAT becomes the first frame and has to fill the canvas.
        // Disposal 1 clears all of it before the blue frame.
        bytes += control(QRect(QPoint(0, 0), canvas), 1) + ApngChunks::bytes("IDAT", opaqueImageData(canvas, Qt::red));
    }
    bytes += control(QRect(12, 8, 16, 12), 0) + frameData({16, 12}, Qt::blue);
    return bytes + ApngChunks::bytes("IEND", {});
}

} // namespace

class TestInProcessCoders : public QObject
{
    Q_OBJECT
private slots:
    void qualityFactors_data();
    void qualityFactors();
    void targetSizeFallsBackToTheLoadedImage();
    void svgSameIsAByteCopy();
    void svgDrawnToTargetSize_data();
    void svgDrawnToTargetSize();
    void svgRefusals_data();
    void svgRefusals();
    void webpKeepsAlphaAndProfile();
    void webpRedrawsAtTargetSizeAndQuality();
    void webpFailures();
    void webpAnimationKeepsTheUndrawnCanvasClear_data();
    void webpAnimationKeepsTheUndrawnCanvasClear();
    void tiffRecompressionKeepsColour_data();
    void tiffRecompressionKeepsColour();
    void tiffOfColoursAloneGainsNoAlpha();
    void tiffFailures();
};

void TestInProcessCoders::qualityFactors_data()
{
    QTest::addColumn<ImageQuality>("quality");
    QTest::addColumn<double>("factor");
    QTest::newRow("highest") << ImageQuality::highest << 0.9;
    QTest::newRow("high") << ImageQuality::high << 0.8;
    QTest::newRow("good") << ImageQuality::good << 0.7;
    QTest::newRow("medium") << ImageQuality::medium << 0.6;
    QTest::newRow("acceptable") << ImageQuality::acceptable << 0.3;
    // Shares the factor of the highest quality; webpRedrawsAtTargetSizeAndQuality relies on it
    // being above that of acceptable.
    QTest::newRow("target file size") << ImageQuality::fileSize << 0.9;
}

void TestInProcessCoders::qualityFactors()
{
    QFETCH(ImageQuality, quality);
    QFETCH(double, factor);
    QCOMPARE(coderQualityFactor(quality), factor);
}

void TestInProcessCoders::targetSizeFallsBackToTheLoadedImage()
{
    QTemporaryDir dir;
    const QImage image = photo({300, 200}, false);
    // No file states a size: the loaded image's own size is the start.
    QCOMPARE(targetPixelSize(dir.filePath("gone.png"), ImageSize::maxWidth, 150, image), QSizeF(150, 100));
    const QString input = Fixtures::makeImage(dir.path(), "real.png", {64, 48});
    // The file's 64 × 48 wins over the loaded 300 × 200: half of it is 32 × 24, where the image
    // would have given 150 × 100.
    QCOMPARE(targetPixelSize(input, ImageSize::percentage, 50, image), QSizeF(32, 24));
    QCOMPARE(targetPixelSizeOfFile(input, ImageSize::maxWidth, 32), std::optional<QSizeF>(QSizeF(32, 24)));
    // Without a loaded image there is nothing to fall back on, so an unreadable file gives no size
    // at all.
    QCOMPARE(targetPixelSizeOfFile(dir.filePath("gone.png"), ImageSize::maxWidth, 32), std::optional<QSizeF>());
}

void TestInProcessCoders::svgSameIsAByteCopy()
{
    QTemporaryDir dir;
    const QString input = dir.filePath("logo.svg");
    QVERIFY(writeFile(input, halfGreenSvg()));
    const QString output = dir.filePath("out/logo.svg");
    QDir().mkpath(dir.filePath("out"));
    // The width limit of 10 is there to be ignored: with the format kept, the drawing is copied
    // and neither quality nor size applies.
    QCOMPARE(SVGProcessor::process(input, output, ImageQuality::good, ImageFormat::same, ImageSize::maxWidth, 10),
             std::nullopt);
    QCOMPARE(readFile(output), halfGreenSvg());
}

void TestInProcessCoders::svgDrawnToTargetSize_data()
{
    QTest::addColumn<ImageFormat>("format");
    QTest::addColumn<ImageSize>("rule");
    QTest::addColumn<int>("value");
    QTest::addColumn<QSize>("expected");
    // The drawing states 1600 × 1200, so a width of 800 halves both sides.
    QTest::newRow("jpg, max width 800") << ImageFormat::jpg << ImageSize::maxWidth << 800 << QSize(800, 600);
    QTest::newRow("png, 10 percent") << ImageFormat::png << ImageSize::percentage << 10 << QSize(160, 120);
    QTest::newRow("png, own size") << ImageFormat::png << ImageSize::same << 0 << QSize(1600, 1200);
}

void TestInProcessCoders::svgDrawnToTargetSize()
{
    QFETCH(ImageFormat, format);
    QFETCH(ImageSize, rule);
    QFETCH(int, value);
    QFETCH(QSize, expected);
    QTemporaryDir dir;
    const QString input = dir.filePath("logo.svg");
    QVERIFY(writeFile(input, halfGreenSvg()));
    const bool jpeg = format == ImageFormat::jpg;
    const QString output = dir.filePath(jpeg ? "logo.jpg" : "logo.png");
    const auto result = SVGProcessor::process(input, output, ImageQuality::high, format, rule, value);
    // The message is guarded because result is empty on success and must not be dereferenced then.
    QVERIFY2(!result, result ? qPrintable(result->text) : "");

    QImageReader reader(output);
    QCOMPARE(reader.format(), jpeg ? QByteArray("jpeg") : QByteArray("png"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), expected);
    // The samples lie at a quarter and three quarters of the width, far from the colour edge in
    // the middle, where smoothing and JPEG artefacts gather. The tolerances allow for JPEG's loss.
    const QColor left = image.pixelColor(expected.width() / 4, expected.height() / 2);
    QVERIFY2(left.green() > 240 && left.red() < 20 && left.blue() < 20, qPrintable(left.name()));
    const QColor right = image.pixelColor(expected.width() * 3 / 4, expected.height() / 2);
    if (jpeg) {
        // Drawn on white, no alpha.
        QVERIFY(!image.hasAlphaChannel());
        QVERIFY2(right.red() > 245 && right.green() > 245 && right.blue() > 245, qPrintable(right.name()));
    } else {
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(right.alpha(), 0);
    }
}

void TestInProcessCoders::svgRefusals_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<ImageFormat>("format");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<FailureKind>("kind");
    QTest::newRow("not SVG") << QByteArray("GIF89a not really") << ImageFormat::png
                             << QString("Failed to initialize SVG") << FailureKind::damaged;
    // The drawing is valid here, so the refusal is down to the target format alone and has a
    // different kind than damaged content.
    QTest::newRow("to WebP") << halfGreenSvg() << ImageFormat::webp << QString("SVG cannot be converted to WebP")
                             << FailureKind::unsupported;
    QTest::newRow("to AVIF") << halfGreenSvg() << ImageFormat::avif << QString("SVG cannot be converted to AVIF")
                             << FailureKind::unsupported;
}

void TestInProcessCoders::svgRefusals()
{
    QFETCH(QByteArray, content);
    QFETCH(ImageFormat, format);
    QFETCH(QString, expected);
    QFETCH(FailureKind, kind);
    QTemporaryDir dir;
    const QString input = dir.filePath("drawing.svg");
    QVERIFY(writeFile(input, content));
    const QString output = dir.filePath("drawing.out");
    // Kind and text are compared together, and a refusal must come without any output file.
    QCOMPARE(SVGProcessor::process(input, output, ImageQuality::good, format, ImageSize::same, 0),
             Failure({kind, expected}));
    QVERIFY(!QFile::exists(output));
}

void TestInProcessCoders::webpKeepsAlphaAndProfile()
{
    QTemporaryDir dir;
    const QString input = dir.filePath("layer.png");
    QImage source = photo({64, 48}, true);
    source.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    QVERIFY(source.save(input));
    const QString output = dir.filePath("layer.webp");
    const auto result = WebPCoder::shared().encode(input, output, ImageQuality::good, ImageSize::same, 0);
    QVERIFY2(!result, result ? qPrintable(result->text) : "");

    QString info;
    // The container is inspected directly: ICCP is the chunk of the colour profile, ALPH that of
    // the alpha plane beside lossy image data.
    QVERIFY(Fixtures::run("webpinfo", {output}, &info));
    QVERIFY2(info.contains("ICCP") && info.contains("ALPH"), qPrintable(info));
    QVERIFY(Fixtures::run("dwebp", {output, "-o", dir.filePath("back.png")}));
    const QImage back(dir.filePath("back.png"));
    QCOMPARE(back.size(), QSize(64, 48));
    // The colours may shift in lossy coding, but the alpha that photo() painted has to come back
    // exactly.
    QCOMPARE(qAlpha(back.pixel(10, 10)), 200);
    // The profile is binary, so it is read as raw bytes from the process; Fixtures::run hands its
    // output over as a QString, which is meant for text. The comparison is byte for byte.
    QProcess exif;
    exif.start("exiftool", {"-b", "-ICC_Profile", output});
    exif.waitForFinished();
    QCOMPARE(exif.readAllStandardOutput(), QColorSpace(QColorSpace::DisplayP3).iccProfile());
}

void TestInProcessCoders::webpRedrawsAtTargetSizeAndQuality()
{
    QTemporaryDir dir;
    const QString input = Fixtures::makeImage(dir.path(), "photo.jpg", {320, 240});
    // Orientation 6 means the picture is shown after a quarter turn clockwise, so the stored 320 ×
    // 240 is seen as 240 × 320. With -n the value is given as a number.
    QVERIFY(Fixtures::run("exiftool", {"-overwrite_original", "-n", "-EXIF:Orientation=6", input}));

    QMap<ImageQuality, qint64> sizes;
    // One input at two qualities: the factors are 0.3 and 0.9, so the first file must come out
    // smaller if the quality reaches the encoder at all.
    for (const ImageQuality quality : {ImageQuality::acceptable, ImageQuality::fileSize}) {
        const QString output = dir.filePath(QStringLiteral("q%1.webp").arg(int(quality)));
        QCOMPARE(WebPCoder::shared().encode(input, output, quality, ImageSize::same, 0), std::nullopt);
        // The picture is turned upright, as it is shown.
        QCOMPARE(QImage(output).size(), QSize(240, 320));
        sizes[quality] = QFileInfo(output).size();
    }
    QVERIFY2(
        sizes[ImageQuality::acceptable] < sizes[ImageQuality::fileSize],
        qPrintable(QStringLiteral("%1 vs %2").arg(sizes[ImageQuality::acceptable]).arg(sizes[ImageQuality::fileSize])));

    const QString resized = dir.filePath("small.webp");
    QCOMPARE(WebPCoder::shared().encode(input, resized, ImageQuality::good, ImageSize::maxLongEdge, 100), std::nullopt);
    // The limit applies to the upright picture: its long edge of 320 becomes 100, and 240 × 100 ÷
    // 320 gives 75.
    QCOMPARE(QImage(resized).size(), QSize(75, 100));
}

void TestInProcessCoders::webpFailures()
{
    QTemporaryDir dir;
    // The three cases fail at different stages, loading, encoding and writing, and each stage has
    // its own kind or text.
    const QString broken = dir.filePath("broken.png");
    QVERIFY(writeFile(broken, "not a picture"));
    QCOMPARE(WebPCoder::shared().encode(broken, dir.filePath("broken.webp"), ImageQuality::good, ImageSize::same, 0),
             Failure({FailureKind::damaged, "Failed to load image"}));

    // WebP cannot hold a side above 16,383 pixels.
    const QString wide = dir.filePath("wide.png");
    // Two rows are enough: the width alone breaks the limit and the file stays small.
    QVERIFY(photo({16400, 2}, false).save(wide));
    QCOMPARE(WebPCoder::shared().encode(wide, dir.filePath("wide.webp"), ImageQuality::good, ImageSize::same, 0),
             Failure({FailureKind::other, "Failed to encode WebP image"}));
    QVERIFY(!QFile::exists(dir.filePath("wide.webp")));

    const QString input = Fixtures::makeImage(dir.path(), "fine.png");
    const auto result = WebPCoder::shared().encode(input, dir.filePath("no/such/folder/fine.webp"), ImageQuality::good,
                                                   ImageSize::same, 0);
    // Must come before the kind and text are read, since an empty result cannot be dereferenced.
    QVERIFY(result);
    QCOMPARE(result->kind, FailureKind::notSaved);
    const QString text = result->text;
    // The prefix is 28 characters long, so a longer text proves that a reason follows it. The
    // reason comes from the system and is not compared; it just must not show the folder.
    QVERIFY2(text.startsWith("Failed to write WebP image: ") && text.size() > 28, qPrintable(text));
    QVERIFY2(!text.contains(dir.path()), qPrintable(text));
}

void TestInProcessCoders::webpAnimationKeepsTheUndrawnCanvasClear_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::newRow("sub-rectangle frames") << true;
    QTest::newRow("opaque first frame, then cleared") << false;
}

// Canvas that no frame draws on is transparent, however opaque the frames are.
void TestInProcessCoders::webpAnimationKeepsTheUndrawnCanvasClear()
{
    QFETCH(bool, hidden);
    QTemporaryDir dir;
    const QString input = dir.filePath("sparse.png");
    QVERIFY(writeFile(input, sparseAnimation(hidden)));
    const QString output = dir.filePath("sparse.webp");
    const auto result = WebPCoder::shared().encode(input, output, ImageQuality::good, ImageSize::same, 0);
    QVERIFY2(!result, result ? qPrintable(result->text) : "");

    // The VP8X flags byte: bit 4 says the file has alpha.
    const QByteArray bytes = readFile(output);
    // A WebP file starts with 12 bytes of RIFF header. The first chunk's name follows at 12 and
    // its length at 16, so its data, beginning with the flags, starts at 20.
    QVERIFY(bytes.mid(12, 4) == "VP8X");
    QVERIFY2(bytes.at(20) & 0x10, "no alpha flag");
    const QList<QImage> frames = WebPFrames::composited(output);
    // Also guards the two at() calls below, which need both frames.
    QCOMPARE(frames.size(), 2);
    const QImage &first = frames.at(0);
    const QImage &second = frames.at(1);
    QCOMPARE(qAlpha(first.pixel(10, 10)), 255);
    QCOMPARE(qRed(first.pixel(10, 10)) > 200, true);
    // (30, 22) lies outside the red sub-rectangle, so it is clear in the hidden case, but inside
    // the full red first frame of the other.
    QCOMPARE(qAlpha(first.pixel(30, 22)), hidden ? 0 : 255);
    // (20, 14) is within the blue frame, x = 12 to 27 and y = 8 to 19, and just right of the red
    // sub-rectangle.
    QCOMPARE(qAlpha(second.pixel(20, 14)), 255);
    QCOMPARE(qBlue(second.pixel(20, 14)) > 200, true);
    // No frame reaches (1, 1) in the hidden case; in the other it was red and must have been
    // cleared.
    QCOMPARE(qAlpha(second.pixel(1, 1)), 0);
}

void TestInProcessCoders::tiffRecompressionKeepsColour_data()
{
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<ImageSize>("rule");
    QTest::addColumn<int>("value");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("colour, same size") << false << ImageSize::same << 0 << QSize(80, 60);
    QTest::newRow("colour with alpha") << true << ImageSize::same << 0 << QSize(80, 60);
    QTest::newRow("colour, half size") << false << ImageSize::percentage << 50 << QSize(40, 30);
}

void TestInProcessCoders::tiffRecompressionKeepsColour()
{
    QFETCH(bool, alpha);
    QFETCH(ImageSize, rule);
    QFETCH(int, value);
    QFETCH(QSize, expected);
    QTemporaryDir dir;
    const QString input = dir.filePath("scan.tif");
    const QImage source = photo({80, 60}, alpha);
    QVERIFY(source.save(input, "tiff"));
    const QString output = dir.filePath("out.tif");
    const auto result = TIFFProcessor::recompress(input, output, ImageQuality::good, rule, value);
    QVERIFY2(!result, result ? qPrintable(result->text) : "");

    const QJsonObject tags = exiftool(output, {"-EXIF:Compression", "-EXIF:SamplesPerPixel"});
    QCOMPARE(tags.value("EXIF:Compression").toInt(), 5); // LZW
    // Three colour samples, and a fourth only if the source has alpha: an opaque picture must not
    // gain a channel.
    QCOMPARE(tags.value("EXIF:SamplesPerPixel").toInt(), alpha ? 4 : 3);
    QString identify;
    QVERIFY(Fixtures::run("identify", {"-format", "%w %h %[channels]", output}, &identify));
    // Only the first two words, width and height, are compared; the channel names after them are
    // left out.
    QCOMPARE(identify.section(' ', 0, 1), QStringLiteral("%1 %2").arg(expected.width()).arg(expected.height()));
    const QImage back(output);
    QCOMPARE(back.size(), expected);
    // LZW is lossless, so without resizing each pixel must survive. Resizing blends neighbouring
    // tiles, so there the size check has to do. Both sides are converted because the reader may
    // choose another pixel format.
    if (expected == source.size())
        QCOMPARE(back.convertToFormat(QImage::Format_ARGB32), source.convertToFormat(QImage::Format_ARGB32));
}

void TestInProcessCoders::tiffOfColoursAloneGainsNoAlpha()
{
    // A CMYK page has four samples and none of them alpha; the decoder hands it
    // over as a picture with an alpha channel.
    QTemporaryDir dir;
    const QString colour = dir.filePath("colour.png");
    QVERIFY(photo({80, 60}, false).save(colour));
    const QString input = dir.filePath("cmyk.tif");
    QVERIFY(Fixtures::run("convert", {colour, "-colorspace", "CMYK", "-compress", "LZW", input}));
    // Checks the premise: if the conversion had not written four samples, the check for three
    // below would prove nothing.
    QCOMPARE(exiftool(input, {"-EXIF:SamplesPerPixel"}).value("EXIF:SamplesPerPixel").toInt(), 4);
    const QString output = dir.filePath("out.tif");
    const auto result = TIFFProcessor::recompress(input, output, ImageQuality::good, ImageSize::same, 0);
    QVERIFY2(!result, result ? qPrintable(result->text) : "");
    QCOMPARE(exiftool(output, {"-EXIF:SamplesPerPixel"}).value("EXIF:SamplesPerPixel").toInt(), 3);
    QCOMPARE(QImage(output).size(), QSize(80, 60));
}

void TestInProcessCoders::tiffFailures()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.tif");
    // Begins like a little-endian TIFF, but the directory offset, bytes FF FF 00 00, is 65535 in a
    // file of 16 bytes. The length is given because of the zero bytes and counts the literal's
    // closing one.
    QVERIFY(writeFile(broken, QByteArray("II*\0\xFF\xFF\0\0garbage", 16)));
    QCOMPARE(TIFFProcessor::recompress(broken, dir.filePath("out.tif"), ImageQuality::good, ImageSize::same, 0),
             Failure({FailureKind::damaged, "Failed to initialize TIFF"}));
    QVERIFY(!QFile::exists(dir.filePath("out.tif")));

    const QString input = dir.filePath("fine.tif");
    QVERIFY(photo({16, 16}, false).save(input, "tiff"));
    // The input is sound and only the output folder is missing, so the failure must be of the
    // saving kind and name the file without its folder.
    const auto result
        = TIFFProcessor::recompress(input, dir.filePath("missing/out.tif"), ImageQuality::good, ImageSize::same, 0);
    QVERIFY(result);
    QCOMPARE(result->kind, FailureKind::notSaved);
    // The expected prefix has 24 characters, so the length check below asks for at least three
    // more of actual reason.
    const QString text = result->text;
    QVERIFY2(text.startsWith("Cannot write “out.tif”: ") && !text.contains(dir.path()), qPrintable(text));
    // libtiff's own text starts with the path; what is left of it must still read as a sentence.
    QVERIFY2(!text.contains(": :") && text.size() > 26, qPrintable(text));
}

QTEST_GUILESS_MAIN(TestInProcessCoders)
#include "tst_inprocesscoders.moc"
