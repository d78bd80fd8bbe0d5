/*
 * Passes a play window between its owner and the player view: setPlayer() puts stored ends on the
 * player, and beginTrimming() reads them back after the bar closes and reports them. m_isTrimming
 * spans the time between the two steps of a trim.
 */
#include "ui/formats/avplayerviewwrapper.h"

#include "ui/formats/videoplayer.h"
#include "ui/formats/videoplayerview.h"

#include <QPointer>
#include <QWidget>

AVPlayerViewWrapper::AVPlayerViewWrapper(QWidget *host)
    : QObject(host)
    , m_playerView(new VideoPlayerView(host))
{
}

void AVPlayerViewWrapper::setPlayer(VideoPlayer *player, std::optional<double> start, std::optional<double> end)
{
    m_playerView->setPlayer(player);
    VideoPlayer *current = m_playerView->player();
    if (!current || !current->hasItem())
        return;
    if (start) {
        current->setReversePlaybackEndTime(start);
        current->seek(*start);
    }
    if (end)
        current->setForwardPlaybackEndTime(end);
}

void AVPlayerViewWrapper::beginTrimming()
{
    if (!m_playerView->canBeginTrimming())
        return;
    setTrimming(true);
    // The bar finishes later, and the wrapper may be gone by then.
    QPointer<AVPlayerViewWrapper> self(this);
    m_playerView->beginTrimming([self](VideoPlayerView::TrimResult result) {
        if (!self)
            return;
        if (result == VideoPlayerView::TrimResult::okay) {
            VideoPlayer *player = self->m_playerView->player();
            if (player && player->hasItem() && self->m_onTrimConfirmed) {
                const std::optional<double> start = player->reversePlaybackEndTime();
                const std::optional<double> end = player->forwardPlaybackEndTime();
                // A window is reported only with both ends set; otherwise the callback is skipped.
                if (start && end)
                    self->m_onTrimConfirmed(*start, *end);
            }
        }
        // Reached for each result, so cancelling ends the trimming state too.
        self->setTrimming(false);
    });
}

void AVPlayerViewWrapper::setTrimming(bool trimming)
{
    // Keeps the signal to real changes of the state.
    if (m_isTrimming == trimming)
        return;
    m_isTrimming = trimming;
    emit isTrimmingChanged(trimming);
}
