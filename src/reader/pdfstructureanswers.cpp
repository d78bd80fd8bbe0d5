/*
 * Answers questions about a PDF's structure and runs the rewrites that produce a second file.
 * PdfStructureAnswers::answer handles the reads and lets everything else fall through to
 * answerRewrite, which takes the output path from the fields and refuses what it doesn't know with
 * Status::closed.
 */
#include "reader/pdfstructureanswers.h"

#include "platform/pdfstructure.h"
#include "platform/pdfstructurestream.h"

using Status = ReaderReply::Status;

namespace {

// The rewrites of the path the request names into the path among its fields.
Status answerRewrite(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields)
{
    QString written;
    fields >> written;
    QString error;
    bool ok = false;
    switch (request) {
    case ReaderRequest::pdfCarryOver:
        ok = PDFStructure::carryOver(path, written, &error);
        break;
    case ReaderRequest::pdfWriteWithOutlineTree:
        ok = PDFStructure::writeWithOutlineTree(path, written, nullptr, &error);
        break;
    case ReaderRequest::pdfCopyEncryption:
        ok = PDFStructure::copyEncryption(path, written, &error);
        break;
    default:
        return Status::closed;
    }
    // A rewrite that failed is still an answer: false and the error go out, and the reader stays
    // ready for the next request.
    return reply.send(ok, error);
}

} // namespace

Status PdfStructureAnswers::answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields)
{
    switch (request) {
    case ReaderRequest::pdfRead:
        return reply.send(PDFStructure::read(path));
    case ReaderRequest::pdfPageCount: {
        const std::optional<int> count = PDFStructure::pageCount(path);
        // An absent count is sent as false and 0, so the flag must be read before the number. The
        // cast fixes the width on the stream.
        return reply.send(count.has_value(), qint32(count.value_or(0)));
    }
    case ReaderRequest::pdfIsPlainPageTree: {
        qint32 deepest = 0;
        fields >> deepest;
        return reply.send(PDFStructure::isPlainPageTree(path, deepest));
    }
    case ReaderRequest::pdfIsCut:
        return reply.send(PDFStructure::isCut(path));
    case ReaderRequest::pdfPagesDrawingText: {
        const std::optional<QList<bool>> pages = PDFStructure::pagesDrawingText(path);
        return reply.send(pages.has_value(), pages.value_or(QList<bool>()));
    }
    default:
        break;
    }
    return answerRewrite(reply, request, path, fields);
}
