/*
 * Reads page sizes from PDF files and draws pages onto white, either whole or reduced to a grid of
 * mean colours. Calls that open a file are first offered to ReaderClient; when it does not
 * forward, the document is loaded into a local object that lives for that one call, so nothing is
 * shared between calls. For cells, a page's size in points passes through drawnSize and
 * boundedRenderSize, and the drawn sheet then goes to cellMeans.
 */
#include "platform/pdfpages.h"

#include "platform/readerclient.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Callers that do not want the reason pass null.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// An unsupported security scheme is reported as password protection too; statuses without a case
// of their own read as an unreadable document.
QString loadError(const QString &path, QPdfDocument::Error status)
{
    const QString name = fileName(path);
    switch (status) {
    case QPdfDocument::Error::FileNotFound:
        return QCoreApplication::translate("PdfPages", "“%1” could not be found").arg(name);
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QCoreApplication::translate("PdfPages", "“%1” is protected by a password").arg(name);
    default:
        break;
    }
    return QCoreApplication::translate("PdfPages", "“%1” is not a readable PDF document").arg(name);
}

// The document at `path`, loaded; false with the reason in error when it does not load.
bool load(QPdfDocument &document, const QString &path, QString *error)
{
    const QPdfDocument::Error status = document.load(path);
    if (status == QPdfDocument::Error::None)
        return true;
    setError(error, loadError(path, status));
    return false;
}

// Page `page` of `document` drawn onto white at `size`; null when it cannot be.
QImage onWhite(QPdfDocument &document, int page, QSize size)
{
    const QImage drawn = document.render(page, size);
    QImage sheet(size, QImage::Format_RGB32);
    if (drawn.isNull() || sheet.isNull())
        return {};
    // PDFium leaves what a page does not paint transparent; paper is white.
    sheet.fill(Qt::white);
    // Drawing blends over the white, so half-transparent edges mix with it and unpainted areas
    // stay white.
    QPainter painter(&sheet);
    painter.drawImage(QPoint(0, 0), drawn);
    painter.end();
    return sheet;
}

} // namespace

// Scales both sides by the square root of the excess, since bytes grow with the area. At 16384 ×
// 16384 a page takes 1 GiB, four times the limit, so the scale is 0.5 and the result 8192 × 8192,
// exactly 256 MiB. Truncating keeps other results from rounding up past the limit, and a side that
// falls to 0 becomes 1 again.
QSize PdfPages::boundedRenderSize(QSize pixelSize)
{
    const QSize size = pixelSize.expandedTo(QSize(1, 1));
    // The leading 4.0 makes the whole product a double; two large int sides multiplied together
    // could overflow.
    const double bytes = 4.0 * size.width() * size.height();
    if (bytes <= double(maxRenderBytes))
        return size;
    const double scale = std::sqrt(double(maxRenderBytes) / bytes);
    return QSize(int(size.width() * scale), int(size.height() * scale)).expandedTo(QSize(1, 1));
}

std::optional<QList<QSizeF>> PdfPages::pageSizes(const QString &path, QString *error)
{
    if (ReaderClient::forwards())
        return ReaderClient::pdfPageSizes(path, error);
    QPdfDocument document;
    if (!load(document, path, error))
        return std::nullopt;
    QList<QSizeF> sizes;
    for (int page = 0; page < document.pageCount(); ++page)
        sizes.append(document.pagePointSize(page));
    return sizes;
}

QImage PdfPages::renderPage(const QString &path, int page, QSize pixelSize, QString *error)
{
    // Bounded before forwarding, so that the reader process is asked for a size already within the
    // limit.
    const QSize size = boundedRenderSize(pixelSize);
    if (ReaderClient::forwards())
        return ReaderClient::pdfRenderPage(path, page, size, error);
    QPdfDocument document;
    if (!load(document, path, error))
        return {};
    if (page < 0 || page >= document.pageCount()) {
        setError(error,
                 QCoreApplication::translate("PdfPages", "“%1” has no page %2").arg(fileName(path)).arg(page + 1));
        return {};
    }
    const QImage sheet = onWhite(document, page, size);
    if (sheet.isNull())
        setError(
            error,
            QCoreApplication::translate("PdfPages", "Cannot draw page %1 of “%2”").arg(page + 1).arg(fileName(path)));
    return sheet;
}

std::optional<QList<QImage>> PdfPages::pageCells(
    const QString &path, int first, int count, double dotsPerInch, int longestSide, int cellSide, QString *error)
{
    if (ReaderClient::forwards())
        return ReaderClient::pdfPageCells(path, first, count, dotsPerInch, longestSide, cellSide, error);
    QPdfDocument document;
    if (!load(document, path, error))
        return std::nullopt;
    QList<QImage> cells;
    // Pages before the document's start use up the count: first -2 with count 5 draws pages 0, 1
    // and 2. Comparing the difference avoids the sum first + count, which a large count could
    // overflow.
    for (int page = std::max(first, 0); page < document.pageCount() && page - first < count; ++page) {
        const QSize size = boundedRenderSize(drawnSize(document.pagePointSize(page), dotsPerInch, longestSide));
        // A page that fails stays in the list as a null image, because cellMeans passes null
        // through; entries thus keep their page order without gaps.
        cells.append(cellMeans(onWhite(document, page, size), cellSide));
    }
    return cells;
}

QSize PdfPages::drawnSize(QSizeF points, double dotsPerInch, int longestSide)
{
    // A point is 1/72 inch: 595 × 842 points at 150 dots per inch give about 1239.6 × 1754.2,
    // rounded to 1240 × 1754. With a longestSide of 1000 that becomes 707 × 1000.
    QSizeF pixels = points * (dotsPerInch / 72.0);
    // Checked first because scale would also enlarge a page that is smaller than the bound.
    if (pixels.width() > longestSide || pixels.height() > longestSide)
        pixels.scale(longestSide, longestSide, Qt::KeepAspectRatio);
    return QSize(std::max(1, int(std::lround(pixels.width()))), std::max(1, int(std::lround(pixels.height()))));
}

QImage PdfPages::cellMeans(const QImage &image, int side)
{
    // The loops below read each pixel as a 32-bit QRgb, which this format guarantees.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    side = std::max(side, 1);
    if (source.isNull())
        return {};
    // Rounded up, so that leftover pixels get cells of their own: a 10 × 7 image with side 4 gives
    // 3 × 2 cells, the last one covering only 2 × 3 pixels.
    const int columns = (source.width() + side - 1) / side;
    const int rows = (source.height() + side - 1) / side;
    QImage cells(columns, rows, QImage::Format_RGB32);
    if (cells.isNull())
        return {};
    // Holds red, green, blue and a pixel count for each cell of one row, and is cleared for the
    // next row.
    std::vector<int> sums(size_t(columns) * 4);
    for (int row = 0; row < rows; ++row) {
        std::fill(sums.begin(), sums.end(), 0);
        const int top = row * side;
        const int bottom = std::min(top + side, source.height());
        for (int y = top; y < bottom; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                int *cell = &sums[size_t(x / side) * 4];
                cell[0] += qRed(line[x]);
                cell[1] += qGreen(line[x]);
                cell[2] += qBlue(line[x]);
                ++cell[3];
            }
        }
        auto *out = reinterpret_cast<QRgb *>(cells.scanLine(row));
        for (int column = 0; column < columns; ++column) {
            const int *cell = &sums[size_t(column) * 4];
            // Dividing by the pixels counted, not by side × side, keeps the smaller edge cells
            // from turning darker.
            const int n = std::max(cell[3], 1);
            out[column] = qRgb(cell[0] / n, cell[1] / n, cell[2] / n);
        }
    }
    return cells;
}
