#pragma once

#include "core/formatoptions.h"
#include "support/jobmanagerfixture.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The sound of small videos through the video routes, shared by the programs
// that each take a share of the layouts and inputs (so that they run side by side).
namespace SoundRoutes {

// A route a video takes, as the user picks it.
struct Route
{
    const char *name;
    VideoFormat format;
    bool trimmed = false;
};

// Same as input, MP4, MOV, WebM (whole and trimmed), MP3.
const QList<Route> &routes();

// One sound track as ffprobe reads it from the file.
struct Sound
{
    int channels = 0;
    QString layout;
    QString language;
    QString title;
    qint64 bitsPerSecond = 0; // as the container states it; 0 where it states none
};
QList<Sound> soundsOf(const QString &path);

// How long the first sound track plays, counted in its decoded samples: AVI
// states a length of its own for AAC.
double soundSecondsOf(const QString &path);

// What ffmpeg says while it decodes the whole file: nothing for a file that plays.
QString decodingComplaints(const QString &path);

// Half a second of test picture at 160×120, for ffmpeg's inputs.
QStringList picture();

// The layouts a player meets, and what Opus and AAC hold of each.
struct Layout
{
    const char *name;
    int channels;
    // 0 where the encoder's layouts have no place for one of its speakers: the input is kept.
    int opusChannels; // its count, a layout with each of its speakers, or all unnamed past eight
    const char *opusLayout; // none past eight channels
    int aacChannels; // its count, or one of AAC's own configurations that places each speaker
    const char *aacLayout; // none past eight channels
};
const QList<Layout> &layouts();

// The columns of everyLayoutIsWritten.
void addLayoutColumns();
// The rows of everyLayoutIsWritten for PCM in AVI of the named layouts, on every route.
void addLayoutRows(const QStringList &names);

// The rows of everySoundTrackIsKept for the named inputs (two.avi, two.mkv, two.ts), on
// every route that holds two sound tracks.
void addTrackRows(const QStringList &names);

class Fixture : protected JobManagerFixture
{
protected:
    Fixture()
        : JobManagerFixture(120000)
    {
    }

    void setUpSources();
    // The job of the route over a copy of the source, run to its end; its output's path.
    // Where it fails, *failure (where given) holds why.
    QString runThrough(const QString &source,
                       VideoFormat format,
                       bool trimmed,
                       bool toSize = false,
                       bool removeSound = false,
                       std::optional<Failure> *failure = nullptr);
    // The source made once per program: the picture and a tone, with `encoding`.
    QString source(const QString &name, const QStringList &encoding);
    // The body of everyLayoutIsWritten, over its columns.
    void checkLayoutIsWritten();
    // The body of everySoundTrackIsKept, over its columns: an input with a stereo track
    // in English titled "Dialogue" and a mono one in German; the output holds both, in
    // their order, with what its container keeps of their tags.
    void checkSoundTracksAreKept();

    QTemporaryDir m_sources;
};

} // namespace SoundRoutes

Q_DECLARE_METATYPE(VideoFormat)
