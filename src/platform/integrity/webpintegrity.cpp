#include "platform/integrity/webpintegrity.h"

#include "platform/integrity/filewindow.h"

#include <QIODevice>
#include <QtEndian>

ImageIntegrity::Verdict WebPIntegrity::check(QIODevice &file)
{
    // libwebp refuses a RIFF size, or a chunk, that runs past the data it is given
    // as a truncated bitstream. Other oddities are left to it. The chunks are
    // read through a window: a file may hold millions of empty ones.
    const quint64 size = quint64(file.size());
    FileWindow in(file, 4);
    char field[4];
    if (!in.read(field, 4))
        return ImageIntegrity::Verdict::whole;
    const quint64 riffEnd = 8 + quint64(qFromLittleEndian<quint32>(field));
    if (riffEnd > size)
        return ImageIntegrity::Verdict::cutShort;
    quint64 at = 12;
    if (!in.skip(4))
        return ImageIntegrity::Verdict::cutShort;
    while (at < riffEnd && riffEnd - at >= 8) {
        char header[8];
        if (!in.read(header, 8))
            return ImageIntegrity::Verdict::cutShort;
        const quint64 chunkSize = qFromLittleEndian<quint32>(header + 4);
        if (chunkSize > size - at - 8 || !in.skip(chunkSize))
            return ImageIntegrity::Verdict::cutShort;
        // The padding byte of a last odd chunk may be missing: nothing is read from it.
        const quint64 padding = chunkSize & 1;
        at += 8 + chunkSize + padding;
        if (padding && at < riffEnd)
            in.skip(padding);
    }
    return ImageIntegrity::Verdict::whole;
}
