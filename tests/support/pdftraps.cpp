/*
 * Builds a small PDF whose drawing work doubles with every nesting level while the file gains just
 * one object per level.
 */
#include "support/pdftraps.h"

#include "support/pdfsamples.h"

#include <QDir>
#include <QList>

namespace PdfTraps {

QString nestedForms(const QString &dir, int levels, const QString &fileName)
{
    // 1 catalogue, 2 pages, 3 page, 4 page content, 5… the forms, innermost first.
    const int firstForm = 5;
    QList<QByteArray> objects {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /XObject << /F "
            + QByteArray::number(firstForm + levels - 1) + " 0 R >> >> >>",
        PdfSamples::stream("/F Do\n"),
    };
    const QByteArray form = " /Type /XObject /Subtype /Form /BBox [0 0 200 200]";
    objects << PdfSamples::stream("0 0 1 rg 10 10 20 20 re f\n", form);
    // Each form refers to the object made just before it. With levels = 3 the forms are objects 5,
    // 6 and 7: the page draws 7, which draws 6 twice, so the rectangle in 5 is painted four times.
    for (int level = 1; level < levels; ++level) {
        const QByteArray inner = QByteArray::number(firstForm + level - 1) + " 0 R";
        objects << PdfSamples::stream("/F Do /F Do\n", form + " /Resources << /XObject << /F " + inner + " >> >>");
    }
    return PdfSamples::writeObjects(QDir(dir).filePath(fileName), objects);
}

} // namespace PdfTraps
