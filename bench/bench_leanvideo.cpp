// A long, lean 1080p clip whose encode at the default quality comes out a few
// percent larger than the clip: the main queue's job against one bare encode at
// that quality ("ffmpeg -i IN -c:v libx264 -crf 23 -pix_fmt yuv420p -c:a copy OUT").
// Prints both wall times, their ratio, the bytes of both against the input and
// the whole-clip encodes the job ran (the samples of a few seconds left out).
// Argument: a clip to run; without one, 60 s of grainy 1080p test picture at 30
// frames a second is made with ffmpeg at x264's "veryfast" CRF 24.
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"

#include "benchmeasures.h"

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

// An ffmpeg that notes each command line in `log` before it runs.
QString recordingFfmpeg(const QString &dir, const QString &ffmpeg, const QString &log)
{
    const QString path = QDir(dir).filePath("ffmpeg");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\necho \"$*\" >> '" + log.toUtf8() + "'\nexec '" + ffmpeg.toUtf8() + "' \"$@\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    QTemporaryDir dir;
    QString clip = argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();
    if (clip.isEmpty()) {
        clip = dir.filePath("lean1080.mp4");
        if (!BenchMeasures::run(ffmpeg,
                                {"-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                 "testsrc2=size=1920x1080:rate=30,noise=alls=5:allf=t", "-t", "60", "-c:v", "libx264",
                                 "-preset", "veryfast", "-crf", "24", "-pix_fmt", "yuv420p", clip})) {
            std::fprintf(stderr, "could not make the clip\n");
            return 1;
        }
    }
    const qint64 inputBytes = QFileInfo(clip).size();

    // The bare encode first: the clip is then in the page cache for both.
    const QString bare = dir.filePath("bare.mp4");
    QElapsedTimer timer;
    timer.start();
    if (!BenchMeasures::run(ffmpeg,
                            {"-nostdin", "-v", "error", "-y", "-i", clip, "-c:v", "libx264", "-crf", "23", "-pix_fmt",
                             "yuv420p", "-c:a", "copy", bare})) {
        std::fprintf(stderr, "the bare encode failed\n");
        return 1;
    }
    const double bareSeconds = timer.nsecsElapsed() / 1e9;
    const qint64 bareBytes = QFileInfo(bare).size();

    const QString log = dir.filePath("starts.log");
    Defaults defaults(dir.filePath("bench.conf"));
    defaults.setValue("ffmpegPath", recordingFfmpeg(dir.path(), ffmpeg, log));
    JobManager manager(defaults);
    const QString copy = dir.filePath("in/" + QFileInfo(clip).fileName());
    QDir().mkpath(QFileInfo(copy).absolutePath());
    QFile::copy(clip, copy);
    OutputType::Video options;
    options.videoQuality = VideoQuality::good();
    const JobPtr job = Job::create(QUrl::fromLocalFile(copy), OutputType(options), OutputFolder::nested, QString(),
                                   QString(), QString(), false);
    manager.setJobs({job});
    QSignalSpy ended(&manager, &JobManager::runEnded);
    timer.restart();
    manager.start();
    ended.wait(60 * 60 * 1000);
    const double jobSeconds = timer.nsecsElapsed() / 1e9;
    const qint64 jobBytes = job->keptOriginal() ? inputBytes : QFileInfo(job->outputFileURL().toLocalFile()).size();

    QFile starts(log);
    int wholeEncodes = 0, samples = 0;
    if (starts.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : starts.readAll().split('\n')) {
            if (!line.contains("-crf"))
                continue;
            (line.contains("-ss ") ? samples : wholeEncodes) += 1;
        }
    }
    std::printf("input %lld bytes\n", qlonglong(inputBytes));
    std::printf("bare crf 23: %.2f s, %.3f of the input\n", bareSeconds, double(bareBytes) / inputBytes);
    std::printf("queue job:   %.2f s, %.3f of the input%s, %d whole encode(s), %d sample(s)%s\n", jobSeconds,
                double(jobBytes) / inputBytes, job->keptOriginal() ? " (original kept)" : "", wholeEncodes, samples,
                job->error() ? qPrintable("  error: " + *job->error()) : "");
    std::printf("time ratio queue/bare %.2f\n", jobSeconds / bareSeconds);
    return 0;
}
