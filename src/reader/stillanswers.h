#pragma once

#include "platform/readerrequest.h"
#include "reader/readerreply.h"

#include <QDataStream>
#include <QString>

// StillWriter's request: a still picture decoded, scaled and written where it is read.
class StillAnswers
{
public:
    static ReaderReply::Status
    answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields);
};
