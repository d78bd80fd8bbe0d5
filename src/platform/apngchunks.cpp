/*
 * Reads and writes PNG chunks: length, type, data and a checksum, with numbers in big-endian
 * order. split() checks the signature and then calls read() until IEND, while stillImage() goes
 * the other way and joins chunks from bytes() into a complete PNG. There is no shared state; the
 * position of the device passed to read() is what moves a reader forward.
 */
#include "platform/apngchunks.h"

#include <QBuffer>
#include <QList>
#include <QtEndian>

#include <zlib.h>

namespace {

// Covers type and data but not the length field, as PNG defines it; the second call carries on
// from the first one's value.
quint32 checksum(const QByteArray &type, const QByteArray &data)
{
    uLong crc = crc32(0, nullptr, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef *>(type.constData()), uInt(type.size()));
    // zlib takes at most 4 GiB at once; a chunk holds less than 2 GiB.
    crc = crc32(crc, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
    return quint32(crc);
}

} // namespace

const QByteArray &ApngChunks::signature()
{
    static const QByteArray bytes("\x89PNG\r\n\x1A\n", 8);
    return bytes;
}

quint32 ApngChunks::bigEndian32(const QByteArray &bytes, qsizetype at)
{
    // No bounds check: the caller makes sure that four bytes exist from `at` on.
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

QByteArray ApngChunks::bigEndianBytes(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray ApngChunks::bigEndianBytes(quint16 value)
{
    QByteArray bytes(2, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

std::optional<ApngChunks::Chunk> ApngChunks::read(QIODevice &file)
{
    const QByteArray head = file.read(8);
    if (head.size() < 8)
        return std::nullopt;
    // The length counts the data alone: 13 means 13 bytes of data and then 4 of checksum, hence
    // the + 4 below.
    const quint32 length = bigEndian32(head, 0);
    // A length past the end of the file is a damaged file, not a reason to allocate it.
    if (length > 0x7FFFFFFFu || (!file.isSequential() && qint64(length) + 4 > file.size() - file.pos()))
        return std::nullopt;
    Chunk chunk {head.mid(4), file.read(length)};
    const QByteArray crc = file.read(4);
    // A short read shows up here, also for sequential devices, whose size could not be checked
    // beforehand.
    if (chunk.data.size() != qsizetype(length) || crc.size() != 4
        || bigEndian32(crc, 0) != checksum(chunk.type, chunk.data))
        return std::nullopt;
    return chunk;
}

std::optional<QList<ApngChunks::Chunk>> ApngChunks::split(const QByteArray &png)
{
    QBuffer buffer;
    buffer.setData(png);
    if (!buffer.open(QIODevice::ReadOnly) || buffer.read(8) != signature())
        return std::nullopt;
    QList<Chunk> chunks;
    // Bytes after IEND are ignored; running out or meeting a bad chunk before it gives nothing,
    // not a partial list.
    while (std::optional<Chunk> chunk = read(buffer)) {
        chunks << *chunk;
        if (chunk->type == "IEND")
            return chunks;
    }
    return std::nullopt;
}

QByteArray ApngChunks::bytes(const QByteArray &type, const QByteArray &data)
{
    return bigEndianBytes(quint32(data.size())) + type + data + bigEndianBytes(checksum(type, data));
}

QByteArray ApngChunks::stillImage(const QByteArray &header,
                                  const QSize &size,
                                  const QByteArray &shared,
                                  const QByteArray &imageData)
{
    QByteArray frameHeader = header;
    // The first 8 bytes of IHDR are width and height; the rest, such as bit depth and colour type,
    // must stay as the frame data was encoded with it. `shared` already holds finished chunks,
    // `imageData` only raw contents.
    frameHeader.replace(0, 8, bigEndianBytes(quint32(size.width())) + bigEndianBytes(quint32(size.height())));
    return signature() + bytes("IHDR", frameHeader) + shared + bytes("IDAT", imageData) + bytes("IEND", {});
}
