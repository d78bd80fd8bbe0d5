#pragma once

#include <QWidget>

// The installation's bar: 200 × 6, a light track under a blue fill from the left.
class InstallProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit InstallProgressBar(QWidget *parent = nullptr);

    void setProgress(double progress);
    double progress() const { return m_progress; }
    // Width of the fill: progress × 200, and 0 when the progress is not positive.
    double fillWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_progress = 0;
};
