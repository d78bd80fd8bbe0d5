// Whole videos that users have, through the real queue: each file named on the
// command line (or every video under the folders named) is copied into a folder
// of its own and compressed with "Remove input files after compressing" on, on
// the default route and, with --routes, on others (same, mp4, webm, mp3, gif).
// Every file given is taken as whole: a failure is printed with its reason and
// counted, apart for an input refused and for a result the tool left short. Prints one line a run and the counts at the
// end; exits 1 when a file was refused. Run it with a private home (tests/support/isolate does).
#include "benchqueue.h"
#include "core/toolpathsettings.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

const QStringList kVideoSuffixes {"mp4", "m4v",  "mov", "mkv", "webm", "avi", "ts",  "mts", "m2ts",
                                  "mpg", "mpeg", "ogv", "flv", "wmv",  "asf", "vob", "3gp", "dv"};

QStringList videosUnder(const QStringList &paths)
{
    QStringList videos;
    for (const QString &path : paths) {
        if (QFileInfo(path).isFile()) {
            videos << path;
            continue;
        }
        QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (kVideoSuffixes.contains(QFileInfo(file).suffix().toLower()))
                videos << file;
        }
    }
    videos.sort();
    return videos;
}

OutputType outputType(const QString &route)
{
    if (route == "gif")
        return OutputType(OutputType::Gif {});
    OutputType::Video options;
    options.videoFormat = route == "mp4" ? VideoFormat::mp4
        : route == "webm"                ? VideoFormat::webm
        : route == "mov"                 ? VideoFormat::mov
        : route == "mp3"                 ? VideoFormat::mp3
                                         : VideoFormat::same;
    options.removeAudio = false;
    return OutputType(options);
}

struct Counts
{
    int tried = 0;
    int saved = 0;
    int keptOriginal = 0;
    int refused = 0; // the input held to be at fault
    int cutShort = 0; // the tool's result held to be short
    int notApplicable = 0; // a route the file has nothing for (MP3 of a silent video)
};

// One job on a copy of the video; the line printed for it.
void runOne(const QString &video, const QString &route, Counts &counts)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QFileInfo(video).fileName());
    if (!QFile::copy(video, input))
        return;
    Defaults defaults(dir.filePath("settings.conf"));
    ToolPathSettings::ffmpegPath.setValue(defaults, QStandardPaths::findExecutable("ffmpeg"));
    ToolPathSettings::gifskiPath.setValue(defaults, QStandardPaths::findExecutable("gifski"));
    JobManager manager(defaults);
    const JobPtr job = Job::create(QUrl::fromLocalFile(input), outputType(route), OutputFolder::same, QString(),
                                   QString(), QString(), true);
    manager.setJobs({job});
    if (!BenchQueue::runToEnd(manager))
        return;
    ++counts.tried;
    const std::optional<Failure> failure = job->failure();
    QString verdict;
    if (!failure) {
        ++(job->keptOriginal() ? counts.keptOriginal : counts.saved);
        verdict = job->keptOriginal() ? "kept original" : "saved";
    } else if (failure->kind == FailureKind::noAudio) {
        ++counts.notApplicable;
        verdict = "no sound";
    } else if (failure->kind == FailureKind::cutShort) {
        ++counts.cutShort;
        verdict = "RESULT SHORT: " + failure->text;
    } else {
        ++counts.refused;
        verdict = QString("REFUSED (kind %1): %2").arg(int(failure->kind)).arg(failure->text);
    }
    std::printf("%-5s %s: %s\n", qPrintable(route), qPrintable(video), qPrintable(verdict));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QStringList routes {"same"};
    const qsizetype routesAt = arguments.indexOf("--routes");
    if (routesAt >= 0 && routesAt + 1 < arguments.size()) {
        routes = arguments.at(routesAt + 1).split(',', Qt::SkipEmptyParts);
        arguments.remove(routesAt, 2);
    }
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    Counts counts;
    for (const QString &video : videosUnder(arguments)) {
        for (const QString &route : routes)
            runOne(video, route, counts);
    }
    std::printf("runs %d: saved %d, original kept %d, nothing to take %d, whole files refused %d, results short %d\n",
                counts.tried, counts.saved, counts.keptOriginal, counts.notApplicable, counts.refused, counts.cutShort);
    return counts.refused + counts.cutShort == 0 ? 0 : 1;
}
