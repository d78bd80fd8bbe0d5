#pragma once

#include "platform/integrity/videocut.h"

#include <QByteArray>

#include <optional>

class ContainerBytes;

// AVI, OpenDML's larger kind included: the 'RIFF' and 'LIST movi' chunks and the
// samples 'idx1' points at lie inside the file, and the picture track holds as
// many frames as its header ('strh') counts.
class AviIntegrity
{
public:
    static bool recognizes(const QByteArray &head);
    static std::optional<VideoCut> check(ContainerBytes &file);
};
