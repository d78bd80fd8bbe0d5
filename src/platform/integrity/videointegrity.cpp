/*
 * Tells which container a video file uses from its first bytes and lets that container's reader
 * say what the file lacks. Both public methods share one path: the plain check runs the
 * cancellable one with an empty callback and keeps only the cut. The cancel callback is set on the
 * opened file before the first read, so it covers the whole check.
 */
#include "platform/integrity/videointegrity.h"

#include "platform/integrity/asfintegrity.h"
#include "platform/integrity/aviintegrity.h"
#include "platform/integrity/containerbytes.h"
#include "platform/integrity/flvintegrity.h"
#include "platform/integrity/matroskaintegrity.h"
#include "platform/integrity/mp4integrity.h"
#include "platform/integrity/mpegpsintegrity.h"
#include "platform/integrity/mpegtsintegrity.h"

namespace {

// Enough for a transport stream's first packets to show their layout.
constexpr qint64 kHead = 4 * 204;

// The reader of the file's container, by its first bytes.
std::optional<VideoCut> checkContainer(ContainerBytes &file, const QString &path)
{
    const QByteArray head = file.read(0, kHead);
    if (MatroskaIntegrity::recognizes(head))
        return MatroskaIntegrity::check(file);
    if (AviIntegrity::recognizes(head))
        return AviIntegrity::check(file);
    if (Mp4Integrity::recognizes(head))
        return Mp4Integrity::check(file, path);
    if (FlvIntegrity::recognizes(head))
        return FlvIntegrity::check(file);
    if (AsfIntegrity::recognizes(head))
        return AsfIntegrity::check(file);
    if (MpegPsIntegrity::recognizes(head))
        return MpegPsIntegrity::check(file);
    // The packet layout found in the head is handed on to the reader.
    if (const std::optional<MpegTsIntegrity::Packets> packets = MpegTsIntegrity::packetsOf(head))
        return MpegTsIntegrity::check(file, *packets);
    return std::nullopt;
}

} // namespace

std::optional<VideoCut> VideoIntegrity::check(const QString &path)
{
    return checkCancellable(path, {}).cut;
}

VideoIntegrity::Outcome VideoIntegrity::checkCancellable(const QString &path, const std::function<bool()> &cancelled)
{
    ContainerBytes file;
    // A file that does not open gives no cut, not cancelled and zero bytes read.
    if (!file.open(path))
        return {};
    file.setCancel(cancelled);
    const std::optional<VideoCut> cut = checkContainer(file, path);
    // Asked before the cut is used: a reader stopped midway may have returned a result drawn from
    // part of the file.
    if (file.isCancelled())
        return Outcome {std::nullopt, true, file.bytesRead()};
    return Outcome {cut, false, file.bytesRead()};
}
