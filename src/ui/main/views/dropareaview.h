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

    // The invitation wraps to the width: taller when narrow.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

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
    // The invitation's lines as drawn at that width, grown while hovered included.
    QStringList textLines(int width) const;
    int blockHeight(int lineCount) const;

    QIcon m_icons[4];
    qreal m_scale = 1.0;
    QVariantAnimation *m_animation;
};
