#pragma once

#include "core/imageoptions.h"

#include <QImage>
#include <QString>

// A still image whose transparency is in use (a pixel that is not fully
// opaque) and whose own format becomes a JPEG under "Same as input": a JPEG
// would put white where the picture is transparent. Such an image keeps its own
// format where the program writes it, else it becomes a PNG.
class TransparentStill
{
public:
    struct Plan
    {
        QString extension; // of the output, lower case
        ImageFormat format = ImageFormat::same; // what the route is asked to write
        // ffmpeg reads no alpha from AVIF or HEIC: the route reads a PNG copy of the decoded image.
        bool readsCopy = false;
    };

    // Whether a pixel of `image` is not fully opaque; false for a null image.
    static bool usesAlpha(const QImage &image);
    // What the transparent input at `inputPath` is written as.
    static Plan planFor(const QString &inputPath);
};
