#pragma once

#include <QIcon>
#include <QWidget>

class QVariantAnimation;

// The empty input area: four pictures and the invitation to pick or drop
// files. It grows a little under the pointer; a click anywhere on it asks for
// the open panel.
class DropAreaView : public QWidget
{
    Q_OBJECT
public:
    explicit DropAreaView(QWidget *parent = nullptr);

    static QString invitationText();
    qreal scale() const { return m_scale; }

signals:
    void hoveringChanged(bool hovering);
    void clicked(const QPoint &globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void animateTo(qreal scale);

    QIcon m_icons[4];
    qreal m_scale = 1.0;
    QVariantAnimation *m_animation;
};
