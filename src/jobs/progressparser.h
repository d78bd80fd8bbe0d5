#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Turns a chunk of a tool's progress output into a fraction of the job:
// ffmpeg's "time=" on standard error for videos, gifski's bar of "#" and "."
// on standard output for GIFs.
class ProgressParser
{
public:
    enum class Kind { video, gif, other };

    // Nothing when the chunk tells nothing. The GIF ratio may be undefined (no bar
    // characters); clamp() turns that into 0.
    static std::optional<double> parseChunk(Kind kind,
                                            const QByteArray &chunk,
                                            double duration,
                                            std::optional<double> startSeconds,
                                            std::optional<double> endSeconds);

    // 0...1; not a number gives 0.
    static double clamp(double value);

    // The job's status text after a published value; nothing leaves it as it is.
    static std::optional<QString> statusText(Kind kind, double value);
};
