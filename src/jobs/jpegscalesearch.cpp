#include "jobs/jpegscalesearch.h"

#include <algorithm>
#include <cmath>

namespace {

// How fast a JPEG's size falls with its scale (size ~ scale^-k) before two
// encodes tell: a middle value of photos and drawings, which range about 0.4...1.
constexpr double kTypicalFall = 0.7;
// A flat or rising stretch says little about the rest of the curve.
constexpr double kFlattestFall = 0.05;
constexpr double kSteepestFall = 4.0;
// The fall slows towards the smaller sizes, so a line through two encodes on
// one side of the target falls short of it: the step past them is stretched.
constexpr double kReach = 1.5;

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
    return std::clamp(withinBudget(nearestOpen(estimate(), low, high)), low, high);
}

int JPEGScaleSearch::nearestOpen(double estimate, int low, int high) const
{
    // The answer is the first scale at or past the estimate; the one before it
    // has to be seen not to fit. Whichever of the two the estimate is nearer is
    // the less certain one, so it goes first.
    const int first = int(std::ceil(std::clamp(estimate, 0.0, 100.0) - 1e-9));
    const bool previousFirst = estimate - (first - 1) < first - estimate;
    for (const int scale : {previousFirst ? first - 1 : first, previousFirst ? first : first - 1}) {
        if (scale >= low && scale <= high)
            return scale;
    }
    return first;
}

int JPEGScaleSearch::withinBudget(int guess) const
{
    // Past the first guess, each encode has to leave no more open answers on
    // either side (the scales still open plus "none fits") than halving can
    // settle with the encodes that remain.
    if (m_encodes.size() < 2)
        return guess;
    const int remaining = std::max(kMostEncodes - int(m_encodes.size()) - 1, 0);
    const int span = 1 << remaining;
    return std::min(std::max(guess, m_fits - span), m_tooLarge + span);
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
    const bool bracketed = above && below;
    std::optional<Encode> a = above, b = below;
    if (!bracketed) {
        QList<Encode> sorted = m_encodes;
        std::sort(sorted.begin(), sorted.end(), [&](const Encode &x, const Encode &y) {
            return std::abs(std::log(double(x.bytes) / m_target)) < std::abs(std::log(double(y.bytes) / m_target));
        });
        a = sorted.value(0);
        b = sorted.size() > 1 ? std::optional<Encode>(sorted.at(1)) : std::nullopt;
    }
    if (a->bytes <= 0 || m_target <= 0)
        return kSmallest;
    // How far the size still has to fall, and in how many steps of log scale.
    const double distance = std::log(double(a->bytes) / m_target);
    double steps = distance / kTypicalFall;
    if (b && b->scale != a->scale && b->bytes != a->bytes && b->bytes > 0) {
        double fall = -std::log(double(b->bytes) / double(a->bytes)) / std::log(double(b->scale) / a->scale);
        fall = fall > kFlattestFall ? std::min(fall, kSteepestFall) : kTypicalFall;
        steps = distance / fall * (bracketed ? 1.0 : kReach);
    }
    return a->scale * std::exp(std::min(steps, 10.0));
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
}

int JPEGScaleSearch::answer() const
{
    return std::min(m_fits, kSmallest);
}

bool JPEGScaleSearch::targetMet() const
{
    return m_fits <= kSmallest;
}
