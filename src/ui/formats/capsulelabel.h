#pragma once

#include <QLabel>

// A one-line text on the glass capsule, padded by 6 px; long texts are elided.
class CapsuleLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CapsuleLabel(QWidget *parent = nullptr);

    bool ultraThin() const { return m_ultraThin; }
    void setUltraThin(bool on);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_ultraThin = true;
};
