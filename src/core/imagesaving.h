#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

// Helpers on finished or intermediate images. All are synchronous, keep no
// state and may run on any thread.

// Writes the image as PNG to path, replacing a file of that name. False on
// failure; a failed write prints "Failed to save image: …".
bool saveImageAsPNG(const QImage &image, const QString &path);

// Writes the image as JPEG; compressionFactor runs from 0 to 1 (best quality).
bool saveImageAsJPEG(const QImage &image, const QString &path, float compressionFactor);

// The image drawn into a new bitmap of trunc(w) × trunc(h) pixels. Without a
// size, or when no bitmap of that size can be made, the image itself.
QImage resizedImage(const QImage &image, std::optional<QSizeF> size);

// The centred square of the image, its side the shorter side; a square image as it is.
QImage squareCroppedImage(const QImage &image);

// True only when the file's first image states an alpha channel.
bool imageHasAlpha(const QString &path);
