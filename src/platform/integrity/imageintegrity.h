#pragma once

#include <QString>

// Whether a still image's data holds its whole picture, told by the file's own
// structure: JPEG segments, scans and the end marker after them, PNG chunks and
// their checksums, WebP chunks, TIFF directories and the extents of their data.
// Only where the structure leaves doubt (a JPEG without its end marker) is the
// coded data read, and then only as far as the doubt goes. JPEG, PNG, WebP and
// TIFF (by their first bytes) are looked at; any other file, or one whose
// structure the check cannot follow, counts as whole and is left to the tools.
// Reads the file through a small window, never whole; runs on any thread.
class ImageIntegrity
{
public:
    enum class Verdict {
        whole,
        cutShort, // the data ends before the picture does
        corrupt, // a checksum or the structure says the data was changed
    };

    static Verdict check(const QString &path);
};
