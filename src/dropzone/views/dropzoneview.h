#pragma once

#include "dropzone/dropzonemanager.h"

#include <QList>
#include <QTransform>
#include <QUrl>
#include <QWidget>

#include <functional>

class QToolButton;
class QVariantAnimation;

// The drop zone's window and content: a black panel hanging from the top edge
// of the screen, joined to it by two concave flares. One line, "Drop files
// here to compress", or in two-part mode two dashed targets, "Compress" and
// "Open in App", the one under the pointer highlighted. It follows the
// manager's shared animation model and takes dropped files.
class DropZoneView : public QWidget
{
    Q_OBJECT
public:
    // onClose closes the window; called half a second after the view hides.
    DropZoneView(DropZoneManager &manager, std::function<void()> onClose, QWidget *parent = nullptr);
    ~DropZoneView() override;

    static constexpr int flareWidth = 12;
    static constexpr int panelRadius = 16;
    static constexpr int closeButtonSize = 24;
    // The window's sizes in English; longer languages and larger fonts widen
    // it up to the maximum, then its texts wrap and it grows taller.
    static constexpr int oneLineWidth = 260;
    static constexpr int oneLineHeight = 50;
    static constexpr int twoPartWidth = 360;
    static constexpr int twoPartHeight = 70;
    static constexpr int maxOneLineWidth = 480;
    static constexpr int maxTwoPartWidth = 560;

    // The window's size that shows its texts whole beside the close button,
    // in the current language and the application's font.
    static QSize windowSize(bool twoPart);

    // Shown from the tray or a shortcut rather than by a drag: it stays, with
    // a close button, until it is closed.
    void setShownByHand(bool byHand);
    bool isShownByHand() const { return m_shownByHand; }

    // The drop action; location in the view's own coordinates. Always accepted.
    void handleDrop(const QList<QUrl> &urls, const QPointF &location);
    // The button went up somewhere: hide, then close the window.
    void handleMouseRelease();
    bool isReleased() const { return m_released; }

    // The half the pointer is over in two-part mode, as drawn.
    std::optional<DropZoneSide> highlightedSide() const;
    QRectF panelRect() const;
    QRectF targetRect(DropZoneSide side) const;
    // Where the texts are drawn, in the view's coordinates before the panel's
    // animation: the one line (leaning towards the pointer) and the captions.
    QRectF lineRect() const;
    QRectF captionRect(DropZoneSide side) const;
    QFont captionFont() const;
    QToolButton *closeButton() const { return m_close; }
    // See-through around the panel with a compositor; without one the window is
    // cut to the panel's shape and drawn opaque, as transparent pixels would show black.
    bool isTranslucent() const { return m_translucent; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QString lineText();
    static QString captionText(DropZoneSide side);
    static QFont captionFont(const QFont &font);
    static QSize oneLineSize(const QFont &font);
    static QSize twoPartSize(const QFont &font);
    void hoverChanged();
    void modelChanged();
    // Where the panel is drawn as it grows and shrinks.
    QTransform panelTransform() const;
    void followPanelShape();
    void compositorChanged(bool active);
    QRectF contentRect() const;
    void paintContent(QPainter &painter) const;
    void paintTarget(QPainter &painter, DropZoneSide side, double highlight) const;
    QImage contentLayer() const;

    DropZoneManager &m_manager;
    std::function<void()> m_onClose;
    bool m_shownByHand = false;
    bool m_released = false;
    bool m_translucent;
    std::optional<DropZoneSide> m_dragSide; // under a drag this window receives itself
    double m_highlight[2] = {0, 0}; // compress, open: 0 plain … 1 highlighted
    QVariantAnimation *m_highlightAnimation[2];
    QToolButton *m_close;
};
