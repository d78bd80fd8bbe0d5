#pragma once

#include <QStringList>

// Real videos whose containers are laid out in the ways that state nothing
// missing, or state more than they hold: trailers after the last box or packet,
// recordings stopped between packets, packs, clusters or tags, AVIs, FLVs and
// ASFs written to a pipe, fragmented MP4s with and without a statement of their
// fragments, FLVs and ASFs short of the size or packets they state, and
// Matroska files with tags after their cues or a subtitle past their picture. Made
// with ffmpeg and by editing the bytes it wrote; each is a file in the given
// folder, named for what it shows.
namespace VideoStructures {

// The whole ones: each holds all its container states.
QStringList makeWhole(const QString &dir);
// The cut ones: each ends before what its container states.
QStringList makeCut(const QString &dir);

} // namespace VideoStructures
