/*
 * Plays one video over the channel in lockstep: it describes the opened stream, then waits for a
 * command, decodes one unit and sends it, until a stop, a failed transfer or a malformed command.
 */
#include "reader/playbackanswers.h"

#include "platform/videodecoder.h"

#include <QDataStream>

#include <memory>

using Status = ReaderReply::Status;

Status PlaybackAnswers::answer(ReaderReply &reply, const QString &path)
{
    VideoDecoder::Stream stream;
    const std::unique_ptr<VideoDecoder> decoder = VideoDecoder::open(path, &stream);
    // Sent even when the video could not be opened, so the error arrives; the loop is then skipped
    // for want of a decoder.
    Status status = reply.send(stream.ok, stream.error, stream.seconds, stream.size, stream.hasSound,
                               qint32(stream.sampleRate), qint32(stream.channels));
    while (decoder && status == Status::ok) {
        QByteArray message;
        if (const Status received = reply.receive(&message); received != Status::ok)
            return received;
        QDataStream fields(message);
        fields.setVersion(ReaderReply::streamVersion);
        quint8 op = 0;
        double seconds = 0;
        QSize box;
        fields >> op >> seconds >> box;
        if (fields.status() != QDataStream::Ok)
            return Status::closed;
        // Returning ok keeps the process serving further requests.
        if (VideoDecoder::Command::Op(op) == VideoDecoder::Command::Op::stop)
            return Status::ok;
        reply.renewSeconds();
        // A seek only moves the decoder; the same command still gets a unit in reply.
        if (VideoDecoder::Command::Op(op) == VideoDecoder::Command::Op::seek)
            decoder->seek(seconds);
        const VideoDecoder::Unit unit = decoder->next(box);
        status = reply.send(quint8(unit.kind), unit.seconds, unit.sound);
        // The picture is a message of its own, sent only after a unit whose kind announces it.
        if (status == Status::ok && unit.kind == VideoDecoder::Unit::Kind::picture)
            status = reply.sendPicture(unit.picture);
    }
    return status;
}
