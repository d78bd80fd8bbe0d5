// The GIF route against the sampling of the previous release. Each GIF is
// encoded once by the route (its pictures once each, delays written after) and
// once as the previous release did: ffmpeg took frames at one rate that divides
// every delay (at most 50 a second) and gifski encoded all of them at that rate.
// Both at gifski quality 70 ("Good"). Prints per GIF and in total the wall time
// and the output's bytes of both.
// Arguments: the GIFs to run; without any, GIFs with even and uneven delays are
// made with ffmpeg's test sources and ImageMagick.
#include "benchmeasures.h"
#include "gifcompressprocess.h"
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/runcontext.h"
#include "jobs/toolprocess.h"
#include "platform/giftiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

using BenchMeasures::run;

struct Made
{
    const char *name;
    QString source; // an ffmpeg lavfi source
    QList<int> delays; // centiseconds, repeated up to `frames`
    int frames;
};

// ffmpeg's frames of the source, made one GIF by ImageMagick with a delay each.
QString makeGif(const QString &dir, const Made &made)
{
    const QString frames = QDir(dir).filePath(QString(made.name) + "-frames");
    QDir().mkpath(frames);
    if (!run("ffmpeg",
             {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", made.source, "-frames:v",
              QString::number(made.frames), QDir(frames).filePath("%04d.png")}))
        return {};
    QStringList arguments;
    for (int i = 0; i < made.frames; ++i)
        arguments << "-delay" << QString::number(made.delays.at(i % made.delays.size()))
                  << QDir(frames).filePath(QString("%1.png").arg(i + 1, 4, 10, QLatin1Char('0')));
    const QString out = QDir(dir).filePath(QString(made.name) + ".gif");
    arguments << "-layers"
              << "OptimizeFrame"
              << "-loop"
              << "0" << out;
    return run("convert", arguments) ? out : QString();
}

// The previous release's rate: one step of the longest length dividing every shown delay.
int samplingRate(const QList<int> &delays)
{
    for (const int step : {100, 50, 25, 20, 10, 5, 4}) {
        if (std::all_of(delays.cbegin(), delays.cend(), [step](int d) { return GifTiming::shownDelay(d) % step == 0; }))
            return 100 / step;
    }
    return 50;
}

qint64 sampled(const QString &gif, const QString &out, const QString &gifski)
{
    QTemporaryDir frames;
    const int rate = samplingRate(GifTiming::read(gif)->delays);
    if (!run("ffmpeg",
             {"-nostdin", "-v", "error", "-y", "-i", gif, "-vf", QString("fps=%1").arg(rate),
              QDir(frames.path()).filePath("frame%06d.png")}))
        return -1;
    QStringList arguments {"--fps", QString::number(rate), "--repeat", "0", "--quality", "70", "-q", "-o", out};
    arguments << QDir(frames.path()).entryList({"frame*.png"}, QDir::Files, QDir::Name);
    return run(gifski, arguments, frames.path()) ? QFileInfo(out).size() : -1;
}

// The route's encode, from its first program on (the previous release read the
// input's frames and timing before it too).
qint64 routed(const QString &gif, const QString &outDir, const RunContext &context, double *seconds)
{
    const auto [job, process] = BenchGif::compressProcess(gif, outDir, VideoQuality::good(), context);
    QElapsedTimer timer;
    timer.start();
    const bool failed = process->error() || process->run({}) || process->exitCode() != 0;
    *seconds = timer.nsecsElapsed() / 1e9;
    if (failed)
        return -1;
    return QFileInfo(job->outputFileURL().toLocalFile()).size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const std::optional<RunContext> tools = BenchGif::toolsOnPath();
    if (!tools)
        return 1;
    const RunContext &context = *tools;
    QStringList gifs = app.arguments().mid(1);
    if (gifs.isEmpty()) {
        const QList<Made> made {
            {"even-25fps-480", "testsrc2=size=480x270:rate=25", {4}, 75},
            {"even-10fps-fractal", "mandelbrot=size=320x240:rate=10", {10}, 40},
            {"even-holds-1s", "testsrc=size=400x300:rate=1", {100}, 12},
            {"uneven-screencast-50fps", "testsrc2=size=640x360:rate=50", {2, 3, 2, 3, 7}, 60},
            {"uneven-emoticon", "life=size=120x120:rate=10:mold=10", {100, 20, 50, 200, 20, 50, 10, 15, 10, 70}, 10},
            {"uneven-spinner", "cellauto=size=160x160:rate=20:rule=30", {4, 6, 4, 6, 150}, 25},
            {"uneven-slides", "testsrc=size=640x400:rate=1", {300, 5, 5, 5, 120, 3, 250}, 21},
            {"uneven-odd-delays", "smptebars=size=320x240:rate=10,noise=alls=8:allf=t", {60, 5, 12, 15, 35, 5}, 30},
        };
        for (const Made &m : made) {
            const QString gif = makeGif(dir.path(), m);
            if (gif.isEmpty()) {
                std::fprintf(stderr, "could not make %s\n", m.name);
                return 1;
            }
            gifs << gif;
        }
    }
    std::printf("%-28s %6s %9s | %9s %8s | %9s %8s | %6s %6s\n", "GIF", "frames", "bytes", "sampled", "s", "route", "s",
                "time", "bytes");
    double sampledTime = 0, routeTime = 0;
    qint64 sampledBytes = 0, routeBytes = 0;
    for (const QString &gif : gifs) {
        QElapsedTimer timer;
        timer.start();
        const qint64 before = sampled(gif, dir.filePath("sampled.gif"), context.gifskiPath);
        const double beforeSeconds = timer.nsecsElapsed() / 1e9;
        double afterSeconds = 0;
        const qint64 after = routed(gif, dir.filePath("route"), context, &afterSeconds);
        sampledTime += beforeSeconds;
        routeTime += afterSeconds;
        sampledBytes += before;
        routeBytes += after;
        std::printf("%-28s %6lld %9lld | %9lld %8.2f | %9lld %8.2f | %6.2f %6.2f\n",
                    qPrintable(QFileInfo(gif).completeBaseName()), qlonglong(GifTiming::read(gif)->delays.size()),
                    qlonglong(QFileInfo(gif).size()), qlonglong(before), beforeSeconds, qlonglong(after), afterSeconds,
                    afterSeconds / beforeSeconds, double(after) / double(before));
        std::fflush(stdout);
        QDir(dir.filePath("route")).removeRecursively();
    }
    std::printf("total: sampled %lld bytes in %.2f s, route %lld bytes in %.2f s (time x%.2f, bytes x%.2f)\n",
                qlonglong(sampledBytes), sampledTime, qlonglong(routeBytes), routeTime, routeTime / sampledTime,
                double(routeBytes) / double(sampledBytes));
    return 0;
}
