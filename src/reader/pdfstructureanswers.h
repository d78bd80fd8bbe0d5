#pragma once

#include "platform/readerrequest.h"
#include "reader/readerreply.h"

#include <QDataStream>
#include <QString>

// PDFStructure's requests, libqpdf's reads and rewrites of a PDF; the program's
// cancel ends this process, so none is passed on.
class PdfStructureAnswers
{
public:
    static ReaderReply::Status
    answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields);
};
