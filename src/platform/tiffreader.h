#pragma once

#include <QString>

// Reads TIFF files with libtiff itself, whatever their sample format: Qt's
// reader converts only some (not 64-bit or most floating-point samples), so a
// file it refuses may still be whole.
class TiffReader
{
public:
    // Whether every strip or tile of the first image decodes. Reads the whole
    // picture once, a strip at a time; runs on any thread.
    static bool readsWhole(const QString &path);
};
