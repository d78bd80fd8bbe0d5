// The animation routes on recordings of the sizes people make: the time and the
// peak memory of the program, its readers and its tools together (resident
// memory of this process and every process under it, summed, sampled every
// 20 ms), in total and per frame, beside gifski alone on the same frames
// (already written out as PNGs, which the routes make themselves).
// Arguments: "size:frames" cases (e.g. 1920x1080:200); without any, 200 frames
// of 1920 × 1080, 600 of 1280 × 720 and 100 of 3840 × 2160. Routes with
// --routes gif-gif,gif-webp,gif-png,webp-webp,webp-png,png-webp (all without).
#include "benchmeasures.h"
#include "core/apngcoder.h"
#include "core/webpcoder.h"
#include "gifcompressprocess.h"
#include "jobs/commandlinehelper.h"
#include "jobs/job.h"
#include "jobs/runcontext.h"
#include "jobs/toolprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include <unistd.h>

namespace {

using BenchMeasures::run;

// Resident bytes of this process and all below it, summed.
qint64 treeResidentBytes()
{
    // Both tables are filled from the whole of /proc before anything is summed, because a child
    // may be listed before its parent and the walk up needs every link.
    QHash<qint64, qint64> parentOf;
    QHash<qint64, qint64> resident;
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        // A process may end between the listing and these reads; it is then left out of this
        // sample.
        QFile stat("/proc/" + entry + "/stat");
        QFile statm("/proc/" + entry + "/statm");
        if (!stat.open(QIODevice::ReadOnly) || !statm.open(QIODevice::ReadOnly))
            continue;
        // Skipping the bracket and the space after it leaves the state as field 0 and the parent's
        // pid as field 1: "42 (my tool) S 7 …" becomes "S 7 …", so the parent is 7.
        const QByteArray line = stat.readAll();
        // The name in parentheses may hold spaces: the fields after its ')' are plain.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2)
            continue;
        parentOf.insert(pid, fields.at(1).toLongLong());
        // The second number in statm is resident pages, not bytes: 2560 pages of 4096 bytes make
        // 10485760 bytes. Pages shared by several processes count once for each of them.
        const QList<QByteArray> pages = statm.readAll().split(' ');
        if (pages.size() >= 2)
            resident.insert(pid, pages.at(1).toLongLong() * page);
    }
    const qint64 self = ::getpid();
    qint64 total = 0;
    for (auto it = resident.cbegin(); it != resident.cend(); ++it) {
        // Climbs from each process towards the root and counts it if this process is met on the
        // way, which includes this process itself. A parent missing from the table reads as 0 and
        // ends the climb.
        for (qint64 pid = it.key(); pid > 1; pid = parentOf.value(pid, 0)) {
            if (pid == self) {
                total += it.value();
                break;
            }
        }
    }
    return total;
}

// The work's wall time and the peak of treeResidentBytes() while it ran.
struct Measured
{
    // Whatever the work returned; the time and the peak are filled in for a failed run too.
    bool ok = false;
    double seconds = 0;
    double peakMB = 0;
};

// The work runs on the calling thread while a second thread samples. That thread belongs to this
// process, so its own small footprint is part of the figure.
Measured measure(const std::function<bool()> &work)
{
    std::atomic_bool done = false;
    std::atomic<qint64> peak = 0;
    std::thread sampler([&] {
        while (!done) {
            // Only this thread writes the peak, so a separate load and store lose nothing. The
            // pause comes on top of the time the scan takes, and a spike shorter than one round
            // can be missed.
            peak = std::max(peak.load(), treeResidentBytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    QElapsedTimer timer;
    timer.start();
    Measured measured;
    measured.ok = work();
    // Read before the join, so the sampler's last scan and sleep don't count as work.
    measured.seconds = timer.nsecsElapsed() / 1e9;
    // Must come before the join: the sampler leaves its loop only once it sees this flag.
    done = true;
    sampler.join();
    measured.peakMB = peak / 1048576.0;
    return measured;
}

// ffmpeg's moving test picture, written as the input format without any
// step that holds every frame.
QString makeInput(const QString &dir, const QString &format, QSize size, int frames)
{
    // Ten pictures a second, so 200 frames are 20 seconds of recording.
    const QString source = QString("testsrc2=size=%1x%2:rate=10").arg(size.width()).arg(size.height());
    QStringList arguments {"-nostdin", "-v", "error", "-y",        "-f",
                           "lavfi",    "-i", source,  "-frames:v", QString::number(frames)};
    QString out;
    if (format == "gif") {
        out = QDir(dir).filePath("in.gif");
        // With offsetting off, ffmpeg writes each GIF picture at full size instead of cropping it
        // to the part that changed.
        arguments << "-gifflags"
                  << "-offsetting" << out;
    } else if (format == "webp") {
        out = QDir(dir).filePath("in.webp");
        arguments << "-c:v"
                  << "libwebp_anim"
                  << "-lossless"
                  << "0"
                  << "-q:v"
                  << "80"
                  << "-loop"
                  << "0" << out;
    } else {
        out = QDir(dir).filePath("in.png");
        // The format is named outright because ffmpeg would take the .png ending for still images.
        // Zero plays means endless looping.
        arguments << "-plays"
                  << "0"
                  << "-f"
                  << "apng" << out;
    }
    // An empty path tells main that the input could not be made.
    return run("ffmpeg", arguments) ? out : QString();
}

// Gives false for a process that could not be set up, one that failed to run and a tool that ended
// with a nonzero exit code; the first two also print their reason.
bool gifRoute(const QString &input, const QString &outDir, const RunContext &context)
{
    // Keep this object until the end of the function: the plain pointer below borrows the process
    // it holds.
    const BenchGif::Route route = BenchGif::compressProcess(input, outDir, VideoQuality::high(), context);
    ToolProcess *process = route.process.get();
    if (process->error()) {
        std::fprintf(stderr, "%s\n", qPrintable(process->error()->text));
        return false;
    }
    if (const std::optional<Failure> failure = process->run({})) {
        std::fprintf(stderr, "%s\n", qPrintable(failure->text));
        return false;
    }
    return process->exitCode() == 0;
}

// The ending of the output picks the coder: .webp goes to the WebP coder, anything else to the
// APNG coder. An empty result from either means success.
bool imageRoute(const QString &input, const QString &output)
{
    const std::optional<Failure> failure = output.endsWith(".webp")
        ? WebPCoder::shared().encode(input, output, ImageQuality::high, ImageSize::same, 100)
        : APNGCoder::encode(input, output, ImageSize::same, 100);
    if (failure)
        std::fprintf(stderr, "%s\n", qPrintable(failure->text));
    return !failure;
}

// Per-frame figures divide the totals: 200 frames in 10 s with a 400 MB peak print as 50.0 ms and
// 2.00 MB a frame.
void print(const char *route, QSize size, int frames, const Measured &m)
{
    std::printf("%-10s %5dx%-5d %5d | %s %8.1f s %7.1f ms/frame | peak %7.1f MB, %6.2f MB/frame\n", route, size.width(),
                size.height(), frames, m.ok ? "ok  " : "FAIL", m.seconds, m.seconds * 1000 / frames, m.peakMB,
                m.peakMB / frames);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<RunContext> tools = BenchGif::toolsOnPath();
    if (!tools)
        return 1;
    const RunContext &context = *tools;
    QStringList routes {"gif-gif", "gif-webp", "gif-png", "webp-webp", "webp-png", "png-webp"};
    QList<QPair<QSize, int>> cases;
    const QStringList arguments = app.arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The list is the argument after the flag, and the extra step of i keeps it from being
        // read as a case.
        if (arguments.at(i) == "--routes" && i + 1 < arguments.size()) {
            routes = arguments.at(++i).split(',');
            continue;
        }
        // "1920x1080:200" splits into 1920, 1080 and 200. Arguments that don't give exactly three
        // parts are passed over, and if no case remains the defaults apply.
        const QStringList parts = arguments.at(i).split(QRegularExpression("[x:]"));
        if (parts.size() == 3)
            cases.append({QSize(parts.at(0).toInt(), parts.at(1).toInt()), parts.at(2).toInt()});
    }
    if (cases.isEmpty())
        cases = {{{1920, 1080}, 200}, {{1280, 720}, 600}, {{3840, 2160}, 100}};
    std::printf("%-10s %11s %5s | %-4s %10s %17s | %s\n", "route", "size", "frames", "", "time", "", "peak memory");
    for (const auto &[size, frames] : cases) {
        // One folder for each case, deleted with its inputs and frames before the next case
        // begins, so the disk holds a single case at a time.
        QTemporaryDir dir;
        QHash<QString, QString> inputs;
        for (const QString &route : routes) {
            const QString from = route.section('-', 0, 0);
            const QString to = route.section('-', 1, 1);
            // Inputs are kept by format, so the three routes from GIF share one file. Making it
            // stays outside the measurement.
            if (!inputs.contains(from))
                inputs.insert(from, makeInput(dir.path(), from, size, frames));
            const QString input = inputs.value(from);
            if (input.isEmpty()) {
                std::fprintf(stderr, "could not make the %s input\n", qPrintable(from));
                return 1;
            }
            const QString outDir = dir.filePath("out-" + route);
            QDir().mkpath(outDir);
            // The GIF route is given a folder to write into, the image routes a complete file name
            // whose ending also selects the coder.
            const Measured m = to == "gif"
                ? measure([&] { return gifRoute(input, outDir, context); })
                : measure([&] { return imageRoute(input, QDir(outDir).filePath("out." + to)); });
            print(qPrintable(route), size, frames, m);
            QDir(outDir).removeRecursively();
        }
        // gifski alone on the frames, already written out.
        const QString frameDir = dir.filePath("frames");
        QDir().mkpath(frameDir);
        if (!run("ffmpeg",
                 {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                  QString("testsrc2=size=%1x%2:rate=10").arg(size.width()).arg(size.height()), "-frames:v",
                  QString::number(frames), QDir(frameDir).filePath("frame%06d.png")}))
            return 1;
        // The width is passed because gifski by itself scales large pictures down, which would
        // make its figures incomparable with the routes.
        QStringList gifski {"--fps", "10",      "--quality",
                            "90",    "--width", QString::number(size.width()),
                            "-q",    "-o",      dir.filePath("gifski.gif")};
        // These are bare names, so gifski has to run inside the frame folder. The zero-padded
        // numbers make name order the same as frame order.
        gifski << QDir(frameDir).entryList({"frame*.png"}, QDir::Files, QDir::Name);
        const Measured alone = measure([&] { return run(context.gifskiPath, gifski, frameDir); });
        print("gifski", size, frames, alone);
    }
    return 0;
}
