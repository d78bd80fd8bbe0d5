/*
 * Reads an animated WebP from a memory map of the whole file. frameCount answers from the demuxer
 * alone, while readFrames lets libwebp's animation decoder compose each frame and hands a copy of
 * it to a callback. Both map the file first and go on only if its header carries the WebP tags.
 * The map has to outlive the demuxer and the decoder, which point into it instead of copying the
 * bytes. readFrames also holds the canvas against the byte limit before it creates the decoder,
 * because that is what allocates the canvas.
 */
#include "platform/webpanimation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <webp/demux.h>

#include <cstring>
#include <memory>

namespace {

// The file's bytes, mapped rather than read: libwebp wants them in one piece.
class MappedWebP
{
public:
    explicit MappedWebP(const QString &path)
        : m_file(path)
    {
        // A FIFO or a device would hold the reading thread.
        if (!QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly) || m_file.size() < 12)
            return;
        const uchar *bytes = m_file.map(0, m_file.size());
        // Bytes 4 to 7 hold the RIFF size and are not compared. The 12-byte minimum above keeps
        // the second comparison, on bytes 8 to 11, inside the map.
        if (bytes && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WEBP", 4) == 0)
            m_data = WebPData {bytes, size_t(m_file.size())};
    }

    bool isWebP() const { return m_data.bytes != nullptr; }
    const WebPData &data() const { return m_data; }

private:
    QFile m_file;
    // Stays null unless the path is a regular file that could be mapped and carries both tags;
    // isWebP() rests on that.
    WebPData m_data {nullptr, 0};
};

struct DemuxDeleter
{
    void operator()(WebPDemuxer *demux) const { WebPDemuxDelete(demux); }
};

struct DecoderDeleter
{
    void operator()(WebPAnimDecoder *decoder) const { WebPAnimDecoderDelete(decoder); }
};

QString cannotRead(const QString &path)
{
    return QCoreApplication::translate("ImageDecoder", "Cannot read “%1”: %2")
        .arg(QFileInfo(path).fileName(),
             QCoreApplication::translate("WebPAnimation", "the animation's data is damaged"));
}

} // namespace

std::optional<int> WebPAnimation::frameCount(const QString &path)
{
    const MappedWebP file(path);
    if (!file.isWebP())
        return std::nullopt;
    // Declared after the map, so it is deleted first, while the bytes it points into are still
    // mapped.
    const std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&file.data()));
    if (!demux || !(WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS) & ANIMATION_FLAG))
        return std::nullopt;
    return int(WebPDemuxGetI(demux.get(), WEBP_FF_FRAME_COUNT));
}

bool WebPAnimation::readFrames(const QString &path,
                               qint64 maxBytes,
                               int *loopCount,
                               const std::function<bool(const QImage &, int)> &take,
                               QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const MappedWebP file(path);
    if (!file.isWebP())
        return fail(cannotRead(path));
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return fail(cannotRead(path));
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    // The demuxer behind the decoder checks the chunks and the canvas before any pixel is made.
    {
        const std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&file.data()));
        if (!demux)
            return fail(cannotRead(path));
        const qint64 width = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH);
        const qint64 height = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT);
        // Dividing the limit rather than multiplying the sides cannot overflow: with 4,000,000
        // bytes and a height of 1000, a width of 1000 passes and 1001 is refused.
        if (width <= 0 || height <= 0 || width > maxBytes / 4 / height)
            return fail(QCoreApplication::translate("ImageDecoder", "“%1” is too large to open (%2 × %3 pixels)")
                            .arg(QFileInfo(path).fileName())
                            .arg(width)
                            .arg(height));
    }
    const std::unique_ptr<WebPAnimDecoder, DecoderDeleter> decoder(WebPAnimDecoderNew(&file.data(), &options));
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info))
        return fail(cannotRead(path));
    // Set before the first frame goes out, so the callback can already use it.
    if (loopCount)
        *loopCount = int(info.loop_count);
    const int width = int(info.canvas_width);
    const int height = int(info.canvas_height);
    int shown = 0; // ms, the end of the frame before
    for (uint32_t index = 0; index < info.frame_count; ++index) {
        uint8_t *pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderHasMoreFrames(decoder.get()) || !WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp))
            return fail(QCoreApplication::translate("ImageDecoder", "Cannot read frame %1 of “%2”: %3")
                            .arg(index + 1)
                            .arg(QFileInfo(path).fileName(),
                                 QCoreApplication::translate("WebPAnimation", "the animation's data is damaged")));
        // The decoder owns the pixels until the next frame.
        const QImage frame = QImage(pixels, width, height, width * 4, QImage::Format_RGBA8888).copy();
        // libwebp's timestamp is the moment a frame ends, so the one before it is subtracted:
        // timestamps of 100 and 250 give durations of 100 and 150 ms.
        const int duration = timestamp - shown;
        shown = timestamp;
        // Stopping early is the callback's choice and no failure, so the result is still true.
        if (!take(frame, duration))
            break;
    }
    return true;
}
