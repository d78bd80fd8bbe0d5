#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QUrl>

#include <optional>

class QAudioOutput;
class QTimer;
class QVideoSink;

// One video to play, with its play window. QMediaPlayer knows no play window,
// so it is held here: playback pauses at the forward end, a play from the end
// or from outside the window starts at the reverse end, and seeks stay inside
// it. Seeks and plays asked for while the file still loads are done once it
// has loaded. Times are seconds. Without a source the player has no item: the
// play window cannot be set then.
class VideoPlayer : public QObject
{
    Q_OBJECT
public:
    explicit VideoPlayer(QObject *parent = nullptr);
    explicit VideoPlayer(const QUrl &source, QObject *parent = nullptr);
    ~VideoPlayer() override;

    QUrl source() const { return m_source; }
    bool hasItem() const { return !m_source.isEmpty(); }
    QVideoSink *videoSink() const { return m_sink; }
    QMediaPlayer *mediaPlayer() const { return m_player; }

    // Loaded, seekable and with a length: the window can be chosen.
    bool isLoaded() const { return m_loaded; }
    bool isSeekable() const;
    bool hasFailed() const { return m_failed; }
    bool isPlaying() const;
    // The length the pipeline reports; until it reports one, the probed length.
    double duration() const;
    double position() const;
    // The file's length read by a probe: shown before the pipeline knows it,
    // which GStreamer may not until the first play.
    void setProbedDuration(double seconds);

    std::optional<double> reversePlaybackEndTime() const { return m_reverseEnd; }
    std::optional<double> forwardPlaybackEndTime() const { return m_forwardEnd; }
    // Ignored without an item.
    void setReversePlaybackEndTime(std::optional<double> seconds);
    void setForwardPlaybackEndTime(std::optional<double> seconds);
    // The window as playback keeps it: from the reverse end (or 0) to the forward end (or the length).
    double windowStart() const;
    double windowEnd() const;

    void play();
    void pause();
    void seek(double seconds);

signals:
    void loadedChanged();
    void playingChanged(bool playing);
    void positionChanged(double seconds);
    void durationChanged(double seconds);
    void windowChanged();

private:
    void mediaStatusChanged();
    void errorOccurred(QMediaPlayer::Error error, const QString &text);
    void guardWindow();
    void applyPendingSeek();
    double clampedToWindow(double seconds) const;

    QUrl m_source;
    QMediaPlayer *m_player;
    QAudioOutput *m_audio;
    QVideoSink *m_sink;
    // Polls the position while playing: QMediaPlayer reports it only every 100 ms or so.
    QTimer *m_guard;
    std::optional<double> m_reverseEnd;
    std::optional<double> m_forwardEnd;
    std::optional<double> m_pendingSeek;
    double m_probedDuration = 0;
    bool m_playWhenLoaded = false;
    bool m_loaded = false;
    bool m_failed = false;
    bool m_reloadingWithoutSound = false;
};
