// Files of any kind through the real queue, as a drop with the default options
// would send them, with "remove input files" on: each file named on the command
// line is copied into a folder of its own and run to its end. Prints one line a
// file, tab-separated: the outcome (saved, kept or failed), the reason given,
// whether the input is still there byte for byte, and where the output was put
// (with SWEEP_OUTPUTS set, each saved output is copied there under the input's
// name, for a script to judge by decoding it). Run it with a private home
// (tests/support/isolate does).
//   bench_cutsweep FILE…
#include "benchqueue.h"
#include "core/fileclassification.h"
#include "core/toolpathsettings.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/routeoptions.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString oneLine(QString text)
{
    return text.replace('\n', ' ').replace('\t', ' ');
}

void runOne(const QString &source)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QFileInfo(source).fileName());
    if (!QFile::copy(source, input))
        return;
    const std::optional<OutputType> type = OutputType::forRoute(RouteOptions(), fileType(input));
    if (!type) {
        std::printf("unsupported\t-\t-\t-\t%s\n", qPrintable(source));
        return;
    }
    Defaults defaults(dir.filePath("settings.conf"));
    ToolPathSettings::ghostscriptPath.setValue(defaults, QStandardPaths::findExecutable("gs"));
    JobManager manager(defaults);
    const JobPtr job
        = Job::create(QUrl::fromLocalFile(input), *type, OutputFolder::nested, QString(), QString(), QString(), true);
    manager.setJobs({job});
    if (!BenchQueue::runToEnd(manager)) {
        std::printf("not-started\t-\t-\t-\t%s\n", qPrintable(source));
        return;
    }
    QString outcome;
    QString reason = "-";
    QString output = "-";
    if (const std::optional<Failure> failure = job->failure()) {
        outcome = "failed";
        reason = QString("kind %1: %2").arg(int(failure->kind)).arg(failure->text);
    } else if (job->keptOriginal()) {
        outcome = "kept";
        reason = job->keepOriginalReason().value_or("(no reason)");
    } else {
        outcome = "saved";
        output = job->outputFileURL().toLocalFile();
        const QString folder = qEnvironmentVariable("SWEEP_OUTPUTS");
        if (!folder.isEmpty()) {
            const QString copy = QDir(folder).filePath(QFileInfo(source).fileName());
            QFile::remove(copy);
            QFile::copy(output, copy);
            output = copy;
        }
    }
    const QString inputState = !QFileInfo::exists(input) ? "input-gone"
        : bytesOf(input) == bytesOf(source)              ? "input-kept"
                                                         : "input-changed";
    std::printf("%s\t%s\t%s\t%s\t%s\n", qPrintable(outcome), qPrintable(oneLine(reason)), qPrintable(inputState),
                qPrintable(output), qPrintable(source));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    for (const QString &file : app.arguments().mid(1))
        runOne(file);
    return 0;
}
