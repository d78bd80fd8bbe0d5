#include "core/zipentryreader.h"

#include <QIODevice>
#include <QStringDecoder>

#include <zlib.h>

#include <algorithm>

namespace {

constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kMaxCommentSize = 65535;
constexpr qint64 kCentralHeaderSize = 46;
constexpr qint64 kLocalHeaderSize = 30;

bool hasSignature(const QByteArray &data, qint64 offset, char third, char fourth)
{
    if (offset < 0 || offset + 4 > data.size())
        return false;
    const char *p = data.constData() + offset;
    return p[0] == 'P' && p[1] == 'K' && p[2] == third && p[3] == fourth;
}

std::optional<quint16> readUInt16LE(const QByteArray &data, qint64 offset)
{
    if (offset < 0 || offset + 2 > data.size())
        return std::nullopt;
    const auto *p = reinterpret_cast<const uchar *>(data.constData() + offset);
    return quint16(p[0] | (p[1] << 8));
}

std::optional<quint32> readUInt32LE(const QByteArray &data, qint64 offset)
{
    if (offset < 0 || offset + 4 > data.size())
        return std::nullopt;
    const auto *p = reinterpret_cast<const uchar *>(data.constData() + offset);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// The end record nearest the end of the data, searched back over the largest possible comment.
std::optional<qint64> findEndOfCentralDirectory(const QByteArray &data)
{
    const qint64 length = data.size();
    if (length < kEndRecordSize)
        return std::nullopt;
    const qint64 lowest = std::max<qint64>(0, length - kEndRecordSize - kMaxCommentSize);
    for (qint64 pos = length - kEndRecordSize; pos >= lowest; --pos) {
        if (hasSignature(data, pos, 5, 6))
            return pos;
    }
    return std::nullopt;
}

QString normalizedEntryName(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1String("./")))
        name.remove(0, 2);
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name;
}

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Raw DEFLATE into a buffer that grows with the output, never past the stated
// size nor past kZipEntryMaxSize: the stated size is not trusted for one allocation.
std::optional<QByteArray> inflateEntry(const char *data, qint64 size, qint64 uncompressedSize)
{
    if (uncompressedSize < 1 || size <= 0)
        return std::nullopt;
    const qint64 limit = std::min(uncompressedSize, kZipEntryMaxSize);

    z_stream stream {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;

    QByteArray out;
    qint64 produced = 0;
    qint64 consumed = 0;
    int status = Z_OK;
    while (true) {
        if (produced == out.size()) {
            if (out.size() >= limit)
                break;
            out.resize(std::min(limit, std::max<qint64>(out.size() * 2, 64 * 1024)));
        }
        if (stream.avail_in == 0) {
            const qint64 chunk = std::min<qint64>(size - consumed, 1 << 30);
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data + consumed));
            stream.avail_in = uInt(chunk);
            consumed += chunk;
        }
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        stream.avail_out = uInt(std::min<qint64>(out.size() - produced, 1 << 30));
        const uInt before = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        produced += before - stream.avail_out;
        if (status == Z_STREAM_END)
            break;
        if (status != Z_OK && status != Z_BUF_ERROR)
            break;
        // Input used up with output room left: the stream is cut short.
        if (stream.avail_in == 0 && consumed == size && stream.avail_out > 0)
            break;
    }
    inflateEnd(&stream);

    if (status == Z_STREAM_END || produced == uncompressedSize) {
        if (produced < 1)
            return std::nullopt;
        out.truncate(produced);
        return out;
    }
    // The output reached the cap below the stated size and the stream goes on,
    // or the data is damaged: a cut-off entry is no entry.
    return std::nullopt;
}

std::optional<QByteArray>
readLocalEntry(const QByteArray &data, qint64 offset, quint16 method, quint32 compressedSize, quint32 uncompressedSize)
{
    if (!hasSignature(data, offset, 3, 4))
        return std::nullopt;
    const std::optional<quint16> nameLength = readUInt16LE(data, offset + 26);
    const std::optional<quint16> extraLength = readUInt16LE(data, offset + 28);
    if (!nameLength || !extraLength)
        return std::nullopt;
    const qint64 start = offset + kLocalHeaderSize + *nameLength + *extraLength;
    const qint64 end = start + compressedSize;
    if (end > data.size())
        return std::nullopt;
    switch (method) {
    case 0:
        return data.mid(start, end - start);
    case 8:
        return inflateEntry(data.constData() + start, end - start, uncompressedSize);
    default:
        return std::nullopt;
    }
}

// Where the central directory starts and how many records it states.
struct DirectoryStart
{
    qint64 offset = 0;
    int count = 0;
};

std::optional<DirectoryStart> directoryStart(const QByteArray &data)
{
    const std::optional<qint64> end = findEndOfCentralDirectory(data);
    if (!end)
        return std::nullopt;
    return DirectoryStart {qint64(readUInt32LE(data, *end + 16).value_or(0)),
                           int(readUInt16LE(data, *end + 10).value_or(0))};
}

ZipDirectoryEntry readDirectoryRecord(const QByteArray &data, qint64 pos)
{
    ZipDirectoryEntry entry;
    entry.versionMadeBy = readUInt16LE(data, pos + 4).value_or(0);
    entry.flags = readUInt16LE(data, pos + 8).value_or(0);
    entry.method = readUInt16LE(data, pos + 10).value_or(0);
    entry.compressedSize = readUInt32LE(data, pos + 20).value_or(0);
    entry.uncompressedSize = readUInt32LE(data, pos + 24).value_or(0);
    entry.externalAttributes = readUInt32LE(data, pos + 38).value_or(0);
    entry.localHeaderOffset = readUInt32LE(data, pos + 42).value_or(0);
    return entry;
}

qint64 recordLength(const QByteArray &data, qint64 pos)
{
    return kCentralHeaderSize + readUInt16LE(data, pos + 28).value_or(0) + readUInt16LE(data, pos + 30).value_or(0)
        + readUInt16LE(data, pos + 32).value_or(0);
}

// The ZIP64 markers: the real values live in records this reader does not read.
bool isZip64Marker(quint16 count, quint32 offset)
{
    return count == 0xFFFF || offset == 0xFFFFFFFFu;
}

// The records of a directory stated to start at offset, in data that holds the
// archive's bytes from base on. Nothing when the walk breaks off early.
std::optional<QList<ZipDirectoryEntry>>
walkDirectory(const QByteArray &data, qint64 base, quint32 offset, quint16 count)
{
    QList<ZipDirectoryEntry> entries;
    entries.reserve(count);
    qint64 pos = qint64(offset) - base;
    for (int i = 0; i < count; ++i) {
        if (!hasSignature(data, pos, 1, 2))
            return std::nullopt;
        const qint64 nameLength = readUInt16LE(data, pos + 28).value_or(0);
        const qint64 length = recordLength(data, pos);
        if (pos + length > data.size())
            return std::nullopt;
        ZipDirectoryEntry entry = readDirectoryRecord(data, pos);
        if (entry.compressedSize == 0xFFFFFFFFu || entry.uncompressedSize == 0xFFFFFFFFu
            || entry.localHeaderOffset == 0xFFFFFFFFu)
            return std::nullopt;
        entry.name = data.mid(pos + kCentralHeaderSize, nameLength);
        entry.recordOffset = base + pos;
        entries.append(entry);
        pos += length;
    }
    return entries;
}

// The record whose name matches the target, walking at most count records from
// offset in data that holds the archive's bytes from base on. Nothing when the
// walk ends without a match or at a name that cannot be read.
std::optional<ZipDirectoryEntry>
findRecord(const QByteArray &data, qint64 base, qint64 offset, int count, const QString &target)
{
    qint64 pos = offset - base;
    for (int i = 0; i < count && hasSignature(data, pos, 1, 2); ++i) {
        const qint64 nameLength = readUInt16LE(data, pos + 28).value_or(0);
        if (pos + kCentralHeaderSize + nameLength > data.size())
            return std::nullopt;
        const std::optional<QString> entryName
            = decodeUtf8(QByteArray::fromRawData(data.constData() + pos + kCentralHeaderSize, nameLength));
        if (!entryName)
            return std::nullopt;
        if (normalizedEntryName(*entryName).normalized(QString::NormalizationForm_C) == target)
            return readDirectoryRecord(data, pos);
        pos += recordLength(data, pos);
    }
    return std::nullopt;
}

QString targetName(const QString &name)
{
    return normalizedEntryName(name).normalized(QString::NormalizationForm_C);
}

// Exactly length bytes from offset, or nothing (the file may have been cut short meanwhile).
std::optional<QByteArray> readExactly(QIODevice &device, qint64 offset, qint64 length)
{
    if (offset < 0 || length < 0 || !device.seek(offset))
        return std::nullopt;
    QByteArray bytes = device.read(length);
    if (bytes.size() != length)
        return std::nullopt;
    return bytes;
}

// The central directory as read from a device: its bytes from the stated start
// up to the end record, with where they start and how many records they hold.
struct DeviceDirectory
{
    QByteArray bytes;
    qint64 offset = 0;
    quint32 statedOffset = 0;
    quint16 count = 0;
};

std::optional<DeviceDirectory> readDeviceDirectory(QIODevice &device)
{
    const qint64 size = device.size();
    const qint64 tailStart = std::max<qint64>(0, size - kEndRecordSize - kMaxCommentSize);
    const std::optional<QByteArray> tail = readExactly(device, tailStart, size - tailStart);
    if (!tail)
        return std::nullopt;
    const std::optional<qint64> end = findEndOfCentralDirectory(*tail);
    if (!end)
        return std::nullopt;
    DeviceDirectory directory;
    directory.count = readUInt16LE(*tail, *end + 10).value_or(0);
    directory.statedOffset = readUInt32LE(*tail, *end + 16).value_or(0);
    // The directory lies between its stated start and the end record.
    const qint64 directoryEnd = tailStart + *end;
    directory.offset = std::min<qint64>(directory.statedOffset, directoryEnd);
    if (directoryEnd - directory.offset > kZipDirectoryMaxSize)
        return std::nullopt;
    std::optional<QByteArray> bytes = readExactly(device, directory.offset, directoryEnd - directory.offset);
    if (!bytes)
        return std::nullopt;
    directory.bytes = std::move(*bytes);
    return directory;
}

} // namespace

bool ZipDirectoryEntry::isSymbolicLink() const
{
    constexpr quint32 kFileTypeMask = 0170000;
    constexpr quint32 kSymbolicLink = 0120000;
    return (versionMadeBy >> 8) == 3 && ((externalAttributes >> 16) & kFileTypeMask) == kSymbolicLink;
}

std::optional<QByteArray> zipEntryData(const QString &name, const QByteArray &archive)
{
    const std::optional<DirectoryStart> start = directoryStart(archive);
    if (!start || start->count == 0)
        return std::nullopt;
    const std::optional<ZipDirectoryEntry> entry
        = findRecord(archive, 0, start->offset, start->count, targetName(name));
    if (!entry)
        return std::nullopt;
    return readLocalEntry(archive, entry->localHeaderOffset, entry->method, entry->compressedSize,
                          entry->uncompressedSize);
}

std::optional<QByteArray> zipEntryData(const QString &name, QIODevice &archive)
{
    const std::optional<DeviceDirectory> directory = readDeviceDirectory(archive);
    if (!directory || directory->count == 0)
        return std::nullopt;
    const std::optional<ZipDirectoryEntry> entry
        = findRecord(directory->bytes, directory->offset, directory->statedOffset, directory->count, targetName(name));
    if (!entry)
        return std::nullopt;

    // Only the entry's own bytes are read: its local header, then its data.
    const qint64 offset = entry->localHeaderOffset;
    const std::optional<QByteArray> header = readExactly(archive, offset, kLocalHeaderSize);
    if (!header || !hasSignature(*header, 0, 3, 4))
        return std::nullopt;
    const qint64 start
        = offset + kLocalHeaderSize + readUInt16LE(*header, 26).value_or(0) + readUInt16LE(*header, 28).value_or(0);
    // Raw DEFLATE grows incompressible data only a little.
    const qint64 largest = entry->method == 8 ? kZipEntryMaxSize + kZipEntryMaxSize / 64 : kZipEntryMaxSize;
    if (entry->compressedSize > largest || (entry->method != 0 && entry->method != 8))
        return std::nullopt;
    const std::optional<QByteArray> data = readExactly(archive, start, entry->compressedSize);
    if (!data)
        return std::nullopt;
    if (entry->method == 0)
        return data;
    return inflateEntry(data->constData(), data->size(), entry->uncompressedSize);
}

std::optional<QList<ZipDirectoryEntry>> zipDirectoryEntries(const QByteArray &archive)
{
    const std::optional<qint64> end = findEndOfCentralDirectory(archive);
    if (!end)
        return std::nullopt;
    const std::optional<quint16> count = readUInt16LE(archive, *end + 10);
    const std::optional<quint32> offset = readUInt32LE(archive, *end + 16);
    if (!count || !offset || isZip64Marker(*count, *offset))
        return std::nullopt;
    return walkDirectory(archive, 0, *offset, *count);
}

std::optional<QList<ZipDirectoryEntry>> zipDirectoryEntries(QIODevice &archive)
{
    const std::optional<DeviceDirectory> directory = readDeviceDirectory(archive);
    if (!directory || isZip64Marker(directory->count, directory->statedOffset))
        return std::nullopt;
    return walkDirectory(directory->bytes, directory->offset, directory->statedOffset, directory->count);
}
