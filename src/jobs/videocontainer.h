#pragma once

#include <QString>

extern "C" {
#include <libavcodec/codec_id.h>
}

// What the container of a video output can hold, as ffmpeg's muxer for the
// output's name states it. The video route encodes the picture with H.264 (H.265
// where the container takes it; VP9 with Opus into WebM) and copies the sound
// where the container takes it, else encodes it with `soundEncoder`. An output
// in "the input's own format" whose container cannot hold that is an MP4: the
// choice of codec is the program's, so it never fails an input.
class VideoContainer
{
public:
    // The extension of a video output in the format of the input at `inputPath`,
    // whose extension as written is `written`: that one where the input's
    // container takes what the route writes, else "mp4". Decided from the name
    // alone, as ffmpeg picks its muxer.
    static QString sameFormatExtension(const QString &inputPath, const QString &written);

    // Whether the muxer that ffmpeg picks for the output name states that it
    // takes the codec; true when unsure (no libraries, no codec id, no muxer).
    static bool holds(const QString &outputPath, AVCodecID codec);

    // The sound encoder for audio that cannot be copied into the output: AAC,
    // except in MPEG-PS, whose muxers take only MPEG audio, AC-3, DTS and PCM and
    // refuse the whole file otherwise; there the muxer's own (MP2). ffmpeg takes
    // a codec's name for its encoder.
    static QString soundEncoder(const QString &outputPath);
};
