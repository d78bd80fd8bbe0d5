#pragma once

#include "platform/readerrequest.h"
#include "reader/readerreply.h"

#include <QDataStream>
#include <QString>

// PdfPages' requests, QtPdf's (PDFium's): a PDF's page sizes and its pages drawn.
class PdfPageAnswers
{
public:
    static ReaderReply::Status
    answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields);
};
