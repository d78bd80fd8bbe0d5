#pragma once

#include "core/failure.h"
#include "core/imageoptions.h"

#include <QString>

#include <optional>

// SVG inputs, done in process: copied as they are, or drawn with librsvg at
// the target size and written as JPEG (on white) or PNG (transparency kept).
class SVGProcessor
{
public:
    // Reads the input and writes the output. Absent on success, else why the
    // job failed.
    static std::optional<Failure> process(const QString &input,
                                          const QString &output,
                                          ImageQuality quality,
                                          ImageFormat format,
                                          ImageSize size,
                                          int sizeValue);
};
