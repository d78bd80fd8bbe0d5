/*
 * Lists the encodings of a few WebM samples and has ffmpeg write them. Each entry of all() pairs a
 * file name with the arguments that make() puts between the two generated inputs and the output,
 * so codec, timing and live writing combine by joining lists.
 */
#include "support/streamedsamples.h"

#include "support/fixtures.h"

#include <QDir>

namespace StreamedSamples {

namespace {

// The first 30 frames at 25 a second, the rest 0.08 s apart.
const QStringList kVariableRate {"-vf", "setpts='if(lt(N,30),N/25,1.2+(N-30)*0.08)/TB'", "-fps_mode", "vfr"};
const QStringList kVp8 {"-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8", "-b:v", "2M"};
const QStringList kVp9 {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-b:v", "2M"};
const QStringList kLiveOpus {"-c:a", "libopus", "-live", "1"};

} // namespace

QList<Sample> all()
{
    // In the variable ones, frames 29, 30 and 31 fall at 1.16, 1.2 and 1.28 s: the gap doubles
    // from 0.04 to 0.08 s while the times keep rising.
    return {
        {"livevp8.webm", kVp8 + kLiveOpus},
        {"variablevp9.webm", kVariableRate + kVp9 + QStringList {"-c:a", "libopus"}},
        {"variablelivevp9.webm", kVariableRate + kVp9 + kLiveOpus},
    };
}

QString make(const QString &dir, const Sample &sample)
{
    const QString path = QDir(dir).filePath(sample.name);
    const QStringList sources {"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=3",
                               "-f", "lavfi", "-i", "sine=duration=3:sample_rate=48000"};
    QString output;
    if (!Fixtures::run("ffmpeg",
                       QStringList {"-nostdin", "-loglevel", "error", "-y"} + sources + sample.encoding
                           + QStringList {"-f", "webm", path},
                       &output)) {
        qWarning("ffmpeg could not write %s: %s", qPrintable(sample.name), qPrintable(output));
        return {};
    }
    return path;
}

} // namespace StreamedSamples
