#include "platform/playlistsniffer.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {

// The text after a UTF-8 byte order mark and leading blanks.
QByteArray trimmedStart(const QByteArray &head)
{
    qsizetype at = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < head.size()
           && (head.at(at) == ' ' || head.at(at) == '\t' || head.at(at) == '\r' || head.at(at) == '\n'))
        ++at;
    return head.mid(at);
}

bool startsAnyLineWith(const QByteArray &text, const QByteArray &prefix)
{
    for (qsizetype at = 0; at < text.size();) {
        if (text.at(at) == '\r')
            ++at;
        if (text.mid(at, prefix.size()) == prefix)
            return true;
        at = text.indexOf('\n', at);
        if (at < 0)
            return false;
        ++at;
    }
    return false;
}

} // namespace

bool PlaylistSniffer::isPlaylist(const QByteArray &head)
{
    const QByteArray start = trimmedStart(head);
    if (start.startsWith("#EXTM3U") || start.startsWith("ffconcat version"))
        return true;
    // libavformat reads the rest as C text: up to the first NUL, wherever its markers stand in it.
    const qsizetype nul = head.indexOf('\0');
    const QByteArray text = nul < 0 ? head : head.left(nul);
    const QByteArray lower = text.toLower();
    if (lower.contains("<?xml") && lower.contains("<mpd"))
        return true;
    if (text.contains("<CompositionPlaylist"))
        return true;
    // A session description, whose lines state the addresses to receive from.
    return startsAnyLineWith(text, "c=IN IP");
}

bool PlaylistSniffer::isPlaylist(const QString &path)
{
    // Only a regular file: a FIFO would hold the reader until a writer comes.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return isPlaylist(file.read(HeadBytes));
}

bool PlaylistSniffer::isFollowingDemuxer(const char *name, const QString &path)
{
    if (!name)
        return false;
    const QByteArray demuxer(name);
    static const QList<QByteArray> following {"hls", "applehttp", "concat", "dash", "imf", "sdp", "rtsp", "rtp"};
    if (following.contains(demuxer))
        return true;
    // image2 reads "%d" in a name as a frame number, and the frames as one video.
    return demuxer == "image2" && QFileInfo(path).fileName().contains(QLatin1Char('%'));
}
