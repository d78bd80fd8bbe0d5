#pragma once

#include "platform/readerrequest.h"
#include "reader/readerreply.h"

#include <QDataStream>
#include <QString>

// ImageDecoder's, SvgDocument's and PreviewImage's requests: a picture read
// whole, or what a file says of it without decoding it all.
class ImageAnswers
{
public:
    static ReaderReply::Status
    answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields);
};
