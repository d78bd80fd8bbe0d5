#include "jobs/videocontainer.h"

#include "platform/ffmpeglibraries.h"
#include "platform/readerclient.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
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

// Whether the muxer writes a file of these streams into memory at normal
// strictness: its head and, where given, each stream's first packet and its end.
// Muxers state codecs they then refuse (FLAC in MP4, Opus in MOV), refuse only
// some parameters (FLV's sample rates) or some packets (MOV's ADPCM): asking is sure.
bool writesFile(const FfmpegLibraries &av,
                const AVOutputFormat *format,
                const QList<const AVCodecParameters *> &streams,
                const QList<AVPacket *> &packets = {})
{
    // Such muxers write files of their own, named from the context.
    if (format->flags & AVFMT_NOFILE)
        return false;
    AVFormatContext *context = nullptr;
    if (av.avformat_alloc_output_context2(&context, format, nullptr, nullptr) < 0 || !context)
        return false;
    bool ready = true;
    for (const AVCodecParameters *parameters : streams) {
        AVStream *stream = av.avformat_new_stream(context, nullptr);
        if (!stream || av.avcodec_parameters_copy(stream->codecpar, parameters) < 0) {
            ready = false;
            break;
        }
        const bool sound = parameters->codec_type == AVMEDIA_TYPE_AUDIO && parameters->sample_rate > 0;
        stream->time_base = sound ? AVRational {1, parameters->sample_rate} : AVRational {1, 90000};
    }
    bool written = false;
    if (ready && av.avio_open_dyn_buf(&context->pb) >= 0) {
        context->strict_std_compliance = FF_COMPLIANCE_NORMAL;
        written = av.avformat_write_header(context, nullptr) >= 0;
        for (qsizetype i = 0; written && i < packets.size(); ++i) {
            AVPacket *packet = packets.at(i);
            packet->stream_index = int(i);
            packet->pts = packet->dts = 0;
            packet->duration = 0;
            written = av.av_write_frame(context, packet) >= 0;
        }
        if (written && !packets.isEmpty())
            written = av.av_write_trailer(context) >= 0;
        uint8_t *bytes = nullptr;
        av.avio_close_dyn_buf(context->pb, &bytes);
        av.av_free(bytes);
        context->pb = nullptr;
    }
    av.avformat_free_context(context);
    return written;
}

// The parameters of what this ffmpeg's encoder of the codec makes for the muxer
// (its header data included): a small picture or stereo sound. Null without an
// encoder that opens.
AVCodecParameters *encodedParameters(const FfmpegLibraries &av, const AVOutputFormat *format, AVCodecID codec)
{
    const AVCodec *encoder = av.avcodec_find_encoder(codec);
    AVCodecContext *context = encoder ? av.avcodec_alloc_context3(encoder) : nullptr;
    if (!context)
        return nullptr;
    if (encoder->type == AVMEDIA_TYPE_VIDEO) {
        context->width = 160;
        context->height = 120;
        context->pix_fmt = encoder->pix_fmts ? encoder->pix_fmts[0] : AV_PIX_FMT_YUV420P;
        context->time_base = {1, 25};
        context->framerate = {25, 1};
    } else {
        context->sample_rate = encoder->supported_samplerates ? encoder->supported_samplerates[0] : 48000;
        context->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
        av.av_channel_layout_default(&context->ch_layout, 2);
        context->time_base = {1, context->sample_rate};
    }
    if (format->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVCodecParameters *parameters = nullptr;
    if (av.avcodec_open2(context, encoder, nullptr) >= 0) {
        parameters = av.avcodec_parameters_alloc();
        if (parameters && av.avcodec_parameters_from_context(parameters, context) < 0)
            av.avcodec_parameters_free(&parameters);
    }
    av.avcodec_free_context(&context);
    return parameters;
}

// Asked once per muxer and codec: opening an encoder costs milliseconds.
bool writesEncoded(const FfmpegLibraries &av, const AVOutputFormat *format, AVCodecID codec)
{
    static QMutex mutex;
    static QHash<std::pair<QByteArray, int>, bool> answers; // guarded by mutex
    const std::pair<QByteArray, int> key {QByteArray(format->name), int(codec)};
    {
        QMutexLocker locker(&mutex);
        if (const auto it = answers.constFind(key); it != answers.cend())
            return *it;
    }
    AVCodecParameters *parameters = encodedParameters(av, format, codec);
    // Without an encoder to ask with, the muxer's own statement stands.
    const bool written = !parameters || writesFile(av, format, {parameters});
    av.avcodec_parameters_free(&parameters);
    QMutexLocker locker(&mutex);
    answers.insert(key, written);
    return written;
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
    return !format || (takes(av, format, codec) && writesEncoded(*av, format, codec));
}

bool VideoContainer::takesSoundOf(const QString &inputPath, const QString &outputPath)
{
    if (ReaderClient::forwards())
        return ReaderClient::takesSoundOf(inputPath, outputPath);
    const FfmpegLibraries *av = FfmpegLibraries::shared();
    const AVOutputFormat *format = muxerFor(av, outputPath);
    if (!format)
        return false;
    // Opening a FIFO would wait for a writer that never comes.
    if (!QFileInfo(inputPath).isFile())
        return false;
    AVFormatContext *input = nullptr;
    if (av->avformat_open_input(&input, QFile::encodeName(inputPath).constData(), nullptr, nullptr) < 0)
        return false;
    bool takes = av->avformat_find_stream_info(input, nullptr) >= 0;
    QList<const AVCodecParameters *> sound;
    QList<int> indexes;
    for (unsigned i = 0; takes && i < input->nb_streams; ++i) {
        const AVCodecParameters *parameters = input->streams[i]->codecpar;
        if (parameters->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        // A muxer that states a codec refused is taken at its word, even where it
        // writes one (DFPWM in MOV, which no reader finds). Those that state nothing
        // (MPEG-TS, MPEG-PS) write what they have no type for as data no player
        // reads: only their own sound is copied there.
        const int stated = av->avformat_query_codec(format, parameters->codec_id, FF_COMPLIANCE_NORMAL);
        if (stated == 0
            || (stated < 0 && parameters->codec_id != format->audio_codec
                && !::takes(av, format, parameters->codec_id)))
            takes = false;
        sound << parameters;
        indexes << int(i);
    }
    // The first packet of each track, as the muxer will be handed it.
    QList<AVPacket *> packets(sound.size(), nullptr);
    AVPacket *read = takes ? av->av_packet_alloc() : nullptr;
    for (int reads = 0; read && packets.contains(nullptr) && reads < 1000; ++reads) {
        if (av->av_read_frame(input, read) < 0)
            break;
        const qsizetype at = indexes.indexOf(read->stream_index);
        if (at >= 0 && !packets.at(at) && read->size > 0) {
            packets[at] = read;
            read = av->av_packet_alloc();
        } else {
            av->av_packet_unref(read);
        }
    }
    av->av_packet_free(&read);
    // A track without a packet is written without one.
    QList<AVPacket *> given;
    for (AVPacket *packet : std::as_const(packets)) {
        if (!packet) {
            given.clear();
            break;
        }
        given << packet;
    }
    takes = takes && writesFile(*av, format, sound, given);
    for (AVPacket *packet : packets)
        av->av_packet_free(&packet);
    av->avformat_close_input(&input);
    return takes;
}

QString VideoContainer::soundEncoder(const QString &outputPath)
{
    const FfmpegLibraries *av = FfmpegLibraries::shared();
    const AVOutputFormat *format = muxerFor(av, outputPath);
    if (!format || format->audio_codec == AV_CODEC_ID_NONE || holds(outputPath, AV_CODEC_ID_AAC))
        return QStringLiteral("aac");
    // The muxer's own codec through its encoder of normal standing: ffmpeg takes
    // a codec's name for its experimental encoder where it has one (Opus).
    const AVCodec *encoder = av->avcodec_find_encoder(format->audio_codec);
    return QString::fromUtf8(encoder ? encoder->name : av->avcodec_get_name(format->audio_codec));
}

AVCodecID VideoContainer::defaultSoundCodec(const QString &outputPath)
{
    const AVOutputFormat *format = muxerFor(FfmpegLibraries::shared(), outputPath);
    return format ? format->audio_codec : AV_CODEC_ID_NONE;
}

bool VideoContainer::holdsSeveralSoundTracks(const QString &outputPath)
{
    const FfmpegLibraries *av = FfmpegLibraries::shared();
    const AVOutputFormat *format = muxerFor(av, outputPath);
    if (!format)
        return true;
    static QMutex mutex;
    static QHash<QByteArray, bool> answers; // guarded by mutex
    const QByteArray key(format->name);
    {
        QMutexLocker locker(&mutex);
        if (const auto it = answers.constFind(key); it != answers.cend())
            return *it;
    }
    // Two tracks of the sound the route writes there, as its encoder makes it.
    const AVCodecID codec = takes(av, format, AV_CODEC_ID_AAC) ? AV_CODEC_ID_AAC : format->audio_codec;
    AVCodecParameters *parameters = codec == AV_CODEC_ID_NONE ? nullptr : encodedParameters(*av, format, codec);
    const bool several = !parameters || writesFile(*av, format, {parameters, parameters});
    av->avcodec_parameters_free(&parameters);
    QMutexLocker locker(&mutex);
    answers.insert(key, several);
    return several;
}
