#pragma once

#include "platform/pdfstructure.h"

#include <QDataStream>

// PDFStructure's answers as they travel between the program and its reader
// process; each reads back field for field what was written.
QDataStream &operator<<(QDataStream &stream, const PDFStructure::Permissions &permissions);
QDataStream &operator>>(QDataStream &stream, PDFStructure::Permissions &permissions);
QDataStream &operator<<(QDataStream &stream, const PDFStructure::Facts &facts);
QDataStream &operator>>(QDataStream &stream, PDFStructure::Facts &facts);
