#pragma once

#include <QList>
#include <QString>

// Whole videos whose packets do not simply run from a first time to a last:
// clips cut by stream copy (an edit list hides the pre-roll before their first
// frame), transport streams whose clock jumps or wraps, and H.264 in MPEG-PS,
// whose packets mostly carry no timestamp; and one of large packets, each a
// whole frame. Each is made with ffmpeg at 160×120.
namespace WholeSamples {

enum class Kind {
    trimmed, // cut by stream copy at `trimAt` of a longer clip
    joined, // two recordings written one after the other, the second's clock 60 s on
    wrapped, // a recording whose 33-bit clock wraps around in the middle
    untimed, // H.264 in MPEG-PS
    intra, // every frame a key frame in a packet of its own, MJPEG at full quality, in Matroska with its cues
};

struct Sample
{
    QString name; // the extension picks the container
    Kind kind = Kind::trimmed;
    double seconds = 0; // what a player presents, picture and sound alike
    double source = 0; // the clip it is made from, in seconds
    double trimAt = 0;
    int keyInterval = 20; // frames between key frames, at 10 a second
    int reordered = 0; // B-frames between reference frames, as cameras and phones write them
};

QList<Sample> all();

// Writes the sample into dir; its path, or an empty text after printing why it failed.
QString make(const QString &dir, const Sample &sample);

} // namespace WholeSamples
