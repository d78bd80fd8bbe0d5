#pragma once

#include "core/filetype.h"

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

class QThreadPool;

// The pictures of the file previews, made on worker threads: a square
// thumbnail for a grid tile, or a picture fitted into a box for a card or a
// sheet. Images and GIF stills through the image layer (scaled while decoding
// where the format allows it), the first PDF page through QtPdf in the reader process, an EPUB's
// cover through the book's cover item and a video's first frame through ffmpeg.
class ThumbnailMaker
{
public:
    enum class Shape {
        Square, // the centre square, `box` wide and high
        Fitted // the whole picture, no larger than `box`
    };

    struct Result
    {
        QImage picture; // null when the file could not be read
        std::optional<QSize> pixelSize; // images, GIFs and videos
        std::optional<qint64> fileSize;
    };

    // Blocking; any thread. `ffmpeg` makes video stills (found on the PATH when
    // empty), from the frame at `videoSeconds`.
    static Result make(const QString &path,
                       FileType::Kind kind,
                       QSize box,
                       Shape shape,
                       const QString &ffmpeg = {},
                       double videoSeconds = 0);
    // make() on the previews' own thread pool.
    static QFuture<Result> start(const QString &path,
                                 FileType::Kind kind,
                                 QSize box,
                                 Shape shape,
                                 const QString &ffmpeg = {},
                                 double videoSeconds = 0);
    static QThreadPool &pool();

    // Files of 25,000,000 bytes or more are first redrawn 1024 wide.
    static bool needsPrescale(std::optional<qint64> fileSize);
    static QImage prescaled(const QImage &image);
    // The centred square whose edge is the shorter side.
    static QImage centreSquare(const QImage &image);
    // `page` scaled to fit `canvas`, centred on white.
    static QRectF pageRect(QSizeF page, QSize canvas);

    // The first page of a PDF on a white canvas; null when it does not open or has no page.
    static QImage pdfPage(const QString &path, QSize canvas);
    // Whether QtPdf may be given the PDF at `path`: it walks some page trees for
    // ever, which would hold a reader for its whole processor time.
    static bool qtPdfCanOpen(const QString &path);
    // The decoded cover of an EPUB, read in the reader process; decoded for `box`
    // when given, as PreviewImage decodes a file.
    static QImage epubCover(const QString &path, QSize box = QSize());
    // A still frame of a video at `seconds` (the first frame when past the end), through ffmpeg; null on failure.
    static QImage videoFrame(const QString &path, const QString &ffmpeg, double seconds = 0);

private:
    static QImage readImage(const QString &path, QSize box, Shape shape);
    static QImage shaped(const QImage &picture, QSize box, Shape shape);
};
