#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <optional>

// A GIF's bytes as its blocks lay them out, walked or written without any
// decoder, so that tests can cut or edit a file at a block they name, or make
// one no encoder would.
namespace GifBlocks {

// Where each image separator (0x2C) stands, in file order; the walk stops at the
// trailer or at anything that is no block.
QList<qsizetype> imageOffsets(const QByteArray &gif);

// Data as sub-blocks of up to 255 bytes and the empty terminator.
QByteArray subBlocks(const QByteArray &data);

// LZW data (8-bit codes) that a decoder reads as the pixels given: every pixel
// a literal 9-bit code, with a clear code often enough that the code size never
// grows, and the end code.
QByteArray literalLZW(const QByteArray &pixels);

// Codes of nine bits packed as an 8-bit image's data: 256 clears, 257 ends,
// 258 is the first the table makes.
QByteArray nineBitCodes(const QList<int> &codes);

// One image of a hand-written GIF: its rectangle on the screen, its pixels as
// indices into the global palette (one per pixel of the rectangle, row by row),
// how long it stays (centiseconds) and how it is disposed of (1: left, 2:
// cleared, 3: restored). `lzw`, when set, is written as the image's data in
// place of the pixels'. `interlaced` writes the rows in the four passes;
// `transparent`, when set, is this image's transparent index (-1: none) in
// place of the file's.
struct Image
{
    QRect rect;
    QByteArray pixels;
    int delay = 10;
    int disposal = 1;
    QByteArray lzw;
    bool interlaced = false;
    std::optional<int> transparent;
};

// The 256 colours every hand-written GIF has: 0 black, 1 red, 2 blue, 3 green,
// 4 yellow, then greys.
QRgb paletteColour(int index);

// A GIF89a that loops for ever, with the global palette and a graphic control
// extension before each image; index `transparent` is transparent when set.
QByteArray write(QSize screen, const QList<Image> &images, int transparent = -1);

// An image of one colour filling the rectangle.
Image filled(const QRect &rect, int index, int delay = 10, int disposal = 1);

} // namespace GifBlocks
