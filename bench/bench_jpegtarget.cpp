// JPEG to a target size: the search of the main queue against one bare encode.
// For each photo and target (a share of the photo's size at the best scale)
// the queue runs the job with ffmpeg behind a wrapper that counts its starts;
// every scale is also encoded once bare, which gives the time of one encode,
// the best scale that fits (what the search has to find) and, replayed on those
// sizes, the encodes of a plain halving search from scale 16.
// Arguments: the photos; without any, six are made (four wallpapers of Debian's
// gnome-backgrounds when installed, and two generated textures).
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

#include <algorithm>
#include <cstdio>

namespace {

QString s_ffmpeg;

bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(s_ffmpeg, QStringList {"-nostdin", "-hide_banner", "-loglevel", "error", "-y"} + arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList makePhotos(const QString &dir)
{
    QStringList photos;
    for (const char *name : {"wood-l", "pixels-d", "adwaita-l", "truchet-l"}) {
        const QString source = QString("/usr/share/backgrounds/gnome/%1.webp").arg(name);
        const QString photo = QDir(dir).filePath(QString(name) + ".jpg");
        if (QFileInfo::exists(source) && ffmpeg({"-i", source, "-q:v", "1", photo}))
            photos << photo;
    }
    const QString fractal = QDir(dir).filePath("fractal.jpg");
    if (ffmpeg({"-f", "lavfi", "-i", "mandelbrot=size=2400x1600:end_scale=0.02,noise=alls=10:allf=u", "-frames:v", "1",
                "-q:v", "1", fractal}))
        photos << fractal;
    const QString grain = QDir(dir).filePath("grain.jpg");
    if (ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=3000x2000,noise=alls=20:allf=u,gblur=sigma=1", "-frames:v", "1",
                "-q:v", "1", grain}))
        photos << grain;
    return photos;
}

// The encodes of the halving search from 16 (lower 2, upper 31, a final encode).
int halvingEncodes(const QList<qint64> &sizes, double target)
{
    int lower = 2, upper = 31, sum = 33, encodes = 0;
    for (;;) {
        const int mid = sum / 2;
        ++encodes;
        const bool fits = target >= double(sizes[mid]);
        if (fits && mid <= lower)
            return encodes + 1;
        if (fits) {
            upper = mid - 1;
        } else if (mid >= upper) {
            return encodes + 1;
        } else {
            lower = mid + 1;
        }
        sum = lower + upper;
    }
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    s_ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    QTemporaryDir dir;
    QStringList photos;
    for (int i = 1; i < argc; ++i)
        photos << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    if (photos.isEmpty())
        photos = makePhotos(dir.path());

    const QString log = dir.filePath("starts");
    const QString wrapper = dir.filePath("bin/ffmpeg");
    QDir().mkpath(dir.filePath("bin"));
    QFile script(wrapper);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\necho start >> '" + log.toUtf8() + "'\nexec '" + s_ffmpeg.toUtf8() + "' \"$@\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    Defaults defaults(dir.filePath("bench.conf"));
    defaults.setValue("ffmpegPath", wrapper);
    JobManager manager(defaults);

    QList<double> encodes, halving, perEncode;
    int wrong = 0, overTarget = 0;
    std::printf("%-14s %6s %5s %5s | %7s %8s | %8s %6s\n", "photo", "share", "best", "found", "encodes", "halving",
                "time s", "x one");
    for (const QString &photo : photos) {
        // Every scale once, bare.
        QList<qint64> sizes(32, 0);
        QElapsedTimer timer;
        timer.start();
        const QString probe = dir.filePath("probe.jpg");
        for (int scale = 2; scale <= 31; ++scale) {
            ffmpeg({"-i", photo, "-q:v", QString::number(scale), "-update", "1", probe});
            sizes[scale] = QFileInfo(probe).size();
        }
        const double oneEncode = timer.nsecsElapsed() / 1e9 / 30;
        for (const double share : {1.2, 0.8, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1}) {
            const double target = std::floor(sizes[2] * share);
            int best = 31;
            for (int scale = 31; scale >= 2; --scale) {
                if (sizes[scale] <= target)
                    best = scale;
            }
            OutputType::Image options;
            options.imageQuality = ImageQuality::fileSize;
            options.targetFileSize = target;
            const QString input = dir.filePath("in/" + QFileInfo(photo).fileName());
            QDir().mkpath(dir.filePath("in"));
            QFile::remove(input);
            QFile::copy(photo, input);
            const JobPtr job = Job::create(QUrl::fromLocalFile(input), OutputType(options), OutputFolder::nested,
                                           QString(), QString(), QString(), false);
            QFile::remove(log);
            manager.setJobs({job});
            QSignalSpy ended(&manager, &JobManager::runEnded);
            timer.restart();
            manager.start();
            ended.wait(600000);
            const double seconds = timer.nsecsElapsed() / 1e9;
            QFile starts(log);
            starts.open(QIODevice::ReadOnly);
            const int count = starts.readAll().count('\n');
            const qint64 bytes = QFileInfo(job->outputFileURL().toLocalFile()).size();
            // The output is the one of the best fitting scale: its size says which one.
            int found = 0;
            for (int scale = 31; scale >= 2; --scale) {
                if (sizes[scale] == bytes)
                    found = scale;
            }
            wrong += found != best;
            overTarget += bytes > target && best != 31;
            const int plain = halvingEncodes(sizes, target);
            encodes << count;
            halving << plain;
            perEncode << seconds / oneEncode;
            std::printf("%-14s %6.2f %5d %5d | %7d %8d | %8.2f %6.1f%s\n", qPrintable(QFileInfo(photo).fileName()),
                        share, best, found, count, plain, seconds, seconds / oneEncode,
                        job->error() ? qPrintable("  error: " + *job->error()) : "");
            std::fflush(stdout);
            manager.reset();
        }
    }
    std::printf("encodes per job: median %.0f, worst %.0f (halving search: median %.0f, worst %.0f); time per job "
                "%.1f x one encode (median); answers other than the best fitting scale: %d; over the target: %d\n",
                median(encodes), *std::max_element(encodes.begin(), encodes.end()), median(halving),
                *std::max_element(halving.begin(), halving.end()), median(perEncode), wrong, overTarget);
    return 0;
}
