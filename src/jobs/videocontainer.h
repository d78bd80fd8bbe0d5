#pragma once

#include <QString>

extern "C" {
#include <libavcodec/codec_id.h>
}

// What the container of a video output can hold, as ffmpeg's muxer for the
// output's name states it and, where it states yes, as it answers when asked to
// write such a file. The video route encodes the picture with H.264 (H.265 where
// the container takes it; VP9 with Opus into WebM) and copies the sound where the
// muxer writes it, else encodes it with `soundEncoder`. An output in "the input's
// own format" whose container cannot hold that is an MP4: the choice of codec is
// the program's, so it never fails an input.
class VideoContainer
{
public:
    // The extension of a video output in the format of the input at `inputPath`,
    // whose extension as written is `written`: that one where the input's
    // container takes what the route writes, else "mp4". Decided from the name
    // alone, as ffmpeg picks its muxer.
    static QString sameFormatExtension(const QString &inputPath, const QString &written);

    // Whether the muxer that ffmpeg picks for the output name writes what this
    // ffmpeg's encoder of the codec makes, at normal strictness; true when unsure
    // (no libraries, no codec id, no muxer, no encoder to ask with).
    static bool holds(const QString &outputPath, AVCodecID codec);

    // Whether that muxer writes every sound track of the input as it stands,
    // asked with the tracks' own parameters; false when the input cannot be read
    // or its reader process stops on it (the stop kept in the ReaderScope).
    static bool takesSoundOf(const QString &inputPath, const QString &outputPath);

    // Whether that muxer writes more than one sound track (FLV writes one); true
    // when unsure.
    static bool holdsSeveralSoundTracks(const QString &outputPath);

    // The encoder for sound that cannot be copied into the output: AAC where the
    // muxer writes it, else the encoder of the muxer's own sound codec (MP2 in
    // MPEG-PS, Opus in WebM).
    static QString soundEncoder(const QString &outputPath);

    // The sound codec ffmpeg encodes into that muxer where the command names no
    // encoder; AV_CODEC_ID_NONE when unsure.
    static AVCodecID defaultSoundCodec(const QString &outputPath);
};
