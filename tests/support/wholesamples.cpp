/*
 * Runs ffmpeg to make short synthetic test clips whose timestamps are awkward on purpose. make()
 * picks a recipe by the sample's kind; each recipe joins argument lists in the order ffmpeg reads
 * them: inputs, encoder options, then output options and path. Trimmed and joined samples go
 * through intermediate files in the same folder, which are deleted once the sample is written.
 */
#include "support/wholesamples.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFile>

namespace WholeSamples {

namespace {

// The 33-bit clock of MPEG-TS runs over after this many seconds.
constexpr double kClockWrap = 8589934592.0 / 90000;

// -y overwrites an existing output without asking, and -nostdin keeps ffmpeg from reading the
// test's own input.
bool ffmpeg(const QStringList &arguments)
{
    return Fixtures::run("ffmpeg", QStringList {"-nostdin", "-loglevel", "error", "-y"} + arguments);
}

// Picture and tone are two separate inputs of equal length, so neither track outlasts the other in
// the source.
QStringList sources(double seconds)
{
    return {"-f", "lavfi", "-i", QString("testsrc=size=160x120:rate=10:duration=%1").arg(seconds),
            "-f", "lavfi", "-i", QString("sine=frequency=440:duration=%1").arg(seconds)};
}

// The interval counts frames: 20 at the source's 10 frames a second puts a key frame every 2 s.
QStringList h264(int keyInterval, int reordered = 0)
{
    // No extra key frames at scene changes: the pre-roll is what the interval makes it.
    // clang-format off
    return {"-c:v", "libx264", "-preset", "ultrafast", "-g", QString::number(keyInterval),
            "-bf", QString::number(reordered), "-sc_threshold", "0", "-c:a", "aac", "-b:a", "32k"};
    // clang-format on
}

// A stream copy can only start at a key frame. With one every 2 s, a cut at 2.3 begins at 2.0 and
// carries 0.3 s of pre-roll.
bool makeTrimmed(const QString &dir, const Sample &sample, const QString &path)
{
    const QString source = QDir(dir).filePath("source-" + QFileInfo(sample.name).completeBaseName() + ".mp4");
    return ffmpeg(sources(sample.source) + h264(sample.keyInterval, sample.reordered) + QStringList {source})
        && ffmpeg({"-ss", QString::number(sample.trimAt), "-i", source, "-c", "copy", path}) && QFile::remove(source);
}

// MPEG-TS is a run of self-contained packets, so appending one file's bytes to another's gives a
// playable stream. For 8 s, each part lasts 4 s.
bool makeJoined(const QString &dir, const Sample &sample, const QString &path)
{
    const double half = sample.seconds / 2;
    const QString first = QDir(dir).filePath("first.ts");
    const QString second = QDir(dir).filePath("second.ts");
    if (!ffmpeg(sources(half) + h264(sample.keyInterval) + QStringList {first})
        || !ffmpeg(sources(half) + h264(sample.keyInterval) + QStringList {"-output_ts_offset", "60", second}))
        return false;
    const bool written = Fixtures::writeFile(path, Fixtures::readFile(first) + Fixtures::readFile(second));
    return written && QFile::remove(first) && QFile::remove(second);
}

} // namespace

QList<Sample> all()
{
    // For trimmed rows the presented length must equal source minus trimAt: 10 - 2.3 = 7.7, and 15
    // - 4.1 = 10.9.
    return {
        {"trimmed.mp4", Kind::trimmed, 7.7, 10, 2.3},
        {"trimmed.mov", Kind::trimmed, 7.7, 10, 2.3},
        // Key frames every 3 s: 1.1 s of pre-roll before the first frame shown.
        {"trimmedlong.mp4", Kind::trimmed, 10.9, 15, 4.1, 30},
        // Reordered frames: hidden pre-roll packets come between the shown ones.
        {"trimmedreordered.mp4", Kind::trimmed, 7.7, 10, 2.3, 20, 3},
        {"trimmedreordered.mov", Kind::trimmed, 7.7, 10, 2.3, 20, 3},
        {"joined.ts", Kind::joined, 8},
        {"wrapped.ts", Kind::wrapped, 6},
        {"untimed.mpg", Kind::untimed, 3},
        {"intra.mkv", Kind::intra, 8},
    };
}

QString make(const QString &dir, const Sample &sample)
{
    const QString path = QDir(dir).filePath(sample.name);
    bool made = false;
    switch (sample.kind) {
    case Kind::trimmed:
        made = makeTrimmed(dir, sample, path);
        break;
    case Kind::joined:
        made = makeJoined(dir, sample, path);
        break;
    // The clock wraps at about 95443.718 s; for the 6 s sample the offset is 95439.318, which
    // leaves 3 s of content on each side.
    case Kind::wrapped:
        // ffmpeg's muxer starts the clock 1.4 s on: the wrap falls halfway.
        made = ffmpeg(
            sources(sample.seconds) + h264(sample.keyInterval)
            + QStringList {"-output_ts_offset", QString::number(kClockWrap - 1.4 - sample.seconds / 2, 'f', 3), path});
        break;
    // The later -c:a mp2 overrides the aac that h264() asks for, as ffmpeg takes the last of a
    // repeated option.
    case Kind::untimed:
        made = ffmpeg(sources(sample.seconds) + h264(sample.keyInterval)
                      + QStringList {"-c:a", "mp2", "-f", "mpeg", path});
        break;
    case Kind::intra:
        made = ffmpeg(sources(sample.seconds) + QStringList {"-c:v", "mjpeg", "-q:v", "1", "-c:a", "aac", path});
        break;
    }
    if (!made) {
        qWarning("Could not make %s", qPrintable(sample.name));
        return {};
    }
    return path;
}

} // namespace WholeSamples
