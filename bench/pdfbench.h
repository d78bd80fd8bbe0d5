#pragma once

// What the PDF benchmarks share: the PDFs they are given, Ghostscript run and
// timed alone, and the page-drawing check timed in the route's shape (the
// input's pages drawn while Ghostscript runs, the output's after it).
#include "jobs/pdfdrawingcheck.h"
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
    Seconds ghostscript; // alone, but for the input's drawing beside it
    double checkAfter = 0; // the wall time the drawing check added after Ghostscript
    std::optional<QString> reason;
    std::optional<ReaderStop> stop; // a reader that ended on either file
};

// The route's shape: the drawing of `input` begun, Ghostscript run with
// `arguments` (writing `output`), then the output's pages drawn and compared.
// With `whole` the input's pages are drawn after Ghostscript too, as a check
// made in one piece after it is.
inline std::optional<CheckedRun>
checkInRouteShape(const QString &input, const QString &output, const QStringList &arguments, bool whole = false)
{
    const ReaderScope scope;
    std::optional<PDFDrawingCheck::Comparison> comparison;
    if (!whole)
        comparison.emplace(input);
    CheckedRun run;
    const std::optional<Seconds> ghostscript = PdfBench::ghostscript(writing(arguments, output));
    if (!ghostscript)
        return std::nullopt;
    run.ghostscript = *ghostscript;
    QElapsedTimer clock;
    clock.start();
    if (!comparison)
        comparison.emplace(input);
    comparison->compareWith(output);
    run.reason = comparison->keepReason();
    run.checkAfter = clock.nsecsElapsed() / 1e9;
    run.stop = scope.stop();
    return run;
}

} // namespace PdfBench
