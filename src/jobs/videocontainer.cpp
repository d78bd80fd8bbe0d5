#include "jobs/videocontainer.h"

#include "platform/ffmpeglibraries.h"

#include <QFile>
#include <QStringList>

namespace {

const AVOutputFormat *muxerFor(const FfmpegLibraries *av, const QString &path)
{
    return av ? av->av_guess_format(nullptr, QFile::encodeName(path).constData(), nullptr) : nullptr;
}

bool isProgramStream(const AVOutputFormat *format)
{
    static const QStringList programStreams {"mpeg", "vob", "dvd", "svcd", "vcd"};
    return format && programStreams.contains(QString::fromLatin1(format->name));
}

// Whether the muxer takes the codec. The MPEG program and transport stream
// muxers state nothing about the codecs they take; measured with this ffmpeg,
// both take H.264, the transport stream AAC and the program stream MP2. Any other
// muxer that states nothing refuses H.264 (Ogg, DV) or writes it as what it is
// not (raw MJPEG, which also drops the sound).
bool takes(const FfmpegLibraries *av, const AVOutputFormat *format, AVCodecID codec)
{
    const int stated = av->avformat_query_codec(format, codec, FF_COMPLIANCE_NORMAL);
    if (stated >= 0)
        return stated == 1;
    const QString name = QString::fromLatin1(format->name);
    if (codec == AV_CODEC_ID_H264)
        return name == QLatin1String("mpegts") || isProgramStream(format);
    if (codec == AV_CODEC_ID_AAC)
        return name == QLatin1String("mpegts");
    return false;
}

} // namespace

QString VideoContainer::sameFormatExtension(const QString &inputPath, const QString &written)
{
    // WebM inputs are made again with VP9 and Opus, which WebM holds.
    if (written.compare(QLatin1String("webm"), Qt::CaseInsensitive) == 0)
        return written;
    const FfmpegLibraries *av = FfmpegLibraries::shared();
    if (!av)
        return written; // nothing to judge by: ffmpeg says what it cannot write
    const AVOutputFormat *format = muxerFor(av, inputPath);
    if (format && takes(av, format, AV_CODEC_ID_H264)) {
        const AVCodecDescriptor *sound = av->avcodec_descriptor_get_by_name(qPrintable(soundEncoder(inputPath)));
        if (!sound || takes(av, format, sound->id))
            return written;
    }
    return QStringLiteral("mp4");
}

bool VideoContainer::holds(const QString &outputPath, AVCodecID codec)
{
    const FfmpegLibraries *av = FfmpegLibraries::shared();
    if (!av || codec == AV_CODEC_ID_NONE)
        return true;
    const AVOutputFormat *format = muxerFor(av, outputPath);
    return !format || av->avformat_query_codec(format, codec, FF_COMPLIANCE_NORMAL) == 1;
}

QString VideoContainer::soundEncoder(const QString &outputPath)
{
    const FfmpegLibraries *av = FfmpegLibraries::shared();
    const AVOutputFormat *format = muxerFor(av, outputPath);
    if (!isProgramStream(format))
        return QStringLiteral("aac");
    return QString::fromUtf8(av->avcodec_get_name(format->audio_codec));
}
