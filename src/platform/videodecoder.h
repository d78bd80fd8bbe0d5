#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class FfmpegLibraries;

// A video decoded for playback, in the reader process: pictures scaled to a box
// and turned upright, and the sound as interleaved 32-bit float PCM of at most
// two channels, one piece at a time in the file's order. The file is opened by
// its descriptor and read through it alone: a demuxer that would open anything
// else (a playlist's segments, a concat list's entries, an image sequence's
// other files) is refused, and so are the files a probe refuses. Times are
// seconds from the file's start.
class VideoDecoder
{
public:
    // What the file holds; without ok, error says why nothing plays.
    struct Stream
    {
        bool ok = false;
        QString error;
        double seconds = 0; // 0 when the file states no length
        QSize size; // as shown: turned, and with its pixels' aspect applied
        bool hasSound = false;
        int sampleRate = 0;
        int channels = 0; // of the PCM handed out: 1 or 2
    };

    // One piece of the file in its order: a picture at its time, a stretch of
    // sound from its time on, or the end.
    struct Unit
    {
        enum class Kind : quint8 { picture = 1, sound, end };
        Kind kind = Kind::end;
        double seconds = 0;
        QImage picture; // RGBA8888, at most the box
        QByteArray sound; // float samples, channels interleaved
    };

    // What the program asks for next: the next piece, or the first piece at
    // or after `seconds`, pictures fitted into `box`.
    struct Command
    {
        enum class Op : quint8 { next = 1, seek, stop };
        Op op = Op::stop;
        double seconds = 0;
        QSize box;
    };

    // Null, with the reason in stream->error, when the file does not play.
    static std::unique_ptr<VideoDecoder> open(const QString &path, Stream *stream);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder &) = delete;
    VideoDecoder &operator=(const VideoDecoder &) = delete;

    Unit next(QSize box);
    // Pieces before `seconds` are passed over from now on; the picture shown
    // there is the one at or before it.
    void seek(double seconds);

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};
