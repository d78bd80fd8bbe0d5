#pragma once

#include <QImage>
#include <QtGlobal>

struct AVFrame;
class FfmpegLibraries;

// A decoded frame's picture as 8-bit RGBA, from any pixel format libswscale reads.
class FramePicture
{
public:
    // Writes the frame's height rows of width × 4 bytes, `stride` bytes apart, to
    // `destination`, and nothing outside them; false when the frame cannot be converted.
    static bool toRgba(const FfmpegLibraries &av, const AVFrame &frame, uchar *destination, qsizetype stride);

    // The frame as an image of its own size; null when it cannot be converted.
    static QImage toImage(const FfmpegLibraries &av, const AVFrame &frame);
};
