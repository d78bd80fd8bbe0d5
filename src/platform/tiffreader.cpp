/*
 * Decodes TIFF pages through libtiff for two ends: testing that the first page's pieces all
 * decode, and pulling grey and alpha samples into a 16-bit QImage. For the pixels a page is
 * opened, its tags are condensed into a layout, and a sample reader walks rows or tiles by that
 * layout; grey is inverted afterwards where white is zero. Errors show in return values and in a
 * flag set by the error handler, and both the pixel read and the whole-file test accept a result
 * only while that flag is false. The flag must outlive the open file, which keeps its address.
 */
#include "platform/tiffreader.h"

#include "platform/readerclient.h"

#include <QFile>

#include <tiffio.h>

#include <cstring>
#include <limits>
#include <optional>

#include <algorithm>
#include <cstdarg>
#include <memory>
#include <vector>

namespace {

// libtiff's errors fail the read through its return values; its texts are not needed.
int noteError(TIFF *, void *userData, const char *, const char *, va_list)
{
    *static_cast<bool *>(userData) = true;
    // A nonzero return tells libtiff the message is dealt with, so its global handler does not
    // print it as well.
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
        // Only a negative count fails: the last strip of a page often holds fewer rows, so fewer
        // bytes than the buffer takes are normal.
        if (read < 0)
            return false;
    }
    return true;
}

struct TiffCloser
{
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// The file opened at that page, or nothing when it is no TIFF or has no such page.
TiffHandle openPage(const QString &path, int page, bool *failed)
{
    // The byte order mark is checked first, so other files never reach libtiff. A file that cannot
    // be opened gives an empty head and ends here too.
    QFile file(path);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
    if (!head.startsWith("II") && !head.startsWith("MM"))
        return nullptr;
    file.close();
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, noteError, failed);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, nullptr);
    TiffHandle tiff(TIFFOpenExt(QFile::encodeName(path).constData(), "r", options));
    TIFFOpenOptionsFree(options);
    // Page 0 is already current after opening, so only later pages need a change of directory.
    if (!tiff || page < 0 || (page > 0 && !TIFFSetDirectory(tiff.get(), tdir_t(page))))
        return nullptr;
    return tiff;
}

// How a grey page with alpha lies in the file.
struct GreyAlpha
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bits = 0;
    uint16_t samples = 0;
    uint16_t alphaSample = 0; // the alpha's index among the samples
    bool planes = false; // each sample in a plane of its own
    bool whiteIsZero = false;
    bool premultiplied = false;
};

// Gives nothing unless the page has one grey sample and at least one extra sample that is alpha.
// The bit depth is only recorded here; readGreyAlpha() decides which depths it takes.
std::optional<GreyAlpha> greyAlphaLayout(TIFF *tiff)
{
    uint16_t photometric = 0;
    uint16_t extraCount = 0;
    // Points into libtiff's own data for the directory, so it is neither freed here nor kept in
    // the layout.
    uint16_t *extra = nullptr;
    GreyAlpha layout;
    uint16_t planar = PLANARCONFIG_CONTIG;
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric)
        || (photometric != PHOTOMETRIC_MINISBLACK && photometric != PHOTOMETRIC_MINISWHITE)
        || !TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.samples)
        || !TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.bits)
        || !TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar)
        || !TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) || !extra || extraCount + 1 != layout.samples
        || !TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &layout.width)
        || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &layout.height))
        return std::nullopt;
    // The first extra sample that is alpha, associated (premultiplied) or not.
    const uint16_t *alpha = std::find_if(extra, extra + extraCount, [](uint16_t kind) {
        return kind == EXTRASAMPLE_ASSOCALPHA || kind == EXTRASAMPLE_UNASSALPHA;
    });
    if (alpha == extra + extraCount)
        return std::nullopt;
    // Sample 0 is the grey, so the extras start at 1: with extras {unspecified, unassociated
    // alpha}, alpha - extra is 1 and the index becomes 2.
    layout.alphaSample = uint16_t(1 + (alpha - extra));
    layout.premultiplied = *alpha == EXTRASAMPLE_ASSOCALPHA;
    layout.planes = planar == PLANARCONFIG_SEPARATE;
    layout.whiteIsZero = photometric == PHOTOMETRIC_MINISWHITE;
    return layout;
}

// Reads the grey and alpha samples into the pixels of a 16-bit image of the
// page's size: strips a row at a time, tiles a tile at a time, each plane on its own.
class GreyAlphaSamples
{
public:
    GreyAlphaSamples(TIFF *tiff, const GreyAlpha &layout, QImage &image)
        : m_tiff(tiff)
        , m_layout(layout)
        , m_image(image)
    {
    }

    bool read() { return TIFFIsTiled(m_tiff) ? readTiles() : readRows(); }

private:
    // The planes read, each with where its value goes in a pixel (0 grey, 1 alpha).
    QList<std::pair<uint16_t, int>> planes() const
    {
        // Interleaved pieces hold all samples, so one pass is enough; slot -1 makes take() set
        // grey and alpha together.
        if (!m_layout.planes)
            return {{0, -1}};
        return {{0, 0}, {m_layout.alphaSample, 1}};
    }

    uint16_t sampleAt(const std::vector<unsigned char> &buffer, size_t index) const
    {
        // Multiplying by 257 spreads 8 bits over the full 16-bit range: 0 stays 0, 128 becomes
        // 32896 and 255 becomes 65535.
        if (m_layout.bits == 8)
            return uint16_t(buffer[index] * 257);
        uint16_t value = 0;
        std::memcpy(&value, buffer.data() + index * 2, 2);
        return value;
    }

    // The values of one pixel from a piece whose pixels start at `first`.
    void take(const std::vector<unsigned char> &buffer, size_t first, int slot, uint32_t x, uint32_t y)
    {
        QRgba64 &pixel = reinterpret_cast<QRgba64 *>(m_image.scanLine(int(y)))[x];
        if (slot != 1) {
            // `first` counts pixels, not samples: with 3 interleaved samples, pixel 5 has its grey
            // at sample 15 and an alpha of index 2 at sample 17. In a plane of its own, pixel 5 is
            // simply sample 5.
            const uint16_t grey = sampleAt(buffer, slot < 0 ? first * m_layout.samples : first);
            pixel.setRed(grey);
            pixel.setGreen(grey);
            pixel.setBlue(grey);
        }
        if (slot != 0)
            pixel.setAlpha(sampleAt(buffer, slot < 0 ? first * m_layout.samples + m_layout.alphaSample : first));
    }

    bool readRows()
    {
        const tmsize_t size = TIFFScanlineSize(m_tiff);
        // take() indexes the buffer by the layout, not by libtiff's size, so a scanline shorter
        // than the layout needs is refused before anything is read.
        if (size <= 0 || size < tmsize_t(neededBytes(m_layout.width)))
            return false;
        std::vector<unsigned char> buffer(size_t(size), 0);
        for (const auto &[sample, slot] : planes()) {
            // One plane is read from top to bottom before the next begins, because compressed rows
            // within a strip decode in sequence.
            for (uint32_t y = 0; y < m_layout.height; ++y) {
                if (TIFFReadScanline(m_tiff, buffer.data(), y, sample) < 0)
                    return false;
                for (uint32_t x = 0; x < m_layout.width; ++x)
                    take(buffer, x, slot, x, y);
            }
        }
        return true;
    }

    bool readTiles()
    {
        uint32_t tileWidth = 0;
        uint32_t tileHeight = 0;
        TIFFGetField(m_tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(m_tiff, TIFFTAG_TILELENGTH, &tileHeight);
        const tmsize_t size = TIFFTileSize(m_tiff);
        // Tile sides left at zero would keep the loops below from advancing, and a tile smaller
        // than its sides require would let take() read past the buffer.
        if (tileWidth == 0 || tileHeight == 0 || size <= 0
            || size < tmsize_t(neededBytes(tileWidth)) * tmsize_t(tileHeight))
            return false;
        std::vector<unsigned char> buffer(size_t(size), 0);
        for (const auto &[sample, slot] : planes()) {
            for (uint32_t top = 0; top < m_layout.height; top += tileHeight) {
                for (uint32_t left = 0; left < m_layout.width; left += tileWidth) {
                    if (TIFFReadTile(m_tiff, buffer.data(), left, top, 0, sample) < 0)
                        return false;
                    // Tiles at the right and bottom edges are stored whole but used in part: at
                    // width 100 with tiles 64 wide, the second has left 64 and right 100, so 36
                    // columns are taken while its rows still lie 64 pixels apart.
                    const uint32_t bottom = std::min(m_layout.height, top + tileHeight);
                    const uint32_t right = std::min(m_layout.width, left + tileWidth);
                    for (uint32_t y = top; y < bottom; ++y) {
                        for (uint32_t x = left; x < right; ++x)
                            take(buffer, size_t(y - top) * tileWidth + (x - left), slot, x, y);
                    }
                }
            }
        }
        return true;
    }

    // Bytes of a row of that many pixels in one piece of the file.
    size_t neededBytes(uint32_t pixels) const
    {
        // A row of 100 pixels with 2 interleaved 16-bit samples needs 100 × 2 × 2 = 400 bytes, in
        // planes 200. The division holds for whole bytes only; readGreyAlpha() lets through just 8
        // and 16 bits.
        return size_t(pixels) * (m_layout.planes ? 1 : m_layout.samples) * (m_layout.bits / 8);
    }

    TIFF *m_tiff;
    GreyAlpha m_layout;
    // Filled in place: it must outlive the reader, have 64-bit pixels and be as large as the
    // layout says.
    QImage &m_image;
};

} // namespace

bool TiffReader::hasGreyAlpha(const QString &path, int page)
{
    bool failed = false;
    const TiffHandle tiff = openPage(path, page, &failed);
    return tiff && greyAlphaLayout(tiff.get()).has_value();
}

QImage TiffReader::readGreyAlpha(const QString &path, int page)
{
    bool failed = false;
    const TiffHandle tiff = openPage(path, page, &failed);
    const std::optional<GreyAlpha> layout = tiff ? greyAlphaLayout(tiff.get()) : std::nullopt;
    if (!layout || (layout->bits != 8 && layout->bits != 16) || layout->width == 0 || layout->height == 0
        || layout->width > uint32_t(std::numeric_limits<int>::max())
        || layout->height > uint32_t(std::numeric_limits<int>::max()))
        return {};
    QImage image(int(layout->width), int(layout->height),
                 layout->premultiplied ? QImage::Format_RGBA64_Premultiplied : QImage::Format_RGBA64);
    // The flag is tested after read() has run, so an error that libtiff reports without a failing
    // return value still voids the image.
    if (image.isNull() || !GreyAlphaSamples(tiff.get(), *layout, image).read() || failed)
        return {};
    if (layout->whiteIsZero) {
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgba64 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Premultiplied, white at zero counts down from the alpha.
                const uint16_t top = layout->premultiplied ? line[x].alpha() : 65535;
                // With 10000 stored and an alpha of 40000, premultiplied grey becomes 30000;
                // without premultiplication it becomes 55535. A stored value above the alpha is
                // held at 0 rather than wrapping round to a bright one.
                const uint16_t grey = uint16_t(std::max(0, int(top) - int(line[x].red())));
                line[x] = QRgba64::fromRgba64(grey, grey, grey, line[x].alpha());
            }
        }
    }
    return image;
}

bool TiffReader::readsWhole(const QString &path)
{
    // Where reads are forwarded, the answer comes from ReaderClient and the libtiff code below
    // does not run in this process.
    if (ReaderClient::forwards())
        return ReaderClient::tiffReadsWhole(path);
    bool failed = false;
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, noteError, &failed);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, nullptr);
    TIFF *tiff = TIFFOpenExt(QFile::encodeName(path).constData(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return false;
    // The order matters: the flag is looked at after the pieces are read, so it covers errors from
    // both opening and decoding.
    const bool whole = readsEveryPiece(tiff) && !failed;
    TIFFClose(tiff);
    return whole;
}
