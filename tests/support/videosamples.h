#pragma once

#include <QList>
#include <QString>

// Small real videos with sound made with ffmpeg: the containers a download or
// copy may leave cut, and whole files whose lengths are loose. Each lasts a few
// seconds at 160×120 and 10 frames a second.
namespace VideoSamples {

enum class Shape {
    plain, // as ffmpeg writes it
    fromPipe, // written to a pipe, in the format its extension names: a live writer's unknown sizes and no duration
    turned, // marked to be shown turned by a quarter
    midGroup, // whole packets, but starting and ending inside a group of pictures
    damagedSound, // whole, with its sound chunks' data scrambled
    blankedHalf, // whole structure, with the second half of its data zeroed
    remuxed, // written to Matroska, then copied into the container: Vorbis in AVI gets an empty chunk a sample
};

struct Sample
{
    QString name; // the extension picks the container
    QStringList encoding; // ffmpeg's arguments between the sources and the output
    Shape shape = Shape::plain;
    double picture = 3; // seconds of picture
    double sound = 3; // seconds of sound
    bool statesLength = true; // whether the container states how long it is
};

// MP4 with its index at the front and at the end, MOV, AVI, MKV, WebM written
// live, MPEG-TS, FLV (Sorenson and H.264) and ASF (.wmv with two
// Windows Media picture coders): the
// containers every cut is tried on.
QList<Sample> cuttable();
// FLV and ASF written to a pipe: no size, count or length stated, the ASF one
// flagged as a broadcast.
QList<Sample> writtenLive();
// Whole files whose stated and held lengths differ, and a whole one with an M2TS
// and MPEG-PS structure.
QList<Sample> loose();
// A whole file whose data is blank from the middle on.
Sample blanked();

// A copy of the file at path cut to `share` of its bytes, written to cutPath;
// cutPath, or an empty text when it could not be written.
QString cutCopy(const QString &path, double share, const QString &cutPath);

// Writes the sample into dir; its path, or an empty text after printing why it failed.
QString make(const QString &dir, const Sample &sample);

} // namespace VideoSamples
