#include "platform/imageintegrity.h"

#include "support/fixtures.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

using Verdict = ImageIntegrity::Verdict;
Q_DECLARE_METATYPE(ImageIntegrity::Verdict)

namespace {

QByteArray cutTo(const QByteArray &bytes, qsizetype size)
{
    return bytes.left(size);
}

// An 8-bit grey TIFF written as some scanners write it: the directory and the
// strip lists first, the strips after them.
QByteArray tiffWithDirectoryFirst(int width, int height, int rowsPerStrip)
{
    const int strips = (height + rowsPerStrip - 1) / rowsPerStrip;
    const int entries = 9;
    const int directoryEnd = 8 + 2 + entries * 12 + 4;
    const int offsetsAt = directoryEnd;
    const int countsAt = offsetsAt + strips * 4;
    const int dataAt = countsAt + strips * 4;
    QByteArray file("II*\0", 4);
    auto put16 = [&](quint16 v) { file.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xFFFF)), put16(quint16(v >> 16)); };
    auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        put16(tag);
        put16(type);
        put32(count);
        put32(value);
    };
    put32(8);
    put16(entries);
    entry(256, 4, 1, width);
    entry(257, 4, 1, height);
    entry(258, 3, 1, 8);
    entry(259, 3, 1, 1); // no compression
    entry(262, 3, 1, 1); // black is zero
    entry(273, 4, strips, offsetsAt);
    entry(277, 3, 1, 1);
    entry(278, 4, 1, rowsPerStrip);
    entry(279, 4, strips, countsAt);
    put32(0);
    for (int s = 0; s < strips; ++s)
        put32(dataAt + s * rowsPerStrip * width);
    for (int s = 0; s < strips; ++s)
        put32(qMin(rowsPerStrip, height - s * rowsPerStrip) * width);
    for (int i = 0; i < width * height; ++i)
        file.append(char((i * 7) & 0xFF));
    return file;
}

// A PNG chunk: length, type, data and the CRC of type and data.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray typeAndData = type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef *>(typeAndData.constData()), uInt(typeAndData.size()))),
        crc.data());
    return chunk + typeAndData + crc;
}

} // namespace

// Damage told from the file and libjpeg's report, on real files written by
// ffmpeg, Qt, ImageMagick and libwebp's tools.
class TestImageIntegrity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verdict_data();
    void verdict();

private:
    QString make(const QString &name, const QStringList &converter);
    QByteArray bytes(const QString &name) const { return Fixtures::readFile(m_files.value(name)); }

    QTemporaryDir m_dir;
    QMap<QString, QString> m_files;
};

QString TestImageIntegrity::make(const QString &name, const QStringList &command)
{
    const QString path = m_dir.filePath(name);
    QStringList arguments = command.mid(1);
    arguments.replaceInStrings("OUT", path);
    arguments.replaceInStrings("PHOTO", m_dir.filePath("photo.png"));
    arguments.replaceInStrings("ALPHA", m_dir.filePath("alpha.png"));
    if (!Fixtures::run(command.first(), arguments))
        return {};
    m_files[name] = path;
    return path;
}

void TestImageIntegrity::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString lavfi = "testsrc2=size=320x240,noise=alls=12:allf=u";
    QVERIFY(
        !make("photo.png",
              {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", lavfi, "-frames:v", "1", "OUT"})
             .isEmpty());
    QVERIFY(!make("alpha.png", {"convert", "PHOTO", "-alpha", "set", "-channel", "A", "-evaluate", "set", "50%", "OUT"})
                 .isEmpty());
    const QList<QPair<QString, QStringList>> writers {
        {"ffmpeg.jpg", {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", "PHOTO", "-q:v", "3", "OUT"}},
        {"imagemagick.jpg", {"convert", "PHOTO", "-quality", "85", "OUT"}},
        {"progressive.jpg", {"convert", "PHOTO", "-interlace", "JPEG", "OUT"}},
        {"cmyk.jpg", {"convert", "PHOTO", "-colorspace", "CMYK", "OUT"}},
        {"imagemagick.png", {"convert", "PHOTO", "OUT"}},
        {"interlaced.png", {"convert", "PHOTO", "-interlace", "PNG", "OUT"}},
        {"palette.png", {"convert", "PHOTO", "-colors", "64", "PNG8:OUT"}},
        {"ffmpeg.webp", {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", "PHOTO", "-c:v", "libwebp", "OUT"}},
        {"lossless.webp", {"cwebp", "-quiet", "-lossless", "PHOTO", "-o", "OUT"}},
        {"alpha.webp", {"cwebp", "-quiet", "ALPHA", "-o", "OUT"}},
        {"imagemagick.tif", {"convert", "PHOTO", "-compress", "lzw", "OUT"}},
        {"ffmpeg.tiff", {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", "PHOTO", "OUT"}},
        {"bigtiff.tif", {"convert", "PHOTO", "TIFF64:OUT"}},
        {"tiled.tif", {"convert", "PHOTO", "-define", "tiff:tile-geometry=64x64", "OUT"}},
    };
    for (const auto &[name, command] : writers)
        QVERIFY2(!make(name, command).isEmpty(), qPrintable(name));
    // Qt's own writers.
    const QImage photo(m_dir.filePath("photo.png"));
    for (const char *format : {"jpg", "png", "webp", "tif"}) {
        const QString path = m_dir.filePath(QString("qt.") + format);
        QVERIFY2(photo.save(path), format);
        m_files[QString("qt.") + format] = path;
    }
    const QString scanner = m_dir.filePath("scanner.tif");
    QVERIFY(Fixtures::writeFile(scanner, tiffWithDirectoryFirst(64, 48, 8)));
    QVERIFY(!QImageReader(scanner).read().isNull()); // a TIFF Qt reads
    m_files["scanner.tif"] = scanner;
}

void TestImageIntegrity::verdict_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<Verdict>("expected");

    const QStringList written = m_files.keys();
    for (const QString &name : written)
        QTest::addRow("whole %s", qPrintable(name)) << bytes(name) << QFileInfo(name).suffix() << Verdict::whole;

    // Valid files that decoders warn about, or that carry more than their picture.
    const QByteArray jpeg = bytes("ffmpeg.jpg");
    const qsizetype quantTables = jpeg.indexOf("\xFF\xDB");
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    QTest::newRow("JPEG with extra bytes before a marker")
        << jpeg.left(quantTables) + QByteArray(4, '\0') + jpeg.mid(quantTables) << "jpg" << Verdict::whole;
    QTest::newRow("JPEG with extra bytes before its scan")
        << jpeg.left(scan) + QByteArray(3, '\0') + jpeg.mid(scan) << "jpg" << Verdict::whole;
    QTest::newRow("JPEG with bytes after its end") << jpeg + QByteArray(100, '\0') + "trailer"
                                                   << "jpg" << Verdict::whole;
    QTest::newRow("JPEG lacking only its end marker") << cutTo(jpeg, jpeg.size() - 2) << "jpg" << Verdict::whole;
    const QByteArray progressive = bytes("progressive.jpg");
    QTest::newRow("progressive JPEG lacking only its end marker")
        << cutTo(progressive, progressive.size() - 2) << "jpg" << Verdict::whole;
    const QByteArray png = bytes("imagemagick.png");
    QTest::newRow("PNG with a chunk after IEND")
        << png + pngChunk("tEXt", QByteArray("Comment\0after the end", 21)) << "png" << Verdict::whole;
    const QByteArray webp = bytes("ffmpeg.webp");
    QTest::newRow("WebP with bytes after its RIFF") << webp + "trailer"
                                                    << "webp" << Verdict::whole;
    QTest::newRow("text that starts like a TIFF") << QByteArray("II, not an image") << "tif" << Verdict::whole;

    // Cut files.
    for (const QString &name : {QString("ffmpeg.jpg"), QString("qt.jpg"), QString("progressive.jpg")}) {
        const QByteArray whole = bytes(name);
        for (const double share : {0.1, 0.5, 0.9})
            QTest::addRow("%s cut at %d %%", qPrintable(name), int(share * 100))
                << cutTo(whole, qsizetype(whole.size() * share)) << "jpg" << Verdict::cutShort;
        QTest::addRow("%s cut in its last scan", qPrintable(name))
            << cutTo(whole, whole.size() - 40) << "jpg" << Verdict::cutShort;
    }
    QTest::newRow("JPEG cut before its scan") << cutTo(jpeg, scan) << "jpg" << Verdict::cutShort;
    QTest::newRow("JPEG cut in its header") << cutTo(jpeg, 30) << "jpg" << Verdict::cutShort;
    for (const QString &name : {QString("imagemagick.png"), QString("interlaced.png"), QString("qt.png")}) {
        const QByteArray whole = bytes(name);
        QTest::addRow("%s cut at half", qPrintable(name))
            << cutTo(whole, whole.size() / 2) << "png" << Verdict::cutShort;
        QTest::addRow("%s without IEND", qPrintable(name))
            << cutTo(whole, whole.size() - 12) << "png" << Verdict::cutShort;
    }
    QByteArray badCRC = png;
    const qsizetype imageData = png.indexOf("IDAT") + 40;
    badCRC[imageData] = char(badCRC[imageData] ^ 0x55);
    QTest::newRow("PNG with a bad CRC") << badCRC << "png" << Verdict::corrupt;
    for (const QString &name : {QString("ffmpeg.webp"), QString("lossless.webp"), QString("alpha.webp")}) {
        const QByteArray whole = bytes(name);
        QTest::addRow("%s cut at half", qPrintable(name))
            << cutTo(whole, whole.size() / 2) << "webp" << Verdict::cutShort;
        QTest::addRow("%s one byte short", qPrintable(name))
            << cutTo(whole, whole.size() - 1) << "webp" << Verdict::cutShort;
    }
    for (const QString &name : {QString("imagemagick.tif"), QString("qt.tif"), QString("bigtiff.tif"),
                                QString("tiled.tif"), QString("scanner.tif")}) {
        const QByteArray whole = bytes(name);
        QTest::addRow("%s cut at half", qPrintable(name))
            << cutTo(whole, whole.size() / 2) << "tif" << Verdict::cutShort;
    }
    const QByteArray scanner = bytes("scanner.tif");
    QTest::newRow("TIFF cut in its last strip") << cutTo(scanner, scanner.size() - 1) << "tif" << Verdict::cutShort;
    QTest::newRow("TIFF cut in its strip list")
        << cutTo(scanner, 8 + 2 + 9 * 12 + 4 + 10) << "tif" << Verdict::cutShort;
}

void TestImageIntegrity::verdict()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, suffix);
    QFETCH(Verdict, expected);
    const QString path = m_dir.filePath("case." + suffix);
    QVERIFY(Fixtures::writeFile(path, data));
    QCOMPARE(ImageIntegrity::check(path), expected);
}

QTEST_GUILESS_MAIN(TestImageIntegrity)
#include "tst_imageintegrity.moc"
