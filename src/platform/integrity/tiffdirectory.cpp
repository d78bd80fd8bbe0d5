/*
 * Parses one directory of a classic or BigTIFF file and checks that the file holds the values its
 * picture depends on. formatOf settles byte order and field widths from the header; read then
 * fills m_entries with where the values lie, not the values themselves. Lookups fetch those from
 * the file when asked, so read must have succeeded first. File access goes through bytesAt, which
 * moves the device's position.
 */
#include "platform/integrity/tiffdirectory.h"

#include <QIODevice>

#include <algorithm>
#include <array>

namespace {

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
    // Indexed by the TIFF field type; 0 marks numbers with no known width, whose entries read()
    // skips. Type 3 (SHORT) gives 2, type 5 (RATIONAL) gives 8.
    static constexpr std::array<int, 19> widths {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8};
    return type < widths.size() ? widths[type] : 0;
}

} // namespace

std::optional<TIFFFormat> TIFFDirectory::formatOf(const QByteArray &head)
{
    if (head.size() < 8)
        return std::nullopt;
    TIFFFormat format;
    format.bigEndian = head.startsWith("MM");
    const quint64 magic = format.number(head.constData() + 2, 2);
    format.big = magic == 43;
    // BigTIFF needs all 16 header bytes, since its first directory offset sits at byte 8, and must
    // state an offset size of 8.
    if (magic != 42 && !(format.big && head.size() == 16 && format.number(head.constData() + 4, 2) == 8))
        return std::nullopt;
    return format;
}

bool TIFFDirectory::read(quint64 at)
{
    // Nothing of an earlier directory may stay. A failure further down can leave some entries in
    // the map, so it counts only after a true result.
    m_entries.clear();
    m_next = 0;
    const quint64 size = quint64(m_file.size());
    const std::optional<QByteArray> countField = bytesAt(m_file, at, quint64(m_format.countWidth()));
    if (!countField)
        return false;
    const quint64 count = m_format.number(countField->constData(), m_format.countWidth());
    // Dividing bounds the count before it is multiplied, so entriesBytes cannot wrap or ask for
    // more than the file's size: 1200 bytes hold at most 100 classic entries.
    if (count > size / quint64(m_format.entryWidth()))
        return false;
    const quint64 entriesAt = at + quint64(m_format.countWidth());
    const quint64 entriesBytes = count * quint64(m_format.entryWidth());
    const std::optional<QByteArray> entries = bytesAt(m_file, entriesAt, entriesBytes);
    if (!entries)
        return false;
    // A link the file ends in may have led to more pages: only a whole one that reads 0 ends the chain.
    const std::optional<QByteArray> link = bytesAt(m_file, entriesAt + entriesBytes, quint64(m_format.offsetWidth()));
    if (!link)
        return false;
    m_next = m_format.number(link->constData(), m_format.offsetWidth());
    for (quint64 i = 0; i < count; ++i) {
        const char *entry = entries->constData() + i * quint64(m_format.entryWidth());
        const quint64 tag = m_format.number(entry, 2);
        TIFFEntry value {m_format.number(entry + 2, 2), m_format.number(entry + 4, m_format.offsetWidth()), 0};
        const int width = typeWidth(value.type);
        if (width == 0 || !shapesPicture(tag))
            continue;
        // The same bound for values: without it, 2^61 values of 8 bytes would wrap to 0 bytes and
        // pass as lying in the entry.
        if (value.count > size / quint64(width))
            return false;
        const quint64 bytes = value.count * quint64(width);
        const quint64 field = entriesAt + i * quint64(m_format.entryWidth()) + 4 + quint64(m_format.offsetWidth());
        // Values that fit the offset field stand in it; longer ones are pointed at by it. In a
        // classic file two SHORTs (4 bytes) are in the entry, three (6 bytes) are elsewhere.
        value.valueAt = bytes <= quint64(m_format.offsetWidth())
            ? field
            : m_format.number(entry + 4 + m_format.offsetWidth(), m_format.offsetWidth());
        if (value.valueAt > size || size - value.valueAt < bytes)
            return false;
        m_entries.insert(tag, value);
    }
    return true;
}

quint64 TIFFDirectory::number(quint64 tag, quint64 fallback, quint64 i) const
{
    const auto found = m_entries.constFind(tag);
    if (found == m_entries.constEnd())
        return fallback;
    const int width = integerWidth(found->type);
    // An entry of a non-integer type, or an index past its count, reads like a missing tag.
    if (width == 0 || i >= found->count)
        return fallback;
    const std::optional<QByteArray> bytes = bytesAt(m_file, found->valueAt + i * quint64(width), quint64(width));
    return bytes ? m_format.number(bytes->constData(), width) : fallback;
}

QList<quint64> TIFFDirectory::subDirectories() const
{
    const auto found = m_entries.constFind(subIFDs);
    const int width = found == m_entries.constEnd() ? 0 : integerWidth(found->type);
    // Only the 4- and 8-byte integer types are taken as file offsets; a missing entry has width 0
    // and ends here too.
    if (width < 4)
        return {};
    const std::optional<QByteArray> bytes = bytesAt(m_file, found->valueAt, found->count * quint64(width));
    QList<quint64> offsets;
    for (quint64 i = 0; bytes && i < found->count; ++i)
        offsets.append(m_format.number(bytes->constData() + i * quint64(width), width));
    return offsets;
}

int TIFFDirectory::integerWidth(quint64 type)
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

std::optional<QByteArray> TIFFDirectory::bytesAt(QIODevice &file, quint64 offset, quint64 count)
{
    const quint64 size = quint64(file.size());
    // Subtracting after the first comparison avoids offset + count, which could wrap for offsets
    // taken from the file.
    if (offset > size || size - offset < count || !file.seek(qint64(offset)))
        return std::nullopt;
    QByteArray bytes = file.read(qint64(count));
    if (quint64(bytes.size()) != count)
        return std::nullopt;
    return bytes;
}
