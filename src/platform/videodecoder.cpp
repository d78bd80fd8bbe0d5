/*
 * Decodes a local media file into timed pictures and sound pieces with the FFmpeg libraries.
 * open() checks the file, gives FFmpeg its descriptor through read and seek callbacks, and chooses
 * one video track and at most one sound track. next() has decodeMore() read packets until drain()
 * has put a unit into the ready queue, then hands out the oldest. seek() goes back to a point
 * before the target and leaves it to drain() to pass over what comes too early. All of them change
 * one State without a lock, so calls must not overlap.
 */
#include "platform/videodecoder.h"

#include "platform/ffmpeglibraries.h"
#include "platform/playlistsniffer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTransform>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kIoBufferBytes = 64 * 1024;
// A decoder of a large picture is given threads of its own, as a player's is.
constexpr int kDecoderThreads = 4;

QString tr(const char *text)
{
    return QCoreApplication::translate("MediaInfo", text);
}

// AVIO read callback. The end of the file has to be reported as AVERROR_EOF, not as 0; a read
// interrupted by a signal is tried again.
int readFile(void *opaque, uint8_t *buffer, int size)
{
    const int fd = *static_cast<int *>(opaque);
    ssize_t got = 0;
    do
        got = ::read(fd, buffer, size_t(size));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return AVERROR(errno);
    return got == 0 ? AVERROR_EOF : int(got);
}

// AVIO seek callback. AVSEEK_SIZE asks for the file's size and leaves the position alone.
// AVSEEK_FORCE is masked out because lseek() does not know it.
int64_t seekFile(void *opaque, int64_t offset, int whence)
{
    const int fd = *static_cast<int *>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat st
        {
        };
        return ::fstat(fd, &st) == 0 ? int64_t(st.st_size) : AVERROR(errno);
    }
    const off_t at = ::lseek(fd, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}

// Every open beyond the file itself: the playlist's segments, the list's
// entries, another file of a sequence. None is the file the user gave.
int refuseOpen(AVFormatContext *, AVIOContext **, const char *, int, AVDictionary **)
{
    return AVERROR(EPERM);
}

// Gives 0, 90, 180 or 270 degrees clockwise. Side data under 36 bytes, or a matrix without an
// angle, counts as no rotation.
int rotationOf(const FfmpegLibraries &av, const AVStream *stream)
{
    size_t size = 0;
    const uint8_t *matrix = av.av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    const double angle = av.av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    if (std::isnan(angle))
        return 0;
    // Clockwise quarter turns; av_display_rotation_get gives the counter-clockwise angle.
    const int degrees = int(std::lround(-angle / 90.0)) * 90 % 360;
    // The remainder keeps its sign: 90 degrees counter-clockwise gives -90, which becomes 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

// One sample of channel `c` as a float, wherever and however the frame keeps it.
float sampleAt(const AVFrame &frame, int index, int c)
{
    const int channels = frame.ch_layout.nb_channels;
    const auto format = AVSampleFormat(frame.format);
    // S64P comes after the other formats in the enum, outside the planar range, so it is tested by
    // itself.
    const bool planar = (format >= AV_SAMPLE_FMT_U8P && format <= AV_SAMPLE_FMT_DBLP) || format == AV_SAMPLE_FMT_S64P;
    const uint8_t *plane = planar ? frame.extended_data[c] : frame.extended_data[0];
    // Packed samples are interleaved: in stereo, channel 1 of sample 5 is at 5 * 2 + 1 = 11. A
    // planar channel has a plane of its own.
    const int at = planar ? index : index * channels + c;
    switch (format) {
    case AV_SAMPLE_FMT_U8:
    case AV_SAMPLE_FMT_U8P:
        // Unsigned, with silence at 128: 192 gives 0.5 and 0 gives -1.
        return (float(plane[at]) - 128.0f) / 128.0f;
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S16P:
        return float(reinterpret_cast<const int16_t *>(plane)[at]) / 32768.0f;
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_S32P:
        return float(double(reinterpret_cast<const int32_t *>(plane)[at]) / 2147483648.0);
    case AV_SAMPLE_FMT_S64:
    case AV_SAMPLE_FMT_S64P:
        return float(double(reinterpret_cast<const int64_t *>(plane)[at]) / 9223372036854775808.0);
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_FLTP:
        return reinterpret_cast<const float *>(plane)[at];
    case AV_SAMPLE_FMT_DBL:
    case AV_SAMPLE_FMT_DBLP:
        return float(reinterpret_cast<const double *>(plane)[at]);
    default:
        return 0;
    }
}

bool knownSampleFormat(int format)
{
    return format >= AV_SAMPLE_FMT_U8 && format <= AV_SAMPLE_FMT_S64P && format != AV_SAMPLE_FMT_NB;
}

using FramePointer = std::unique_ptr<AVFrame, void (*)(AVFrame *)>;
using PacketPointer = std::unique_ptr<AVPacket, void (*)(AVPacket *)>;
using DecoderPointer = std::unique_ptr<AVCodecContext, void (*)(AVCodecContext *)>;

// The deleter is a plain function pointer and cannot capture av, so it gets the libraries from
// shared().
FramePointer newFrame(const FfmpegLibraries &av)
{
    return FramePointer(av.av_frame_alloc(), [](AVFrame *f) { FfmpegLibraries::shared()->av_frame_free(&f); });
}

// Gives a null pointer when the codec has no decoder or a step fails, with the half-made context
// already freed.
DecoderPointer openDecoder(const FfmpegLibraries &av, const AVStream *stream)
{
    DecoderPointer decoder(nullptr, [](AVCodecContext *c) { FfmpegLibraries::shared()->avcodec_free_context(&c); });
    const AVCodec *codec = av.avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return decoder;
    decoder.reset(av.avcodec_alloc_context3(codec));
    if (!decoder || av.avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0) {
        decoder.reset();
        return decoder;
    }
    // Has to be set before avcodec_open2(), which starts the threads.
    decoder->thread_count = kDecoderThreads;
    decoder->pkt_timebase = stream->time_base;
    if (av.avcodec_open2(decoder.get(), codec, nullptr) < 0)
        decoder.reset();
    return decoder;
}

} // namespace

// Holds all that belongs to one open file. It must stay at one address, because AVIO keeps a
// pointer to fd.
struct VideoDecoder::State
{
    explicit State(const FfmpegLibraries &libraries)
        : av(libraries)
        , decoded(newFrame(libraries))
        , held(newFrame(libraries))
        , scaled(newFrame(libraries))
        , packet(nullptr, [](AVPacket *p) { FfmpegLibraries::shared()->av_packet_free(&p); })
        , video(nullptr, [](AVCodecContext *c) { FfmpegLibraries::shared()->avcodec_free_context(&c); })
        , sound(nullptr, [](AVCodecContext *c) { FfmpegLibraries::shared()->avcodec_free_context(&c); })
    {
        // The allocations made here may fail; open() tests the packet and the three frames before
        // using them.
        packet.reset(av.av_packet_alloc());
    }

    // Order matters: the demuxer goes before the AVIO context it reads through, and fd goes last.
    // open() may have stopped halfway, so members are tested first.
    ~State()
    {
        video.reset();
        sound.reset();
        if (context)
            av.avformat_close_input(&context);
        if (io) {
            // libavformat may have replaced the buffer it was given, so the current one is freed.
            av.av_free(io->buffer);
            av.avio_context_free(&io);
        }
        if (scaler)
            av.sws_freeContext(scaler);
        if (fd >= 0)
            ::close(fd);
    }

    bool open(const QString &path, Stream *stream);
    bool openFile(const QString &path, QString *error);
    Unit next(QSize box);
    bool decodeMore();
    void drain(AVCodecContext *decoder, bool picture);
    double secondsOf(const AVFrame &frame, const AVStream *stream) const;
    Unit picture(const AVFrame &frame, double seconds, QSize box);
    Unit soundOf(const AVFrame &frame, double seconds) const;

    const FfmpegLibraries &av;
    int fd = -1;
    AVIOContext *io = nullptr;
    AVFormatContext *context = nullptr;
    FramePointer decoded;
    FramePointer held; // the last picture passed over since a seek
    // RGBA output, its buffer kept while the target size stays the same
    FramePointer scaled;
    PacketPointer packet;
    DecoderPointer video;
    DecoderPointer sound;
    SwsContext *scaler = nullptr;
    int videoIndex = -1;
    int soundIndex = -1;
    int rotation = 0;
    int channels = 0;
    double start = 0; // the file's first time, which is 0 to the program
    double seekTarget = -1; // pieces before it are passed over; -1 once one was handed out
    // the file was read to its end; seek() clears it
    bool ended = false;
    bool heldPicture = false;
    std::deque<Unit> ready;
    // the box of the latest next(), read by drain() when it makes pictures
    QSize box;
};

bool VideoDecoder::State::openFile(const QString &path, QString *error)
{
    // Non-blocking so that a FIFO under a media name does not hold the open.
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st
    {
    };
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = tr("Not a regular file");
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QByteArray head(qsizetype(std::min<qint64>(st.st_size, PlaylistSniffer::HeadBytes)), '\0');
    // pread() leaves the file position at 0, where the demuxer starts. A failed read gives -1,
    // which becomes an empty head.
    const ssize_t got = ::pread(fd, head.data(), size_t(head.size()), 0);
    head.truncate(std::max<qsizetype>(0, got));
    if (PlaylistSniffer::isPlaylist(head)) {
        *error = tr("A playlist, not a media file");
        return false;
    }
    return true;
}

bool VideoDecoder::State::open(const QString &path, Stream *stream)
{
    if (!openFile(path, &stream->error))
        return false;
    auto *buffer = static_cast<unsigned char *>(av.av_malloc(kIoBufferBytes));
    // On success the buffer belongs to io; otherwise it is freed in the branch below.
    if (buffer)
        io = av.avio_alloc_context(buffer, kIoBufferBytes, 0, &fd, readFile, nullptr, seekFile);
    context = av.avformat_alloc_context();
    if (!io || !context || !packet || !decoded || !held || !scaled) {
        if (!io)
            av.av_free(buffer);
        stream->error = tr("Out of memory");
        return false;
    }
    context->pb = io;
    // Keeps avformat_close_input() from closing io, which State frees itself.
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    context->io_open = refuseOpen;
    // And should anything open past that: local files only. Freed with the context.
    static const char protocols[] = "file";
    if (char *whitelist = static_cast<char *>(av.av_malloc(sizeof protocols))) {
        std::memcpy(whitelist, protocols, sizeof protocols);
        context->protocol_whitelist = whitelist;
    }
    const QByteArray name = QFile::encodeName(path);
    if (const int code = av.avformat_open_input(&context, name.constData(), nullptr, nullptr); code < 0) {
        context = nullptr; // freed by avformat_open_input on failure
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av.av_strerror(code, text, sizeof text);
        stream->error = QString::fromUtf8(text);
        return false;
    }
    // The demuxer's name is known only after opening, so this second check cannot come earlier. It
    // stands before avformat_find_stream_info(), which reads packets.
    if (PlaylistSniffer::isFollowingDemuxer(context->iformat->name, path)) {
        stream->error = tr("A playlist, not a media file");
        return false;
    }
    if (av.avformat_find_stream_info(context, nullptr) < 0) {
        stream->error = tr("No frame could be decoded");
        return false;
    }
    videoIndex = av.av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // Cover art is stored as a video stream, so a sound file with a cover counts as having no
    // video track.
    if (videoIndex >= 0 && (context->streams[videoIndex]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        videoIndex = -1;
    if (videoIndex < 0) {
        stream->error = tr("No video track");
        return false;
    }
    AVStream *picture = context->streams[videoIndex];
    video = openDecoder(av, picture);
    if (!video) {
        stream->error = tr("The video decoder did not open");
        return false;
    }
    // Passing videoIndex makes libavformat prefer a sound track of the same programme. Having none
    // is not an error.
    soundIndex = av.av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
    if (soundIndex >= 0) {
        sound = openDecoder(av, context->streams[soundIndex]);
        if (!sound || sound->sample_rate <= 0 || sound->ch_layout.nb_channels <= 0)
            soundIndex = -1;
    }
    // The demuxer drops packets of the unused tracks, such as subtitles, so decodeMore() has less
    // to skip.
    for (unsigned i = 0; i < context->nb_streams; ++i)
        context->streams[i]->discard = int(i) == videoIndex || int(i) == soundIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    // start_time counts microseconds: 1500000 gives 1.5, and a frame stamped 1.5 s then plays at
    // 0.
    start = context->start_time != AV_NOPTS_VALUE ? double(context->start_time) / AV_TIME_BASE : 0.0;
    if (context->duration > 0)
        stream->seconds = double(context->duration) / AV_TIME_BASE;
    else if (picture->duration > 0)
        stream->seconds = double(picture->duration) * av_q2d(picture->time_base);
    rotation = rotationOf(av, picture);
    const AVRational aspect = picture->codecpar->sample_aspect_ratio;
    double width = picture->codecpar->width;
    // Pixels need not be square: 1440x1080 with an aspect of 4:3 shows as 1920x1080. A quarter
    // turn then swaps the sides.
    if (aspect.num > 0 && aspect.den > 0)
        width = width * aspect.num / aspect.den;
    QSize size(std::max(1, int(std::lround(width))), picture->codecpar->height);
    if (rotation % 180 == 90)
        size.transpose();
    stream->size = size;
    if (soundIndex >= 0) {
        channels = std::min(2, sound->ch_layout.nb_channels);
        stream->hasSound = true;
        stream->sampleRate = sound->sample_rate;
        stream->channels = channels;
    }
    stream->ok = true;
    return true;
}

// Gives -1 without a timestamp, and a negative time for a stamp before start. With a time base of
// 1/25, stamp 50 and start 0.5 give 2 - 0.5 = 1.5.
double VideoDecoder::State::secondsOf(const AVFrame &frame, const AVStream *stream) const
{
    const int64_t at = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
    if (at == AV_NOPTS_VALUE)
        return -1;
    return double(at) * av_q2d(stream->time_base) - start;
}

// Scales the frame to RGBA first and rotates it afterwards. On failure the unit keeps its kind and
// time but has no image.
VideoDecoder::Unit VideoDecoder::State::picture(const AVFrame &frame, double seconds, QSize fitBox)
{
    Unit unit;
    unit.kind = Unit::Kind::picture;
    unit.seconds = seconds;
    if (frame.width <= 0 || frame.height <= 0 || !av.sws_isSupportedInput(AVPixelFormat(frame.format)))
        return unit;
    // The shown size, fitted into the box and never larger than the video itself.
    const AVRational aspect = frame.sample_aspect_ratio;
    double width = frame.width;
    if (aspect.num > 0 && aspect.den > 0)
        width = width * aspect.num / aspect.den;
    QSize shown(std::max(1, int(std::lround(width))), frame.height);
    const bool quarter = rotation % 180 == 90;
    if (quarter)
        shown.transpose();
    QSize target = shown;
    if (!fitBox.isEmpty() && (shown.width() > fitBox.width() || shown.height() > fitBox.height()))
        target = shown.scaled(fitBox, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // The box was fitted to the turned picture, but scaling comes before the turn, so the sides
    // are swapped back. A 1920x1080 frame with a quarter turn shows as 1080x1920; a 960x960 box
    // makes that 540x960, scaled here as 960x540.
    if (quarter)
        target.transpose();
    // Reuses the scaler while sizes and format stay the same, otherwise frees it and makes
    // another.
    scaler = av.sws_getCachedContext(scaler, frame.width, frame.height, AVPixelFormat(frame.format), target.width(),
                                     target.height(), AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler)
        return unit;
    // A new buffer is needed only for a new size. After a failed allocation the unref resets the
    // size, so the next picture tries again.
    if (scaled->width != target.width() || scaled->height != target.height()) {
        av.av_frame_unref(scaled.get());
        scaled->format = AV_PIX_FMT_RGBA;
        scaled->width = target.width();
        scaled->height = target.height();
        // Allocated with the padding libswscale's vector code writes into.
        if (av.av_frame_get_buffer(scaled.get(), 0) < 0) {
            av.av_frame_unref(scaled.get());
            return unit;
        }
    }
    if (av.sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, scaled->data, scaled->linesize)
        != target.height())
        return unit;
    QImage image(target, QImage::Format_RGBA8888);
    if (image.isNull())
        return unit;
    // Copied row by row, as the frame's rows may be padded beyond width * 4 bytes. The copy also
    // lets the unit outlive the next use of scaled.
    for (int y = 0; y < target.height(); ++y)
        std::memcpy(image.scanLine(y), scaled->data[0] + qsizetype(y) * scaled->linesize[0],
                    size_t(target.width()) * 4);
    if (rotation != 0)
        image = image.transformed(QTransform().rotate(rotation));
    unit.picture = image;
    return unit;
}

VideoDecoder::Unit VideoDecoder::State::soundOf(const AVFrame &frame, double seconds) const
{
    Unit unit;
    unit.kind = Unit::Kind::sound;
    unit.seconds = seconds;
    if (!knownSampleFormat(frame.format) || frame.ch_layout.nb_channels <= 0 || frame.nb_samples <= 0)
        return unit;
    // A mono source stays mono; of more channels the first two (left and right) play.
    const int from = frame.ch_layout.nb_channels;
    // Interleaved floats: 1024 stereo samples take 1024 * 2 * 4 = 8192 bytes.
    unit.sound.resize(qsizetype(frame.nb_samples) * channels * qsizetype(sizeof(float)));
    auto *out = reinterpret_cast<float *>(unit.sound.data());
    for (int i = 0; i < frame.nb_samples; ++i) {
        // A frame may have fewer channels than announced; its last one then fills the rest, so a
        // mono frame in a stereo track plays on both sides.
        for (int c = 0; c < channels; ++c)
            *out++ = sampleAt(frame, i, std::min(c, from - 1));
    }
    return unit;
}

// Takes out all frames the decoder has ready, which makes room for the next packet, and queues the
// wanted ones.
void VideoDecoder::State::drain(AVCodecContext *decoder, bool isPicture)
{
    const AVStream *stream = context->streams[isPicture ? videoIndex : soundIndex];
    while (av.avcodec_receive_frame(decoder, decoded.get()) == 0) {
        double seconds = secondsOf(*decoded, stream);
        if (isPicture) {
            if (seconds < 0)
                seconds = 0;
            // Pictures before a seek's point are passed over; the last of them is
            // what shows there when none comes at or after it.
            if (seekTarget >= 0 && seconds + 1e-3 < seekTarget) {
                // av_frame_move_ref() does not free what its target holds, so the older picture is
                // released first. It leaves decoded empty for the next frame.
                av.av_frame_unref(held.get());
                av.av_frame_move_ref(held.get(), decoded.get());
                heldPicture = true;
                continue;
            }
            // The first picture that is due ends the seek, for sound as well. With the millisecond
            // of tolerance, 1.9995 counts as reached for a target of 2.0.
            seekTarget = -1;
            heldPicture = false;
            av.av_frame_unref(held.get());
            ready.push_back(picture(*decoded, seconds, box));
        } else {
            const double length = decoded->sample_rate > 0 ? double(decoded->nb_samples) / decoded->sample_rate : 0;
            // A piece that overlaps the target is kept whole. With 1024 samples at 48000 Hz (0.021
            // s) and a target of 2.0, one at 1.97 is dropped and one at 1.99 stays.
            if (seconds < 0 || (seekTarget >= 0 && seconds + length <= seekTarget)) {
                av.av_frame_unref(decoded.get());
                continue;
            }
            ready.push_back(soundOf(*decoded, seconds));
        }
        av.av_frame_unref(decoded.get());
    }
}

// Reads one packet of the played tracks into its decoder; false at the file's end.
bool VideoDecoder::State::decodeMore()
{
    // True means a packet went to a decoder, not that a frame came out: a decoder may need several
    // first, so next() keeps calling.
    for (;;) {
        const int code = av.av_read_frame(context, packet.get());
        if (code < 0)
            return false;
        const int index = packet->stream_index;
        AVCodecContext *decoder = index == videoIndex ? video.get() : index == soundIndex ? sound.get() : nullptr;
        if (decoder)
            av.avcodec_send_packet(decoder, packet.get());
        av.av_packet_unref(packet.get());
        if (decoder) {
            drain(decoder, decoder == video.get());
            return true;
        }
    }
}

// Units already queued keep the size they were made with, so a changed box shows only on pictures
// decoded from now on.
VideoDecoder::Unit VideoDecoder::State::next(QSize fitBox)
{
    box = fitBox;
    while (ready.empty() && !ended) {
        if (!decodeMore()) {
            ended = true;
            // A null packet says that no more input comes, so the decoder gives out the pictures
            // it still holds back.
            av.avcodec_send_packet(video.get(), nullptr);
            drain(video.get(), true);
            if (sound) {
                av.avcodec_send_packet(sound.get(), nullptr);
                drain(sound.get(), false);
            }
            if (heldPicture) {
                // A seek past the last picture shows the last one.
                const double seconds = secondsOf(*held, context->streams[videoIndex]);
                ready.push_back(picture(*held, std::max(0.0, seconds), box));
                heldPicture = false;
                av.av_frame_unref(held.get());
            }
        }
    }
    // A default Unit marks the end, and further calls give the same until seek().
    if (ready.empty())
        return Unit {};
    Unit unit = std::move(ready.front());
    ready.pop_front();
    return unit;
}

// Gives null on failure, with the reason in stream->error; destroying State frees whatever was
// already opened.
std::unique_ptr<VideoDecoder> VideoDecoder::open(const QString &path, Stream *stream)
{
    *stream = Stream {};
    QString error;
    const FfmpegLibraries *av = FfmpegLibraries::shared(&error);
    if (!av) {
        stream->error = error;
        return nullptr;
    }
    auto state = std::make_unique<State>(*av);
    if (!state->open(path, stream)) {
        stream->ok = false;
        return nullptr;
    }
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

// Defined here because unique_ptr needs the complete State to delete it.
VideoDecoder::~VideoDecoder() = default;

VideoDecoder::Unit VideoDecoder::next(QSize box)
{
    return m_state->next(box);
}

void VideoDecoder::seek(double seconds)
{
    State &s = *m_state;
    seconds = std::max(0.0, seconds);
    const AVStream *stream = s.context->streams[s.videoIndex];
    // av_seek_frame() wants the track's own units on the file's clock: 10 s with a start of 1.5
    // and a time base of 1/90000 give about 1035000. The backward flag asks for a point at or
    // before it, since decoding has to begin at a key picture.
    const auto target = int64_t((seconds + s.start) / av_q2d(stream->time_base));
    s.av.av_seek_frame(s.context, s.videoIndex, target, AVSEEK_FLAG_BACKWARD);
    // Flushing drops frames from the old place and lets a decoder that was drained at the end take
    // packets again.
    s.av.avcodec_flush_buffers(s.video.get());
    if (s.sound)
        s.av.avcodec_flush_buffers(s.sound.get());
    s.ready.clear();
    s.av.av_frame_unref(s.held.get());
    s.heldPicture = false;
    s.ended = false;
    // Set last for drain(), which passes over earlier pictures from here on. A negative request
    // was raised to 0, so it cannot be mistaken for the -1 that means no seek.
    s.seekTarget = seconds;
}
