#include "platform/mediainfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ffmpeglibraries.h"
#include "platform/framepicture.h"
#include "platform/playlistsniffer.h"
#include "platform/readerclient.h"

namespace {

QString avErrorText(const FfmpegLibraries &av, int code)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av.av_strerror(code, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// open() of a FIFO blocks until a writer appears and no interrupt callback can
// stop it, so only regular files are handed to libavformat.
bool isRegularFile(const QString &path, QString *error)
{
    const QByteArray local = QFile::encodeName(path);
    const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(error, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    struct stat st
    {
    };
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular)
        setError(error, QCoreApplication::translate("MediaInfo", "Not a regular file"));
    return regular;
}

struct Deadline
{
    QDeadlineTimer timer;
    std::function<bool()> cancelled;
};

int interruptWhenLate(void *opaque)
{
    const Deadline &deadline = *static_cast<Deadline *>(opaque);
    return deadline.timer.hasExpired() || (deadline.cancelled && deadline.cancelled()) ? 1 : 0;
}

struct FormatContext
{
    explicit FormatContext(const FfmpegLibraries &libraries)
        : av(libraries)
    {
    }
    const FfmpegLibraries &av;
    AVFormatContext *context = nullptr;
    Deadline deadline;
    ~FormatContext()
    {
        if (context)
            av.avformat_close_input(&context);
    }
};

// Whether the container's header already answers every question of read(), so
// that no frame needs decoding (MP4 and MKV usually; transport streams never).
bool headerAnswers(const FfmpegLibraries &av, const AVFormatContext *context)
{
    if (context->nb_streams == 0 || context->duration == AV_NOPTS_VALUE || context->duration <= 0)
        return false;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream *stream = context->streams[i];
        const AVCodecParameters *par = stream->codecpar;
        if (par->codec_id == AV_CODEC_ID_NONE)
            return false;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            const bool rate = (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
                || (stream->r_frame_rate.num > 0 && stream->r_frame_rate.den > 0);
            if (par->width <= 0 || par->height <= 0 || !rate)
                return false;
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            if (par->sample_rate <= 0 || (par->bit_rate <= 0 && av.avformat_index_get_entries_count(stream) == 0))
                return false;
            // A count without speakers may be the container's guess (MP4 states two
            // for MP3 of any count): the decoder tells.
            if (par->ch_layout.order != AV_CHANNEL_ORDER_NATIVE)
                return false;
        }
    }
    return true;
}

// How much of the file opening reads: frames decoded for every detail, frames
// only where the header leaves a question open, or the header alone.
enum class Probe { frames, whereNeeded, headerOnly };

// `readUpTo`, where set, shows libavformat the file's first bytes only, through its subfile protocol.
bool openFormat(FormatContext &format,
                const QString &path,
                QString *error,
                int timeoutMs,
                Probe probe = Probe::frames,
                std::optional<qint64> readUpTo = std::nullopt)
{
    const FfmpegLibraries &av = format.av;
    if (!isRegularFile(path, error))
        return false;
    // A playlist's demuxer opens what it names while it opens the playlist.
    if (PlaylistSniffer::isPlaylist(path)) {
        setError(error, QCoreApplication::translate("MediaInfo", "A playlist, not a media file"));
        return false;
    }
    const QByteArray url = readUpTo
        ? "subfile,,start,0,end," + QByteArray::number(*readUpTo) + ",,:" + QFile::encodeName(path)
        : QFile::encodeName(path);
    format.deadline.timer = QDeadlineTimer(timeoutMs);
    format.context = av.avformat_alloc_context();
    if (!format.context) {
        setError(error, QCoreApplication::translate("MediaInfo", "Out of memory"));
        return false;
    }
    format.context->interrupt_callback.callback = interruptWhenLate;
    format.context->interrupt_callback.opaque = &format.deadline;
    // A file never makes the reader open an address: local files only, and the
    // window of one that readUpTo opens. Freed with the context.
    static const QByteArray protocols("file,subfile");
    if (char *whitelist = static_cast<char *>(av.av_malloc(size_t(protocols.size()) + 1))) {
        std::memcpy(whitelist, protocols.constData(), size_t(protocols.size()) + 1);
        format.context->protocol_whitelist = whitelist;
    }
    int code = av.avformat_open_input(&format.context, url.constData(), nullptr, nullptr);
    if (code < 0) {
        format.context = nullptr; // freed by avformat_open_input on failure
        setError(error, avErrorText(av, code));
        return false;
    }
    if (PlaylistSniffer::isFollowingDemuxer(format.context->iformat->name, path)) {
        setError(error, QCoreApplication::translate("MediaInfo", "A playlist, not a media file"));
        return false;
    }
    if (probe == Probe::frames || (probe == Probe::whereNeeded && !headerAnswers(av, format.context))) {
        code = av.avformat_find_stream_info(format.context, nullptr);
        if (code < 0) {
            setError(error, avErrorText(av, code));
            return false;
        }
    }
    if (format.deadline.timer.hasExpired()) {
        setError(error, QCoreApplication::translate("MediaInfo", "Reading the file took too long"));
        return false;
    }
    return true;
}

int rotationOf(const FfmpegLibraries &av, const AVStream *stream)
{
    size_t size = 0;
    const uint8_t *matrix = av.av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    const double angle = av.av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    if (std::isnan(angle))
        return 0;
    // av_display_rotation_get gives the counter-clockwise angle.
    int degrees = int(std::lround(-angle)) % 360;
    if (degrees < 0)
        degrees += 360;
    return degrees;
}

qint64 indexedBytes(const FfmpegLibraries &av, AVStream *stream)
{
    qint64 sum = 0;
    const int count = av.avformat_index_get_entries_count(stream);
    for (int i = 0; i < count; ++i) {
        if (const AVIndexEntry *entry = av.avformat_index_get_entry(stream, i))
            sum += entry->size;
    }
    return sum;
}

using PacketPointer = std::unique_ptr<AVPacket, void (*)(AVPacket *)>;

PacketPointer allocatePacket(const FfmpegLibraries &av)
{
    return PacketPointer(av.av_packet_alloc(), [](AVPacket *p) { FfmpegLibraries::shared()->av_packet_free(&p); });
}

bool isPicture(const AVStream *stream)
{
    return stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// ffmpeg's own choice of a sound track when none is mapped: the default one,
// then the one with the most channels, then the first.
int soundScore(const AVStream *stream)
{
    return (stream->disposition & AV_DISPOSITION_DEFAULT ? 1000 : 0) + stream->codecpar->ch_layout.nb_channels;
}

// The track measured: the first picture ("-map 0:v:0"), or the sound ffmpeg takes; -1 without one.
int chosenTrack(const AVFormatContext *context, MediaInfo::Track track)
{
    int chosen = -1;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream *stream = context->streams[i];
        if (track == MediaInfo::Track::picture && isPicture(stream))
            return int(i);
        if (track == MediaInfo::Track::sound && stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO
            && (chosen < 0 || soundScore(stream) > soundScore(context->streams[chosen])))
            chosen = int(i);
    }
    return chosen;
}

// Opens the file for the packets of the measured track alone; the track's
// number, or -1 with *error set.
int openTrack(FormatContext &format, const QString &path, MediaInfo::Track track, QString *error, int timeoutMs)
{
    if (!openFormat(format, path, error, timeoutMs, Probe::whereNeeded))
        return -1;
    AVFormatContext *context = format.context;
    const int index = chosenTrack(context, track);
    if (index < 0) {
        setError(error,
                 track == MediaInfo::Track::picture ? QCoreApplication::translate("MediaInfo", "No video track")
                                                    : QCoreApplication::translate("MediaInfo", "No audio track"));
        return -1;
    }
    // The other tracks' packets are skipped where the container lets the demuxer seek past them.
    for (unsigned i = 0; i < context->nb_streams; ++i)
        context->streams[i]->discard = int(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    return index;
}

// The seconds from the index's first sample to the first one that lies at or
// past `end`, over one track, as [first, beyond].
struct TrackReach
{
    std::optional<double> first;
    std::optional<double> beyond;
};

TrackReach reachOf(const FfmpegLibraries &av, AVStream *stream, qint64 end)
{
    TrackReach reach;
    const double base = av_q2d(stream->time_base);
    const int count = av.avformat_index_get_entries_count(stream);
    for (int i = 0; i < count; ++i) {
        const AVIndexEntry *entry = av.avformat_index_get_entry(stream, i);
        if (!entry)
            continue;
        const double time = double(entry->timestamp) * base;
        reach.first = std::min(reach.first.value_or(time), time);
        if (entry->pos + entry->size > end)
            reach.beyond = std::min(reach.beyond.value_or(time), time);
    }
    return reach;
}

// The ticks one packet of the stream lasts when the packet does not say: a
// frame at the stream's rate, or a sound frame at its sample rate.
int64_t nominalTicks(const AVStream *stream)
{
    const AVCodecParameters *par = stream->codecpar;
    AVRational rate = stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0 ? stream->avg_frame_rate
                                                                                       : stream->r_frame_rate;
    if (par->codec_type == AVMEDIA_TYPE_AUDIO && par->frame_size > 0 && par->sample_rate > 0)
        rate = AVRational {par->sample_rate, par->frame_size};
    if (rate.num <= 0 || rate.den <= 0)
        return 0;
    return std::llround(av_q2d(AVRational {rate.den, rate.num}) / av_q2d(stream->time_base));
}

// The length of one track as a player presents it, packet by packet in decode
// order. Pre-roll that an edit list hides (a clip cut without re-encoding keeps
// the group of pictures before its first frame) is not shown. Packets without a
// timestamp (H.264 in MPEG-PS) last their duration. Where the container allows
// its clock to jump (two recordings joined, a broadcast's clock reset or wrapped),
// the stretches between jumps are summed, not spanned.
class PresentedLength
{
public:
    PresentedLength(int64_t nominalTicks, int64_t jumpTicks)
        : m_nominal(nominalTicks)
        , m_jump(jumpTicks)
    {
    }

    void add(const AVPacket &packet)
    {
        // A decoder shows nothing before the first key frame.
        if (!m_keySeen && !(packet.flags & AV_PKT_FLAG_KEY))
            return;
        m_keySeen = true;
        if (packet.flags & AV_PKT_FLAG_DISCARD)
            return;
        const int64_t duration = packet.duration > 0 ? packet.duration : m_nominal;
        const int64_t decode = packet.dts != AV_NOPTS_VALUE ? packet.dts : packet.pts;
        if (decode != AV_NOPTS_VALUE && m_stretch.firstDecode && m_jump > 0
            && std::abs(decode - m_stretch.cursor) > m_jump) {
            m_closed += m_stretch.ticks();
            m_stretch = {};
        }
        if (packet.pts == AV_NOPTS_VALUE)
            m_stretch.untimed = true;
        if (decode == AV_NOPTS_VALUE) {
            if (m_stretch.firstDecode)
                m_stretch.cursor += duration;
            else
                m_stretch.untimedLead += duration;
        } else {
            // Reordered frames may come with earlier times: the cursor never steps back.
            m_stretch.cursor
                = m_stretch.firstDecode ? std::max(m_stretch.cursor, decode + duration) : decode + duration;
            m_stretch.firstDecode = m_stretch.firstDecode.value_or(decode);
        }
        if (packet.pts != AV_NOPTS_VALUE) {
            m_stretch.shownEnd
                = m_stretch.firstShown ? std::max(m_stretch.shownEnd, packet.pts + duration) : packet.pts + duration;
            m_stretch.firstShown = std::min(m_stretch.firstShown.value_or(packet.pts), packet.pts);
        }
        ++m_count;
    }

    int64_t ticks() const { return m_closed + m_stretch.ticks(); }
    qint64 count() const { return m_count; }

private:
    struct Stretch
    {
        std::optional<int64_t> firstDecode;
        int64_t cursor = 0; // where the next packet's decode time falls
        std::optional<int64_t> firstShown;
        int64_t shownEnd = 0;
        int64_t untimedLead = 0; // packets before the first timestamp
        bool untimed = false; // a packet without a presentation time was seen

        // Presentation times span what they show. Only where some packets carry
        // none do decode times count too: otherwise they would also span the
        // hidden pre-roll that reordered frames interleave with the shown ones.
        int64_t ticks() const
        {
            const int64_t shown = firstShown ? shownEnd - *firstShown : 0;
            const int64_t decoded = untimed && firstDecode ? cursor - *firstDecode : 0;
            return std::max<int64_t>(std::max(shown, decoded), 0) + untimedLead;
        }
    };

    int64_t m_nominal;
    int64_t m_jump;
    bool m_keySeen = false;
    Stretch m_stretch;
    int64_t m_closed = 0;
    qint64 m_count = 0;
};

// How far a timestamp may stray from where the previous packet ended before it
// starts a new stretch: far more than a frame or a reordered group, far less
// than a joined recording's jump.
int64_t jumpTicks(const AVFormatContext *context, const AVStream *stream, int64_t nominal)
{
    if (!(context->iformat->flags & AVFMT_TS_DISCONT))
        return 0;
    return std::max<int64_t>(std::llround(2 / av_q2d(stream->time_base)), 25 * nominal);
}

// Packets read at each end of a track whose index lists every packet: more than
// reordered frames ever hold back, so the earliest shown and the last shown are
// among them.
constexpr int kEndPackets = 16;

int64_t decodeTime(const AVPacket &packet)
{
    return packet.dts != AV_NOPTS_VALUE ? packet.dts : packet.pts;
}

// The packets of the measured track read in one go.
struct PacketRun
{
    qint64 read = 0;
    qint64 counted = 0; // those the length counts: from the first key frame on, hidden pre-roll left out
    int64_t first = AV_NOPTS_VALUE; // decode times of the first and the last
    int64_t last = AV_NOPTS_VALUE;
    bool untimed = false; // one carries no time at all
    bool atEnd = false;
};

// Reads the track's packets into `length` until `wanted` of them count (0: to the end of the file).
PacketRun readRun(const FfmpegLibraries &av,
                  AVFormatContext *context,
                  int index,
                  AVPacket *packet,
                  PresentedLength &length,
                  qint64 wanted = 0)
{
    PacketRun run;
    while (wanted == 0 || run.counted < wanted) {
        if (av.av_read_frame(context, packet) < 0) {
            run.atEnd = true;
            break;
        }
        if (packet->stream_index == index) {
            const qint64 before = length.count();
            length.add(*packet);
            run.counted += length.count() - before;
            ++run.read;
            const int64_t time = decodeTime(*packet);
            run.untimed = run.untimed || time == AV_NOPTS_VALUE;
            if (time != AV_NOPTS_VALUE) {
                run.first = run.first == AV_NOPTS_VALUE ? time : run.first;
                run.last = time;
            }
        }
        av.av_packet_unref(packet);
    }
    return run;
}

// The track's index entries timed from `from` to `to`.
qint64 indexedBetween(const FfmpegLibraries &av, AVStream *stream, int64_t from, int64_t to)
{
    qint64 count = 0;
    const int entries = av.avformat_index_get_entries_count(stream);
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry *entry = av.avformat_index_get_entry(stream, i);
        count += entry && entry->timestamp >= from && entry->timestamp <= to;
    }
    return count;
}

// Whether the index lists each of the packets read, and no others in their time.
bool indexListsEach(const FfmpegLibraries &av, AVStream *stream, const PacketRun &run, int64_t from, int64_t to)
{
    return run.read > 0 && !run.untimed && indexedBetween(av, stream, from, to) == run.read;
}

// Where the last stretch of the track is sought: the packet its index places
// kEndPackets before the end, when that lies past the packets read at the
// start. The seek lands on the key frame before it (MP4 compares presentation
// times, which reordered frames put later than their index's decode times).
std::optional<int64_t> lastStretch(const FfmpegLibraries &av, AVStream *stream, const PacketRun &head)
{
    const int entries = av.avformat_index_get_entries_count(stream);
    const AVIndexEntry *entry
        = entries >= kEndPackets ? av.avformat_index_get_entry(stream, entries - kEndPackets) : nullptr;
    if (!entry || entry->timestamp <= head.last)
        return std::nullopt;
    return entry->timestamp;
}

// Where the file ends by its header, in the track's time; nothing when it does not say.
std::optional<int64_t> statedEnd(const AVFormatContext *context, const AVStream *stream)
{
    if (context->duration == AV_NOPTS_VALUE || context->duration <= 0)
        return std::nullopt;
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    return start + std::llround(double(context->duration) / AV_TIME_BASE / av_q2d(stream->time_base));
}

// Reads the track into `length` and returns how many packets it holds. A file
// whose clock runs on (no joins) and whose index lists every packet is read at
// its two ends only: the packets between add nothing to the length but their
// count, which the index gives. Everything else is read to its end. Nothing
// when reading has moved where the rest cannot be read on from: the track is
// read again from its start then.
std::optional<qint64>
readTrack(const FfmpegLibraries &av, AVFormatContext *context, int index, AVPacket *packet, PresentedLength &length)
{
    constexpr int64_t earliest = std::numeric_limits<int64_t>::min();
    AVStream *stream = context->streams[index];
    const bool joined = context->iformat->flags & AVFMT_TS_DISCONT;
    const PacketRun head = readRun(av, context, index, packet, length, joined ? 0 : kEndPackets);
    if (head.atEnd || !indexListsEach(av, stream, head, earliest, head.last)) {
        readRun(av, context, index, packet, length);
        return length.count();
    }
    // Some containers read their index only when first asked to seek (Matroska its cues): a seek to the end loads it.
    const bool loaded = av.avformat_index_get_entries_count(stream) > head.read;
    const std::optional<int64_t> end = statedEnd(context, stream);
    if (!loaded && (!end || av.av_seek_frame(context, index, *end, AVSEEK_FLAG_BACKWARD) < 0)) {
        readRun(av, context, index, packet, length);
        return length.count();
    }
    const std::optional<int64_t> stretch = lastStretch(av, stream, head);
    if (!stretch && loaded) {
        readRun(av, context, index, packet, length);
        return length.count();
    }
    if (!stretch || av.av_seek_frame(context, index, *stretch, AVSEEK_FLAG_BACKWARD) < 0)
        return std::nullopt;
    const PacketRun tail = readRun(av, context, index, packet, length);
    if (tail.first <= head.last || !indexListsEach(av, stream, head, earliest, head.last)
        || !indexListsEach(av, stream, tail, tail.first, std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    return av.avformat_index_get_entries_count(stream) - (head.read - head.counted) - (tail.read - tail.counted);
}

using DecoderPointer = std::unique_ptr<AVCodecContext, void (*)(AVCodecContext *)>;

DecoderPointer openDecoder(const FfmpegLibraries &av, const AVStream *stream, QString *error)
{
    DecoderPointer decoder(nullptr, [](AVCodecContext *c) { FfmpegLibraries::shared()->avcodec_free_context(&c); });
    const AVCodec *codec = av.avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        setError(error, QCoreApplication::translate("MediaInfo", "No decoder for this video"));
        return decoder;
    }
    decoder.reset(av.avcodec_alloc_context3(codec));
    if (!decoder || av.avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0
        || av.avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        setError(error, QCoreApplication::translate("MediaInfo", "The video decoder did not open"));
        decoder.reset();
    }
    return decoder;
}

// Where decoding starts: at the track's start, or after a seek to the key frame
// at or before the point, or to the one at or after it.
enum class DecodeFrom { start, keyBefore, keyAfter };

// What the decoder hands out of one track from where reading starts: whether any
// frame, and whether one at or after `target`.
struct DecodedReach
{
    bool anyFrame = false;
    bool beyond = false;
};

std::optional<DecodedReach> decodeReach(const FfmpegLibraries &av,
                                        const QString &path,
                                        MediaInfo::Track track,
                                        double seconds,
                                        DecodeFrom from,
                                        QString *error,
                                        int timeoutMs)
{
    FormatContext format(av);
    const int index = openTrack(format, path, track, error, timeoutMs);
    if (index < 0)
        return std::nullopt;
    AVFormatContext *context = format.context;
    AVStream *stream = context->streams[index];
    const DecoderPointer decoder = openDecoder(av, stream, error);
    PacketPointer packet = allocatePacket(av);
    std::unique_ptr<AVFrame, void (*)(AVFrame *)> frame(
        av.av_frame_alloc(), [](AVFrame *f) { FfmpegLibraries::shared()->av_frame_free(&f); });
    if (!decoder || !packet || !frame)
        return std::nullopt;
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const int64_t target = start + std::llround(seconds / av_q2d(stream->time_base));
    DecodedReach reach;
    if (from == DecodeFrom::keyBefore)
        av.av_seek_frame(context, index, target, AVSEEK_FLAG_BACKWARD);
    else if (from == DecodeFrom::keyAfter && av.av_seek_frame(context, index, target, 0) < 0)
        return reach; // no key frame after the point

    auto receive = [&] {
        int64_t latest = AV_NOPTS_VALUE;
        while (av.avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            reach.anyFrame = true;
            latest = std::max(latest, frame->best_effort_timestamp);
            av.av_frame_unref(frame.get());
        }
        reach.beyond = latest != AV_NOPTS_VALUE && latest >= target;
    };
    // Past the point, the first packets from the key frame tell: a frame there decodes, or the rest is tried otherwise.
    const qint64 tried = from == DecodeFrom::keyAfter ? kEndPackets : std::numeric_limits<qint64>::max();
    qint64 sent = 0;
    while (!reach.beyond && sent < tried && av.av_read_frame(context, packet.get()) >= 0) {
        // Damaged packets are refused one by one; the decoder goes on with the next.
        if (packet->stream_index == index) {
            av.avcodec_send_packet(decoder.get(), packet.get());
            ++sent;
        }
        av.av_packet_unref(packet.get());
        receive();
    }
    if (!reach.beyond) {
        av.avcodec_send_packet(decoder.get(), nullptr);
        receive();
    }
    if (format.deadline.timer.hasExpired()) {
        setError(error, QCoreApplication::translate("MediaInfo", "Reading the file took too long"));
        return std::nullopt;
    }
    return reach;
}

} // namespace

std::optional<MediaInfo> MediaInfo::read(const QString &path, QString *error, int timeoutMs)
{
    return read(path, Detail::full, error, timeoutMs);
}

std::optional<MediaInfo> MediaInfo::read(const QString &path, Detail detail, QString *error, int timeoutMs)
{
    if (ReaderClient::forwards())
        return ReaderClient::mediaRead(path, detail, error, timeoutMs);
    const FfmpegLibraries *av = FfmpegLibraries::shared(error);
    if (!av)
        return std::nullopt;
    FormatContext format(*av);
    if (!openFormat(format, path, error, timeoutMs, detail == Detail::full ? Probe::frames : Probe::whereNeeded))
        return std::nullopt;
    AVFormatContext *context = format.context;

    MediaInfo info;
    info.formatName = QString::fromUtf8(context->iformat->name);
    if (context->duration != AV_NOPTS_VALUE && context->duration > 0)
        info.durationSeconds = double(context->duration) / AV_TIME_BASE;

    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream *stream = context->streams[i];
        const AVCodecParameters *par = stream->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            if (info.hasVideo)
                continue; // the first video track answers
            info.hasVideo = true;
            if (par->width > 0 && par->height > 0)
                info.videoSize = QSizeF(par->width, par->height);
            AVRational rate = stream->avg_frame_rate;
            if (rate.num <= 0 || rate.den <= 0)
                rate = stream->r_frame_rate;
            if (rate.num > 0 && rate.den > 0)
                info.frameRate = float(av_q2d(rate));
            if (stream->r_frame_rate.num > 0 && stream->r_frame_rate.den > 0)
                info.timestampRate = av_q2d(stream->r_frame_rate);
            info.videoCodecName = QString::fromUtf8(av->avcodec_get_name(par->codec_id));
            if (const AVPixFmtDescriptor *desc = av->av_pix_fmt_desc_get(AVPixelFormat(par->format)))
                info.videoHasAlpha = desc->flags & AV_PIX_FMT_FLAG_ALPHA;
            // VP8/VP9 in WebM keep alpha in a side stream and mark the track with this tag.
            if (av->av_dict_get(stream->metadata, "alpha_mode", nullptr, 0))
                info.videoHasAlpha = true;
            info.rotationDegrees = rotationOf(*av, stream);
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            AudioTrack track;
            track.codecTag = par->codec_tag;
            track.codecName = QString::fromUtf8(av->avcodec_get_name(par->codec_id));
            track.byteSize = indexedBytes(*av, stream);
            track.channels = par->ch_layout.nb_channels;
            // Speex's decoder hands its frames a bare count, whatever the container states (MOV a layout).
            track.channelOrderUnknown = track.channels > 0
                && (par->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || par->codec_id == AV_CODEC_ID_SPEEX);
            if (!track.channelOrderUnknown && par->ch_layout.order == AV_CHANNEL_ORDER_NATIVE)
                track.speakers = par->ch_layout.u.mask;
            track.isDefault = stream->disposition & AV_DISPOSITION_DEFAULT;
            if (const AVDictionaryEntry *language = av->av_dict_get(stream->metadata, "language", nullptr, 0))
                track.language = QString::fromUtf8(language->value);
            if (const AVDictionaryEntry *title = av->av_dict_get(stream->metadata, "title", nullptr, 0))
                track.title = QString::fromUtf8(title->value);
            if (track.byteSize == 0 && par->bit_rate > 0) {
                // Containers without a sample index: estimate from the stated bit rate.
                double seconds = 0;
                if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
                    seconds = stream->duration * av_q2d(stream->time_base);
                else
                    seconds = info.durationSeconds;
                track.byteSize = qint64(double(par->bit_rate) * seconds / 8.0);
            }
            info.audioTracks.append(track);
        }
    }
    return info;
}

std::optional<MediaInfo::IndexReach> MediaInfo::indexReach(const QString &path,
                                                           qint64 end,
                                                           QString *error,
                                                           int timeoutMs,
                                                           std::optional<qint64> readUpTo,
                                                           const std::function<bool()> &cancelled)
{
    if (ReaderClient::forwards())
        return ReaderClient::mediaIndexReach(path, end, error, timeoutMs, readUpTo, cancelled);
    const FfmpegLibraries *av = FfmpegLibraries::shared(error);
    if (!av)
        return std::nullopt;
    auto format = std::make_unique<FormatContext>(*av);
    format->deadline.cancelled = cancelled;
    // The index is in the header: reading frames would only meet the missing data.
    bool opened = openFormat(*format, path, error, timeoutMs, Probe::headerOnly, readUpTo);
    // A view that cannot be opened is dropped: the whole file is read, as it would be without one.
    if (!opened && readUpTo && !(cancelled && cancelled())) {
        format = std::make_unique<FormatContext>(*av);
        format->deadline.cancelled = cancelled;
        opened = openFormat(*format, path, error, timeoutMs, Probe::headerOnly);
    }
    if (!opened || (cancelled && cancelled()))
        return std::nullopt;
    const AVFormatContext *context = format->context;
    IndexReach reach;
    std::optional<double> first;
    std::optional<double> beyond;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream *stream = context->streams[i];
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
            const double stated = double(stream->duration) * av_q2d(stream->time_base);
            reach.statedSeconds = std::max(reach.statedSeconds.value_or(stated), stated);
        }
        const TrackReach track = reachOf(*av, stream, end);
        if (track.first)
            first = std::min(first.value_or(*track.first), *track.first);
        if (track.beyond)
            beyond = std::min(beyond.value_or(*track.beyond), *track.beyond);
    }
    // Encoder delays give the sound's first samples times before zero: the file starts at zero then.
    if (beyond)
        reach.firstSampleBeyond
            = std::clamp(*beyond - std::max(first.value_or(0), 0.0), 0.0, reach.statedSeconds.value_or(*beyond));
    return reach;
}

std::optional<MediaInfo::TrackSpan>
MediaInfo::trackSpan(const QString &path, Track track, QString *error, int timeoutMs)
{
    if (ReaderClient::forwards())
        return ReaderClient::mediaTrackSpan(path, track, error, timeoutMs);
    const FfmpegLibraries *av = FfmpegLibraries::shared(error);
    if (!av)
        return std::nullopt;
    PacketPointer packet = allocatePacket(*av);
    if (!packet) {
        setError(error, QCoreApplication::translate("MediaInfo", "Out of memory"));
        return std::nullopt;
    }
    const QDeadlineTimer deadline(timeoutMs);
    // A second pass reads the whole track from its start.
    for (const bool whole : {false, true}) {
        FormatContext format(*av);
        const int index = openTrack(format, path, track, error, int(deadline.remainingTime()));
        if (index < 0)
            return std::nullopt;
        AVStream *stream = format.context->streams[index];
        const int64_t nominal = nominalTicks(stream);
        PresentedLength length(nominal, jumpTicks(format.context, stream, nominal));
        std::optional<qint64> packets;
        if (whole) {
            readRun(*av, format.context, index, packet.get(), length);
            packets = length.count();
        } else {
            packets = readTrack(*av, format.context, index, packet.get(), length);
        }
        if (format.deadline.timer.hasExpired()) {
            setError(error, QCoreApplication::translate("MediaInfo", "Reading the file took too long"));
            return std::nullopt;
        }
        if (!packets)
            continue;
        if (length.count() == 0) {
            setError(error, QCoreApplication::translate("MediaInfo", "No timed data in the file"));
            return std::nullopt;
        }
        TrackSpan span;
        span.seconds = double(length.ticks()) * av_q2d(stream->time_base);
        span.packetSeconds = span.seconds / double(std::max(*packets, length.count()));
        return span;
    }
    return std::nullopt;
}

std::optional<bool>
MediaInfo::decodesBeyond(const QString &path, Track track, double seconds, QString *error, int timeoutMs)
{
    if (ReaderClient::forwards())
        return ReaderClient::mediaDecodesBeyond(path, track, seconds, error, timeoutMs);
    const FfmpegLibraries *av = FfmpegLibraries::shared(error);
    if (!av)
        return std::nullopt;
    // A key frame past the point that decodes answers at once; the decode from the
    // key frame before the point would go through up to a whole group of pictures.
    const QDeadlineTimer deadline(timeoutMs);
    std::optional<DecodedReach> reach = decodeReach(*av, path, track, seconds, DecodeFrom::keyAfter, error, timeoutMs);
    if (reach && reach->beyond)
        return true;
    reach = decodeReach(*av, path, track, seconds, DecodeFrom::keyBefore, error, int(deadline.remainingTime()));
    // A seek without an index (a transport stream) may land between key frames, where
    // a decoder shows nothing: the track is read from its start then.
    if (reach && !reach->anyFrame)
        reach = decodeReach(*av, path, track, seconds, DecodeFrom::start, error, int(deadline.remainingTime()));
    if (!reach)
        return std::nullopt;
    return reach->beyond;
}

std::optional<MediaInfo::TrackSpan> MediaInfo::decodedSoundSpan(const QString &path, QString *error, int timeoutMs)
{
    if (ReaderClient::forwards())
        return ReaderClient::mediaDecodedSoundSpan(path, error, timeoutMs);
    const FfmpegLibraries *av = FfmpegLibraries::shared(error);
    if (!av)
        return std::nullopt;
    FormatContext format(*av);
    const int index = openTrack(format, path, Track::sound, error, timeoutMs);
    if (index < 0)
        return std::nullopt;
    const DecoderPointer decoder = openDecoder(*av, format.context->streams[index], error);
    PacketPointer packet = allocatePacket(*av);
    std::unique_ptr<AVFrame, void (*)(AVFrame *)> frame(
        av->av_frame_alloc(), [](AVFrame *f) { FfmpegLibraries::shared()->av_frame_free(&f); });
    if (!decoder || !packet || !frame) {
        if (decoder)
            setError(error, QCoreApplication::translate("MediaInfo", "Out of memory"));
        return std::nullopt;
    }
    double seconds = 0;
    qint64 frames = 0;
    auto receive = [&] {
        while (av->avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            if (frame->sample_rate > 0)
                seconds += double(frame->nb_samples) / frame->sample_rate;
            ++frames;
            av->av_frame_unref(frame.get());
        }
    };
    // Damaged packets are refused one by one; the decoder goes on with the next.
    while (av->av_read_frame(format.context, packet.get()) >= 0) {
        if (packet->stream_index == index)
            av->avcodec_send_packet(decoder.get(), packet.get());
        av->av_packet_unref(packet.get());
        receive();
    }
    av->avcodec_send_packet(decoder.get(), nullptr);
    receive();
    if (format.deadline.timer.hasExpired()) {
        setError(error, QCoreApplication::translate("MediaInfo", "Reading the file took too long"));
        return std::nullopt;
    }
    if (frames == 0) {
        setError(error, QCoreApplication::translate("MediaInfo", "No timed data in the file"));
        return std::nullopt;
    }
    return TrackSpan {seconds, seconds / double(frames)};
}

QImage MediaInfo::frameAt(const QString &path, double seconds, QString *error, int timeoutMs)
{
    if (ReaderClient::forwards())
        return ReaderClient::mediaFrameAt(path, seconds, error, timeoutMs);
    const FfmpegLibraries *av = FfmpegLibraries::shared(error);
    if (!av)
        return {};
    FormatContext format(*av);
    if (!openFormat(format, path, error, timeoutMs))
        return {};
    AVFormatContext *context = format.context;
    const int index = av->av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        setError(error, QCoreApplication::translate("MediaInfo", "No video track"));
        return {};
    }
    AVStream *stream = context->streams[index];
    const DecoderPointer decoder = openDecoder(*av, stream, error);
    if (!decoder)
        return {};

    const int64_t target = seconds > 0 ? int64_t(seconds / av_q2d(stream->time_base)) : 0;
    if (seconds > 0)
        av->av_seek_frame(context, index, target, AVSEEK_FLAG_BACKWARD);

    std::unique_ptr<AVPacket, void (*)(AVPacket *)> packet(
        av->av_packet_alloc(), [](AVPacket *p) { FfmpegLibraries::shared()->av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame *)> frame(
        av->av_frame_alloc(), [](AVFrame *f) { FfmpegLibraries::shared()->av_frame_free(&f); });
    std::unique_ptr<AVFrame, void (*)(AVFrame *)> found(
        av->av_frame_alloc(), [](AVFrame *f) { FfmpegLibraries::shared()->av_frame_free(&f); });
    bool haveFrame = false;
    bool draining = false;
    bool done = false;
    while (!done) {
        if (format.deadline.timer.hasExpired()) {
            setError(error, QCoreApplication::translate("MediaInfo", "Reading the file took too long"));
            return {};
        }
        if (!draining) {
            if (av->av_read_frame(context, packet.get()) < 0) {
                draining = true;
                av->avcodec_send_packet(decoder.get(), nullptr);
            } else {
                if (packet->stream_index == index)
                    av->avcodec_send_packet(decoder.get(), packet.get());
                av->av_packet_unref(packet.get());
            }
        }
        // The latest decoded frame is kept, so the end of the file answers with the last one.
        while (av->avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            av->av_frame_unref(found.get());
            av->av_frame_move_ref(found.get(), frame.get());
            haveFrame = true;
            const int64_t pts = found->best_effort_timestamp;
            if (pts == AV_NOPTS_VALUE || pts >= target) {
                done = true;
                break;
            }
        }
        if (draining)
            done = true;
    }
    if (!haveFrame || found->width <= 0) {
        setError(error, QCoreApplication::translate("MediaInfo", "No frame could be decoded"));
        return {};
    }

    QImage image = FramePicture::toImage(*av, *found);
    if (image.isNull()) {
        setError(error, QCoreApplication::translate("MediaInfo", "The frame could not be converted"));
        return {};
    }

    const int rotation = rotationOf(*av, stream);
    if (rotation != 0)
        image = image.transformed(QTransform().rotate(rotation));
    return image;
}
