// Overhead of running a job's tool through CommandlineHelper and ToolProcess
// (probes, argument building, stream draining, progress parsing) against the
// bare tool started with the same arguments and its output thrown away.
// Usage: bench_processrunner [jobs per route, default 50]
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobprogress.h"
#include "jobs/runcontext.h"
#include "platform/defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Gives an empty string when the program is not on PATH; main relies on that to stop before
// measuring when gifski or pngquant is absent.
QString tool(const QString &name)
{
    // gifski comes from third_party/bin: put it on PATH as scripts/test does.
    return QStandardPaths::findExecutable(name);
}

// Makes one input with ffmpeg and gives false when ffmpeg does not start, takes longer than two
// minutes or exits with an error code. Its messages go straight to this program's error stream, so
// the cause of a failed input can be seen there.
bool make(const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(tool("ffmpeg"), QStringList {"-nostdin", "-loglevel", "error", "-y"} + arguments);
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

// The bare tool: started, waited for, output to the null device.
void bare(const QString &program, const QStringList &arguments)
{
    // With all three streams on the null device this side has no pipes to drain, so its time holds
    // starting the tool, its work and waiting for its end. That is the baseline from which the
    // runner's stream reading and parsing stand out.
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, arguments);
    // -1 waits without a time limit, so a slow encode is measured to its end and not cut off at
    // Qt's default of 30 seconds.
    p.waitForFinished(-1);
}

struct Figures
{
    double bareMs = 0;
    double buildMs = 0; // makeProcess, probes included
    double runMs = 0; // ToolProcess::run with progress read
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString(argv[1]).toInt() : 50;
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("settings.conf"));
    defaults.setValue("ffmpegPath", tool("ffmpeg"));
    defaults.setValue("pngquantPath", tool("pngquant"));
    defaults.setValue("gifskiPath", tool("gifski"));
    defaults.setValue("ghostscriptPath", tool("gs"));
    Defaults::shared().setValue("ffmpegPath", tool("ffmpeg"));
    // This manager never runs a queue here; it only supplies the run context that makeProcess
    // needs.
    JobManager manager(defaults);

    const QString video = dir.filePath("clip.mp4");
    const QString jpeg = dir.filePath("photo.jpg");
    const QString png = dir.filePath("picture.png");
    const QString pdf = dir.filePath("doc.pdf");
    // The && chain stops at the first input that cannot be made. The clip is 2 s at 25 frames a
    // second, so 50 frames, and serves both the video and the GIF route.
    bool ok = make({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=2", "-f", "lavfi", "-i",
                    "sine=duration=2", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-shortest", video})
        && make({"-f", "lavfi", "-i", "testsrc2=size=320x240", "-frames:v", "1", jpeg})
        && make({"-f", "lavfi", "-i", "testsrc2=size=320x240", "-frames:v", "1", png});
    QProcess gs;
    gs.start(tool("gs"),
             {"-q", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite", "-sOutputFile=" + pdf, "-c",
              "/Helvetica findfont 24 scalefont setfont 72 720 moveto (Bench) show showpage"});
    ok = ok && gs.waitForFinished() && gs.exitCode() == 0;
    // gifski and pngquant take no part in making the inputs, so their absence has to be tested
    // here; otherwise it would show only once their routes run.
    if (!ok || tool("gifski").isEmpty() || tool("pngquant").isEmpty()) {
        std::fprintf(stderr, "Error: could not make the inputs\n");
        return 1;
    }

    OutputType::Video mp4;
    OutputType::Gif gif;
    gif.fpsValue = 10;
    OutputType::Image jpegImage;
    OutputType::Image pngImage;
    OutputType::Image avif;
    avif.imageFormat = ImageFormat::avif;
    OutputType::PdfCompress pdfType;
    const QList<std::tuple<const char *, QString, OutputType>> routes {
        {"video (H.264, 2 s 320x240)", video, mp4}, {"gif (ffmpeg frames + gifski)", video, gif},
        {"jpeg (ffmpeg)", jpeg, jpegImage},         {"png (pngquant)", png, pngImage},
        {"avif (ffmpeg, libaom)", jpeg, avif},      {"pdf (ghostscript)", pdf, pdfType}};

    // Medians per job: build = makeProcess with its probes and the progress set-up;
    // run = ToolProcess::run with both streams drained and progress parsed.
    std::printf("%-30s %10s %10s %10s %12s %10s\n", "route", "bare ms", "build ms", "run ms", "overhead ms",
                "overhead");
    for (const auto &[name, input, type] : routes) {
        QList<double> bareTimes, buildTimes, runTimes;
        for (int i = 0; i < n; ++i) {
            const QString out = dir.filePath("out");
            // Each round begins with an empty output folder, so nothing from the round before is
            // there when the job is created and its process built.
            QDir(out).removeRecursively();
            QDir().mkpath(out);
            const JobPtr job
                = Job::create(QUrl::fromLocalFile(input), type, OutputFolder::custom, out, QString(), QString(), false);
            QElapsedTimer timer;
            timer.start();
            auto process = CommandlineHelper::makeProcess(*job, manager.runContext());
            ToolProcess::RunOptions options = JobProgress::attach(job, RunContext());
            // Replaces the progress callback with one that does nothing, so that the run time
            // holds the runner's work and not that of a receiver.
            options.progress = [](double) {};
            buildTimes << timer.nsecsElapsed() / 1e6;
            // Set when the job takes two programs: ffmpeg writes the frames first, then the main
            // program reads them. Program and arguments are also taken now, because on odd rounds
            // the bare side runs before the process does.
            const auto frames = process->frameExtraction();
            const QString program = process->program();
            const QStringList arguments = process->arguments();

            // The bare tool with the same arguments (for a GIF: the same two programs).
            auto runBare = [&] {
                // Removed before the clock starts, so the bare tool finds no earlier output and
                // the deletion is not timed.
                QFile::remove(job->outputFileURL().toLocalFile());
                QElapsedTimer bareTimer;
                bareTimer.start();
                if (frames) {
                    // The last ffmpeg argument is where the frames go, so its path gives the
                    // folder to create, list and delete. All three steps fall inside the timed
                    // span.
                    const QString folder = QFileInfo(frames->arguments.last()).path();
                    QDir().mkpath(folder);
                    bare(frames->ffmpegPath, frames->arguments);
                    const QDir frameDir(folder);
                    QStringList withFrames = arguments;
                    // Sorted by name, because the frames are passed on in this order, after the
                    // other arguments.
                    for (const QString &frame : frameDir.entryList({"frame*.png"}, QDir::Files, QDir::Name))
                        withFrames << frameDir.filePath(frame);
                    bare(program, withFrames);
                    QDir(folder).removeRecursively();
                } else {
                    bare(program, arguments);
                }
                bareTimes << bareTimer.nsecsElapsed() / 1e6;
            };
            // Alternate the order so that warm caches favour neither side.
            if (i % 2)
                runBare();
            // On odd rounds the bare run has just written this file; the runner must start without
            // it too. The clock restarts only afterwards.
            QFile::remove(job->outputFileURL().toLocalFile());
            timer.restart();
            // One failed job ends the whole benchmark, so no median includes a failed run.
            if (const auto error = process->run(options)) {
                std::fprintf(stderr, "Error: %s\n", qPrintable(error->text));
                return 1;
            }
            runTimes << timer.nsecsElapsed() / 1e6;
            if (i % 2 == 0)
                runBare();
        }
        // Takes a copy, so sorting leaves the caller's list alone. With an even count it gives the
        // upper middle value: for 50 times, index 25, the 26th smallest.
        auto median = [](QList<double> values) {
            std::sort(values.begin(), values.end());
            return values.at(values.size() / 2);
        };
        const double bareMs = median(bareTimes), buildMs = median(buildTimes), runMs = median(runTimes);
        // The three medians are taken separately, so this is not the median of each job's own
        // overhead. For example, bare 100 ms, build 5 ms and run 103 ms give 8 ms, printed as
        // 8.0%.
        const double overhead = buildMs + runMs - bareMs;
        std::printf("%-30s %10.1f %10.1f %10.1f %12.1f %9.1f%%\n", name, bareMs, buildMs, runMs, overhead,
                    100.0 * overhead / bareMs);
        std::fflush(stdout);
    }

    // The runner alone, on a program that does nothing: its own cost per job.
    {
        QList<double> bareTimes, runTimes;
        const QString program = QStandardPaths::findExecutable("true");
        // Four times the rounds of a route (200 by default), as each run is very short and a small
        // difference has to show.
        for (int i = 0; i < n * 4; ++i) {
            QElapsedTimer timer;
            timer.start();
            bare(program, {});
            bareTimes << timer.nsecsElapsed() / 1e6;
            ToolProcess process;
            process.setProgram(program);
            ToolProcess::RunOptions options;
            // A progress kind and a duration are set although the program prints nothing, so the
            // runner is configured as for a video job.
            options.progressKind = ProgressParser::Kind::video;
            options.duration = 10;
            options.progress = [](double) {};
            // Restarted after the process and its options are set up, so only run itself is timed,
            // as in the routes above.
            timer.restart();
            process.run(options);
            runTimes << timer.nsecsElapsed() / 1e6;
        }
        std::sort(bareTimes.begin(), bareTimes.end());
        std::sort(runTimes.begin(), runTimes.end());
        const double bareMs = bareTimes.at(bareTimes.size() / 2), runMs = runTimes.at(runTimes.size() / 2);
        std::printf("%-30s %10.2f %10s %10.2f %12.2f\n", "runner alone (/bin/true)", bareMs, "-", runMs,
                    runMs - bareMs);
    }
    return 0;
}
