#pragma once

#include <QWidget>

// A thin determinate bar: a grey track with a blue fill for the fraction done,
// both with round ends. Values outside 0...1 show an empty or a full bar.
class ProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressBar(int barHeight, QWidget *parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    // The width of the fill for a bar of `width` points.
    static double fillWidth(double progress, double width);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_barHeight;
    double m_progress = 0;
};
