#pragma once

// What the PDF benchmarks share: the PDFs they are given, Ghostscript run and
// timed alone, and the page-drawing check timed in the route's shape (the
// input's pages drawn while Ghostscript runs, the output's after it, beside the
// structure check).
#include "jobs/pdfdrawingcheck.h"
#include "jobs/pdfstructurecheck.h"
#include "platform/pdfstructure.h"
#include "platform/readerscope.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <algorithm>
#include <optional>

namespace PdfBench {

// Each PDF named, and every PDF under the folders named, sorted.
inline QStringList pdfsUnder(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        if (QFileInfo(path).isFile()) {
            files << path;
            continue;
        }
        QDirIterator it(path, {"*.pdf", "*.PDF"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

// Processor time of this program and of the programs it waited for, in seconds:
// on a busy machine the wall clock measures the other programs as much as these.
inline double processorSeconds()
{
    double seconds = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage {};
        getrusage(who, &usage);
        for (const timeval &time : {usage.ru_utime, usage.ru_stime})
            seconds += time.tv_sec + time.tv_usec / 1e6;
    }
    return seconds;
}

struct Seconds
{
    double wall = 0;
    double processor = 0;
};

// Ghostscript with these arguments, alone; nothing when it fails.
inline std::optional<Seconds> ghostscript(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    const double processor = processorSeconds();
    clock.start();
    process.start(QStandardPaths::findExecutable("gs"), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return Seconds {clock.nsecsElapsed() / 1e9, processorSeconds() - processor};
}

// `arguments` writing `output` in place of what they name.
inline QStringList writing(QStringList arguments, const QString &output)
{
    for (QString &argument : arguments) {
        if (argument.startsWith("-sOutputFile="))
            argument = "-sOutputFile=" + output;
    }
    return arguments;
}

struct CheckedRun
{
    Seconds ghostscript; // alone, but for the input's reading beside it
    double checkAfter = 0; // the wall time the drawing check took after Ghostscript, alone
    double structureAfter = 0; // the structure check's after Ghostscript, without the drawing check
    double bothAfter = 0; // both checks', the drawing beside the structure as the route has them
    std::optional<QString> reason;
    std::optional<ReaderStop> stop; // a reader that ended on either file
    // What the drawing check adds to the time after Ghostscript.
    double checkAdded() const { return std::max(0.0, bothAfter - structureAfter); }
};

namespace detail {

// Ghostscript run as the route runs it, the input's text read beside it; with
// `comparison`, the drawing check begun before it and done after, beside the
// structure check where `structure` (in one piece after it where `whole`, and
// not at all where it keeps the original, as the route had it). The wall time
// after Ghostscript.
inline std::optional<double> afterGhostscript(const QString &input,
                                              const QString &output,
                                              const QStringList &arguments,
                                              bool structure,
                                              std::optional<PDFDrawingCheck::Comparison> *comparison,
                                              bool whole,
                                              CheckedRun &run)
{
    const PDFStructure::Facts facts = PDFStructure::read(input, nullptr);
    if (comparison && !whole)
        comparison->emplace(input);
    PDFStructureCheck::InputText inputText = PDFStructureCheck::beginReadingText(input);
    const std::optional<Seconds> ghostscript = PdfBench::ghostscript(writing(arguments, output));
    if (!ghostscript)
        return std::nullopt;
    run.ghostscript = *ghostscript;
    inputText.ghostscriptMs = qint64(ghostscript->wall * 1000);
    QElapsedTimer clock;
    clock.start();
    // The route draws the output's pages while its structure is read, unless in one piece.
    if (comparison && !whole)
        (*comparison)->compareWith(output);
    std::optional<QString> reason;
    if (structure)
        reason = PDFStructureCheck::outputKeepReason(facts, inputText, input, output);
    if (comparison) {
        // As in the route, a reason of the structure's ends the drawing unasked.
        if (reason) {
            comparison->reset();
        } else {
            if (whole) {
                comparison->emplace(input);
                (*comparison)->compareWith(output);
            }
            run.reason = (*comparison)->keepReason();
        }
    }
    return clock.nsecsElapsed() / 1e9;
}

} // namespace detail

// The route's shape, three times: Ghostscript run with `arguments` (writing
// `output`) while the input's pages are drawn and the output's drawn and
// compared after it; the structure check after it alone; both, the drawing
// beside the structure as the route has them. With `whole` the drawing check
// runs in one piece after the structure check, the input's pages drawn after
// Ghostscript too.
inline std::optional<CheckedRun>
checkInRouteShape(const QString &input, const QString &output, const QStringList &arguments, bool whole = false)
{
    const ReaderScope scope;
    CheckedRun run;
    std::optional<PDFDrawingCheck::Comparison> alone;
    const std::optional<double> check = detail::afterGhostscript(input, output, arguments, false, &alone, whole, run);
    const Seconds ghostscript = run.ghostscript;
    const std::optional<double> structure
        = detail::afterGhostscript(input, output, arguments, true, nullptr, whole, run);
    std::optional<PDFDrawingCheck::Comparison> beside;
    const std::optional<double> both = detail::afterGhostscript(input, output, arguments, true, &beside, whole, run);
    if (!check || !structure || !both)
        return std::nullopt;
    run.ghostscript = ghostscript;
    run.checkAfter = *check;
    run.structureAfter = *structure;
    run.bothAfter = *both;
    run.stop = scope.stop();
    return run;
}

} // namespace PdfBench
