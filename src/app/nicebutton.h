#pragma once

#include <QPushButton>

class QVariantAnimation;

// The application's own button look: a bold white label on a blue rounded
// rectangle that grows a little under the pointer and shrinks while pressed.
// Only the painted rectangle takes clicks; keyboard focus draws a ring round it.
class NiceButton : public QPushButton
{
    Q_OBJECT
public:
    explicit NiceButton(const QString &text, QWidget *parent = nullptr);

    // The scale the button is heading for: 0.95 pressed, 1.05 hovered, else 1.
    qreal targetScale() const;
    qreal scale() const { return m_scale; }
    bool isHovering() const { return m_isHovering; }

    QSize sizeHint() const override;
    // The painted pill, in widget coordinates: the only part that takes clicks.
    QRectF bodyRect() const;

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void animateToTarget(int durationMs);

    bool m_isHovering = false;
    qreal m_scale = 1.0;
    QVariantAnimation *m_animation;
};
