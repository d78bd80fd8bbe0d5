#include "platform/integrity/tiffintegrity.h"

#include "platform/integrity/tiffdecodedlength.h"
#include "platform/integrity/tiffdirectory.h"
#include "platform/integrity/tiffpixelbytes.h"

#include <QIODevice>
#include <QSet>

namespace {

// Whether every strip or tile with data lies within the file and, where its
// coding is one TIFFDecodedLength follows, decodes to all the bytes it needs:
// libtiff refuses a piece whose data ends first, and other decoders paint
// what is missing black.
//
// Uncompressed strips are judged by the bytes their pixels need, not by their
// stated byte counts: libtiff reads that many bytes and mends a count that runs
// past the end of the file. A compressed strip holds no such measure: its
// stated count must lie in the file, as libtiff reads that count and refuses
// the strip when the file ends first.
bool pageDataFits(QIODevice &file, const TIFFFormat &format, const TIFFDirectory &directory)
{
    const bool tiled = directory.contains(tileOffsets);
    const TIFFEntry offsets = directory.entry(tiled ? tileOffsets : stripOffsets);
    const TIFFEntry counts = directory.entry(tiled ? tileByteCounts : stripByteCounts);
    const int offsetWidth = TIFFDirectory::integerWidth(offsets.type),
              countWidth = TIFFDirectory::integerWidth(counts.type);
    if (offsetWidth == 0 || countWidth == 0 || offsets.count != counts.count)
        return true; // lists that do not pair up are left to libtiff
    const TIFFPixelBytes pixelBytes(directory);
    const quint64 coding = directory.number(compression, 1);
    const quint64 size = quint64(file.size());
    constexpr quint64 piece = 8192;
    for (quint64 first = 0; first < offsets.count; first += piece) {
        const quint64 n = qMin(piece, offsets.count - first);
        const std::optional<QByteArray> at
            = TIFFDirectory::bytesAt(file, offsets.valueAt + first * quint64(offsetWidth), n * quint64(offsetWidth));
        const std::optional<QByteArray> stated
            = TIFFDirectory::bytesAt(file, counts.valueAt + first * quint64(countWidth), n * quint64(countWidth));
        if (!at || !stated)
            return false;
        for (quint64 i = 0; i < n; ++i) {
            const quint64 offset = format.number(at->constData() + i * quint64(offsetWidth), offsetWidth);
            const quint64 count = format.number(stated->constData() + i * quint64(countWidth), countWidth);
            if (count == 0)
                continue; // a strip without data reads as empty
            const quint64 needed = pixelBytes.forStrip(first + i).value_or(count);
            if (offset > size || size - offset < needed)
                return false;
            if (!TIFFDecodedLength::follows(coding))
                continue;
            const std::optional<quint64> decoded = pixelBytes.decoded(first + i);
            if (decoded && *decoded > 0
                && TIFFDecodedLength::of(file, offset, count, coding, *decoded).value_or(*decoded) < *decoded)
                return false;
        }
    }
    return true;
}

} // namespace

ImageIntegrity::Verdict TIFFIntegrity::check(QIODevice &file)
{
    // Every directory in the chain of pages and in the SubIFDs of each, the
    // values its picture depends on, and the strips or tiles it points at must
    // lie within the file.
    const QByteArray head = file.seek(0) ? file.read(16) : QByteArray();
    const std::optional<TIFFFormat> format = TIFFDirectory::formatOf(head);
    if (!format)
        return ImageIntegrity::Verdict::whole;
    const quint64 first = format->number(head.constData() + (format->big ? 8 : 4), format->offsetWidth());
    if (first < 8)
        return ImageIntegrity::Verdict::whole;
    QList<quint64> pending {first};
    QSet<quint64> seen;
    constexpr qsizetype maxDirectories = 65536;
    while (!pending.isEmpty() && seen.size() < maxDirectories) {
        const quint64 at = pending.takeLast();
        if (at == 0 || seen.contains(at))
            continue;
        seen.insert(at);
        TIFFDirectory directory(file, *format);
        if (!directory.read(at) || !pageDataFits(file, *format, directory))
            return ImageIntegrity::Verdict::cutShort;
        pending.append(directory.next());
        pending.append(directory.subDirectories());
    }
    return ImageIntegrity::Verdict::whole;
}
