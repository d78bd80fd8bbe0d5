// The program's own cost per image job: JPEG → JPEG and PNG → WebP, on small
// photos and on a few of 6000 × 4000, run through JobManager and, for the
// routes a tool runs, once more as the same command lines started directly.
// Prints per job the wall time through the queue, the tools' alone, the
// difference (what the program adds) and the reader requests a job makes.
// Built alike in an older tree, it compares like with like: the same jobs on
// the same files. Start it once quiet and once beside busy loops.
// Arguments: small count (30), large count (3), rounds (3).
#include "benchmeasures.h"
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"
#include "platform/readerclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Case
{
    const char *name;
    QString seed;
    ImageFormat format;
    int count;
};

QList<JobPtr> makeJobs(const QString &folder, const Case &c)
{
    QDir().mkpath(folder);
    QList<JobPtr> jobs;
    const QString suffix = QFileInfo(c.seed).suffix();
    for (int i = 0; i < c.count; ++i) {
        const QString input = QDir(folder).filePath(QString("p%1.%2").arg(i).arg(suffix));
        QFile::copy(c.seed, input);
        OutputType::Image image;
        image.imageFormat = c.format;
        jobs << Job::create(QUrl::fromLocalFile(input), OutputType(image), OutputFolder::nested, QString(), QString(),
                            QString(), false);
    }
    return jobs;
}

void removeOutputs(const QList<JobPtr> &jobs)
{
    for (const JobPtr &job : jobs)
        QFile::remove(job->outputFileURL().toLocalFile());
}

void runCase(JobManager &manager, const QString &folder, const Case &c, int rounds)
{
    const QList<JobPtr> jobs = makeJobs(folder, c);
    // The tools' command lines, where the route runs one (a WebP is written by the reader).
    QList<QPair<QString, QStringList>> commands;
    if (c.format == ImageFormat::same) {
        for (const JobPtr &job : jobs) {
            QDir().mkpath(QFileInfo(job->outputFileURL().toLocalFile()).absolutePath());
            const auto process = CommandlineHelper::makeProcess(*job, manager.runContext());
            commands << qMakePair(process->program(), process->arguments());
        }
    }
    double bareMs = 1e18, queueMs = 1e18;
    quint64 requests = 0;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        if (!commands.isEmpty()) {
            removeOutputs(jobs);
            timer.start();
            for (const auto &[program, arguments] : commands)
                BenchMeasures::run(program, arguments);
            bareMs = std::min(bareMs, timer.nsecsElapsed() / 1e6);
        }
        removeOutputs(jobs);
        manager.setJobs(jobs);
        QSignalSpy ended(&manager, &JobManager::runEnded);
        const quint64 before = ReaderClient::requestsMade(); // REQUESTS
        timer.restart();
        manager.start();
        ended.wait(60 * 60 * 1000);
        queueMs = std::min(queueMs, timer.nsecsElapsed() / 1e6);
        requests = ReaderClient::requestsMade() - before; // REQUESTS
        manager.reset();
    }
    int failed = 0;
    for (const JobPtr &job : jobs)
        failed += job->error() ? 1 : 0;
    const double n = double(jobs.size());
    std::printf("%-16s %4d jobs, failed %d | per job: queue %8.2f ms", c.name, c.count, failed, queueMs / n);
    if (!commands.isEmpty())
        std::printf(", tools %8.2f ms, own %7.2f ms", bareMs / n, (queueMs - bareMs) / n);
    std::printf(" | reader requests per job %.1f\n", double(requests) / n);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int small = argc > 1 ? QString(argv[1]).toInt() : 30;
    const int large = argc > 2 ? QString(argv[2]).toInt() : 3;
    const int rounds = argc > 3 ? QString(argv[3]).toInt() : 3;
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("bench.conf"));
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    defaults.setValue("ffmpegPath", ffmpeg);
    defaults.setValue("pngquantPath", QStandardPaths::findExecutable("pngquant"));
    defaults.sync();
    JobManager manager(defaults);

    const auto seed = [&](const QString &name, const QString &source) {
        const QString path = dir.filePath(name);
        BenchMeasures::run(ffmpeg,
                           {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", source, "-frames:v", "1", path});
        return path;
    };
    const QString smallJpeg = seed("small.jpg", "testsrc2=size=640x480");
    const QString smallPng = seed("small.png", "testsrc2=size=640x480");
    const QString largeJpeg = seed("large.jpg", "testsrc2=size=6000x4000");
    const QString largePng = seed("large.png", "testsrc2=size=6000x4000");
    const QList<Case> cases {
        {"jpeg small", smallJpeg, ImageFormat::same, small},
        {"png→webp small", smallPng, ImageFormat::webp, small},
        {"jpeg 6000x4000", largeJpeg, ImageFormat::same, large},
        {"png→webp 6000x4000", largePng, ImageFormat::webp, large},
    };
    for (const Case &c : cases)
        runCase(manager, dir.filePath(QString("in-%1").arg(&c - cases.data())), c, rounds);
    return 0;
}
