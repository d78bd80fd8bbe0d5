#include "platform/integrity/gifintegrity.h"

#include "platform/integrity/filewindow.h"

namespace {

constexpr int kExtension = 0x21;
constexpr int kImage = 0x2C;
constexpr int kGraphicControl = 0xF9;
constexpr qsizetype kScreenBytes = 13; // signature, version and logical screen descriptor
constexpr qsizetype kDescriptorBytes = 9; // an image descriptor after its separator

// The bytes of the colour table that a packed field announces, if any.
quint64 colourTableBytes(char packed)
{
    return (packed & 0x80) ? quint64(3) << ((packed & 0x07) + 1) : 0;
}

// Skips a chain of sub-blocks and its empty terminator; false when the file ends first.
bool skipSubBlocks(FileWindow &in)
{
    for (;;) {
        const int length = in.next();
        if (length <= 0)
            return length == 0;
        if (!in.skip(quint64(length)))
            return false;
    }
}

// An image descriptor, its local colour table, the LZW code size and the data.
bool skipImage(FileWindow &in)
{
    char descriptor[kDescriptorBytes];
    return in.read(descriptor, kDescriptorBytes) && in.skip(colourTableBytes(descriptor[8])) && in.next() >= 0
        && skipSubBlocks(in);
}

} // namespace

ImageIntegrity::Verdict GIFIntegrity::check(QIODevice &file)
{
    // A block that starts and runs past the end of the file is cut. A file that
    // ends between blocks without its trailer is whole once an image is whole,
    // unless a graphic control extension announced an image that never came.
    // Bytes that start no block end the GIF, as they end it for decoders.
    FileWindow in(file);
    char screen[kScreenBytes];
    if (!in.read(screen, kScreenBytes) || !in.skip(colourTableBytes(screen[10])))
        return ImageIntegrity::Verdict::cutShort;
    bool imageSeen = false;
    bool imageAnnounced = false;
    for (;;) {
        const int introducer = in.next();
        if (introducer == kExtension) {
            const int label = in.next();
            if (label < 0 || !skipSubBlocks(in))
                return ImageIntegrity::Verdict::cutShort;
            imageAnnounced = imageAnnounced || label == kGraphicControl;
        } else if (introducer == kImage) {
            if (!skipImage(in))
                return ImageIntegrity::Verdict::cutShort;
            imageSeen = true;
            imageAnnounced = false;
        } else if (introducer < 0) {
            // Ends without its trailer.
            return imageSeen && !imageAnnounced ? ImageIntegrity::Verdict::whole : ImageIntegrity::Verdict::cutShort;
        } else {
            // The trailer (0x3B), or bytes that start no block: no picture without an image.
            return imageSeen ? ImageIntegrity::Verdict::whole : ImageIntegrity::Verdict::corrupt;
        }
    }
}
