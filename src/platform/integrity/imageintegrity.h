#pragma once

#include <QString>

// Whether a still image's data holds its whole picture, told by the file's own
// structure: JPEG segments, scans and the end marker after them, PNG chunks and
// their checksums, WebP chunks, TIFF directories (pages and SubIFDs), the
// extents of their data and the bytes their LZW, PackBits and Deflate pieces
// decode to, GIF blocks up to the trailer. Of a JPEG the last
// scan's coded data is read too, without making pixels: a file cut short may
// have been given a new end marker. JPEG, PNG, WebP, TIFF and GIF (by their
// first bytes) are looked at; any other file, or one whose structure the check
// cannot follow, counts as whole and is left to the tools. Reads the file
// through a small window, never whole; runs on any thread. Each format's
// reader lives beside this dispatch.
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
