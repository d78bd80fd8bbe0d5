/*
 * Walks a GIF's blocks without decoding pixels and records the logical screen, the number of
 * images and a size that holds the screen and the images found. Once the header is valid a canvas
 * is returned even if the blocks break off, with what was read so far.
 */
#include "platform/gifcanvas.h"

#include "platform/integrity/filewindow.h"
#include "platform/integrity/gifintegrity.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qsizetype kScreenBytes = 13;
constexpr qsizetype kDescriptorBytes = 9;

int word(const char *at)
{
    // Little-endian; the casts keep bytes from 0x80 up from turning negative. 2C 01 gives 300.
    return quint8(at[0]) | quint8(at[1]) << 8;
}

} // namespace

std::optional<GifCanvas> GifCanvas::read(const QString &path)
{
    // A FIFO or a device would hold the reading thread.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    FileWindow in(file);
    char screen[kScreenBytes];
    if (!in.read(screen, kScreenBytes) || (qstrncmp(screen, "GIF87a", 6) != 0 && qstrncmp(screen, "GIF89a", 6) != 0))
        return std::nullopt;
    GifCanvas canvas;
    int width = word(screen + 6);
    int height = word(screen + 8);
    canvas.screen = QSize(width, height);
    if (in.skip(GIFIntegrity::colourTableBytes(screen[10]))) {
        for (;;) {
            const int introducer = in.next();
            if (introducer == 0x21) {
                if (in.next() < 0 || !GIFIntegrity::skipSubBlocks(in))
                    break;
            } else if (introducer == 0x2C) {
                char descriptor[kDescriptorBytes];
                if (!in.read(descriptor, kDescriptorBytes))
                    break;
                // An image may reach past the screen: at x 80 and 40 wide on a 100 wide screen,
                // the width grows to 120.
                width = std::max(width, word(descriptor) + word(descriptor + 4));
                height = std::max(height, word(descriptor + 2) + word(descriptor + 6));
                ++canvas.images;
                if (!in.skip(GIFIntegrity::colourTableBytes(descriptor[8])) || in.next() < 0
                    || !GIFIntegrity::skipSubBlocks(in))
                    break;
            } else {
                break; // the trailer, the end, or bytes that start no block
            }
        }
    }
    canvas.size = QSize(width, height);
    return canvas;
}

qint64 GifCanvas::decodedBytes() const
{
    // The 64-bit cast comes first because the product can exceed an int. 100 × 50 with three
    // images gives 40000.
    return qint64(size.width()) * size.height() * 4 * (images > 1 ? 2 : 1);
}
