/*
 * Writes TIFF pages one by one through libtiff, and reads the tags that describe the pages of an
 * existing file. A writer opens its file on construction, takes pages in order and must end with
 * finish(); otherwise its destructor removes the file. The first failure sticks in m_error, after
 * which adding pages and finishing are refused, so checking finish() alone is enough to learn that
 * something went wrong. The reason comes from libtiff's first message where there is one.
 */
#include "platform/tiffwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>

namespace {

// Collects libtiff's messages for one file instead of printing them to stderr.
int collectError(TIFF *, void *userData, const char *, const char *format, va_list arguments)
{
    // A longer message is cut to 511 bytes and still ends in a zero.
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    auto *messages = static_cast<QString *>(userData);
    if (messages->isEmpty())
        *messages = QString::fromLocal8Bit(buffer);
    return 1;
}

// libtiff's texts start with the path ("/a/b.tif: Cannot open"); what it says after it is enough.
QString withoutPath(QString message, const QString &path)
{
    message.remove(path);
    while (message.startsWith(QLatin1Char(':')) || message.startsWith(QLatin1Char(' ')))
        message.remove(0, 1);
    return message;
}

int ignoreMessage(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

// A null `messages` drops the errors. Otherwise the string must stay in place until the file is
// closed, since errors in later calls are written to it too.
TIFF *open(const QString &path, const char *mode, QString *messages)
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    if (messages)
        TIFFOpenOptionsSetErrorHandlerExtR(options, collectError, messages);
    else
        TIFFOpenOptionsSetErrorHandlerExtR(options, ignoreMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreMessage, nullptr);
    TIFF *tiff = TIFFOpenExt(QFile::encodeName(path).constData(), mode, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

} // namespace

QList<TiffWriter::PageTags> TiffWriter::readPageTags(const QString &path)
{
    QList<PageTags> pages;
    TIFF *tiff = open(path, "r", nullptr);
    if (!tiff)
        return pages;
    // The first directory is current once the file is open, so its tags are read before moving on.
    do {
        PageTags page;
        uint32_t subfileType = 0;
        if (TIFFGetField(tiff, TIFFTAG_SUBFILETYPE, &subfileType) == 1)
            page.subfileType = subfileType;
        uint16_t number = 0, count = 0;
        if (TIFFGetField(tiff, TIFFTAG_PAGENUMBER, &number, &count) == 1)
            page.pageNumber = std::pair(number, count);
        float x = 0, y = 0;
        uint16_t unit = RESUNIT_INCH;
        // A resolution counts only as a pair of positive values; addPage() likewise writes both or
        // neither.
        if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) == 1 && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y) == 1
            && x > 0 && y > 0) {
            page.xResolution = x;
            page.yResolution = y;
            TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
            page.resolutionUnit = unit;
        }
        uint16_t extraCount = 0;
        const uint16_t *extraKinds = nullptr;
        page.extraSamples = TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds) == 1 && extraCount > 0;
        pages.append(page);
    } while (TIFFReadDirectory(tiff) == 1);
    TIFFClose(tiff);
    return pages;
}

TiffWriter::TiffWriter(const QString &path, Compression compression)
    : m_path(path)
    , m_compression(compression)
{
    m_tiff = open(path, "w", &m_messages);
    if (!m_tiff)
        fail(m_messages.isEmpty() ? QCoreApplication::translate("TiffWriter", "cannot create the file")
                                  : withoutPath(m_messages, path));
}

TiffWriter::~TiffWriter()
{
    // Null after finish(), so the file is not closed twice. If the flush there failed, m_finished
    // is still false and the file is removed below.
    if (m_tiff)
        TIFFClose(m_tiff);
    if (!m_finished)
        QFile::remove(m_path);
}

bool TiffWriter::fail(const QString &reason)
{
    // Later failures are often consequences of the first, so only the first reason is kept.
    if (m_error.isEmpty())
        m_error = QCoreApplication::translate("TiffWriter", "Cannot write “%1”: %2")
                      .arg(QFileInfo(m_path).fileName(), reason);
    return false;
}

bool TiffWriter::addPage(const QImage &image, const PageTags &tags)
{
    if (!m_tiff || !m_error.isEmpty())
        return false;
    if (image.isNull())
        return fail(QCoreApplication::translate("TiffWriter", "no image"));

    const bool alpha = image.hasAlphaChannel();
    // Both formats lie in memory as bytes in R, G, B order on any machine, as libtiff takes them.
    // RGBA8888 is not premultiplied, which matches the unassociated alpha stated below.
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int samples = alpha ? 4 : 3;
    TIFF *tiff = m_tiff;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(pixels.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(pixels.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(samples));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    if (alpha) {
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
    }
    TIFFSetField(tiff, TIFFTAG_COMPRESSION,
                 m_compression == Compression::LZW ? COMPRESSION_LZW : COMPRESSION_ADOBE_DEFLATE);
    // The predictor belongs to the LZW and Deflate codecs, and libtiff knows the tag only once the
    // compression is set.
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    // The default is worked out from the length of a row, so width, bits and samples must be set
    // before it.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    if (tags.subfileType != 0)
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, tags.subfileType);
    if (tags.pageNumber)
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, tags.pageNumber->first, tags.pageNumber->second);
    if (tags.xResolution && tags.yResolution) {
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, *tags.xResolution);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, *tags.yResolution);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, tags.resolutionUnit);
    }

    bool written = true;
    // QImage pads its rows to 4 bytes: 5 RGB pixels take 15 bytes of a 16-byte line, and only
    // those 15 are passed on.
    for (int y = 0; y < pixels.height() && written; ++y) {
        // libtiff may change the buffer it is given (the predictor works in place).
        QByteArray row(reinterpret_cast<const char *>(pixels.constScanLine(y)), qsizetype(pixels.width()) * samples);
        written = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
    }
    // Ends the page: the next one starts a directory of its own.
    if (written)
        written = TIFFWriteDirectory(tiff) == 1;
    if (!written)
        return fail(m_messages.isEmpty() ? QCoreApplication::translate("TiffWriter", "the data could not be written")
                                         : withoutPath(m_messages, m_path));
    return true;
}

bool TiffWriter::finish()
{
    if (!m_tiff || !m_error.isEmpty())
        return false;
    // TIFFClose() returns nothing, so flushing first is how a failed write of buffered data is
    // noticed.
    const bool flushed = TIFFFlush(m_tiff) == 1;
    TIFFClose(m_tiff);
    m_tiff = nullptr;
    if (!flushed)
        return fail(m_messages.isEmpty() ? QCoreApplication::translate("TiffWriter", "the data could not be written")
                                         : withoutPath(m_messages, m_path));
    m_finished = true;
    return true;
}

bool TiffWriter::write(const QImage &image, const QString &path, Compression compression, QString *error)
{
    TiffWriter writer(path, compression);
    // When the file could not be created, addPage() returns false and finish() is skipped; the
    // error still holds the constructor's reason.
    const bool written = writer.addPage(image) && writer.finish();
    if (!written && error)
        *error = writer.error();
    return written;
}
