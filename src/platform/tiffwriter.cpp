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

int ignoreWarning(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

} // namespace

bool TiffWriter::write(const QImage &image, const QString &path, Compression compression, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QCoreApplication::translate("TiffWriter", "Cannot write “%1”: %2").arg(name, reason);
        return false;
    };
    if (image.isNull())
        return fail(QCoreApplication::translate("TiffWriter", "no image"));

    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);

    QString messages;
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, collectError, &messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, nullptr);
    TIFF *tiff = TIFFOpenExt(QFile::encodeName(path).constData(), "w", options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return fail(messages.isEmpty() ? QCoreApplication::translate("TiffWriter", "cannot create the file")
                                       : withoutPath(messages, path));

    const int samples = alpha ? 4 : 3;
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
                 compression == Compression::LZW ? COMPRESSION_LZW : COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));

    bool written = true;
    for (int y = 0; y < pixels.height() && written; ++y) {
        // libtiff may change the buffer it is given (the predictor works in place).
        QByteArray row(reinterpret_cast<const char *>(pixels.constScanLine(y)), qsizetype(pixels.width()) * samples);
        written = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
    }
    if (written)
        written = TIFFFlush(tiff) == 1;
    TIFFClose(tiff);
    if (!written) {
        QFile::remove(path);
        return fail(messages.isEmpty() ? QCoreApplication::translate("TiffWriter", "the data could not be written")
                                       : withoutPath(messages, path));
    }
    return true;
}
