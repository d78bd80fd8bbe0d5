#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Sound tracks in which every channel carries a tone of its own, and what a
// listener hears of each channel of a written track: the tone there, so that a
// channel moved, mixed into another or dropped shows.
namespace SoundTones {

// The frequency of channel i's tone. A low-frequency channel (`lfe`, -1 for
// none) gets a low tone: encoders cut its highs.
int frequency(int channel, int lfe = -1);

// One ffmpeg input ("-f lavfi -i GRAPH") of `seconds` at 48 kHz in the layout
// ffmpeg names `layout` (none where empty), of `channels` channels, each with its own tone.
QStringList input(const QString &layout, int channels, double seconds, int lfe = -1);

struct Heard
{
    // The tone each channel carries, in Hz: 0 where it is silent or no one tone
    // stands out; empty when the track cannot be decoded.
    QList<int> tones;
    double seconds = 0; // counted in decoded samples
};

// Track `track` of the file, decoded; its channels judged against the tones
// frequency() gives channels 0 to 15 (and the low one).
Heard heard(const QString &path, int track = 0);

} // namespace SoundTones
