/*
 * Answers for a PDF's page sizes, its pages as cells and one page drawn at a given pixel size.
 * Requests with fields of their own are checked for a complete message before PdfPages is called;
 * a short one ends in Status::closed with no reply.
 */
#include "reader/pdfpageanswers.h"

#include "platform/pdfpages.h"

using Status = ReaderReply::Status;

namespace {

Status answerCells(ReaderReply &reply, const QString &path, QDataStream &fields)
{
    qint32 first = 0;
    qint32 count = 0;
    double dotsPerInch = 0;
    qint32 longestSide = 0;
    qint32 cellSide = 0;
    fields >> first >> count >> dotsPerInch >> longestSide >> cellSide;
    // A QDataStream keeps its first error, so one check after the last field covers all five.
    if (fields.status() != QDataStream::Ok)
        return Status::closed;
    QString error;
    const auto cells = PdfPages::pageCells(path, first, count, dotsPerInch, longestSide, cellSide, &error);
    return reply.send(cells.has_value(), cells.value_or(QList<QImage>()), error);
}

} // namespace

Status PdfPageAnswers::answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields)
{
    QString error;
    switch (request) {
    case ReaderRequest::pdfPageSizes: {
        const auto sizes = PdfPages::pageSizes(path, &error);
        return reply.send(sizes.has_value(), sizes.value_or(QList<QSizeF>()), error);
    }
    case ReaderRequest::pdfPageCells:
        return answerCells(reply, path, fields);
    case ReaderRequest::pdfRenderPage: {
        qint32 page = 0;
        QSize pixelSize;
        fields >> page >> pixelSize;
        if (fields.status() != QDataStream::Ok)
            return Status::closed;
        // The error is passed by reference and is filled by renderPage before sendImage's body
        // sends it ahead of the picture.
        return reply.sendImage(PdfPages::renderPage(path, page, pixelSize, &error), error);
    }
    default:
        break;
    }
    return Status::closed;
}
