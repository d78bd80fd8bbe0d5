#include "ui/formats/previewtile.h"

#include "app/focusring.h"
#include "core/toolpaths.h"
#include "jobs/jobmanager.h"
#include "ui/files/fileinfooverlay.h"
#include "ui/files/fileremovalrule.h"
#include "ui/files/filesicons.h"
#include "ui/files/filestatusbadge.h"
#include "ui/formats/detailsheet.h"
#include "ui/formats/glasscapsule.h"
#include "ui/main/compresscontroller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>

namespace {
constexpr qreal cornerRadius = 8.0;
constexpr qreal badgeEdge = 48.0;
constexpr qreal spinnerRadius = 10.0;

// One clock turns the spinners of every loading tile: fifty tiles with a
// timer each repainted the grid fifty times where once does. Main thread only.
QTimer *spinnerClock()
{
    static QPointer<QTimer> clock;
    if (!clock) {
        clock = new QTimer(QCoreApplication::instance());
        clock->setInterval(50);
    }
    return clock;
}
int spinningTiles = 0; // tiles connected to the clock; it stops with the last

// Thumbnails that arrived wait here and are shown a few per turn of the event
// loop: the workers finish together, and a dozen new faces in one frame held
// the window up. Main thread only.
constexpr int arrivalsPerTurn = 3;
constexpr int arrivalBudgetMs = 4;
QList<QPointer<PreviewTile>> arrivals;
QTimer *arrivalClock()
{
    static QPointer<QTimer> clock;
    if (!clock) {
        clock = new QTimer(QCoreApplication::instance());
        clock->setSingleShot(true);
        clock->setInterval(0);
        QObject::connect(clock, &QTimer::timeout, [] { PreviewTile::showArrivals(); });
    }
    return clock;
}
} // namespace

PreviewTile::PreviewTile(
    CompressController &controller, const InputFile &file, int edge, FileStatusStore &store, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_file(file)
    , m_store(store)
    , m_edge(qMax(1, edge))
    , m_overlay(new FileInfoOverlay(FileInfoOverlay::Host::Tile, controller, file, store, this))
{
    setObjectName("previewTile");
    setAccessibleName(file.url().fileName());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    resize(m_edge, m_edge);
    connect(m_overlay, &FileInfoOverlay::removeRequested, this, [this] { emit removeRequested(m_file); });
}

PreviewTile::~PreviewTile()
{
    setSpinning(false);
    // A load still running finishes on its thread; its result goes nowhere.
    if (m_watcher)
        m_watcher->disconnect(this);
}

QSize PreviewTile::sizeHint() const
{
    return QSize(m_edge, m_edge);
}

void PreviewTile::setEdge(int edge)
{
    edge = qMax(1, edge);
    if (edge == m_edge)
        return;
    m_edge = edge;
    m_face = QPixmap();
    resize(edge, edge);
    // A thumbnail made for a smaller tile would look soft: make a sharper one.
    if (isVisible() && m_loadedEdge > 0 && edge * devicePixelRatioF() > m_loadedEdge * 1.25)
        startLoad();
}

void PreviewTile::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loadedEdge == 0 && !m_loading)
        startLoad();
}

void PreviewTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_overlay->setGeometry(rect());
}

void PreviewTile::startLoad()
{
    if (m_file.fileType().kind() == FileType::Kind::notSupported) {
        emit loadFinished();
        return;
    }
    const quint64 generation = ++m_generation;
    const int pixels = qMax(1, qRound(m_edge * devicePixelRatioF()));
    m_loadedEdge = pixels;
    m_loading = true;
    // A thumbnail of an older load that still waits to be shown is dropped.
    m_arrived.reset();
    if (m_thumbnail.isNull() && m_file.fileType().kind() != FileType::Kind::epub)
        setSpinning(true);
    if (m_watcher)
        m_watcher->deleteLater();
    m_watcher = new QFutureWatcher<ThumbnailMaker::Result>(this);
    const InputFile file = m_file;
    connect(m_watcher, &QFutureWatcherBase::finished, this, [this, generation, file, watcher = m_watcher] {
        if (generation != m_generation || !(file == m_file))
            return;
        m_arrived = watcher->result();
        arrivals.append(this);
        arrivalClock()->start();
    });
    m_watcher->setFuture(makeThumbnail(QSize(pixels, pixels)));
}

void PreviewTile::showArrivals()
{
    QElapsedTimer budget;
    budget.start();
    int shown = 0;
    while (!arrivals.isEmpty() && shown < arrivalsPerTurn && budget.elapsed() < arrivalBudgetMs) {
        PreviewTile *tile = arrivals.takeFirst();
        // Gone meanwhile, or queued twice by a load that started again.
        if (tile && tile->m_arrived) {
            tile->showArrived();
            ++shown;
        }
    }
    if (!arrivals.isEmpty())
        arrivalClock()->start();
}

void PreviewTile::showArrived()
{
    const ThumbnailMaker::Result result = *std::exchange(m_arrived, std::nullopt);
    m_loading = false;
    setSpinning(false);
    if (!result.picture.isNull()) {
        m_thumbnail = result.picture;
        m_thumbnail.setDevicePixelRatio(devicePixelRatioF());
        m_face = QPixmap();
    } else if (m_thumbnail.isNull()) {
        // Nothing of the file could be drawn: it shows its kind's icon, and no play button.
        m_unreadable = true;
        m_face = QPixmap();
    }
    m_overlay->setFileSize(result.fileSize);
    m_pixelSize = result.pixelSize;
    m_overlay->setDimensions(result.pixelSize);
    update();
    emit loadFinished();
}

QFuture<ThumbnailMaker::Result> PreviewTile::makeThumbnail(QSize pixels)
{
    return ThumbnailMaker::start(m_file.url().toLocalFile(), m_file.fileType().kind(), pixels,
                                 ThumbnailMaker::Shape::Square, ToolPaths::ffmpeg(m_controller.defaults()));
}

void PreviewTile::setSpinning(bool spinning)
{
    if (spinning == m_spinning)
        return;
    m_spinning = spinning;
    QTimer *clock = spinnerClock();
    if (spinning) {
        connect(clock, &QTimer::timeout, this,
                [this] { update(spinnerRect().toAlignedRect().adjusted(-2, -2, 2, 2)); });
        if (++spinningTiles == 1)
            clock->start();
    } else {
        disconnect(clock, &QTimer::timeout, this, nullptr);
        if (--spinningTiles == 0)
            clock->stop();
    }
}

QRectF PreviewTile::spinnerRect() const
{
    const QPointF centre(m_edge / 2.0, m_edge / 2.0);
    return QRectF(centre - QPointF(spinnerRadius, spinnerRadius), QSizeF(2 * spinnerRadius, 2 * spinnerRadius));
}

void PreviewTile::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_face = QPixmap();
}

void PreviewTile::paintEvent(QPaintEvent *)
{
    // The face changes only with the thumbnail, the size and the palette; made
    // once, it spares the rounded clip and outline on every spinner turn.
    const qreal ratio = devicePixelRatioF();
    if (m_face.isNull() || m_face.devicePixelRatio() != ratio)
        m_face = m_thumbnail.isNull() ? placeholderFace(ratio) : paintFace(ratio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_face);
    if (m_loading && m_thumbnail.isNull() && m_file.fileType().kind() != FileType::Kind::epub) {
        // An indeterminate spinner.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::PlaceholderText), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(spinnerRect(), int(-FileStatusBadge::spinnerPhase() * 360 * 16), 270 * 16);
    }
    if (FocusRing::isShown(this))
        FocusRing::paint(&painter, QRectF(rect()), 10, palette());
}

QPixmap PreviewTile::placeholderFace(qreal ratio) const
{
    // Every tile of a kind waits with the same face: fifty new tiles painting
    // fifty equal pixmaps in one frame held the window up.
    const QString key = QStringLiteral("tidalbyte-tile-placeholder-%1-%2-%3-%4-%5")
                            .arg(m_edge)
                            .arg(ratio)
                            .arg(int(m_file.fileType().kind()) * 2 + int(m_unreadable))
                            .arg(palette().cacheKey())
                            .arg(font().key());
    QPixmap face;
    if (!QPixmapCache::find(key, &face)) {
        face = paintFace(ratio);
        QPixmapCache::insert(key, face);
    }
    return face;
}

QPixmap PreviewTile::paintFace(qreal ratio) const
{
    QPixmap face(QSize(m_edge, m_edge) * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0, 0, m_edge, m_edge);
    painter.fillRect(square, palette().color(QPalette::Base));
    if (!m_thumbnail.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(square, m_thumbnail);
    } else {
        paintPlaceholder(painter, square);
    }
    paintBadge(painter, square);
    // Round the corners by clearing what lies outside them: drawing the
    // thumbnail through a rounded clip cost several milliseconds a tile.
    QPainterPath shape;
    shape.addRoundedRect(square, cornerRadius, cornerRadius);
    QPainterPath corners;
    corners.setFillRule(Qt::OddEvenFill);
    corners.addRect(square);
    corners.addPath(shape);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(corners, Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The frame: a 1-px band inside the edge, filled, which is cheaper than a stroke.
    QPainterPath frame;
    frame.setFillRule(Qt::OddEvenFill);
    frame.addPath(shape);
    frame.addRoundedRect(square.adjusted(1, 1, -1, -1), cornerRadius - 1, cornerRadius - 1);
    painter.fillPath(frame, GlassCapsule::outline(GlassCapsule::isDark(palette())));
    return face;
}

void PreviewTile::paintPlaceholder(QPainter &painter, const QRectF &square) const
{
    const FileType::Kind kind = m_file.fileType().kind();
    if (kind == FileType::Kind::notSupported) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(square, Qt::AlignCenter | Qt::TextWordWrap, tr("Unable to load file"));
        return;
    }
    if (kind == FileType::Kind::epub || m_unreadable) {
        const qreal edge = square.width() * 0.45;
        const QRect icon(QPoint(int(square.center().x() - edge / 2), int(square.center().y() - edge / 2)),
                         QSize(int(edge), int(edge)));
        FilesIcons::forKind(kind).paint(&painter, icon, Qt::AlignCenter, QIcon::Disabled);
    }
}

void PreviewTile::paintBadge(QPainter &painter, const QRectF &square) const
{
    const FileType::Kind kind = m_file.fileType().kind();
    if (kind == FileType::Kind::image || kind == FileType::Kind::notSupported || m_unreadable)
        return;
    const qreal edge = qMin(badgeEdge, square.width() / 3);
    const QRectF circle(square.center() - QPointF(edge / 2 + 2, edge / 2 + 2), QSizeF(edge + 4, edge + 4));
    painter.setPen(Qt::NoPen);
    painter.setBrush(GlassCapsule::fill(palette(), false));
    painter.drawEllipse(circle);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = circle.center();
    const qreal u = edge / 6;
    if (kind == FileType::Kind::gif || kind == FileType::Kind::video) {
        // Play.
        QPolygonF triangle({c + QPointF(-u * 0.8, -u * 1.2), c + QPointF(u * 1.3, 0), c + QPointF(-u * 0.8, u * 1.2)});
        painter.setBrush(palette().color(QPalette::WindowText));
        painter.drawPolygon(triangle);
        return;
    }
    // Two arrows pointing apart: opens large.
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(c + QPointF(-u * 1.4, -u * 1.4), c + QPointF(-u * 0.2, -u * 0.2));
    painter.drawPolyline(
        QPolygonF({c + QPointF(-u * 1.4, -u * 0.5), c + QPointF(-u * 1.4, -u * 1.4), c + QPointF(-u * 0.5, -u * 1.4)}));
    painter.drawLine(c + QPointF(u * 1.4, u * 1.4), c + QPointF(u * 0.2, u * 0.2));
    painter.drawPolyline(
        QPolygonF({c + QPointF(u * 1.4, u * 0.5), c + QPointF(u * 1.4, u * 1.4), c + QPointF(u * 0.5, u * 1.4)}));
}

void PreviewTile::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void PreviewTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openSheet();
}

void PreviewTile::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        requestRemoval();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        openSheet();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PreviewTile::requestRemoval()
{
    if (FileRemovalRule::canRemove(m_file.url(), m_controller.jobManager().isRunning(), m_store))
        emit removeRequested(m_file);
}

void PreviewTile::openSheet()
{
    if (m_file.fileType().kind() == FileType::Kind::notSupported)
        return;
    InputFileSheet::present<DetailSheet>({m_controller, m_file, m_store, m_pixelSize}, this);
}
