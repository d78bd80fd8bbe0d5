#include "platform/pdfpages.h"

#include "platform/readerclient.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>

#include <cmath>

namespace {

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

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

} // namespace

QSize PdfPages::boundedRenderSize(QSize pixelSize)
{
    const QSize size = pixelSize.expandedTo(QSize(1, 1));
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
    const QImage drawn = document.render(page, size);
    QImage sheet(size, QImage::Format_RGB32);
    if (drawn.isNull() || sheet.isNull()) {
        setError(
            error,
            QCoreApplication::translate("PdfPages", "Cannot draw page %1 of “%2”").arg(page + 1).arg(fileName(path)));
        return {};
    }
    // PDFium leaves what a page does not paint transparent; paper is white.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawImage(QPoint(0, 0), drawn);
    painter.end();
    return sheet;
}
