#pragma once

#include <QToolButton>

// A borderless icon or text button on the glass capsule, the controls laid over
// file previews. An accent dot on its top-right corner marks a state (per-file
// settings present).
class CapsuleButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CapsuleButton(QWidget *parent = nullptr);

    void setUltraThin(bool on);
    bool ultraThin() const { return m_ultraThin; }
    void setDotShown(bool shown);
    bool dotShown() const { return m_dot; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_ultraThin = true;
    bool m_dot = false;
};
