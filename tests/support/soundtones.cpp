/*
 * Makes ffmpeg inputs whose channels each carry a sine of their own frequency, and tells from a
 * written track which of those tones each channel holds. Both directions rest on frequency():
 * input() builds its expressions from it and toneOf() its candidates, so a change there moves both
 * together. heard() asks ffprobe for the channel count, lets ffmpeg decode the track to raw floats
 * in a temporary folder, splits them by channel and judges each with toneOf(), which scores the
 * candidates through share().
 */
#include "support/soundtones.h"

#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = 48000;
constexpr int kLowTone = 80;
// The candidates end at channel 15, 2550 Hz; a later channel's tone has no candidate of its own.
constexpr int kMostChannels = 16;

// The power of one frequency in the samples, as a share of all their power: 1
// for a pure tone of that frequency (Goertzel's filter at that one frequency).
double share(const QList<double> &samples, int frequency)
{
    const double w = 2 * std::numbers::pi * frequency / kRate;
    const double coefficient = 2 * std::cos(w);
    double previous = 0;
    double beforePrevious = 0;
    double energy = 0;
    for (const double x : samples) {
        const double s = x + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = s;
        energy += x * x;
    }
    const double power
        = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // A sine of amplitude A over N samples gives a power near (A·N/2)² and an energy near N·A²/2,
    // so the factor 2/(N·energy) brings it to 1. Silence has no energy and would divide by zero.
    return energy > 0 ? 2 * power / (double(samples.size()) * energy) : 0;
}

int toneOf(const QList<double> &samples)
{
    double energy = 0;
    for (const double x : samples)
        energy += x * x;
    // Quieter than a hundredth of the made tones: silence, or an encoder's noise.
    if (samples.isEmpty() || std::sqrt(energy / double(samples.size())) < 0.001)
        return 0;
    QList<int> candidates {kLowTone};
    for (int i = 0; i < kMostChannels; ++i)
        candidates << SoundTones::frequency(i);
    int best = 0;
    double bestShare = 0;
    for (const int candidate : candidates) {
        const double s = share(samples, candidate);
        if (s > bestShare) {
            bestShare = s;
            best = candidate;
        }
    }
    // Two tones mixed give each about half.
    return bestShare > 0.7 ? best : 0;
}

} // namespace

int SoundTones::frequency(int channel, int lfe)
{
    return channel == lfe ? kLowTone : 300 + 150 * channel;
}

QStringList SoundTones::input(const QString &layout, int channels, double seconds, int lfe)
{
    QStringList tones;
    for (int i = 0; i < channels; ++i)
        tones << QString("0.125*sin(2*PI*%1*t)").arg(frequency(i, lfe));
    // aevalsrc takes one expression per channel, parted by "|", so the order of the tones is the
    // order of the channels.
    QString source = QString("aevalsrc=%1:s=%2:d=%3").arg(tones.join('|')).arg(kRate).arg(seconds);
    if (!layout.isEmpty())
        source += ":c=" + layout;
    return {"-f", "lavfi", "-i", source};
}

SoundTones::Heard SoundTones::heard(const QString &path, int track)
{
    QString output;
    if (!Fixtures::run("ffprobe",
                       {"-v", "error", "-select_streams", QString("a:%1").arg(track), "-show_entries",
                        "stream=channels", "-of", "csv=p=0", path},
                       &output))
        return {};
    // A transport stream lists its streams once more under its program.
    const int channels = output.section('\n', 0, 0).trimmed().toInt();
    // Removes the decoded file with its folder on every return, so it has to outlive the reading
    // below.
    QTemporaryDir dir;
    const QString raw = dir.filePath("sound.raw");
    if (channels <= 0
        || !Fixtures::run("ffmpeg",
                          {"-nostdin", "-v", "error", "-y", "-i", path, "-map", QString("0:a:%1").arg(track), "-ar",
                           QString::number(kRate), "-f", "f32le", "-c:a", "pcm_f32le", raw},
                          &output))
        return {};
    const QByteArray bytes = Fixtures::readFile(raw);
    // The check above keeps this divisor from being zero; the division drops an incomplete last
    // frame.
    const qsizetype frames = bytes.size() / qsizetype(sizeof(float) * channels);
    QList<QList<double>> samples(channels);
    for (qsizetype f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // The channels are interleaved: in stereo, frame 3 of channel 1 is float 7, at byte
            // 28.
            const char *at = bytes.constData() + (f * channels + c) * qsizetype(sizeof(float));
            samples[c] << double(qFromLittleEndian<float>(at));
        }
    }
    Heard heard;
    heard.seconds = double(frames) / kRate;
    for (const QList<double> &channel : samples)
        heard.tones << toneOf(channel);
    return heard;
}
