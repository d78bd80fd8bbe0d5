#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// ICC colour profiles carried from an input image into the bytes of an
// encoder's output, plus the two byte helpers that the density writer shares.

// The RGB profile embedded in the file's first image; grey and CMYK profiles
// are not carried, and a file without an embedded profile gives none.
std::optional<QByteArray> readICCProfile(const QString &path);

// The output bytes with the profile written in the container's own syntax
// (JPEG APP2 "ICC_PROFILE" segments, PNG iCCP, WebP VP8X + ICCP). None when the
// format is not one of those, the file already declares a profile (or, for PNG,
// sRGB or cICP), its structure cannot be followed, or the profile does not fit.
std::optional<QByteArray> embedICCProfile(const QByteArray &file, const QByteArray &profile);

// CRC-32 as PNG chunks use it (reflected 0xEDB88320, start and result complemented).
quint32 crc32(const QByteArray &bytes);

// A 32-bit number as 4 bytes, most significant first.
QByteArray bigEndianBytes(quint32 value);

// The byte at i as an unsigned number, and four bytes from `at` read big-endian.
// Callers check the bounds.
inline quint8 byteAt(const QByteArray &data, qsizetype i)
{
    return static_cast<quint8>(data[i]);
}
inline quint32 readBigEndian32(const QByteArray &data, qsizetype at)
{
    return (quint32(byteAt(data, at)) << 24) | (quint32(byteAt(data, at + 1)) << 16)
        | (quint32(byteAt(data, at + 2)) << 8) | quint32(byteAt(data, at + 3));
}
