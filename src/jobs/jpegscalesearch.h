#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

// Which JPEG quality scale (ffmpeg's "-q:v", 2 best ... 31 smallest) to encode
// next while looking for the best scale whose output fits a target size. It
// takes a scale that fits as a sign that every larger scale fits too, starts at
// the best quality, guesses from the sizes seen so far (a JPEG's size falls
// about as a power of its scale) and never asks for a scale twice.
class JPEGScaleSearch
{
public:
    static constexpr int kBest = 2;
    static constexpr int kSmallest = 31;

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

    double m_target;
    QList<Encode> m_encodes;
    int m_tooLarge = kBest - 1; // largest scale known not to fit
    int m_fits = kSmallest + 1; // smallest scale known to fit; past the end while none is known
    int m_lastWidth = kSmallest + 1 - (kBest - 1);
    bool m_bisect = false;
};
