/*
 * Reads the fields a media request has left after its path, runs the matching MediaInfo probe and
 * sends what it found. MediaAnswers::answer settles the sound copy question itself, through the
 * function pointer that setSoundCopyCheck stores, and hands every other request to answerProbe. A
 * request neither of them knows gets no reply, only Status::closed, on which ReaderService::serve
 * leaves its loop.
 */
#include "reader/mediaanswers.h"

#include "platform/mediainfo.h"
#include "platform/mediainfostream.h"

using Status = ReaderReply::Status;

namespace {

// Installed by the reader program before it serves; read by the one thread that serves.
MediaAnswers::SoundCopyCheck soundCopyCheck = nullptr;

// Each probe sends its time limit in milliseconds after its own fields.
Status answerProbe(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields)
{
    QString error;
    qint32 timeoutMs = 0;
    qint32 track = 0;
    double seconds = 0;
    switch (request) {
    case ReaderRequest::mediaRead: {
        qint32 detail = 0;
        fields >> detail >> timeoutMs;
        const auto info = MediaInfo::read(path, MediaInfo::Detail(detail), &error, timeoutMs);
        return reply.sendProbe(info, error);
    }
    case ReaderRequest::mediaFrameAt: {
        fields >> seconds >> timeoutMs;
        const QImage frame = MediaInfo::frameAt(path, seconds, &error, timeoutMs);
        return reply.sendImage(frame, error);
    }
    case ReaderRequest::mediaIndexReach: {
        qint64 end = 0;
        bool bounded = false;
        qint64 readUpTo = 0;
        // All four fields are read whether or not the reach is bounded, so timeoutMs keeps its
        // place in the message. With bounded false, readUpTo is dropped and the probe gets
        // nullopt.
        fields >> end >> bounded >> readUpTo >> timeoutMs;
        const auto reach
            = MediaInfo::indexReach(path, end, &error, timeoutMs, bounded ? std::optional(readUpTo) : std::nullopt);
        return reply.sendProbe(reach, error);
    }
    case ReaderRequest::mediaTrackSpan:
        fields >> track >> timeoutMs;
        // sendProbe takes the error by reference, so it sees what the probe wrote there while the
        // arguments were evaluated.
        return reply.sendProbe(MediaInfo::trackSpan(path, MediaInfo::Track(track), &error, timeoutMs), error);
    case ReaderRequest::mediaDecodedSoundSpan:
        fields >> timeoutMs;
        return reply.sendProbe(MediaInfo::decodedSoundSpan(path, &error, timeoutMs), error);
    case ReaderRequest::mediaDecodesBeyond: {
        fields >> track >> seconds >> timeoutMs;
        const auto beyond = MediaInfo::decodesBeyond(path, MediaInfo::Track(track), seconds, &error, timeoutMs);
        return reply.sendProbe(beyond, error);
    }
    default:
        break;
    }
    return Status::closed;
}

} // namespace

void MediaAnswers::setSoundCopyCheck(SoundCopyCheck check)
{
    soundCopyCheck = check;
}

Status MediaAnswers::answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields)
{
    if (request == ReaderRequest::takesSoundOf) {
        QString outputPath;
        fields >> outputPath;
        // With no check installed the && stops before the call through a null pointer, and false
        // is sent.
        return reply.send(soundCopyCheck && soundCopyCheck(path, outputPath));
    }
    return answerProbe(reply, request, path, fields);
}
