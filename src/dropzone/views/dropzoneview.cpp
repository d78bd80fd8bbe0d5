/*
 * Shows a drop panel and passes the files dropped on it to the manager. The static size functions
 * measure the texts and add fixed margins. The rectangles used for painting take the same margins
 * off the real window again, so the two must change together. Model changes move, scale, fade and
 * blur the drawing, while hover and drag changes start animations whose values land in
 * m_highlight; both end in a repaint. Without a compositor a mask has to follow the window's size
 * and the model. A release or the close button hides the panel first and calls m_onClose after the
 * animation time.
 */
#include "dropzone/views/dropzoneview.h"

#include "app/themeicon.h"
#include "dropzone/dropzoneviewmodel.h"
#include "dropzone/views/notchshape.h"
#include "platform/desktopcompositor.h"
#include "platform/foreignname.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QtMath>

namespace {

// Fixes the order of m_highlight and m_highlightAnimation. paintContent reads entries 0 and 1
// directly, so a new order must be made there too.
constexpr int sideIndex(DropZoneSide side)
{
    return side == DropZoneSide::compress ? 0 : 1;
}

// The panel's inner margins, and the room the close button takes at its right
// edge (kept on both sides, so that centred content stays clear of it).
constexpr int contentTop = 8;
constexpr int contentBottom = 16;
constexpr int contentSide = 16;
// 2 pixels to the panel's edge, 24 for the button and 4 between it and the content: 30 in all.
// resizeEvent uses the same 2 when it places the button.
constexpr int closeRoom = 2 + DropZoneView::closeButtonSize + 4;
// The one line may use more of the panel's height than the targets' frames.
constexpr int lineTop = 4;
constexpr int lineBottom = 8;
constexpr int targetGap = 8;
constexpr int captionPadding = 10;
// Everything beside the content across the window.
constexpr int sideRooms = 2 * (DropZoneView::flareWidth + closeRoom);

// The size a text takes, wrapped at word boundaries to at most maxWidth.
QSizeF textSize(const QFont &font, const QString &text, double maxWidth)
{
    // The height of 1e6 stands for no limit, so only the width makes the text wrap. The size
    // returned is never wider than maxWidth, even if a single long word is.
    const QRectF bounds
        = QFontMetricsF(font).boundingRect(QRectF(0, 0, maxWidth, 1e6), Qt::AlignCenter | Qt::TextWordWrap, text);
    // A pixel to spare: laid out again in exactly its measured width, a line could wrap once more.
    return QSizeF(qMin(bounds.width() + 1, maxWidth), bounds.height());
}

// The text's rectangle centred in the area.
QRectF centred(const QSizeF &size, const QRectF &area)
{
    QRectF rect(QPointF(0, 0), size);
    rect.moveCenter(area.center());
    return rect;
}

// A cheap blur: shrink and enlarge again with smoothing.
QImage blurred(const QImage &image, double radius)
{
    // Below half a pixel the blur would not show, so the image is returned without the two
    // scalings.
    if (radius < 0.5)
        return image;
    // A radius of 6 gives a factor of 3: the image shrinks to a third of its width and height, and
    // enlarging it again smears the detail. At least one pixel is kept each way, as scaling to an
    // empty size gives a null image.
    const double factor = 1.0 + radius / 3.0;
    const QSize small(qMax(1, int(image.width() / factor)), qMax(1, int(image.height() / factor)));
    QImage result = image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The painter sizes an image by its pixel ratio, so the result has to carry the source's ratio
    // to cover the same area.
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

} // namespace

DropZoneView::DropZoneView(DropZoneManager &manager, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_onClose(std::move(onClose))
    , m_translucent(DesktopCompositor::shared().isActive())
{
    // Closing the window also deletes this object, so whoever holds a pointer to it must not use
    // it after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Decided before the window exists: its X11 visual has an alpha channel or not.
    setAttribute(Qt::WA_TranslucentBackground, m_translucent);
    connect(&DesktopCompositor::shared(), &DesktopCompositor::activeChanged, this, &DropZoneView::compositorChanged);
    setWindowTitle(tr("Drop Zone"));
    if (manager.canWatchDrags()) {
        // Above everything, never taking the focus from the program the drag came from.
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    setAcceptDrops(true);
    setAccessibleName(manager.isTwoPartMode() ? tr("Compress or Open in App") : lineText());

    // One animation for each target, so one can fade out while the other fades in. Both are
    // children of the view and go with it.
    for (DropZoneSide side : {DropZoneSide::compress, DropZoneSide::open}) {
        auto *animation = new QVariantAnimation(this);
        animation->setDuration(150);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(animation, &QVariantAnimation::valueChanged, this, [this, side](const QVariant &value) {
            m_highlight[sideIndex(side)] = value.toDouble();
            update();
        });
        m_highlightAnimation[sideIndex(side)] = animation;
    }

    m_close = new QToolButton(this);
    m_close->setIcon(ThemeIcon::tinted(QStringLiteral("window-close-symbolic"), Qt::white));
    m_close->setToolTip(tr("Close"));
    m_close->setAccessibleName(tr("Close"));
    m_close->setAutoRaise(true);
    m_close->setIconSize(QSize(16, 16));
    m_close->setFixedSize(closeButtonSize, closeButtonSize);
    // Hidden until setShownByHand(true); a panel brought up by a drag has no button.
    m_close->hide();
    connect(m_close, &QToolButton::clicked, this, &DropZoneView::handleMouseRelease);

    connect(&manager.model(), &DropZoneViewModel::changed, this, &DropZoneView::modelChanged);
    connect(&manager, &DropZoneManager::hoverChanged, this, &DropZoneView::hoverChanged);
}

DropZoneView::~DropZoneView() = default;

QString DropZoneView::lineText()
{
    return tr("Drop files here to compress");
}

QString DropZoneView::captionText(DropZoneSide side)
{
    return side == DropZoneSide::compress ? tr("Compress") : tr("Open in App");
}

QFont DropZoneView::captionFont(const QFont &font)
{
    QFont caption = font;
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    return caption;
}

QFont DropZoneView::captionFont() const
{
    return captionFont(font());
}

// Static, so that a size can be had before any view exists. It measures with the application's
// font while painting uses the widget's own, so the texts fit only as long as the two agree.
QSize DropZoneView::windowSize(bool twoPart)
{
    const QFont font = QGuiApplication::font();
    return twoPart ? twoPartSize(font) : oneLineSize(font);
}

QSize DropZoneView::oneLineSize(const QFont &font)
{
    // sideRooms is 2 * (12 + 30) = 84, which leaves the text at most 480 - 84 = 396 pixels before
    // it wraps.
    const QSizeF text = textSize(font, lineText(), maxOneLineWidth - sideRooms);
    const int width = qCeil(text.width()) + sideRooms;
    const int height = qCeil(text.height()) + lineTop + lineBottom;
    // A text 150 wide needs 234 pixels and still gets the minimum of 260. The height has no upper
    // limit, so a wrapped text makes the window taller.
    return QSize(qBound(oneLineWidth, width, maxOneLineWidth), qMax(oneLineHeight, height));
}

QSize DropZoneView::twoPartSize(const QFont &font)
{
    // The widest caption that still fits the largest window: (560 - 84 - 8) / 2 - 20 = 214 pixels.
    const double maxCaption = (maxTwoPartWidth - sideRooms - targetGap) / 2.0 - 2 * captionPadding;
    QSizeF widest;
    // Both targets are equally large, so the greater width and the greater height of the two
    // captions count for both.
    for (DropZoneSide side : {DropZoneSide::compress, DropZoneSide::open})
        widest = widest.expandedTo(textSize(captionFont(font), captionText(side), maxCaption));
    // With a caption at its limit of 214 this gives 2 * 234 + 8 + 84 = 560, exactly the maximum
    // width.
    const int width = 2 * (qCeil(widest.width()) + 2 * captionPadding) + targetGap + sideRooms;
    const int height = qCeil(widest.height()) + 2 * captionPadding + contentTop + contentBottom;
    return QSize(qBound(twoPartWidth, width, maxTwoPartWidth), qMax(twoPartHeight, height));
}

void DropZoneView::setShownByHand(bool byHand)
{
    // Changes the side margins in contentRect from 16 to 30. The window needs no new size for
    // this, as windowSize counts the button's room in either case.
    m_shownByHand = byHand;
    m_close->setVisible(byHand);
    update();
}

std::optional<DropZoneSide> DropZoneView::highlightedSide() const
{
    if (!m_manager.isTwoPartMode())
        return std::nullopt;
    // A drag over this window itself wins over the side the manager reports, which serves as long
    // as no such drag is here.
    return m_dragSide ? m_dragSide : m_manager.hoveredSide();
}

void DropZoneView::hoverChanged()
{
    const std::optional<DropZoneSide> side = highlightedSide();
    for (DropZoneSide each : {DropZoneSide::compress, DropZoneSide::open}) {
        const double target = side == each ? 1.0 : 0.0;
        QVariantAnimation *animation = m_highlightAnimation[sideIndex(each)];
        // An animation already on its way to this target keeps its course; starting it again on
        // every hover change would stretch its 150 ms.
        if (animation->endValue().toDouble() == target && animation->state() == QAbstractAnimation::Running)
            continue;
        if (m_highlight[sideIndex(each)] == target)
            continue;
        animation->stop();
        // Starts from the value drawn now rather than from 0 or 1, so a target left halfway fades
        // back from there without a jump.
        animation->setStartValue(m_highlight[sideIndex(each)]);
        animation->setEndValue(target);
        animation->start();
    }
    update();
}

QRectF DropZoneView::panelRect() const
{
    return QRectF(flareWidth, 0, width() - 2 * flareWidth, height());
}

QRectF DropZoneView::contentRect() const
{
    const int side = m_shownByHand ? closeRoom : contentSide;
    return panelRect().adjusted(side, contentTop, -side, -contentBottom);
}

QRectF DropZoneView::targetRect(DropZoneSide side) const
{
    const QRectF content = contentRect();
    // In a window 360 wide shown by hand the content runs from 42 to 318, so each half is (276 -
    // 8) / 2 = 134: compress takes 42 to 176, open 184 to 318. The window's middle, 180, where
    // drags and drops change sides, lies in the gap.
    const double half = (content.width() - targetGap) / 2;
    const double left = side == DropZoneSide::compress ? content.left() : content.left() + half + targetGap;
    return QRectF(left, content.top(), half, content.height());
}

QRectF DropZoneView::lineRect() const
{
    const QRectF content = contentRect();
    const QRectF area(content.left(), panelRect().top() + lineTop, content.width(),
                      panelRect().height() - lineTop - lineBottom);
    const QRectF text = centred(textSize(font(), lineText(), area.width()), area);
    // Leans a few points towards the pointer, as far as the room around the text allows.
    const double slackX = qMax(0.0, (area.width() - text.width()) / 2);
    // The slack is the free room on one side of the centred text, and never negative, so qBound
    // gets a valid range even when the text fills the area. offsetY is negated: a positive one
    // moves the text up.
    const double slackY = qMax(0.0, (area.height() - text.height()) / 2);
    return text.translated(qBound(-slackX, m_manager.offsetX(), slackX), qBound(-slackY, -m_manager.offsetY(), slackY));
}

QRectF DropZoneView::captionRect(DropZoneSide side) const
{
    const QRectF inner = targetRect(side).adjusted(captionPadding, captionPadding, -captionPadding, -captionPadding);
    return centred(textSize(captionFont(), captionText(side), inner.width()), inner);
}

// The mask is made for one window size, so a new size needs a new mask.
void DropZoneView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize size = m_close->sizeHint();
    m_close->setGeometry(int(panelRect().right()) - size.width() - 2, 2, size.width(), size.height());
    followPanelShape();
}

void DropZoneView::modelChanged()
{
    followPanelShape();
    update();
}

QTransform DropZoneView::panelTransform() const
{
    // Scaled about the centre and lifted: at full lift it sits above the screen's edge.
    const DropZoneViewModel &model = m_manager.model();
    // QTransform applies the last call first: a point is moved so that the centre is the origin,
    // scaled, moved back and then lifted by the offset. In another order the panel would scale
    // about its corner, or the lift would be scaled too.
    const QPointF centre(width() / 2.0, height() / 2.0);
    QTransform transform;
    transform.translate(0, -model.offset());
    transform.translate(centre.x(), centre.y());
    transform.scale(model.scale(), model.scale());
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

void DropZoneView::followPanelShape()
{
    // A translucent window needs no mask, as the space around the panel is simply not painted.
    if (m_translucent)
        return;
    const QPainterPath panel = NotchShape::path(panelRect(), panelRadius, flareWidth);
    setMask(NotchShape::windowMask(panelTransform().map(panel), size()));
}

void DropZoneView::compositorChanged(bool active)
{
    // A window made see-through cannot take it back, but the shape serves under a compositor too.
    if (active || !m_translucent)
        return;
    // Goes only from true to false. From here on the mask and the opaque branch of paintEvent are
    // used, so the mask is set before the repaint.
    m_translucent = false;
    followPanelShape();
    update();
}

void DropZoneView::paintEvent(QPaintEvent *)
{
    const DropZoneViewModel &model = m_manager.model();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_translucent) {
        // The panel is drawn before the opacity is set, so fading and blurring touch the content
        // only and the black stays solid.
        painter.setTransform(panelTransform());
        NotchShape::paint(painter, panelRect(), panelRadius, flareWidth);
    } else {
        // The mask cuts the window to the panel.
        painter.fillRect(rect(), Qt::black);
        // Set after the fill, which must cover the whole window whatever the panel's scale; only
        // the content is transformed here.
        painter.setTransform(panelTransform());
    }

    // With nothing to see, the layer is not even drawn and blurred.
    if (model.alpha() <= 0)
        return;
    painter.setOpacity(qBound(0.0, model.alpha(), 1.0));
    // The content goes through an image of its own because the blur works on finished pixels; the
    // opacity then applies to it as a whole.
    painter.drawImage(QPointF(0, 0), blurred(contentLayer(), model.blur()));
}

QImage DropZoneView::contentLayer() const
{
    const qreal ratio = devicePixelRatioF();
    // The image has device pixels: at a ratio of 1.5 a width of 260 becomes 390. With the ratio
    // set on it, painting still uses the view's coordinates.
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    // Fonts in the size they were measured in on the screen.
    layer.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    layer.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    paintContent(painter);
    return layer;
}

void DropZoneView::paintContent(QPainter &painter) const
{
    if (!m_manager.isTwoPartMode()) {
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(lineRect(), Qt::AlignCenter | Qt::TextWordWrap, lineText());
        return;
    }
    paintTarget(painter, DropZoneSide::compress, m_highlight[0]);
    paintTarget(painter, DropZoneSide::open, m_highlight[1]);
}

void DropZoneView::paintTarget(QPainter &painter, DropZoneSide side, double highlight) const
{
    const QRectF target = targetRect(side);
    const double lineWidth = 1 + highlight;
    // From mid grey to white with the highlight: 0 gives 128, 0.5 gives 192 and 1 gives 255, while
    // the line grows from 1 to 2 pixels.
    const int grey = qRound(128 + (255 - 128) * highlight);
    QPen pen(QColor(grey, grey, grey), lineWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt counts dashes in pen widths. Dividing by the width keeps them 5 pixels long and 3 apart
    // while the line thickens: at width 2, 2.5 * 2 = 5.
    pen.setDashPattern({5 / lineWidth, 3 / lineWidth});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke lies half on each side of its path, so moving the path in by half the width keeps
    // the whole line inside the target.
    const double inset = lineWidth / 2;
    painter.drawRoundedRect(target.adjusted(inset, inset, -inset, -inset), 8, 8);

    painter.setFont(captionFont());
    painter.setPen(Qt::white);
    painter.drawText(captionRect(side), Qt::AlignCenter | Qt::TextWordWrap, captionText(side));
}

void DropZoneView::dragEnterEvent(QDragEnterEvent *event)
{
    // Without this acceptance Qt sends the view no move or drop events for the drag, so drags
    // without URLs end here.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void DropZoneView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    // The exact middle counts as compress, as it does in handleDrop; the two tests must stay
    // alike, or a file would go to the side that was not highlighted.
    const std::optional<DropZoneSide> side
        = event->position().x() > width() / 2.0 ? DropZoneSide::open : DropZoneSide::compress;
    // Move events come in a stream; only a change of side touches the animations. In one-line mode
    // the side is stored too, but highlightedSide ignores it.
    if (side != m_dragSide) {
        m_dragSide = side;
        hoverChanged();
    }
}

void DropZoneView::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dragSide.reset();
    hoverChanged();
}

void DropZoneView::dropEvent(QDropEvent *event)
{
    // A drop comes in place of a leave event, so the side under the drag has to be cleared here as
    // well.
    m_dragSide.reset();
    hoverChanged();
    handleDrop(event->mimeData()->urls(), event->position());
    event->acceptProposedAction();
}

void DropZoneView::handleDrop(const QList<QUrl> &urls, const QPointF &location)
{
    QList<QUrl> normalised;
    for (const QUrl &given : urls) {
        // A name that is no UTF-8 is reached through a link of ours.
        const QUrl reached = ForeignName::reachableURL(given);
        const QUrl url = reached.isEmpty() ? given : reached;
        // Resolves "." and ".." in the text of the path: /home/a/../b/x.mp4 becomes /home/b/x.mp4.
        // The order of the files is kept.
        normalised.append(url.isLocalFile()
                              ? QUrl::fromLocalFile(url.toLocalFile()).adjusted(QUrl::NormalizePathSegments)
                              : url.adjusted(QUrl::NormalizePathSegments));
    }
    if (m_manager.isTwoPartMode() && location.x() > width() / 2.0) {
        // The call hangs on the manager and not on the view, so it still runs if this window is
        // closed and deleted first. The list is captured by value for the same reason.
        QPointer<DropZoneManager> manager(&m_manager);
        // After the drop has been answered: bringing the main window forward may take a moment.
        QTimer::singleShot(0, &m_manager, [manager, normalised] {
            if (manager)
                manager->openInMainWindow(normalised);
        });
        return;
    }
    m_manager.compressDroppedFiles(normalised);
}

void DropZoneView::handleMouseRelease()
{
    // Both a mouse release and the close button lead here, perhaps more than once; only the first
    // hides the panel and starts the timer.
    if (m_released)
        return;
    m_released = true;
    m_manager.model().hide(m_manager.dropZoneHeight());
    // The timer belongs to the view: if the view is deleted before the animation time is over,
    // m_onClose is not called.
    QTimer::singleShot(DropZoneViewModel::animationMs, this, [this] {
        if (m_onClose)
            m_onClose();
    });
}
