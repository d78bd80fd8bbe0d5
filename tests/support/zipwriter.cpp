/*
 * Builds a whole ZIP archive in memory from the entries added so far. archive() goes through them
 * once, writing each local header and its data to the output while collecting the matching central
 * directory record on the side, then appends the directory and the end records. Sizes and offsets
 * are taken from the growing buffer, so the order of the appends matters.
 */
#include "support/zipwriter.h"

#include <zlib.h>

namespace {

// Low byte first, as ZIP stores its numbers: 0x0314 becomes 14 03. Higher bits are dropped.
void put16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void put64(QByteArray &out, quint64 v)
{
    put32(out, quint32(v & 0xFFFFFFFFu));
    put32(out, quint32(v >> 32));
}

} // namespace

// Negative window bits make zlib leave out its header and checksum. deflateBound() gives room for
// the worst case, so one call with Z_FINISH completes the stream; the buffer is then cut to the
// bytes written.
QByteArray ZipWriter::rawDeflate(const QByteArray &data)
{
    z_stream stream {};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray ZipWriter::archive() const
{
    QByteArray out;
    QByteArray directory;
    for (const Entry &e : m_entries) {
        const QByteArray stored = e.deflate ? rawDeflate(e.data) : e.data;
        // The checksum covers the uncompressed bytes, and stays that of the real data even when
        // statedSize gives another size.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(e.data.constData()), uInt(e.data.size())));
        const quint32 size = e.statedSize.value_or(quint32(e.data.size()));
        const quint16 flags = (e.dataDescriptor ? 0x0008 : 0) | (e.utf8Name ? 0x0800 : 0);
        // Taken before the local header is appended, since the directory must point at the
        // header's first byte.
        const quint32 offset = quint32(out.size());

        out.append("PK\x03\x04", 4);
        put16(out, 20);
        put16(out, flags);
        put16(out, e.deflate ? 8 : 0);
        put32(out, 0); // time and date
        put32(out, e.dataDescriptor ? 0 : crc);
        put32(out, e.dataDescriptor ? 0 : quint32(stored.size()));
        put32(out, e.dataDescriptor ? 0 : size);
        put16(out, quint32(e.name.size()));
        put16(out, 0);
        out.append(e.name);
        out.append(stored);
        // The descriptor holds the values that were left as zero in the local header: checksum,
        // compressed size, uncompressed size.
        if (e.dataDescriptor) {
            out.append("PK\x07\x08", 4);
            put32(out, crc);
            put32(out, quint32(stored.size()));
            put32(out, size);
        }

        const bool zip64 = m_ending != Ending::plain;
        QByteArray extra;
        // The extra field's 24 bytes are three 64-bit values, with the uncompressed size first;
        // the directory record below has the compressed size first.
        if (zip64) {
            put16(extra, 0x0001);
            put16(extra, 24);
            put64(extra, size);
            put64(extra, quint64(stored.size()));
            put64(extra, offset);
        }
        directory.append("PK\x01\x02", 4);
        put16(directory, e.msdos ? 0x0014 : 0x0314); // made by MS-DOS or Unix, version 2.0
        put16(directory, zip64 ? 45 : 20);
        put16(directory, flags);
        put16(directory, e.deflate ? 8 : 0);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, zip64 ? 0xFFFFFFFFu : quint32(stored.size()));
        put32(directory, zip64 ? 0xFFFFFFFFu : size);
        put16(directory, quint32(e.name.size()));
        put16(directory, quint32(extra.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        // The Unix mode belongs in the upper 16 bits: 0100644 becomes 0x81A40000.
        put32(directory, e.msdos ? 0x20 : e.unixMode << 16); // MS-DOS: the archive bit
        put32(directory, zip64 ? 0xFFFFFFFFu : offset);
        directory.append(e.name);
        directory.append(extra);
    }
    // Noted before the directory is appended, as the end records need its start.
    const quint32 directoryOffset = quint32(out.size());
    out.append(directory);
    const bool marked = m_ending == Ending::zip64Marked;
    if (m_ending != Ending::plain) {
        const quint64 recordOffset = quint64(out.size());
        out.append("PK\x06\x06", 4);
        // Counts the bytes after this field: 2 + 2 + 4 + 4 + four times 8 = 44.
        put64(out, 44); // the size of what follows
        put16(out, 0x0314);
        put16(out, 45);
        put32(out, 0);
        put32(out, 0);
        put64(out, quint64(m_entries.size()));
        put64(out, quint64(m_entries.size()));
        put64(out, quint64(directory.size()));
        put64(out, directoryOffset);
        // The locator leads a reader back to the ZIP64 record: its disk, its offset and the total
        // number of disks.
        out.append("PK\x06\x07", 4);
        put32(out, 0);
        put64(out, recordOffset);
        put32(out, 1);
    }
    out.append("PK\x05\x06", 4);
    put16(out, 0);
    put16(out, 0);
    put16(out, marked ? 0xFFFF : quint32(m_entries.size()));
    put16(out, marked ? 0xFFFF : quint32(m_entries.size()));
    put32(out, marked ? 0xFFFFFFFFu : quint32(directory.size()));
    put32(out, marked ? 0xFFFFFFFFu : directoryOffset);
    // The comment must be the last thing in the file and its length has 16 bits, so it can hold at
    // most 65535 bytes.
    put16(out, quint32(m_comment.size()));
    out.append(m_comment);
    return out;
}
