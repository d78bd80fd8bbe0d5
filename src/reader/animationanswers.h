#pragma once

#include "platform/readerrequest.h"
#include "reader/readerreply.h"

#include <QDataStream>
#include <QString>

// The frames of an animation, one at a time, each when the program asked for
// the next: readFrames for a job, readFramesScaled for a view.
class AnimationAnswers
{
public:
    static ReaderReply::Status
    answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields);
};
