#pragma once

#include "platform/integrity/videocut.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>

class ContainerBytes;

// A box's type as the big-endian number its four bytes make.
constexpr quint32 fourcc(const char (&type)[5])
{
    return quint32(quint8(type[0])) << 24 | quint32(quint8(type[1])) << 16 | quint32(quint8(type[2])) << 8
        | quint8(type[3]);
}

// A fragmented MP4 (its samples in 'moof' and 'mdat' pairs after a 'moov' that
// may hold none) ends wherever a fragment does, as a recording stopped by its
// user does. It is cut only where it states more than it holds: a 'sidx' whose
// references run past the end or, where each track has its own, list more of
// that track's fragments than the file holds, a 'mfra' listing fragments past
// it, or an 'mehd' stating a length its last fragment does not reach.
class Mp4Fragments
{
public:
    struct Box
    {
        qint64 position = 0;
        qint64 size = 0;
        qint64 headerSize = 8;
        qint64 dataStart() const { return position + headerSize; }
        qint64 end() const { return position + size; }
    };

    // Notes a whole top-level box, in the order of the file. Of a fragment after
    // a 'sidx', the tracks it holds are read.
    void note(ContainerBytes &file, QByteArrayView type, const Box &box);
    // Whether its movie extends into fragments, or any fragment or statement of them is there.
    bool isFragmented(ContainerBytes &file) const;
    // What the file states of its fragments and lacks; nothing when it holds all it states.
    std::optional<VideoCut> check(ContainerBytes &file) const;

private:
    std::optional<VideoCut> checkIndex(ContainerBytes &file, const Box &sidx) const;
    std::optional<VideoCut> checkTrackIndex(ContainerBytes &file, const Box &sidx) const;
    std::optional<VideoCut> checkRandomAccess(ContainerBytes &file) const;
    std::optional<VideoCut> checkStatedLength(ContainerBytes &file) const;

    std::optional<Box> m_movie; // 'moov'
    QList<Box> m_indexes; // 'sidx'
    std::optional<Box> m_randomAccess; // 'mfra'
    std::optional<Box> m_lastFragment; // the last 'moof'
    QHash<quint32, qint64> m_trackFragments; // by track, the fragments of it the 'moof's after a 'sidx' hold
};
