#include "ui/formats/videoplayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTextStream>
#include <QTimer>
#include <QVideoSink>

namespace {
// How often the window's end is checked while playing; playback overshoots it by at most this much.
constexpr int guardIntervalMs = 10;
// A play this close to the end starts over at the window's start.
constexpr double endSlack = 0.05;
} // namespace

VideoPlayer::VideoPlayer(QObject *parent)
    : VideoPlayer(QUrl(), parent)
{
}

VideoPlayer::VideoPlayer(const QUrl &source, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_player(new QMediaPlayer(this))
    , m_audio(new QAudioOutput(this))
    , m_sink(new QVideoSink(this))
    , m_guard(new QTimer(this))
{
    m_player->setAudioOutput(m_audio);
    m_player->setVideoSink(m_sink);
    m_guard->setInterval(guardIntervalMs);
    connect(m_guard, &QTimer::timeout, this, &VideoPlayer::guardWindow);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &VideoPlayer::mediaStatusChanged);
    connect(m_player, &QMediaPlayer::seekableChanged, this, [this] {
        applyPendingSeek();
        emit loadedChanged();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        const bool playing = state == QMediaPlayer::PlayingState;
        if (playing)
            m_guard->start();
        else
            m_guard->stop();
        emit playingChanged(playing);
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        emit positionChanged(ms / 1000.0);
        if (isPlaying())
            guardWindow();
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) { emit durationChanged(ms / 1000.0); });
    connect(m_player, &QMediaPlayer::errorOccurred, this, &VideoPlayer::errorOccurred);
    if (hasItem())
        m_player->setSource(source);
}

VideoPlayer::~VideoPlayer()
{
    // Quietly: the views watching go too.
    m_guard->stop();
    m_player->disconnect(this);
    // Dropping the media takes the whole pipeline down to its null state here, on
    // this thread: GStreamer's threads are joined while the sink and the objects
    // they post frames to still exist. Only then do the player and, after it, the
    // sink go; nothing is left that could still hand them a frame.
    m_player->stop();
    m_player->setSource(QUrl());
    delete m_player;
    delete m_sink;
}

bool VideoPlayer::isSeekable() const
{
    return m_player->isSeekable();
}

bool VideoPlayer::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

double VideoPlayer::duration() const
{
    const qint64 ms = m_player->duration();
    return ms > 0 ? ms / 1000.0 : m_probedDuration;
}

void VideoPlayer::setProbedDuration(double seconds)
{
    if (!hasItem() || seconds == m_probedDuration)
        return;
    m_probedDuration = seconds;
    if (m_player->duration() <= 0)
        emit durationChanged(seconds);
}

double VideoPlayer::position() const
{
    if (m_pendingSeek)
        return *m_pendingSeek;
    return m_player->position() / 1000.0;
}

void VideoPlayer::setReversePlaybackEndTime(std::optional<double> seconds)
{
    if (!hasItem())
        return;
    m_reverseEnd = seconds;
    emit windowChanged();
}

void VideoPlayer::setForwardPlaybackEndTime(std::optional<double> seconds)
{
    if (!hasItem())
        return;
    m_forwardEnd = seconds;
    emit windowChanged();
}

double VideoPlayer::windowStart() const
{
    return qMax(0.0, m_reverseEnd.value_or(0.0));
}

double VideoPlayer::windowEnd() const
{
    const double length = duration();
    if (m_forwardEnd && (length <= 0 || *m_forwardEnd < length))
        return *m_forwardEnd;
    return length;
}

double VideoPlayer::clampedToWindow(double seconds) const
{
    const double end = windowEnd();
    if (end > 0)
        seconds = qMin(seconds, end);
    return qMax(seconds, windowStart());
}

void VideoPlayer::play()
{
    if (!hasItem() || m_failed)
        return;
    if (!m_loaded) {
        m_playWhenLoaded = true;
        return;
    }
    const double at = position();
    const double end = windowEnd();
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia || at < windowStart() || (end > 0 && at >= end - endSlack))
        m_player->setPosition(qRound64(windowStart() * 1000));
    m_player->play();
}

void VideoPlayer::pause()
{
    m_playWhenLoaded = false;
    if (m_loaded)
        m_player->pause();
}

void VideoPlayer::seek(double seconds)
{
    if (!hasItem())
        return;
    m_pendingSeek = seconds;
    applyPendingSeek();
}

void VideoPlayer::applyPendingSeek()
{
    // GStreamer drops a seek asked for before the file is loaded and seekable.
    if (!m_pendingSeek || !m_loaded || !m_player->isSeekable())
        return;
    const double seconds = clampedToWindow(*m_pendingSeek);
    m_pendingSeek.reset();
    m_player->setPosition(qRound64(seconds * 1000));
}

void VideoPlayer::mediaStatusChanged()
{
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    // The old pipeline's last word while it is rebuilt without sound.
    if (m_reloadingWithoutSound && status == QMediaPlayer::InvalidMedia)
        return;
    if (status == QMediaPlayer::InvalidMedia) {
        m_failed = true;
        emit loadedChanged();
        return;
    }
    if (m_loaded || (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia))
        return;
    m_loaded = true;
    m_reloadingWithoutSound = false;
    const bool playing = m_playWhenLoaded;
    m_playWhenLoaded = false;
    // Paused rather than stopped, so the frame at the position shows.
    m_player->pause();
    applyPendingSeek();
    if (playing)
        play();
    emit loadedChanged();
}

void VideoPlayer::errorOccurred(QMediaPlayer::Error error, const QString &text)
{
    Q_UNUSED(error)
    // GStreamer fails the whole pipeline when the sound device cannot be opened
    // (no sound server): a video that has a picture is loaded again, silent.
    if (m_player->audioOutput() && (m_loaded || m_player->hasVideo())) {
        QTextStream(stdout) << "Warning: video plays without sound: " << text << Qt::endl;
        const double at = position();
        const bool playing = isPlaying() || m_playWhenLoaded;
        m_reloadingWithoutSound = true;
        m_loaded = false;
        m_player->setAudioOutput(nullptr);
        m_player->setSource(QUrl());
        m_pendingSeek = at;
        m_playWhenLoaded = playing;
        m_player->setSource(m_source);
        emit loadedChanged();
        return;
    }
    m_failed = true;
    m_playWhenLoaded = false;
    emit loadedChanged();
}

void VideoPlayer::guardWindow()
{
    const double end = windowEnd();
    if (!m_forwardEnd || end <= 0 || !isPlaying())
        return;
    if (position() >= end) {
        m_player->pause();
        m_player->setPosition(qRound64(end * 1000));
    }
}
