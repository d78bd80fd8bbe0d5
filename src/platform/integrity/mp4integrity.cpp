#include "platform/integrity/mp4integrity.h"

#include "platform/integrity/containerbytes.h"
#include "platform/integrity/mp4fragments.h"
#include "platform/mediainfo.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The boxes a file of this family may start with.
constexpr std::array<const char *, 7> kFirstBoxes {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot"};
// The top-level boxes writers put in such files. A header naming any other that
// runs past the end is no box: taggers and phones append ID3 tags, text or
// padding after the last one.
constexpr std::array<std::string_view, 19> kTopLevelBoxes {"ftyp", "styp", "pdin", "moov", "moof", "mfra", "mdat",
                                                           "free", "skip", "wide", "meta", "udta", "uuid", "sidx",
                                                           "ssix", "prft", "emsg", "pnot", "PICT"};

struct TopLevel
{
    bool hasIndex = false; // a whole 'moov'
    bool overruns = false; // a box reaches past the end of the file
    bool readable = true; // every header made sense
    qint64 lastBoxEnd = 0; // where the last whole box other than padding ends
    Mp4Fragments fragments;
};

// Whether `type` (its first bytes, when the file ends inside the header) names a top-level box.
bool namesBox(QByteArrayView type)
{
    return !type.isEmpty() && std::any_of(kTopLevelBoxes.begin(), kTopLevelBoxes.end(), [&type](std::string_view box) {
        return box.starts_with(std::string_view(type.data(), size_t(type.size())));
    });
}

TopLevel walkTopLevel(ContainerBytes &file)
{
    TopLevel walk;
    qint64 position = 0;
    while (position < file.size()) {
        const QByteArrayView header = file.peek(position, 16);
        const QByteArrayView type
            = header.size() > 4 ? header.sliced(4, std::min<qsizetype>(4, header.size() - 4)) : QByteArrayView();
        quint64 size = header.size() >= 8 ? ContainerBytes::be32(header, 0) : 0;
        qint64 headerSize = 8;
        if (size == 1 && header.size() >= 16) {
            size = ContainerBytes::be64(header, 8);
            headerSize = 16;
        } else if (size == 0 && header.size() >= 8) {
            size = quint64(file.size() - position); // runs to the end of the file, by definition
        }
        const bool cutHeader = header.size() < 8 || (size == 1 && header.size() < 16);
        if (!cutHeader && size >= quint64(headerSize) && size <= quint64(file.size() - position)) {
            const quint32 kind = ContainerBytes::be32(header, 4);
            walk.hasIndex = walk.hasIndex || kind == fourcc("moov");
            if (kind != fourcc("free") && kind != fourcc("skip") && kind != fourcc("wide"))
                walk.lastBoxEnd = position + qint64(size);
            walk.fragments.note(file, type, {position, qint64(size), headerSize});
            position += qint64(size);
            continue;
        }
        if (namesBox(type)) {
            // A box that reaches past the end, or whose header the end cuts.
            walk.overruns = cutHeader || size >= quint64(headerSize);
            walk.readable = walk.overruns;
        }
        break;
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
    if (file.isCancelled())
        return std::nullopt;
    if (!walk.readable)
        return std::nullopt; // not ours to judge: the tools will say what they make of it
    if (!walk.hasIndex)
        return VideoCut {VideoCut::Missing::index, {}, {}}; // cut before its index, or inside it
    if (walk.fragments.isFragmented(file)) {
        if (std::optional<VideoCut> cut = walk.fragments.check(file))
            return cut;
        // The index holds the first fragment at most: its length is not the file's.
        return walk.overruns ? std::optional(VideoCut {VideoCut::Missing::section, {}, {}}) : std::nullopt;
    }
    // libavformat walks every top-level box to the end of the file: the padding
    // after the last that matters, which may be millions of boxes, is not shown it.
    const std::optional<qint64> readUpTo
        = walk.overruns || walk.lastBoxEnd >= file.size() ? std::nullopt : std::optional(walk.lastBoxEnd);
    const std::optional<MediaInfo::IndexReach> reach = MediaInfo::indexReach(
        path, file.size(), nullptr, MediaInfo::DefaultTimeoutMs, readUpTo, [&file] { return file.cancelRequested(); });
    if (file.isCancelled())
        return std::nullopt;
    if (!reach)
        return walk.overruns ? std::optional(VideoCut {VideoCut::Missing::section, {}, {}}) : std::nullopt;
    if (reach->firstSampleBeyond)
        return VideoCut {VideoCut::Missing::index, reach->firstSampleBeyond, reach->statedSeconds};
    if (walk.overruns)
        return VideoCut {VideoCut::Missing::section, {}, reach->statedSeconds};
    return std::nullopt;
}
