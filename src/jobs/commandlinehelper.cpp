#include "jobs/commandlinehelper.h"

#include "core/ffmpegarguments.h"
#include "core/filehelpers.h"
#include "core/mediaprobes.h"
#include "jobs/job.h"
#include "jobs/jobmanager.h"
#include "jobs/jobsettings.h"
#include "jobs/toolpaths.h"
#include "platform/imagedecoder.h"
#include "platform/mediainfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CommandlineHelper", text);
}

QString absolutePath(const QUrl &url)
{
    return QFileInfo(url.toLocalFile()).absoluteFilePath();
}

QString lowerExtension(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

const char *jpegQuality(ImageQuality quality)
{
    switch (quality) {
    case ImageQuality::highest:
    case ImageQuality::fileSize:
        return "2";
    case ImageQuality::high:
        return "3";
    case ImageQuality::good:
        return "8";
    case ImageQuality::medium:
        return "12";
    case ImageQuality::acceptable:
        return "20";
    }
    return "2";
}

const char *pngquantQuality(ImageQuality quality)
{
    switch (quality) {
    case ImageQuality::highest:
    case ImageQuality::fileSize:
        return "0-90";
    case ImageQuality::high:
        return "0-75";
    case ImageQuality::good:
        return "0-60";
    case ImageQuality::medium:
        return "0-45";
    case ImageQuality::acceptable:
        return "0-30";
    }
    return "0-90";
}

const char *pngCompressionLevel(ImageQuality quality)
{
    switch (quality) {
    case ImageQuality::highest:
    case ImageQuality::fileSize:
        return "30";
    case ImageQuality::high:
        return "50";
    case ImageQuality::good:
        return "70";
    case ImageQuality::medium:
        return "80";
    case ImageQuality::acceptable:
        return "100";
    }
    return "30";
}

const char *avifCrf(ImageQuality quality)
{
    switch (quality) {
    case ImageQuality::highest:
    case ImageQuality::fileSize:
        return "18";
    case ImageQuality::high:
        return "23";
    case ImageQuality::good:
        return "27";
    case ImageQuality::medium:
        return "35";
    case ImageQuality::acceptable:
        return "50";
    }
    return "18";
}

QString gifskiQuality(const VideoQuality &quality)
{
    switch (quality.kind()) {
    case VideoQuality::Kind::high:
        return QStringLiteral("80");
    case VideoQuality::Kind::good:
        return QStringLiteral("70");
    case VideoQuality::Kind::medium:
        return QStringLiteral("60");
    case VideoQuality::Kind::acceptable:
        return QStringLiteral("50");
    default:
        return QStringLiteral("90");
    }
}

const char *ghostscriptSettings(PDFQuality quality)
{
    switch (quality) {
    case PDFQuality::best:
        return "prepress";
    case PDFQuality::high:
        return "printer";
    case PDFQuality::balance:
        return "ebook";
    case PDFQuality::low:
        return "screen";
    }
    return "ebook";
}

std::optional<int> fpsCap(TargetVideoFPS fps)
{
    switch (fps) {
    case TargetVideoFPS::same:
        return std::nullopt;
    case TargetVideoFPS::sixty:
        return 60;
    case TargetVideoFPS::thirdty:
        return 30;
    case TargetVideoFPS::twentyFour:
        return 24;
    case TargetVideoFPS::fifteen:
        return 15;
    }
    return std::nullopt;
}

QStringList threadArguments(CoreCount count)
{
    switch (count) {
    case CoreCount::two:
        return {QStringLiteral("-threads"), QStringLiteral("2")};
    case CoreCount::four:
        return {QStringLiteral("-threads"), QStringLiteral("4")};
    case CoreCount::max:
        return {};
    }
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

// What the container that ffmpeg picks for the output name can hold; true when unsure.
bool containerHolds(const QString &outputPath, AVCodecID codec)
{
    const AVOutputFormat *format = av_guess_format(nullptr, QFile::encodeName(outputPath).constData(), nullptr);
    if (!format || codec == AV_CODEC_ID_NONE)
        return true;
    return avformat_query_codec(format, codec, FF_COMPLIANCE_NORMAL) == 1;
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

// Whether every audio track of the input can be copied into the output's container.
bool audioCopyFits(const QString &inputPath, const QString &outputPath)
{
    const auto info = MediaInfo::read(inputPath, MediaInfo::Detail::headers);
    if (!info)
        return true;
    for (const MediaInfo::AudioTrack &track : info->audioTracks) {
        const AVCodecDescriptor *descriptor = avcodec_descriptor_get_by_name(qPrintable(track.codecName));
        if (descriptor && !containerHolds(outputPath, descriptor->id))
            return false;
    }
    return true;
}

QString trimGraphVideo(const QString &start, const QString &end, const std::optional<QString> &scale)
{
    QString chain = QStringLiteral("trim=start=%1:end=%2,setpts=PTS-STARTPTS").arg(start, end);
    if (scale)
        chain += QLatin1Char(',') + *scale;
    return chain;
}

} // namespace

bool CommandlineHelper::isToolPath(const QString &path, const QString &tool)
{
    return path.toLower().endsWith(tool);
}

QString CommandlineHelper::stillImageDecoder(const QString &path)
{
    // Qt's readers look at the content; ffmpeg's image2 only at the extension.
    static const QHash<QByteArray, QString> decoders {
        {"png", QStringLiteral("png")},   {"jpeg", QStringLiteral("mjpeg")}, {"webp", QStringLiteral("webp")},
        {"tiff", QStringLiteral("tiff")}, {"bmp", QStringLiteral("bmp")},    {"gif", QStringLiteral("gif")}};
    return decoders.value(QImageReader::imageFormat(path));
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
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid())
        return {};
    // ffmpeg turns EXIF-rotated JPEGs upright before its filters run.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return size;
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
    if (imageHasAlpha(in))
        filters << QStringLiteral("geq=r='if(lte(alpha(X,Y),16),255,r(X,Y))':g='if(lte(alpha(X,Y),16),255,g(X,Y))':"
                                  "b='if(lte(alpha(X,Y),16),255,b(X,Y))'");
    const QSize size = orientedImageSize(in);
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

std::unique_ptr<ToolProcess> CommandlineHelper::makeProcess(const Job &job, const JobManager &manager)
{
    auto process = std::make_unique<ToolProcess>();
    const OutputType outputType = job.outputType();
    const QString in = absolutePath(job.inputFileURL());
    const QString out = absolutePath(job.outputFileURL());
    const QString inExtension = lowerExtension(in);
    QStringList arguments;

    switch (outputType.kind()) {
    case OutputType::Kind::video: {
        const OutputType::Video &video = *outputType.video();
        const bool trimmed = video.startTime && video.endTime;
        const QString start = trimmed ? numberText(*video.startTime) : QString();
        const QString end = trimmed ? numberText(*video.endTime) : QString();

        if (video.videoFormat == VideoFormat::mp3) {
            if (!video.hasAudio) {
                process->setError(tr("Video has no audio track to extract"));
                return process;
            }
            arguments << QStringLiteral("-y");
            if (trimmed)
                arguments << QStringLiteral("-ss") << start;
            arguments << QStringLiteral("-i") << in << QStringLiteral("-vn") << QStringLiteral("-acodec")
                      << QStringLiteral("libmp3lame") << QStringLiteral("-q:a") << QStringLiteral("0");
            if (trimmed)
                arguments << QStringLiteral("-t") << numberText(*video.endTime - *video.startTime);
            arguments << out;
            process->setProgram(ToolPaths::ffmpeg(manager.defaults()));
            process->setArguments(arguments);
            if (!isToolPath(ToolPaths::ffmpeg(manager.defaults()), QStringLiteral("ffmpeg")))
                process->setError(tr("FFmpeg setting is not correct"));
            return process;
        }

        if (JobSettings::hardwareAccelerationEnabled.value(manager.defaults()))
            arguments << QStringLiteral("-hwaccel") << QStringLiteral("auto");
        arguments << QStringLiteral("-y") << QStringLiteral("-i") << in;
        arguments << threadArguments(JobSettings::coreCount.value(manager.defaults()));

        std::optional<QString> scale;
        if (const auto size = MediaProbes::videoSize(in)) {
            if (const auto filter = FFmpegArguments::videoScaleFilterArguments(
                    video.videoDimension, video.videoDimensionValue, size->width(), size->height()))
                scale = filter->at(1);
        }
        // ffmpeg keeps only the last simple video filter and refuses one beside a
        // complex graph, so a trimmed job carries its scale inside the trim chain.
        if (scale && !trimmed)
            arguments << QStringLiteral("-filter:v") << *scale;
        if (trimmed) {
            const QString videoChain = trimGraphVideo(start, end, scale);
            if (!video.removeAudio && video.hasAudio) {
                const int tracks = MediaProbes::audioTrackCount(in).value_or(0);
                QString graph = QStringLiteral("[0:v]") + videoChain + QStringLiteral("[v]");
                if (tracks < 2) {
                    graph += QStringLiteral(";[0:a]atrim=start=%1:end=%2,asetpts=PTS-STARTPTS[a]").arg(start, end);
                    arguments << QStringLiteral("-filter_complex") << graph << QStringLiteral("-map")
                              << QStringLiteral("[v]") << QStringLiteral("-map") << QStringLiteral("[a]");
                } else {
                    for (int i = 0; i < tracks; ++i)
                        graph += QStringLiteral(";[0:a:%1]atrim=start=%2:end=%3,asetpts=PTS-STARTPTS[a%1]")
                                     .arg(i)
                                     .arg(start, end);
                    arguments << QStringLiteral("-filter_complex") << graph << QStringLiteral("-map")
                              << QStringLiteral("[v]");
                    for (int i = 0; i < tracks; ++i)
                        arguments << QStringLiteral("-map") << QStringLiteral("[a%1]").arg(i);
                }
            } else {
                arguments << QStringLiteral("-vf") << videoChain;
            }
        }

        const bool webm = inExtension == QLatin1String("webm") || video.videoFormat == VideoFormat::webm;
        const double duration = MediaProbes::mediaDuration(in);
        const std::optional<qint64> audioSize = MediaProbes::audioTrackByteSize(in);
        const std::optional<qint64> inputSize = fileSize(in);

        if (webm) {
            const auto rate = FFmpegArguments::rateControlArguments(video.videoQuality, audioSize, inputSize,
                                                                    video.targetFileSize, duration, Codec::libx264);
            arguments << QStringLiteral("-c:v") << QStringLiteral("libvpx-vp9") << QStringLiteral("-b:v")
                      << QStringLiteral("0") << rate.arguments << QStringLiteral("-c:a") << QStringLiteral("libopus");
            if (video.removeAudio && video.hasAudio)
                arguments << QStringLiteral("-an");
            else
                arguments << QStringLiteral("-c:a") << QStringLiteral("libopus");
        } else {
            Codec codec = JobSettings::encodingCodec.value(manager.defaults());
            // FLV cannot hold H.265: such an output is made with H.264 rather than failing.
            if (codec == Codec::libx265 && !containerHolds(out, videoCodecId(codec)))
                codec = Codec::libx264;
            const auto rate = FFmpegArguments::rateControlArguments(video.videoQuality, audioSize, inputSize,
                                                                    video.targetFileSize, duration, codec);
            if (const auto cap = fpsCap(JobSettings::targetVideoFPS.value(manager.defaults()))) {
                const auto fps = MediaProbes::videoFrameRate(in);
                if (fps && *fps > *cap)
                    arguments << QStringLiteral("-r") << QString::number(*cap);
            }
            arguments << QStringLiteral("-c:v") << rawValue(codec) << rate.arguments;

            const QStringList aac {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
                                   rate.audioBitrate.value_or(QStringLiteral("128k"))};
            const bool flvOrAvi = inExtension == QLatin1String("flv") || inExtension == QLatin1String("avi");
            if ((video.removeAudio || !video.hasAudio) && !flvOrAvi) {
                arguments << QStringLiteral("-an");
            } else if (inExtension == QLatin1String("mkv") && video.videoFormat != VideoFormat::same) {
                arguments << aac;
            } else if (trimmed) {
                // The trim graph has mapped the audio already.
            } else if (flvOrAvi) {
                arguments << aac;
            } else if (job.isTransportStreamInput() && video.videoFormat == VideoFormat::mp4) {
                arguments << aac;
            } else if (rate.audioBitrate) {
                arguments << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a")
                          << *rate.audioBitrate;
            } else {
                const QStringList maps = MediaProbes::audioStreamMaps(in, out);
                if (maps.isEmpty()) {
                    arguments << QStringLiteral("-map") << QStringLiteral("0:v:0") << QStringLiteral("-map")
                              << QStringLiteral("0:a:0") << QStringLiteral("-c:a") << QStringLiteral("aac")
                              << QStringLiteral("-b:a") << QStringLiteral("160k");
                } else {
                    // Audio the output's container cannot hold (PCM into MP4) is made AAC, not copied.
                    if (audioCopyFits(in, out))
                        arguments << QStringLiteral("-c:a") << QStringLiteral("copy");
                    else
                        arguments << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a")
                                  << QStringLiteral("128k");
                    arguments << QStringLiteral("-map") << QStringLiteral("0:v:0");
                    for (const QString &map : maps)
                        arguments << QStringLiteral("-map") << map;
                }
            }
            arguments << pixelFormatArguments(codec);
            if (codec == Codec::libvvenc
                && !FFmpegArguments::isFFmpegEncoderAvailable(QStringLiteral("libvvenc"),
                                                              ToolPaths::ffmpeg(manager.defaults())))
                process->setError(tr("Your FFmpeg build doesn't support H.266/VVC encoding"));
        }
        arguments << out;
        process->setProgram(ToolPaths::ffmpeg(manager.defaults()));
        process->setArguments(arguments);
        if (!isToolPath(ToolPaths::ffmpeg(manager.defaults()), QStringLiteral("ffmpeg")))
            process->setError(tr("FFmpeg setting is not correct"));
        return process;
    }

    case OutputType::Kind::gif:
    case OutputType::Kind::gifCompress: {
        const bool fromVideo = outputType.kind() == OutputType::Kind::gif;
        const VideoQuality quality = fromVideo ? outputType.gif()->gifQuality : outputType.gifCompress()->gifQuality;
        const GifDimension dimension = fromVideo ? outputType.gif()->dimension : outputType.gifCompress()->dimension;
        const int dimensionValue
            = fromVideo ? outputType.gif()->dimensionValue : outputType.gifCompress()->dimensionValue;
        std::optional<qint64> inputWidth;
        if (fromVideo) {
            if (const auto size = MediaProbes::videoSize(in))
                inputWidth = qint64(size->width());
        } else if (const QSize size = QImageReader(in).size(); size.isValid()) {
            inputWidth = size.width();
        }
        std::optional<qint64> width;
        if (inputWidth) {
            width = outputWidth(dimension, *inputWidth, dimensionValue);
            arguments << QStringLiteral("--width") << QString::number(*width);
        }
        const auto rate = MediaProbes::videoFrameRate(in);
        qint64 fps = 20;
        if (fromVideo) {
            fps = outputType.gif()->fpsValue;
            if (rate)
                fps = std::min<qint64>(fps, qint64(std::trunc(*rate)));
        } else if (rate) {
            fps = qint64(std::trunc(*rate));
        }
        fps = std::max<qint64>(fps, 1);
        // gifski takes the frames that the first phase writes in place of the input.
        arguments << QStringLiteral("--fps") << QString::number(fps) << QStringLiteral("--quality")
                  << gifskiQuality(quality) << QStringLiteral("-o") << out;
        process->setProgram(ToolPaths::gifski(manager.defaults()));
        process->setArguments(arguments);

        const QString folder = process->makeFrameFolder();
        QString filter = QStringLiteral("fps=%1").arg(fps);
        if (width && inputWidth && *width < *inputWidth)
            filter += QStringLiteral(",scale=%1:-1").arg(*width);
        process->setFrameExtraction({ToolPaths::ffmpeg(manager.defaults()),
                                     {QStringLiteral("-y"), QStringLiteral("-i"), in, QStringLiteral("-vf"), filter,
                                      QDir(folder).filePath(ToolProcess::frameFileName())}});
        if (!isToolPath(ToolPaths::gifski(manager.defaults()), QStringLiteral("gifski")))
            process->setError(tr("gifski setting is incorrect"));
        else if (!isToolPath(ToolPaths::ffmpeg(manager.defaults()), QStringLiteral("ffmpeg")))
            process->setError(tr("FFmpeg setting is not correct"));
        else if (folder.isEmpty())
            process->setError(tr("Could not create a temporary folder for the GIF frames"));
        return process;
    }

    case OutputType::Kind::image: {
        const OutputType::Image &image = *outputType.image();
        const bool pngInput = inExtension == QLatin1String("png");
        const bool pngquant
            = pngInput && (image.imageFormat == ImageFormat::same || image.imageFormat == ImageFormat::png);
        if (pngquant) {
            const auto resized = job.resizedPNGTempURL();
            arguments << (resized ? absolutePath(*resized) : in) << QStringLiteral("--quality")
                      << pngquantQuality(image.imageQuality) << QStringLiteral("--force") << QStringLiteral("-o")
                      << out;
            process->setProgram(ToolPaths::pngquant(manager.defaults()));
            process->setArguments(arguments);
            if (!isToolPath(ToolPaths::pngquant(manager.defaults()), QStringLiteral("pngquant")))
                process->setError(tr("pngquant setting is incorrect"));
            return process;
        }
        if (image.imageFormat == ImageFormat::png || image.imageFormat == ImageFormat::avif) {
            arguments = stillImageInput(in);
            const QSize size = orientedImageSize(in);
            const bool avif = image.imageFormat == ImageFormat::avif;
            const bool alpha = avif && imageHasAlpha(in);
            QStringList scale;
            if (size.isValid())
                scale = FFmpegArguments::imageScaleFilterArguments(image.imageSize, image.imageSizeValue, size.width(),
                                                                   size.height());
            if (alpha && !scale.isEmpty()) {
                // Scale once, then split: the colour and the alpha image keep the same size.
                arguments << QStringLiteral("-filter_complex")
                          << QStringLiteral("[0:v]%1,format=rgba,split=2[colour][shape];[shape]alphaextract[alpha]")
                                 .arg(scale.at(1))
                          << QStringLiteral("-map") << QStringLiteral("[colour]") << QStringLiteral("-map")
                          << QStringLiteral("[alpha]") << QStringLiteral("-frames:v") << QStringLiteral("1");
            } else {
                arguments << scale;
                if (alpha)
                    arguments << QStringLiteral("-map") << QStringLiteral("0") << QStringLiteral("-map")
                              << QStringLiteral("0") << QStringLiteral("-filter:v:1") << QStringLiteral("alphaextract")
                              << QStringLiteral("-frames:v") << QStringLiteral("1");
            }
            if (avif)
                arguments << QStringLiteral("-c:v") << QStringLiteral("libaom-av1") << QStringLiteral("-still-picture")
                          << QStringLiteral("1") << QStringLiteral("-crf") << avifCrf(image.imageQuality);
            else
                arguments << QStringLiteral("-compression_level") << pngCompressionLevel(image.imageQuality);
            arguments << QStringLiteral("-update") << QStringLiteral("1") << out;
        } else {
            arguments = jpegArguments(job, image.imageSize, image.imageSizeValue, jpegQuality(image.imageQuality));
        }
        process->setProgram(ToolPaths::ffmpeg(manager.defaults()));
        process->setArguments(arguments);
        if (!isToolPath(ToolPaths::ffmpeg(manager.defaults()), QStringLiteral("ffmpeg")))
            process->setError(tr("FFmpeg setting is incorrect"));
        return process;
    }

    case OutputType::Kind::pdfCompress: {
        const QString ghostscript = ToolPaths::ghostscript(manager.defaults());
        // Ghostscript reads "%d" in an output name as a page number: "%%" is a plain "%".
        QString outputName = out;
        outputName.replace(QLatin1Char('%'), QStringLiteral("%%"));
        arguments << QStringLiteral("-sDEVICE=pdfwrite") << QStringLiteral("-dCompatibilityLevel=1.7")
                  << QStringLiteral("-dPDFSETTINGS=/")
                + QLatin1String(ghostscriptSettings(outputType.pdfCompress()->pdfQuality))
                  << QStringLiteral("-dNOPAUSE") << QStringLiteral("-dBATCH")
                  << QStringLiteral("-dAutoRotatePages=/None") << QStringLiteral("-dColorImageDownsampleType=/Bicubic")
                  << QStringLiteral("-dGrayImageDownsampleType=/Bicubic") << QStringLiteral("-dNOTRANSPARENCY")
                  << QStringLiteral("-sOutputFile=") + outputName << in;
        process->setProgram(ghostscript);
        process->setArguments(arguments);
        const QFileInfo program(ghostscript);
        if (!program.isFile() || !program.isExecutable())
            process->setError(tr("Ghostscript setting is incorrect"));
        return process;
    }

    case OutputType::Kind::epubCompress:
        process->setError(tr("EPUB compression is handled internally"));
        return process;
    }
    return process;
}
