#pragma once

#include "core/failure.h"
#include "core/imageoptions.h"

#include <QString>

#include <optional>

// TIFF inputs whose output stays TIFF: drawn at the target size and written
// again with lossless compression that keeps colour.
class TIFFProcessor
{
public:
    // Absent on success, else why the job failed.
    static std::optional<Failure>
    recompress(const QString &input, const QString &output, ImageQuality quality, ImageSize size, int sizeValue);
};
