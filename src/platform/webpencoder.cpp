#include "platform/webpencoder.h"

#include <QColorSpace>

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>

namespace {

QByteArray withProfile(const QByteArray &webp, const QByteArray &profile)
{
    WebPData image {reinterpret_cast<const uint8_t *>(webp.constData()), size_t(webp.size())};
    WebPMux *mux = WebPMuxCreate(&image, 0);
    if (!mux)
        return {};
    WebPData icc {reinterpret_cast<const uint8_t *>(profile.constData()), size_t(profile.size())};
    WebPData assembled;
    WebPDataInit(&assembled);
    QByteArray result;
    if (WebPMuxSetChunk(mux, "ICCP", &icc, 0) == WEBP_MUX_OK && WebPMuxAssemble(mux, &assembled) == WEBP_MUX_OK)
        result = QByteArray(reinterpret_cast<const char *>(assembled.bytes), qsizetype(assembled.size));
    WebPDataClear(&assembled);
    WebPMuxDelete(mux);
    return result;
}

} // namespace

QByteArray WebPEncoder::encode(const QImage &image, double quality)
{
    if (image.isNull())
        return {};
    WebPConfig config;
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, float(std::clamp(quality, 0.0, 1.0) * 100)))
        return {};
    config.thread_level = 1;

    const bool alpha = image.hasAlphaChannel();
    // libwebp takes rows of plain R, G, B(, A) bytes whatever the host's byte order.
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);

    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return {};
    picture.width = pixels.width();
    picture.height = pixels.height();
    picture.use_argb = 0;
    const int imported = alpha ? WebPPictureImportRGBA(&picture, pixels.constBits(), int(pixels.bytesPerLine()))
                               : WebPPictureImportRGB(&picture, pixels.constBits(), int(pixels.bytesPerLine()));
    if (!imported) {
        WebPPictureFree(&picture);
        return {};
    }
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool encoded = WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    QByteArray bytes;
    if (encoded)
        bytes = QByteArray(reinterpret_cast<const char *>(writer.mem), qsizetype(writer.size));
    WebPMemoryWriterClear(&writer);
    if (bytes.isEmpty())
        return {};

    const QByteArray profile = image.colorSpace().isValid() ? image.colorSpace().iccProfile() : QByteArray();
    if (profile.isEmpty())
        return bytes;
    return withProfile(bytes, profile);
}
