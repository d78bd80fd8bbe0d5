#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>

#include <optional>

class QIODevice;

// The chunks of PNG files, as the animated PNG reader and writer take them apart
// and put them together.
class ApngChunks
{
public:
    struct Chunk
    {
        QByteArray type;
        QByteArray data;
    };

    static const QByteArray &signature();

    // The next chunk of the file; absent at its end, or when the chunk is cut
    // short or its checksum does not match.
    static std::optional<Chunk> read(QIODevice &file);
    // Every chunk of PNG bytes; absent when they are no whole PNG.
    static std::optional<QList<Chunk>> split(const QByteArray &png);

    // A chunk as it is written: length, type, data and checksum.
    static QByteArray bytes(const QByteArray &type, const QByteArray &data);

    // A still PNG of one frame: the file's header (IHDR data) with the frame's
    // size, the chunks every frame needs, the frame's image data.
    static QByteArray
    stillImage(const QByteArray &header, const QSize &size, const QByteArray &shared, const QByteArray &imageData);

    static quint32 bigEndian32(const QByteArray &bytes, qsizetype at);
    static QByteArray bigEndianBytes(quint32 value);
    static QByteArray bigEndianBytes(quint16 value);
};
