/*
 * Runs the sheet that plays one input video under an info overlay and lets the user trim it. The
 * constructor sizes the sheet, starts a background probe for what the tile did not supply, and
 * plays within the start and end times the controller holds. A confirmed trim is written back to
 * the controller under the file's URL. Hovering and resizing are passed on to both the overlay and
 * the player view, and the ways of closing pause the player first.
 */
#include "ui/formats/videoview.h"

#include "core/filehelpers.h"
#include "platform/mediainfo.h"
#include "ui/files/fileinfooverlay.h"
#include "ui/formats/avplayerviewwrapper.h"
#include "ui/formats/videoplayer.h"
#include "ui/formats/videoplayerview.h"
#include "ui/main/compresscontroller.h"

#include <QCloseEvent>
#include <QFutureWatcher>
#include <QtConcurrent>

VideoView::VideoView(const Subject &subject, QWidget *parent)
    : InputFileSheet(subject, QStringLiteral("videoView"), parent)
    , m_wrapper(new AVPlayerViewWrapper(this))
    , m_overlay(new FileInfoOverlay(FileInfoOverlay::Host::Sheet, m_controller, m_file, m_store, this))
    , m_from(parent)
{
    const std::optional<QSize> videoSize = subject.pixelSize;
    m_overlay->setTrimAllowed(true);
    // The player's controls lie below this layer: the sheet tells it where the pointer is.
    m_overlay->setFollowsPointer(false);
    m_overlay->raise();
    connect(m_overlay, &FileInfoOverlay::trimRequested, m_wrapper, &AVPlayerViewWrapper::beginTrimming);
    connect(m_overlay, &FileInfoOverlay::closeRequested, this, [this] { close(false); });
    connect(m_overlay, &FileInfoOverlay::removeRequested, this, [this] { close(true); });
    connect(m_wrapper, &AVPlayerViewWrapper::isTrimmingChanged, m_overlay,
            [this](bool trimming) { m_overlay->setVisible(!trimming); });
    // A size already known fits the sheet at once; otherwise it opens at a fallback size and is
    // fitted again when the probe finishes.
    if (videoSize)
        m_overlay->setDimensions(videoSize);
    fitTo(videoSize);
    probe(!videoSize);

    const QUrl url = m_file.url();
    auto *player = new VideoPlayer(url);
    m_player = player;
    const QHash<QUrl, double> &starts = m_controller.startTimes();
    const QHash<QUrl, double> &ends = m_controller.endTimes();
    // A missing entry must become "no limit". The hash's default of 0.0 would, as an end, leave an
    // empty window.
    m_wrapper->setPlayer(player, starts.contains(url) ? std::optional<double>(starts.value(url)) : std::nullopt,
                         ends.contains(url) ? std::optional<double>(ends.value(url)) : std::nullopt);
    player->play();
    QPointer<CompressController> owner(&m_controller);
    // The callback holds the URL by value and the controller weakly, so it needs neither this
    // sheet nor a living controller.
    m_wrapper->setOnTrimConfirmed([owner, url](double start, double end) {
        if (!owner)
            return;
        owner->setStartTime(url, start);
        owner->setEndTime(url, end);
    });
}

// Touches no widget, as it also runs on worker threads. Gives nothing for a file without video or
// with an empty size. A stored 1920 by 1080 turned by 90, -90 or 270 degrees gives 1080 by 1920; a
// half turn changes nothing.
std::optional<QSize> VideoView::probedSize(const QString &path)
{
    const std::optional<MediaInfo> info = MediaInfo::read(path, MediaInfo::Detail::headers);
    if (!info || !info->hasVideo || info->videoSize.isEmpty())
        return std::nullopt;
    QSize size(int(info->videoSize.width()), int(info->videoSize.height()));
    // A phone's portrait video is stored landscape with a quarter turn.
    if (qAbs(info->rotationDegrees) % 180 == 90)
        size.transpose();
    return size;
}

void VideoView::probe(bool size)
{
    // The file's size, and the video's when the tile had none yet (clicked at once).
    struct Found
    {
        std::optional<qint64> bytes;
        std::optional<QSize> pixels;
    };
    // A child of the sheet, so no result is delivered once the sheet is gone. The worker captures
    // only the path and the flag, never the sheet.
    auto *watcher = new QFutureWatcher<Found>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, size] {
        watcher->deleteLater();
        const Found found = watcher->result();
        m_overlay->setFileSize(found.bytes);
        if (size && found.pixels) {
            m_overlay->setDimensions(found.pixels);
            fitTo(found.pixels);
        }
    });
    const QString path = m_file.url().toLocalFile();
    watcher->setFuture(QtConcurrent::run([path, size] {
        return Found {fileSize(path), size ? probedSize(path) : std::nullopt};
    }));
}

void VideoView::fitTo(std::optional<QSize> videoSize)
{
    const QSizeF available = availableSize(m_from);
    const QSizeF size = sheetSize(videoSize ? std::optional<QSizeF>(QSizeF(*videoSize)) : std::nullopt, available);
    // Room for the labels and the trim bar even for a tiny video.
    resize(size.toSize().expandedTo(QSize(360, 240)));
}

void VideoView::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_wrapper->playerView()->setGeometry(rect());
    // Leaves the bottom 34 pixels uncovered, so the pointer can reach the player's controls.
    m_overlay->setGeometry(rect().adjusted(0, 0, 0, -VideoPlayerView::controlsHeight));
}

void VideoView::setHovering(bool hovering)
{
    m_overlay->setHovering(hovering);
    m_wrapper->playerView()->setControlsShown(hovering);
}

void VideoView::enterEvent(QEnterEvent *event)
{
    QDialog::enterEvent(event);
    setHovering(true);
}

// Moving onto a child widget sends the sheet no leave event, so the controls stay while the
// pointer is over them.
void VideoView::leaveEvent(QEvent *event)
{
    QDialog::leaveEvent(event);
    setHovering(false);
}

void VideoView::close(bool removing)
{
    if (m_player)
        m_player->pause();
    // URL and controller are taken before the dialog closes, since closing may end this object;
    // nothing after reject() uses a member. QDialog::reject() is named explicitly because the
    // override below calls back into this method.
    const QUrl url = m_file.url();
    QPointer<CompressController> owner(&m_controller);
    QDialog::reject();
    if (removing && owner)
        owner->removeInput(url);
}

// Escape also arrives here: during trimming the first one only cancels the trim, the next closes
// the sheet.
void VideoView::reject()
{
    if (m_wrapper->isTrimming()) {
        m_wrapper->playerView()->cancelTrimming();
        return;
    }
    close(false);
}

void VideoView::closeEvent(QCloseEvent *event)
{
    if (m_player)
        m_player->pause();
    // For a visible dialog QDialog calls the virtual reject(), and ignores the event if the dialog
    // is still visible afterwards. Closing the window during a trim therefore ends just the trim.
    QDialog::closeEvent(event);
}
