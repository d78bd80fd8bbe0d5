#pragma once

#include "platform/integrity/videocut.h"

#include <QByteArray>
#include <QString>

#include <optional>

class ContainerBytes;

// MP4, MOV and their kin (3GP, M4V): the top-level boxes lie inside the file, the
// index ('moov') is among them, and every sample its tables point at ('stco' or
// 'co64', 'stsc', 'stsz') lies inside the file. libavformat reads the tables.
class Mp4Integrity
{
public:
    // Whether the file starts like one (a known top-level box first).
    static bool recognizes(const QByteArray &head);
    static std::optional<VideoCut> check(ContainerBytes &file, const QString &path);
};
