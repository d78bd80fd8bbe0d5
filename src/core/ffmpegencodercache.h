#pragma once

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

// The encoders each ffmpeg lists, asked once per path for the life of the process.
class FFmpegEncoderCache
{
public:
    static FFmpegEncoderCache &shared();

    // Blocks while ffmpeg runs the first time for a path. A path whose listing
    // failed keeps its empty set.
    QSet<QString> encoders(const QString &ffmpegPath);

    // The encoder names in the text of "ffmpeg -hide_banner -encoders".
    static QSet<QString> parseListing(const QString &text);

    static constexpr int ListingTimeoutMs = 30000;

private:
    QMutex m_lock; // guards m_encodersByPath; ffmpeg runs outside it
    QHash<QString, QSet<QString>> m_encodersByPath;
};
