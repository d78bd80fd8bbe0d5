#include "platform/integrity/webpintegrity.h"

#include <QIODevice>
#include <QtEndian>

ImageIntegrity::Verdict WebPIntegrity::check(QIODevice &file)
{
    // libwebp refuses a RIFF size, or a chunk, that runs past the data it is given
    // as a truncated bitstream. Other oddities are left to it.
    const quint64 size = quint64(file.size());
    char field[4];
    if (!file.seek(4) || file.read(field, 4) != 4)
        return ImageIntegrity::Verdict::whole;
    const quint64 riffEnd = 8 + quint64(qFromLittleEndian<quint32>(field));
    if (riffEnd > size)
        return ImageIntegrity::Verdict::cutShort;
    quint64 at = 12;
    while (at < riffEnd && riffEnd - at >= 8) {
        if (!file.seek(qint64(at + 4)) || file.read(field, 4) != 4)
            return ImageIntegrity::Verdict::cutShort;
        const quint64 chunkSize = qFromLittleEndian<quint32>(field);
        if (chunkSize > size - at - 8)
            return ImageIntegrity::Verdict::cutShort;
        at += 8 + chunkSize + (chunkSize & 1);
    }
    return ImageIntegrity::Verdict::whole;
}
