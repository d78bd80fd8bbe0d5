#pragma once

#include <QByteArray>
#include <QString>

// Text files that ffmpeg's demuxers recognise by their content and then follow
// to other files or addresses: an HLS playlist (#EXTM3U), a concat list
// ("ffconcat version"), a DASH manifest (MPD XML), an IMF composition playlist,
// an SDP session description. Named ".mpg" or ".mp4", any of them would make
// ffmpeg read what it names, from anywhere, or itself for ever. None is a media
// file, and none is handed to a probe or a tool.
class PlaylistSniffer
{
public:
    // Whether the file's first bytes are such a list. Reads up to HeadBytes of a
    // regular file; false for what cannot be read.
    static bool isPlaylist(const QString &path);
    static bool isPlaylist(const QByteArray &head);

    // Whether a demuxer libavformat picked for the path follows other files:
    // hls, concat, dash, imf, sdp, or image2 reading a numbered sequence.
    static bool isFollowingDemuxer(const char *name, const QString &path);

    // ffmpeg probes up to a megabyte; a DASH manifest is found anywhere within it.
    static constexpr qint64 HeadBytes = 1024 * 1024;
};
