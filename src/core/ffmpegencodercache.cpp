/*
 * Answers which encoders an ffmpeg offers by running it and keeping the parsed names per path. A
 * lookup tries the stored sets first; on a miss it runs the program, parses its standard output
 * and stores the result, even an empty one.
 */
#include "core/ffmpegencodercache.h"

#include "core/processrunner.h"

#include <QMutexLocker>
#include <QStringDecoder>

FFmpegEncoderCache &FFmpegEncoderCache::shared()
{
    // Never deleted, so callers still running at process exit find it intact.
    static FFmpegEncoderCache *instance = new FFmpegEncoderCache();
    return *instance;
}

QSet<QString> FFmpegEncoderCache::encoders(const QString &ffmpegPath)
{
    {
        QMutexLocker lock(&m_lock);
        const auto found = m_encodersByPath.constFind(ffmpegPath);
        if (found != m_encodersByPath.constEnd())
            return *found;
    }

    QSet<QString> listed;
    QProcess process;
    process.setProgram(ffmpegPath);
    process.setArguments({QStringLiteral("-hide_banner"), QStringLiteral("-encoders")});
    process.setStandardErrorFile(QProcess::nullDevice());
    ProcessRunner::Options options;
    options.timeoutMs = ListingTimeoutMs;
    const ProcessRunner::Result result = ProcessRunner::run(process, options);
    // Other outcomes, a timeout included, still have their output parsed.
    if (result.outcome != ProcessRunner::Outcome::failedToStart) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Default);
        listed = parseListing(decoder.decode(result.standardOutput));
    }

    // Two threads missing the same path may both run ffmpeg; the later insert replaces the
    // earlier.
    QMutexLocker lock(&m_lock);
    m_encodersByPath.insert(ffmpegPath, listed);
    return listed;
}

QSet<QString> FFmpegEncoderCache::parseListing(const QString &text)
{
    QSet<QString> names;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // " V....D libx264 H.264" splits into "V....D", "libx264", "H.264".
        const QStringList pieces = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The first column holds six capability flags, such as "V....D".
        if (pieces.size() >= 2 && pieces.at(0).size() == 6)
            names.insert(pieces.at(1));
    }
    return names;
}
