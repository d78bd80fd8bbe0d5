#pragma once

#include "core/failure.h"
#include "core/imageoptions.h"

#include <QString>

#include <optional>

// Animations made into PNG (an animated WebP to PNG): an animated PNG with every
// frame, its duration and the loop count. pngquant and ffmpeg would write the
// first frame alone.
class APNGCoder
{
public:
    // Absent on success, else why the job failed.
    static std::optional<Failure> encode(const QString &input, const QString &output, ImageSize size, int sizeValue);
};
