/*
 * Builds a one-tile TIFF in memory, packs LZW codes into bytes, and halves one entry of the byte
 * count list in an existing file. oneTile() expects data that is already coded, as lzwCodes()
 * returns it, and writes header, directory and data in one pass, which is why the data's offset is
 * computed up front. withMiddleCountHalved() changes its own copy and gives nothing when a bounds
 * check fails.
 */
#include "support/tiffstrips.h"

#include <QtEndian>

namespace TIFFStrips {

namespace {

// Lowest byte first: 8 at width 4 becomes 08 00 00 00.
void put(QByteArray &bytes, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray oneTile(quint32 width, quint32 height, quint16 bitsPerSample, quint16 compression, const QByteArray &data)
{
    struct Entry
    {
        quint16 tag;
        quint16 type; // 3 SHORT, 4 LONG
        quint32 value;
    };
    // Has to equal the number of rows below: both the written entry count and the data offset come
    // from it.
    const quint32 entries = 10;
    // Header 8, entry count 2, ten entries of 12 and the next-directory offset 4 make 134, where
    // the tile starts.
    const quint32 dataAt = 8 + 2 + entries * 12 + 4;
    // TIFF requires the entries in ascending order of tag.
    const Entry directory[] = {{256, 4, width},
                               {257, 4, height},
                               {258, 3, bitsPerSample},
                               {259, 3, compression},
                               {262, 3, 1}, // black is zero
                               {277, 3, 1},
                               {322, 4, width},
                               {323, 4, height},
                               {324, 4, dataAt},
                               {325, 4, quint32(data.size())}};
    // The explicit length keeps the closing zero byte, at which a plain C string would end.
    QByteArray file("II*\0", 4);
    put(file, 8, 4);
    put(file, entries, 2);
    for (const Entry &entry : directory) {
        put(file, entry.tag, 2);
        put(file, entry.type, 2);
        put(file, 1, 4);
        // A SHORT fills the first two bytes of the four-byte value field; the padding after it
        // keeps the entry at 12 bytes.
        put(file, entry.value, entry.type == 3 ? 2 : 4);
        if (entry.type == 3)
            put(file, 0, 2);
    }
    // A next-directory offset of zero ends the chain, so the file has one page.
    put(file, 0, 4);
    return file + data;
}

QByteArray lzwCodes(const QList<int> &codes)
{
    QByteArray bytes;
    quint32 bits = 0;
    int count = 0;
    for (const int code : codes) {
        // At most 7 bits wait from the code before, so 16 of the 32 bits are in use and older ones
        // may shift out. Codes 256 and 257 give 80 40, and the two bits left over are padded with
        // zeros to 40.
        bits = (bits << 9) | quint32(code & 0x1FF);
        count += 9;
        while (count >= 8) {
            count -= 8;
            bytes.append(char((bits >> count) & 0xFF));
        }
    }
    if (count > 0)
        bytes.append(char((bits << (8 - count)) & 0xFF));
    return bytes;
}

std::optional<QByteArray> withMiddleCountHalved(QByteArray file, quint16 countsTag)
{
    if (file.size() < 8 || !file.startsWith(QByteArray("II*\0", 4)))
        return std::nullopt;
    const quint32 directory = qFromLittleEndian<quint32>(file.constData() + 4);
    // Compared in 64 bits, so that an offset near the 32-bit limit can't wrap round and pass.
    if (quint64(directory) + 2 > quint64(file.size()))
        return std::nullopt;
    const quint16 entries = qFromLittleEndian<quint16>(file.constData() + directory);
    for (quint16 i = 0; i < entries; ++i) {
        const qsizetype entry = qsizetype(directory) + 2 + 12 * i;
        if (entry + 12 > file.size())
            return std::nullopt;
        if (qFromLittleEndian<quint16>(file.constData() + entry) != countsTag)
            continue;
        const quint16 type = qFromLittleEndian<quint16>(file.constData() + entry + 2);
        const quint32 count = qFromLittleEndian<quint32>(file.constData() + entry + 4);
        const int width = type == 3 ? 2 : type == 4 ? 4 : 0;
        if (width == 0 || count == 0)
            return std::nullopt;
        // Values that fit in four bytes stand in the entry itself, otherwise the field holds their
        // offset: two SHORTs are inline, three are not.
        const qsizetype values = quint64(count) * quint64(width) <= 4
            ? entry + 8
            : qsizetype(qFromLittleEndian<quint32>(file.constData() + entry + 8));
        // Of five values this picks index 2, of a single one index 0. The halving rounds down, so
        // a count of 1 becomes 0.
        const qsizetype at = values + qsizetype(count / 2) * width;
        if (at + width > file.size())
            return std::nullopt;
        if (width == 2)
            qToLittleEndian<quint16>(quint16(qFromLittleEndian<quint16>(file.constData() + at) / 2), file.data() + at);
        else
            qToLittleEndian<quint32>(qFromLittleEndian<quint32>(file.constData() + at) / 2, file.data() + at);
        return file;
    }
    return std::nullopt;
}

} // namespace TIFFStrips
