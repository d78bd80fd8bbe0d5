#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

struct tiff;

// Writes TIFF files with libtiff, one page after another: 8-bit RGB, or RGBA
// with unassociated alpha when a page has an alpha channel. Compression is
// lossless and keeps colour (CCITT fax schemes only take 1-bit images).
class TiffWriter
{
public:
    enum class Compression { LZW, Deflate };

    // What a page says about itself beyond its pixels, carried from the input's page.
    struct PageTags
    {
        uint32_t subfileType = 0; // FILETYPE_* bits: a reduced image, one page of many, a mask
        std::optional<std::pair<uint16_t, uint16_t>> pageNumber; // page, pages (0 when not known)
        std::optional<float> xResolution;
        std::optional<float> yResolution;
        uint16_t resolutionUnit = 2; // RESUNIT_INCH
        // Whether the page holds samples beyond its colours (alpha among them);
        // taken as so where the page was not read.
        bool extraSamples = true;
    };

    // The tags of every page of a TIFF file, in file order; empty when libtiff
    // cannot open it.
    static QList<PageTags> readPageTags(const QString &path);

    // Creates (or empties) the file; error() tells when that failed.
    TiffWriter(const QString &path, Compression compression = Compression::LZW);
    // Removes the file unless finish() succeeded.
    ~TiffWriter();
    TiffWriter(const TiffWriter &) = delete;
    TiffWriter &operator=(const TiffWriter &) = delete;

    // Appends a page. False on failure; error() then tells why.
    bool addPage(const QImage &image, const PageTags &tags);
    bool addPage(const QImage &image) { return addPage(image, PageTags()); }
    // Closes the file with every page added. False on failure.
    bool finish();
    // libtiff's reason (file name only), prefixed with the file's name.
    QString error() const { return m_error; }

    // A file of one page. False on failure, with the reason in error.
    static bool write(const QImage &image,
                      const QString &path,
                      Compression compression = Compression::LZW,
                      QString *error = nullptr);

private:
    bool fail(const QString &reason);

    QString m_path;
    Compression m_compression;
    tiff *m_tiff = nullptr;
    QString m_messages; // libtiff's first error message
    QString m_error;
    bool m_finished = false;
};
