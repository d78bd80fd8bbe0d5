#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <deque>
#include <memory>
#include <optional>

class QTimer;
class SoundOutput;

// One video to play, with its play window. The file is decoded in a reader
// process of its own (ReaderClient::playVideo), its pictures scaled there to
// the picture box; this side keeps a few pieces ahead, shows each picture when
// the clock reaches it and hands the sound to a SoundOutput as it comes due.
// Playback pauses at the window's forward end, a play from the end or from
// outside the window starts at the reverse end, and seeks stay inside it.
// Seeks and plays asked for while the file still loads are done once it has
// loaded. A file that does not play, or that stops its reader, fails the
// player; nothing it names is opened. Times are seconds. Without a source the
// player has no item: the play window cannot be set then.
class VideoPlayer : public QObject
{
    Q_OBJECT
public:
    explicit VideoPlayer(QObject *parent = nullptr);
    explicit VideoPlayer(const QUrl &source, QObject *parent = nullptr);
    // Ends the reader the video plays from, whatever it is doing.
    ~VideoPlayer() override;

    QUrl source() const { return m_source; }
    bool hasItem() const { return !m_source.isEmpty(); }

    // Opened, with a length: the window can be chosen.
    bool isLoaded() const { return m_loaded; }
    bool isSeekable() const { return m_loaded && duration() > 0; }
    bool hasFailed() const { return m_failed; }
    bool isPlaying() const { return m_playing; }
    bool hasSound() const { return m_hasSound; }
    // The length the file states; until it is open, the probed length.
    double duration() const;
    double position() const;
    // The file's length read by a probe: shown before the file is open.
    void setProbedDuration(double seconds);

    // The picture at the position; null before the first.
    QImage currentPicture() const { return m_picture; }
    // The box (in device pixels) pictures are scaled into from now on.
    void setPictureBox(QSize box);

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
    // To `seconds`, kept inside the window.
    void seek(double seconds);
    // To `seconds` anywhere in the video: the trim bar's scrubbing, before its window is set.
    void scrub(double seconds);

signals:
    void loadedChanged();
    void playingChanged(bool playing);
    void positionChanged(double seconds);
    void durationChanged(double seconds);
    void windowChanged();
    void pictureChanged(const QImage &picture);

private:
    struct Feed;
    struct Piece
    {
        enum class Kind { picture, sound, end };
        Kind kind = Kind::end;
        double seconds = 0;
        QImage picture;
        QByteArray sound;
    };
    struct Opened
    {
        bool ok = false;
        double seconds = 0;
        bool hasSound = false;
        int sampleRate = 0;
        int channels = 0;
    };

    static void run(const QPointer<VideoPlayer> &player, const std::shared_ptr<Feed> &feed);
    void opened(const Opened &stream);
    void failed();
    void arrived(Piece piece, quint64 generation);
    void advance();
    void show(const Piece &piece);
    void feedSound(double at);
    void moveTo(double seconds);
    void startClock();
    double clampedToWindow(double seconds) const;

    QUrl m_source;
    std::shared_ptr<Feed> m_feed;
    QTimer *m_tick;
    SoundOutput *m_sound = nullptr;
    QImage m_picture;
    // The pieces of the current generation (the pieces since the last seek) not yet due.
    std::deque<Piece> m_pictures;
    std::deque<Piece> m_sounds;
    QByteArray m_soundLeft; // the part of a due piece the output had no room for yet
    quint64 m_generation = 0;
    bool m_pictureOfGeneration = false;
    bool m_ended = false; // the reader has handed out the generation's last piece
    bool m_atEnd = false;
    // While playing the position is m_anchor plus the time on m_clock; paused it is m_position.
    QElapsedTimer m_clock;
    double m_anchor = 0;
    double m_position = 0;
    bool m_waiting = false; // the clock stands until a seek's first picture comes
    std::optional<double> m_reverseEnd;
    std::optional<double> m_forwardEnd;
    std::optional<double> m_pendingSeek;
    double m_probedDuration = 0;
    double m_duration = 0;
    int m_soundBytesPerSecond = 0;
    bool m_playWhenLoaded = false;
    bool m_loaded = false;
    bool m_failed = false;
    bool m_playing = false;
    bool m_hasSound = false;
};
