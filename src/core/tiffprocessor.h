#pragma once

#include "core/imageoptions.h"

#include <QString>

#include <optional>

// TIFF inputs whose output stays TIFF: drawn at the target size and written
// again with lossless compression that keeps colour.
class TIFFProcessor
{
public:
    // Absent on success, else the text to show for the job.
    static std::optional<QString>
    recompress(const QString &input, const QString &output, ImageQuality quality, ImageSize size, int sizeValue);
};
