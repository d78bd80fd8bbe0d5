#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Dots per inch on both axes; only reported or written when both are above 0.
struct ImageDensity
{
    double dpiX = 0;
    double dpiY = 0;
    bool operator==(const ImageDensity &) const = default;
};

// The density the file itself states: a JFIF unit of inch or centimetre, an
// EXIF/TIFF resolution with an inch or centimetre unit, or a PNG pHYs in metres.
// A JFIF unit of 0 only gives an aspect ratio and states nothing.
std::optional<ImageDensity> readImageDPI(const QString &path);

// The output bytes with the density written into the JFIF APP0 segment of a
// JPEG (inserted after SOI when there is none) or the pHYs chunk of a PNG. None
// for other formats, out-of-range densities or a PNG chunk list that cannot be
// followed. The result may equal the input.
std::optional<QByteArray> embedDPI(const QByteArray &file, double dpiX, double dpiY);
