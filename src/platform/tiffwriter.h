#pragma once

#include <QImage>
#include <QString>

// Writes TIFF files with libtiff: 8-bit RGB, or RGBA with unassociated alpha
// when the image has an alpha channel. Compression is lossless and keeps
// colour (CCITT fax schemes only take 1-bit images).
class TiffWriter
{
public:
    enum class Compression { LZW, Deflate };

    // False on failure, with libtiff's reason (file name only) in error.
    static bool write(const QImage &image,
                      const QString &path,
                      Compression compression = Compression::LZW,
                      QString *error = nullptr);
};
