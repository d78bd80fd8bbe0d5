#pragma once

#include <QList>
#include <QString>

// Sound of every codec this ffmpeg both makes and reads, written beside a picture
// into every container the video routes write, shared by the programs that each
// take a family of the codecs (so that they run side by side).
namespace ContainerSounds {

// A sound encoder of this ffmpeg, with a rate and channel count it takes and a
// container that holds its sound beside a picture.
struct Sound
{
    const char *encoder;
    const char *rate = "48000";
    const char *channels = "2";
    const char *container = "nut";
};

// The codecs, in families that each make a program's rows.
enum class Family {
    film, // the sound of films and music, lossy and lossless
    speech, // speech coders, ADPCM and DFPWM
    pcm, // PCM of 8 and 16 bits, A-law and µ-law
    widePcm, // PCM of 24 to 64 bits, whole numbers and floating point
};

// One encoder of each sound codec of the family that this ffmpeg both makes and
// reads and that a video's container can carry; the rest stand only in raw files of their own.
const QList<Sound> &sounds(Family family);

// The rows of everySoundFitsEveryContainer: the sounds of the family.
void addRows(Family family);

// The body of everySoundFitsEveryContainer, over its row, in `dir`: one ffmpeg run
// writes the sound into every container at once, as the route would, a picture
// made again beside it; each file is really written and read back.
void checkFits(const QString &dir);

} // namespace ContainerSounds
