#pragma once

#include "core/failure.h"
#include "core/imageoptions.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

// What the in-process coders (SVG, TIFF, WebP) share.

// The compression quality (0…1) of an image quality level; a target file size
// is encoded as the highest level, since these coders search no size.
double coderQualityFactor(ImageQuality quality);

// The rule applied to the pixel size the input file states; absent when it states none.
std::optional<QSizeF> targetPixelSizeOfFile(const QString &inputPath, ImageSize rule, int value);

// The rule applied to the pixel size of the file, or of the loaded image when
// the file states none.
QSizeF targetPixelSize(const QString &inputPath, ImageSize rule, int value, const QImage &image);

// Every frame of an animation drawn at the target size, one after another (a
// long animation is never held whole), handed to `take` with how long it stays
// (ms) and how often the animation plays (0: for ever) until `take` says stop.
// False when a frame does not read, with the reason in *error.
bool readDrawnFrames(const QString &inputPath,
                     ImageSize rule,
                     int value,
                     const std::function<bool(const QImage &frame, int durationMs, int loopCount)> &take,
                     QString *error);

// Why a file that did not load could not: a reason beyond the plain failure
// text only for an image too large to decode.
QString loadFailureDetail(const QString &inputPath, const QString &decoderError);
// The kind of such a failure: the file is gone, too large to decode, damaged,
// or whole but of a kind the reader does not convert.
FailureKind loadFailureKind(const QString &inputPath);

// Writes bytes over the file at path. Empty on success, else the system's
// description of the failure (never the path).
QString writeFileBytes(const QString &path, const QByteArray &bytes);
