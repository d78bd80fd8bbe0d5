#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// TIFF files whose strips or tiles are coded by hand, and edits of the lists
// that point at them, for data that decodes to less than the picture.
namespace TIFFStrips {

enum Compression : quint16 { LZW = 5, PackBits = 32773, Deflate = 8 };

// A little-endian grey page of one tile, the page's size, that holds `data`
// coded with that compression.
QByteArray oneTile(quint32 width, quint32 height, quint16 bitsPerSample, quint16 compression, const QByteArray &data);

// LZW codes of 9 bits, most significant bit first, as TIFF writes them (256
// clears the table, 257 ends the data). Only codes a fresh table reads at 9
// bits: fewer than 253 after a clear.
QByteArray lzwCodes(const QList<int> &codes);

// The file with the stated byte count of one strip or tile of its first page
// (`countsTag` 279 for strips, 325 for tiles; the middle one) halved, for a
// little-endian classic TIFF; nothing when the file has no such list.
std::optional<QByteArray> withMiddleCountHalved(QByteArray file, quint16 countsTag);

} // namespace TIFFStrips
