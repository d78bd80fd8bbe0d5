#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A picture of an image file for a preview: decoded at a fraction of its size
// where the format allows (JPEG), else whole. Read in the reader process.
class PreviewImage
{
public:
    // At least as large as `box`, scaled down to cover it (fillBox) or to fit
    // it; a null image when the file does not read.
    static QImage read(const QString &path, QSize box, bool fillBox);
};
