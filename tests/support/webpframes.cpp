/*
 * Decodes an animated WebP into one image per frame, in playing order, with libwebp composing each
 * canvas.
 */
#include "support/webpframes.h"

#include <QFile>

#include <webp/demux.h>

QList<QImage> WebPFrames::composited(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // This only points into `bytes`, which must therefore outlive the decoder.
    const WebPData data {reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return {};
    // Matches Format_RGBA8888 below: four bytes a pixel, so a row takes width * 4.
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder *decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
        return {};
    QList<QImage> frames;
    WebPAnimInfo info;
    if (WebPAnimDecoderGetInfo(decoder, &info)) {
        const int width = int(info.canvas_width);
        const int height = int(info.canvas_height);
        while (WebPAnimDecoderHasMoreFrames(decoder)) {
            uint8_t *pixels = nullptr;
            int timestamp = 0;
            if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
                // One bad frame empties the whole list, so callers get no partial animation;
                // leaving by break still reaches the decoder's deletion.
                frames.clear();
                break;
            }
            // The decoder owns the pixels until the next frame: copy them.
            frames << QImage(pixels, width, height, width * 4, QImage::Format_RGBA8888).copy();
        }
    }
    WebPAnimDecoderDelete(decoder);
    return frames;
}
