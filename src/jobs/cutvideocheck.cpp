#include "jobs/cutvideocheck.h"

#include "core/mediaprobes.h"
#include "jobs/job.h"
#include "jobs/outputtype.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kToleranceSeconds = 0.5;
constexpr double kToleranceShare = 0.05;
// The output was just written and is read from the cache, packets only: a long
// film takes seconds.
constexpr int kMeasureTimeoutMs = 120000;

QString seconds(double value)
{
    return QLocale().toString(value, 'f', 1);
}

} // namespace

bool CutVideoCheck::isClearlyShort(double held, double expected)
{
    if (!std::isfinite(held) || !std::isfinite(expected) || expected <= 0)
        return false;
    return held < expected - std::max(kToleranceSeconds, expected * kToleranceShare);
}

std::optional<Failure> CutVideoCheck::failure(const Job &job,
                                              const std::optional<MediaInfo> &inputInfo,
                                              const QString &output,
                                              bool readErrors)
{
    const OutputType type = job.outputType();
    if (!readErrors || (type.kind() != OutputType::Kind::video && type.kind() != OutputType::Kind::gif))
        return std::nullopt;
    const QString input = job.inputFileURL().toLocalFile();
    const double stated = MediaProbes::mediaDuration(input, inputInfo);
    if (!std::isfinite(stated) || stated <= 0)
        return std::nullopt;
    double start = 0;
    double end = stated;
    if (const OutputType::Video *video = type.video(); video && video->startTime && video->endTime) {
        start = std::clamp(*video->startTime, 0.0, stated);
        end = std::clamp(*video->endTime, start, stated);
    }
    // The packets, not the header: a GIF states no length, and what a muxer
    // writes in a header is what it was told, not what it wrote.
    const std::optional<double> held = MediaInfo::packetSpan(output, nullptr, kMeasureTimeoutMs);
    if (!held || !isClearlyShort(*held, end - start))
        return std::nullopt;
    return Failure {FailureKind::damaged,
                    QCoreApplication::translate("CutVideoCheck",
                                                "“%1” cannot be read as a whole video: its data ends at %2 s of %3 s")
                        .arg(QFileInfo(input).fileName(), seconds(start + *held), seconds(end))};
}
