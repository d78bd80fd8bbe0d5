#include "support/gifplayback.h"

#include <QImageReader>

#include <cstdlib>
#include <limits>

namespace GifPlayback {

namespace {

QImage sample(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The sum of the channels' differences; the pictures told apart differ all over.
// A pixel transparent in both shows nothing, whatever colour it keeps.
qint64 distance(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return std::numeric_limits<qint64>::max();
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (qAlpha(p[x]) == 0 && qAlpha(q[x]) == 0)
                continue;
            sum += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x]))
                + std::abs(qBlue(p[x]) - qBlue(q[x])) + std::abs(qAlpha(p[x]) - qAlpha(q[x]));
        }
    }
    return sum;
}

} // namespace

QList<Frame> frames(const QString &path)
{
    QImageReader reader(path, "gif");
    QList<Frame> result;
    while (reader.canRead()) {
        // The delay read before the frame is that of the frame about to be read.
        const QImage image = reader.read();
        if (image.isNull())
            break;
        const int delay = reader.nextImageDelay();
        result.append({image, delay < 20 ? 100 : delay});
    }
    return result;
}

std::optional<int> loopCount(const QString &path)
{
    QImageReader reader(path, "gif");
    reader.read(); // the loop block comes before the first frame
    // Qt says -1 for a block of 0 (for ever) and 0 where there is no block.
    const int count = reader.loopCount();
    if (count == 0)
        return std::nullopt;
    return count < 0 ? 0 : count;
}

QList<Shown> shown(const QList<Frame> &frames, const QList<QImage> &references)
{
    QList<QImage> samples;
    for (const QImage &reference : references)
        samples.append(sample(reference));
    QList<Shown> result;
    for (const Frame &frame : frames) {
        const QImage picture = sample(frame.image);
        int nearest = -1;
        qint64 best = std::numeric_limits<qint64>::max();
        for (int i = 0; i < samples.size(); ++i) {
            if (const qint64 d = distance(picture, samples.at(i)); d < best) {
                best = d;
                nearest = i;
            }
        }
        if (!result.isEmpty() && result.last().picture == nearest)
            result.last().ms += frame.ms;
        else
            result.append({nearest, frame.ms});
    }
    return result;
}

QList<QImage> pictures(const QList<Frame> &frames)
{
    QList<QImage> result;
    for (const Frame &frame : frames)
        result.append(frame.image);
    return result;
}

} // namespace GifPlayback
