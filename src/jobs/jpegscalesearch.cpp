#include "jobs/jpegscalesearch.h"

#include <algorithm>
#include <cmath>

namespace {

// How fast a JPEG's size falls with its scale (size ~ scale^-k) before two
// encodes tell: a middle value of photos and drawings, which range about 0.4...1.
constexpr double kTypicalFall = 0.6;

} // namespace

JPEGScaleSearch::JPEGScaleSearch(double targetBytes)
    : m_target(targetBytes)
{
}

std::optional<int> JPEGScaleSearch::nextScale() const
{
    if (m_encodes.isEmpty())
        return kBest;
    if (m_fits == m_tooLarge + 1)
        return std::nullopt;
    const int low = m_tooLarge + 1;
    const int high = std::min(m_fits - 1, kSmallest);
    if (m_bisect)
        return (low + high + 1) / 2;
    // The first scale whose size the curve puts within the target.
    const int guess = int(std::ceil(estimate() - 1e-9));
    return std::clamp(guess, low, high);
}

double JPEGScaleSearch::estimate() const
{
    // The encodes nearest the target on either side, else the two nearest on one.
    std::optional<Encode> above, below;
    for (const Encode &encode : m_encodes) {
        if (double(encode.bytes) > m_target) {
            if (!above || encode.scale > above->scale)
                above = encode;
        } else if (!below || encode.scale < below->scale) {
            below = encode;
        }
    }
    std::optional<Encode> a = above, b = below;
    if (!a || !b) {
        QList<Encode> sorted = m_encodes;
        std::sort(sorted.begin(), sorted.end(), [&](const Encode &x, const Encode &y) {
            return std::abs(std::log(double(x.bytes) / m_target)) < std::abs(std::log(double(y.bytes) / m_target));
        });
        a = sorted.value(0);
        b = sorted.size() > 1 ? std::optional<Encode>(sorted.at(1)) : std::nullopt;
    }
    double fall = kTypicalFall;
    if (b && b->scale != a->scale && b->bytes != a->bytes && a->bytes > 0 && b->bytes > 0) {
        const double measured = -std::log(double(b->bytes) / double(a->bytes)) / std::log(double(b->scale) / a->scale);
        // A flat or rising stretch says little about the rest of the curve.
        if (measured > 0.05)
            fall = std::min(measured, 4.0);
    }
    if (a->bytes <= 0 || m_target <= 0)
        return kSmallest;
    return a->scale * std::pow(double(a->bytes) / m_target, 1.0 / fall);
}

void JPEGScaleSearch::record(int scale, qint64 bytes)
{
    m_encodes.append({scale, bytes});
    if (double(bytes) <= m_target)
        m_fits = std::min(m_fits, scale);
    else
        m_tooLarge = std::max(m_tooLarge, scale);
    // A 31 that does not fit ends the search as well.
    if (m_tooLarge == kSmallest)
        m_fits = kSmallest + 1;
    // A guess that did not halve the range is followed by a halving.
    const int width = m_fits - m_tooLarge;
    m_bisect = !m_bisect && m_encodes.size() > 2 && width * 2 > m_lastWidth;
    m_lastWidth = width;
}

int JPEGScaleSearch::answer() const
{
    return std::min(m_fits, kSmallest);
}

bool JPEGScaleSearch::targetMet() const
{
    return m_fits <= kSmallest;
}
