#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

// A still image from outside turned into a file for the tools or as an output:
// decoded as ImageDecoder::read decodes it, scaled, encoded and written where
// it is decoded. In the program that is the reader process (ReaderClient), so
// that a picture of any size reaches the tools and the encoders as a file,
// never through the program's memory. Any thread.
class StillWriter
{
public:
    struct Options
    {
        QString output; // empty: the picture is only decoded
        QByteArray format = "png"; // "png", "jpeg" or "webp"
        QByteArray formatIfTransparent; // written instead where set and some pixel is not opaque
        bool sRgb = false; // converted to sRGB first
        double quality = -1; // 0…1; below 0 the writer's default (WebP: 0.75)
        QSizeF size; // scaled smoothly to its whole pixels where valid, as resizedImage does
    };

    enum class Step : qint8 {
        none,
        reading,
        encoding,
        writing,
        libraryLimit, // not read: a limit of the library's own refused it, no damage
    };

    struct Result
    {
        bool written = false; // decoded, and written where an output was given
        Step failedAt = Step::none; // where it did not go on
        bool usesAlpha = false; // some pixel of the decoded picture is not opaque
        QString error; // why not: the reader's reason (file name only), or the writer's
    };

    static Result write(const QString &path, const Options &options);

    // Whether a picture of this size, decoded, is past what the program itself
    // takes into its memory: larger ones go to the tools and encoders as files.
    static constexpr qint64 largeDecodedBytes = qint64(64) * 1024 * 1024;
};
