#include "reader/animationanswers.h"

#include "platform/imagedecoder.h"

using Status = ReaderReply::Status;

namespace {

Status sendFrames(ReaderReply &reply, const QString &path)
{
    int loops = 0;
    QString error;
    Status status = Status::ok;
    const bool ok = ImageDecoder::readFrames(
        path, &loops,
        [&](const QImage &frame, int durationMs) {
            QByteArray answer;
            status = reply.sendFrame(loops, frame, durationMs, &answer);
            bool more = false;
            QDataStream(answer) >> more;
            // An animation is as long as it is: each frame may take the request's
            // time, and a frame that spins in its decoder still ends there.
            reply.renewSeconds();
            return status == Status::ok && more;
        },
        &error);
    return reply.endFrames(status, loops, ok, error);
}

// A GIF's frames as a view shows them, each within the box the view asked for last.
Status sendScaledFrames(ReaderReply &reply, const QString &path, QDataStream &fields)
{
    QSize box;
    fields >> box;
    int loops = 0;
    QString error;
    Status status = Status::ok;
    const bool ok = ImageDecoder::readFramesScaled(
        path, box, &loops,
        [&](const QImage &frame, int durationMs, QSize *next) {
            QByteArray answer;
            status = reply.sendFrame(loops, frame, durationMs, &answer);
            QDataStream stream(answer);
            stream.setVersion(ReaderReply::streamVersion);
            bool more = false;
            stream >> more >> *next;
            return status == Status::ok && stream.status() == QDataStream::Ok && more;
        },
        &error);
    return reply.endFrames(status, loops, ok, error);
}

} // namespace

Status AnimationAnswers::answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields)
{
    if (request == ReaderRequest::readFrames)
        return sendFrames(reply, path);
    if (request == ReaderRequest::readFramesScaled)
        return sendScaledFrames(reply, path, fields);
    return Status::closed;
}
