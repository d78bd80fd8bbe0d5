#pragma once

#include <QWidget>

class QPushButton;

// The bar that chooses a play window: a timeline of the whole video with a
// handle at each end of the window, and "Trim" and "Cancel". Dragging a handle
// reports the time under it, so the player can show that frame. The handles
// keep a minimum distance and never cross.
class TrimBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr double minimumLength = 0.1;

    explicit TrimBar(QWidget *parent = nullptr);

    // Starts a choice over a video of `duration` seconds from the window [start, end].
    void begin(double duration, double start, double end);
    double duration() const { return m_duration; }
    double start() const { return m_start; }
    double end() const { return m_end; }
    void setStart(double seconds);
    void setEnd(double seconds);

    QPushButton *trimButton() const { return m_trim; }
    QPushButton *cancelButton() const { return m_cancel; }
    // Where the timeline lies inside the bar.
    QRect timelineRect() const;
    // Time to x and back along the timeline.
    int xFor(double seconds) const;
    double secondsAt(int x) const;

    QSize sizeHint() const override;

signals:
    void confirmed(double start, double end);
    void cancelled();
    // A handle was moved to this time.
    void scrubbed(double seconds);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Handle { none, start, end };
    QRectF handleRect(Handle handle) const;

    QPushButton *m_trim;
    QPushButton *m_cancel;
    double m_duration = 0;
    double m_start = 0;
    double m_end = 0;
    Handle m_dragging = Handle::none;
    Handle m_focusHandle = Handle::start;
};
