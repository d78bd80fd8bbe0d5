#include "platform/integrity/pngintegrity.h"

#include "platform/integrity/filewindow.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <zlib.h>

namespace {

// Ancillary chunks that change the pixels a decoder makes: libpng drops one
// with a bad CRC, and pngquant then writes the picture without its
// transparency, or in another gamma or depth. libpng reads them only before
// the image data.
bool changesPixels(const char *type)
{
    static constexpr std::array<const char *, 5> types {"tRNS", "gAMA", "sBIT", "sRGB", "cHRM"};
    return std::any_of(types.begin(), types.end(), [&](const char *t) { return std::memcmp(type, t, 4) == 0; });
}

// An animation's chunks: its frame count, each frame's place and timing, and
// the frames' image data after the first. libpng does not check them, and a
// damaged one changes or loses a frame wherever it stands.
bool carriesFrames(const char *type)
{
    static constexpr std::array<const char *, 3> types {"acTL", "fcTL", "fdAT"};
    return std::any_of(types.begin(), types.end(), [&](const char *t) { return std::memcmp(type, t, 4) == 0; });
}

} // namespace

ImageIntegrity::Verdict PNGIntegrity::check(QIODevice &file)
{
    // Chunks follow the signature up to IEND, each with its length, type, data
    // and a CRC of type and data. A bad CRC in a critical chunk (upper-case
    // first letter), in an ancillary one that changes the pixels, or in one of
    // an animation's frames is damage; other ancillary chunks with a bad CRC
    // are skipped, as libpng skips them.
    // What comes after IEND is no part of the image.
    FileWindow in(file, 8);
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    bool imageDataSeen = false;
    for (;;) {
        char header[8];
        if (!in.read(header, 8))
            return ImageIntegrity::Verdict::cutShort;
        const quint32 length = qFromBigEndian<quint32>(header);
        if (length > 0x7FFFFFFFu)
            return ImageIntegrity::Verdict::corrupt;
        uLong crc = crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(header + 4), 4);
        for (quint32 left = length; left > 0;) {
            const quint32 n = qMin<quint32>(left, quint32(piece.size()));
            if (!in.read(piece.data(), n))
                return ImageIntegrity::Verdict::cutShort;
            crc = crc32_z(crc, reinterpret_cast<const Bytef *>(piece.constData()), n);
            left -= n;
        }
        char stored[4];
        if (!in.read(stored, 4))
            return ImageIntegrity::Verdict::cutShort;
        const bool critical = (header[4] & 0x20) == 0;
        const bool counts = critical || carriesFrames(header + 4) || (!imageDataSeen && changesPixels(header + 4));
        if (counts && quint32(crc) != qFromBigEndian<quint32>(stored))
            return ImageIntegrity::Verdict::corrupt;
        imageDataSeen = imageDataSeen || std::memcmp(header + 4, "IDAT", 4) == 0;
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            return ImageIntegrity::Verdict::whole;
    }
}
