#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

// The pages of a PDF as QtPdf (PDFium) reads and draws them. In the program
// each call is answered by the reader process (ReaderClient), so that a file
// which crashes or spins PDFium ends one request; the reader does the work
// itself. Any thread; each call opens the document afresh.
class PdfPages
{
public:
    // A page drawn larger than this (as 32-bit pixels) is drawn smaller, in its
    // proportions: what the reader sends back stays within what its channel takes.
    static constexpr qint64 maxRenderBytes = qint64(256) * 1024 * 1024;

    // Each page's size in points, in page order. Nothing when the file does not
    // open as a PDF, with the reason (file name only) in error.
    static std::optional<QList<QSizeF>> pageSizes(const QString &path, QString *error = nullptr);

    // The page at the 0-based `page` drawn onto white at pixelSize (see
    // boundedRenderSize), without alpha. A null image when it cannot be drawn,
    // with the reason (file name only) in error.
    static QImage renderPage(const QString &path, int page, QSize pixelSize, QString *error = nullptr);

    // Pages `first` to `first + count - 1` (fewer where the file ends first), each
    // drawn onto white at `dotsPerInch`, at most `longestSide` pixels across, and
    // then made one pixel a cell of cellSide × cellSide: the cell's mean colour.
    // Nothing when the file does not open, with the reason in error; a page that
    // cannot be drawn is a null image.
    static std::optional<QList<QImage>> pageCells(const QString &path,
                                                  int first,
                                                  int count,
                                                  double dotsPerInch,
                                                  int longestSide,
                                                  int cellSide,
                                                  QString *error = nullptr);

    // The size a page of `points` is drawn at, at `dotsPerInch` and at most
    // `longestSide` pixels across.
    static QSize drawnSize(QSizeF points, double dotsPerInch, int longestSide);

    // `image` made one pixel a cell of side × side, the mean of its colours.
    static QImage cellMeans(const QImage &image, int side);

    // pixelSize, made smaller in its proportions where it is past maxRenderBytes;
    // at least 1 × 1.
    static QSize boundedRenderSize(QSize pixelSize);
};
