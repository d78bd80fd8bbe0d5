#pragma once

#include <QString>

// PDFs that hold or bring down PDFium as it reads them, made at test time. Each
// maker returns the path it wrote, or an empty text after printing why it failed.
namespace PdfTraps {

// One page that draws a form which draws the form before it twice, `levels`
// deep: the page's size reads at once, drawing it asks PDFium for 2^levels
// forms, minutes of work and more memory than a reader may have.
QString nestedForms(const QString &dir, int levels = 30, const QString &fileName = QStringLiteral("forms.pdf"));

} // namespace PdfTraps
