/*
 * Steps through a JPEG's header by the stored segment lengths and hands each segment to a
 * callback, never looking inside a payload.
 */
#include "core/jpegsegments.h"

#include "core/colorprofile.h"

JPEGSegments::Outcome JPEGSegments::walk(const QByteArray &file, const std::function<bool(const Segment &)> &visit)
{
    const qsizetype size = file.size();
    // The two bytes of the start-of-image marker are skipped unchecked, so the caller must know
    // that the data is a JPEG.
    qsizetype pos = 2;
    while (size - pos >= 4) {
        if (byteAt(file, pos) != 0xFF)
            return Outcome::malformed;
        qsizetype markerAt = pos + 1;
        while (markerAt < size && byteAt(file, markerAt) == 0xFF)
            ++markerAt;
        if (markerAt >= size)
            return Outcome::malformed;
        const quint8 marker = byteAt(file, markerAt);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos = markerAt + 1;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return Outcome::done;
        if (markerAt + 2 >= size)
            return Outcome::malformed;
        Segment segment;
        segment.marker = marker;
        segment.start = pos;
        segment.markerAt = markerAt;
        // Big-endian, and it counts its own two bytes: stored 00 10 is 16, so the end is markerAt
        // + 17. Below 2 it could not even cover itself.
        segment.length = (qsizetype(byteAt(file, markerAt + 1)) << 8) | byteAt(file, markerAt + 2);
        segment.end = markerAt + 1 + segment.length;
        if (segment.length < 2 || segment.end > size)
            return Outcome::malformed;
        if (!visit(segment))
            return Outcome::stopped;
        pos = segment.end;
    }
    return Outcome::done;
}
