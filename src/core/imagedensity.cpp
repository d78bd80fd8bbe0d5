/*
 * Reads the pixel density an image file states and writes a density into finished JPEG or PNG
 * bytes without touching the compressed pixels. embedDPI() picks the JPEG or PNG writer by the
 * leading bytes, not by a file name. readImageDPI() asks the JFIF segment first, then the metadata
 * layer, then the PNG chunks, and takes the first density found. Reader and JPEG writer share
 * findJFIFMarker(), and both count their field positions from the marker byte it returns. All
 * densities go in and out as dots per inch; PNG values are converted from and to pixels per metre.
 */
#include "core/imagedensity.h"

#include "core/colorprofile.h"
#include "core/jpegsegments.h"
#include "platform/imagemetadata.h"

#include <QFile>

#include <cmath>

namespace {

const QByteArray &pngSignature()
{
    static const QByteArray signature("\x89PNG\r\n\x1A\n", 8);
    return signature;
}

bool isJPEG(const QByteArray &data)
{
    return data.size() >= 2 && byteAt(data, 0) == 0xFF && byteAt(data, 1) == 0xD8;
}

// Position of the marker byte (E0) of the JFIF APP0 segment, if the segments
// before the first scan lead to one.
std::optional<qsizetype> findJFIFMarker(const QByteArray &file)
{
    if (file.size() < 3 || !isJPEG(file))
        return std::nullopt;
    std::optional<qsizetype> found;
    // Two length bytes follow the marker byte, so the identifier starts at +3. A length of 16 is
    // the length field 2, identifier 5, version 2, unit 1, densities 4 and thumbnail size 2; a
    // shorter segment would lack fields the callers read.
    JPEGSegments::walk(file, [&](const JPEGSegments::Segment &segment) {
        if (segment.marker == 0xE0 && segment.length >= 16
            && file.mid(segment.markerAt + 3, 5) == QByteArray("JFIF\0", 5)) {
            found = segment.markerAt;
            return false;
        }
        return true;
    });
    return found;
}

// Rounds halves away from zero; none when the result is outside [1, maximum] or not a number.
std::optional<quint64> roundedInRange(double value, double maximum)
{
    const double rounded = std::round(value);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // 0.5 rounds to 1 and passes; 0.4 rounds to 0 and does not.
    if (!(rounded >= 1 && rounded <= maximum))
        return std::nullopt;
    return quint64(rounded);
}

std::optional<QByteArray> embedInJPEG(const QByteArray &file, double dpiX, double dpiY)
{
    const auto x = roundedInRange(dpiX, 65535);
    if (!x)
        return std::nullopt;
    const auto y = roundedInRange(dpiY, 65535);
    if (!y)
        return std::nullopt;

    if (const auto marker = findJFIFMarker(file)) {
        // Marker 1, length 2, identifier 5 and version 2 put the unit byte at +10, followed by two
        // big-endian 16-bit densities.
        const qsizetype unitAt = *marker + 10;
        const quint64 storedX = (quint64(byteAt(file, unitAt + 1)) << 8) | byteAt(file, unitAt + 2);
        const quint64 storedY = (quint64(byteAt(file, unitAt + 3)) << 8) | byteAt(file, unitAt + 4);
        if (byteAt(file, unitAt) == 1 && storedX == *x && storedY == *y)
            return file;
        QByteArray result = file;
        // Sets the unit to inch as well, since the old one may be centimetre or none. 300 dpi is
        // 0x012C and is stored as 01 2C.
        result[unitAt] = 1;
        result[unitAt + 1] = char(*x >> 8);
        result[unitAt + 2] = char(*x & 0xFF);
        result[unitAt + 3] = char(*y >> 8);
        result[unitAt + 4] = char(*y & 0xFF);
        return result;
    }

    // The explicit 12 is needed because the literal holds zero bytes. With four density bytes and
    // an empty thumbnail (0 × 0) the segment has 18 bytes: the marker's 2 and the 16 that its
    // length field states.
    QByteArray segment("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x01", 12);
    segment.append(char(*x >> 8)).append(char(*x & 0xFF));
    segment.append(char(*y >> 8)).append(char(*y & 0xFF));
    segment.append('\0').append('\0');
    QByteArray result = file.left(2);
    result.append(segment).append(file.mid(2));
    return result;
}

std::optional<QByteArray> embedInPNG(const QByteArray &file, double dpiX, double dpiY)
{
    // An inch is 0.0254 m: 300 dpi gives 11811.02, stored as 11811 pixels per metre.
    const auto x = roundedInRange(dpiX / 0.0254, 4294967295.0);
    if (!x)
        return std::nullopt;
    const auto y = roundedInRange(dpiY / 0.0254, 4294967295.0);
    if (!y)
        return std::nullopt;

    // The CRC of a PNG chunk covers its type and data but not its length, so these two are built
    // first. The data is 9 bytes: two 32-bit densities and the unit 1 for metre.
    QByteArray typeAndData("pHYs");
    typeAndData.append(bigEndianBytes(quint32(*x))).append(bigEndianBytes(quint32(*y))).append(char(1));
    QByteArray chunk = bigEndianBytes(9);
    chunk.append(typeAndData).append(bigEndianBytes(crc32(typeAndData)));

    const qsizetype size = file.size();
    qsizetype offset = 8;
    std::optional<qsizetype> ihdrEnd;
    std::optional<std::pair<qsizetype, qsizetype>> phys;
    // Length, type and CRC take 12 bytes even in an empty chunk, so fewer can't hold another one.
    while (size - offset >= 12) {
        // Added in 64 bits, as a length near 2^32 could wrap a 32-bit sum and pass the check
        // below.
        const quint64 end = quint64(offset) + 12 + readBigEndian32(file, offset);
        if (end > quint64(size))
            return std::nullopt;
        const QByteArray type = file.mid(offset + 4, 4);
        if (type == "IHDR")
            ihdrEnd = qsizetype(end);
        else if (type == "pHYs" && !phys)
            phys = std::make_pair(offset, qsizetype(end));
        else if (type == "IEND")
            break;
        offset = qsizetype(end);
    }
    // The whole chunk is swapped, header and CRC included, so an old one of odd length is replaced
    // cleanly as well.
    if (phys) {
        const qsizetype length = phys->second - phys->first;
        if (file.mid(phys->first, length) == chunk)
            return file;
        QByteArray result = file;
        result.replace(phys->first, length, chunk);
        return result;
    }
    // PNG wants IHDR first and pHYs before the first IDAT; directly behind IHDR meets both.
    if (ihdrEnd) {
        QByteArray result = file;
        result.insert(*ihdrEnd, chunk);
        return result;
    }
    return std::nullopt;
}

// The pHYs of a PNG file in pixels per metre, when it states metres. Walks the
// chunk headers with seeks, so large text or profile chunks are not read.
std::optional<ImageDensity> pngDensity(QFile &file)
{
    // Starts behind the 8-byte signature, which the caller has checked. Each step seeks to an
    // absolute offset, so where earlier reads left the file does not matter.
    qint64 offset = 8;
    const qint64 size = file.size();
    while (size - offset >= 12) {
        if (!file.seek(offset))
            return std::nullopt;
        const QByteArray header = file.read(8);
        if (header.size() != 8)
            return std::nullopt;
        const quint32 length = readBigEndian32(header, 0);
        const qint64 end = offset + 12 + qint64(length);
        if (end > size)
            return std::nullopt;
        const QByteArray type = header.mid(4, 4);
        if (type == "pHYs") {
            // The header read left the position at the chunk's data. Byte 8 is the unit; other
            // than 1, the values give only a ratio.
            const QByteArray data = file.read(9);
            if (length < 9 || data.size() != 9 || byteAt(data, 8) != 1)
                return std::nullopt;
            const double x = readBigEndian32(data, 0);
            const double y = readBigEndian32(data, 4);
            // Not rounded: 11811 per metre comes back as 299.9994 dpi, which embedInPNG() turns
            // into 11811 again.
            return ImageDensity {x * 0.0254, y * 0.0254};
        }
        // pHYs has to precede the pixel data, so there is no need to look further.
        if (type == "IDAT" || type == "IEND")
            return std::nullopt;
        offset = end;
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> embedDPI(const QByteArray &file, double dpiX, double dpiY)
{
    if (isJPEG(file))
        return embedInJPEG(file, dpiX, dpiY);
    if (file.startsWith(pngSignature()))
        return embedInPNG(file, dpiX, dpiY);
    return std::nullopt;
}

std::optional<ImageDensity> readImageDPI(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The JFIF segment and the PNG chunks before the pixels sit near the start;
    // the EXIF resolution is read by the metadata layer without decoding.
    const QByteArray head = file.read(1 << 20);

    // Unit 1 is inch and 2 centimetre, where 118 per cm becomes 299.72 dpi. Any other unit leaves
    // the density unset, so the next source is asked.
    std::optional<ImageDensity> density;
    if (const auto marker = findJFIFMarker(head)) {
        const qsizetype unitAt = *marker + 10;
        const quint8 unit = byteAt(head, unitAt);
        const double x = (quint32(byteAt(head, unitAt + 1)) << 8) | byteAt(head, unitAt + 2);
        const double y = (quint32(byteAt(head, unitAt + 3)) << 8) | byteAt(head, unitAt + 4);
        if (unit == 1)
            density = ImageDensity {x, y};
        else if (unit == 2)
            density = ImageDensity {x * 2.54, y * 2.54};
    }
    if (!density) {
        if (const auto resolution = ImageMetadata::resolution(path)) {
            // EXIF numbers its units differently from JFIF: here 2 is inch and 3 is centimetre.
            if (resolution->unit == 2)
                density = ImageDensity {resolution->x, resolution->y};
            else if (resolution->unit == 3)
                density = ImageDensity {resolution->x * 2.54, resolution->y * 2.54};
        }
    }
    if (!density && head.startsWith(pngSignature()))
        density = pngDensity(file);

    // The negated comparisons turn away NaN along with zero and negative values; one bad axis
    // discards both.
    if (!density || !(density->dpiX > 0) || !(density->dpiY > 0))
        return std::nullopt;
    return density;
}
