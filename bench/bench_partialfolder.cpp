// What a job costs the program itself as its output folder fills up: runs of
// small SVG jobs that keep their originals (no tool runs, nothing is written)
// into folders of 10, 10,000 and 50,000 other files. Prints the median and the
// mean cost per job in each folder, their ratio to the smallest folder, and what
// one look for left-over partial files (a listing of the folder) costs there.
// Arguments: jobs per run (30), runs per folder (5), folder sizes (10,10000,50000).
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/partialoutput.h"
#include "platform/defaults.h"

#include "benchmeasures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

// Processor time the whole process has used so far, over its threads, in nanoseconds. Time spent
// asleep or waiting does not count, so a gap between this and the wall clock is waiting.
qint64 processorTime()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Times are in milliseconds. The two counts run over every run in the folder: `kept` below `jobs`
// means some job failed or did not keep its original, so the row measured something other than the
// plain case.
struct Figures
{
    double medianWall = 0;
    double meanWall = 0;
    double medianProcessor = 0;
    double listing = 0;
    int kept = 0;
    int jobs = 0;
};

// The files are empty, since only the number of directory entries matters here. Stops at the first
// file that cannot be created.
bool fill(const QString &folder, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile file(QString("%1/other %2.txt").arg(folder).arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// The inputs lie in the measured folder itself, because the jobs write beside their input: a
// folder of 10 files holds 40 entries with 30 jobs. The same inputs serve each run.
Figures measure(Defaults &defaults, const QString &folder, int jobsPerRun, int runs)
{
    QStringList inputs;
    for (int i = 0; i < jobsPerRun; ++i) {
        inputs << QString("%1/icon %2.svg").arg(folder).arg(i);
        QFile svg(inputs.last());
        svg.open(QIODevice::WriteOnly);
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
    }
    Figures figures;
    QList<double> walls, processors;
    double wallSum = 0;
    int intervals = 0;
    // Made once, so that setting up the manager stays out of the timings.
    JobManager manager(defaults);
    for (int run = 0; run < runs; ++run) {
        QList<JobPtr> jobs;
        for (const QString &input : inputs)
            jobs << Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Image {}), OutputFolder::same,
                                QString(), QString(), QString(), false);
        QElapsedTimer clock;
        clock.start();
        QList<std::pair<qint64, qint64>> begun;
        // The lambda holds references to this run's `clock` and `begun`, so it has to be
        // disconnected before they go out of scope at the end of the pass.
        const QMetaObject::Connection marks = QObject::connect(&manager, &JobManager::currentIndexChanged, [&] {
            if (manager.currentIndex())
                begun.append({clock.nsecsElapsed(), processorTime()});
        });
        manager.setJobs(jobs);
        QSignalSpy ended(&manager, &JobManager::runEnded);
        manager.start();
        // Waiting runs the event loop, for ten minutes at most.
        ended.wait(10 * 60 * 1000);
        QObject::disconnect(marks);
        // From each job's start to the next one's: the last job also carries the run's end.
        for (qsizetype i = 1; i < begun.size(); ++i) {
            // Nanoseconds to milliseconds. One start per job gives one interval fewer than jobs:
            // 30 jobs make 29 a run, 145 over five runs.
            walls << (begun[i].first - begun[i - 1].first) / 1e6;
            processors << (begun[i].second - begun[i - 1].second) / 1e6;
            wallSum += walls.last();
            ++intervals;
        }
        for (const JobPtr &job : jobs) {
            figures.kept += job->keptOriginal() && !job->error() ? 1 : 0;
            ++figures.jobs;
        }
        manager.reset();
    }
    // The median hides a rare slow job, while the mean below still carries it.
    figures.medianWall = BenchMeasures::median(walls);
    figures.medianProcessor = BenchMeasures::median(processors);
    // With fewer than two starts in each run there is no interval; the divisor of 1 then gives a
    // mean of 0.
    figures.meanWall = wallSum / std::max(1, intervals);

    QList<double> listings;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        PartialOutput::removeStale(folder);
        listings << timer.nsecsElapsed() / 1e6;
    }
    figures.listing = BenchMeasures::median(listings);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Two jobs a run are the least that give an interval. Text that is not a number reads as 0.
    const int jobsPerRun = argc > 1 ? QString(argv[1]).toInt() : 30;
    const int runs = argc > 2 ? QString(argv[2]).toInt() : 5;
    QList<int> sizes {10, 10000, 50000};
    if (argc > 3) {
        sizes.clear();
        for (const QString &size : QString(argv[3]).split(','))
            sizes << size.toInt();
    }
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("bench.conf"));
    defaults.setValue("ffmpegPath", QStandardPaths::findExecutable("ffmpeg"));
    defaults.setValue("pngquantPath", QStandardPaths::findExecutable("pngquant"));

    std::printf("%d SVG jobs a run that keep their originals, %d runs a folder; ms\n", jobsPerRun, runs);
    std::printf("%8s  %12s  %10s  %14s  %10s  %12s  %s\n", "files", "median/job", "mean/job", "processor/job",
                "listing", "vs smallest", "kept");
    std::fflush(stdout);
    double smallest = 0;
    for (const int size : sizes) {
        const QString folder = dir.filePath(QString("folder %1").arg(size));
        if (!fill(folder, size)) {
            std::fprintf(stderr, "could not fill %s\n", qPrintable(folder));
            return 1;
        }
        const Figures figures = measure(defaults, folder, jobsPerRun, runs);
        // The first folder measured is the base of the ratio, so sizes given by hand belong in
        // ascending order.
        if (smallest == 0)
            smallest = figures.medianWall;
        std::printf("%8d  %12.3f  %10.3f  %14.3f  %10.3f  %12.2f  %d/%d\n", size, figures.medianWall, figures.meanWall,
                    figures.medianProcessor, figures.listing, figures.medianWall / smallest, figures.kept,
                    figures.jobs);
        // Shows each row at once, even through a pipe, before the next long fill.
        std::fflush(stdout);
        // Keeps only one filled folder on disk at a time.
        QDir(folder).removeRecursively();
    }
    return 0;
}
