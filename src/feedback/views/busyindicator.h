/*
 * Declares a fixed-size spinner that its owner only shows, hides and colours; the animation
 * follows from visibility.
 */
#pragma once

#include <QWidget>

class QTimer;

// A small spinning progress indicator; it turns only while visible.
class BusyIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit BusyIndicator(int diameter, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {m_diameter, m_diameter}; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_diameter;
    int m_step = 0;
    // Invalid until setColor() is called; painting then uses the palette's text colour.
    QColor m_color;
    QTimer *m_timer;
};
