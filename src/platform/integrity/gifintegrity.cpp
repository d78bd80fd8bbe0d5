#include "platform/integrity/gifintegrity.h"

#include "platform/integrity/filewindow.h"
#include "platform/integrity/giflzwwalk.h"

namespace {

constexpr int kExtension = 0x21;
constexpr int kImage = 0x2C;
constexpr int kGraphicControl = 0xF9;
constexpr qsizetype kScreenBytes = 13; // signature, version and logical screen descriptor
constexpr qsizetype kDescriptorBytes = 9; // an image descriptor after its separator

enum class Data { whole, cut, undecodable };

// An image descriptor, its local colour table, the LZW code size and the data.
Data readImage(FileWindow &in)
{
    char descriptor[kDescriptorBytes];
    if (!in.read(descriptor, kDescriptorBytes) || !in.skip(GIFIntegrity::colourTableBytes(descriptor[8])))
        return Data::cut;
    const auto word
        = [&](int at) { return quint64(quint8(descriptor[at])) | quint64(quint8(descriptor[at + 1])) << 8; };
    const int minimumBits = in.next();
    if (minimumBits < 0)
        return Data::cut;
    GifLzwWalk lzw(minimumBits, word(4) * word(6));
    for (;;) {
        const int length = in.next();
        if (length < 0)
            return Data::cut;
        if (length == 0)
            break;
        if (lzw.done()) {
            if (!in.skip(quint64(length)))
                return Data::cut;
            continue;
        }
        for (int i = 0; i < length; ++i) {
            const int byte = in.next();
            if (byte < 0)
                return Data::cut;
            lzw.feed(quint8(byte));
        }
    }
    return lzw.full() ? Data::whole : Data::undecodable;
}

} // namespace

quint64 GIFIntegrity::colourTableBytes(char packed)
{
    return (packed & 0x80) ? quint64(3) << ((packed & 0x07) + 1) : 0;
}

bool GIFIntegrity::skipSubBlocks(FileWindow &in)
{
    for (;;) {
        const int length = in.next();
        if (length <= 0)
            return length == 0;
        if (!in.skip(quint64(length)))
            return false;
    }
}

ImageIntegrity::Verdict GIFIntegrity::check(QIODevice &file)
{
    // A block that starts and runs past the end of the file is cut. A file that
    // ends between blocks without its trailer is whole once an image is whole,
    // unless a graphic control extension announced an image that never came.
    // Bytes that start no block end the GIF, as they end it for decoders.
    // An image's data must give every pixel its descriptor states: codes that no
    // decoder can follow, or an end before the picture's, lose it.
    FileWindow in(file);
    char screen[kScreenBytes];
    if (!in.read(screen, kScreenBytes) || !in.skip(colourTableBytes(screen[10])))
        return ImageIntegrity::Verdict::cutShort;
    bool imageSeen = false;
    bool imageAnnounced = false;
    bool undecodable = false;
    for (;;) {
        const int introducer = in.next();
        if (introducer == kExtension) {
            const int label = in.next();
            if (label < 0 || !skipSubBlocks(in))
                return ImageIntegrity::Verdict::cutShort;
            imageAnnounced = imageAnnounced || label == kGraphicControl;
        } else if (introducer == kImage) {
            const Data data = readImage(in);
            if (data == Data::cut)
                return ImageIntegrity::Verdict::cutShort;
            undecodable = undecodable || data == Data::undecodable;
            imageSeen = true;
            imageAnnounced = false;
        } else if (introducer < 0) {
            // Ends without its trailer.
            if (!imageSeen || imageAnnounced)
                return ImageIntegrity::Verdict::cutShort;
            return undecodable ? ImageIntegrity::Verdict::corrupt : ImageIntegrity::Verdict::whole;
        } else {
            // The trailer (0x3B), or bytes that start no block: no picture without an image.
            return imageSeen && !undecodable ? ImageIntegrity::Verdict::whole : ImageIntegrity::Verdict::corrupt;
        }
    }
}
