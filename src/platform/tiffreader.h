#pragma once

#include <QImage>
#include <QString>

// Reads TIFF files with libtiff itself, whatever their sample format: Qt's
// reader converts only some (not 64-bit or most floating-point samples), so a
// file it refuses may still be whole.
class TiffReader
{
public:
    // Whether every strip or tile of the first image decodes. Reads the whole
    // picture once, a strip at a time, in the reader process; runs on any thread.
    static bool readsWhole(const QString &path);

    // Whether that page is a grey picture with an alpha sample. Qt's reader
    // reads such a page as opaque: its alpha is read here instead. These two
    // read in the process that calls them: ImageDecoder calls them only where
    // it does the reading itself, in the reader process.
    static bool hasGreyAlpha(const QString &path, int page = 0);
    // That page of grey and alpha samples (8 or 16 bits, in strips or tiles,
    // interleaved or in planes) as the pixels lie in the file, the stated
    // orientation not applied. A null image for any other page or on failure.
    static QImage readGreyAlpha(const QString &path, int page = 0);
};
