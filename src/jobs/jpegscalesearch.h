#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

// Which JPEG quality scale (ffmpeg's "-q:v", 2 best ... 31 smallest) to encode
// next while looking for the best scale whose output fits a target size. It
// takes a scale that fits as a sign that every larger scale fits too, starts at
// the best quality, guesses from the sizes seen so far (a JPEG's size falls
// about as a power of its scale) and never asks for a scale twice. From the
// third encode on, a guess is kept close enough to the middle of the scales
// still open that a search never takes more than kMostEncodes encodes.
class JPEGScaleSearch
{
public:
    static constexpr int kBest = 2;
    static constexpr int kSmallest = 31;
    static constexpr int kMostEncodes = 8;

    explicit JPEGScaleSearch(double targetBytes);

    // The scale to encode next; absent once the answer is known.
    std::optional<int> nextScale() const;
    // The size of the output encoded at the scale nextScale() gave.
    void record(int scale, qint64 bytes);

    // Once done: the best scale that fits, or the smallest-size scale when none does.
    int answer() const;
    bool targetMet() const;

private:
    struct Encode
    {
        int scale;
        qint64 bytes;
    };
    // The continuous scale at which the size would meet the target.
    double estimate() const;
    // Of the two scales around the estimate, the one nearer to it that is still open.
    int nearestOpen(double estimate, int low, int high) const;
    // The guess moved towards the middle as far as the remaining encodes require.
    int withinBudget(int guess) const;

    double m_target;
    QList<Encode> m_encodes;
    int m_tooLarge = kBest - 1; // largest scale known not to fit
    int m_fits = kSmallest + 1; // smallest scale known to fit; past the end while none is known
};
