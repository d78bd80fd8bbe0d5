#include "dropzone/views/dropzoneview.h"

#include "app/themeicon.h"
#include "dropzone/dropzoneviewmodel.h"
#include "dropzone/views/notchshape.h"
#include "platform/desktopcompositor.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>

namespace {

constexpr int sideIndex(DropZoneSide side)
{
    return side == DropZoneSide::compress ? 0 : 1;
}

// A cheap blur: shrink and enlarge again with smoothing.
QImage blurred(const QImage &image, double radius)
{
    if (radius < 0.5)
        return image;
    const double factor = 1.0 + radius / 3.0;
    const QSize small(qMax(1, int(image.width() / factor)), qMax(1, int(image.height() / factor)));
    QImage result = image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    setAccessibleName(manager.isTwoPartMode() ? tr("Compress or Open in App") : tr("Drop files here to compress"));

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
    m_close->hide();
    connect(m_close, &QToolButton::clicked, this, &DropZoneView::handleMouseRelease);

    connect(&manager.model(), &DropZoneViewModel::changed, this, &DropZoneView::modelChanged);
    connect(&manager, &DropZoneManager::hoverChanged, this, &DropZoneView::hoverChanged);
}

DropZoneView::~DropZoneView() = default;

void DropZoneView::setShownByHand(bool byHand)
{
    m_shownByHand = byHand;
    m_close->setVisible(byHand);
}

std::optional<DropZoneSide> DropZoneView::highlightedSide() const
{
    if (!m_manager.isTwoPartMode())
        return std::nullopt;
    return m_dragSide ? m_dragSide : m_manager.hoveredSide();
}

void DropZoneView::hoverChanged()
{
    const std::optional<DropZoneSide> side = highlightedSide();
    for (DropZoneSide each : {DropZoneSide::compress, DropZoneSide::open}) {
        const double target = side == each ? 1.0 : 0.0;
        QVariantAnimation *animation = m_highlightAnimation[sideIndex(each)];
        if (animation->endValue().toDouble() == target && animation->state() == QAbstractAnimation::Running)
            continue;
        if (m_highlight[sideIndex(each)] == target)
            continue;
        animation->stop();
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
    return panelRect().adjusted(16, 8, -16, -16);
}

QRectF DropZoneView::targetRect(DropZoneSide side) const
{
    const QRectF content = contentRect();
    const double half = (content.width() - 8) / 2;
    const double left = side == DropZoneSide::compress ? content.left() : content.left() + half + 8;
    return QRectF(left, content.top(), half, content.height());
}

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
        painter.setTransform(panelTransform());
        NotchShape::paint(painter, panelRect(), panelRadius, flareWidth);
    } else {
        // The mask cuts the window to the panel.
        painter.fillRect(rect(), Qt::black);
        painter.setTransform(panelTransform());
    }

    if (model.alpha() <= 0)
        return;
    painter.setOpacity(qBound(0.0, model.alpha(), 1.0));
    painter.drawImage(QPointF(0, 0), blurred(contentLayer(), model.blur()));
}

QImage DropZoneView::contentLayer() const
{
    const qreal ratio = devicePixelRatioF();
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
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
        // Leans a few points towards the pointer.
        const QRectF text = contentRect().translated(m_manager.offsetX(), -m_manager.offsetY());
        painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, tr("Drop files here to compress"));
        return;
    }
    paintTarget(painter, DropZoneSide::compress, tr("Compress"), m_highlight[0]);
    paintTarget(painter, DropZoneSide::open, tr("Open in App"), m_highlight[1]);
}

void DropZoneView::paintTarget(QPainter &painter, DropZoneSide side, const QString &title, double highlight) const
{
    const QRectF target = targetRect(side);
    const double lineWidth = 1 + highlight;
    const int grey = qRound(128 + (255 - 128) * highlight);
    QPen pen(QColor(grey, grey, grey), lineWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({5 / lineWidth, 3 / lineWidth});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double inset = lineWidth / 2;
    painter.drawRoundedRect(target.adjusted(inset, inset, -inset, -inset), 8, 8);

    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    painter.setFont(caption);
    painter.setPen(Qt::white);
    painter.drawText(target, Qt::AlignCenter | Qt::TextSingleLine, title);
}

void DropZoneView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void DropZoneView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    const std::optional<DropZoneSide> side
        = event->position().x() > width() / 2.0 ? DropZoneSide::open : DropZoneSide::compress;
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
    m_dragSide.reset();
    hoverChanged();
    handleDrop(event->mimeData()->urls(), event->position());
    event->acceptProposedAction();
}

void DropZoneView::handleDrop(const QList<QUrl> &urls, const QPointF &location)
{
    QList<QUrl> normalised;
    for (const QUrl &url : urls)
        normalised.append(url.isLocalFile()
                              ? QUrl::fromLocalFile(url.toLocalFile()).adjusted(QUrl::NormalizePathSegments)
                              : url.adjusted(QUrl::NormalizePathSegments));
    if (m_manager.isTwoPartMode() && location.x() > width() / 2.0) {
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
    if (m_released)
        return;
    m_released = true;
    m_manager.model().hide(m_manager.dropZoneHeight());
    QTimer::singleShot(DropZoneViewModel::animationMs, this, [this] {
        if (m_onClose)
            m_onClose();
    });
}
