#pragma once

#include "platform/mediainfo.h"

#include <QDataStream>

// MediaInfo's answers as they travel between the program and its reader
// process; each reads back field for field what was written.
QDataStream &operator<<(QDataStream &stream, const MediaInfo::AudioTrack &track);
QDataStream &operator>>(QDataStream &stream, MediaInfo::AudioTrack &track);
QDataStream &operator<<(QDataStream &stream, const MediaInfo &info);
QDataStream &operator>>(QDataStream &stream, MediaInfo &info);
QDataStream &operator<<(QDataStream &stream, const MediaInfo::IndexReach &reach);
QDataStream &operator>>(QDataStream &stream, MediaInfo::IndexReach &reach);
QDataStream &operator<<(QDataStream &stream, const MediaInfo::TrackSpan &span);
QDataStream &operator>>(QDataStream &stream, MediaInfo::TrackSpan &span);
