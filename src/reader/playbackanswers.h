#pragma once

#include "reader/readerreply.h"

#include <QString>

// A video played in a view: VideoDecoder's pieces one at a time, each when the
// program asks, until it stops asking. Each piece has the request's processor time.
class PlaybackAnswers
{
public:
    static ReaderReply::Status answer(ReaderReply &reply, const QString &path);
};
