#include "platform/framepicture.h"

#include "platform/ffmpeglibraries.h"

#include <cstring>
#include <memory>

bool FramePicture::toRgba(const FfmpegLibraries &av, const AVFrame &frame, uchar *destination, qsizetype stride)
{
    const int width = frame.width;
    const int height = frame.height;
    if (width <= 0 || height <= 0 || !destination || stride < qsizetype(width) * 4)
        return false;
    // libswscale aborts the process on a format it has no entry for.
    if (!av.sws_isSupportedInput(AVPixelFormat(frame.format)))
        return false;
    SwsContext *scaler = av.sws_getContext(width, height, AVPixelFormat(frame.format), width, height, AV_PIX_FMT_RGBA,
                                           SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler)
        return false;
    // libswscale's vector code writes whole blocks, past the end of a row and of
    // the picture: it writes into a frame allocated with the alignment and
    // padding it needs, and only the picture is copied out of it.
    std::unique_ptr<AVFrame, void (*)(AVFrame *)> rgba(
        av.av_frame_alloc(), [](AVFrame *f) { FfmpegLibraries::shared()->av_frame_free(&f); });
    bool converted = false;
    if (rgba) {
        rgba->format = AV_PIX_FMT_RGBA;
        rgba->width = width;
        rgba->height = height;
        converted = av.av_frame_get_buffer(rgba.get(), 0) >= 0
            && av.sws_scale(scaler, frame.data, frame.linesize, 0, height, rgba->data, rgba->linesize) == height;
    }
    av.sws_freeContext(scaler);
    if (!converted)
        return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(destination + qsizetype(y) * stride, rgba->data[0] + qsizetype(y) * rgba->linesize[0],
                    size_t(width) * 4);
    return true;
}

QImage FramePicture::toImage(const FfmpegLibraries &av, const AVFrame &frame)
{
    if (frame.width <= 0 || frame.height <= 0)
        return {};
    QImage image(frame.width, frame.height, QImage::Format_RGBA8888);
    if (image.isNull() || !toRgba(av, frame, image.bits(), image.bytesPerLine()))
        return {};
    return image;
}
