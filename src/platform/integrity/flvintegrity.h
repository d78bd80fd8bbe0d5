#pragma once

#include "platform/integrity/videocut.h"

#include <QByteArray>

#include <optional>

class ContainerBytes;

// Flash Video (.flv): a header, then tags, each with its size and time and
// followed by a back pointer of its own size. A writer that can go back fills in
// the file's size and length in the first tag ('onMetaData'); one that writes to
// a pipe leaves them out or zero. A file is cut when it is shorter than the size
// it states, or when its last tag runs past the end. The tags near the end are
// walked from one found there: the samples between are never read.
class FlvIntegrity
{
public:
    static bool recognizes(const QByteArray &head);
    static std::optional<VideoCut> check(ContainerBytes &file);
};
