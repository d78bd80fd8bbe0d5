// The video route against bare x264: each clip runs once through the main queue
// at the default quality and once as a bare "ffmpeg -i IN -c:v libx264 -crf 23
// -c:a copy OUT". Prints, per clip and in total, the wall time, the output's
// bytes against the input and its SSIM against the input, for both.
// Arguments: the clips to run; without any, five clips of a few seconds are made
// with ffmpeg's test sources (motion, texture, grain, an already lean clip, a WebM).
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Set once at the start of main, before the first call of ffmpeg(), which reads it for each
// process it starts. If no executable was found it stays empty, and ffmpeg() then returns false
// because nothing starts.
QString s_ffmpeg;

// True only when the process started, ended within the limit and exited normally with code 0. The
// caller's output is filled even when ffmpeg exits with an error, but left untouched when the wait
// fails.
bool ffmpeg(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    // ffmpeg logs to stderr, and the SSIM summary is part of that log; merged, readAll() returns
    // it with the rest.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(s_ffmpeg, QStringList {"-nostdin", "-hide_banner", "-y"} + arguments);
    if (!process.waitForFinished(30 * 60 * 1000))
        return false;
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Gives 0 when ffmpeg fails, and also when the log has no score, since an empty capture converts
// to 0. Such a clip still enters the mean in main, as 0.
double ssim(const QString &output, const QString &input)
{
    QByteArray log;
    // The ssim filter needs both pictures at one size, so scale2ref first scales the output (input
    // 0) to the size of the clip it came from (input 1). The null muxer discards the frames; only
    // the log matters.
    if (!ffmpeg({"-i", output, "-i", input, "-lavfi", "[0:v][1:v]scale2ref[a][b];[a][b]ssim", "-f", "null", "-"}, &log))
        return 0;
    // A summary ending in "All:0.987654 (19.08)" gives 0.987654; the decibel figure in brackets is
    // not captured.
    return QRegularExpression("All:([0-9.]+)").match(QString::fromLatin1(log)).captured(1).toDouble();
}

// Returns the paths of the clips that could be made. A failed one is named on stderr and left out,
// so the benchmark goes on with fewer.
QStringList makeClips(const QString &dir)
{
    struct Clip
    {
        const char *name;
        QStringList arguments;
    };
    // The placeholder takes the length in seconds: sine.arg(6) ends in "duration=6".
    const QString sine = "sine=frequency=440:duration=%1";
    // The mandelbrot and life sources have no end of their own, so those two clips need -t to
    // stop; the testsrc2 ones carry a duration.
    const QList<Clip> clips {
        {"grain720.mp4",
         {"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30:duration=6", "-f", "lavfi", "-i", sine.arg(6), "-vf",
          "noise=alls=4:allf=t", "-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-c:a", "aac", "-shortest"}},
        {"fractal540.webm", {"-f",        "lavfi",    "-i",        "mandelbrot=size=960x540:rate=25",
                             "-f",        "lavfi",    "-i",        sine.arg(6),
                             "-t",        "6",        "-c:v",      "libvpx-vp9",
                             "-b:v",      "0",        "-crf",      "34",
                             "-deadline", "realtime", "-cpu-used", "8",
                             "-row-mt",   "1",        "-c:a",      "libopus",
                             "-shortest"}},
        {"life1080.mp4",
         {"-f", "lavfi", "-i",
          "life=size=1920x1080:rate=30:mold=10:ratio=0.1:death_color=#203040:life_color=#e0c080,format=yuv420p", "-t",
          "4", "-c:v", "libx264", "-preset", "veryfast", "-crf", "20"}},
        {"lean360.mp4", {"-f",       "lavfi",
                         "-i",       "testsrc2=size=640x360:rate=30:duration=30",
                         "-f",       "lavfi",
                         "-i",       sine.arg(30),
                         "-vf",      "noise=alls=3:allf=t",
                         "-c:v",     "libx264",
                         "-preset",  "slow",
                         "-crf",     "30",
                         "-c:a",     "aac",
                         "-b:a",     "96k",
                         "-shortest"}},
        {"lean360.webm", {"-f",        "lavfi",      "-i",        "testsrc2=size=640x360:rate=30:duration=24",
                          "-f",        "lavfi",      "-i",        sine.arg(24),
                          "-c:v",      "libvpx-vp9", "-b:v",      "0",
                          "-crf",      "40",         "-deadline", "good",
                          "-cpu-used", "4",          "-row-mt",   "1",
                          "-c:a",      "libopus",    "-shortest"}},
    };
    QStringList paths;
    for (const Clip &clip : clips) {
        const QString path = QDir(dir).filePath(clip.name);
        if (!ffmpeg(clip.arguments + QStringList {path}))
            std::fprintf(stderr, "could not make %s\n", clip.name);
        else
            paths << path;
    }
    return paths;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    s_ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    QTemporaryDir dir;
    QStringList clips;
    for (int i = 1; i < argc; ++i)
        clips << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    if (clips.isEmpty())
        clips = makeClips(dir.path());

    // Only the ffmpeg path is set here, on settings kept in the temporary directory, so the
    // quality stays at its default.
    Defaults defaults(dir.filePath("bench.conf"));
    defaults.setValue("ffmpegPath", s_ffmpeg);
    JobManager manager(defaults);

    double inTotal = 0, queueTotal = 0, bareTotal = 0, queueSeconds = 0, bareSeconds = 0, queueSsim = 0, bareSsim = 0;
    std::printf("%-18s %10s | %8s %8s %7s | %8s %8s %7s\n", "clip", "input", "queue s", "bytes", "SSIM", "bare s",
                "bytes", "SSIM");
    for (const QString &clip : clips) {
        // The queue gets a copy inside the temporary directory, so its nested output lands there
        // and not beside the caller's clip.
        const QString copy = dir.filePath("in/" + QFileInfo(clip).fileName());
        QDir().mkpath(QFileInfo(copy).absolutePath());
        // QFile::copy does not overwrite, and two arguments from different folders can share a
        // file name.
        QFile::remove(copy);
        QFile::copy(clip, copy);
        const JobPtr job = Job::create(QUrl::fromLocalFile(copy), OutputType(OutputType::Video {}),
                                       OutputFolder::nested, QString(), QString(), QString(), false);
        manager.setJobs({job});
        QSignalSpy ended(&manager, &JobManager::runEnded);
        QElapsedTimer timer;
        timer.start();
        manager.start();
        // Waiting on the spy runs an event loop, which lets the queue's work proceed on this
        // thread until the run ends.
        ended.wait(30 * 60 * 1000);
        const double queueTime = timer.nsecsElapsed() / 1e9;
        const QString queued = job->outputFileURL().toLocalFile();
        const qint64 queuedBytes = QFileInfo(queued).size();
        const double queuedSsim = ssim(queued, clip);
        manager.reset();

        // Matroska can hold the sound copied from MP4 or WebM alike. lean360.mp4 and lean360.webm
        // both map to bare-lean360.mkv; the second overwrites the first, which has been measured
        // by then.
        const QString bare = dir.filePath("bare-" + QFileInfo(clip).completeBaseName() + ".mkv");
        timer.restart();
        ffmpeg({"-i", clip, "-c:v", "libx264", "-crf", "23", "-c:a", "copy", bare});
        const double bareTime = timer.nsecsElapsed() / 1e9;
        const qint64 bareBytes = QFileInfo(bare).size();
        const double bareSsimValue = ssim(bare, clip);

        const qint64 inputBytes = QFileInfo(clip).size();
        std::printf("%-18s %10lld | %8.2f %8.3f %7.4f | %8.2f %8.3f %7.4f%s\n", qPrintable(QFileInfo(clip).fileName()),
                    qlonglong(inputBytes), queueTime, double(queuedBytes) / inputBytes, queuedSsim, bareTime,
                    double(bareBytes) / inputBytes, bareSsimValue,
                    job->error() ? qPrintable("  error: " + *job->error()) : "");
        std::fflush(stdout);
        inTotal += inputBytes;
        queueTotal += queuedBytes;
        bareTotal += bareBytes;
        queueSeconds += queueTime;
        bareSeconds += bareTime;
        queueSsim += queuedSsim;
        bareSsim += bareSsimValue;
    }
    // At least 1, so that an empty list does not divide by zero. The SSIM means weigh each clip
    // alike, while the byte ratios weigh by size: 10 MB halved and 30 MB unchanged give 35 / 40 =
    // 0.875, not 0.75.
    const double n = std::max<qsizetype>(1, clips.size());
    std::printf("total: queue %.2f s, bytes %.3f of the input, mean SSIM %.4f; bare crf 23 %.2f s, bytes %.3f, mean "
                "SSIM %.4f; time ratio queue/bare %.2f\n",
                queueSeconds, queueTotal / inTotal, queueSsim / n, bareSeconds, bareTotal / inTotal, bareSsim / n,
                queueSeconds / bareSeconds);
    return 0;
}
