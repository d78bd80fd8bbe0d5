#include "jobs/commandlinehelper.h"

#include "core/ffmpegarguments.h"
#include "core/fileclassification.h"
#include "core/filehelpers.h"
#include "core/mediaprobes.h"
#include "core/processrunner.h"
#include "core/toolpaths.h"
#include "jobs/extractedframes.h"
#include "jobs/job.h"
#include "jobs/runcontext.h"
#include "jobs/soundarguments.h"
#include "jobs/videocontainer.h"
#include "platform/ffmpeglibraries.h"
#include "platform/gifcanvas.h"
#include "platform/giftiming.h"
#include "platform/imagedecoder.h"
#include "platform/mediainfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CommandlineHelper", text);
}

// A GIF's pictures are composed on its logical screen, however small the image
// drawn on it: that is the size the frames have.
std::optional<QSize> animationFrameSize(const QString &path, const std::optional<GifCanvas> &gif)
{
    if (gif)
        return gif->screen.isEmpty() ? std::nullopt : std::optional<QSize>(gif->screen);
    return ImageDecoder::pixelSize(path, ImageDecoder::Orientation::Applied);
}

// A frame scaled to the width, its height in proportion; as it is without a width.
QSize scaledFrame(QSize frame, std::optional<qint64> width)
{
    if (!width || frame.isEmpty() || *width >= frame.width())
        return frame;
    return QSize(int(*width), int((qint64(frame.height()) * *width + frame.width() - 1) / frame.width()));
}

QString absolutePath(const QUrl &url)
{
    return QFileInfo(url.toLocalFile()).absoluteFilePath();
}

QString lowerExtension(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

// Per image quality, in the order of ImageQuality: highest, high, good, medium,
// acceptable, and a target file size (which starts from the highest).
using QualityTable = const char *const[6];
constexpr QualityTable jpegQualities {"2", "3", "8", "12", "20", "2"};
constexpr QualityTable pngquantQualities {"0-90", "0-75", "0-60", "0-45", "0-30", "0-90"};
constexpr QualityTable pngCompressionLevels {"30", "50", "70", "80", "100", "30"};
constexpr QualityTable avifCrfs {"18", "23", "27", "35", "50", "18"};

const char *forQuality(const QualityTable &table, ImageQuality quality)
{
    return table[int(quality)];
}

// A still GIF is made again by ffmpeg's palette filters at these many colours; a
// GIF holds at most 256, so the lower levels shrink it by taking colours away.
// Ordered dithering packs tighter than error diffusion; the lowest levels go
// without.
struct StillGifPalette
{
    const char *colours;
    const char *dither;
};

StillGifPalette stillGifPalette(const VideoQuality &quality)
{
    switch (quality.kind()) {
    case VideoQuality::Kind::good:
        return {"128", "bayer:bayer_scale=4"};
    case VideoQuality::Kind::medium:
        return {"64", "bayer:bayer_scale=4"};
    case VideoQuality::Kind::acceptable:
        return {"32", "bayer:bayer_scale=3"};
    case VideoQuality::Kind::custom: // the steps below acceptable when a GIF did not shrink
        return {"16", "none"};
    default:
        return {"256", "sierra2_4a"};
    }
}

// In the order of PDFQuality: best, high, balance, low.
constexpr const char *ghostscriptSettings[] {"prepress", "printer", "ebook", "screen"};

// The rate a video's frames are taken at for a GIF: its own, on which every
// frame falls, unless that is above the cap; then the cap says which to drop.
QString videoGifRate(int cap, const std::optional<MediaInfo> &info)
{
    cap = std::max(cap, 1);
    if (info && info->hasVideo) {
        if (info->timestampRate && *info->timestampRate <= cap)
            return QString::number(*info->timestampRate, 'g', 10);
        if (!info->timestampRate && info->frameRate && *info->frameRate <= cap)
            return QString::number(*info->frameRate, 'g', 10);
    }
    return QString::number(cap);
}

// The rate a GIF's frames are taken at: one step of the longest length that
// divides every delay, so that no frame falls between two steps and a long one
// is taken several times (gifski merges repeats into one frame again). The step
// is 20 ms at the shortest: gifski writes the first step of a changed picture as
// a frame of its own, and players hold a frame of 10 ms for 100 ms. Delays of an
// odd number of 10 ms then move by 10 ms at most, and every frame still covers a step.
QString animationGifRate(const std::optional<GifTiming> &timing, const std::optional<MediaInfo> &info)
{
    static constexpr int steps[] {100, 50, 25, 20, 10, 5, 4}; // centiseconds, each dividing a second
    if (timing && !timing->delays.isEmpty()) {
        for (const int step : steps) {
            const bool divides = std::all_of(timing->delays.cbegin(), timing->delays.cend(),
                                             [step](int delay) { return GifTiming::shownDelay(delay) % step == 0; });
            if (divides)
                return QString::number(100 / step);
        }
        return QStringLiteral("50");
    }
    const std::optional<float> rate = info && info->hasVideo ? info->frameRate : std::nullopt;
    return QString::number(rate ? std::max<qint64>(qint64(std::trunc(*rate)), 1) : 20);
}

// ffmpeg's own VP8 and VP9 decoders drop the alpha that a WebM carries beside
// the picture; libvpx's keep it.
QStringList alphaDecoderArguments(const std::optional<MediaInfo> &info)
{
    if (!info || !info->videoHasAlpha)
        return {};
    if (info->videoCodecName == QLatin1String("vp9"))
        return {QStringLiteral("-c:v"), QStringLiteral("libvpx-vp9")};
    if (info->videoCodecName == QLatin1String("vp8"))
        return {QStringLiteral("-c:v"), QStringLiteral("libvpx")};
    return {};
}

// In the order of TargetVideoFPS: same (no cap), 60, 30, 24, 15.
constexpr int fpsCaps[] {0, 60, 30, 24, 15};

// libvpx's speed for "good" encodes (1 by default): 4 encodes about 2.7 times faster
// for some 3 % more bytes at the same SSIM.
constexpr int kVP9CpuUsed = 4;

// In the order of CoreCount: two, four, max (ffmpeg's own choice).
constexpr const char *threadCounts[] {"2", "4", nullptr};

// libvpx's own advice for its constant-quality mode: without these VP9 encodes
// on one thread at its slowest setting, several times slower than H.264 for
// hardly any gain. Each tile column is at least 256 pixels wide.
QStringList vp9SpeedArguments(int width)
{
    int tileColumns = 0;
    while (tileColumns < 4 && width >= (256 << (tileColumns + 1)))
        ++tileColumns;
    return {QStringLiteral("-deadline"),           QStringLiteral("good"),      QStringLiteral("-cpu-used"),
            QStringLiteral("%1").arg(kVP9CpuUsed), QStringLiteral("-row-mt"),   QStringLiteral("1"),
            QStringLiteral("-tile-columns"),       QString::number(tileColumns)};
}

QStringList threadArguments(CoreCount count)
{
    if (const char *threads = threadCounts[int(count)])
        return {QStringLiteral("-threads"), QLatin1String(threads)};
    return {};
}

QStringList pixelFormatArguments(Codec codec)
{
    switch (codec) {
    case Codec::libx264:
        return {QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
    case Codec::libx265:
        return {QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-tag:v"),
                QStringLiteral("hvc1")};
    case Codec::libvvenc:
        return {QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p10le"), QStringLiteral("-preset"),
                QStringLiteral("fast")};
    }
    return {};
}

AVCodecID videoCodecId(Codec codec)
{
    switch (codec) {
    case Codec::libx264:
        return AV_CODEC_ID_H264;
    case Codec::libx265:
        return AV_CODEC_ID_HEVC;
    case Codec::libvvenc:
        return AV_CODEC_ID_NONE; // not known to this ffmpeg's libraries
    }
    return AV_CODEC_ID_NONE;
}

// Whether every audio track of the input can be copied into the output's container:
// sound of misplaced times cannot, they would go into the output as they are.
bool audioCopyFits(const std::optional<MediaInfo> &info, const QString &inputPath, const QString &outputPath)
{
    if (!info || info->audioTracks.isEmpty() || !FfmpegLibraries::shared())
        return true;
    return !MediaProbes::hasMisplacedSoundTimes(info) && VideoContainer::takesSoundOf(inputPath, outputPath);
}

QString trimGraphVideo(const QString &start, const QString &end, const std::optional<QString> &scale)
{
    QString chain = QStringLiteral("trim=start=%1:end=%2,setpts=PTS-STARTPTS").arg(start, end);
    if (scale)
        chain += QLatin1Char(',') + *scale;
    return chain;
}

// ffmpeg's decoder for the first bytes of a still image, known by the same
// signatures Qt's readers take them by; empty for any other content. Read here
// rather than by a library: sixteen bytes tell it.
QString decoderOfContent(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(16);
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral("png");
    if (head.startsWith("\xFF\xD8"))
        return QStringLiteral("mjpeg");
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)))
        return QStringLiteral("tiff");
    if (head.startsWith("BM"))
        return QStringLiteral("bmp");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QStringLiteral("gif");
    return {};
}

} // namespace

bool CommandlineHelper::isToolPath(const QString &path, const QString &tool)
{
    return path.toLower().endsWith(tool);
}

QString CommandlineHelper::stillImageDecoder(const QString &path)
{
    // ffmpeg's image2 looks only at the extension: the content's own decoder instead.
    const QString sniffed = decoderOfContent(path);
    // Else the decoder of the kind the name says, which image2 may not know by the extension.
    return sniffed.isEmpty() ? ffmpegImageDecoder(path) : sniffed;
}

QStringList CommandlineHelper::stillImageInput(const QString &path)
{
    // AVIF and HEIC are read by the MP4 demuxer, which knows no patterns.
    static const QStringList containers {"avif", "heic", "heif"};
    QStringList arguments {QStringLiteral("-y")};
    if (!containers.contains(lowerExtension(path))) {
        // image2 reads one file, never a "%d" sequence, with the decoder the content
        // asks for (PNG bytes in a ".jpg" are common) rather than the extension's.
        arguments << QStringLiteral("-f") << QStringLiteral("image2") << QStringLiteral("-pattern_type")
                  << QStringLiteral("none");
        if (const QString decoder = stillImageDecoder(path); !decoder.isEmpty())
            arguments << QStringLiteral("-c:v") << decoder;
    }
    arguments << QStringLiteral("-i") << path;
    return arguments;
}

QSize CommandlineHelper::orientedImageSize(const QString &path)
{
    // ffmpeg turns EXIF-rotated JPEGs upright before its filters run.
    return ImageDecoder::pixelSize(path, ImageDecoder::Orientation::Applied).value_or(QSize());
}

bool CommandlineHelper::imageHasAlpha(const QString &path)
{
    // From the header: decoding every pixel costs far more than the encode it
    // decides about, and an image past the decode bound would read as opaque.
    return ImageDecoder::hasAlpha(path);
}

QStringList CommandlineHelper::jpegArguments(const Job &job, ImageSize imageSize, qint64 value, const QString &quality)
{
    const QString in = absolutePath(job.inputFileURL());
    QStringList arguments = stillImageInput(in);
    QStringList filters;
    const QSize size = orientedImageSize(in);
    // geq reads a palette picture's indices, not its colours: turn it into RGBA first.
    if (imageHasAlpha(in)) {
        // geq reads outside a picture one pixel wide or high (white or black comes
        // out): it works on one padded to two and cut back after.
        const bool thin = size.isValid() && (size.width() < 2 || size.height() < 2);
        QString flatten = QStringLiteral("format=rgba,");
        if (thin)
            flatten += QStringLiteral("pad=w=max(iw\\,2):h=max(ih\\,2),");
        flatten += QStringLiteral("geq=r='if(lte(alpha(X,Y),16),255,r(X,Y))':g='if(lte(alpha(X,Y),16),255,g(X,Y))':"
                                  "b='if(lte(alpha(X,Y),16),255,b(X,Y))'");
        if (thin)
            flatten += QStringLiteral(",crop=%1:%2:0:0").arg(size.width()).arg(size.height());
        filters << flatten;
    }
    if (size.isValid()) {
        const QSizeF target = targetSize(imageSize, value, size.width(), size.height());
        const qint64 width = qint64(target.width());
        const qint64 height = qint64(target.height());
        if (width != size.width() || height != size.height())
            filters << QStringLiteral("scale=%1:%2").arg(width).arg(height);
    }
    if (!filters.isEmpty())
        arguments << QStringLiteral("-vf") << filters.join(QLatin1Char(','));
    arguments << QStringLiteral("-q:v") << quality << QStringLiteral("-update") << QStringLiteral("1")
              << absolutePath(job.outputFileURL());
    return arguments;
}

bool CommandlineHelper::readsMedia(const OutputType &outputType)
{
    return outputType.kind() == OutputType::Kind::video || outputType.kind() == OutputType::Kind::gif
        || outputType.kind() == OutputType::Kind::gifCompress;
}

std::unique_ptr<ToolProcess> CommandlineHelper::makeProcess(const Job &job, const RunContext &context)
{
    std::optional<MediaInfo> info;
    if (readsMedia(job.outputType()))
        info = MediaInfo::read(absolutePath(job.inputFileURL()), MediaInfo::Detail::headers);
    return makeProcess(job, context, info);
}

std::unique_ptr<ToolProcess>
CommandlineHelper::makeProcess(const Job &job, const RunContext &context, const std::optional<MediaInfo> &info)
{
    switch (job.outputType().kind()) {
    case OutputType::Kind::video:
        if (job.outputType().video()->videoFormat == VideoFormat::mp3)
            return makeMP3Process(job, context, info);
        return makeVideoProcess(job, context, info);
    case OutputType::Kind::gif:
    case OutputType::Kind::gifCompress:
        return makeGifProcess(job, context, info);
    case OutputType::Kind::image:
        return makeImageProcess(job, context);
    case OutputType::Kind::pdfCompress:
        return makePdfProcess(job, context);
    case OutputType::Kind::epubCompress:
        break;
    }
    auto process = std::make_unique<ToolProcess>();
    process->setError(FailureKind::other, tr("EPUB compression is handled internally"));
    return process;
}

std::unique_ptr<ToolProcess>
CommandlineHelper::ffmpegProcess(const RunContext &context, const QStringList &arguments, const char *wrongPathText)
{
    auto process = std::make_unique<ToolProcess>();
    process->setProgram(context.ffmpegPath);
    process->setArguments(arguments);
    if (context.ffmpegPath.isEmpty())
        process->setError(FailureKind::missingTool, ToolPaths::notInstalledText(QStringLiteral("ffmpeg")));
    else if (!isToolPath(context.ffmpegPath, QStringLiteral("ffmpeg")))
        process->setError(FailureKind::missingTool, tr(wrongPathText));
    return process;
}

std::unique_ptr<ToolProcess>
CommandlineHelper::makeMP3Process(const Job &job, const RunContext &context, const std::optional<MediaInfo> &info)
{
    const OutputType::Video video = *job.outputType().video();
    if (!video.hasAudio) {
        auto process = std::make_unique<ToolProcess>();
        process->setError(FailureKind::noAudio, tr("Video has no audio track to extract"));
        return process;
    }
    const QString in = absolutePath(job.inputFileURL());
    // The track a listener takes, not ffmpeg's pick of the one of most channels
    // (another language, a commentary). MP3 holds two channels: more are mixed down into
    // them, as a stereo file is what was asked for. A trim is cut from the decoded
    // sound, as the video routes cut it: a seek lands where the reader places the
    // packets, which is minutes off for some sound in AVI.
    SoundArguments::Request request;
    request.tracks = {SoundArguments::firstTrack(info)};
    request.encoder = QStringLiteral("libmp3lame");
    request.encoderOptions = {QStringLiteral("-q:a"), QStringLiteral("0")};
    request.mixedDownTo = 2;
    request.trim = trimOf(video);
    request.withPicture = false;
    const SoundArguments::Result sound = SoundArguments::make(info, QFileInfo(in).fileName(), request);
    QStringList arguments {QStringLiteral("-y"), QStringLiteral("-i"), in, QStringLiteral("-vn")};
    if (!sound.graphChains.isEmpty())
        arguments << QStringLiteral("-filter_complex") << sound.graphChains.join(QLatin1Char(';'));
    arguments << sound.arguments << absolutePath(job.outputFileURL());
    auto process
        = ffmpegProcess(context, arguments, QT_TRANSLATE_NOOP("CommandlineHelper", "FFmpeg setting is not correct"));
    if (sound.refusal && !process->error())
        process->setError(FailureKind::unsupported, *sound.refusal);
    return process;
}

std::optional<std::pair<QString, QString>> CommandlineHelper::trimOf(const OutputType::Video &video)
{
    if (!video.startTime || !video.endTime)
        return std::nullopt;
    return std::pair {numberText(*video.startTime), numberText(*video.endTime)};
}

// The scale filter, or for a trimmed job the trim graph of the picture and the sound's chains.
QStringList CommandlineHelper::videoFilterArguments(const OutputType::Video &video,
                                                    const std::optional<MediaInfo> &info,
                                                    const QString &in,
                                                    const QStringList &soundChains)
{
    std::optional<QString> scale;
    if (const auto size = MediaProbes::videoSize(in, info)) {
        if (const auto filter = FFmpegArguments::videoScaleFilterArguments(
                video.videoDimension, video.videoDimensionValue, size->width(), size->height()))
            scale = filter->at(1);
    }
    // ffmpeg keeps only the last simple video filter and refuses one beside a
    // complex graph, so a trimmed job carries its scale inside the trim chain.
    const std::optional<std::pair<QString, QString>> trim = trimOf(video);
    if (!trim)
        return scale ? QStringList {QStringLiteral("-filter:v"), *scale} : QStringList {};
    const QString videoChain = trimGraphVideo(trim->first, trim->second, scale);
    if (soundChains.isEmpty())
        return {QStringLiteral("-vf"), videoChain};
    const QString graph
        = QStringLiteral("[0:v]") + videoChain + QStringLiteral("[v];") + soundChains.join(QLatin1Char(';'));
    return {QStringLiteral("-filter_complex"), graph, QStringLiteral("-map"), QStringLiteral("[v]")};
}

// How the sound of a video output is written: none where it is removed; else
// each track copied where the output's container takes it as it stands, or
// encoded with the encoder chosen for that container.
std::optional<SoundArguments::Request> CommandlineHelper::videoSoundRequest(const Job &job,
                                                                            const std::optional<MediaInfo> &info,
                                                                            const std::optional<QString> &audioBitrate,
                                                                            bool webm)
{
    const OutputType::Video video = *job.outputType().video();
    if (video.removeAudio || !video.hasAudio)
        return std::nullopt;
    const QString in = absolutePath(job.inputFileURL());
    const QString out = absolutePath(job.outputFileURL());
    const QString inExtension = lowerExtension(in);
    SoundArguments::Request request;
    request.trim = trimOf(video);
    request.tracks = SoundArguments::tracksFor(info, out);
    // Where no track can go as it stands (Apple's positional sound into MP4), the first is encoded.
    const bool noneFits = request.tracks.isEmpty();
    if (noneFits)
        request.tracks = {0};
    if (webm) {
        request.encoder = VideoContainer::holds(out, AV_CODEC_ID_OPUS) ? QStringLiteral("libopus")
                                                                       : VideoContainer::soundEncoder(out);
        return request;
    }
    // Sound that is cut, timed anew (FLV, AVI), or re-encoded for a size is encoded; so is
    // sound the container does not take as it stands (PCM into MP4).
    const bool encoded = request.trim || noneFits || audioBitrate
        || (inExtension == QLatin1String("mkv") && video.videoFormat != VideoFormat::same)
        || inExtension == QLatin1String("flv") || inExtension == QLatin1String("avi")
        || (job.isTransportStreamInput() && video.videoFormat == VideoFormat::mp4) || !audioCopyFits(info, in, out);
    if (encoded) {
        request.encoder = VideoContainer::soundEncoder(out);
        request.encoderOptions = {QStringLiteral("-b:a"), audioBitrate.value_or(QStringLiteral("128k"))};
    }
    return request;
}

// Why a picture this small cannot be encoded: H.264 and H.265 take pictures of
// two pixels and more each way.
std::optional<QString> CommandlineHelper::pictureSizeRefusal(const QString &in, const std::optional<MediaInfo> &info)
{
    const std::optional<QSizeF> size = MediaProbes::videoSize(in, info);
    if (!size || (size->width() >= 2 && size->height() >= 2))
        return std::nullopt;
    return QCoreApplication::translate("CommandlineHelper",
                                       "“%1” is %2 × %3 pixels: a video must be at least 2 pixels wide and high to be "
                                       "encoded")
        .arg(QFileInfo(in).fileName())
        .arg(size->width())
        .arg(size->height());
}

std::unique_ptr<ToolProcess>
CommandlineHelper::makeVideoProcess(const Job &job, const RunContext &context, const std::optional<MediaInfo> &info)
{
    const OutputType::Video video = *job.outputType().video();
    const QString in = absolutePath(job.inputFileURL());
    const QString out = absolutePath(job.outputFileURL());
    const double duration = MediaProbes::mediaDuration(in, info);
    const std::optional<qint64> audioSize = MediaProbes::audioTrackByteSize(in, info);
    const std::optional<qint64> inputSize = fileSize(in);
    std::optional<Failure> refusal;
    // A WebM input keeps WebM's encoders where the output's container holds VP9
    // (MP4 does); elsewhere (MOV) it is made as any other video.
    const bool webm = video.videoFormat == VideoFormat::webm
        || (lowerExtension(in) == QLatin1String("webm") && VideoContainer::holds(out, AV_CODEC_ID_VP9));
    QStringList encoding;
    std::optional<QString> audioBitrate;
    Codec codec = context.encodingCodec;
    if (webm) {
        const auto rate = FFmpegArguments::rateControlArguments(video.videoQuality, audioSize, inputSize,
                                                                video.targetFileSize, duration, Codec::libx264);
        encoding << QStringLiteral("-c:v") << QStringLiteral("libvpx-vp9") << QStringLiteral("-b:v")
                 << QStringLiteral("0") << rate.arguments;
        const std::optional<QSizeF> size = MediaProbes::videoSize(in, info);
        encoding << vp9SpeedArguments(size ? int(size->width()) : 0);
    } else {
        // FLV cannot hold H.265: such an output is made with H.264 rather than failing.
        if (codec == Codec::libx265 && !VideoContainer::holds(out, videoCodecId(codec)))
            codec = Codec::libx264;
        const auto rate = FFmpegArguments::rateControlArguments(video.videoQuality, audioSize, inputSize,
                                                                video.targetFileSize, duration, codec);
        audioBitrate = rate.audioBitrate;
        if (const int cap = fpsCaps[int(context.targetVideoFPS)]) {
            const std::optional<float> fps = info && info->hasVideo ? info->frameRate : std::nullopt;
            if (fps && *fps > cap)
                encoding << QStringLiteral("-r") << QString::number(cap);
        }
        encoding << QStringLiteral("-c:v") << rawValue(codec) << rate.arguments;
        if (const std::optional<QString> small = pictureSizeRefusal(in, info))
            refusal = Failure {FailureKind::unsupported, *small};
        else if (codec == Codec::libvvenc
                 && !FFmpegArguments::isFFmpegEncoderAvailable(QStringLiteral("libvvenc"), context.ffmpegPath))
            refusal = Failure {FailureKind::missingTool, tr("Your FFmpeg build doesn't support H.266/VVC encoding")};
    }
    SoundArguments::Result sound;
    if (const auto request = videoSoundRequest(job, info, audioBitrate, webm))
        sound = SoundArguments::make(info, QFileInfo(in).fileName(), *request);
    else
        sound.arguments = {QStringLiteral("-an")};
    if (!refusal && sound.refusal)
        refusal = Failure {FailureKind::unsupported, *sound.refusal};

    QStringList arguments;
    if (context.hardwareAccelerationEnabled)
        arguments << QStringLiteral("-hwaccel") << QStringLiteral("auto");
    arguments << QStringLiteral("-y") << QStringLiteral("-i") << in;
    arguments << threadArguments(context.coreCount);
    arguments << videoFilterArguments(video, info, in, sound.graphChains);
    arguments << encoding << sound.arguments;
    if (!webm)
        arguments << pixelFormatArguments(codec);
    arguments << out;
    auto process
        = ffmpegProcess(context, arguments, QT_TRANSLATE_NOOP("CommandlineHelper", "FFmpeg setting is not correct"));
    // The tool's path is told first; the build's encoders are part of the tool's setup.
    if (refusal && !process->error())
        process->setError(refusal->kind, refusal->text);
    return process;
}

qint64 CommandlineHelper::gifskiMemoryNeed(QSize frame, qint64 frames)
{
    // Measured with gifski 1.7 at the frames' own width: 2000 × 2000 took 250 MB
    // for 2 frames and 700 MB from 32 on, 4000 × 4000 590 MB for 2 and 1.3 GB for
    // 8. About 36 bytes a pixel for two frames and 9 for each one more, up to
    // the 24 or so its queues hold, beside 48 MB of its own.
    constexpr qint64 ownBytes = 48 * 1024 * 1024;
    const qint64 held = std::clamp<qint64>(frames, 2, 24);
    const qint64 pixels = qint64(std::max(frame.width(), 0)) * std::max(frame.height(), 0);
    return ownBytes + pixels * (36 + 9 * (held - 2));
}

std::optional<QString> CommandlineHelper::gifskiMemoryRefusal(const QString &path, QSize frame, qint64 frames)
{
    const qint64 need = gifskiMemoryNeed(frame, frames);
    if (need <= ProcessRunner::memoryLimitBytes())
        return std::nullopt;
    return QCoreApplication::translate("CommandlineHelper",
                                       "“%1” is too large to make into a GIF: frames of %2 × %3 pixels would need "
                                       "about %4 MB of memory, more than the %5 MB a tool may use")
        .arg(QFileInfo(path).fileName())
        .arg(frame.width())
        .arg(frame.height())
        .arg(need / (1024 * 1024))
        .arg(ProcessRunner::memoryLimitBytes() / (1024 * 1024));
}

std::unique_ptr<ToolProcess>
CommandlineHelper::makeGifProcess(const Job &job, const RunContext &context, const std::optional<MediaInfo> &info)
{
    const OutputType outputType = job.outputType();
    const QString in = absolutePath(job.inputFileURL());
    const bool fromVideo = outputType.kind() == OutputType::Kind::gif;
    const VideoQuality quality = fromVideo ? outputType.gif()->gifQuality : outputType.gifCompress()->gifQuality;
    const GifDimension dimension = fromVideo ? outputType.gif()->dimension : outputType.gifCompress()->dimension;
    const int dimensionValue = fromVideo ? outputType.gif()->dimensionValue : outputType.gifCompress()->dimensionValue;
    const std::optional<GifCanvas> canvas = fromVideo ? std::nullopt : GifCanvas::read(in);
    std::optional<qint64> inputWidth;
    QSize shown; // the input's frames as gifski would get them before scaling
    qint64 frames = std::numeric_limits<int>::max(); // a video's are many
    if (fromVideo) {
        // ffmpeg turns the frames it hands to gifski as a player would: the width is the one shown.
        if (const auto size = MediaProbes::videoSize(in, info)) {
            const bool turned = info && info->rotationDegrees % 180 != 0;
            shown = turned ? QSize(int(size->height()), int(size->width())) : size->toSize();
            inputWidth = shown.width();
        }
    } else {
        if (const std::optional<QSize> size = animationFrameSize(in, canvas)) {
            shown = *size;
            inputWidth = size->width();
        }
        frames = canvas ? canvas->images : ImageDecoder::imageCount(in);
    }
    std::optional<qint64> width;
    if (inputWidth)
        width = outputWidth(dimension, *inputWidth, dimensionValue);
    const std::optional<qint64> scaledWidth = width && *width < *inputWidth ? width : std::nullopt;
    // gifski makes animations only: given one frame it fails.
    if (!fromVideo && (canvas ? canvas->images == 1 : ImageDecoder::imageCount(in) == 1))
        return makeStillGifProcess(job, context, quality, scaledWidth);

    QStringList arguments;
    if (width)
        arguments << QStringLiteral("--width") << QString::number(*width);
    std::optional<GifTiming> timing;
    if (!fromVideo)
        timing = GifTiming::read(in);
    const QString output = absolutePath(job.outputFileURL());
    auto process = std::make_unique<ToolProcess>();
    process->setProgram(context.gifskiPath);
    const QString folder = process->makeFrameFolder();
    if (timing) {
        // Each frame once, as the input composes it; the delays and the loop count
        // are written into the encoder's output afterwards.
        arguments << QStringLiteral("--fps") << QString::number(ExtractedFrames::PictureRate)
                  << QStringLiteral("--repeat") << QString::number(timing->loopCount.value_or(-1));
        arguments << QStringLiteral("--quality") << QString::number(gifskiQuality(quality)) << QStringLiteral("-o")
                  << output;
        process->setArguments(arguments);
        process->setFrameExtraction({context.ffmpegPath, {}, in, scaledWidth});
        process->setRetiming({timing->delays, timing->loopCount, output});
        // The pictures are read from the frame folder, the programs' working directory.
        process->setSingleFrame(
            {context.ffmpegPath, stillGifArguments(ExtractedFrames::pictureName(1), output, quality, std::nullopt)});
        ToolProcess::PictureSequence sequence = pictureSequence(context.ffmpegPath, output, quality);
        // gifski holds some two dozen frames: where those would not fit, ffmpeg,
        // which holds a few, encodes every frame instead.
        sequence.always = bool(gifskiMemoryRefusal(in, scaledFrame(shown, width), frames));
        process->setPictureSequence(sequence);
    } else {
        const QString fps = fromVideo ? videoGifRate(outputType.gif()->fpsValue, info) : animationGifRate(timing, info);
        // gifski takes the frames that the first phase writes in place of the input.
        arguments << QStringLiteral("--fps") << fps;
        arguments << QStringLiteral("--quality") << QString::number(gifskiQuality(quality)) << QStringLiteral("-o")
                  << output;
        process->setArguments(arguments);
        QString filter = QStringLiteral("fps=%1").arg(fps);
        // The part of the video the player's trim keeps, its first frame at the start.
        if (fromVideo && outputType.gif()->startTime && outputType.gif()->endTime)
            filter = trimGraphVideo(numberText(*outputType.gif()->startTime), numberText(*outputType.gif()->endTime),
                                    std::nullopt)
                + QLatin1Char(',') + filter;
        if (scaledWidth)
            filter += QStringLiteral(",scale=%1:-1").arg(*scaledWidth);
        QStringList extraction {QStringLiteral("-y")};
        extraction << alphaDecoderArguments(info);
        extraction << QStringLiteral("-i") << in << QStringLiteral("-vf") << filter
                   << QDir(folder).filePath(ToolProcess::frameFileName());
        process->setFrameExtraction({context.ffmpegPath, extraction});
        // A clip of one frame gives one frame: a still GIF of it, already scaled.
        process->setSingleFrame(
            {context.ffmpegPath,
             stillGifArguments(ToolProcess::firstFramePath(folder), output, quality, std::nullopt)});
    }
    if (context.gifskiPath.isEmpty())
        process->setError(FailureKind::missingTool, ToolPaths::notInstalledText(QStringLiteral("gifski")));
    else if (!isToolPath(context.gifskiPath, QStringLiteral("gifski")))
        process->setError(FailureKind::missingTool, tr("gifski setting is incorrect"));
    else if (context.ffmpegPath.isEmpty())
        process->setError(FailureKind::missingTool, ToolPaths::notInstalledText(QStringLiteral("ffmpeg")));
    else if (!isToolPath(context.ffmpegPath, QStringLiteral("ffmpeg")))
        process->setError(FailureKind::missingTool, tr("FFmpeg setting is not correct"));
    else if (folder.isEmpty())
        process->setError(FailureKind::notSaved, tr("Could not create a temporary folder for the GIF frames"));
    else if (const std::optional<QString> refusal = gifskiMemoryRefusal(in, scaledFrame(shown, width), frames);
             refusal && !timing)
        process->setError(FailureKind::tooLarge, *refusal);
    return process;
}

std::unique_ptr<ToolProcess> CommandlineHelper::makeStillGifProcess(const Job &job,
                                                                    const RunContext &context,
                                                                    const VideoQuality &quality,
                                                                    std::optional<qint64> width)
{
    auto process = ffmpegProcess(context, {}, QT_TRANSLATE_NOOP("CommandlineHelper", "FFmpeg setting is not correct"));
    // ffmpeg paints the GIF's background colour where browsers show nothing: it
    // is given the picture as our own reader composes it.
    const QString folder = process->makeFrameFolder();
    const QStringList arguments
        = stillGifArguments(ToolProcess::firstFramePath(folder), absolutePath(job.outputFileURL()), quality, width);
    process->setArguments(arguments);
    ToolProcess::FrameExtraction picture {context.ffmpegPath, {}, absolutePath(job.inputFileURL())};
    picture.firstOnly = true;
    process->setFrameExtraction(picture);
    process->setSingleFrame({context.ffmpegPath, arguments});
    process->setTellsNoProgress();
    if (folder.isEmpty() && !process->error())
        process->setError(FailureKind::notSaved, tr("Could not create a temporary folder for the GIF frames"));
    return process;
}

int CommandlineHelper::gifskiQuality(const VideoQuality &quality)
{
    switch (quality.kind()) {
    case VideoQuality::Kind::high:
        return 80;
    case VideoQuality::Kind::good:
        return 70;
    case VideoQuality::Kind::medium:
        return 60;
    case VideoQuality::Kind::acceptable:
        return 50;
    default:
        return 90;
    }
}

ToolProcess::PictureSequence
CommandlineHelper::pictureSequence(const QString &ffmpeg, const QString &out, const VideoQuality &quality)
{
    const StillGifPalette palette = stillGifPalette(quality);
    const QStringList pictures {QStringLiteral("-y"),
                                QStringLiteral("-f"),
                                QStringLiteral("image2"),
                                QStringLiteral("-framerate"),
                                QString::number(ExtractedFrames::PictureRate),
                                QStringLiteral("-i"),
                                ExtractedFrames::picturePattern()};
    const QString paletteName = QStringLiteral("palette.png");
    // One palette for all pictures, made in a run of its own: in one run ffmpeg
    // holds every picture until the palette is known.
    const QStringList paletteArguments = pictures
        + QStringList {QStringLiteral("-vf"),
                       QStringLiteral("palettegen=max_colors=%1").arg(QLatin1String(palette.colours)),
                       QStringLiteral("-frames:v"),
                       QStringLiteral("1"),
                       QStringLiteral("-update"),
                       QStringLiteral("1"),
                       paletteName};
    // ffmpeg's encoder cuts a frame to the rectangle around its shown pixels
    // without looking at the last row ("offsetting"), which loses what stands
    // there alone: every frame is written to the screen's size.
    const QStringList encode = pictures
        + QStringList {QStringLiteral("-i"), paletteName, QStringLiteral("-filter_complex"),
                       QStringLiteral("[0:v][1:v]paletteuse=dither=%1").arg(QLatin1String(palette.dither))};
    const QStringList end {QStringLiteral("-loop"), QStringLiteral("0"), out};
    ToolProcess::PictureSequence steps;
    steps.palette = {ffmpeg, paletteArguments};
    // Pixels equal to the frame before are written transparent ("transdiff"):
    // right over an opaque frame kept beneath, wrong where a frame is cleared.
    steps.encode = {ffmpeg, encode + QStringList {QStringLiteral("-gifflags"), QStringLiteral("-offsetting")} + end};
    steps.encodeWhole
        = {ffmpeg, encode + QStringList {QStringLiteral("-gifflags"), QStringLiteral("-offsetting-transdiff")} + end};
    return steps;
}

QStringList CommandlineHelper::stillGifArguments(const QString &in,
                                                 const QString &out,
                                                 const VideoQuality &quality,
                                                 std::optional<qint64> width)
{
    const StillGifPalette palette = stillGifPalette(quality);
    // One palette made for the picture itself; a transparent colour is kept. The
    // picture is written whole, as pictureSequence() says why.
    QString filter = QStringLiteral("[0:v]");
    if (width)
        filter += QStringLiteral("scale=%1:-1:flags=lanczos,").arg(*width);
    filter += QStringLiteral("split[all][sample];[sample]palettegen=max_colors=%1:stats_mode=single[palette];"
                             "[all][palette]paletteuse=dither=%2")
                  .arg(QLatin1String(palette.colours), QLatin1String(palette.dither));
    // "-loop -1": a still picture needs no loop block.
    return {QStringLiteral("-y"),
            QStringLiteral("-i"),
            in,
            QStringLiteral("-filter_complex"),
            filter,
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            QStringLiteral("-gifflags"),
            QStringLiteral("-offsetting"),
            QStringLiteral("-loop"),
            QStringLiteral("-1"),
            out};
}

// PNG or AVIF through ffmpeg; AVIF keeps an alpha plane as a second image.
QStringList CommandlineHelper::pngOrAvifArguments(const Job &job, const OutputType::Image &image)
{
    const QString in = absolutePath(job.inputFileURL());
    QStringList arguments = stillImageInput(in);
    const QSize size = orientedImageSize(in);
    const bool avif = image.imageFormat == ImageFormat::avif;
    const bool alpha = avif && imageHasAlpha(in);
    QStringList scale;
    if (size.isValid())
        scale = FFmpegArguments::imageScaleFilterArguments(image.imageSize, image.imageSizeValue, size.width(),
                                                           size.height());
    if (alpha && !scale.isEmpty()) {
        // Scale once, then split: the colour and the alpha image keep the same size.
        arguments
            << QStringLiteral("-filter_complex")
            << QStringLiteral("[0:v]%1,format=rgba,split=2[colour][shape];[shape]alphaextract[alpha]").arg(scale.at(1))
            << QStringLiteral("-map") << QStringLiteral("[colour]") << QStringLiteral("-map")
            << QStringLiteral("[alpha]") << QStringLiteral("-frames:v") << QStringLiteral("1");
    } else {
        arguments << scale;
        if (alpha)
            arguments << QStringLiteral("-map") << QStringLiteral("0") << QStringLiteral("-map") << QStringLiteral("0")
                      << QStringLiteral("-filter:v:1") << QStringLiteral("alphaextract") << QStringLiteral("-frames:v")
                      << QStringLiteral("1");
    }
    if (avif)
        arguments << QStringLiteral("-c:v") << QStringLiteral("libaom-av1") << QStringLiteral("-still-picture")
                  << QStringLiteral("1") << QStringLiteral("-crf") << forQuality(avifCrfs, image.imageQuality);
    else
        arguments << QStringLiteral("-compression_level") << forQuality(pngCompressionLevels, image.imageQuality);
    arguments << QStringLiteral("-update") << QStringLiteral("1") << absolutePath(job.outputFileURL());
    return arguments;
}

std::unique_ptr<ToolProcess> CommandlineHelper::makeImageProcess(const Job &job, const RunContext &context)
{
    const OutputType::Image image = *job.outputType().image();
    const QString in = absolutePath(job.inputFileURL());
    const bool pngInput = lowerExtension(in) == QLatin1String("png");
    if (pngInput && (image.imageFormat == ImageFormat::same || image.imageFormat == ImageFormat::png)) {
        const auto resized = job.resizedPNGTempURL();
        auto process = std::make_unique<ToolProcess>();
        process->setProgram(context.pngquantPath);
        process->setArguments({resized ? absolutePath(*resized) : in, QStringLiteral("--quality"),
                               forQuality(pngquantQualities, image.imageQuality), QStringLiteral("--force"),
                               QStringLiteral("-o"), absolutePath(job.outputFileURL())});
        if (context.pngquantPath.isEmpty())
            process->setError(FailureKind::missingTool, ToolPaths::notInstalledText(QStringLiteral("pngquant")));
        else if (!isToolPath(context.pngquantPath, QStringLiteral("pngquant")))
            process->setError(FailureKind::missingTool, tr("pngquant setting is incorrect"));
        return process;
    }
    const QStringList arguments = image.imageFormat == ImageFormat::png || image.imageFormat == ImageFormat::avif
        ? pngOrAvifArguments(job, image)
        : jpegArguments(job, image.imageSize, image.imageSizeValue, forQuality(jpegQualities, image.imageQuality));
    return ffmpegProcess(context, arguments, QT_TRANSLATE_NOOP("CommandlineHelper", "FFmpeg setting is incorrect"));
}

std::unique_ptr<ToolProcess> CommandlineHelper::makePdfProcess(const Job &job, const RunContext &context)
{
    // Ghostscript reads "%d" in an output name as a page number: "%%" is a plain "%".
    QString outputName = absolutePath(job.outputFileURL());
    outputName.replace(QLatin1Char('%'), QStringLiteral("%%"));
    const PDFQuality quality = job.outputType().pdfCompress()->pdfQuality;
    auto process = std::make_unique<ToolProcess>();
    process->setProgram(context.ghostscriptPath);
    QStringList arguments {QStringLiteral("-sDEVICE=pdfwrite"),
                           QStringLiteral("-dCompatibilityLevel=1.7"),
                           QStringLiteral("-dPDFSETTINGS=/") + QLatin1String(ghostscriptSettings[int(quality)]),
                           QStringLiteral("-dNOPAUSE"),
                           QStringLiteral("-dBATCH"),
                           QStringLiteral("-dAutoRotatePages=/None"),
                           QStringLiteral("-dColorImageDownsampleType=/Bicubic"),
                           QStringLiteral("-dGrayImageDownsampleType=/Bicubic")};
    // Transparency is passed through: -dNOTRANSPARENCY drops soft masks, and
    // their pictures then show what the mask hid (black boxes, dark squares).
    // Ghostscript 10's interpreter drops bookmarks and links that act: the route
    // gives them back. Its earlier one kept them but dropped every soft mask.
    arguments << QStringLiteral("-sOutputFile=") + outputName
              << absolutePath(job.ghostscriptInputURL().value_or(job.inputFileURL()));
    process->setArguments(arguments);
    const QFileInfo program(context.ghostscriptPath);
    if (!program.isFile() || !program.isExecutable())
        process->setError(FailureKind::missingTool, tr("Ghostscript setting is incorrect"));
    return process;
}
