#include "platform/integrity/mp4integrity.h"

#include "platform/integrity/containerbytes.h"
#include "platform/mediainfo.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>

namespace {

// The boxes a file of this family may start with.
constexpr std::array<const char *, 7> kFirstBoxes {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot"};

struct TopLevel
{
    bool hasIndex = false; // a whole 'moov'
    bool overruns = false; // a box reaches past the end of the file
    bool readable = true; // every header made sense
};

TopLevel walkTopLevel(ContainerBytes &file)
{
    TopLevel walk;
    qint64 position = 0;
    while (position < file.size()) {
        const QByteArray header = file.read(position, 16);
        if (header.size() < 8) {
            walk.overruns = true; // the next box's header itself is cut
            break;
        }
        quint64 size = ContainerBytes::be32(header, 0);
        qint64 headerSize = 8;
        if (size == 1) {
            if (header.size() < 16) {
                walk.overruns = true;
                break;
            }
            size = ContainerBytes::be64(header, 8);
            headerSize = 16;
        } else if (size == 0) {
            size = quint64(file.size() - position); // runs to the end of the file, by definition
        }
        if (size < quint64(headerSize)) {
            walk.readable = false;
            break;
        }
        const QByteArray type = header.mid(4, 4);
        if (size > quint64(file.size() - position)) {
            // Bytes that name no box (a recorder's padding) are not the container's to answer for.
            walk.overruns = std::all_of(type.begin(), type.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
            break;
        }
        walk.hasIndex = walk.hasIndex || type == "moov";
        position += qint64(size);
    }
    return walk;
}

} // namespace

bool Mp4Integrity::recognizes(const QByteArray &head)
{
    if (head.size() < 8)
        return false;
    const QByteArray type = head.mid(4, 4);
    for (const char *box : kFirstBoxes) {
        if (type == box)
            return true;
    }
    return false;
}

std::optional<VideoCut> Mp4Integrity::check(ContainerBytes &file, const QString &path)
{
    const TopLevel walk = walkTopLevel(file);
    if (!walk.readable)
        return std::nullopt; // not ours to judge: the tools will say what they make of it
    if (!walk.hasIndex)
        return VideoCut {}; // cut before its index, or inside it
    const std::optional<MediaInfo::IndexReach> reach = MediaInfo::indexReach(path, file.size());
    if (!reach)
        return std::nullopt;
    if (!reach->firstSampleBeyond && !walk.overruns)
        return std::nullopt;
    return VideoCut {reach->firstSampleBeyond, reach->statedSeconds};
}
