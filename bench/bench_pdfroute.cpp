// What the PDF route costs beside the Ghostscript run it makes: each PDF named on
// the command line (or every PDF under the folders named) goes through the real
// queue at the default quality, with Ghostscript behind a script that notes its
// arguments; then the same Ghostscript command runs alone. Prints, for each file,
// its pages, the route's time, the bare Ghostscript time and their ratio (the
// fastest of REPEAT runs each, 1 by default), then the largest and the median
// ratio, and the same of processor time (this program and the programs it ran:
// on a busy machine the wall clock measures other programs too). Run it with a
// private home (tests/support/isolate does).
#include "benchqueue.h"
#include "core/toolpathsettings.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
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

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

// Processor time of this program and of the programs it waited for, in seconds:
// on a busy machine the wall clock measures the other programs as much as these.
double processorSeconds()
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

QStringList pdfsUnder(const QStringList &paths)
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

// The route's Ghostscript command again, on the same input, writing elsewhere.
std::optional<Seconds> bareGhostscriptSeconds(QStringList arguments, const QDir &dir)
{
    if (arguments.isEmpty())
        return std::nullopt;
    for (QString &argument : arguments) {
        if (argument.startsWith("-sOutputFile="))
            argument = "-sOutputFile=" + dir.filePath("bare-output.pdf");
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    const double processor = processorSeconds();
    clock.start();
    process.start(QStandardPaths::findExecutable("gs"), arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return std::nullopt;
    return Seconds {clock.nsecsElapsed() / 1e9, processorSeconds() - processor};
}

} // namespace

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double largest(const QList<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const int repeat = std::max(1, qEnvironmentVariableIntValue("REPEAT"));
    QList<double> wallRatios;
    QList<double> processorRatios;
    for (const QString &file : pdfsUnder(app.arguments().mid(1))) {
        Seconds route {1e9, 1e9};
        Seconds bare {1e9, 1e9};
        QString outcome;
        bool measured = true;
        for (int i = 0; i < repeat && measured; ++i) {
            QTemporaryDir dir;
            const std::optional<Run> run = runRoute(file, QDir(dir.path()));
            const std::optional<Seconds> alone
                = run ? bareGhostscriptSeconds(run->ghostscriptArguments, QDir(dir.path())) : std::nullopt;
            measured = run && alone;
            if (!measured)
                break;
            route = {std::min(route.wall, run->route.wall), std::min(route.processor, run->route.processor)};
            bare = {std::min(bare.wall, alone->wall), std::min(bare.processor, alone->processor)};
            outcome = run->outcome;
        }
        if (!measured) {
            std::printf("%s: not measured\n", qPrintable(file));
            continue;
        }
        wallRatios << route.wall / bare.wall;
        processorRatios << route.processor / bare.processor;
        std::printf("%s: %d pages, route %.2f s (processor %.2f s), Ghostscript %.2f s (%.2f s), ratio %.2f "
                    "(processor %.2f) (%s)\n",
                    qPrintable(file), pageCount(file), route.wall, route.processor, bare.wall, bare.processor,
                    wallRatios.last(), processorRatios.last(), qPrintable(outcome));
        std::fflush(stdout);
    }
    if (wallRatios.isEmpty())
        return 1;
    std::printf("files %lld: ratio route / Ghostscript largest %.2f, median %.2f; of processor time largest %.2f, "
                "median %.2f\n",
                qlonglong(wallRatios.size()), largest(wallRatios), median(wallRatios), largest(processorRatios),
                median(processorRatios));
    return 0;
}
