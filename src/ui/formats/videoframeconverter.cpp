/*
 * Turns video frames into upright pictures on worker threads and hands them back by the
 * converted() signal on the converter's own thread. present() stores the frame in a State shared
 * with the worker and starts one if none is running; work() takes the waiting frame, converts it
 * and posts the result, until nothing waits. Only the newest frame is kept, so frames that come
 * faster than they are converted are skipped. reset() raises the generation, which makes pictures
 * begun before it stale.
 */
#include "ui/formats/videoframeconverter.h"

#include "platform/ffmpeglibraries.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QTransform>
#include <QVideoFrame>

#include <optional>
#include <utility>

// Held by the converter, its worker and the posted pictures, so it outlives the converter when it
// has to. While working is true a worker is queued or running, and no second one is started for
// the same converter.
struct VideoFrameConverter::State
{
    QMutex mutex;
    QObject *receiver = nullptr; // the converter, until it goes; under the mutex
    std::optional<QVideoFrame> pending;
    QSize box;
    quint64 generation = 0;
    bool working = false;
};

namespace {

// Workers of their own: thumbnails and probes on the global pool must not hold up playback.
QThreadPool *framePool()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool(QCoreApplication::instance());
        made->setObjectName(QStringLiteral("Video frames"));
        made->setMaxThreadCount(2);
        return made;
    }();
    return pool;
}

struct PixelLayout
{
    AVPixelFormat format = AV_PIX_FMT_NONE;
    bool swapChroma = false; // YV12 stores V before U
    bool alpha = false;
    bool premultiplied = false;
    bool yuv = false;
};

// The values in braces follow the fields: format, swapChroma, alpha, premultiplied, yuv. The grey
// formats leave yuv false, so no colour matrix is set for them. An unlisted format yields
// AV_PIX_FMT_NONE, which sends convert() to Qt's own conversion.
PixelLayout layoutOf(QVideoFrameFormat::PixelFormat format)
{
    using F = QVideoFrameFormat;
    switch (format) {
    case F::Format_ARGB8888:
        return {AV_PIX_FMT_ARGB, false, true};
    case F::Format_ARGB8888_Premultiplied:
        return {AV_PIX_FMT_ARGB, false, true, true};
    case F::Format_XRGB8888:
        return {AV_PIX_FMT_0RGB};
    case F::Format_BGRA8888:
        return {AV_PIX_FMT_BGRA, false, true};
    case F::Format_BGRA8888_Premultiplied:
        return {AV_PIX_FMT_BGRA, false, true, true};
    case F::Format_BGRX8888:
        return {AV_PIX_FMT_BGR0};
    case F::Format_ABGR8888:
        return {AV_PIX_FMT_ABGR, false, true};
    case F::Format_XBGR8888:
        return {AV_PIX_FMT_0BGR};
    case F::Format_RGBA8888:
        return {AV_PIX_FMT_RGBA, false, true};
    case F::Format_RGBX8888:
        return {AV_PIX_FMT_RGB0};
    case F::Format_YUV420P:
        return {AV_PIX_FMT_YUV420P, false, false, false, true};
    case F::Format_YV12:
        return {AV_PIX_FMT_YUV420P, true, false, false, true};
    case F::Format_YUV422P:
        return {AV_PIX_FMT_YUV422P, false, false, false, true};
    case F::Format_UYVY:
        return {AV_PIX_FMT_UYVY422, false, false, false, true};
    case F::Format_YUYV:
        return {AV_PIX_FMT_YUYV422, false, false, false, true};
    case F::Format_NV12:
        return {AV_PIX_FMT_NV12, false, false, false, true};
    case F::Format_NV21:
        return {AV_PIX_FMT_NV21, false, false, false, true};
    case F::Format_Y8:
        return {AV_PIX_FMT_GRAY8};
    case F::Format_Y16:
        return {AV_PIX_FMT_GRAY16LE};
    case F::Format_P010:
        return {AV_PIX_FMT_P010LE, false, false, false, true};
    case F::Format_P016:
        return {AV_PIX_FMT_P016LE, false, false, false, true};
    case F::Format_YUV420P10:
        return {AV_PIX_FMT_YUV420P10LE, false, false, false, true};
    default:
        return {};
    }
}

// Picks the matrix that turns YUV into RGB; a wrong one shifts the colours. With none of the three
// spaces stated, a 1280x720 frame gets BT.709 and a 720x576 one BT.601.
int swsColorSpace(const QVideoFrameFormat &format)
{
    switch (format.colorSpace()) {
    case QVideoFrameFormat::ColorSpace_BT709:
        return SWS_CS_ITU709;
    case QVideoFrameFormat::ColorSpace_BT2020:
        return SWS_CS_BT2020;
    case QVideoFrameFormat::ColorSpace_BT601:
        return SWS_CS_ITU601;
    default:
        // Unstated: high definition is BT.709 by convention.
        return format.frameHeight() >= 720 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    }
}

QImage upright(QImage picture, QVideoFrame::RotationAngle angle, bool mirrored)
{
    if (angle == QVideoFrame::Rotation0 && !mirrored)
        return picture;
    // QTransform applies the call made last to the points first, so the picture is turned and then
    // mirrored left to right. The other order would give a different picture at 90 and 270
    // degrees.
    QTransform transform;
    if (mirrored)
        transform.scale(-1, 1);
    transform.rotate(int(angle));
    return picture.transformed(transform);
}

} // namespace

VideoFrameConverter::VideoFrameConverter(QObject *parent)
    : QObject(parent)
    , m_state(std::make_shared<State>())
{
    m_state->receiver = this;
}

VideoFrameConverter::~VideoFrameConverter()
{
    // A worker still busy keeps the state alive and finds nobody to hand its picture to.
    QMutexLocker locker(&m_state->mutex);
    // work() posts under this same mutex: either its event is already queued and goes with this
    // object, or it finds no receiver.
    m_state->receiver = nullptr;
    m_state->pending.reset();
}

void VideoFrameConverter::setTargetSize(QSize box)
{
    QMutexLocker locker(&m_state->mutex);
    m_state->box = box;
}

void VideoFrameConverter::present(const QVideoFrame &frame)
{
    QMutexLocker locker(&m_state->mutex);
    m_state->pending = frame;
    // The running worker looks for a pending frame again before it stops, and clears working under
    // the same lock, so this frame cannot be left lying without a worker.
    if (m_state->working)
        return;
    m_state->working = true;
    const std::shared_ptr<State> state = m_state;
    framePool()->start([state] { work(state); });
}

void VideoFrameConverter::reset()
{
    QMutexLocker locker(&m_state->mutex);
    m_state->pending.reset();
    // Checked before a picture is posted and again when it is delivered, so one already in the
    // event queue is dropped too.
    ++m_state->generation;
}

void VideoFrameConverter::work(const std::shared_ptr<State> &state)
{
    for (;;) {
        QVideoFrame frame;
        QSize box;
        quint64 generation = 0;
        {
            QMutexLocker locker(&state->mutex);
            if (!state->pending || !state->receiver) {
                state->working = false;
                return;
            }
            frame = *std::exchange(state->pending, std::nullopt);
            box = state->box;
            generation = state->generation;
        }
        // Runs without the lock, so present() need not wait for a conversion.
        QImage picture = convert(frame, box);
        frame = QVideoFrame(); // the decoder's buffer goes back to it now
        QMutexLocker locker(&state->mutex);
        // Goes round again instead of returning: a newer frame may wait, and working is cleared
        // only at the top.
        if (!state->receiver || generation != state->generation)
            continue;
        auto *converter = static_cast<VideoFrameConverter *>(state->receiver);
        // Posted while the receiver is known to live; its end drops the event.
        QMetaObject::invokeMethod(
            converter,
            [converter, state, generation, picture = std::move(picture)] {
                if (generation == state->generation)
                    emit converter->converted(picture);
            },
            Qt::QueuedConnection);
    }
}

QImage VideoFrameConverter::convert(const QVideoFrame &frame, QSize box)
{
    if (!frame.isValid() || frame.size().isEmpty())
        return {};
    const QVideoFrame::RotationAngle angle = frame.rotationAngle();
    // A 1920x1080 frame turned by 90 degrees for a 540x960 box is scaled to 960x540 here, then
    // turned to 540x960.
    const bool sideways = angle == QVideoFrame::Rotation90 || angle == QVideoFrame::Rotation270;
    // The box as the stored pixels lie, so the scale happens before the turn.
    if (sideways)
        box.transpose();
    QSize size = frame.size();
    // Only shrinks: a smaller frame or an empty box keeps the stored size. A 4000x2 frame in a
    // 100x100 box would get height 0 without expandedTo().
    if (!box.isEmpty() && (size.width() > box.width() || size.height() > box.height()))
        size = size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));

    const PixelLayout layout = layoutOf(frame.pixelFormat());
    const FfmpegLibraries *av = layout.format == AV_PIX_FMT_NONE ? nullptr : FfmpegLibraries::shared();
    if (!av) {
        // Formats without a plain memory layout (textures, JPEG), or no swscale: Qt's own conversion.
        QImage picture = frame.toImage();
        return picture.size() == size || picture.isNull()
            ? picture
            : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    QVideoFrame mapped = frame;
    if (!mapped.map(QVideoFrame::ReadOnly))
        return {};
    const uint8_t *planes[4] = {};
    int strides[4] = {};
    for (int plane = 0; plane < mapped.planeCount() && plane < 4; ++plane) {
        planes[plane] = mapped.bits(plane);
        strides[plane] = mapped.bytesPerLine(plane);
    }
    if (layout.swapChroma) {
        std::swap(planes[1], planes[2]);
        std::swap(strides[1], strides[2]);
    }
    const QImage::Format target = !layout.alpha ? QImage::Format_RGB32
        : layout.premultiplied                  ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_ARGB32;
    // swscale's vector code writes whole blocks: rows aligned for it, and room
    // past the last row for what it writes beyond the picture's right edge.
    const qsizetype stride = (qsizetype(size.width()) * 4 + 63) / 64 * 64;
    // A width of 100 needs 400 bytes a row, rounded up to a stride of 448; the extra 256 bytes lie
    // after the last row.
    auto *pixels = static_cast<uchar *>(av->av_malloc(size_t(stride * size.height() + 256)));
    if (!pixels) {
        mapped.unmap();
        return {};
    }
    // The image uses the buffer without copying it and frees it with its last copy, so the returns
    // below need no av_free.
    QImage picture(
        pixels, size.width(), size.height(), stride, target,
        [](void *data) { FfmpegLibraries::shared()->av_free(data); }, pixels);
    // One context per worker thread, made again only when the sizes or formats change.
    thread_local SwsContext *context = nullptr;
    // Gives back the same context when the parameters match, else frees it and makes another, so
    // the result must replace the stored pointer.
    context = av->sws_getCachedContext(context, mapped.width(), mapped.height(), layout.format, size.width(),
                                       size.height(), AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!context) {
        mapped.unmap();
        return {};
    }
    if (layout.yuv) {
        const bool full = mapped.surfaceFormat().colorRange() == QVideoFrameFormat::ColorRange_Full;
        // Set for each YUV frame, because the reused context still holds the details of the one
        // before. An unstated range counts as limited. The output is full range, and 1 << 16 is
        // 1.0 in 16.16 fixed point: contrast and saturation stay as they are.
        av->sws_setColorspaceDetails(context, av->sws_getCoefficients(swsColorSpace(mapped.surfaceFormat())),
                                     full ? 1 : 0, av->sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    }
    uint8_t *destination[4] = {picture.bits()};
    const int destinationStrides[4] = {int(picture.bytesPerLine())};
    av->sws_scale(context, planes, strides, 0, mapped.height(), destination, destinationStrides);
    // Only now, since the plane pointers lead into the mapped memory.
    mapped.unmap();
    return upright(std::move(picture), angle, frame.mirrored());
}
