#include "platform/integrity/mpegpsintegrity.h"

#include "platform/integrity/containerbytes.h"

namespace {

constexpr char kPackStart[] = "\x00\x00\x01\xBA";
constexpr quint8 kPack = 0xBA;
constexpr quint8 kEnd = 0xB9;
constexpr quint8 kSystemHeader = 0xBB;
// A packet is at most 6 + 65535 bytes: the tail read holds several of them, so
// the walk starts from a pack header well before the last.
constexpr qint64 kTail = 256 * 1024;

enum class Walk { whole, cut, lost };

// The length of the pack header or packet at `at`: 0 when the bytes there are
// neither, -1 when its header is cut by the end.
qint64 elementLength(const QByteArray &bytes, qsizetype at)
{
    if (at + 4 > bytes.size())
        return -1;
    if (bytes[at] != 0 || bytes[at + 1] != 0 || bytes[at + 2] != 1)
        return 0;
    const quint8 code = quint8(bytes[at + 3]);
    if (code == kEnd)
        return 4;
    if (code == kPack) {
        if (at + 5 > bytes.size())
            return -1;
        const quint8 marker = quint8(bytes[at + 4]);
        if ((marker & 0xF0) == 0x20)
            return 12; // MPEG-1
        if ((marker & 0xC0) != 0x40)
            return 0;
        if (at + 14 > bytes.size())
            return -1;
        return 14 + (quint8(bytes[at + 13]) & 0x07); // MPEG-2, with its stuffing bytes
    }
    if (code < kSystemHeader)
        return 0;
    if (at + 6 > bytes.size())
        return -1;
    return 6 + ContainerBytes::be16(bytes, at + 4);
}

// From a pack header at `at` to the end of the tail.
Walk walkFrom(const QByteArray &tail, qsizetype at)
{
    while (at < tail.size()) {
        const qint64 length = elementLength(tail, at);
        if (length < 0)
            return Walk::cut; // the header itself is cut
        if (length == 0)
            return Walk::lost;
        if (quint8(tail[at + 3]) == kEnd)
            return Walk::whole; // what follows the end code is no part of the stream
        if (at + length > tail.size())
            return Walk::cut;
        at += length;
    }
    return Walk::whole;
}

} // namespace

bool MpegPsIntegrity::recognizes(const QByteArray &head)
{
    return head.startsWith(QByteArray(kPackStart, 4));
}

std::optional<VideoCut> MpegPsIntegrity::check(ContainerBytes &file)
{
    const qint64 from = std::max<qint64>(0, file.size() - kTail);
    const QByteArray tail = file.read(from, file.size() - from);
    const QByteArray packStart(kPackStart, 4);
    // The earliest pack header in the tail from which the walk holds together: a
    // start code that sound data happens to contain leads nowhere.
    for (qsizetype at = tail.indexOf(packStart); at >= 0; at = tail.indexOf(packStart, at + 1)) {
        switch (walkFrom(tail, at)) {
        case Walk::whole:
            return std::nullopt;
        case Walk::cut:
            return VideoCut {VideoCut::Missing::pack, {}, {}};
        case Walk::lost:
            break;
        }
    }
    return std::nullopt;
}
