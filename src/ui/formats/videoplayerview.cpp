/*
 * Paints a player's pictures and keeps a control bar and a trim bar in step with it. Signals from
 * the player end in a repaint or in refreshControls(), which rebuilds the bar from the player's
 * state; the button and the slider call back into the player. A stored completion, m_trimDone, is
 * what marks trimming as active, so it has to change before layoutBars() picks the bar to show.
 * Confirming, cancelling and swapping the player during a trim all end in finishTrimming().
 */
#include "ui/formats/videoplayerview.h"

#include "app/themeicon.h"
#include "ui/files/filesicons.h"
#include "ui/formats/glasscapsule.h"
#include "ui/formats/trimbar.h"
#include "ui/formats/videoplayer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

namespace {
// Whole seconds, cut rather than rounded: 75.9 gives "1:15". Negative input gives "0:00". There is
// no hour field, so 3600 gives "60:00".
QString clockText(double seconds)
{
    const qint64 whole = qMax<qint64>(0, qint64(seconds));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

VideoPlayerView::VideoPlayerView(QWidget *parent)
    : QWidget(parent)
    , m_controls(new QWidget(this))
    , m_play(new QToolButton(m_controls))
    , m_slider(new QSlider(Qt::Horizontal, m_controls))
    , m_time(new QLabel(m_controls))
    , m_trimBar(new TrimBar(this))
{
    setObjectName("videoPlayerView");
    setAccessibleName(tr("Video"));
    m_controls->setObjectName("playerControls");
    m_play->setObjectName("playPause");
    m_play->setAutoRaise(true);
    m_slider->setObjectName("playerPosition");
    m_slider->setAccessibleName(tr("Position"));
    m_time->setObjectName("playerTime");
    m_time->setAccessibleName(tr("Time"));
    auto *bar = new QHBoxLayout(m_controls);
    bar->setContentsMargins(8, 2, 10, 2);
    bar->setSpacing(6);
    bar->addWidget(m_play);
    bar->addWidget(m_slider, 1);
    bar->addWidget(m_time);
    m_controls->hide();
    m_trimBar->hide();

    connect(m_play, &QToolButton::clicked, this, [this] {
        if (!m_player)
            return;
        if (m_player->isPlaying())
            m_player->pause();
        else
            m_player->play();
    });
    connect(m_slider, &QSlider::sliderPressed, this, [this] { m_sliderHeld = true; });
    connect(m_slider, &QSlider::sliderReleased, this, [this] { m_sliderHeld = false; });
    // Only a user's change may seek: the slider is held, or has the keyboard focus. Differences up
    // to 30 ms are ignored: with the player at 2.000 s, a value of 2020 does nothing and 2050
    // seeks to 2.05 s.
    connect(m_slider, &QSlider::valueChanged, this, [this](int ms) {
        if (m_player && (m_sliderHeld || m_slider->hasFocus()) && qAbs(m_player->position() * 1000 - ms) > 30)
            m_player->seek(ms / 1000.0);
    });
    connect(m_trimBar, &TrimBar::scrubbed, this, [this](double seconds) {
        // The window is not on the item yet: anywhere in the video.
        if (m_player)
            m_player->scrub(seconds);
    });
    connect(m_trimBar, &TrimBar::confirmed, this, [this](double start, double end) {
        if (m_player) {
            // Both ends go on before the seek, because seek() keeps inside the window: with an old
            // window of 5 to 10 s, a new start of 2 s would land at 5.
            m_player->setReversePlaybackEndTime(start);
            m_player->setForwardPlaybackEndTime(end);
            m_player->seek(start);
        }
        finishTrimming(TrimResult::okay);
    });
    connect(m_trimBar, &TrimBar::cancelled, this, [this] {
        // Scrubbing may have left the position outside the unchanged window. Seeking to it again
        // brings it back inside: scrubbed to 2 s with a window of 5 to 10 s, it lands at 5.
        if (m_player)
            m_player->seek(m_player->position());
        finishTrimming(TrimResult::cancel);
    });
    setPlayer(new VideoPlayer);
}

VideoPlayerView::~VideoPlayerView()
{
    // A pending completion would reach an owner that is going too.
    m_trimDone = nullptr;
    // Before this view's own widgets go: a stopping player still reports.
    if (m_player) {
        m_player->disconnect(this);
        delete m_player;
    }
}

// Trimming is cancelled while m_player is still the old player, so the cancel handler seeks that
// one and the completion runs before the swap. Passing the current player again must return early,
// or it would be deleted while still in use.
void VideoPlayerView::setPlayer(VideoPlayer *player)
{
    if (player == m_player)
        return;
    if (isTrimming())
        cancelTrimming();
    if (m_player) {
        // Disconnected before the pause, so its playingChanged does not refresh the controls.
        // deleteLater() lets the old player outlive a signal of its own that may have led here.
        m_player->disconnect(this);
        m_player->pause();
        m_player->deleteLater();
    }
    m_player = player;
    // Until the new player delivers a picture, painting falls back to the poster.
    m_frame = QImage();
    if (m_player) {
        m_player->setParent(this);
        // Device pixels: a view of 400 by 300 at a ratio of 2 asks for pictures within 800 by 600.
        m_player->setPictureBox((QSizeF(size()) * devicePixelRatioF()).toSize());
        connect(m_player, &VideoPlayer::pictureChanged, this, &VideoPlayerView::pictureArrived);
        connect(m_player, &VideoPlayer::playingChanged, this, &VideoPlayerView::refreshControls);
        connect(m_player, &VideoPlayer::positionChanged, this, &VideoPlayerView::refreshControls);
        connect(m_player, &VideoPlayer::durationChanged, this, &VideoPlayerView::refreshControls);
        connect(m_player, &VideoPlayer::windowChanged, this, &VideoPlayerView::refreshControls);
        connect(m_player, &VideoPlayer::loadedChanged, this, &VideoPlayerView::refreshControls);
    }
    refreshControls();
    update();
}

bool VideoPlayerView::canBeginTrimming() const
{
    return m_player && m_player->hasItem() && m_player->isLoaded() && !m_player->hasFailed() && m_player->isSeekable()
        && m_player->duration() > 0 && !isTrimming();
}

bool VideoPlayerView::beginTrimming(std::function<void(TrimResult)> done)
{
    if (!canBeginTrimming())
        return false;
    // isTrimming() tests this function, so an empty `done` is replaced by one that does nothing;
    // otherwise trimming would not count as begun.
    m_trimDone = done ? std::move(done) : [](TrimResult) {};
    m_player->pause();
    m_trimBar->begin(m_player->duration(), m_player->windowStart(), m_player->windowEnd());
    layoutBars();
    m_trimBar->setFocus();
    emit trimmingChanged(true);
    return true;
}

void VideoPlayerView::cancelTrimming()
{
    // Emitting the bar's own signal takes the same path as its cancel: the handler from the
    // constructor restores the position and calls finishTrimming() before this returns.
    if (isTrimming())
        emit m_trimBar->cancelled();
}

void VideoPlayerView::finishTrimming(TrimResult result)
{
    if (!m_trimDone)
        return;
    // The completion is moved out and the member cleared first, so layoutBars() and the completion
    // itself already see trimming as over. The explicit null is needed because a moved-from
    // std::function has an unspecified state.
    std::function<void(TrimResult)> done = std::move(m_trimDone);
    m_trimDone = nullptr;
    layoutBars();
    done(result);
    emit trimmingChanged(false);
}

void VideoPlayerView::setControlsShown(bool shown)
{
    if (m_controlsShown == shown)
        return;
    // Remembered during trimming too, when the controls stay hidden; the layout at its end applies
    // it.
    m_controlsShown = shown;
    layoutBars();
}

void VideoPlayerView::setPoster(const QImage &poster)
{
    m_poster = poster;
    update();
}

// A null picture clears the frame, which brings the poster back, and does not count as a shown
// frame.
void VideoPlayerView::pictureArrived(const QImage &picture)
{
    m_frame = picture;
    update();
    if (!picture.isNull())
        emit frameShown();
}

void VideoPlayerView::refreshControls()
{
    const bool playing = m_player && m_player->isPlaying();
    m_play->setIcon(ThemeIcon::tinted(playing ? QStringLiteral("media-playback-pause-symbolic")
                                              : QStringLiteral("media-playback-start-symbolic"),
                                      QPalette::WindowText));
    m_play->setToolTip(playing ? tr("Pause") : tr("Play"));
    m_play->setAccessibleName(m_play->toolTip());
    const bool failed = m_player && m_player->hasFailed();
    // The accessible description doubles as the record of the failure last shown, so the view
    // repaints only when that state changes, also back to normal after a new player is set.
    if (failed != !accessibleDescription().isEmpty()) {
        setAccessibleDescription(failed ? tr("This video cannot be shown") : QString());
        update();
    }
    const bool usable = m_player && m_player->isLoaded() && !failed;
    m_play->setEnabled(usable);
    m_slider->setEnabled(usable && m_player->isSeekable());
    if (!m_player)
        return;
    // After a trim the timeline is the window alone.
    const double start = m_player->windowStart();
    // Keeps the range from turning negative if the end lies before the start. For a window of 5 to
    // 12 s at position 7, the slider runs from 5000 to 12000 and stands at 7000, while the label
    // counts from the start: "0:02 / 0:07".
    const double end = qMax(start, m_player->windowEnd());
    // Without the blocker, playback moving a focused slider would come back through valueChanged
    // as a seek.
    const QSignalBlocker block(m_slider);
    m_slider->setRange(qRound(start * 1000), qRound(end * 1000));
    if (!m_sliderHeld)
        m_slider->setValue(qRound(m_player->position() * 1000));
    m_time->setText(clockText(m_player->position() - start) + QStringLiteral(" / ") + clockText(end - start));
}

void VideoPlayerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Pictures are scaled in the reader, to the view's size in device pixels.
    if (m_player)
        m_player->setPictureBox((QSizeF(size()) * devicePixelRatioF()).toSize());
    layoutBars();
}

void VideoPlayerView::layoutBars()
{
    const bool trimming = isTrimming();
    const int margin = 8;
    m_trimBar->setVisible(trimming);
    if (trimming) {
        const int h = m_trimBar->sizeHint().height();
        m_trimBar->setGeometry(margin, height() - h - margin, width() - 2 * margin, h);
        m_trimBar->raise();
    }
    m_controls->setVisible(!trimming && m_controlsShown);
    // In a view 360 by 240 the bar is 344 wide and spans y 202 to 236.
    m_controls->setGeometry(margin, height() - controlsHeight - 4, width() - 2 * margin, controlsHeight);
    m_controls->raise();
}

void VideoPlayerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_player && m_player->hasFailed())
        paintFailure(painter);
    // After a failure neither the frame nor the poster is drawn, even if pictures had arrived
    // before it.
    const QImage &picture = m_frame.isNull() ? m_poster : m_frame;
    if (!picture.isNull() && !(m_player && m_player->hasFailed())) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A 1920 by 1080 picture in a 360 by 240 view becomes 360 by 202 and starts at y 19.
        const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.drawImage(target, picture);
    }
    if (m_controls->isVisible()) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The capsule is painted here, behind m_controls, whose child widgets draw over it. The
        // half-pixel inset puts its edge on pixel centres.
        GlassCapsule::paint(&painter, QRectF(m_controls->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), palette(), false);
    }
}

void VideoPlayerView::paintFailure(QPainter &painter)
{
    const int margin = 8;
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    // A third of the shorter side, from 16 to 96 pixels: a 360 by 240 view leaves an area of 344
    // by 224, so the icon is 74.
    const int edge = std::clamp(std::min(area.width(), area.height()) / 3, 16, 96);
    const QString note = tr("This video cannot be shown");
    const int textHeight = painter.fontMetrics().height();
    // Icon, gap and text line are centred as one block.
    const int top = area.center().y() - (edge + margin + textHeight) / 2;
    const QRect icon(area.center().x() - edge / 2, top, edge, edge);
    FilesIcons::video().paint(&painter, icon, Qt::AlignCenter, QIcon::Disabled);
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1.
    const QRect text(area.left(), icon.bottom() + 1 + margin, area.width(), textHeight);
    painter.setPen(Qt::white);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(note, Qt::ElideRight, area.width()));
}
