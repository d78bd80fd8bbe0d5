/*
 * Reads the options of one still picture, has StillWriter write it and reports the result.
 */
#include "reader/stillanswers.h"

#include "platform/stillwriter.h"

using Status = ReaderReply::Status;

Status StillAnswers::answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields)
{
    if (request != ReaderRequest::writeStill)
        return Status::closed;
    StillWriter::Options options;
    fields >> options.output >> options.format >> options.formatIfTransparent >> options.sRgb >> options.quality
        >> options.size;
    // Checked before writing, so a truncated message never starts a write with half-filled
    // options.
    if (fields.status() != QDataStream::Ok)
        return Status::closed;
    const StillWriter::Result result = StillWriter::write(path, options);
    // A failed write is reported in these fields too, not through the status.
    return reply.send(result.written, qint8(result.failedAt), result.usesAlpha, result.error);
}
