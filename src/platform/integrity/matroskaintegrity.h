#pragma once

#include "platform/integrity/videocut.h"

#include <QByteArray>

#include <optional>

class ContainerBytes;

// Matroska and WebM: the 'Segment' and every element in it whose size is known
// lie inside the file. A file written live leaves the sizes of its segment and
// clusters unknown; its clusters are walked block by block, and it is whole when
// it ends where an element does.
class MatroskaIntegrity
{
public:
    static bool recognizes(const QByteArray &head);
    static std::optional<VideoCut> check(ContainerBytes &file);
};
