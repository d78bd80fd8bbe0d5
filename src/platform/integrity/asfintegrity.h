#pragma once

#include "platform/integrity/videocut.h"

#include <QByteArray>

#include <optional>

class ContainerBytes;

// ASF (.wmv, .wma, .asf): a header object, a data object of packets of one size,
// and the indexes after it. A file written where the writer could go back
// states its size, its count of data packets and its length (its File Properties
// object) and the packets its data object holds; one written live sets its
// broadcast flag, and then those numbers mean nothing. A file is cut when it
// holds fewer packets than it counts, is shorter than the size it states, or,
// live, ends inside a packet. Only the object headers and the packet headers at
// the end are read.
class AsfIntegrity
{
public:
    static bool recognizes(const QByteArray &head);
    static std::optional<VideoCut> check(ContainerBytes &file);
};
