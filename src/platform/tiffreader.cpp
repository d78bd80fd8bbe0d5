#include "platform/tiffreader.h"

#include <QFile>

#include <tiffio.h>

#include <cstdarg>
#include <vector>

namespace {

// libtiff's errors fail the read through its return values; its texts are not needed.
int noteError(TIFF *, void *userData, const char *, const char *, va_list)
{
    *static_cast<bool *>(userData) = true;
    return 1;
}

int ignoreWarning(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

bool readsEveryPiece(TIFF *tiff)
{
    const bool tiled = TIFFIsTiled(tiff);
    const tmsize_t size = tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff);
    const uint32_t count = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    // A header that states pieces of no size or absurd size says the file is not whole.
    if (size <= 0 || size > tmsize_t(256) * 1024 * 1024 || count == 0)
        return false;
    std::vector<unsigned char> buffer(static_cast<size_t>(size));
    for (uint32_t piece = 0; piece < count; ++piece) {
        const tmsize_t read = tiled ? TIFFReadEncodedTile(tiff, piece, buffer.data(), size)
                                    : TIFFReadEncodedStrip(tiff, piece, buffer.data(), size);
        if (read < 0)
            return false;
    }
    return true;
}

} // namespace

bool TiffReader::readsWhole(const QString &path)
{
    bool failed = false;
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, noteError, &failed);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, nullptr);
    TIFF *tiff = TIFFOpenExt(QFile::encodeName(path).constData(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return false;
    const bool whole = readsEveryPiece(tiff) && !failed;
    TIFFClose(tiff);
    return whole;
}
