/*
 * Writes pictures byte by byte that are small on disk but costly or impossible to read. The
 * helpers at the top build the pieces of each format, JPEG segments, RIFF chunks and ISO media
 * boxes, and work out their length fields, so the makers below only state the contents. Most
 * makers end in written(), which turns a failed write into an empty path; pixelFramesWebP()
 * returns its bytes instead and touches no file.
 */
#include "support/readertraps.h"

#include "support/fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdio>

namespace {

QByteArray bigEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

// Takes the low `bytes` bytes, lowest first, and drops higher bits: 6999 (0x1B57) in three bytes
// becomes 57 1B 00. WebP needs these three-byte fields, for which there is no integer type.
QByteArray littleEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int index = 0; index < bytes; ++index)
        out.append(char((value >> (8 * index)) & 0xff));
    return out;
}

// A marker segment: its two-byte length counts itself.
QByteArray segment(uchar marker, const QByteArray &body)
{
    return QByteArray("\xff", 1) + char(marker) + bigEndian16(int(body.size()) + 2) + body;
}

QByteArray riffChunk(const QByteArray &fourcc, const QByteArray &body)
{
    // The size field states the body without its padding, while the next chunk must start at an
    // even offset: a body of 5 bytes states 5 and takes 8 + 5 + 1 = 14.
    QByteArray chunk = fourcc + littleEndian(quint32(body.size()), 4) + body;
    if (body.size() % 2)
        chunk.append('\0');
    return chunk;
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(value, bytes.data());
    return bytes;
}

// An ISO base media box; a full box's version and flags lead its body.
QByteArray box(const QByteArray &type, const QByteArray &body)
{
    // The size counts its own four bytes and the four of the type, so an empty body states 8.
    return bigEndian32(quint32(8 + body.size())) + type + body;
}

QByteArray fullBox(const QByteArray &type, int version, const QByteArray &body)
{
    return box(type, QByteArray(1, char(version)) + QByteArray(3, '\0') + body);
}

QString written(const QString &path, const QByteArray &bytes)
{
    if (!Fixtures::writeFile(path, bytes)) {
        std::printf("cannot write %s\n", qPrintable(path));
        return {};
    }
    return path;
}

} // namespace

namespace ReaderTraps {

QString convolveSvg(const QString &dir, const QString &fileName)
{
    // The matrix needs order × order numbers, here 441; with another count the filter would be in
    // error and the convolution would not be reached.
    QStringList kernel;
    for (int index = 0; index < 21 * 21; ++index)
        kernel << QStringLiteral("1");
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\"><filter id=\"f\">"
                           "<feConvolveMatrix order=\"21\" kernelMatrix=\""
        + kernel.join(' ').toUtf8() + "\"/></filter><rect width=\"200\" height=\"200\" filter=\"url(#f)\"/></svg>";
    return written(QDir(dir).filePath(fileName), svg);
}

QString turbulenceSvg(const QString &dir, const QString &fileName)
{
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\"><filter id=\"f\">"
                           "<feTurbulence baseFrequency=\"0.05\" numOctaves=\"1000000000\"/></filter>"
                           "<rect width=\"200\" height=\"200\" filter=\"url(#f)\"/></svg>";
    return written(QDir(dir).filePath(fileName), svg);
}

QString manyScanJpeg(const QString &dir, int scans, const QString &fileName)
{
    constexpr int side = 4096;
    // 512 × 512 = 262,144 blocks, which the runs and the scan data below are measured by.
    constexpr int blocks = (side / 8) * (side / 8);
    constexpr int run = 16384; // an end-of-band run of 2^14 blocks: symbol 0xE0 with 14 zero bits
    QByteArray jpeg("\xff\xd8", 2);
    // Quantisation table 0 with 64 steps of one; the frame's component refers to it by that
    // number.
    jpeg += segment(0xdb, QByteArray(1, '\0') + QByteArray(64, '\1'));
    // Progressive, 8 bits, one grey component sampled 1 × 1 with table 0.
    jpeg += segment(0xc2, QByteArray(1, 8) + bigEndian16(side) + bigEndian16(side) + QByteArray("\x01\x01\x11\x00", 4));
    // Each table holds one code of one bit: DC difference 0, and the end-of-band run.
    QByteArray counts(16, '\0');
    // A single code of length one is the bit 0, so zero bytes are valid scan data and need no byte
    // stuffing.
    counts[0] = 1;
    // The first byte holds the table's class and number: 0x00 is DC table 0, 0x10 below is AC
    // table 0.
    jpeg += segment(0xc4, QByteArray(1, '\x00') + counts + QByteArray(1, '\x00'));
    jpeg += segment(0xc4, QByteArray(1, '\x10') + counts + QByteArray(1, '\xe0'));
    const auto scan = [](int first, int last) {
        return segment(0xda, QByteArray("\x01\x01\x00", 3) + char(first) + char(last) + char(0));
    };
    // The DC scan: one zero bit a block.
    jpeg += scan(0, 0) + QByteArray(blocks / 8, '\0');
    // Each AC scan: runs of zero bits only, 15 a run.
    const QByteArray acData((blocks / run) * 15 / 8, '\0');
    // 262,144 / 16,384 = 16 runs of 15 bits, one for the code and 14 for the length, make 240 bits
    // or 30 bytes. With a 10-byte scan header each repeat costs 40 bytes. The division above would
    // cut off bits if the runs did not fill whole bytes.
    static_assert((blocks / run) * 15 % 8 == 0);
    for (int index = 0; index < scans; ++index)
        jpeg += scan(1, 63) + acData;
    jpeg += QByteArray("\xff\xd9", 2);
    return written(QDir(dir).filePath(fileName), jpeg);
}

QString bigCanvasWebP(const QString &dir, int frames, const QString &fileName)
{
    // One lossless pixel from libwebp's own encoder, its VP8L chunk taken whole.
    const QString png = Fixtures::makeImage(dir, QStringLiteral("pixel.png"), {1, 1});
    const QString pixel = QDir(dir).filePath(QStringLiteral("pixel.webp"));
    if (png.isEmpty() || !Fixtures::run(QStringLiteral("cwebp"), {"-quiet", "-lossless", png, "-o", pixel}))
        return {};
    QFile file(pixel);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray still = file.readAll();
    // Searched for by name, so it does not matter whether the encoder put other chunks in front.
    const qsizetype at = still.indexOf("VP8L");
    if (at < 0) {
        std::printf("cwebp wrote no VP8L chunk\n");
        return {};
    }
    // The payload length stands four bytes into the chunk; the added 8 covers the name and that
    // length field.
    const QByteArray image = still.mid(at, 8 + qFromLittleEndian<quint32>(still.constData() + at + 4));
    constexpr int canvas = 7000;
    // Animation flag; the canvas less one on each side, in 24 bits.
    QByteArray body = riffChunk("VP8X",
                                QByteArray(1, '\x02') + QByteArray(3, '\0') + littleEndian(canvas - 1, 3)
                                    + littleEndian(canvas - 1, 3));
    // A background colour of zero and a loop count of zero, which means endless.
    body += riffChunk("ANIM", littleEndian(0, 4) + littleEndian(0, 2));
    for (int index = 0; index < frames; ++index) {
        // At the origin, one pixel, 10 ms, no blending, no disposal.
        const QByteArray header = littleEndian(0, 3) + littleEndian(0, 3) + littleEndian(0, 3) + littleEndian(0, 3)
            + littleEndian(10, 3) + QByteArray(1, '\x02');
        body += riffChunk("ANMF", header + image);
    }
    // The RIFF size covers the four letters WEBP as well, hence the added 4.
    return written(QDir(dir).filePath(fileName), "RIFF" + littleEndian(quint32(body.size() + 4), 4) + "WEBP" + body);
}

QByteArray pixelFramesWebP(QSize canvas, int frames)
{
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::red);
    QByteArray still;
    QBuffer buffer(&still);
    if (!buffer.open(QIODevice::WriteOnly) || !pixel.save(&buffer, "WEBP", 100))
        return {};
    // The chunk goes into every frame unchanged, so the picture is encoded just once however many
    // frames are asked for.
    const QByteArray bitstream = still.mid(12); // the one chunk after "RIFF", its size and "WEBP"
    // The body starts with WEBP here, so its size is the RIFF size with nothing added. The flags
    // 0x12 are animation and alpha. Canvas sides are stored less one, so each must be at least 1.
    QByteArray body = "WEBP"
        + riffChunk("VP8X",
                    QByteArray(1, char(0x12)) + QByteArray(3, '\0') + littleEndian(canvas.width() - 1, 3)
                        + littleEndian(canvas.height() - 1, 3))
        + riffChunk("ANIM", littleEndian(0, 4) + littleEndian(0, 2));
    for (int i = 0; i < frames; ++i)
        body += riffChunk("ANMF", QByteArray(12, '\0') + littleEndian(100, 3) + QByteArray(1, char(0x02)) + bitstream);
    return "RIFF" + littleEndian(quint32(body.size()), 4) + body;
}

QString pastLimitHeif(const QString &dir, const QString &fileName)
{
    const QByteArray ftyp = box("ftyp", QByteArray("heic") + bigEndian32(0) + "mif1heic");
    const QByteArray hdlr = fullBox("hdlr", 0, bigEndian32(0) + "pict" + QByteArray(12, '\0') + QByteArray(1, '\0'));
    // The item number 1 recurs in infe, ipma and iloc; all four boxes must agree on it.
    const QByteArray pitm = fullBox("pitm", 0, bigEndian16(1));
    const QByteArray infe = fullBox("infe", 2, bigEndian16(1) + bigEndian16(0) + "hvc1" + QByteArray(1, '\0'));
    const QByteArray iinf = fullBox("iinf", 0, bigEndian16(1) + infe);
    const QByteArray ispe = fullBox("ispe", 0, bigEndian32(40000) + bigEndian32(1));
    // Item 1 has one property, the first, marked essential.
    const QByteArray ipma = fullBox("ipma", 0, bigEndian32(1) + bigEndian16(1) + QByteArray(1, '\1') + "\x81");
    // ipma names a property by its place in ipco, counted from one, so a property put before ispe
    // would take over its index.
    const QByteArray iprp = box("iprp", box("ipco", ispe) + ipma);
    // Version 1, four-byte offsets and lengths: one extent of ten bytes.
    const QByteArray iloc = fullBox("iloc", 1,
                                    QByteArray("\x44\x00", 2) + bigEndian16(1) + bigEndian16(1) + bigEndian16(0)
                                        + bigEndian16(0) + bigEndian16(1) + bigEndian32(0) + bigEndian32(10));
    // There is no mdat box: the extent starts at offset 0 and so covers the first ten bytes of the
    // file, which lie inside ftyp.
    const QByteArray meta = fullBox("meta", 0, hdlr + pitm + iinf + iloc + iprp);
    return written(QDir(dir).filePath(fileName), ftyp + meta);
}

} // namespace ReaderTraps
