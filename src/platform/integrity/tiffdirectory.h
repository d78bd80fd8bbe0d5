#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QtEndian>

#include <optional>

class QIODevice;

// How a TIFF file writes its numbers, from its header.
struct TIFFFormat
{
    bool bigEndian = false;
    bool big = false; // BigTIFF: offsets and counts of 8 bytes

    int offsetWidth() const { return big ? 8 : 4; }
    int countWidth() const { return big ? 8 : 2; }
    int entryWidth() const { return big ? 20 : 12; }

    quint64 number(const char *bytes, int width) const
    {
        switch (width) {
        case 1:
            return quint8(*bytes);
        case 2:
            return bigEndian ? qFromBigEndian<quint16>(bytes) : qFromLittleEndian<quint16>(bytes);
        case 4:
            return bigEndian ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
        default:
            return bigEndian ? qFromBigEndian<quint64>(bytes) : qFromLittleEndian<quint64>(bytes);
        }
    }
};

// An entry of a directory: where its values lie, in the entry or out of it.
struct TIFFEntry
{
    quint64 type = 0;
    quint64 count = 0;
    quint64 valueAt = 0;
};

enum TIFFTag : quint64 {
    imageWidth = 256,
    imageLength = 257,
    bitsPerSample = 258,
    compression = 259,
    photometric = 262,
    stripOffsets = 273,
    samplesPerPixel = 277,
    rowsPerStrip = 278,
    stripByteCounts = 279,
    planarConfiguration = 284,
    transferFunction = 301,
    colorMap = 320,
    tileWidth = 322,
    tileLength = 323,
    tileOffsets = 324,
    tileByteCounts = 325,
    extraSamples = 338,
    sampleFormat = 339,
    jpegTables = 347,
    ycbcrSubsampling = 530,
    referenceBlackWhite = 532,
    subIFDs = 330,
};

// One directory (page) of a TIFF: the entries its picture depends on, with
// where their values lie, and where the next directory starts.
class TIFFDirectory
{
public:
    TIFFDirectory(QIODevice &file, const TIFFFormat &format)
        : m_file(file)
        , m_format(format)
    {
    }

    // How the file writes its numbers; nothing for a file that is no TIFF.
    static std::optional<TIFFFormat> formatOf(const QByteArray &head);

    // Reads the directory at `at`. False when the file ends within its entries,
    // within the link to the next directory, or within the values its picture
    // depends on.
    bool read(quint64 at);
    quint64 next() const { return m_next; }

    bool contains(quint64 tag) const { return m_entries.contains(tag); }
    TIFFEntry entry(quint64 tag) const { return m_entries.value(tag); }
    // Number i of an entry of an integer type; `fallback` when it has none.
    quint64 number(quint64 tag, quint64 fallback, quint64 i = 0) const;
    // Where the directory's SubIFDs start.
    QList<quint64> subDirectories() const;

    // Bytes of one number of the integer types lists, sizes and offsets come in
    // (BYTE, SHORT, LONG, IFD, LONG8, IFD8); 0 for other types.
    static int integerWidth(quint64 type);
    // The bytes at the offset; nothing unless the file holds them all.
    static std::optional<QByteArray> bytesAt(QIODevice &file, quint64 offset, quint64 count);

private:
    QIODevice &m_file;
    const TIFFFormat &m_format;
    QMap<quint64, TIFFEntry> m_entries;
    quint64 m_next = 0;
};
