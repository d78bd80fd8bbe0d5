#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// WebMs with Opus sound as streams and recorders write them: written live (no
// length, no cues, elements of unknown size) or at a variable frame rate. Three
// seconds of ffmpeg's testsrc2 at 640×360.
namespace StreamedSamples {

struct Sample
{
    QString name;
    QStringList encoding; // ffmpeg's arguments between the sources and the output
};

// VP8 written live, VP9 at a variable frame rate, and VP9 written live at a variable frame rate.
QList<Sample> all();

// Writes the sample into dir; its path, or an empty text after printing why it failed.
QString make(const QString &dir, const Sample &sample);

} // namespace StreamedSamples
