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

struct WalkResult
{
    Walk walk;
    int elements; // pack headers and packets passed whole before the verdict
};

// From a pack header or packet at `at` to the end of the tail.
WalkResult walkFrom(const QByteArray &tail, qsizetype at)
{
    int elements = 0;
    while (at < tail.size()) {
        const qint64 length = elementLength(tail, at);
        if (length < 0)
            return {Walk::cut, elements}; // the header itself is cut
        if (length == 0)
            return {Walk::lost, elements};
        if (quint8(tail[at + 3]) == kEnd)
            return {Walk::whole, elements}; // what follows the end code is no part of the stream
        if (at + length > tail.size())
            return {Walk::cut, elements};
        at += length;
        ++elements;
    }
    return {Walk::whole, elements};
}

// Where the next packet start code (a stream id from the system header's on) is, or -1.
qsizetype nextPacketStart(const QByteArray &tail, qsizetype from)
{
    for (qsizetype at = tail.indexOf(QByteArray("\x00\x00\x01", 3), from); at >= 0;
         at = tail.indexOf(QByteArray("\x00\x00\x01", 3), at + 1)) {
        if (at + 3 < tail.size() && quint8(tail[at + 3]) >= kSystemHeader)
            return at;
    }
    return -1;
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
        switch (walkFrom(tail, at).walk) {
        case Walk::whole:
            return std::nullopt;
        case Walk::cut:
            return VideoCut {VideoCut::Missing::pack, {}, {}};
        case Walk::lost:
            break;
        }
    }
    // A writer may put a pack header before only every few hundred packets, so the
    // tail can hold none: then the walk starts from a packet, and only a chain of
    // packets that follow one another counts, since a start code inside the data
    // leads nowhere after a step or two.
    constexpr int kChain = 4;
    for (qsizetype at = nextPacketStart(tail, 0); at >= 0; at = nextPacketStart(tail, at + 1)) {
        const WalkResult result = walkFrom(tail, at);
        if (result.walk == Walk::lost || result.elements < kChain)
            continue;
        if (result.walk == Walk::cut)
            return VideoCut {VideoCut::Missing::pack, {}, {}};
        return std::nullopt;
    }
    return std::nullopt;
}
