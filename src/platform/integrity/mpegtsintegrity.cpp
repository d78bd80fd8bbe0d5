#include "platform/integrity/mpegtsintegrity.h"

#include "platform/integrity/containerbytes.h"

#include <array>

namespace {

constexpr char kSync = 0x47;
// Plain, M2TS (a 4-byte time stamp first) and with 16 bytes of error correction after.
constexpr std::array<qint64, 3> kPacketSizes {188, 192, 204};
// Sync bytes in a row that make a layout: one could be any byte.
constexpr int kSyncsInARow = 4;

// The bytes before the sync byte in each packet.
qint64 leadOf(qint64 packetSize)
{
    return packetSize == 192 ? 4 : 0;
}

bool syncsFrom(const QByteArray &head, qint64 sync, qint64 packetSize)
{
    int found = 0;
    for (qint64 at = sync; at < head.size() && found < kSyncsInARow; at += packetSize, ++found) {
        if (head[at] != kSync)
            return false;
    }
    // A file of fewer packets than the row shows all it has.
    return found == kSyncsInARow || sync + found * packetSize >= head.size();
}

} // namespace

std::optional<MpegTsIntegrity::Packets> MpegTsIntegrity::packetsOf(const QByteArray &head)
{
    for (const qint64 packetSize : kPacketSizes) {
        for (qint64 sync = 0; sync < std::min<qint64>(packetSize, head.size()); ++sync) {
            if (head[sync] != kSync || !syncsFrom(head, sync, packetSize) || sync + packetSize > head.size())
                continue;
            // A recording that starts inside a packet starts, for us, at the next whole one.
            const qint64 start
                = sync >= leadOf(packetSize) ? sync - leadOf(packetSize) : sync + packetSize - leadOf(packetSize);
            return Packets {start, packetSize};
        }
    }
    return std::nullopt;
}

std::optional<VideoCut> MpegTsIntegrity::check(ContainerBytes &file, const Packets &packets)
{
    const qint64 partial = (file.size() - packets.start) % packets.size;
    const qint64 lead = leadOf(packets.size);
    // A recording that stops ends between packets; bytes after the last whole
    // one that do not start a packet with its sync byte are a trailer a tool appended.
    if (partial <= lead)
        return std::nullopt;
    const QByteArray sync = file.read(file.size() - partial + lead, 1);
    if (sync.isEmpty() || sync[0] != kSync)
        return std::nullopt;
    return VideoCut {VideoCut::Missing::packet, {}, {}};
}
