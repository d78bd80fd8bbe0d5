/*
 * Checks that embedDPI puts a pixel density into JPEG and PNG bytes, and that readImageDPI gets it
 * back from image files. The helpers at the top build tiny files segment by segment, so that the
 * table for embedDPI can compare whole results byte for byte. Drawn images are then changed by
 * embedDPI and read by exiftool and QImage, so the writer is not judged by the project's own
 * reader. For readImageDPI the roles are swapped: exiftool writes the tags and the function reads
 * them.
 */
#include "core/colorprofile.h"
#include "core/imagedensity.h"

#include "support/fixtures.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <libheif/heif.h>

namespace {

// Builds a JFIF segment with version 1.2 and no thumbnail. Unit 0 means aspect ratio only, 1 dots
// per inch, 2 dots per centimetre.
QByteArray jfif(quint8 unit, quint16 x, quint16 y)
{
    // The explicit length is needed here and below because the literals contain zero bytes, at
    // which QByteArray would otherwise stop.
    QByteArray payload("JFIF\0\x01\x02", 7);
    // Both densities are big endian: 300 is 0x012C, stored as 01 2C.
    payload.append(char(unit)).append(char(x >> 8)).append(char(x & 0xFF)).append(char(y >> 8)).append(char(y & 0xFF));
    payload.append('\0').append('\0');
    return Fixtures::jpegSegment(0xE0, payload);
}

const QByteArray soi("\xFF\xD8", 2);
// A big-endian TIFF header with an empty directory: the Exif segment is there but states no
// resolution.
const QByteArray exif = Fixtures::jpegSegment(0xE1, QByteArray("Exif\0\0MM\0*\0\0\0\x08\0\0", 16));
const QByteArray dqt = Fixtures::jpegSegment(0xDB, QByteArray(65, '\x01'));
const QByteArray scan
    = Fixtures::jpegSegment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6)) + QByteArray("\x12\x34\xFF\xD9", 4);

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    // The length counts the data alone, while the checksum covers type and data but not the
    // length.
    QByteArray c = bigEndianBytes(quint32(data.size())) + type + data;
    return c + bigEndianBytes(crc32(type + data));
}

// Unit 1 means pixels per metre, 0 means that only the ratio of x to y is known.
QByteArray physChunk(quint32 x, quint32 y, quint8 unit = 1)
{
    return pngChunk("pHYs", bigEndianBytes(x) + bigEndianBytes(y) + QByteArray(1, char(unit)));
}

const QByteArray pngSignature("\x89PNG\r\n\x1A\n", 8);
// 16 by 16 pixels, 8 bits per channel, RGB.
const QByteArray ihdr = pngChunk("IHDR", QByteArray("\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0", 13));
const QByteArray idat = pngChunk("IDAT", QByteArray("\x78\x9C\x03\0\0\0\0\x01", 8));
const QByteArray iend = pngChunk("IEND", {});

} // namespace

class TestImageDensity : public QObject
{
    Q_OBJECT
private slots:
    void embeddedDensity_data();
    void embeddedDensity();
    void otherFormatsGiveNothing();
    void independentReaderSeesTheDensity_data();
    void independentReaderSeesTheDensity();
    void readImageDPI_data();
    void readImageDPI();
    void readImageDPIOfHeic();
};

void TestImageDensity::embeddedDensity_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("dpiX");
    QTest::addColumn<double>("dpiY");
    // An empty array can stand for "no value" because a successful result has at least the file's
    // signature.
    QTest::addColumn<QByteArray>("expected"); // empty: no value

    const QByteArray at300 = soi + jfif(1, 300, 300) + dqt + scan;
    QTest::newRow("JPEG, same density: unchanged") << at300 << 300.0 << 300.0 << at300;
    // Densities are rounded before they are stored, so 299.5 ends up as the 300 already there.
    QTest::newRow("JPEG, 299.5 rounds to 300: unchanged") << at300 << 299.5 << 300.0 << at300;
    QTest::newRow("JPEG, new density in place") << at300 << 72.0 << 96.0 << soi + jfif(1, 72, 96) + dqt + scan;
    QTest::newRow("JPEG, unit 0 becomes inch")
        << soi + jfif(0, 1, 1) + dqt + scan << 300.0 << 300.0 << soi + jfif(1, 300, 300) + dqt + scan;
    // 118 per centimetre is about 299.7 per inch, yet the segment is rewritten in inches with the
    // value asked for.
    QTest::newRow("JPEG, unit 2 becomes inch")
        << soi + jfif(2, 118, 118) + dqt + scan << 300.0 << 300.0 << soi + jfif(1, 300, 300) + dqt + scan;
    // A new segment goes right after the start marker. It has version 1.1, whereas a segment
    // already there keeps its 1.2: offset 9 skips marker, length and "JFIF" with its zero byte (2
    // + 2 + 5) and lands on the version.
    QTest::newRow("JPEG, Exif only: APP0 goes first") << soi + exif + dqt
            + scan << 300.0 << 200.0 << soi + jfif(1, 300, 200).replace(9, 2, "\x01\x01") + exif + dqt + scan;
    // An existing JFIF segment is changed where it stands, even if it is not the first.
    QTest::newRow("JPEG, JFIF after another segment")
        << soi + exif + jfif(0, 1, 1) + scan << 72.0 << 72.0 << soi + exif + jfif(1, 72, 72) + scan;
    QTest::newRow("JPEG, broken segments: inserted anyway")
        << soi + QByteArray("\x00\x01\x02\x03", 4) << 72.0 << 72.0
        << soi + jfif(1, 72, 72).replace(9, 2, "\x01\x01") + QByteArray("\x00\x01\x02\x03", 4);
    // JPEG has 16 bits per axis, so the rounded value must lie in 1 to 65535. One axis out of
    // range is enough to get no result.
    QTest::newRow("JPEG, 0.4 rounds to 0") << at300 << 0.4 << 300.0 << QByteArray();
    QTest::newRow("JPEG, 70000 is too large") << at300 << 70000.0 << 300.0 << QByteArray();
    // 65535.5 rounds to 65536, one more than fits.
    QTest::newRow("JPEG, y out of range") << at300 << 300.0 << 65535.5 << QByteArray();
    QTest::newRow("JPEG, not a number") << at300 << qQNaN() << 300.0 << QByteArray();

    const QByteArray plain = pngSignature + ihdr + idat + iend;
    // PNG stores pixels per metre: 72 / 0.0254 = 2834.6, rounded to 2835.
    QTest::newRow("PNG, 72 dpi after IHDR")
        << plain << 72.0 << 72.0 << pngSignature + ihdr + physChunk(2835, 2835) + idat + iend;
    // 0.4 / 0.0254 = 15.7, so a density too small for JPEG still fits here.
    QTest::newRow("PNG, 0.4 dpi is 16 per metre")
        << plain << 0.4 << 0.4 << pngSignature + ihdr + physChunk(16, 16) + idat + iend;
    // The fields have 32 bits: 70000 / 0.0254 = 2755905.5, rounded to 2755906.
    QTest::newRow("PNG, 70000 dpi fits") << plain << 70000.0 << 300.0
                                         << pngSignature + ihdr + physChunk(2755906, 11811) + idat + iend;
    // 0.01 / 0.0254 = 0.39 rounds to 0, which is refused as in JPEG.
    QTest::newRow("PNG, 0.01 dpi rounds to 0") << plain << 0.01 << 72.0 << QByteArray();
    const QByteArray twoPhys = pngSignature + ihdr + physChunk(1, 1) + physChunk(5, 5, 0) + idat + iend;
    QTest::newRow("PNG, only the first pHYs is replaced")
        << twoPhys << 300.0 << 300.0
        << pngSignature + ihdr + physChunk(11811, 11811) + physChunk(5, 5, 0) + idat + iend;
    const QByteArray same = pngSignature + ihdr + physChunk(11811, 11811) + idat + iend;
    QTest::newRow("PNG, same pHYs: unchanged") << same << 300.0 << 300.0 << same;
    QByteArray overrun = pngSignature + ihdr + pngChunk("tEXt", "abc");
    // Overwrites the length of the tEXt chunk, which starts after signature and IHDR at 8 + 25 =
    // 33. It now claims 1000 bytes where 3 follow. Unlike a JPEG with broken segments, such a PNG
    // gives no result.
    overrun.replace(pngSignature.size() + ihdr.size(), 4, bigEndianBytes(1000));
    QTest::newRow("PNG, second chunk runs past the end") << overrun << 72.0 << 72.0 << QByteArray();
    QTest::newRow("PNG, no IHDR") << pngSignature + idat + iend << 72.0 << 72.0 << QByteArray();
}

void TestImageDensity::embeddedDensity()
{
    QFETCH(QByteArray, file);
    QFETCH(double, dpiX);
    QFETCH(double, dpiY);
    QFETCH(QByteArray, expected);
    const auto result = embedDPI(file, dpiX, dpiY);
    // Stop here for rows without a result, as there is nothing to dereference.
    if (expected.isEmpty()) {
        QVERIFY(!result);
        return;
    }
    QVERIFY(result);
    QCOMPARE(*result, expected);
}

void TestImageDensity::otherFormatsGiveNothing()
{
    QTemporaryDir dir;
    for (const QString name : {"a.webp", "a.tif", "a.gif"}) {
        const QString path = Fixtures::makeImage(dir.path(), name);
        QVERIFY(!path.isEmpty());
        QVERIFY2(!embedDPI(Fixtures::readFile(path), 300, 300), qPrintable(name));
    }
    // A lone FF is half a JPEG start marker; looking at the second byte must not run past the end.
    QVERIFY(!embedDPI(QByteArray("\xFF", 1), 300, 300));
}

void TestImageDensity::independentReaderSeesTheDensity_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("jpeg") << "photo.jpg";
    QTest::newRow("png") << "photo.png";
}

void TestImageDensity::independentReaderSeesTheDensity()
{
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    const QString path = Fixtures::makeImage(dir.path(), fileName);
    // Different values for x and y, so that swapped axes would show.
    const auto result = embedDPI(Fixtures::readFile(path), 300, 150);
    QVERIFY(result);
    QVERIFY(Fixtures::writeFile(path, *result));
    if (fileName.endsWith(".jpg")) {
        const QJsonObject tags = Fixtures::exiftool(path, {"-G", "-JFIF:all"});
        QCOMPARE(tags.value("JFIF:ResolutionUnit").toInt(), 1);
        QCOMPARE(tags.value("JFIF:XResolution").toInt(), 300);
        QCOMPARE(tags.value("JFIF:YResolution").toInt(), 150);
    } else {
        // With -validate exiftool also reports structural problems as warnings, which the last
        // check in this branch relies on.
        const QJsonObject tags = Fixtures::exiftool(path, {"-G", "-PNG:all", "-validate", "-warning"});
        QCOMPARE(tags.value("PNG:PixelUnits").toInt(), 1);
        QCOMPARE(tags.value("PNG:PixelsPerUnitX").toInt(), 11811);
        // 150 / 0.0254 = 5905.5, rounded to 5906.
        QCOMPARE(tags.value("PNG:PixelsPerUnitY").toInt(), 5906);
        QVERIFY2(!tags.contains("ExifTool:Warning"), qPrintable(tags.value("ExifTool:Warning").toString()));
    }
    // The pixels must still decode: an image that fails to load has size 0 by 0.
    QCOMPARE(QImage(path).size(), QSize(64, 48));
}

void TestImageDensity::readImageDPI_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes"); // replaces the drawn file when set
    QTest::addColumn<QStringList>("exiftoolArguments");
    QTest::addColumn<double>("dpiX"); // 0: no value
    QTest::addColumn<double>("dpiY");

    QTest::newRow("JFIF in inches") << "a.jpg" << QByteArray()
                                    << QStringList {"-JFIF:ResolutionUnit=inches", "-JFIF:XResolution=300",
                                                    "-JFIF:YResolution=200"}
                                    << 300.0 << 200.0;
    // 100 per centimetre * 2.54 = 254 per inch.
    QTest::newRow("JFIF in centimetres") << "a.jpg" << QByteArray()
                                         << QStringList {"-JFIF:ResolutionUnit=cm", "-JFIF:XResolution=100",
                                                         "-JFIF:YResolution=100"}
                                         << 254.0 << 254.0;
    QTest::newRow("JFIF unit 0 and nothing else")
        << "a.jpg" << QByteArray()
        << QStringList {"-JFIF:ResolutionUnit=none", "-JFIF:XResolution=300", "-JFIF:YResolution=300"} << 0.0 << 0.0;
    // Unit 0 gives no absolute density, so the reader goes on to the EXIF tags instead of stopping
    // at JFIF.
    QTest::newRow("EXIF resolution behind JFIF unit 0")
        << "a.jpg" << QByteArray()
        << QStringList {"-JFIF:ResolutionUnit=none", "-EXIF:ResolutionUnit=inches", "-EXIF:XResolution=240",
                        "-EXIF:YResolution=240"}
        << 240.0 << 240.0;
    // The value read is not rounded: 2835 * 0.0254 is 72.009, not 72.
    QTest::newRow("PNG pixels per metre")
        << "a.png" << QByteArray()
        << QStringList {"-PNG:PixelUnits=meters", "-PNG:PixelsPerUnitX=2835", "-PNG:PixelsPerUnitY=5670"}
        << 2835 * 0.0254 << 5670 * 0.0254;
    QTest::newRow("PNG without unit") << "a.png" << QByteArray()
                                      << QStringList {"-PNG:PixelUnits=Unknown", "-PNG:PixelsPerUnitX=2",
                                                      "-PNG:PixelsPerUnitY=1"}
                                      << 0.0 << 0.0;
    QTest::newRow("TIFF resolution") << "a.tif" << QByteArray()
                                     << QStringList {"-ResolutionUnit=inches", "-XResolution=150", "-YResolution=75"}
                                     << 150.0 << 75.0;
    // The name still says JPEG, but the content decides.
    QTest::newRow("not an image") << "a.jpg" << QByteArray("plain text") << QStringList() << 0.0 << 0.0;
}

void TestImageDensity::readImageDPI()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, exiftoolArguments);
    QFETCH(double, dpiX);
    QFETCH(double, dpiY);
    QTemporaryDir dir;
    const QString path = Fixtures::makeImage(dir.path(), fileName);
    // The bytes must replace the drawn image before exiftool would run; the row that sets them
    // passes no arguments, as exiftool could not tag plain text.
    if (!bytes.isEmpty())
        QVERIFY(Fixtures::writeFile(path, bytes));
    if (!exiftoolArguments.isEmpty())
        QVERIFY(
            Fixtures::run("exiftool", QStringList {"-overwrite_original"} + exiftoolArguments + QStringList {path}));
    // The :: picks the function under test, since the test method has the same name.
    const auto density = ::readImageDPI(path);
    if (dpiX == 0) {
        QVERIFY(!density);
        return;
    }
    QVERIFY(density);
    // QCOMPARE allows doubles a tiny relative difference, so the order of the conversion steps
    // does not matter.
    QCOMPARE(density->dpiX, dpiX);
    QCOMPARE(density->dpiY, dpiY);
}

void TestImageDensity::readImageDPIOfHeic()
{
    QTemporaryDir dir;
    const QString jpeg = Fixtures::makeImage(dir.path(), "camera.jpg");
    // The tags go into a JPEG first, and the HEIC is then made with that file's EXIF data.
    QVERIFY(Fixtures::run("exiftool",
                          {"-overwrite_original", "-EXIF:ResolutionUnit=inches", "-EXIF:XResolution=300",
                           "-EXIF:YResolution=150", jpeg}));
    const QString heic = Fixtures::makeHeicWithMetadataOf(jpeg, dir.filePath("phone.heic"), {"EXIF"});
    QVERIFY(!heic.isEmpty());
    QCOMPARE(::readImageDPI(heic), std::optional<ImageDensity>(ImageDensity {300, 150}));
}

// No GUI application is needed, because QImage loads files without one.
QTEST_GUILESS_MAIN(TestImageDensity)
#include "tst_imagedensity.moc"
