#include "platform/apngwriter.h"
#include "platform/integrity/imageintegrity.h"
#include "platform/integrity/jpeglastscan.h"

#include "support/fixtures.h"
#include "support/tiffstrips.h"

#include <QImageReader>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstdio> // jpeglib.h needs FILE declared first
#include <zlib.h>

#include <jpeglib.h>

using Verdict = ImageIntegrity::Verdict;
Q_DECLARE_METATYPE(ImageIntegrity::Verdict)

namespace {

QByteArray cutTo(const QByteArray &bytes, qsizetype size)
{
    return bytes.left(size);
}

// The bytes in a zlib stream, as TIFF's Deflate holds them.
QByteArray zlibStream(const QByteArray &bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray stream(qsizetype(size), '\0');
    if (compress(reinterpret_cast<Bytef *>(stream.data()), &size, reinterpret_cast<const Bytef *>(bytes.constData()),
                 uLong(bytes.size()))
        != Z_OK)
        return {};
    stream.truncate(qsizetype(size));
    return stream;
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

// A JPEG written by libjpeg itself, in the codings the tools seldom write:
// arithmetic coding, progressive or not, or one scan per component.
struct LibjpegCoding
{
    bool arithmetic = false;
    bool progressive = false;
    bool scanPerComponent = false;
    int restartRows = 0; // a restart marker after every so many MCU rows
};

QByteArray libjpegFile(const QImage &image, LibjpegCoding coding)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    info.arith_code = coding.arithmetic;
    info.restart_in_rows = coding.restartRows;
    if (coding.progressive)
        jpeg_simple_progression(&info);
    std::array<jpeg_scan_info, 3> scans {};
    if (coding.scanPerComponent) {
        for (int c = 0; c < 3; ++c)
            scans[c] = {1, {c, 0, 0, 0}, 0, 63, 0, 0};
        info.scan_info = scans.data();
        info.num_scans = 3;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    const QByteArray file(reinterpret_cast<const char *>(buffer), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return file;
}

// Huffman-coded bits with 0xFF stuffed, as JPEG scans hold them.
class ScanWriter
{
public:
    void put(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = (m_byte << 1) | ((value >> i) & 1);
            if (++m_count == 8)
                emitByte();
        }
    }
    QByteArray finish()
    {
        while (m_count != 0)
            put(1, 1); // padding
        return m_bytes;
    }

private:
    void emitByte()
    {
        m_bytes.append(char(m_byte));
        if (m_byte == 0xFF)
            m_bytes.append('\0');
        m_byte = 0;
        m_count = 0;
    }
    QByteArray m_bytes;
    quint32 m_byte = 0;
    int m_count = 0;
};

QByteArray jpegSegment(int marker, const QByteArray &payload)
{
    QByteArray segment(4, '\0');
    segment[0] = char(0xFF);
    segment[1] = char(marker);
    qToBigEndian<quint16>(quint16(payload.size() + 2), segment.data() + 2);
    return segment + payload;
}

// A JPEG of one colour per 8×8 block (a DC value each, no AC), coded by hand:
// for sample precisions libjpeg here does not write (12 bits) and for sizes
// no encoder should be asked to fill (a header of 96 million pixels with a few
// megabytes of data). Components are not subsampled; a progressive file sends
// the DC values in one scan, then each component's (empty) AC bands.
QByteArray handJPEG(int width, int height, int components, int precision, bool progressive)
{
    QByteArray file("\xFF\xD8", 2);
    file += jpegSegment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray frame;
    frame.append(char(precision)).append(char(height >> 8)).append(char(height & 0xFF));
    frame.append(char(width >> 8)).append(char(width & 0xFF)).append(char(components));
    for (int c = 0; c < components; ++c)
        frame.append(char(c + 1)).append('\x11').append('\0');
    file += jpegSegment(progressive ? 0xC2 : precision == 8 ? 0xC0 : 0xC1, frame);
    // DC sizes 0–15 as 5-bit codes; AC: EOB and the end-of-band runs EOB1–EOB14 as 4-bit codes.
    QByteArray dc("\x00", 1);
    dc += QByteArray(4, '\0') + '\x10' + QByteArray(11, '\0');
    for (int s = 0; s < 16; ++s)
        dc.append(char(s));
    QByteArray ac("\x10", 1);
    ac += QByteArray(3, '\0') + '\x0F' + QByteArray(12, '\0');
    for (int r = 0; r < 15; ++r)
        ac.append(char(r << 4));
    file += jpegSegment(0xC4, dc + ac);
    const int across = (width + 7) / 8, down = (height + 7) / 8;
    const int scale = precision == 8 ? 1 : 16;
    ScanWriter dcScan;
    std::vector<int> previous(size_t(components), 0);
    for (int y = 0; y < down; ++y) {
        for (int x = 0; x < across; ++x) {
            for (int c = 0; c < components; ++c) {
                const int value = (((x * 3 + y * 5 + c * 7) % 200) - 100) * scale;
                const int difference = value - previous[size_t(c)];
                previous[size_t(c)] = value;
                const int size = difference == 0 ? 0 : 32 - __builtin_clz(quint32(std::abs(difference)));
                dcScan.put(quint32(size), 5);
                dcScan.put(quint32(difference >= 0 ? difference : difference + (1 << size) - 1), size);
                if (!progressive)
                    dcScan.put(0, 4); // end of block
            }
        }
    }
    QByteArray scan(1, char(components));
    for (int c = 0; c < components; ++c)
        scan.append(char(c + 1)).append('\0');
    scan += progressive ? QByteArray("\x00\x00\x00", 3) : QByteArray("\x00\x3F\x00", 3);
    file += jpegSegment(0xDA, scan) + dcScan.finish();
    for (int c = 0; progressive && c < components; ++c) {
        ScanWriter acScan;
        for (qint64 left = qint64(across) * down; left > 0;) {
            const qint64 run = qMin<qint64>(left, 32767);
            const int r = 63 - __builtin_clzll(quint64(run));
            acScan.put(quint32(r), 4);
            acScan.put(quint32(run - (qint64(1) << r)), r);
            left -= run;
        }
        file += jpegSegment(0xDA, QByteArray("\x01", 1) + char(c + 1) + QByteArray("\x00\x01\x3F\x00", 4))
            + acScan.finish();
    }
    return file + "\xFF\xD9";
}

// A little-endian TIFF of uncompressed one-strip pages laid out as libtiff
// writes them: each page's pixels, then its directory, then the directory's
// values that do not fit in their entries. StripOffsets and StripByteCounts
// are added (the count as `statedCount`, or the pixels' size).
struct TIFFField
{
    quint16 tag;
    quint16 type; // 3 SHORT or 4 LONG
    QList<quint32> values;
};

struct TIFFPage
{
    QList<TIFFField> fields;
    QByteArray pixels;
    qint64 statedCount = -1;
};

QByteArray handTIFF(const QList<TIFFPage> &pages, QMap<quint16, qsizetype> *firstPageValuesAt = nullptr)
{
    QByteArray file("II*\0\0\0\0\0", 8);
    auto put = [](QByteArray &bytes, qsizetype at, quint32 value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    qsizetype linkAt = 4; // where the offset of the next directory goes
    for (const TIFFPage &page : pages) {
        const qsizetype pixelsAt = file.size();
        file += page.pixels;
        QList<TIFFField> fields = page.fields;
        fields.append({273, 4, {quint32(pixelsAt)}});
        fields.append({279, 4, {quint32(page.statedCount >= 0 ? page.statedCount : page.pixels.size())}});
        std::sort(fields.begin(), fields.end(), [](const TIFFField &a, const TIFFField &b) { return a.tag < b.tag; });
        if (file.size() % 2)
            file.append('\0');
        const qsizetype directoryAt = file.size();
        put(file, linkAt, quint32(directoryAt), 4);
        QByteArray directory(2 + 12 * fields.size() + 4, '\0');
        put(directory, 0, quint32(fields.size()), 2);
        QByteArray values;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const TIFFField &field = fields[i];
            const int width = field.type == 3 ? 2 : 4;
            QByteArray data(width * field.values.size(), '\0');
            for (qsizetype v = 0; v < field.values.size(); ++v)
                put(data, v * width, field.values[v], width);
            const qsizetype entry = 2 + 12 * i;
            put(directory, entry, field.tag, 2);
            put(directory, entry + 2, field.type, 2);
            put(directory, entry + 4, quint32(field.values.size()), 4);
            if (data.size() <= 4) {
                directory.replace(entry + 8, data.size(), data);
            } else {
                const qsizetype at = directoryAt + directory.size() + values.size();
                put(directory, entry + 8, quint32(at), 4);
                if (firstPageValuesAt && &page == &pages.first())
                    firstPageValuesAt->insert(field.tag, at);
                values += data;
            }
        }
        linkAt = directoryAt + directory.size() - 4;
        file += directory + values;
    }
    return file;
}

QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 13) & 0xFF);
    return bytes;
}

// A little-endian TIFF entry list as a directory: a count, the entries (values
// of up to four bytes), the offset of the next directory.
QByteArray tiffDirectory(const QList<std::array<quint32, 4>> &entries, quint32 next = 0)
{
    QByteArray directory;
    const auto put = [&](quint32 value, int width) {
        for (int i = 0; i < width; ++i)
            directory.append(char((value >> (8 * i)) & 0xFF));
    };
    put(quint32(entries.size()), 2);
    for (const auto &[tag, type, count, value] : entries) {
        put(tag, 2);
        put(type, 2);
        put(count, 4);
        put(value, 4);
    }
    put(next, 4);
    return directory;
}

// A DNG as cameras lay it out: the first page a small preview, the raw
// picture (16-bit CFA samples, uncompressed) in a SubIFD, its samples last.
QByteArray handDNG()
{
    const QByteArray preview = pattern(8 * 8);
    const QByteArray raw = pattern(32 * 16 * 2);
    const quint32 firstAt = 8, firstEntries = 12;
    const quint32 previewAt = firstAt + 2 + firstEntries * 12 + 4;
    const quint32 subAt = previewAt + quint32(preview.size());
    const quint32 subEntries = 10;
    const quint32 rawAt = subAt + 2 + subEntries * 12 + 4;
    QByteArray file("II*\0\x08\0\0\0", 8);
    file += tiffDirectory({{254, 4, 1, 1}, // a reduced picture
                           {256, 3, 1, 8},
                           {257, 3, 1, 8},
                           {258, 3, 1, 8},
                           {259, 3, 1, 1},
                           {262, 3, 1, 1},
                           {273, 4, 1, previewAt},
                           {277, 3, 1, 1},
                           {278, 3, 1, 8},
                           {279, 4, 1, quint32(preview.size())},
                           {330, 13, 1, subAt},
                           {50706, 1, 4, 0x00000401}}); // DNGVersion 1.4
    file += preview;
    file += tiffDirectory({{254, 4, 1, 0},
                           {256, 3, 1, 32},
                           {257, 3, 1, 16},
                           {258, 3, 1, 16},
                           {259, 3, 1, 1},
                           {262, 3, 1, 32803}, // CFA
                           {273, 4, 1, rawAt},
                           {277, 3, 1, 1},
                           {278, 3, 1, 16},
                           {279, 4, 1, quint32(raw.size())}});
    return file + raw;
}

// Where a little-endian BigTIFF's first directory keeps the offset of the next.
qsizetype bigTIFFFirstLink(const QByteArray &file)
{
    if (file.size() < 16 || !file.startsWith("II"))
        return -1;
    const quint64 first = qFromLittleEndian<quint64>(file.constData() + 8);
    if (first + 8 > quint64(file.size()))
        return -1;
    const quint64 entries = qFromLittleEndian<quint64>(file.constData() + first);
    return qsizetype(first + 8 + entries * 20);
}

// The fields of a 32×16 uncompressed page in one strip.
QList<TIFFField> tiffFields(int samples, int photometric)
{
    return {
        {256, 3, {32}}, {257, 3, {16}}, {259, 3, {1}}, {262, 3, {quint32(photometric)}}, {277, 3, {quint32(samples)}},
        {278, 3, {16}}};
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
    void verdictInStretches_data();
    void verdictInStretches();

private:
    QString make(const QString &name, const QStringList &converter);
    QString keep(const QString &name, const QByteArray &bytes);
    QByteArray bytes(const QString &name) const { return Fixtures::readFile(m_files.value(name)); }

    QTemporaryDir m_dir;
    QMap<QString, QString> m_files;
    QMap<QString, QMap<quint16, qsizetype>> m_valuesAt; // where a hand-made TIFF's first page keeps a tag's values
    qsizetype m_pageBytes = 0; // bytes of each page of "three pages.tif"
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

QString TestImageIntegrity::keep(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    if (bytes.isEmpty() || !Fixtures::writeFile(path, bytes))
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
        {"pages.tif", {"convert", "PHOTO", "PHOTO", "PHOTO", "OUT"}},
        {"two pages bigtiff.tif", {"convert", "PHOTO", "PHOTO", "TIFF64:OUT"}},
        // Compressed strips and tiles as writers lay them out: a last strip
        // shorter than the others, RowsPerStrip past the picture's end, tiles
        // over its edges, samples in planes of their own.
        {"lzw strips.tif", {"convert", "PHOTO", "-compress", "lzw", "-define", "tiff:rows-per-strip=7", "OUT"}},
        {"lzw one strip.tif", {"convert", "PHOTO", "-compress", "lzw", "-define", "tiff:rows-per-strip=1000", "OUT"}},
        {"lzw tiles over the edge.tif",
         {"convert", "PHOTO", "-compress", "lzw", "-define", "tiff:tile-geometry=96x96", "OUT"}},
        {"lzw 16-bit predictor.tif",
         {"convert", "PHOTO", "-depth", "16", "-compress", "lzw", "-define", "tiff:predictor=2", "OUT"}},
        {"lzw planes.tif", {"convert", "PHOTO", "-compress", "lzw", "-interlace", "plane", "OUT"}},
        {"lzw alpha tiles.tif", {"convert", "ALPHA", "-compress", "lzw", "-define", "tiff:tile-geometry=64x64", "OUT"}},
        {"deflate.tif", {"convert", "PHOTO", "-compress", "zip", "-define", "tiff:rows-per-strip=16", "OUT"}},
        {"deflate tiles.tif", {"convert", "PHOTO", "-compress", "zip", "-define", "tiff:tile-geometry=64x48", "OUT"}},
        {"packbits.tif", {"convert", "PHOTO", "-compress", "rle", "OUT"}},
        {"packbits bilevel.tif", {"convert", "PHOTO", "-monochrome", "-compress", "rle", "OUT"}},
        {"jpeg.tif", {"convert", "PHOTO", "-compress", "jpeg", "OUT"}},
        {"ffmpeg lzw.tiff",
         {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", "PHOTO", "-compression_algo", "lzw", "OUT"}},
        {"ffmpeg deflate.tiff",
         {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", "PHOTO", "-compression_algo", "deflate", "OUT"}},
        {"ffmpeg packbits.tiff",
         {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", "PHOTO", "-compression_algo", "packbits", "OUT"}},
        {"lossless.jpg",
         {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", "PHOTO", "-c:v", "ljpeg", "-pix_fmt", "bgr24",
          "OUT"}},
    };
    for (const auto &[name, command] : writers)
        QVERIFY2(!make(name, command).isEmpty(), qPrintable(name));
    // jpegtran recodes a file's coefficients as they are, in other codings.
    const QList<std::tuple<QString, QString, QStringList>> recoded {
        {"jpegtran arithmetic.jpg", "ffmpeg.jpg", {"-arithmetic"}},
        {"jpegtran progressive.jpg", "ffmpeg.jpg", {"-progressive"}},
        {"jpegtran arithmetic progressive.jpg", "imagemagick.jpg", {"-progressive", "-arithmetic"}},
    };
    for (const auto &[name, source, options] : recoded)
        QVERIFY2(!make(name, QStringList {"jpegtran"} + options + QStringList {"-outfile", "OUT", m_files[source]})
                      .isEmpty(),
                 qPrintable(name));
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

    // Codings libjpeg writes when asked.
    QVERIFY(!keep("arithmetic.jpg", libjpegFile(photo, {.arithmetic = true})).isEmpty());
    QVERIFY(
        !keep("arithmetic progressive.jpg", libjpegFile(photo, {.arithmetic = true, .progressive = true})).isEmpty());
    QVERIFY(!keep("arithmetic restarts.jpg", libjpegFile(photo, {.arithmetic = true, .restartRows = 2})).isEmpty());
    // A flat picture: the arithmetic coder's data ends long before its last blocks.
    QImage black(640, 480, QImage::Format_RGB888);
    black.fill(Qt::black);
    QVERIFY(!keep("arithmetic black.jpg", libjpegFile(black, {.arithmetic = true})).isEmpty());
    // Detail above a flat band, as on many wallpapers: the coder's statistics
    // learn the flat blocks at a cost, and its data ends bytes before them.
    QImage band = photo.copy();
    QPainter(&band).fillRect(0, 160, 320, 80, QColor(20, 40, 60));
    QVERIFY(!keep("arithmetic flat band.jpg", libjpegFile(band, {.arithmetic = true})).isEmpty());
    QVERIFY(!keep("arithmetic progressive flat band.jpg", libjpegFile(band, {.arithmetic = true, .progressive = true}))
                 .isEmpty());
    QVERIFY(!keep("scan per component.jpg", libjpegFile(photo, {.scanPerComponent = true})).isEmpty());
    QVERIFY(!keep("libjpeg progressive.jpg", libjpegFile(photo, {.progressive = true})).isEmpty());
    QVERIFY(!keep("restarts.jpg", libjpegFile(photo, {.restartRows = 1})).isEmpty());
    QVERIFY(!keep("progressive restarts.jpg", libjpegFile(photo, {.progressive = true, .restartRows = 2})).isEmpty());
    // Large enough that the scans a refinement depends on are read side by side.
    const QImage large = photo.scaled(1920, 1280);
    QVERIFY(!keep("large progressive.jpg", libjpegFile(large, {.progressive = true})).isEmpty());
    QVERIFY(
        !keep("large progressive restarts.jpg", libjpegFile(large, {.progressive = true, .restartRows = 3})).isEmpty());
    // Coded by hand: the small ones are checked against ffmpeg's decoder.
    for (const auto &[name, bytes] : {std::pair {QString("12-bit.jpg"), handJPEG(320, 240, 3, 12, false)},
                                      std::pair {QString("hand progressive.jpg"), handJPEG(320, 240, 3, 8, true)}}) {
        const QString path = keep(name, bytes);
        QVERIFY(Fixtures::run("ffmpeg", {"-nostdin", "-v", "error", "-xerror", "-i", path, "-f", "null", "-"}));
    }
    QVERIFY(!keep("96 MP progressive.jpg", handJPEG(12000, 8000, 3, 8, true)).isEmpty());
    QVERIFY(!keep("68 MP progressive CMYK.jpg", handJPEG(8300, 8200, 4, 8, true)).isEmpty());

    // Uncompressed TIFFs whose values lie out of their directory, as libtiff writes them.
    QList<quint32> colours;
    for (int i = 0; i < 3 * 256; ++i)
        colours << quint32((i * 257 * 5) & 0xFFFF);
    QList<TIFFField> palette = tiffFields(1, 3);
    palette << TIFFField {258, 3, {8}} << TIFFField {320, 3, colours};
    QList<TIFFField> rgb = tiffFields(3, 2);
    rgb << TIFFField {258, 3, {8, 8, 8}};
    QList<TIFFField> formatted = rgb;
    formatted << TIFFField {339, 3, {1, 1, 1}};
    QList<TIFFField> grey = tiffFields(1, 1);
    grey << TIFFField {258, 3, {8}};
    const QByteArray greyPixels = pattern(32 * 16);
    const QList<std::pair<QString, TIFFPage>> pages {
        {"palette.tif", {palette, greyPixels}},
        {"rgb.tif", {rgb, pattern(32 * 16 * 3)}},
        {"sample format.tif", {formatted, pattern(32 * 16 * 3)}},
        {"count past the end.tif", {grey, greyPixels, greyPixels.size() + 5000}},
    };
    for (const auto &[name, page] : pages) {
        QMap<quint16, qsizetype> valuesAt;
        const QString path = keep(name, handTIFF({page}, &valuesAt));
        QVERIFY2(!QImageReader(path).read().isNull(), qPrintable(name)); // a TIFF Qt reads
        m_valuesAt[name] = valuesAt;
    }
    QVERIFY(!keep("three pages.tif", handTIFF({{grey, greyPixels}, {grey, greyPixels}, {grey, greyPixels}})).isEmpty());
    m_pageBytes = handTIFF({{grey, greyPixels}}).size() - 8;
    QVERIFY(!keep("hand.dng", handDNG()).isEmpty());

    // Animated PNGs, from ffmpeg and from the project's own writer.
    QVERIFY(!make("ffmpeg apng.png",
                  {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=64x48:rate=5",
                   "-frames:v", "4", "-plays", "0", "-f", "apng", "OUT"})
                 .isEmpty());
    ApngWriter writer(0);
    for (int i = 0; i < 3; ++i)
        QVERIFY(writer.add(photo.copy(i * 40, 0, 160, 120), 100 * (i + 1)));
    QVERIFY(!keep("written apng.png", writer.finish()).isEmpty());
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
    // Sizes near the top of their range, and floods of the smallest elements: read
    // through a window, each weighed against the file before it is added.
    const auto withRiffSize = [](QByteArray bytes) {
        qToLittleEndian<quint32>(quint32(bytes.size() - 8), bytes.data() + 4);
        return bytes;
    };
    QTest::newRow("WebP followed by a million empty chunks")
        << withRiffSize(webp + QByteArray("JUNK\0\0\0\0", 8).repeated(1000000)) << "webp" << Verdict::whole;
    QTest::newRow("WebP with a last chunk stating 4 GiB")
        << withRiffSize(webp + QByteArray("JUNK\xFF\xFF\xFF\xFF", 8)) << "webp" << Verdict::cutShort;
    QTest::newRow("WebP whose RIFF states 4 GiB")
        << QByteArray(webp).replace(4, 4, "\xFF\xFF\xFF\xFF") << "webp" << Verdict::cutShort;
    QTest::newRow("PNG chunk stating 2^31 bytes")
        << png.left(png.size() - 12) + QByteArray("\x80\0\0\0IEND", 8) << "png" << Verdict::corrupt;
    QTest::newRow("PNG chunk stating 2^31-1 bytes")
        << png.left(png.size() - 12) + QByteArray("\x7F\xFF\xFF\xFFIEND", 8) << "png" << Verdict::cutShort;

    // Cut files.
    for (const QString &name : {QString("ffmpeg.jpg"), QString("qt.jpg"), QString("progressive.jpg")}) {
        const QByteArray whole = bytes(name);
        for (const double share : {0.1, 0.5, 0.9})
            QTest::addRow("%s cut at %d %%", qPrintable(name), int(share * 100))
                << cutTo(whole, qsizetype(whole.size() * share)) << "jpg" << Verdict::cutShort;
        QTest::addRow("%s cut in its last scan", qPrintable(name))
            << cutTo(whole, whole.size() - 40) << "jpg" << Verdict::cutShort;
    }
    // Cut and given a new end marker: the coded data still ends before the last block.
    for (const QString &name :
         {QString("ffmpeg.jpg"), QString("qt.jpg"), QString("progressive.jpg"), QString("cmyk.jpg"),
          QString("lossless.jpg"), QString("scan per component.jpg"), QString("restarts.jpg"),
          QString("progressive restarts.jpg"), QString("12-bit.jpg"), QString("large progressive.jpg")}) {
        const QByteArray whole = bytes(name);
        for (const double share : {0.5, 0.97})
            QTest::addRow("%s cut at %d %% given an end marker", qPrintable(name), int(share * 100))
                << cutTo(whole, qsizetype(whole.size() * share)) + "\xFF\xD9"
                << "jpg" << Verdict::cutShort;
    }
    // Fill bytes may stand before any marker, the end marker too.
    QTest::newRow("JPEG with fill bytes before its end marker")
        << jpeg.left(jpeg.size() - 2) + QByteArray(6, '\xFF') + "\xFF\xD9"
        << "jpg" << Verdict::whole;
    QTest::newRow("JPEG without a scan, with its end marker") << cutTo(jpeg, scan) + "\xFF\xD9"
                                                              << "jpg" << Verdict::cutShort;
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
    // A bad CRC in an ancillary chunk is skipped, as libpng skips it; in a critical one it is damage.
    const qsizetype afterHeader = 8 + 25;
    QByteArray badProfile = pngChunk("iCCP", QByteArray("profile\0\0", 9) + QByteArray(40, 'x'));
    badProfile[badProfile.size() - 1] = char(badProfile[badProfile.size() - 1] ^ 0x01);
    QTest::newRow("PNG with a bad CRC in its iCCP")
        << png.left(afterHeader) + badProfile + png.mid(afterHeader) << "png" << Verdict::whole;
    QByteArray badHeader = png;
    badHeader[16] = char(badHeader[16] ^ 0x01); // the width
    QTest::newRow("PNG with a bad CRC in IHDR") << badHeader << "png" << Verdict::corrupt;
    // Ancillary chunks that change the pixels libpng makes are damage with a
    // bad CRC: libpng drops them. Whole, they are left alone.
    const QList<std::pair<QByteArray, QByteArray>> pixelChunks {
        {"tRNS", QByteArray("\0\x10\0\x20\0\x30", 6)}, // an RGB colour made transparent
        {"gAMA", QByteArray("\0\x01\x86\xA0", 4)}, // gamma 1.0
        {"sBIT", QByteArray("\x05\x06\x05", 3)},
    };
    for (const auto &[type, data] : pixelChunks) {
        const QByteArray chunk = pngChunk(type, data);
        QByteArray badChunk = chunk;
        badChunk[badChunk.size() - 1] = char(badChunk[badChunk.size() - 1] ^ 0x01);
        QTest::addRow("PNG with a %s", type.constData())
            << png.left(afterHeader) + chunk + png.mid(afterHeader) << "png" << Verdict::whole;
        QTest::addRow("PNG with a bad CRC in its %s", type.constData())
            << png.left(afterHeader) + badChunk + png.mid(afterHeader) << "png" << Verdict::corrupt;
        // libpng reads these only before the image data.
        QTest::addRow("PNG with a bad CRC in a %s after its image data", type.constData())
            << png.left(png.size() - 12) + badChunk + png.right(12) << "png" << Verdict::whole;
    }
    // An animation's frame count, a frame's timing and a later frame's pixels.
    for (const QString &name : {QString("ffmpeg apng.png"), QString("written apng.png")}) {
        const QByteArray whole = bytes(name);
        for (const auto &[type, last] : {std::pair {"acTL", false}, std::pair {"fcTL", false}, std::pair {"fcTL", true},
                                         std::pair {"fdAT", true}}) {
            const qsizetype at = last ? whole.lastIndexOf(type) : whole.indexOf(type);
            QVERIFY2(at > whole.indexOf("IHDR"), type);
            QByteArray damaged = whole;
            const qsizetype inData = at + 4 + qFromBigEndian<quint32>(whole.constData() + at - 4) / 2;
            damaged[inData] = char(damaged[inData] ^ 0x10);
            QTest::addRow("%s with a damaged byte in its %s %s", qPrintable(name), last ? "last" : "first", type)
                << damaged << "png" << Verdict::corrupt;
        }
    }
    QByteArray badPalette = bytes("palette.png");
    const qsizetype paletteAt = badPalette.indexOf("PLTE") + 10;
    badPalette[paletteAt] = char(badPalette[paletteAt] ^ 0x01);
    QTest::newRow("PNG with a bad CRC in PLTE") << badPalette << "png" << Verdict::corrupt;

    // A JPEG lacking only its end marker is whole when every scan it needs holds all its data.
    for (const QString &name :
         {QString("scan per component.jpg"), QString("libjpeg progressive.jpg"), QString("restarts.jpg"),
          QString("progressive restarts.jpg"), QString("12-bit.jpg"), QString("lossless.jpg"),
          QString("hand progressive.jpg"), QString("96 MP progressive.jpg"), QString("68 MP progressive CMYK.jpg"),
          QString("large progressive.jpg"), QString("large progressive restarts.jpg"), QString("arithmetic.jpg"),
          QString("arithmetic progressive.jpg"), QString("arithmetic restarts.jpg")}) {
        const QByteArray whole = bytes(name);
        QTest::addRow("%s lacking only its end marker", qPrintable(name))
            << cutTo(whole, whole.size() - 2) << "jpg" << Verdict::whole;
        QTest::addRow("%s cut at half", qPrintable(name))
            << cutTo(whole, whole.size() / 2) << "jpg" << Verdict::cutShort;
        QTest::addRow("%s cut in its last scan", qPrintable(name))
            << cutTo(whole, whole.size() - 20) << "jpg" << Verdict::cutShort;
    }
    // Bytes lost inside a scan that the last one refines, with the end marker missing too.
    const QByteArray large = bytes("large progressive.jpg");
    QList<qsizetype> scansAt;
    for (qsizetype at = large.indexOf("\xFF\xDA"); at >= 0; at = large.indexOf("\xFF\xDA", at + 2))
        scansAt << at;
    QCOMPARE(scansAt.size(), qsizetype(10)); // libjpeg's progression: Y's first refinement is the sixth
    const qsizetype refined = scansAt[scansAt.size() - 5], third = (scansAt[scansAt.size() - 4] - refined) / 3;
    QTest::newRow("large progressive.jpg missing bytes inside an earlier scan, without its end marker")
        << cutTo(large.left(refined + third) + large.mid(refined + 2 * third), large.size() - third - 2) << "jpg"
        << Verdict::cutShort;
    // Arithmetic-coded data ends in zeros its decoder makes up: cut short, it
    // needs many more of them than a whole scan does, with an end marker or without.
    for (const QString &name : {QString("arithmetic.jpg"), QString("arithmetic progressive.jpg")}) {
        const QByteArray whole = bytes(name);
        for (const double share : {0.1, 0.5, 0.9, 0.999}) {
            const QByteArray cut = cutTo(whole, qsizetype(whole.size() * share));
            QTest::addRow("%s cut at %.1f %%", qPrintable(name), share * 100) << cut << "jpg" << Verdict::cutShort;
            QTest::addRow("%s cut at %.1f %% given an end marker", qPrintable(name), share * 100)
                << cut + "\xFF\xD9"
                << "jpg" << Verdict::cutShort;
        }
    }
    // Arithmetic-coded data that ends some bytes early decodes its last
    // blocks from made-up zeros: new coefficients where a whole scan has none.
    // (A cut of fewer bytes can look like a whole scan's last zero bytes.)
    for (const QString &name : {QString("jpegtran arithmetic.jpg"), QString("jpegtran arithmetic progressive.jpg"),
                                QString("arithmetic restarts.jpg"), QString("arithmetic flat band.jpg")}) {
        const QByteArray whole = bytes(name);
        for (const int missing : {6, 8, 16}) {
            const QByteArray cut = cutTo(whole, whole.size() - 2 - missing);
            QTest::addRow("%s cut %d bytes before its end", qPrintable(name), missing)
                << cut << "jpg" << Verdict::cutShort;
            QTest::addRow("%s cut %d bytes before its end given an end marker", qPrintable(name), missing)
                << cut + "\xFF\xD9"
                << "jpg" << Verdict::cutShort;
        }
    }
    // Every scan's data is there, the last one's aside.
    for (const QString &name : {QString("jpegtran arithmetic.jpg"), QString("jpegtran arithmetic progressive.jpg"),
                                QString("arithmetic progressive.jpg")}) {
        const QByteArray whole = bytes(name);
        const qsizetype lastScan = whole.lastIndexOf("\xFF\xDA");
        const qsizetype data = lastScan + 2 + qFromBigEndian<quint16>(whole.constData() + lastScan + 2);
        QTest::addRow("%s without its last scan's data, given an end marker", qPrintable(name))
            << cutTo(whole, data) + "\xFF\xD9"
            << "jpg" << Verdict::cutShort;
    }
    // A progressive file cut where a scan starts and given an end marker reads
    // like a whole one, with coefficients that never got their last bits.
    for (const QString &name : {QString("progressive.jpg"), QString("jpegtran progressive.jpg"),
                                QString("large progressive.jpg"), QString("jpegtran arithmetic progressive.jpg")}) {
        const QByteArray whole = bytes(name);
        QList<qsizetype> starts;
        for (qsizetype at = whole.indexOf("\xFF\xDA"); at >= 0; at = whole.indexOf("\xFF\xDA", at + 2))
            starts << at;
        QVERIFY2(starts.size() > 2, qPrintable(name));
        for (const qsizetype i : {qsizetype(1), starts.size() / 2, starts.size() - 1})
            QTest::addRow("%s cut before scan %lld of %lld, given an end marker", qPrintable(name), qlonglong(i + 1),
                          qlonglong(starts.size()))
                << cutTo(whole, starts[i]) + "\xFF\xD9"
                << "jpg" << Verdict::cutShort;
    }
    const QByteArray black = bytes("arithmetic black.jpg");
    QTest::newRow("flat arithmetic JPEG lacking only its end marker")
        << cutTo(black, black.size() - 2) << "jpg" << Verdict::whole;

    // TIFF: an uncompressed strip is whole when its pixels are, whatever count it states.
    QTest::newRow("TIFF whose strip count runs past its end, cut in its pixels")
        << cutTo(bytes("count past the end.tif"), 8 + 32 * 16 - 1) << "tif" << Verdict::cutShort;
    // A page's values that lie out of its directory belong to its picture.
    const QList<std::tuple<const char *, QString, quint16>> values {
        {"palette TIFF cut through its ColorMap", "palette.tif", 320},
        {"RGB TIFF cut through its BitsPerSample", "rgb.tif", 258},
        {"RGB TIFF cut through its SampleFormat", "sample format.tif", 339},
    };
    for (const auto &[row, name, tag] : values) {
        QVERIFY(m_valuesAt[name].contains(tag));
        QTest::newRow(row) << cutTo(bytes(name), m_valuesAt[name][tag] + 3) << "tif" << Verdict::cutShort;
    }
    // Every page counts, not the first alone.
    const QByteArray threePages = bytes("three pages.tif");
    QTest::newRow("TIFF cut in its second page's directory")
        << cutTo(threePages, 8 + m_pageBytes + 32 * 16 + 20) << "tif" << Verdict::cutShort;
    QTest::newRow("TIFF cut in its third page's pixels")
        << cutTo(threePages, 8 + 2 * m_pageBytes + 100) << "tif" << Verdict::cutShort;
    // A link to the next directory that the file ends in may have led to more
    // pages: only a whole link reads as the end of the chain. ffmpeg, like
    // Pillow, writes the directory last.
    for (const QString &name : {QString("three pages.tif"), QString("ffmpeg.tiff")}) {
        const QByteArray whole = bytes(name);
        for (const int missing : {1, 2, 4})
            QTest::addRow("%s cut %d bytes into its last directory's link", qPrintable(name), missing)
                << cutTo(whole, whole.size() - missing) << "tif" << Verdict::cutShort;
    }
    const qsizetype firstLinkAt = 8 + m_pageBytes - 4;
    for (const int kept : {0, 1, 3})
        QTest::addRow("TIFF cut %d bytes into its first directory's link", kept)
            << cutTo(threePages, firstLinkAt + kept) << "tif" << Verdict::cutShort;
    const QByteArray bigPages = bytes("two pages bigtiff.tif");
    const qsizetype bigLinkAt = bigTIFFFirstLink(bigPages);
    QVERIFY(bigLinkAt > 0 && bigLinkAt + 8 < bigPages.size());
    for (const int kept : {0, 4, 7})
        QTest::addRow("BigTIFF cut %d bytes into its first directory's link", kept)
            << cutTo(bigPages, bigLinkAt + kept) << "tif" << Verdict::cutShort;
    QTest::newRow("TIFF cut in its last directory's entries")
        << cutTo(threePages, threePages.size() - 6) << "tif" << Verdict::cutShort;
    // A DNG's raw picture in a SubIFD counts as much as its first page.
    const QByteArray dng = bytes("hand.dng");
    QTest::newRow("DNG cut in its raw samples") << cutTo(dng, dng.size() - 100) << "dng" << Verdict::cutShort;
    QTest::newRow("DNG cut in its raw picture's directory")
        << cutTo(dng, dng.size() - 32 * 16 * 2 - 30) << "dng" << Verdict::cutShort;
    const QByteArray imagemagickPages = bytes("pages.tif");
    for (const double share : {0.5, 0.8, 0.99})
        QTest::addRow("ImageMagick's three-page TIFF cut at %d %%", int(share * 100))
            << cutTo(imagemagickPages, qsizetype(imagemagickPages.size() * share)) << "tif" << Verdict::cutShort;

    // Compressed strips and tiles must decode to every byte of their picture:
    // libtiff refuses data that ends first, ffmpeg paints the rest black.
    using namespace TIFFStrips;
    const auto bytesInLZW = [](int count, bool withEnd = true) {
        QList<int> codes {256};
        for (int i = 0; i < count; ++i)
            codes << (i * 37) % 256;
        if (withEnd)
            codes << 257;
        return lzwCodes(codes);
    };
    const QByteArray fill32 = QByteArray(32, '\x55');
    const struct
    {
        const char *row;
        QByteArray file;
        Verdict expected;
    } coded[] = {
        {"8000×8000 TIFF whose one LZW tile starts with the end code", oneTile(8000, 8000, 8, LZW, lzwCodes({257})),
         Verdict::cutShort},
        {"8000×8000 TIFF whose one LZW tile clears and ends", oneTile(8000, 8000, 8, LZW, lzwCodes({256, 257})),
         Verdict::cutShort},
        // A 16×16 tile of one bit a sample needs 32 bytes.
        {"LZW tile of every byte", oneTile(16, 16, 1, LZW, bytesInLZW(32)), Verdict::whole},
        {"LZW tile of every byte, no end code", oneTile(16, 16, 1, LZW, bytesInLZW(32, false)), Verdict::whole},
        {"LZW tile one byte short", oneTile(16, 16, 1, LZW, bytesInLZW(31)), Verdict::cutShort},
        {"LZW tile one byte short, no end code", oneTile(16, 16, 1, LZW, bytesInLZW(31, false)), Verdict::cutShort},
        // The old coding, least significant bit first, is left to libtiff's own rules.
        {"LZW tile of the old coding", oneTile(16, 16, 1, LZW, QByteArray("\x00\x01", 2)), Verdict::whole},
        {"PackBits tile of one run", oneTile(16, 16, 1, PackBits, QByteArray("\xE1\x55", 2)), Verdict::whole},
        {"PackBits tile one byte short", oneTile(16, 16, 1, PackBits, QByteArray("\xE2\x55", 2)), Verdict::cutShort},
        {"PackBits tile of literal bytes", oneTile(16, 16, 1, PackBits, "\x1F" + fill32), Verdict::whole},
        {"PackBits tile whose literal run lacks a byte", oneTile(16, 16, 1, PackBits, "\x1F" + fill32.left(31)),
         Verdict::cutShort},
        {"Deflate tile", oneTile(16, 16, 1, Deflate, zlibStream(fill32)), Verdict::whole},
        {"Deflate tile one byte short", oneTile(16, 16, 1, Deflate, zlibStream(fill32.left(31))), Verdict::cutShort},
        {"Deflate tile of no data", oneTile(16, 16, 1, Deflate, zlibStream({})), Verdict::cutShort},
        // A tile that states no bytes states nothing to decode (sparse files).
        {"LZW tile without data", oneTile(16, 16, 1, LZW, QByteArray()), Verdict::whole},
    };
    for (const auto &[row, file, expected] : coded)
        QTest::newRow(row) << file << "tif" << expected;
    // Real files with one strip or tile stated at half its bytes.
    const QList<std::pair<QString, quint16>> halved {
        {"lzw strips.tif", 279},      {"lzw tiles over the edge.tif", 325},
        {"deflate.tif", 279},         {"deflate tiles.tif", 325},
        {"packbits.tif", 279},        {"ffmpeg lzw.tiff", 279},
        {"ffmpeg deflate.tiff", 279}, {"ffmpeg packbits.tiff", 279},
    };
    for (const auto &[name, tag] : halved) {
        const std::optional<QByteArray> file = withMiddleCountHalved(bytes(name), tag);
        QVERIFY2(file, qPrintable(name));
        QTest::addRow("%s with a piece's data halved", qPrintable(name))
            << *file << QFileInfo(name).suffix() << Verdict::cutShort;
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

// The same verdicts with the map of nonzero coefficients cut down to a
// thousand blocks: refinement scans of all but the smallest pictures are read
// in stretches, across restart intervals and runs of ended blocks.
void TestImageIntegrity::verdictInStretches_data()
{
    verdict_data();
}

void TestImageIntegrity::verdictInStretches()
{
    JPEGLastScan::setMaxMapBytes(1000 * sizeof(quint64));
    const auto restore = qScopeGuard([] { JPEGLastScan::setMaxMapBytes(JPEGLastScan::defaultMaxMapBytes); });
    verdict();
}

QTEST_GUILESS_MAIN(TestImageIntegrity)
#include "tst_imageintegrity.moc"
