#include "platform/integrity/tiffintegrity.h"

#include <QIODevice>
#include <QMap>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// How a TIFF file writes its numbers, from its header.
struct TIFFFormat
{
    bool bigEndian = false;
    bool big = false; // BigTIFF: offsets and counts of 8 bytes

    int offsetWidth() const { return big ? 8 : 4; }
    int countWidth() const { return big ? 8 : 2; }
    int entryWidth() const { return big ? 20 : 12; }

    quint64 number(const char *bytes, int width) const
    {
        switch (width) {
        case 1:
            return quint8(*bytes);
        case 2:
            return bigEndian ? qFromBigEndian<quint16>(bytes) : qFromLittleEndian<quint16>(bytes);
        case 4:
            return bigEndian ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
        default:
            return bigEndian ? qFromBigEndian<quint64>(bytes) : qFromLittleEndian<quint64>(bytes);
        }
    }
};

// An entry of a directory: where its values lie, in the entry or out of it.
struct TIFFEntry
{
    quint64 type = 0;
    quint64 count = 0;
    quint64 valueAt = 0;
};

using TIFFDirectory = QMap<quint64, TIFFEntry>;

enum TIFFTag : quint64 {
    imageWidth = 256,
    imageLength = 257,
    bitsPerSample = 258,
    compression = 259,
    photometric = 262,
    stripOffsets = 273,
    samplesPerPixel = 277,
    rowsPerStrip = 278,
    stripByteCounts = 279,
    planarConfiguration = 284,
    transferFunction = 301,
    colorMap = 320,
    tileWidth = 322,
    tileLength = 323,
    tileOffsets = 324,
    tileByteCounts = 325,
    extraSamples = 338,
    sampleFormat = 339,
    jpegTables = 347,
    ycbcrSubsampling = 530,
    referenceBlackWhite = 532,
    subIFDs = 330,
};

// The tags whose values the picture's pixels or colours depend on: out of the
// file, they make libtiff refuse the page or read it wrong (a palette without
// its ColorMap comes out grey). Other tags past the end are skipped by libtiff.
// SubIFDs lead to the pictures a DNG keeps beside its first page, the raw one
// among them.
bool shapesPicture(quint64 tag)
{
    static constexpr std::array<quint64, 22> tags {
        subIFDs,      imageWidth,      imageLength,      bitsPerSample,      compression,         photometric,
        stripOffsets, samplesPerPixel, rowsPerStrip,     stripByteCounts,    planarConfiguration, transferFunction,
        colorMap,     tileWidth,       tileLength,       tileOffsets,        tileByteCounts,      extraSamples,
        sampleFormat, jpegTables,      ycbcrSubsampling, referenceBlackWhite};
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int typeWidth(quint64 type)
{
    static constexpr std::array<int, 19> widths {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
    return type < widths.size() ? widths[type] : 0;
}

// Bytes of one number of the integer types lists, sizes and offsets come in
// (BYTE, SHORT, LONG, IFD, LONG8, IFD8).
int integerWidth(quint64 type)
{
    switch (type) {
    case 1:
        return 1;
    case 3:
        return 2;
    case 4:
    case 13:
        return 4;
    case 16:
    case 18:
        return 8;
    default:
        return 0;
    }
}

// The bytes at the offset; nothing unless the file holds them all.
std::optional<QByteArray> bytesAt(QIODevice &file, quint64 offset, quint64 count)
{
    const quint64 size = quint64(file.size());
    if (offset > size || size - offset < count || !file.seek(qint64(offset)))
        return std::nullopt;
    QByteArray bytes = file.read(qint64(count));
    if (quint64(bytes.size()) != count)
        return std::nullopt;
    return bytes;
}

std::optional<TIFFFormat> tiffFormat(const QByteArray &head)
{
    if (head.size() < 8)
        return std::nullopt;
    TIFFFormat format;
    format.bigEndian = head.startsWith("MM");
    const quint64 magic = format.number(head.constData() + 2, 2);
    format.big = magic == 43;
    if (magic != 42 && !(format.big && head.size() == 16 && format.number(head.constData() + 4, 2) == 8))
        return std::nullopt;
    return format;
}

// Number i of an entry of an integer type; `fallback` when it has none.
quint64 entryNumber(QIODevice &file,
                    const TIFFFormat &format,
                    const TIFFDirectory &directory,
                    quint64 tag,
                    quint64 fallback,
                    quint64 i = 0)
{
    const auto found = directory.constFind(tag);
    if (found == directory.constEnd())
        return fallback;
    const int width = integerWidth(found->type);
    if (width == 0 || i >= found->count)
        return fallback;
    const std::optional<QByteArray> bytes = bytesAt(file, found->valueAt + i * quint64(width), quint64(width));
    return bytes ? format.number(bytes->constData(), width) : fallback;
}

// Reads the directory at `at` and where the next one starts. False when the
// file ends within the directory's entries or within the values its picture
// depends on. A file that ends within the offset of the next directory ends
// the chain there, as libtiff reads it.
bool readDirectory(QIODevice &file, const TIFFFormat &format, quint64 at, TIFFDirectory &directory, quint64 &next)
{
    const quint64 size = quint64(file.size());
    const std::optional<QByteArray> countField = bytesAt(file, at, quint64(format.countWidth()));
    if (!countField)
        return false;
    const quint64 count = format.number(countField->constData(), format.countWidth());
    if (count > size / quint64(format.entryWidth()))
        return false;
    const quint64 entriesAt = at + quint64(format.countWidth());
    const quint64 entriesBytes = count * quint64(format.entryWidth());
    const std::optional<QByteArray> entries = bytesAt(file, entriesAt, entriesBytes);
    if (!entries)
        return false;
    const std::optional<QByteArray> link = bytesAt(file, entriesAt + entriesBytes, quint64(format.offsetWidth()));
    next = link ? format.number(link->constData(), format.offsetWidth()) : 0;
    for (quint64 i = 0; i < count; ++i) {
        const char *entry = entries->constData() + i * quint64(format.entryWidth());
        const quint64 tag = format.number(entry, 2);
        TIFFEntry value {format.number(entry + 2, 2), format.number(entry + 4, format.offsetWidth()), 0};
        const int width = typeWidth(value.type);
        if (width == 0 || !shapesPicture(tag))
            continue;
        if (value.count > size / quint64(width))
            return false;
        const quint64 bytes = value.count * quint64(width);
        const quint64 field = entriesAt + i * quint64(format.entryWidth()) + 4 + quint64(format.offsetWidth());
        value.valueAt = bytes <= quint64(format.offsetWidth())
            ? field
            : format.number(entry + 4 + format.offsetWidth(), format.offsetWidth());
        if (value.valueAt > size || size - value.valueAt < bytes)
            return false;
        directory.insert(tag, value);
    }
    return true;
}

quint64 saturatingProduct(quint64 a, quint64 b)
{
    quint64 product = 0;
    return __builtin_mul_overflow(a, b, &product) ? ~quint64(0) : product;
}

// The bytes each strip or tile of an uncompressed page needs for its pixels;
// nothing when the page's layout is beyond this simple sum.
class TIFFPixelBytes
{
public:
    TIFFPixelBytes(QIODevice &file, const TIFFFormat &format, const TIFFDirectory &directory)
    {
        const auto number
            = [&](quint64 tag, quint64 fallback) { return entryNumber(file, format, directory, tag, fallback); };
        const quint64 bits = number(bitsPerSample, 1);
        const quint64 samples = number(samplesPerPixel, 1);
        const bool subsampled = number(photometric, 0) == 6
            && (entryNumber(file, format, directory, ycbcrSubsampling, 2, 0) != 1
                || entryNumber(file, format, directory, ycbcrSubsampling, 2, 1) != 1);
        if (number(compression, 1) != 1 || subsampled || bits == 0 || bits > 64 || samples == 0 || samples > 1024)
            return;
        // libtiff reads one BitsPerSample for all samples; separate planes hold one sample each.
        const quint64 pixelBits = number(planarConfiguration, 1) == 2 ? bits : bits * samples;
        m_known = true;
        m_length = number(imageLength, 0);
        if (directory.contains(tileOffsets)) {
            const quint64 row = (saturatingProduct(number(tileWidth, 0), pixelBits) + 7) / 8;
            m_tileBytes = saturatingProduct(row, number(tileLength, 0));
        } else {
            m_rowBytes = (saturatingProduct(number(imageWidth, 0), pixelBits) + 7) / 8;
            m_rowsPerStrip = qMax<quint64>(1, qMin(number(rowsPerStrip, m_length), m_length));
            m_stripsPerPlane = qMax<quint64>(1, (m_length + m_rowsPerStrip - 1) / m_rowsPerStrip);
        }
    }

    std::optional<quint64> forStrip(quint64 i) const
    {
        if (!m_known)
            return std::nullopt;
        if (m_tileBytes)
            return m_tileBytes;
        const quint64 firstRow = (i % m_stripsPerPlane) * m_rowsPerStrip;
        const quint64 rows = firstRow < m_length ? qMin(m_rowsPerStrip, m_length - firstRow) : 0;
        return saturatingProduct(rows, m_rowBytes);
    }

private:
    bool m_known = false;
    quint64 m_tileBytes = 0;
    quint64 m_rowBytes = 0;
    quint64 m_length = 0;
    quint64 m_rowsPerStrip = 1;
    quint64 m_stripsPerPlane = 1;
};

// Whether every strip or tile with data lies within the file.
//
// Uncompressed strips are judged by the bytes their pixels need, not by their
// stated byte counts: libtiff reads that many bytes and mends a count that runs
// past the end of the file. A compressed strip holds no such measure: its
// stated count must lie in the file, as libtiff reads that count and refuses
// the strip when the file ends first.
bool pageDataFits(QIODevice &file, const TIFFFormat &format, const TIFFDirectory &directory)
{
    const bool tiled = directory.contains(tileOffsets);
    const TIFFEntry offsets = directory.value(tiled ? tileOffsets : stripOffsets);
    const TIFFEntry counts = directory.value(tiled ? tileByteCounts : stripByteCounts);
    const int offsetWidth = integerWidth(offsets.type), countWidth = integerWidth(counts.type);
    if (offsetWidth == 0 || countWidth == 0 || offsets.count != counts.count)
        return true; // lists that do not pair up are left to libtiff
    const TIFFPixelBytes pixelBytes(file, format, directory);
    const quint64 size = quint64(file.size());
    constexpr quint64 piece = 8192;
    for (quint64 first = 0; first < offsets.count; first += piece) {
        const quint64 n = qMin(piece, offsets.count - first);
        const std::optional<QByteArray> at
            = bytesAt(file, offsets.valueAt + first * quint64(offsetWidth), n * quint64(offsetWidth));
        const std::optional<QByteArray> stated
            = bytesAt(file, counts.valueAt + first * quint64(countWidth), n * quint64(countWidth));
        if (!at || !stated)
            return false;
        for (quint64 i = 0; i < n; ++i) {
            const quint64 offset = format.number(at->constData() + i * quint64(offsetWidth), offsetWidth);
            const quint64 count = format.number(stated->constData() + i * quint64(countWidth), countWidth);
            if (count == 0)
                continue; // a strip without data reads as empty
            const quint64 needed = pixelBytes.forStrip(first + i).value_or(count);
            if (offset > size || size - offset < needed)
                return false;
        }
    }
    return true;
}

// Where the directory's SubIFDs start.
QList<quint64> subDirectories(QIODevice &file, const TIFFFormat &format, const TIFFDirectory &directory)
{
    const auto found = directory.constFind(subIFDs);
    const int width = found == directory.constEnd() ? 0 : integerWidth(found->type);
    if (width < 4)
        return {};
    const std::optional<QByteArray> bytes = bytesAt(file, found->valueAt, found->count * quint64(width));
    QList<quint64> offsets;
    for (quint64 i = 0; bytes && i < found->count; ++i)
        offsets.append(format.number(bytes->constData() + i * quint64(width), width));
    return offsets;
}

} // namespace

ImageIntegrity::Verdict TIFFIntegrity::check(QIODevice &file)
{
    // Every directory in the chain of pages and in the SubIFDs of each, the
    // values its picture depends on, and the strips or tiles it points at must
    // lie within the file.
    const QByteArray head = file.seek(0) ? file.read(16) : QByteArray();
    const std::optional<TIFFFormat> format = tiffFormat(head);
    if (!format)
        return ImageIntegrity::Verdict::whole;
    const quint64 first = format->number(head.constData() + (format->big ? 8 : 4), format->offsetWidth());
    if (first < 8)
        return ImageIntegrity::Verdict::whole;
    QList<quint64> pending {first};
    QSet<quint64> seen;
    constexpr qsizetype maxDirectories = 65536;
    while (!pending.isEmpty() && seen.size() < maxDirectories) {
        const quint64 at = pending.takeLast();
        if (at == 0 || seen.contains(at))
            continue;
        seen.insert(at);
        TIFFDirectory directory;
        quint64 next = 0;
        if (!readDirectory(file, *format, at, directory, next) || !pageDataFits(file, *format, directory))
            return ImageIntegrity::Verdict::cutShort;
        pending.append(next);
        pending.append(subDirectories(file, *format, directory));
    }
    return ImageIntegrity::Verdict::whole;
}
