#include "platform/gifbrowsercopy.h"

#include "platform/integrity/filewindow.h"
#include "platform/integrity/gifintegrity.h"
#include "platform/integrity/giflzwwalk.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRect>

#include <algorithm>
#include <bitset>
#include <optional>

namespace {

constexpr qsizetype kScreenBytes = 13;
constexpr qsizetype kDescriptorBytes = 9;
constexpr int kRestoreBackground = 2;
constexpr int kKeep = 1;

int word(const char *at)
{
    return quint8(at[0]) | quint8(at[1]) << 8;
}

// A graphic control block's fields as they stand in the file.
struct Control
{
    quint64 packed = 0; // where the packed field stands; the transparent index is 3 bytes on
    int flags = 0;
};

struct Image
{
    std::optional<Control> control;
    quint64 start = 0; // the image separator
    quint64 end = 0; // after its data
    bool outside = false; // starts right of or below the screen
    bool covers = false; // the whole screen
    std::bitset<256> colours; // the indices its pixels use
};

// Bytes [offset, offset + removed) of the file give way to `inserted`.
struct Edit
{
    quint64 offset = 0;
    quint64 removed = 0;
    QByteArray inserted;
};

// A graphic control block after its label. Nothing when the file ends in it;
// one of another size than players read leaves `control` as it was.
bool readControl(FileWindow &in, std::optional<Control> &control)
{
    const quint64 packed = in.position() + 1;
    const int size = in.next();
    if (size != 4)
        return size >= 0 && in.skip(quint64(size)) && GIFIntegrity::skipSubBlocks(in);
    char fields[4];
    if (!in.read(fields, 4) || !GIFIntegrity::skipSubBlocks(in))
        return false;
    control = Control {packed, quint8(fields[0])};
    return true;
}

// The images read whole from the file, in order; the walk stops where the blocks do.
QList<Image> readImages(QIODevice &file, QSize *screen)
{
    FileWindow in(file);
    char header[kScreenBytes];
    if (!in.read(header, kScreenBytes) || (qstrncmp(header, "GIF87a", 6) != 0 && qstrncmp(header, "GIF89a", 6) != 0))
        return {};
    *screen = QSize(word(header + 6), word(header + 8));
    QList<Image> images;
    if (!in.skip(GIFIntegrity::colourTableBytes(header[10])))
        return images;
    std::optional<Control> control;
    for (;;) {
        const quint64 start = in.position();
        const int introducer = in.next();
        if (introducer == 0x21) {
            const int label = in.next();
            if (label == 0xF9) {
                if (!readControl(in, control))
                    break;
            } else if (label < 0 || !GIFIntegrity::skipSubBlocks(in)) {
                break;
            }
        } else if (introducer == 0x2C) {
            char descriptor[kDescriptorBytes];
            if (!in.read(descriptor, kDescriptorBytes) || !in.skip(GIFIntegrity::colourTableBytes(descriptor[8])))
                break;
            const int minimumBits = in.next();
            if (minimumBits < 0)
                break;
            Image image {control, start};
            const QRect rect(word(descriptor), word(descriptor + 2), word(descriptor + 4), word(descriptor + 6));
            image.outside = rect.x() >= screen->width() || rect.y() >= screen->height();
            image.covers = rect.contains(QRect(QPoint(0, 0), *screen));
            GifLzwWalk lzw(minimumBits, quint64(word(descriptor + 4)) * quint64(word(descriptor + 6)));
            int length = in.next();
            for (; length > 0; length = in.next()) {
                for (int i = 0; i < length; ++i) {
                    const int byte = in.next();
                    if (byte < 0)
                        return images;
                    if (!lzw.done())
                        lzw.feed(quint8(byte));
                }
            }
            if (length < 0)
                break;
            image.end = in.position();
            image.colours = lzw.colours();
            images.append(image);
            control.reset();
        } else {
            break; // the trailer, the end, or bytes that start no block
        }
    }
    return images;
}

QByteArray controlBlock(int flags, int transparent)
{
    QByteArray block = QByteArray::fromHex("21F904");
    return block.append(char(flags)).append(2, '\0').append(char(transparent)).append('\0');
}

// The highest index no pixel uses.
std::optional<int> unusedIndex(const std::bitset<256> &colours)
{
    for (int index = 255; index >= 0; --index) {
        if (!colours.test(size_t(index)))
            return index;
    }
    return std::nullopt;
}

// A frame whose cleared area ffmpeg would paint: it names an unused index transparent.
void nameTransparent(const Image &image, QList<Edit> &edits)
{
    const std::optional<int> unused = unusedIndex(image.colours);
    if (!unused)
        return; // every index drawn: nothing can say it
    if (image.control) {
        edits.append({image.control->packed, 1, QByteArray(1, char(image.control->flags | 1))});
        edits.append({image.control->packed + 3, 1, QByteArray(1, char(*unused))});
    } else {
        edits.append({image.start, 0, controlBlock(1, *unused)});
    }
}

// A frame outside the screen: one transparent pixel in the corner, kept.
void drawNothing(const Image &image, QList<Edit> &edits)
{
    const int flags = kKeep << 2 | 1;
    if (image.control) {
        edits.append({image.control->packed, 1, QByteArray(1, char(flags))});
        edits.append({image.control->packed + 3, 1, QByteArray(1, '\0')});
    } else {
        edits.append({image.start, 0, controlBlock(flags, 0)});
    }
    // 1 × 1 at 0,0 with a table of two colours; codes clear, 0, end.
    edits.append(
        {image.start, image.end - image.start, QByteArray::fromHex("2C0000000001000100800000000000000202440100")});
}

QList<Edit> editsFor(const QList<Image> &images)
{
    QList<Edit> edits;
    // With nothing on the screen there is no picture to keep; ffmpeg says so.
    if (std::all_of(images.cbegin(), images.cend(), [](const Image &image) { return image.outside; }))
        return edits;
    for (qsizetype i = 0; i < images.size(); ++i) {
        const Image &image = images.at(i);
        const int flags = image.control ? image.control->flags : 0;
        if (image.outside)
            drawNothing(image, edits);
        else if (((i == 0 && !image.covers) || (flags >> 2 & 7) == kRestoreBackground) && !(flags & 1))
            nameTransparent(image, edits);
    }
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.offset < b.offset; });
    return edits;
}

bool copyBytes(QFile &from, QFile &to, quint64 count)
{
    constexpr qint64 kChunk = 64 * 1024;
    QByteArray chunk;
    while (count > 0) {
        chunk = from.read(std::min<qint64>(kChunk, qint64(count)));
        if (chunk.isEmpty() || to.write(chunk) != chunk.size())
            return false;
        count -= quint64(chunk.size());
    }
    return true;
}

} // namespace

GifBrowserCopy::Result GifBrowserCopy::write(const QString &path, const QString &copy)
{
    // A FIFO or a device would hold the reading thread.
    if (!QFileInfo(path).isFile())
        return Result::unneeded;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return Result::unneeded;
    QSize screen;
    const QList<Edit> edits = editsFor(readImages(in, &screen));
    if (edits.isEmpty())
        return Result::unneeded;
    QFile out(copy);
    if (!in.seek(0) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Result::failed;
    quint64 at = 0;
    for (const Edit &edit : edits) {
        if (!copyBytes(in, out, edit.offset - at) || out.write(edit.inserted) != edit.inserted.size()
            || !in.seek(qint64(edit.offset + edit.removed)))
            return Result::failed;
        at = edit.offset + edit.removed;
    }
    if (!copyBytes(in, out, quint64(in.size()) - at) || !out.flush())
        return Result::failed;
    return Result::written;
}
