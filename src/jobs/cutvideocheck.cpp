/*
 * Finds out whether a video or GIF job's input is cut and whether its output falls short of that
 * input, and words the failure for the user. Before the encode, inputFailure turns the result of a
 * structure check into a reason. After it, outputFailure measures the same track in both files
 * and, if isClearlyShort agrees, tries to decode the input inside the gap to decide between
 * blaming the input and blaming the conversion. No state is kept between the calls, and an empty
 * result also covers cases where there was nothing to measure.
 */
#include "jobs/cutvideocheck.h"

#include "core/mediaprobes.h"
#include "jobs/job.h"
#include "jobs/outputtype.h"
#include "platform/integrity/videointegrity.h"
#include "platform/mediainfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// This share outweighs the two frames on longer videos: at 25 frames per second two frames are
// 0.08 s, so 1 % takes over from 8 s on.
constexpr double kToleranceShare = 0.01;
constexpr int kToleranceFrames = 2;
// The packets of a film are read, not decoded: a long one takes seconds.
constexpr int kMeasureTimeoutMs = 120000;

// inputFailure also compares these texts to see whether two times read alike, so another number of
// decimals would change which reason it gives.
QString seconds(double value)
{
    return QLocale().toString(value, 'f', 1);
}

QString inputName(const Job &job)
{
    return QFileInfo(job.inputFileURL().toLocalFile()).fileName();
}

Failure endsAt(const Job &job, double held, double stated)
{
    // Passing all three values to one arg call replaces the places in a single pass, so a file
    // name that contains “%2” is left as it is.
    return Failure {FailureKind::damaged,
                    QCoreApplication::translate("CutVideoCheck",
                                                "“%1” cannot be read as a whole video: its data ends at %2 s of %3 s")
                        .arg(inputName(job), seconds(held), seconds(stated))};
}

// The returned text still holds its “%1”, which inputFailure fills with the file name. Each case
// spells out its whole sentence because the translation tools collect literals, not texts put
// together at run time.
QString missingText(VideoCut::Missing missing)
{
    // With no default case, a compiler that warns about unhandled enumerators points here when
    // Missing gains a value.
    switch (missing) {
    case VideoCut::Missing::index:
        return QCoreApplication::translate("CutVideoCheck",
                                           "“%1” cannot be read as a whole video: its data ends before its index does");
    case VideoCut::Missing::tags:
        return QCoreApplication::translate("CutVideoCheck",
                                           "“%1” cannot be read as a whole video: its data ends before its tags do");
    case VideoCut::Missing::section:
        return QCoreApplication::translate(
            "CutVideoCheck",
            "“%1” cannot be read as a whole video: a part of it runs past the end of the "
            "file");
    case VideoCut::Missing::packet:
        return QCoreApplication::translate("CutVideoCheck",
                                           "“%1” cannot be read as a whole video: its last packet is cut off");
    case VideoCut::Missing::pack:
        return QCoreApplication::translate("CutVideoCheck",
                                           "“%1” cannot be read as a whole video: its last pack is cut off");
    case VideoCut::Missing::cluster:
        return QCoreApplication::translate("CutVideoCheck",
                                           "“%1” cannot be read as a whole video: its last cluster is cut off");
    case VideoCut::Missing::fragments:
        return QCoreApplication::translate("CutVideoCheck",
                                           "“%1” cannot be read as a whole video: fragments it lists are missing");
    case VideoCut::Missing::frames:
        return QCoreApplication::translate("CutVideoCheck",
                                           "“%1” cannot be read as a whole video: frames its header counts are "
                                           "missing");
    case VideoCut::Missing::tag:
        return QCoreApplication::translate("CutVideoCheck",
                                           "“%1” cannot be read as a whole video: its last tag is cut off");
    case VideoCut::Missing::size:
        return QCoreApplication::translate("CutVideoCheck",
                                           "“%1” cannot be read as a whole video: it is shorter than the size it "
                                           "states");
    case VideoCut::Missing::dataPackets:
        return QCoreApplication::translate("CutVideoCheck",
                                           "“%1” cannot be read as a whole video: data packets it counts are "
                                           "missing");
    }
    return {};
}

// The input reads on where the output stops: the tool lost the rest.
Failure cutShort(const Job &job, double held, double whole)
{
    // The places are numbered in another order than in endsAt: output length, name, then input
    // length.
    return Failure {FailureKind::cutShort,
                    QCoreApplication::translate("CutVideoCheck",
                                                "The converted file is %1 s long, but “%2” is %3 s: the conversion "
                                                "stopped short, so it was not kept")
                        .arg(seconds(held), inputName(job), seconds(whole))};
}

// Only a job with both a start and an end counts as trimmed. With just one of them set, its output
// is measured against the whole input.
bool isTrimmed(const OutputType &type)
{
    if (const OutputType::Gif *gif = type.gif())
        return gif->startTime && gif->endTime;
    const OutputType::Video *video = type.video();
    return video && video->startTime && video->endTime;
}

} // namespace

bool CutVideoCheck::applies(const OutputType &type)
{
    return type.kind() == OutputType::Kind::video || type.kind() == OutputType::Kind::gif;
}

bool CutVideoCheck::isClearlyShort(double held, double expected, double frameSeconds)
{
    // Lengths that are not finite, or an input without any length, give nothing to compare with,
    // so the answer is no.
    if (!std::isfinite(held) || !std::isfinite(expected) || expected <= 0)
        return false;
    // An unusable or negative frame length adds no tolerance of its own, which leaves the 1 %
    // share.
    const double frames = std::isfinite(frameSeconds) ? kToleranceFrames * std::max(frameSeconds, 0.0) : 0;
    // For 100 s expected and frames of 0.04 s the larger tolerance is 1 s, so anything under 99 s
    // is short. For 4 s expected it is the two frames, 0.08 s, and the limit lies at 3.92 s.
    return held < expected - std::max(frames, expected * kToleranceShare);
}

std::optional<Failure> CutVideoCheck::inputFailure(const Job &job, const std::atomic_bool *cancel)
{
    if (!applies(job.outputType()))
        return std::nullopt;
    // The check is handed a callback to ask about cancelling; without a flag the callback answers
    // false.
    const std::optional<VideoCut> cut = VideoIntegrity::checkCancellable(job.inputFileURL().toLocalFile(), [cancel] {
                                            return cancel && *cancel;
                                        }).cut;
    if (!cut)
        return std::nullopt;
    // Without both times, or with times that read alike (every sample there, the
    // index not), the reason names what the structure shows missing.
    if (cut->dataEndSeconds && cut->statedSeconds && seconds(*cut->dataEndSeconds) != seconds(*cut->statedSeconds))
        return endsAt(job, *cut->dataEndSeconds, *cut->statedSeconds);
    return Failure {FailureKind::damaged, missingText(cut->missing).arg(inputName(job))};
}

std::optional<Failure>
CutVideoCheck::outputFailure(const Job &job, const QString &output, const std::optional<MediaInfo> &info)
{
    const OutputType type = job.outputType();
    // A trimmed output is meant to be shorter than its input, so measuring it would report a
    // failure that is none.
    if (!applies(type) || isTrimmed(type))
        return std::nullopt;
    const OutputType::Video *video = type.video();
    // An MP3 holds no picture to measure. A GIF job has no video settings, so it falls through to
    // the picture.
    const MediaInfo::Track track
        = video && video->videoFormat == VideoFormat::mp3 ? MediaInfo::Track::sound : MediaInfo::Track::picture;
    const QString in = job.inputFileURL().toLocalFile();
    // Sound whose stated times are misplaced is encoded by its samples: its length is theirs.
    const bool bySamples = track == MediaInfo::Track::sound && MediaProbes::hasMisplacedSoundTimes(info);
    const std::optional<MediaInfo::TrackSpan> input = bySamples
        ? MediaInfo::decodedSoundSpan(in, nullptr, kMeasureTimeoutMs)
        : MediaInfo::trackSpan(in, track, nullptr, kMeasureTimeoutMs);
    if (!input)
        return std::nullopt; // nothing of that kind to measure against
    // An output whose track cannot be measured does not end the check as such an input does: it
    // goes on with a default span.
    const MediaInfo::TrackSpan held
        = MediaInfo::trackSpan(output, track, nullptr, kMeasureTimeoutMs).value_or(MediaInfo::TrackSpan {});
    // The coarser of the two files sets the tolerance: with input frames of 0.04 s and output
    // frames of 0.1 s, two frames allow 0.2 s.
    const double frame = std::max(input->packetSeconds, held.packetSeconds);
    if (!isClearlyShort(held.seconds, input->seconds, frame))
        return std::nullopt;
    if (bySamples) // the samples past the output's end were decoded
        return cutShort(job, held.seconds, input->seconds);
    // Whether the input decodes halfway into what the output lacks tells whose the fault is.
    const double missing = (held.seconds + input->seconds) / 2;
    // With 40 s held of 100 s, the input is tried at 70 s. If it decodes there, the conversion
    // stopped short; if not, or if the probe gives no answer, the input is named as ending at 40
    // s.
    if (MediaInfo::decodesBeyond(in, track, missing, nullptr, kMeasureTimeoutMs).value_or(false))
        return cutShort(job, held.seconds, input->seconds);
    return endsAt(job, held.seconds, input->seconds);
}
