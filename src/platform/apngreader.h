#pragma once

#include <QImage>
#include <QString>

#include <functional>

// The frames of an animated PNG (APNG), which Qt's PNG reader shows as a still
// image: each frame's data is wrapped as a PNG of its own for Qt to decode and
// then drawn onto the canvas with the frame's blend and dispose rules.
class ApngReader
{
public:
    // Every frame of the file, each the whole canvas as shown, handed to `take`
    // with how long it stays (ms) until `take` says stop. `loopCount` gets how
    // often it plays (0: for ever) before the first frame. False when the file is
    // no animated PNG or a frame does not decode, with a reason that names the
    // file by its name only.
    static bool readFrames(const QString &path,
                           int *loopCount,
                           const std::function<bool(const QImage &frame, int durationMs)> &take,
                           QString *error = nullptr);
};
