#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPainter;
class QSlider;
class QToolButton;
class TrimBar;
class VideoPlayer;

// Shows a VideoPlayer's pictures, fitted and centred on black, with a control
// bar (play/pause, position, time) along the bottom while the host says the
// pointer is over it. A video that cannot be played shows the video icon and
// says so. In trimming the control bar gives way to the trim bar;
// a confirmed window goes onto the player's item before the completion runs.
class VideoPlayerView : public QWidget
{
    Q_OBJECT
public:
    enum class TrimResult { okay, cancel };
    static constexpr int controlsHeight = 34;

    explicit VideoPlayerView(QWidget *parent = nullptr);
    ~VideoPlayerView() override;

    VideoPlayer *player() const { return m_player; }
    // Takes the player; the one shown before is stopped and deleted.
    void setPlayer(VideoPlayer *player);

    // A loaded, seekable item with a length, and no trimming going on.
    bool canBeginTrimming() const;
    bool isTrimming() const { return bool(m_trimDone); }
    // Shows the trim bar; `done` runs once, when it closes. False when trimming cannot begin.
    bool beginTrimming(std::function<void(TrimResult)> done);
    // Ends trimming as "Cancel" does.
    void cancelTrimming();

    void setControlsShown(bool shown);
    bool controlsShown() const { return m_controlsShown; }
    // Shown before the player has a frame: a still of the video.
    void setPoster(const QImage &poster);

    QImage currentFrame() const { return m_frame; }
    QWidget *controlBar() const { return m_controls; }
    QToolButton *playButton() const { return m_play; }
    QSlider *positionSlider() const { return m_slider; }
    TrimBar *trimBar() const { return m_trimBar; }

signals:
    void frameShown();
    void trimmingChanged(bool trimming);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pictureArrived(const QImage &picture);
    void paintFailure(QPainter &painter);
    void layoutBars();
    void refreshControls();
    void finishTrimming(TrimResult result);

    QPointer<VideoPlayer> m_player;
    QImage m_frame;
    QImage m_poster;
    QWidget *m_controls;
    QToolButton *m_play;
    QSlider *m_slider;
    QLabel *m_time;
    TrimBar *m_trimBar;
    bool m_controlsShown = false;
    bool m_sliderHeld = false;
    std::function<void(TrimResult)> m_trimDone;
};
