#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// Small files that hold or bring down the libraries reading them, made at
// test time. Each maker returns the path it wrote, or an empty text after
// printing why it failed.
namespace ReaderTraps {

// An SVG whose feConvolveMatrix of order 21 makes librsvg panic (abort) as it loads.
QString convolveSvg(const QString &dir, const QString &fileName = QStringLiteral("convolve.svg"));

// An SVG whose turbulence filter asks librsvg for a billion octaves: a
// minute and more of work on 281 bytes.
QString turbulenceSvg(const QString &dir, const QString &fileName = QStringLiteral("turbulence.svg"));

// A progressive grey JPEG of 4096 × 4096 pixels whose first AC scan comes
// again `scans` times: libjpeg walks every block of the picture for each, a
// minute and more for 65,535 scans in 2.6 MB.
QString manyScanJpeg(const QString &dir, int scans = 65535, const QString &fileName = QStringLiteral("scans.jpg"));

// An animated WebP of `frames` frames of one pixel each on a canvas of
// 7000 × 7000 pixels: libwebp composes the whole canvas for every frame.
QString bigCanvasWebP(const QString &dir, int frames = 2000, const QString &fileName = QStringLiteral("canvas.webp"));

// The bytes of an animated WebP that states `frames` red frames of 1 × 1 on
// `canvas`: each frame is a few dozen bytes, and only decoding would make them
// canvas-sized. Empty where Qt cannot write WebP.
QByteArray pixelFramesWebP(QSize canvas, int frames);

// A HEIF whose one picture states 40,000 × 1 pixels: wider than libheif takes,
// which its own limit refuses, though the picture is small and the file whole.
QString pastLimitHeif(const QString &dir, const QString &fileName = QStringLiteral("wide.heic"));

} // namespace ReaderTraps
