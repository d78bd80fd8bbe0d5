#pragma once

#include <QImage>
#include <QRect>

// How light a picture of a window is, to tell a dark palette from a light one
// and a legible icon from one that vanishes into its background.
namespace ImageLightness {
// The median lightness (0–255) of the pixels in `area`.
int median(const QImage &image, const QRect &area);
// How far the strongest ink in `area` stands from its background (the median),
// signed: above zero lighter than the background, below zero darker.
int inkContrast(const QImage &image, const QRect &area);
} // namespace ImageLightness
