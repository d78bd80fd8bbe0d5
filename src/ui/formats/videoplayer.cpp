#include "ui/formats/videoplayer.h"

#include "platform/readerclient.h"
#include "platform/readerscope.h"
#include "ui/formats/playbackthreads.h"
#include "ui/formats/soundoutput.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>
#include <QWaitCondition>

#include <atomic>

namespace {
// How often the clock is read while playing: pictures show at most this late.
constexpr int tickMs = 10;
// A play this close to the end starts over at the window's start.
constexpr double endSlack = 0.05;
// Pieces asked for ahead of the clock: a few pictures, and sound enough that
// the device never runs dry; at most this many pictures however the file
// interleaves its tracks, so memory holds a handful of pictures of the box.
constexpr int picturesWanted = 3;
constexpr int picturesHeld = 8;
constexpr double soundWanted = 0.5;
constexpr double soundHeld = 4.0;
// Sound is handed to the device this far ahead of the clock.
constexpr double soundLead = 0.2;

// Each playing video holds a thread of its own while it waits for its pieces' turn.
QThreadPool *playbackPool()
{
    static QThreadPool *pool = PlaybackThreads::makePool(QStringLiteral("Video playback"), 8);
    return pool;
}

using PlaybackThreads::post;
} // namespace

// What the player and its worker share: the worker asks the reader for the next
// piece while the player holds few enough of them, and for a seek's when one waits.
struct VideoPlayer::Feed
{
    using Command = VideoDecoder::Command;

    QString path;
    std::atomic_bool cancel = false; // set by the UI thread as the player goes, read by the worker's reads
    QMutex mutex; // guards everything below
    QWaitCondition changed;
    QSize box;
    std::optional<double> seekTo;
    quint64 generation = 0; // the seeks so far
    int pictures = 0; // handed to the player and not yet shown
    double soundSeconds = 0; // handed to the player and not yet written to its output
    int soundBytesPerSecond = 0;
    bool ended = false;

    bool wantsMore() const
    {
        if (ended || pictures >= picturesHeld || soundSeconds >= soundHeld)
            return false;
        return pictures < picturesWanted || (soundBytesPerSecond > 0 && soundSeconds < soundWanted);
    }

    // The worker's next command, once there is one; `issued` is the generation it serves.
    Command next(quint64 *issued)
    {
        QMutexLocker locker(&mutex);
        for (;;) {
            if (cancel)
                return Command {Command::Op::stop, 0, box};
            if (seekTo) {
                const double seconds = *std::exchange(seekTo, std::nullopt);
                *issued = generation;
                return Command {Command::Op::seek, seconds, box};
            }
            if (*issued == generation && wantsMore())
                return Command {Command::Op::next, 0, box};
            changed.wait(&mutex);
        }
    }

    // Counts a piece the worker hands over; false for one of a generation gone.
    bool handOver(const Piece &piece, quint64 issued)
    {
        QMutexLocker locker(&mutex);
        if (issued != generation)
            return false;
        if (piece.kind == Piece::Kind::picture)
            ++pictures;
        else if (piece.kind == Piece::Kind::sound && soundBytesPerSecond > 0)
            soundSeconds += double(piece.sound.size()) / soundBytesPerSecond;
        else if (piece.kind == Piece::Kind::end)
            ended = true;
        return true;
    }

    // The player is done with a piece of the current generation.
    void taken(const Piece &piece)
    {
        QMutexLocker locker(&mutex);
        if (piece.kind == Piece::Kind::picture)
            pictures = std::max(0, pictures - 1);
        else if (piece.kind == Piece::Kind::sound && soundBytesPerSecond > 0)
            soundSeconds = std::max(0.0, soundSeconds - double(piece.sound.size()) / soundBytesPerSecond);
        changed.wakeAll();
    }

    void seek(double seconds, quint64 toGeneration)
    {
        QMutexLocker locker(&mutex);
        generation = toGeneration;
        seekTo = seconds;
        pictures = 0;
        soundSeconds = 0;
        ended = false;
        changed.wakeAll();
    }

    void resize(QSize size)
    {
        QMutexLocker locker(&mutex);
        box = size;
    }

    void stop()
    {
        QMutexLocker locker(&mutex);
        cancel = true;
        changed.wakeAll();
    }
};

VideoPlayer::VideoPlayer(QObject *parent)
    : VideoPlayer(QUrl(), parent)
{
}

VideoPlayer::VideoPlayer(const QUrl &source, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_feed(std::make_shared<Feed>())
    , m_tick(new QTimer(this))
{
    m_tick->setInterval(tickMs);
    connect(m_tick, &QTimer::timeout, this, &VideoPlayer::advance);
    if (!hasItem())
        return;
    m_feed->path = source.toLocalFile();
    // A player left over at quit must not hold the pool's thread.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [feed = m_feed] { feed->stop(); });
    playbackPool()->start([player = QPointer<VideoPlayer>(this), feed = m_feed] { run(player, feed); });
}

VideoPlayer::~VideoPlayer()
{
    m_feed->stop();
}

// The worker's side: one request to a reader that lives as long as the video plays.
void VideoPlayer::run(const QPointer<VideoPlayer> &player, const std::shared_ptr<Feed> &feed)
{
    const ReaderScope scope(&feed->cancel);
    quint64 issued = 0;
    const auto opened = [&](const VideoDecoder::Stream &stream) {
        {
            QMutexLocker locker(&feed->mutex);
            feed->soundBytesPerSecond = stream.hasSound ? stream.sampleRate * stream.channels * int(sizeof(float)) : 0;
        }
        const Opened facts {stream.ok, stream.seconds, stream.hasSound, stream.sampleRate, stream.channels};
        post(player, [facts](VideoPlayer &to) { to.opened(facts); });
        return feed->next(&issued);
    };
    const auto take = [&](VideoDecoder::Unit &unit) {
        Piece piece;
        piece.kind = unit.kind == VideoDecoder::Unit::Kind::picture ? Piece::Kind::picture
            : unit.kind == VideoDecoder::Unit::Kind::sound          ? Piece::Kind::sound
                                                                    : Piece::Kind::end;
        piece.seconds = unit.seconds;
        piece.picture = std::move(unit.picture);
        piece.sound = std::move(unit.sound);
        if (feed->handOver(piece, issued)) {
            const quint64 generation = issued;
            post(player, [piece = std::move(piece), generation](VideoPlayer &to) mutable {
                to.arrived(std::move(piece), generation);
            });
        }
        return feed->next(&issued);
    };
    QString error;
    const bool played = ReaderClient::playVideo(feed->path, opened, take, &error);
    if (played || feed->cancel)
        return;
    QTextStream(stdout) << "Warning: " << feed->path << " cannot be played: " << error << Qt::endl;
    post(player, [](VideoPlayer &to) { to.failed(); });
}

void VideoPlayer::opened(const Opened &stream)
{
    if (!stream.ok) {
        failed();
        return;
    }
    m_loaded = true;
    m_duration = stream.seconds;
    if (stream.hasSound) {
        m_sound = SoundOutput::make(this);
        if (m_sound->open(stream.sampleRate, stream.channels)) {
            m_hasSound = true;
            m_soundBytesPerSecond = stream.sampleRate * stream.channels * int(sizeof(float));
            m_sound->pause();
        } else {
            QTextStream(stdout) << "Warning: video plays without sound: no sound device takes it" << Qt::endl;
            delete std::exchange(m_sound, nullptr);
        }
    }
    if (m_pendingSeek)
        moveTo(clampedToWindow(*std::exchange(m_pendingSeek, std::nullopt)));
    emit durationChanged(duration());
    const bool playing = std::exchange(m_playWhenLoaded, false);
    if (playing)
        play();
    emit loadedChanged();
}

void VideoPlayer::failed()
{
    m_failed = true;
    m_playWhenLoaded = false;
    m_tick->stop();
    m_pictures.clear();
    m_sounds.clear();
    m_picture = QImage();
    m_feed->stop();
    if (std::exchange(m_playing, false))
        emit playingChanged(false);
    emit loadedChanged();
    emit pictureChanged(m_picture);
}

void VideoPlayer::arrived(Piece piece, quint64 generation)
{
    if (generation != m_generation || m_failed)
        return;
    switch (piece.kind) {
    case Piece::Kind::picture:
        if (piece.picture.isNull()) {
            m_feed->taken(piece);
            return;
        }
        // A seek's first picture shows at once, playing or not; the clock starts from it.
        if (!m_pictureOfGeneration) {
            m_pictureOfGeneration = true;
            show(piece);
            m_feed->taken(piece);
            if (m_playing && m_waiting)
                startClock();
            return;
        }
        m_pictures.push_back(std::move(piece));
        break;
    case Piece::Kind::sound:
        m_sounds.push_back(std::move(piece));
        break;
    case Piece::Kind::end:
        m_ended = true;
        if (m_playing && m_waiting)
            startClock();
        break;
    }
    if (m_playing)
        advance();
}

void VideoPlayer::show(const Piece &piece)
{
    m_picture = piece.picture;
    emit pictureChanged(m_picture);
}

void VideoPlayer::startClock()
{
    m_waiting = false;
    m_anchor = m_position;
    m_clock.start();
    if (m_sound)
        m_sound->resume();
}

void VideoPlayer::advance()
{
    if (!m_playing || m_waiting)
        return;
    double at = m_anchor + m_clock.elapsed() / 1000.0;
    const double end = windowEnd();
    const bool pastWindow = m_forwardEnd && end > 0 && at >= end;
    if (pastWindow)
        at = end;
    m_position = at;
    std::optional<Piece> due;
    while (!m_pictures.empty() && m_pictures.front().seconds <= at) {
        m_feed->taken(m_pictures.front());
        due = std::move(m_pictures.front());
        m_pictures.pop_front();
    }
    if (due)
        show(*due);
    feedSound(at);
    emit positionChanged(at);
    if (pastWindow) {
        pause();
        return;
    }
    // The last picture stays until the clock reaches the length the file states.
    if (m_ended && m_pictures.empty() && m_sounds.empty() && m_soundLeft.isEmpty()
        && (m_duration <= 0 || at >= m_duration)) {
        m_atEnd = true;
        pause();
        if (m_duration > 0 && m_position > m_duration) {
            m_position = m_duration;
            emit positionChanged(m_position);
        }
    }
}

void VideoPlayer::feedSound(double at)
{
    if (!m_sound) {
        while (!m_sounds.empty() && m_sounds.front().seconds <= at) {
            m_feed->taken(m_sounds.front());
            m_sounds.pop_front();
        }
        return;
    }
    for (;;) {
        if (!m_soundLeft.isEmpty()) {
            const qint64 taken
                = m_sound->write(m_soundLeft.constData(), std::min<qint64>(m_sound->room(), m_soundLeft.size()));
            m_soundLeft.remove(0, taken);
            if (!m_soundLeft.isEmpty())
                return;
        }
        if (m_sounds.empty() || m_sounds.front().seconds > at + soundLead)
            return;
        Piece piece = std::move(m_sounds.front());
        m_sounds.pop_front();
        m_feed->taken(piece);
        const double length = double(piece.sound.size()) / m_soundBytesPerSecond;
        // Sound that is already over (the pictures ran late) is not heard after its time.
        if (piece.seconds + length < at - soundLead)
            continue;
        m_soundLeft = std::move(piece.sound);
    }
}

double VideoPlayer::duration() const
{
    return m_duration > 0 ? m_duration : m_probedDuration;
}

double VideoPlayer::position() const
{
    if (m_pendingSeek)
        return *m_pendingSeek;
    if (m_playing && !m_waiting) {
        const double at = m_anchor + m_clock.elapsed() / 1000.0;
        const double end = windowEnd();
        return m_forwardEnd && end > 0 ? std::min(at, end) : at;
    }
    return m_position;
}

void VideoPlayer::setProbedDuration(double seconds)
{
    if (!hasItem() || seconds == m_probedDuration)
        return;
    m_probedDuration = seconds;
    if (m_duration <= 0)
        emit durationChanged(seconds);
}

void VideoPlayer::setPictureBox(QSize box)
{
    m_feed->resize(box);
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
    if (!hasItem() || m_failed || m_playing)
        return;
    if (!m_loaded) {
        m_playWhenLoaded = true;
        return;
    }
    const double at = position();
    const double end = windowEnd();
    if (m_atEnd || at < windowStart() || (end > 0 && at >= end - endSlack))
        moveTo(windowStart());
    m_playing = true;
    m_waiting = !m_pictureOfGeneration && !m_ended;
    if (!m_waiting)
        startClock();
    m_tick->start();
    emit playingChanged(true);
}

void VideoPlayer::pause()
{
    m_playWhenLoaded = false;
    if (!m_playing)
        return;
    m_position = position();
    m_playing = false;
    m_waiting = false;
    m_tick->stop();
    if (m_sound)
        m_sound->pause();
    emit playingChanged(false);
    emit positionChanged(m_position);
}

void VideoPlayer::seek(double seconds)
{
    if (!hasItem())
        return;
    if (!m_loaded) {
        m_pendingSeek = seconds;
        return;
    }
    moveTo(clampedToWindow(seconds));
}

void VideoPlayer::scrub(double seconds)
{
    if (!hasItem())
        return;
    if (!m_loaded) {
        m_pendingSeek = seconds;
        return;
    }
    const double length = duration();
    moveTo(std::clamp(seconds, 0.0, length > 0 ? length : seconds));
}

void VideoPlayer::moveTo(double seconds)
{
    if (m_failed)
        return;
    ++m_generation;
    m_feed->seek(seconds, m_generation);
    m_pictures.clear();
    m_sounds.clear();
    m_soundLeft.clear();
    m_pictureOfGeneration = false;
    m_ended = false;
    m_atEnd = false;
    m_position = seconds;
    if (m_sound) {
        m_sound->clear();
        m_sound->pause();
    }
    if (m_playing) {
        m_waiting = true;
        m_anchor = seconds;
    }
    emit positionChanged(seconds);
}
