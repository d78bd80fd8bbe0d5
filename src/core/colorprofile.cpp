/*
 * Inserts an ICC profile into finished JPEG, PNG or WebP bytes without encoding the picture again.
 * embedICCProfile picks the container by its leading bytes; the function for that container finds
 * the place for the profile, gives up if one is already declared or the structure breaks off, and
 * returns a changed copy. Numbers are put together byte by byte, big-endian for JPEG and PNG and
 * little-endian for WebP, so the machine's own byte order plays no part.
 */
#include "core/colorprofile.h"

#include "core/jpegsegments.h"
#include "platform/imagedecoder.h"

#include <algorithm>
#include <array>
#include <zlib.h>

namespace {

// One APP2 segment holds at most 65,535 − 2 (length) − 12 (identifier) − 2 (counters) bytes.
constexpr qsizetype jpegProfilePieceSize = 65519;
// The piece number and the piece count take one byte each, which caps a profile at 255 × 65,519 =
// 16,707,345 bytes.
constexpr qsizetype jpegMaxProfileSegments = 255;
constexpr qsizetype jpegMaxProfileSize = jpegProfilePieceSize * jpegMaxProfileSegments;

const QByteArray &jpegProfileIdentifier()
{
    // The explicit length of 12 keeps the closing zero byte, which is part of the identifier.
    static const QByteArray identifier("ICC_PROFILE\0", 12);
    return identifier;
}

const std::array<quint32, 256> &crcTable()
{
    // Each entry is its index put through eight single-bit steps, so crc32 can take a whole byte
    // at a time. Index 128 shifts down to 1 in seven steps, and the eighth gives 0xEDB88320.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t {};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

quint32 readLittleEndian32(const QByteArray &data, qsizetype at)
{
    return quint32(byteAt(data, at)) | (quint32(byteAt(data, at + 1)) << 8) | (quint32(byteAt(data, at + 2)) << 16)
        | (quint32(byteAt(data, at + 3)) << 24);
}

QByteArray littleEndianBytes(quint32 value)
{
    QByteArray big = bigEndianBytes(value);
    std::reverse(big.begin(), big.end());
    return big;
}

// PNG chunk types are ASCII; anything else reads as no type at all.
QByteArray chunkType(const QByteArray &data, qsizetype at)
{
    const QByteArray type = data.mid(at, 4);
    for (char c : type) {
        if (static_cast<quint8>(c) > 0x7F)
            return {};
    }
    return type;
}

std::optional<QByteArray> embedInJPEG(const QByteArray &file, const QByteArray &profile)
{
    // After the APP0/APP1 segments at the start, where readers look first.
    qsizetype insertAt = 2;
    bool hasProfile = false;
    const JPEGSegments::Outcome outcome = JPEGSegments::walk(file, [&](const JPEGSegments::Segment &segment) {
        // The identifier starts three bytes after markerAt, past the marker code and two length
        // bytes; 14 is those length bytes plus the identifier.
        if (segment.marker == 0xE2 && segment.length >= 14
            && file.mid(segment.markerAt + 3, 12) == jpegProfileIdentifier()) {
            hasProfile = true;
            return false;
        }
        // Only a segment that starts where the last one ended moves the insertion point; an APP0
        // or APP1 behind some other segment does not.
        if ((segment.marker == 0xE0 || segment.marker == 0xE1) && segment.start == insertAt)
            insertAt = segment.end;
        return true;
    });
    if (outcome == JPEGSegments::Outcome::malformed || hasProfile)
        return std::nullopt;

    if (profile.isEmpty() || profile.size() > jpegMaxProfileSize)
        return std::nullopt;

    // Rounds up: 70,000 bytes need (70,000 + 65,518) / 65,519 = 2 segments, with pieces of 65,519
    // and 4,481 bytes.
    const qsizetype count = (profile.size() + jpegProfilePieceSize - 1) / jpegProfilePieceSize;
    QByteArray segments;
    segments.reserve(profile.size() + count * 18);
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray piece = profile.mid(i * jpegProfilePieceSize, jpegProfilePieceSize);
        // The length field counts itself, the identifier and the two counters (2 + 12 + 2) but not
        // the marker, so a full piece gives exactly 65,535.
        const qsizetype length = 16 + piece.size();
        segments.append(char(0xFF)).append(char(0xE2));
        segments.append(char(length >> 8)).append(char(length & 0xFF));
        segments.append(jpegProfileIdentifier());
        segments.append(char(i + 1)).append(char(count));
        segments.append(piece);
    }
    QByteArray result = file;
    result.insert(insertAt, segments);
    return result;
}

std::optional<QByteArray> embedInPNG(const QByteArray &file, const QByteArray &profile)
{
    const qsizetype size = file.size();
    qsizetype offset = 8;
    std::optional<qsizetype> insertAt;
    // The smallest chunk is 12 bytes: length, type and CRC with no data. An IHDR at offset 8 with
    // 13 data bytes ends at 33.
    while (size - offset >= 12) {
        const quint64 length = readBigEndian32(file, offset);
        const QByteArray type = chunkType(file, offset + 4);
        // Summed in 64 bits, so a length near the 32-bit limit cannot wrap round and pass the
        // check against the file size.
        const quint64 end = quint64(offset) + 12 + length;
        if (end > quint64(size))
            return std::nullopt;
        if (type == "iCCP" || type == "sRGB" || type == "cICP")
            return std::nullopt;
        // PNG wants iCCP ahead of PLTE and IDAT; the place right after IHDR meets both.
        if (type == "IHDR")
            insertAt = qsizetype(end);
        if (type == "IDAT" || type == "IEND")
            break;
        offset = qsizetype(end);
    }
    if (!insertAt)
        return std::nullopt;

    uLongf compressedSize = compressBound(uLong(profile.size()));
    QByteArray compressed(qsizetype(compressedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(compressed.data()), &compressedSize,
                  reinterpret_cast<const Bytef *>(profile.constData()), uLong(profile.size()), 9)
        != Z_OK)
        return std::nullopt;
    compressed.truncate(qsizetype(compressedSize));
    // The 13 bytes are the 11 characters of the profile name, its closing zero and the compression
    // method, also zero.
    const quint64 dataLength = 13 + quint64(compressed.size());
    if (dataLength > 0xFFFFFFFFu)
        return std::nullopt;

    QByteArray typeAndData("iCCP");
    typeAndData.append("ICC Profile");
    typeAndData.append('\0').append('\0');
    typeAndData.append(compressed);
    QByteArray chunk = bigEndianBytes(quint32(dataLength));
    // The CRC covers the type and the data but not the length.
    chunk.append(typeAndData).append(bigEndianBytes(crc32(typeAndData)));

    QByteArray result = file;
    result.insert(*insertAt, chunk);
    return result;
}

QByteArray vp8xChunk(quint8 flags, quint32 width, quint32 height)
{
    QByteArray chunk("VP8X");
    chunk.append(littleEndianBytes(10));
    chunk.append(char(flags)).append(3, '\0');
    // Canvas sides are stored less one in 24 bits: a width of 800 goes in as 799, the bytes 1F 03
    // 00.
    chunk.append(littleEndianBytes(width - 1).left(3));
    chunk.append(littleEndianBytes(height - 1).left(3));
    return chunk;
}

std::optional<QByteArray> embedInWebP(const QByteArray &file, const QByteArray &profile)
{
    const qsizetype size = file.size();
    const QByteArray firstType = file.mid(12, 4);
    QByteArray vp8x;
    QByteArray rest;
    if (firstType == "VP8X") {
        if (size < 30 || (byteAt(file, 20) & 0x20))
            return std::nullopt;
        const quint64 chunkSize = readLittleEndian32(file, 16);
        // RIFF chunks are padded to an even length, and the pad byte is not counted in the stated
        // size.
        const quint64 end = 20 + chunkSize + (chunkSize & 1);
        if (quint64(size) < end)
            return std::nullopt;
        vp8x = file.mid(12, qsizetype(end) - 12);
        vp8x[8] = char(byteAt(vp8x, 8) | 0x20);
        rest = file.mid(qsizetype(end));
    } else if (firstType == "VP8L") {
        if (size < 25 || byteAt(file, 20) != 0x2F)
            return std::nullopt;
        // After the 0x2F signature come 14 bits of width less one, 14 bits of height less one and
        // the alpha bit.
        const quint32 bits = readLittleEndian32(file, 21);
        const quint32 width = (bits & 0x3FFF) + 1;
        const quint32 height = ((bits >> 14) & 0x3FFF) + 1;
        const bool alpha = (bits >> 28) & 1;
        // Flag 0x20 announces the profile and 0x10 alpha. A file that starts with its image chunk
        // has no VP8X, so one is made and the image chunk follows unchanged.
        vp8x = vp8xChunk(alpha ? 0x30 : 0x20, width, height);
        rest = file.mid(12);
    } else if (firstType == "VP8 ") {
        if (size < 30)
            return std::nullopt;
        // The upper two bits of each field are a scaling hint, not part of the size.
        const quint32 width = (quint32(byteAt(file, 26)) | (quint32(byteAt(file, 27)) << 8)) & 0x3FFF;
        const quint32 height = (quint32(byteAt(file, 28)) | (quint32(byteAt(file, 29)) << 8)) & 0x3FFF;
        // A zero side leaves no canvas to declare.
        if (width == 0 || height == 0)
            return std::nullopt;
        vp8x = vp8xChunk(0x20, width, height);
        rest = file.mid(12);
    } else {
        return std::nullopt;
    }

    if (quint64(profile.size()) > 0xFFFFFFFFu)
        return std::nullopt;
    QByteArray body("WEBP");
    body.reserve(4 + vp8x.size() + 9 + profile.size() + rest.size());
    body.append(vp8x);
    // ICCP has to come after VP8X and before the image data. Its size field states the profile's
    // true length, even when a pad byte follows.
    body.append("ICCP").append(littleEndianBytes(quint32(profile.size()))).append(profile);
    if (profile.size() % 2)
        body.append('\0');
    body.append(rest);
    if (quint64(body.size()) > 0xFFFFFFFFu)
        return std::nullopt;
    QByteArray result("RIFF");
    // The RIFF size counts from "WEBP" on, without the eight bytes of the RIFF header itself.
    result.append(littleEndianBytes(quint32(body.size()))).append(body);
    return result;
}

} // namespace

quint32 crc32(const QByteArray &bytes)
{
    const auto &table = crcTable();
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes)
        crc = table[(crc ^ static_cast<quint8>(c)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

QByteArray bigEndianBytes(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    bytes[0] = char(value >> 24);
    bytes[1] = char((value >> 16) & 0xFF);
    bytes[2] = char((value >> 8) & 0xFF);
    bytes[3] = char(value & 0xFF);
    return bytes;
}

std::optional<QByteArray> embedICCProfile(const QByteArray &file, const QByteArray &profile)
{
    static const QByteArray pngSignature("\x89PNG\r\n\x1A\n", 8);
    if (file.size() >= 2 && byteAt(file, 0) == 0xFF && byteAt(file, 1) == 0xD8)
        return embedInJPEG(file, profile);
    if (file.startsWith(pngSignature))
        return embedInPNG(file, profile);
    if (file.size() >= 20 && file.startsWith("RIFF") && file.mid(8, 4) == "WEBP")
        return embedInWebP(file, profile);
    return std::nullopt;
}

std::optional<QByteArray> readICCProfile(const QString &path)
{
    const QByteArray profile = ImageDecoder::embeddedICCProfile(path);
    // Bytes 16 to 19 of an ICC header name the colour space of the data.
    if (profile.size() <= 20 || profile.mid(16, 4) != "RGB ")
        return std::nullopt;
    return profile;
}
