/*
 * Writes archive entries to disk one after another, pairing entries and names by index. unpack
 * turns a name into a path, makes the folders, and keeps the running total and the set of paths
 * made; unpackFile then checks the entry, finds its data and streams it through copyStored or
 * inflateData into a Sink. They share one open archive, so it must stand at the data's start
 * before either copy begins. A failure travels up as a message, no value means success, and files
 * written before a failure stay in the folder.
 */
#include "core/zipunpacker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace {

constexpr qint64 kLocalHeaderSize = 30;
constexpr qint64 kChunk = 64 * 1024;
constexpr quint16 kEncrypted = 0x0001;

// Where an entry's data starts, after its local header, or nothing.
std::optional<qint64> dataStart(QFile &archive, const ZipDirectoryEntry &entry)
{
    if (!archive.seek(entry.localHeaderOffset))
        return std::nullopt;
    const QByteArray header = archive.read(kLocalHeaderSize);
    if (header.size() != kLocalHeaderSize || !header.startsWith(QByteArray("PK\3\4", 4)))
        return std::nullopt;
    // The name and extra lengths come from the local header, as its extra field can differ from
    // the record's. With an offset of 100, a name of 5 bytes and an extra field of 28, the data
    // starts at 163.
    const qint64 start = entry.localHeaderOffset + kLocalHeaderSize
        + qFromLittleEndian<quint16>(header.constData() + 26) + qFromLittleEndian<quint16>(header.constData() + 28);
    // Subtracting keeps a huge stated size from overflowing a sum; a start past the end gives a
    // negative remainder, which refuses even size 0.
    if (entry.compressedSize > archive.size() - start)
        return std::nullopt;
    return start;
}

// Receives an entry's bytes: writes them and keeps their count and CRC-32.
class Sink
{
public:
    Sink(QFile &file, qint64 expected)
        : m_file(file)
        , m_expected(expected)
    {
    }
    bool take(const char *data, qint64 size)
    {
        // Counted before writing, so nothing past the stated size reaches the disk: with 100
        // expected and 90 written, a piece of 20 is refused whole.
        m_written += size;
        if (m_written > m_expected)
            return false;
        m_crc = crc32(m_crc, reinterpret_cast<const Bytef *>(data), uInt(size));
        return m_file.write(data, size) == size;
    }
    // take catches only too many bytes; too few show up here.
    bool isComplete(quint32 crc) const { return m_written == m_expected && m_crc == crc; }

private:
    QFile &m_file;
    qint64 m_expected;
    qint64 m_written = 0;
    uLong m_crc = crc32(0, nullptr, 0);
};

bool cancelled(const std::atomic_bool *cancel)
{
    return cancel && cancel->load();
}

bool copyStored(QFile &archive, qint64 size, Sink &sink, const std::atomic_bool *cancel)
{
    for (qint64 left = size; left > 0;) {
        const QByteArray chunk = archive.read(std::min(left, kChunk));
        if (cancelled(cancel) || chunk.isEmpty() || !sink.take(chunk.constData(), chunk.size()))
            return false;
        // A read may give less than asked for, so the bytes received are what counts.
        left -= chunk.size();
    }
    return true;
}

bool inflateData(QFile &archive, qint64 size, Sink &sink, const std::atomic_bool *cancel)
{
    z_stream stream {};
    // Negative window bits mean raw deflate: ZIP entries carry no zlib header or trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    QByteArray input;
    QByteArray output(kChunk, Qt::Uninitialized);
    qint64 left = size;
    int status = Z_OK;
    bool ok = true;
    while (ok && status != Z_STREAM_END) {
        if (cancelled(cancel)) {
            ok = false;
            break;
        }
        // A full output buffer can leave input unread, and stream.next_in still points into it, so
        // input is replaced only once used up.
        if (stream.avail_in == 0) {
            input = archive.read(std::min(left, kChunk));
            if (input.isEmpty())
                break; // the data ends before the stream does
            left -= input.size();
            stream.next_in = reinterpret_cast<Bytef *>(input.data());
            stream.avail_in = uInt(input.size());
        }
        stream.next_out = reinterpret_cast<Bytef *>(output.data());
        stream.avail_out = uInt(output.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const qint64 produced = output.size() - qint64(stream.avail_out);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        ok = sink.take(output.constData(), produced);
    }
    // Failures leave the loop by break, not return, so that zlib's state is freed here.
    inflateEnd(&stream);
    return ok && status == Z_STREAM_END;
}

std::optional<QString>
unpackFile(QFile &archive, const ZipDirectoryEntry &entry, const QString &path, const std::atomic_bool *cancel)
{
    if (entry.flags & kEncrypted)
        return QStringLiteral("an entry is encrypted");
    if (!ZipUnpacker::canUnpack(entry.method))
        return QStringLiteral("an entry is packed with method %1").arg(entry.method);
    const std::optional<qint64> start = dataStart(archive, entry);
    if (!start || !archive.seek(*start))
        return QStringLiteral("an entry lies outside the archive");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("a file cannot be written (%1)").arg(file.errorString());
    Sink sink(file, entry.uncompressedSize);
    // An entry of no bytes may have no deflate stream to end, so it skips the readers; its stated
    // CRC-32 must still be 0, the Sink's starting value.
    const bool empty = entry.compressedSize == 0 && entry.uncompressedSize == 0;
    const bool read = empty
        || (entry.method == 0 ? entry.compressedSize == entry.uncompressedSize
                    && copyStored(archive, entry.compressedSize, sink, cancel)
                              : inflateData(archive, entry.compressedSize, sink, cancel));
    // Asked before the damage check, since a cancelled copy also comes back as a failed read.
    if (cancelled(cancel))
        return QStringLiteral("cancelled");
    if (!read || !sink.isComplete(entry.crc32))
        return QStringLiteral("an entry is damaged");
    // QFile buffers writes, so a full disk may show only now.
    if (!file.flush())
        return QStringLiteral("a file cannot be written (%1)").arg(file.errorString());
    return std::nullopt;
}

} // namespace

QString ZipUnpacker::pathInFolder(const QString &name)
{
    QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts.join(QLatin1Char('/'));
}

std::optional<QString> ZipUnpacker::unpack(const QString &archivePath,
                                           const QList<ZipDirectoryEntry> &entries,
                                           const QStringList &names,
                                           const QString &folder,
                                           qint64 limit,
                                           const std::atomic_bool *cancel)
{
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (%1)").arg(archive.errorString());
    qint64 total = 0;
    QSet<QString> made;
    for (qsizetype i = 0; i < entries.size() && i < names.size(); ++i) {
        if (cancelled(cancel))
            return QStringLiteral("cancelled");
        // A NUL would cut the name short on its way to the file system.
        if (names[i].contains(QChar(0)))
            return QStringLiteral("an entry's name holds a NUL character");
        const QString path = pathInFolder(names[i]);
        const QString target = path.isEmpty() ? folder : folder + QLatin1Char('/') + path;
        // Tested on the name as given, because pathInFolder drops the trailing slash.
        if (names[i].endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(target))
                return QStringLiteral("a folder cannot be made (%1)").arg(path);
            continue;
        }
        total += entries[i].uncompressedSize;
        // The stated sizes suffice, as Sink holds each entry to its own. With a limit of 100,
        // entries of 60 and 50 stop at 110, before the second file is made.
        if (total > limit)
            return QStringLiteral("it unpacks to more than %1 bytes").arg(limit);
        // Parent folders are made here too, as an archive need not list them as entries.
        if (path.isEmpty() || !QDir().mkpath(QFileInfo(target).path()))
            return QStringLiteral("a file cannot be made (%1)").arg(names[i]);
        // A second entry under the same path would replace the first one's file.
        if (made.contains(path))
            return QStringLiteral("two entries unpack to %1").arg(path);
        made.insert(path);
        if (std::optional<QString> failure = unpackFile(archive, entries[i], target, cancel))
            return failure;
    }
    return std::nullopt;
}
