#include "core/zipentryreader.h"

#include <QHash>
#include <QIODevice>
#include <QStringDecoder>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kMaxCommentSize = 65535;
constexpr qint64 kCentralHeaderSize = 46;
constexpr qint64 kLocalHeaderSize = 30;
constexpr qint64 kZip64LocatorSize = 20;
constexpr qint64 kZip64EndRecordSize = 56;
constexpr quint16 kZip64ExtraId = 0x0001;
constexpr quint16 kUnicodePathExtraId = 0x7075;

// CP437 from 0x80 up; below, it is ASCII.
constexpr char16_t kCP437High[128]
    = {0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
       0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
       0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
       0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
       0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
       0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
       0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
       0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
       0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
       0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

QString fromCP437(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text += uchar(c) < 0x80 ? QChar(uchar(c)) : QChar(kCP437High[uchar(c) - 0x80]);
    return text;
}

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

// Reads exactly length bytes of the archive from offset, or nothing.
using ReadAt = std::function<std::optional<QByteArray>(qint64 offset, qint64 length)>;

std::optional<quint64> readUInt64LE(const QByteArray &data, qint64 offset)
{
    const std::optional<quint32> low = readUInt32LE(data, offset);
    const std::optional<quint32> high = readUInt32LE(data, offset + 4);
    if (!low || !high)
        return std::nullopt;
    return quint64(*low) | (quint64(*high) << 32);
}

// A 64-bit value as an offset, size or count within an archive of that size.
std::optional<qint64> withinArchive(std::optional<quint64> value, qint64 archiveSize)
{
    if (!value || *value > quint64(archiveSize))
        return std::nullopt;
    return qint64(*value);
}

// What the end records state: the directory's start and length as written,
// how many records it holds, and where it ends in the archive (the record after it).
struct EndValues
{
    qint64 offset = 0;
    qint64 size = 0;
    qint64 count = 0;
    qint64 end = 0;
};

// The ZIP64 end record that the locator just before the end record points to.
// Where bytes precede the archive, the record stated is not there; unzip looks
// right before the locator, and so does this.
std::optional<EndValues> zip64Values(const ReadAt &read, qint64 endRecordAt, qint64 archiveSize)
{
    const qint64 locatorAt = endRecordAt - kZip64LocatorSize;
    const std::optional<QByteArray> locator = locatorAt >= 0 ? read(locatorAt, kZip64LocatorSize) : std::nullopt;
    if (!locator || !hasSignature(*locator, 0, 6, 7))
        return std::nullopt;
    const std::optional<qint64> stated = withinArchive(readUInt64LE(*locator, 8), archiveSize);
    for (const qint64 at : {stated.value_or(-1), locatorAt - kZip64EndRecordSize}) {
        const std::optional<QByteArray> record = at >= 0 ? read(at, kZip64EndRecordSize) : std::nullopt;
        if (!record || !hasSignature(*record, 0, 6, 6))
            continue;
        const std::optional<qint64> count = withinArchive(readUInt64LE(*record, 32), archiveSize);
        const std::optional<qint64> size = withinArchive(readUInt64LE(*record, 40), archiveSize);
        const std::optional<qint64> offset = withinArchive(readUInt64LE(*record, 48), archiveSize);
        if (!count || !size || !offset)
            return std::nullopt;
        return EndValues {*offset, *size, *count, at};
    }
    return std::nullopt;
}

// The end record's values, each taken from the ZIP64 record where the end
// record holds the marker (all bits set) in its place, as unzip takes them.
std::optional<EndValues> endValues(const ReadAt &read, qint64 archiveSize)
{
    const qint64 tailStart = std::max<qint64>(0, archiveSize - kEndRecordSize - kMaxCommentSize);
    const std::optional<QByteArray> tail = read(tailStart, archiveSize - tailStart);
    if (!tail)
        return std::nullopt;
    const std::optional<qint64> end = findEndOfCentralDirectory(*tail);
    if (!end)
        return std::nullopt;
    const quint16 count = readUInt16LE(*tail, *end + 10).value_or(0);
    const quint32 size = readUInt32LE(*tail, *end + 12).value_or(0);
    const quint32 offset = readUInt32LE(*tail, *end + 16).value_or(0);
    const std::optional<EndValues> zip64 = zip64Values(read, tailStart + *end, archiveSize);
    const bool marked = count == 0xFFFF || size == 0xFFFFFFFFu || offset == 0xFFFFFFFFu;
    if (marked && !zip64)
        return std::nullopt;
    EndValues values {offset, size, count, tailStart + *end};
    if (zip64) {
        values.end = zip64->end;
        if (count == 0xFFFF)
            values.count = zip64->count;
        if (size == 0xFFFFFFFFu)
            values.size = zip64->size;
        if (offset == 0xFFFFFFFFu)
            values.offset = zip64->offset;
    }
    return values;
}

// The central directory as read: its bytes up to the record after it, where
// they start in the archive, how many records they hold, and by how much the
// archive's own offsets fall short of where things lie (bytes before the archive).
struct Directory
{
    QByteArray bytes;
    qint64 offset = 0;
    qint64 count = 0;
    qint64 shift = 0;
};

std::optional<Directory> readDirectory(const ReadAt &read, qint64 archiveSize)
{
    const std::optional<EndValues> end = endValues(read, archiveSize);
    if (!end)
        return std::nullopt;
    Directory directory;
    directory.count = end->count;
    directory.offset = end->offset;
    const std::optional<QByteArray> first = read(end->offset, 4);
    if (end->count > 0 && !(first && hasSignature(*first, 0, 1, 2))) {
        // unzip takes the directory to end where its end record starts, and the
        // difference from the stated start for bytes before the archive.
        const qint64 shifted = end->end - end->size;
        const std::optional<QByteArray> there = read(shifted, 4);
        if (shifted <= end->offset || !there || !hasSignature(*there, 0, 1, 2))
            return std::nullopt;
        directory.offset = shifted;
        directory.shift = shifted - end->offset;
    }
    if (directory.offset > end->end || end->end - directory.offset > kZipDirectoryMaxSize)
        return std::nullopt;
    std::optional<QByteArray> bytes = read(directory.offset, end->end - directory.offset);
    // Every record takes at least its fixed part.
    if (!bytes || directory.count > bytes->size() / kCentralHeaderSize)
        return std::nullopt;
    directory.bytes = std::move(*bytes);
    return directory;
}

// Fills in the values a record leaves to its ZIP64 extra field (those it marks
// with all bits set), in the order the field holds them. False when one is missing.
bool readZip64Extra(ZipDirectoryEntry &entry, const QByteArray &data, qint64 extraAt, qint64 extraLength)
{
    const bool uncompressed = entry.uncompressedSize == 0xFFFFFFFFu;
    const bool compressed = entry.compressedSize == 0xFFFFFFFFu;
    const bool offset = entry.localHeaderOffset == 0xFFFFFFFFu;
    if (!uncompressed && !compressed && !offset)
        return true;
    const qint64 extraEnd = extraAt + extraLength;
    for (qint64 pos = extraAt; pos + 4 <= extraEnd;) {
        const quint16 id = readUInt16LE(data, pos).value_or(0);
        const qint64 length = readUInt16LE(data, pos + 2).value_or(0);
        const qint64 blockEnd = std::min(pos + 4 + length, extraEnd);
        if (id != kZip64ExtraId) {
            pos += 4 + length;
            continue;
        }
        qint64 at = pos + 4;
        const auto next = [&](qint64 &field) {
            const std::optional<quint64> value = at + 8 <= blockEnd ? readUInt64LE(data, at) : std::nullopt;
            at += 8;
            if (!value || *value > quint64(std::numeric_limits<qint64>::max()))
                return false;
            field = qint64(*value);
            return true;
        };
        return (!uncompressed || next(entry.uncompressedSize)) && (!compressed || next(entry.compressedSize))
            && (!offset || next(entry.localHeaderOffset));
    }
    return false;
}

// The UTF-8 name of a Unicode Path field (version 1) written for exactly this
// raw name; a field whose checksum differs was left behind by a renaming tool.
QByteArray unicodePathField(const QByteArray &data, qint64 extraAt, qint64 extraLength, const QByteArray &name)
{
    const qint64 extraEnd = extraAt + extraLength;
    for (qint64 pos = extraAt; pos + 4 <= extraEnd;) {
        const quint16 id = readUInt16LE(data, pos).value_or(0);
        const qint64 length = readUInt16LE(data, pos + 2).value_or(0);
        if (id == kUnicodePathExtraId && length >= 5 && pos + 4 + length <= extraEnd && data.at(pos + 4) == 1) {
            const quint32 nameCrc = crc32(0, reinterpret_cast<const Bytef *>(name.constData()), uInt(name.size()));
            if (readUInt32LE(data, pos + 5) != nameCrc)
                return {};
            return data.mid(pos + 9, length - 5);
        }
        pos += 4 + length;
    }
    return {};
}

std::optional<ZipDirectoryEntry> readDirectoryRecord(const Directory &directory, qint64 pos)
{
    const QByteArray &data = directory.bytes;
    ZipDirectoryEntry entry;
    entry.versionMadeBy = readUInt16LE(data, pos + 4).value_or(0);
    entry.flags = readUInt16LE(data, pos + 8).value_or(0);
    entry.method = readUInt16LE(data, pos + 10).value_or(0);
    entry.crc32 = readUInt32LE(data, pos + 16).value_or(0);
    entry.compressedSize = readUInt32LE(data, pos + 20).value_or(0);
    entry.uncompressedSize = readUInt32LE(data, pos + 24).value_or(0);
    entry.externalAttributes = readUInt32LE(data, pos + 38).value_or(0);
    entry.localHeaderOffset = readUInt32LE(data, pos + 42).value_or(0);
    const qint64 nameLength = readUInt16LE(data, pos + 28).value_or(0);
    const qint64 extraLength = readUInt16LE(data, pos + 30).value_or(0);
    if (!readZip64Extra(entry, data, pos + kCentralHeaderSize + nameLength, extraLength))
        return std::nullopt;
    entry.name = data.mid(pos + kCentralHeaderSize, nameLength);
    entry.unicodePath = unicodePathField(data, pos + kCentralHeaderSize + nameLength, extraLength, entry.name);
    entry.localHeaderOffset += directory.shift;
    entry.recordOffset = directory.offset + pos;
    return entry;
}

qint64 recordLength(const QByteArray &data, qint64 pos)
{
    return kCentralHeaderSize + readUInt16LE(data, pos + 28).value_or(0) + readUInt16LE(data, pos + 30).value_or(0)
        + readUInt16LE(data, pos + 32).value_or(0);
}

// The stated number of records, or nothing when the walk breaks off early.
std::optional<QList<ZipDirectoryEntry>> walkDirectory(const Directory &directory)
{
    QList<ZipDirectoryEntry> entries;
    // A stated count is not trusted for one allocation.
    entries.reserve(std::min<qint64>(directory.count, 4096));
    qint64 pos = 0;
    for (qint64 i = 0; i < directory.count; ++i) {
        if (!hasSignature(directory.bytes, pos, 1, 2))
            return std::nullopt;
        const qint64 length = recordLength(directory.bytes, pos);
        if (pos + length > directory.bytes.size())
            return std::nullopt;
        std::optional<ZipDirectoryEntry> entry = readDirectoryRecord(directory, pos);
        if (!entry)
            return std::nullopt;
        entries.append(std::move(*entry));
        pos += length;
    }
    return entries;
}

std::optional<QList<ZipDirectoryEntry>> directoryEntries(const ReadAt &read, qint64 archiveSize)
{
    const std::optional<Directory> directory = readDirectory(read, archiveSize);
    if (!directory)
        return std::nullopt;
    return walkDirectory(*directory);
}

// The entry's bytes: its local header, then its data, checked against the
// stated CRC-32 (a file changed while it is read gives torn bytes).
std::optional<QByteArray> readEntry(const ReadAt &read, const ZipDirectoryEntry &entry)
{
    // Raw DEFLATE grows incompressible data only a little.
    const qint64 largest = entry.method == 8 ? kZipEntryMaxSize + kZipEntryMaxSize / 64 : kZipEntryMaxSize;
    if (entry.compressedSize > largest || (entry.method != 0 && entry.method != 8))
        return std::nullopt;
    const std::optional<QByteArray> header = read(entry.localHeaderOffset, kLocalHeaderSize);
    if (!header || !hasSignature(*header, 0, 3, 4))
        return std::nullopt;
    const qint64 start = entry.localHeaderOffset + kLocalHeaderSize + readUInt16LE(*header, 26).value_or(0)
        + readUInt16LE(*header, 28).value_or(0);
    std::optional<QByteArray> data = read(start, entry.compressedSize);
    if (data && entry.method == 8)
        data = inflateEntry(data->constData(), data->size(), entry.uncompressedSize);
    if (!data || crc32(0, reinterpret_cast<const Bytef *>(data->constData()), uInt(data->size())) != entry.crc32)
        return std::nullopt;
    return data;
}

// The entry whose name matches, read whole. Nothing when no record matches,
// or the walk meets a name that cannot be read before the match.
std::optional<QByteArray> entryNamed(const QString &name, const ReadAt &read, qint64 archiveSize)
{
    const std::optional<QList<ZipDirectoryEntry>> entries = directoryEntries(read, archiveSize);
    if (!entries)
        return std::nullopt;
    const QString target = normalizedEntryName(name).normalized(QString::NormalizationForm_C);
    for (const ZipDirectoryEntry &entry : *entries) {
        const std::optional<QString> entryName = decodeUtf8(entry.name);
        if (!entryName)
            return std::nullopt;
        if (normalizedEntryName(*entryName).normalized(QString::NormalizationForm_C) == target)
            return readEntry(read, entry);
    }
    return std::nullopt;
}

ReadAt readerOf(const QByteArray &archive)
{
    return [&archive](qint64 offset, qint64 length) -> std::optional<QByteArray> {
        if (offset < 0 || length < 0 || offset > archive.size() - length)
            return std::nullopt;
        return archive.mid(offset, length);
    };
}

// Plain reads, each of exactly the length asked for: the file may have been cut short meanwhile.
ReadAt readerOf(QIODevice &device)
{
    return [&device](qint64 offset, qint64 length) -> std::optional<QByteArray> {
        if (offset < 0 || length < 0 || !device.seek(offset))
            return std::nullopt;
        QByteArray bytes = device.read(length);
        if (bytes.size() != length)
            return std::nullopt;
        return bytes;
    };
}

} // namespace

bool ZipDirectoryEntry::isSymbolicLink() const
{
    constexpr quint32 kFileTypeMask = 0170000;
    constexpr quint32 kSymbolicLink = 0120000;
    return (versionMadeBy >> 8) == 3 && ((externalAttributes >> 16) & kFileTypeMask) == kSymbolicLink;
}

QString zipMethodName(quint16 method)
{
    // APPNOTE 4.4.5, and the methods WinZip and 7-Zip added after it.
    static const QHash<quint16, const char *> names {
        {1, "Shrink"},
        {2, "Reduce"},
        {3, "Reduce"},
        {4, "Reduce"},
        {5, "Reduce"},
        {6, "Implode"},
        {8, "Deflate"},
        {9, "Deflate64"},
        {12, "bzip2"},
        {14, "LZMA"},
        {18, "IBM TERSE"},
        {19, "IBM LZ77"},
        {20, "Zstandard"},
        {93, "Zstandard"},
        {95, "xz"},
        {96, "WinZip JPEG"},
        {97, "WavPack"},
        {98, "PPMd"},
        {99, "WinZip AES encryption"},
    };
    return QString::fromLatin1(names.value(method));
}

std::optional<QString> ZipDirectoryEntry::unicodeName() const
{
    if (!unicodePath.isEmpty())
        return decodeUtf8(unicodePath);
    if (std::optional<QString> utf8 = decodeUtf8(name))
        return utf8;
    if (hasUTF8Name())
        return std::nullopt;
    return fromCP437(name);
}

std::optional<QByteArray> zipEntryData(const QString &name, const QByteArray &archive)
{
    return entryNamed(name, readerOf(archive), archive.size());
}

std::optional<QByteArray> zipEntryData(const QString &name, QIODevice &archive)
{
    return entryNamed(name, readerOf(archive), archive.size());
}

std::optional<QList<ZipDirectoryEntry>> zipDirectoryEntries(const QByteArray &archive)
{
    return directoryEntries(readerOf(archive), archive.size());
}

std::optional<QList<ZipDirectoryEntry>> zipDirectoryEntries(QIODevice &archive)
{
    return directoryEntries(readerOf(archive), archive.size());
}
