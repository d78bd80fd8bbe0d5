#pragma once

#include <QByteArray>

#include <functional>

// The marker segments of a JPEG file before its first scan, in file order.
class JPEGSegments
{
public:
    struct Segment
    {
        quint8 marker = 0;
        qsizetype start = 0; // the first 0xFF before the marker (fill bytes included)
        qsizetype markerAt = 0; // the marker byte; its two length bytes follow
        qsizetype length = 0; // as stored: counts the length bytes and the payload
        qsizetype end = 0; // one past the segment
    };

    enum class Outcome {
        done, // the first scan, the end of the image or the end of the data was reached
        stopped, // the visitor asked to stop
        malformed, // a byte that is no marker, a cut-off segment or an impossible length
    };

    // Visits each segment with a length after the start-of-image marker; the
    // visitor returns false to stop. Markers without a length are skipped.
    static Outcome walk(const QByteArray &file, const std::function<bool(const Segment &)> &visit);
};
