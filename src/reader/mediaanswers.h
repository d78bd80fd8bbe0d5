#pragma once

#include "platform/readerrequest.h"
#include "reader/readerreply.h"

#include <QDataStream>
#include <QString>

// MediaInfo's requests, FFmpeg's probes of a media file, and whether an
// output's muxer takes an input's sound as it stands.
class MediaAnswers
{
public:
    static ReaderReply::Status
    answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields);

    // The jobs know which muxers copy which sound (VideoContainer): the reader
    // program installs their check before it serves; without one every input's
    // sound is taken as not copied.
    using SoundCopyCheck = bool (*)(const QString &inputPath, const QString &outputPath);
    static void setSoundCopyCheck(SoundCopyCheck check);
};
