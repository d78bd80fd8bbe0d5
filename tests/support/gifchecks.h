#pragma once

#include "support/gifplayback.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// What the programs of the GIF routes read of the files they make, and the
// pictures they make them of.
namespace GifChecks {

// What ffprobe reads from a file, every frame decoded.
struct GifFacts
{
    QString codec;
    QSize size;
    int frames = 0;
};
GifFacts gifFacts(const QString &path);

// Pictures that differ all over, numbered so that a person can tell them apart too;
// made once into `dir` (as picture1.png, …) and taken from there after.
QList<QImage> distinctPictures(const QString &dir, int count);

// "#1 200 ms, #2 100 ms", for a failure's message.
QString shownText(const QList<GifPlayback::Shown> &shown);

} // namespace GifChecks
