// What the PDF route costs beside the Ghostscript run it makes: each PDF named on
// the command line (or every PDF under the folders named) goes through the real
// queue at the default quality, with Ghostscript behind a script that notes its
// arguments; then the same Ghostscript command runs alone, the page-drawing
// check in the route's shape beside and after it (WHOLE=1: the check in one
// piece after Ghostscript). Prints, for each file, its pages, the route's time,
// the bare Ghostscript time and their ratio (the fastest of REPEAT runs each, 1
// by default), and the time the drawing check takes after Ghostscript alone and
// adds beside the structure check there: its share of the route and its ratio
// to Ghostscript. Then the largest and the median
// ratio, the same of processor time (this program and the programs it ran: on a
// busy machine the wall clock measures other programs too), and of the check's
// share and ratio over the files whose output the route reads (one no smaller
// than its input is not). Run it with a private home (tests/support/isolate does).
#include "benchmeasures.h"
#include "benchqueue.h"
#include "core/toolpathsettings.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "pdfbench.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

using PdfBench::processorSeconds;
using PdfBench::Seconds;

int pageCount(const QString &path)
{
    QProcess process;
    process.start("qpdf", {"--show-npages", path});
    process.waitForFinished(60000);
    return process.readAllStandardOutput().trimmed().toInt();
}

// A Ghostscript that writes its arguments, one a line, to `log` and then runs.
QString recordingGhostscript(const QString &dir, const QString &log)
{
    const QString path = QDir(dir).filePath("gs");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(log) + "'\nexec '"
                 + QFile::encodeName(QStandardPaths::findExecutable("gs")) + "' \"$@\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

struct Run
{
    Seconds route;
    QStringList ghostscriptArguments;
    QString outcome;
};

std::optional<Run> runRoute(const QString &source, const QDir &dir)
{
    const QString input = dir.filePath(QFileInfo(source).fileName());
    const QString log = dir.filePath("gs-arguments");
    if (!QFile::copy(source, input))
        return std::nullopt;
    Defaults defaults(dir.filePath("settings.conf"));
    ToolPathSettings::ghostscriptPath.setValue(defaults, recordingGhostscript(dir.path(), log));
    JobManager manager(defaults);
    const JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::PdfCompress {}),
                                   OutputFolder::nested, QString(), QString(), QString(), false);
    manager.setJobs({job});
    QElapsedTimer clock;
    const double processor = processorSeconds();
    clock.start();
    if (!BenchQueue::runToEnd(manager))
        return std::nullopt;
    Run run;
    run.route = {clock.nsecsElapsed() / 1e9, processorSeconds() - processor};
    QFile arguments(log);
    if (arguments.open(QIODevice::ReadOnly))
        run.ghostscriptArguments = QString::fromUtf8(arguments.readAll()).split('\n', Qt::SkipEmptyParts);
    if (const std::optional<Failure> failure = job->failure())
        run.outcome = "failed: " + failure->text;
    else if (job->keptOriginal())
        run.outcome = "kept: " + job->keepOriginalReason().value_or("did not get smaller");
    else
        run.outcome = "saved";
    return run;
}

} // namespace

double largest(const QList<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const int repeat = std::max(1, qEnvironmentVariableIntValue("REPEAT"));
    const bool whole = qEnvironmentVariableIntValue("WHOLE") != 0;
    QList<double> wallRatios;
    QList<double> processorRatios;
    QList<double> checkShares;
    QList<double> checkRatios;
    for (const QString &file : PdfBench::pdfsUnder(app.arguments().mid(1))) {
        Seconds route {1e9, 1e9};
        Seconds bare {1e9, 1e9};
        double check = 1e9;
        double checkAlone = 1e9;
        QString outcome;
        bool measured = true;
        for (int i = 0; i < repeat && measured; ++i) {
            QTemporaryDir dir;
            const std::optional<Run> run = runRoute(file, QDir(dir.path()));
            const std::optional<PdfBench::CheckedRun> alone = run
                ? PdfBench::checkInRouteShape(file, dir.filePath("bare-output.pdf"), run->ghostscriptArguments, whole)
                : std::nullopt;
            measured = run && alone && !alone->stop;
            if (!measured)
                break;
            route = {std::min(route.wall, run->route.wall), std::min(route.processor, run->route.processor)};
            bare = {std::min(bare.wall, alone->ghostscript.wall),
                    std::min(bare.processor, alone->ghostscript.processor)};
            check = std::min(check, alone->checkAdded());
            checkAlone = std::min(checkAlone, alone->checkAfter);
            outcome = run->outcome;
        }
        if (!measured) {
            std::printf("%s: not measured\n", qPrintable(file));
            continue;
        }
        wallRatios << route.wall / bare.wall;
        processorRatios << route.processor / bare.processor;
        // An output no smaller than its input is thrown away unread.
        const bool read = !outcome.startsWith("kept: did not get smaller");
        if (read) {
            checkShares << check / route.wall;
            checkRatios << check / bare.wall;
        }
        std::printf("%s: %d pages, route %.2f s (processor %.2f s), Ghostscript %.2f s (%.2f s), ratio %.2f "
                    "(processor %.2f); drawing check after Ghostscript %.2f s alone, adds %.2f s beside the structure "
                    "check: %.0f %% of the route%s, %.2f of Ghostscript (%s)\n",
                    qPrintable(file), pageCount(file), route.wall, route.processor, bare.wall, bare.processor,
                    wallRatios.last(), processorRatios.last(), checkAlone, check, 100 * check / route.wall,
                    read ? "" : " (unread there)", check / bare.wall, qPrintable(outcome));
        std::fflush(stdout);
    }
    if (wallRatios.isEmpty())
        return 1;
    std::printf("files %lld: ratio route / Ghostscript largest %.2f, median %.2f; of processor time largest %.2f, "
                "median %.2f\n",
                qlonglong(wallRatios.size()), largest(wallRatios), BenchMeasures::median(wallRatios),
                largest(processorRatios), BenchMeasures::median(processorRatios));
    if (!checkShares.isEmpty())
        std::printf("files whose output the route reads %lld: drawing check's share of the route largest %.0f %%, "
                    "median %.0f %%; its ratio to Ghostscript largest %.2f, median %.2f\n",
                    qlonglong(checkShares.size()), 100 * largest(checkShares), 100 * BenchMeasures::median(checkShares),
                    largest(checkRatios), BenchMeasures::median(checkRatios));
    return 0;
}
