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

bool configured(WebPConfig *config, double quality)
{
    if (!WebPConfigPreset(config, WEBP_PRESET_DEFAULT, float(std::clamp(quality, 0.0, 1.0) * 100)))
        return false;
    config->thread_level = 1;
    return true;
}

// The image's pixels in a picture; false (nothing to free) when libwebp refuses them.
bool imported(const QImage &image, WebPPicture *picture, bool argb)
{
    const bool alpha = image.hasAlphaChannel();
    if (!WebPPictureInit(picture))
        return false;
    picture->width = image.width();
    picture->height = image.height();
    picture->use_argb = argb ? 1 : 0;
    int done = 0;
    // 32-bit pixels lie in memory as B, G, R, A here: taken as they are, a large
    // picture is not held twice.
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && image.format() == QImage::Format_RGB32)
        done = WebPPictureImportBGRX(picture, image.constBits(), int(image.bytesPerLine()));
    else if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && image.format() == QImage::Format_ARGB32)
        done = WebPPictureImportBGRA(picture, image.constBits(), int(image.bytesPerLine()));
    else {
        // Otherwise libwebp takes rows of plain R, G, B(, A) bytes whatever the host's byte order.
        const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        done = alpha ? WebPPictureImportRGBA(picture, pixels.constBits(), int(pixels.bytesPerLine()))
                     : WebPPictureImportRGB(picture, pixels.constBits(), int(pixels.bytesPerLine()));
    }
    if (!done)
        WebPPictureFree(picture);
    return done;
}

// The extended header's flag that says the file holds transparency.
QByteArray withAlphaFlag(QByteArray webp)
{
    constexpr qsizetype flags = 20; // "RIFF", size, "WEBP", "VP8X", chunk size
    if (webp.size() > flags && webp.mid(12, 4) == "VP8X")
        webp[flags] = char(webp.at(flags) | 0x10);
    return webp;
}

QByteArray profileOf(const QImage &image)
{
    return image.colorSpace().isValid() ? image.colorSpace().iccProfile() : QByteArray();
}

} // namespace

QByteArray WebPEncoder::encode(QImage image, double quality)
{
    if (image.isNull())
        return {};
    WebPConfig config;
    if (!configured(&config, quality))
        return {};
    WebPPicture picture;
    if (!imported(image, &picture, false))
        return {};
    const QByteArray profile = profileOf(image);
    image = QImage();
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
    if (profile.isEmpty())
        return bytes;
    return withProfile(bytes, profile);
}

WebPEncoder::Animation::Animation(QSize canvas, double quality, int loopCount)
    : m_canvas(canvas)
    , m_config(new WebPConfig)
{
    WebPAnimEncoderOptions options;
    if (canvas.isEmpty() || !configured(m_config, quality) || !WebPAnimEncoderOptionsInit(&options)) {
        m_failed = true;
        return;
    }
    options.anim_params.loop_count = std::max(loopCount, 0);
    // What no frame draws on stays clear (libwebp's default is opaque white).
    options.anim_params.bgcolor = 0x00000000;
    m_encoder = WebPAnimEncoderNew(canvas.width(), canvas.height(), &options);
    m_failed = !m_encoder;
}

WebPEncoder::Animation::~Animation()
{
    if (m_encoder)
        WebPAnimEncoderDelete(m_encoder);
    delete m_config;
}

bool WebPEncoder::Animation::add(const QImage &frame, int durationMs)
{
    if (m_failed || frame.size() != m_canvas)
        return !(m_failed = true);
    if (m_frames == 0)
        m_profile = profileOf(frame);
    WebPPicture picture;
    // The animation encoder works on ARGB pictures.
    if (!imported(frame, &picture, true))
        return !(m_failed = true);
    m_transparent = m_transparent || WebPPictureHasTransparency(&picture);
    m_failed = !WebPAnimEncoderAdd(m_encoder, &picture, m_timestamp, m_config);
    WebPPictureFree(&picture);
    m_timestamp += std::max(durationMs, 0);
    ++m_frames;
    return !m_failed;
}

QByteArray WebPEncoder::Animation::finish()
{
    if (m_failed || m_frames == 0)
        return {};
    QByteArray bytes;
    WebPData assembled;
    WebPDataInit(&assembled);
    // The end time gives the last frame its duration.
    if (WebPAnimEncoderAdd(m_encoder, nullptr, m_timestamp, nullptr) && WebPAnimEncoderAssemble(m_encoder, &assembled))
        bytes = QByteArray(reinterpret_cast<const char *>(assembled.bytes), qsizetype(assembled.size));
    WebPDataClear(&assembled);
    m_failed = true; // the encoder takes no frame after its end
    if (!bytes.isEmpty() && !m_profile.isEmpty())
        bytes = withProfile(bytes, m_profile);
    // libwebp crops transparent edges off a frame and flags alpha only from what is
    // left: opaque frames on a partly clear canvas would read as opaque (black).
    return m_transparent ? withAlphaFlag(bytes) : bytes;
}
