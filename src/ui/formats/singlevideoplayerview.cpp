#include "ui/formats/singlevideoplayerview.h"

#include "core/filehelpers.h"
#include "core/mediaprobes.h"
#include "core/toolpaths.h"
#include "ui/files/fileinfooverlay.h"
#include "ui/formats/avplayerviewwrapper.h"
#include "ui/formats/thumbnailmaker.h"
#include "ui/formats/videoplayer.h"
#include "ui/formats/videoplayerview.h"
#include "ui/main/compresscontroller.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace {
struct Probe
{
    std::optional<qint64> fileSize;
    std::optional<QSizeF> videoSize;
    // Shown until the player has a frame and a length of its own: it may have
    // neither before it first plays.
    QImage still;
    double seconds = 0;
};
// Stills are made this large at most; the card scales them to its size.
constexpr QSize stillBox(1920, 1920);
} // namespace

SingleVideoPlayerView::SingleVideoPlayerView(CompressController &controller,
                                             FileStatusStore &store,
                                             const InputFile &file,
                                             QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_store(store)
    , m_file(file)
    , m_wrapper(new AVPlayerViewWrapper(this))
    , m_overlay(new FileInfoOverlay(FileInfoOverlay::Host::Card, controller, file, store, this))
{
    setObjectName("singleVideoPlayer");
    m_overlay->setTrimAllowed(true);
    m_overlay->raise();
    connect(m_overlay, &FileInfoOverlay::trimRequested, m_wrapper, &AVPlayerViewWrapper::beginTrimming);
    connect(m_overlay, &FileInfoOverlay::removeRequested, this, &SingleVideoPlayerView::remove);
    // The trim bar alone on the player while trimming.
    connect(m_wrapper, &AVPlayerViewWrapper::isTrimmingChanged, m_overlay,
            [this](bool trimming) { m_overlay->setVisible(!trimming); });
    load();
}

void SingleVideoPlayerView::setFile(const InputFile &file)
{
    if (file == m_file)
        return;
    if (m_player)
        m_player->pause();
    m_file = file;
    m_overlay->setFile(file);
    m_dimensionsText.reset();
    load();
}

void SingleVideoPlayerView::load()
{
    const QUrl url = m_file.url();
    auto *player = new VideoPlayer(url);
    m_player = player;
    m_wrapper->playerView()->setPoster(QImage());
    const QHash<QUrl, double> &starts = m_controller.startTimes();
    const QHash<QUrl, double> &ends = m_controller.endTimes();
    const std::optional<double> start = starts.contains(url) ? std::optional<double>(starts.value(url)) : std::nullopt;
    const std::optional<double> end = ends.contains(url) ? std::optional<double>(ends.value(url)) : std::nullopt;
    m_wrapper->setPlayer(player, start, end);
    QPointer<CompressController> controller(&m_controller);
    m_wrapper->setOnTrimConfirmed([controller, url](double from, double to) {
        if (!controller)
            return;
        controller->setStartTime(url, from);
        controller->setEndTime(url, to);
    });
    probe();
}

void SingleVideoPlayerView::probe()
{
    const quint64 generation = ++m_generation;
    const QString path = m_file.url().toLocalFile();
    const QString ffmpeg = ToolPaths::ffmpeg(m_controller.defaults());
    const double start = m_controller.startTimes().value(m_file.url(), 0.0);
    auto *watcher = new QFutureWatcher<Probe>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != m_generation)
            return;
        const Probe result = watcher->result();
        m_overlay->setFileSize(result.fileSize);
        if (result.videoSize) {
            const QSize pixels(int(result.videoSize->width()), int(result.videoSize->height()));
            m_dimensionsText = FileInfoOverlay::dimensionsText(pixels);
            m_overlay->setDimensions(pixels);
        }
        m_wrapper->playerView()->setPoster(result.still);
        if (m_player)
            m_player->setProbedDuration(result.seconds);
        emit probed();
    });
    watcher->setFuture(QtConcurrent::run([path, ffmpeg, start] {
        const QImage still
            = ThumbnailMaker::make(path, FileType::Kind::video, stillBox, ThumbnailMaker::Shape::Fitted, ffmpeg, start)
                  .picture;
        return Probe {fileSize(path), MediaProbes::videoSize(path), still, MediaProbes::mediaDuration(path)};
    }));
}

void SingleVideoPlayerView::remove()
{
    if (m_player)
        m_player->pause();
    const QUrl url = m_file.url();
    QPointer<CompressController> controller(&m_controller);
    // After the click has returned: the card goes with the file.
    QMetaObject::invokeMethod(
        this,
        [controller, url] {
            if (controller)
                controller->removeInput(url);
        },
        Qt::QueuedConnection);
}

void SingleVideoPlayerView::setHovering(bool hovering)
{
    if (m_isHovering == hovering)
        return;
    m_isHovering = hovering;
    m_overlay->setHovering(hovering);
    m_wrapper->playerView()->setControlsShown(hovering);
    placeLayers();
}

void SingleVideoPlayerView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setHovering(true);
}

void SingleVideoPlayerView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovering(false);
}

void SingleVideoPlayerView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_player)
        m_player->pause();
}

void SingleVideoPlayerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLayers();
}

void SingleVideoPlayerView::placeLayers()
{
    m_wrapper->playerView()->setGeometry(rect());
    // While the player's controls show, the bottom row sits above them.
    const int bottom = m_isHovering ? VideoPlayerView::controlsHeight : 0;
    m_overlay->setGeometry(rect().adjusted(0, 0, 0, -bottom));
}
