// The main queue against the bare tools: 200 small PNGs and 20 short videos run
// once through JobManager and once as the same command lines started directly.
// Prints both wall times, their ratio and the queue's own cost per job.
// Then both queues (the main one and the heads-up one) over a long list of jobs
// whose inputs are gone, so that each job costs only the queue's own work:
// prints the cost per job of the first and of the last 1,000 jobs.
// Arguments: PNG count (200), video count (20), records already in the history (0),
// rounds (3), jobs of the long list (100000).
#include "dropzone/hudjobmanager.h"
#include "jobs/commandlinehelper.h"
#include "jobs/compressionhistory.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

static bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return false;
    process.readAll();
    return process.exitStatus() == QProcess::NormalExit;
}

// The process's processor time in nanoseconds: unlike wall time, it does not
// grow when the shared machine is busy.
static qint64 processorTime()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Wall and processor time at the beginning of every job of a run, and at its end.
struct RunTimes
{
    QList<std::pair<qint64, qint64>> begun;
    std::pair<qint64, qint64> ended;
    void mark(const QElapsedTimer &clock) { begun.append({clock.nsecsElapsed(), processorTime()}); }
};

static void printCosts(const char *queue, const RunTimes &times)
{
    const qsizetype count = times.begun.size();
    const qsizetype block = std::min<qsizetype>(1000, count / 2);
    if (block == 0)
        return;
    const auto perJob = [&](std::pair<qint64, qint64> from, std::pair<qint64, qint64> to) {
        return std::pair(double(to.first - from.first) / 1e6 / double(block),
                         double(to.second - from.second) / 1e6 / double(block));
    };
    const auto [firstWall, firstCpu] = perJob(times.begun.at(0), times.begun.at(block));
    const auto [lastWall, lastCpu] = perJob(times.begun.at(count - block), times.ended);
    // The last block ends with the run's end (its feedback over the whole list), which is part of what it costs.
    const auto [endWall, endCpu] = perJob(times.begun.last(), times.ended);
    std::printf("%s, %lld jobs, ms per job of the first and the last %lld:\n"
                "  wall %.3f and %.3f (last/first %.2f), processor %.3f and %.3f (last/first %.2f)\n"
                "  of which the last job and the run's end: wall %.1f ms, processor %.1f ms\n",
                queue, qlonglong(count), qlonglong(block), firstWall, lastWall, lastWall / firstWall, firstCpu, lastCpu,
                lastCpu / firstCpu, endWall * double(block), endCpu * double(block));
    std::fflush(stdout);
}

static QList<JobPtr> missingInputJobs(const QString &folder, int count)
{
    QList<JobPtr> jobs;
    jobs.reserve(count);
    for (int i = 0; i < count; ++i)
        jobs << Job::create(QUrl::fromLocalFile(QString("%1/gone %2.png").arg(folder).arg(i)),
                            OutputType(OutputType::Image {}), OutputFolder::same, QString(), QString(), QString(),
                            false);
    return jobs;
}

static void benchLongLists(Defaults &defaults, const QString &folder, int count)
{
    QElapsedTimer clock;
    clock.start();
    {
        JobManager manager(defaults);
        RunTimes times;
        times.begun.reserve(count);
        QObject::connect(&manager, &JobManager::currentIndexChanged, [&] {
            if (manager.currentIndex())
                times.mark(clock);
        });
        manager.setJobs(missingInputJobs(folder, count));
        QSignalSpy ended(&manager, &JobManager::runEnded);
        manager.start();
        ended.wait(24 * 3600 * 1000);
        times.ended = {clock.nsecsElapsed(), processorTime()};
        printCosts("main queue", times);
    }
    {
        HUDJobManager manager(defaults);
        RunTimes times;
        times.begun.reserve(count);
        QObject::connect(&manager, &HUDJobManager::stateChanged, [&] {
            if (manager.currentIndex() && *manager.currentIndex() > times.begun.size())
                times.mark(clock);
        });
        QSignalSpy ended(&manager, &HUDJobManager::runFinished);
        manager.handOver(missingInputJobs(folder, count));
        ended.wait(24 * 3600 * 1000);
        times.ended = {clock.nsecsElapsed(), processorTime()};
        printCosts("heads-up queue", times);
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int longListCount = argc > 5 ? QString(argv[5]).toInt() : 100000;
    const int pngCount = argc > 1 ? QString(argv[1]).toInt() : 200;
    const int videoCount = argc > 2 ? QString(argv[2]).toInt() : 20;
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("bench.conf"));
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    defaults.setValue("ffmpegPath", ffmpeg);
    defaults.setValue("pngquantPath", QStandardPaths::findExecutable("pngquant"));
    JobManager manager(defaults);
    // A history that has grown over time.
    const int historyCount = argc > 3 ? QString(argv[3]).toInt() : 0;
    QList<CompressionHistory> history;
    for (int i = 0; i < historyCount; ++i)
        history << CompressionHistory::make(QString("/home/user/Pictures/old %1.jpg").arg(i), 2'400'000, 812'000,
                                            "3 seconds");
    CompressionHistory::store(defaults, history);
    defaults.sync();

    // Inputs: one PNG and one video made by ffmpeg, copied under many names.
    const QString png = dir.filePath("seed.png");
    const QString video = dir.filePath("seed.mp4");
    run(ffmpeg, {"-nostdin", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120", "-frames:v", "1", png});
    run(ffmpeg, {"-nostdin",  "-y",
                 "-f",        "lavfi",
                 "-i",        "testsrc=size=160x120:rate=25",
                 "-f",        "lavfi",
                 "-i",        "sine=frequency=440",
                 "-t",        "0.5",
                 "-map",      "0:v",
                 "-map",      "1:a",
                 "-c:v",      "libx264",
                 "-preset",   "ultrafast",
                 "-pix_fmt",  "yuv420p",
                 "-shortest", video});
    QDir().mkpath(dir.filePath("in"));
    QList<JobPtr> jobs;
    for (int i = 0; i < pngCount; ++i) {
        const QString input = dir.filePath(QString("in/p%1.png").arg(i));
        QFile::copy(png, input);
        jobs << Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Image {}), OutputFolder::nested,
                            QString(), QString(), QString(), false);
    }
    for (int i = 0; i < videoCount; ++i) {
        const QString input = dir.filePath(QString("in/v%1.mp4").arg(i));
        QFile::copy(video, input);
        jobs << Job::create(QUrl::fromLocalFile(input), OutputType(OutputType::Video {}), OutputFolder::nested,
                            QString(), QString(), QString(), false);
    }

    // The bare tools with the command lines the queue would run.
    QList<QPair<QString, QStringList>> commands;
    for (const JobPtr &job : jobs) {
        // The queue makes output folders as each job starts; the bare tools need them made.
        QDir().mkpath(QFileInfo(job->outputFileURL().toLocalFile()).absolutePath());
        const auto process = CommandlineHelper::makeProcess(*job, manager.runContext());
        commands << qMakePair(process->program(), process->arguments());
    }
    // The machine is shared: each side runs several times and its fastest round counts.
    const int rounds = argc > 4 ? QString(argv[4]).toInt() : 3;
    double bareMs = 1e18, queueMs = 1e18;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        for (const JobPtr &job : jobs)
            QFile::remove(job->outputFileURL().toLocalFile());
        timer.start();
        for (const auto &[program, arguments] : commands)
            run(program, arguments);
        bareMs = std::min(bareMs, timer.nsecsElapsed() / 1e6);
        for (const JobPtr &job : jobs)
            QFile::remove(job->outputFileURL().toLocalFile());

        manager.setJobs(jobs);
        QSignalSpy ended(&manager, &JobManager::runEnded);
        timer.restart();
        manager.start();
        ended.wait(30 * 60 * 1000);
        queueMs = std::min(queueMs, timer.nsecsElapsed() / 1e6);
        manager.reset();
    }
    int failed = 0;
    for (const JobPtr &job : jobs)
        failed += job->error() ? 1 : 0;
    const double total = queueMs;
    std::printf("jobs: %d PNG + %d video, failed: %d\n", pngCount, videoCount, failed);
    std::printf("fastest of %d rounds: bare tools %.0f ms, queue %.0f ms\n", rounds, bareMs, queueMs);
    std::printf("ratio queue/bare: %.3f   queue cost per job: %.2f ms\n", total / bareMs,
                (total - bareMs) / double(jobs.size()));
    std::printf("history records: %lld\n", qlonglong(manager.compressionHistories().size()));
    std::fflush(stdout);

    benchLongLists(defaults, dir.filePath("gone"), longListCount);
    return 0;
}
