#pragma once

#include "core/failure.h"
#include "core/imageoptions.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// Jobs whose output is WebP: the input decoded, drawn at the target size and
// encoded lossily with libwebp; an animated input keeps every frame.
class WebPCoder
{
public:
    static WebPCoder &shared();

    // Absent on success, else why the job failed.
    std::optional<Failure>
    encode(const QString &input, const QString &output, ImageQuality quality, ImageSize size, int sizeValue) const;

    // The encoder alone, for other callers: an image and a quality of 0…1 give
    // the file bytes, or empty when libwebp cannot encode it.
    static QByteArray encodedData(const QImage &image, double quality);

private:
    WebPCoder() = default;
    // Every frame of an animated input (WebP, GIF, animated PNG).
    static std::optional<Failure>
    encodeAnimation(const QString &input, const QString &output, ImageQuality quality, ImageSize size, int sizeValue);
};
