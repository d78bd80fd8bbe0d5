#pragma once

#include <QObject>

class QParallelAnimationGroup;

// The drop zone's animation state: one model for the manager's whole life,
// shared by every window it opens, so a new window starts from where the last
// drag left it. Shown: scale 1 and no lift, then a tenth of a second later
// full opacity and no blur. Hidden: shrunk, lifted above the screen edge,
// transparent and blurred.
class DropZoneViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY changed)
    Q_PROPERTY(double offset READ offset WRITE setOffset NOTIFY changed)
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha NOTIFY changed)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY changed)
public:
    static constexpr int animationMs = 500;
    static constexpr int contentDelayMs = 100;
    // Without a camera housing to hide behind, the panel shrinks to a point.
    static constexpr double hiddenScale = 0.01;
    static constexpr double hiddenBlur = 20;

    // hiddenOffset: how far above its place the hidden view sits (its height).
    explicit DropZoneViewModel(double hiddenOffset, QObject *parent = nullptr);

    double scale() const { return m_scale; }
    double offset() const { return m_offset; }
    double alpha() const { return m_alpha; }
    double blur() const { return m_blur; }
    bool isShowing() const { return m_isShowing; }

    void setScale(double value);
    void setOffset(double value);
    void setAlpha(double value);
    void setBlur(double value);

    // The entrance: slides down while it grows, the content sharpens a moment later.
    void show();
    // The exit to the hidden values; hiddenOffset is the current height.
    void hide(double hiddenOffset);
    // Whether an animation is still running.
    bool isAnimating() const;

signals:
    void changed();
    void isShowingChanged(bool isShowing);

private:
    void animate(double scale, double offset, double alpha, double blur, int contentDelayMs);
    void setShowing(bool showing);

    double m_scale = 0;
    double m_offset = 0;
    double m_alpha = 0;
    double m_blur = hiddenBlur;
    bool m_isShowing = false;
    QParallelAnimationGroup *m_animation = nullptr;
};
