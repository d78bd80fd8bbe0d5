#include "core/pdfpagecounter.h"

#include "core/processrunner.h"
#include "platform/pdfstructure.h"

#include <QFileInfo>

namespace {

constexpr int kTimeoutMs = 5 * 60 * 1000;

} // namespace

std::optional<int> PDFPageCounter::count(const QString &pdfPath, const std::atomic_bool *cancel)
{
    // Not a viewer's library: a page tree that holds itself or nests 30,000 deep
    // keeps some of them walking for ever, beyond the reach of a cancel.
    return PDFStructure::pageCount(pdfPath, cancel);
}

std::optional<int> PDFPageCounter::countWithGhostscript(const QString &ghostscriptPath,
                                                        const QString &pdfPath,
                                                        const std::atomic_bool *cancel)
{
    const QString path = QFileInfo(pdfPath).absoluteFilePath();
    // The name goes in as a string parameter, so no character of it is read as
    // PostScript; the sandbox stays on and may read this one file.
    const QStringList arguments {QStringLiteral("-q"),
                                 QStringLiteral("-dNODISPLAY"),
                                 QStringLiteral("-dSAFER"),
                                 QStringLiteral("-dBATCH"),
                                 QStringLiteral("-dNOPAUSE"),
                                 QStringLiteral("--permit-file-read=") + path,
                                 QStringLiteral("-sFile=") + path,
                                 QStringLiteral("-c"),
                                 QStringLiteral("File (r) file runpdfbegin pdfpagecount = quit")};
    ProcessRunner::Options options;
    options.cancel = cancel;
    options.timeoutMs = kTimeoutMs;
    options.keepBytes = 64 * 1024;
    const ProcessRunner::Result result = ProcessRunner::run(ghostscriptPath, arguments, options);
    if (!result.succeeded())
        return std::nullopt;
    // Warnings about the damage come first; the count is the last line.
    const QList<QByteArray> lines = result.standardOutput.trimmed().split('\n');
    bool ok = false;
    const int pages = lines.isEmpty() ? 0 : lines.last().trimmed().toInt(&ok);
    if (!ok || pages <= 0)
        return std::nullopt;
    return pages;
}
