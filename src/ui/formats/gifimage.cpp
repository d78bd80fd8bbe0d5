#include "ui/formats/gifimage.h"

#include "platform/imagedecoder.h"
#include "platform/readerscope.h"
#include "ui/files/filesicons.h"
#include "ui/formats/playbackthreads.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QThreadPool>
#include <QTimer>
#include <QWaitCondition>

#include <atomic>

namespace {
// What browsers do with GIFs that ask for (nearly) no delay: a frame every 100 ms.
constexpr int shortestDelayMs = 20;
constexpr int delayForTooShortMs = 100;
constexpr int iconSize = 64;

// Each playing GIF holds a thread of its own while it waits for its frames' turn.
QThreadPool *gifPool()
{
    static QThreadPool *pool = PlaybackThreads::makePool(QStringLiteral("GIF frames"), 8);
    return pool;
}

using PlaybackThreads::post;
} // namespace

// What the widget and its worker share: the worker asks the reader for the
// next frame only once the widget wants it, at the box the widget has then.
struct GIFImage::Player
{
    QString path;
    std::atomic_bool cancel = false; // set by the UI thread as the widget goes, read by the worker's reads
    QMutex mutex; // guards box and wanted
    QWaitCondition changed;
    QSize box;
    bool wanted = true;

    // Waits until the widget wants a frame and has a size; false once it is gone.
    bool nextWanted(QSize *boxNow)
    {
        QMutexLocker locker(&mutex);
        while (!cancel && (!wanted || box.isEmpty()))
            changed.wait(&mutex);
        wanted = false;
        *boxNow = box;
        return !cancel;
    }

    void want()
    {
        QMutexLocker locker(&mutex);
        wanted = true;
        changed.wakeAll();
    }

    void resize(QSize size)
    {
        QMutexLocker locker(&mutex);
        box = size;
        changed.wakeAll();
    }

    void stop()
    {
        QMutexLocker locker(&mutex);
        cancel = true;
        changed.wakeAll();
    }
};

GIFImage::GIFImage(const QUrl &url, QWidget *parent)
    : QWidget(parent)
    , m_url(url)
    , m_player(std::make_shared<Player>())
    , m_due(new QTimer(this))
{
    setObjectName("gifImage");
    setAccessibleName(url.fileName());
    m_player->path = url.toLocalFile();
    m_due->setSingleShot(true);
    connect(m_due, &QTimer::timeout, this, &GIFImage::showNext);
    // A widget left over at quit must not hold the pool's thread.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [player = m_player] { player->stop(); });
    gifPool()->start([view = QPointer<GIFImage>(this), player = m_player] { play(view, player); });
}

GIFImage::~GIFImage()
{
    m_player->stop();
}

// The worker's side. One request to the reader plays the animation once: its
// processor time is the decoding of one loop, never the minutes a view plays.
void GIFImage::play(const QPointer<GIFImage> &view, const std::shared_ptr<Player> &player)
{
    const ReaderScope scope(&player->cancel, ReaderScope::Use::window);
    const std::optional<QSize> size = ImageDecoder::pixelSize(player->path);
    post(view, [size](GIFImage &gif) { gif.sizeRead(size); });
    QSize box;
    if (!player->nextWanted(&box))
        return;
    int loops = 1; // 0 plays for ever
    for (int played = 1;; ++played) {
        int frames = 0;
        bool gone = false;
        const bool read = ImageDecoder::readFramesScaled(
            player->path, box, &loops, [&](const QImage &picture, int delayMs, QSize *nextBox) {
                ++frames;
                Frame frame {picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), delayMs};
                post(view, [frame = std::move(frame)](GIFImage &gif) { gif.frameDecoded(frame); });
                gone = !player->nextWanted(nextBox);
                box = *nextBox;
                return !gone;
            });
        if (gone || player->cancel)
            return;
        if (scope.stop() || frames == 0) {
            post(view, [](GIFImage &gif) { gif.ended(End::failed); });
            return;
        }
        // A still, a file that breaks half-way, or the last of the loops.
        if (frames == 1 || !read || (loops > 0 && played >= loops)) {
            post(view, [](GIFImage &gif) { gif.ended(End::played); });
            return;
        }
    }
}

void GIFImage::sizeRead(std::optional<QSize> size)
{
    m_gifSize = size.value_or(QSize());
    if (m_gifSize.isValid()) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    updateGeometry();
    emit gifSizeRead();
}

void GIFImage::frameDecoded(const Frame &frame)
{
    m_next = frame;
    // The first frame shows at once; later ones when the one before has had its time.
    if (m_shown.isNull() || !m_due->isActive())
        showNext();
}

void GIFImage::ended(End end)
{
    m_ended = true;
    if (end == End::failed) {
        m_failed = true;
        m_due->stop();
        m_next.reset();
        m_shown = QImage();
        update();
    }
}

void GIFImage::showNext()
{
    if (!m_next)
        return;
    const Frame frame = *std::exchange(m_next, std::nullopt);
    m_shown = frame.picture;
    ++m_framesShown;
    update();
    emit frameShown();
    m_due->start(frame.delayMs < shortestDelayMs ? delayForTooShortMs : frame.delayMs);
    if (!m_ended)
        m_player->want();
}

std::optional<int> GIFImage::heightForWidth(QSize gif, int width)
{
    if (gif.width() <= 0 || gif.height() <= 0)
        return std::nullopt;
    return int(qint64(qMax(0, width)) * gif.height() / gif.width());
}

bool GIFImage::hasHeightForWidth() const
{
    return m_gifSize.isValid() && !m_gifSize.isEmpty();
}

int GIFImage::heightForWidth(int width) const
{
    return heightForWidth(m_gifSize, width).value_or(-1);
}

QSize GIFImage::sizeHint() const
{
    return m_gifSize.isValid() ? m_gifSize : QSize(320, 240);
}

void GIFImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_player->resize((QSizeF(size()) * devicePixelRatioF()).toSize());
}

void GIFImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_failed) {
        const int side = qMin(iconSize, qMin(width(), height()));
        const QRect target((width() - side) / 2, (height() - side) / 2, side, side);
        FilesIcons::animation().paint(&painter, target);
        return;
    }
    if (m_shown.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = m_shown.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, m_shown);
}
