#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// A GIF as a player shows it, read by Qt's GIF reader (not ours): every frame as
// the whole canvas with the time it stays, and the count of its loop block.
namespace GifPlayback {

struct Frame
{
    QImage image;
    int ms = 0; // as players hold it: a delay under 20 ms stays 100 ms
};

QList<Frame> frames(const QString &path);

// The loop block's count: 0 for ever, N repeats; nothing without a block.
std::optional<int> loopCount(const QString &path);

// One stretch of time in which the picture shown is the same reference picture.
struct Shown
{
    int picture = -1; // index into the references
    int ms = 0;

    bool operator==(const Shown &other) const { return picture == other.picture && ms == other.ms; }
};

// Each frame taken as the reference picture it is nearest to (the encoder's own
// colours and refinements aside), runs of one picture joined.
QList<Shown> shown(const QList<Frame> &frames, const QList<QImage> &references);

// The same for a file read as `references` are: its frames' pictures.
QList<QImage> pictures(const QList<Frame> &frames);

} // namespace GifPlayback
