/*
 * Measures HSL lightness pixel by pixel over the part of an area that lies inside the image. The
 * contrast measure takes the median as background and looks for the pixel farthest from it.
 */
#include "support/imagelightness.h"

#include <QColor>
#include <QList>

#include <algorithm>
#include <cstdlib>

namespace ImageLightness {

int median(const QImage &image, const QRect &area)
{
    const QRect inside = area.intersected(image.rect());
    QList<int> values;
    values.reserve(inside.width() * inside.height());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            values.append(image.pixelColor(x, y).lightness());
    }
    // An area outside the image gives -1, which no real lightness can be.
    if (values.isEmpty())
        return -1;
    // A partial sort is enough for the middle value; of four values it takes the third smallest.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

int inkContrast(const QImage &image, const QRect &area)
{
    const QRect inside = area.intersected(image.rect());
    const int background = median(image, inside);
    int contrast = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int difference = image.pixelColor(x, y).lightness() - background;
            // Compares magnitudes but keeps the sign. Equal distances keep the first found, and an
            // empty area gives 0.
            if (std::abs(difference) > std::abs(contrast))
                contrast = difference;
        }
    }
    return contrast;
}

} // namespace ImageLightness
