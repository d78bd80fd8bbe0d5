/*
 * Walks and builds GIF files at block level, with no image library involved. The walker jumps from
 * block to block by their length bytes and notes where images begin. The writer goes the other
 * way: it lays down header, palette and loop block, then for each image a control block, a
 * descriptor and the pixels as LZW codes cut into sub-blocks. Both bit packers put codes in from
 * the low bit up, as GIF expects.
 */
#include "support/gifblocks.h"

namespace GifBlocks {

QList<qsizetype> imageOffsets(const QByteArray &gif)
{
    // Signature (6 bytes) and screen descriptor (7) must be there, or reading the packed byte at
    // 10 would run past the end.
    if (gif.size() < 13)
        return {};
    // Bytes in a colour table: packed 0xF7 has the table bit and size 7, so 3 << 8 = 768.
    const auto table = [](char packed) { return (packed & 0x80) ? qsizetype(3) << ((packed & 7) + 1) : 0; };
    // Follows length bytes up to the zero terminator. In cut data the result may lie past the end,
    // which the loop below checks before reading.
    const auto chain = [&](qsizetype at) {
        while (at < gif.size() && gif[at] != 0)
            at += 1 + quint8(gif[at]);
        return at + 1;
    };
    QList<qsizetype> offsets;
    for (qsizetype at = 13 + table(gif[10]); at < gif.size();) {
        if (gif[at] == '\x21') {
            // Skips introducer and label; an extension's remaining content is a sub-block chain.
            at = chain(at + 2);
        } else if (gif[at] == '\x2C' && at + 9 < gif.size()) {
            offsets << at;
            // Ten descriptor bytes, a local table if flagged, and one byte of LZW code size
            // precede the data chain.
            at = chain(at + 10 + table(gif[at + 9]) + 1);
        } else {
            break;
        }
    }
    return offsets;
}

} // namespace GifBlocks

namespace GifBlocks {

namespace {

void put16(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

// The rows in the order of the four passes: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
QByteArray interlacedRows(const QByteArray &pixels, int width)
{
    if (width <= 0)
        return pixels;
    const int height = int(pixels.size() / width);
    QByteArray rows;
    // Ten rows come out as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    for (const auto &[start, step] : {std::pair(0, 8), std::pair(4, 8), std::pair(2, 4), std::pair(1, 2)}) {
        for (int row = start; row < height; row += step)
            rows += pixels.mid(qsizetype(row) * width, width);
    }
    return rows;
}

} // namespace

QByteArray subBlocks(const QByteArray &data)
{
    QByteArray blocks;
    // A length byte holds 255 at most; 300 bytes become pieces of 255 and 45, and empty data just
    // the terminator.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray piece = data.mid(at, 255);
        blocks.append(char(piece.size())).append(piece);
    }
    return blocks.append('\0');
}

QByteArray literalLZW(const QByteArray &pixels)
{
    QByteArray out;
    quint32 bits = 0;
    int count = 0;
    const auto code = [&](quint32 value) {
        bits |= value << count;
        // At most 7 bits wait from the code before, so 16 bits are in use at once.
        for (count += 9; count >= 8; count -= 8, bits >>= 8)
            out.append(char(bits & 0xFF));
    };
    for (qsizetype i = 0; i < pixels.size(); ++i) {
        // After a clear, each literal but the first adds a table entry from 258 on. 250 literals
        // reach 506, below the 512 at which codes would widen to ten bits.
        if (i % 250 == 0)
            code(256); // clear
        code(quint8(pixels[i]));
    }
    code(257); // end of information
    if (count > 0)
        out.append(char(bits & 0xFF));
    return out;
}

QByteArray nineBitCodes(const QList<int> &codes)
{
    QByteArray out;
    quint32 bits = 0;
    int count = 0;
    for (const int code : codes) {
        bits |= quint32(code) << count;
        for (count += 9; count >= 8; count -= 8, bits >>= 8)
            out.append(char(bits & 0xFF));
    }
    if (count > 0)
        out.append(char(bits & 0xFF));
    return out;
}

QRgb paletteColour(int index)
{
    static const QRgb named[] = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 255, 0)};
    if (index >= 0 && index < 5)
        return named[index];
    return qRgb(index, index, index);
}

QByteArray write(QSize screen, const QList<Image> &images, int transparent)
{
    QByteArray file("GIF89a");
    put16(file, screen.width());
    put16(file, screen.height());
    file.append(char(0xF7)).append('\0').append('\0');
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = paletteColour(i);
        file.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
    }
    // The terminator is chopped because the loop data continues the same chain; its count of 0
    // means for ever. Explicit lengths keep the zero bytes in the literals.
    file += QByteArray("\x21\xFF", 2) + subBlocks("NETSCAPE2.0").chopped(1) + QByteArray("\x03\x01\x00\x00\x00", 5);
    for (const Image &image : images) {
        // An image's own -1 switches transparency off even when the file has an index.
        const int clear = image.transparent.value_or(transparent);
        file += QByteArray("\x21\xF9\x04", 3);
        file.append(char((image.disposal & 7) << 2 | (clear >= 0 ? 1 : 0)));
        put16(file, image.delay);
        file.append(char(clear >= 0 ? clear : 0)).append('\0');
        file.append('\x2C');
        put16(file, image.rect.x());
        put16(file, image.rect.y());
        put16(file, image.rect.width());
        put16(file, image.rect.height());
        file.append(image.interlaced ? '\x40' : '\0');
        const QByteArray pixels = image.interlaced ? interlacedRows(image.pixels, image.rect.width()) : image.pixels;
        // A null `lzw` means unset, so an empty but non-null one is written as it is. Given data
        // is not reordered for interlacing.
        file.append('\x08') += subBlocks(image.lzw.isNull() ? literalLZW(pixels) : image.lzw);
    }
    return file.append('\x3B');
}

Image filled(const QRect &rect, int index, int delay, int disposal)
{
    return Image {rect, QByteArray(qsizetype(rect.width()) * rect.height(), char(index)), delay, disposal, {}};
}

} // namespace GifBlocks
