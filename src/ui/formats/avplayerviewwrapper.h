#pragma once

#include <QObject>

#include <functional>
#include <optional>

class QWidget;
class VideoPlayer;
class VideoPlayerView;

// Owns the one player view of a card or sheet and is the only code that
// trims: it puts a stored play window on a freshly loaded player, runs the
// trim bar, and hands a confirmed window (start, end in seconds, as the bar
// chose them) to the owner's callback.
class AVPlayerViewWrapper : public QObject
{
    Q_OBJECT
public:
    using TrimConfirmed = std::function<void(double start, double end)>;

    // The player view is made as a child of `host`, with an empty player.
    explicit AVPlayerViewWrapper(QWidget *host);

    VideoPlayerView *playerView() const { return m_playerView; }
    bool isTrimming() const { return m_isTrimming; }
    const TrimConfirmed &onTrimConfirmed() const { return m_onTrimConfirmed; }
    void setOnTrimConfirmed(TrimConfirmed callback) { m_onTrimConfirmed = std::move(callback); }

    // Gives `player` to the view (which takes it), sets the item's reverse end
    // to `start` and seeks there, and its forward end to `end`. Writes need an item.
    void setPlayer(VideoPlayer *player, std::optional<double> start, std::optional<double> end);
    // Shows the trim bar when the view can trim, and returns at once; the
    // callback runs on "Trim", before isTrimming falls.
    void beginTrimming();

signals:
    void isTrimmingChanged(bool trimming);

private:
    void setTrimming(bool trimming);

    VideoPlayerView *m_playerView;
    bool m_isTrimming = false;
    TrimConfirmed m_onTrimConfirmed;
};
