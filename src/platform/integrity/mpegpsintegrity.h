#pragma once

#include "platform/integrity/videocut.h"

#include <QByteArray>

#include <optional>

class ContainerBytes;

// MPEG program streams (.mpg, .vob): the last pack is whole. The packs near the
// end are walked from a pack header found there: a pack header, the packets
// after it with their stated lengths, and so on to the end of the file. It
// states no length.
class MpegPsIntegrity
{
public:
    static bool recognizes(const QByteArray &head);
    static std::optional<VideoCut> check(ContainerBytes &file);
};
