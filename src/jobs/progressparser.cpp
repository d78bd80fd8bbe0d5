/*
 * Turns raw tool output into a fraction in two steps: parseChunk() computes a ratio that may fall
 * outside 0...1 or be undefined, and clamp() brings it into range. Nothing is kept between calls,
 * so each chunk is read by itself and a status cut in two is not joined.
 */
#include "jobs/progressparser.h"

#include "core/filehelpers.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

std::optional<double> ProgressParser::parseChunk(Kind kind,
                                                 const QByteArray &chunk,
                                                 double duration,
                                                 std::optional<double> startSeconds,
                                                 std::optional<double> endSeconds)
{
    if (kind == Kind::other)
        return std::nullopt;
    // The decoder is lazy: the conversion to QString does the decoding, so hasError() means
    // something only after it.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(chunk);
    if (decoder.hasError())
        return std::nullopt;

    if (kind == Kind::gif) {
        // The last bar of the chunk. gifski's closing "created out.gif" line has
        // no bar, and its dots must not read as a bar back at 0.
        static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]"));
        const QStringList lines = text.split(lineBreak, Qt::SkipEmptyParts);
        const auto bar = std::find_if(lines.crbegin(), lines.crend(),
                                      [](const QString &line) { return line.contains(QLatin1Char('#')); });
        if (bar == lines.crend())
            return std::nullopt;
        const double done = bar->count(QLatin1Char('#'));
        const double left = bar->count(QLatin1Char('.'));
        // The line found holds at least one "#", so the divisor is never 0; "###....." gives 3 / 8
        // = 0.375.
        return done / (left + done);
    }

    // ffmpeg ends its status lines with "\r", which the split at spaces keeps
    // inside a piece; only the first "time=" piece is tried.
    const QStringList pieces = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto found = std::find_if(pieces.cbegin(), pieces.cend(),
                                    [](const QString &piece) { return piece.startsWith(QLatin1String("time=")); });
    if (found == pieces.cend())
        return std::nullopt;
    const std::optional<double> seconds = ffmpegProgressSeconds(*found);
    if (!seconds)
        return std::nullopt;
    // With both bounds set the shorter span counts: 10 to 40 of a 60 second video gives 30, so 15
    // seconds done is 0.5. An end past the video cannot stretch it beyond the duration.
    double denominator = duration;
    if (startSeconds && endSeconds)
        denominator = std::min(duration, *endSeconds - *startSeconds);
    return *seconds / denominator;
}

double ProgressParser::clamp(double value)
{
    // Comparisons with NaN are false, so std::clamp would hand it back unchanged.
    if (std::isnan(value))
        return 0;
    return std::clamp(value, 0.0, 1.0);
}

std::optional<QString> ProgressParser::statusText(Kind kind, double value)
{
    switch (kind) {
    case Kind::video:
        return QCoreApplication::translate("ProgressParser", "Compressing");
    case Kind::gif:
        if (value > 0.01)
            return QCoreApplication::translate("ProgressParser", "Converting");
        return std::nullopt;
    case Kind::other:
        return std::nullopt;
    }
    return std::nullopt;
}
