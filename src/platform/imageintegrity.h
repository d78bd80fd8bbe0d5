#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Whether a still image's data holds its whole picture, told by the file's own
// structure and the decoder's report, not by how the pixels look. JPEG, PNG,
// WebP and TIFF (by their first bytes) are looked at; any other file, or one
// whose data the check cannot follow, counts as whole and is left to the tools.
// Reads the file once; runs on any thread.
class ImageIntegrity
{
public:
    enum class Verdict {
        whole,
        cutShort, // the data ends before the picture does
        corrupt, // a checksum or the structure says the data was changed
    };

    static Verdict check(const QString &path);

private:
    static Verdict checkJPEG(const QByteArray &data);
    static Verdict checkPNG(const QByteArray &data);
    static Verdict checkWebP(const QByteArray &data);
    static Verdict checkTIFF(QIODevice &file);
};
