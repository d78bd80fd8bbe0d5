#include "ui/formats/gifimage.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace {
// Qt's GIF reader alone: any other that the content would pick (its SVG reader
// inflates a gzipped file without a bound) has no business in a GIF's preview.
std::unique_ptr<QImageReader> gifReader(const QString &path)
{
    auto reader = std::make_unique<QImageReader>(path, "gif");
    reader->setAutoDetectImageFormat(false);
    return reader;
}

// What browsers do with GIFs that ask for (nearly) no delay: a frame every 100 ms.
constexpr int shortestDelayMs = 20;
constexpr int delayForTooShortMs = 100;
} // namespace

// The worker's side: one reader, used by one decode at a time (the widget asks
// for the next frame only once the last one has come back).
struct GIFImage::Decoder
{
    QString path;
    QMutex mutex; // guards box
    QSize box;
    std::unique_ptr<QImageReader> reader;
    int loopCount = -1;
    int loopsDone = 0;
    bool single = false;

    Frame decodeNext()
    {
        Frame frame;
        for (int attempt = 0; attempt < 2 && frame.picture.isNull(); ++attempt) {
            if (!reader) {
                reader = gifReader(path);
                if (loopsDone == 0) {
                    single = reader->imageCount() == 1;
                    loopCount = reader->loopCount();
                    // imageCount() read the file through: start over.
                    reader = gifReader(path);
                }
            }
            frame.picture = reader->read();
            frame.delayMs = reader->nextImageDelay();
            if (frame.picture.isNull()) {
                // The end of the animation, or of what decodes of it: the next loop.
                reader.reset();
                if (++loopsDone > loopCount && loopCount >= 0)
                    return {{}, 0, true};
            }
        }
        if (frame.picture.isNull())
            return {{}, 0, true};
        frame.last = single;
        QSize target;
        {
            QMutexLocker locker(&mutex);
            target = box;
        }
        if (!target.isEmpty() && (frame.picture.width() > target.width() || frame.picture.height() > target.height()))
            frame.picture = frame.picture.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        frame.picture = frame.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return frame;
    }
};

namespace {
QThreadPool *gifPool()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool(QCoreApplication::instance());
        made->setObjectName(QStringLiteral("GIF frames"));
        made->setMaxThreadCount(2);
        return made;
    }();
    return pool;
}
} // namespace

GIFImage::GIFImage(const QUrl &url, QWidget *parent)
    : QWidget(parent)
    , m_url(url)
    , m_decoder(std::make_shared<Decoder>())
    , m_due(new QTimer(this))
{
    setObjectName("gifImage");
    setAccessibleName(url.fileName());
    // The header alone: cheap enough here.
    m_gifSize = gifReader(url.toLocalFile())->size();
    if (m_gifSize.isValid()) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    m_decoder->path = url.toLocalFile();
    m_due->setSingleShot(true);
    connect(m_due, &QTimer::timeout, this, &GIFImage::showNext);
    requestFrame();
}

GIFImage::~GIFImage() = default;

void GIFImage::requestFrame()
{
    if (m_decoding || m_ended)
        return;
    m_decoding = true;
    QPointer<GIFImage> self(this);
    const std::shared_ptr<Decoder> decoder = m_decoder;
    gifPool()->start([self, decoder] {
        Frame frame = decoder->decodeNext();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, frame = std::move(frame)] {
                if (self)
                    self->frameDecoded(frame);
            },
            Qt::QueuedConnection);
    });
}

void GIFImage::frameDecoded(const Frame &frame)
{
    m_decoding = false;
    if (frame.picture.isNull()) {
        m_ended = true;
        return;
    }
    m_next = frame;
    // The first frame shows at once; later ones when the one before has had its time.
    if (m_shown.isNull() || !m_due->isActive())
        showNext();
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
    if (frame.last) {
        m_ended = true;
        return;
    }
    m_due->start(frame.delayMs < shortestDelayMs ? delayForTooShortMs : frame.delayMs);
    requestFrame();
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
    QMutexLocker locker(&m_decoder->mutex);
    m_decoder->box = (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void GIFImage::paintEvent(QPaintEvent *)
{
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = m_shown.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, m_shown);
}
