#pragma once

#include "platform/integrity/videocut.h"

#include <QByteArray>

#include <optional>

class ContainerBytes;

// MPEG transport streams: 188-byte packets, or 192 with the time stamp that
// M2TS (AVCHD's .mts) puts before each. A recording may start or end anywhere
// in the picture's groups; it is cut only when it ends inside a packet whose
// sync byte is there. It states no length.
class MpegTsIntegrity
{
public:
    struct Packets
    {
        qint64 start = 0; // the first whole packet
        qint64 size = 0;
    };
    // The packet layout, when the first packets show one.
    static std::optional<Packets> packetsOf(const QByteArray &head);
    static std::optional<VideoCut> check(ContainerBytes &file, const Packets &packets);
};
