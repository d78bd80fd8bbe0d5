#include "jobs/toolprocess.h"

#include "jobs/extractedframes.h"
#include "jobs/toolprogress.h"
#include "platform/gifcanvas.h"
#include "platform/gifdecoder.h"
#include "platform/giftiming.h"
#include "platform/imagedecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <limits>

ToolProcess::ToolProcess() = default;
ToolProcess::~ToolProcess() = default;

QString ToolProcess::makeFrameFolder()
{
    // QTemporaryDir makes the folder with mode 0700.
    m_frameFolder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("tidalbyte-frames-XXXXXX")));
    if (!m_frameFolder->isValid()) {
        m_frameFolder.reset();
        return {};
    }
    return m_frameFolder->path();
}

int ToolProcess::timeoutFor(const RunOptions &options)
{
    if (options.timeoutMs >= 0)
        return options.timeoutMs;
    const double duration = std::isfinite(options.duration) ? std::max(options.duration, 0.0) : 0.0;
    return int(std::min<double>(BaseTimeoutMs + duration * 1000 * SlowestSpeedFactor, std::numeric_limits<int>::max()));
}

void ToolProcess::stop()
{
    m_stopRequested = true;
}

std::optional<Failure>
ToolProcess::runPhase(QProcess &process, const RunOptions &options, ProgressParser::Kind kind, double from, double to)
{
    ProcessRunner::Options runner;
    runner.timeoutMs = timeoutFor(options);
    runner.cancel = options.cancel;
    runner.shouldStop = [this] { return m_stopRequested.load(); };
    // The streams serve progress, and their ends say why a program gave up.
    runner.keepBytes = 8 * 1024;
    runner.keepEnd = true;
    // Too short a job gets no progress reading; its streams are still drained.
    if (options.progress && kind != ProgressParser::Kind::other && options.duration > MinProgressSeconds) {
        auto onChunk = [this, &options, kind, from, to](const QByteArray &chunk) {
            const auto value
                = ProgressParser::parseChunk(kind, chunk, options.duration, options.startSeconds, options.endSeconds);
            if (value)
                report(options, from + (to - from) * ProgressParser::clamp(*value));
        };
        if (kind == ProgressParser::Kind::video)
            runner.onStandardError = onChunk;
        else
            runner.onStandardOutput = onChunk;
    }
    // A tool that tells how far it got is stopped when it gets no further, however busy it is.
    ToolProgress gauge(ToolProgress::toolOf(process.program()));
    if (gauge.tool() != ToolProgress::Tool::none) {
        std::function<void(const QByteArray &)> &stream
            = gauge.readsStandardError() ? runner.onStandardError : runner.onStandardOutput;
        stream = [&gauge, shown = stream](const QByteArray &chunk) {
            gauge.read(chunk);
            if (shown)
                shown(chunk);
        };
        runner.progress = [&gauge] { return gauge.mark(); };
    }
    if (gauge.tool() == ToolProgress::Tool::ffmpeg)
        runner.memoryLimitBytes = options.ffmpegMemoryLimitBytes;
    const ProcessRunner::Result result = ProcessRunner::run(process, runner);
    m_lastProgram = process.program();
    m_lastArguments = process.arguments();
    m_lastMessages = result.messages();
    return result.failure();
}

QString ToolProcess::firstFramePath(const QString &folder)
{
    // ffmpeg's image sequences count from 1.
    return QDir(folder).filePath(QStringLiteral("frame%1.png").arg(1, 6, 10, QLatin1Char('0')));
}

void ToolProcess::takeFrames(QProcess &process)
{
    if (!m_frameFolder)
        return;
    const QDir folder(m_frameFolder->path());
    const QStringList names = folder.entryList({QStringLiteral("frame*.png")}, QDir::Files, QDir::Name);
    if (names.size() == 1 && m_singleFrame && folder.filePath(names.first()) == firstFramePath(folder.path())) {
        process.setProgram(m_singleFrame->program);
        process.setArguments(m_singleFrame->arguments);
        return;
    }
    QStringList arguments = process.arguments();
    for (const QString &name : names)
        arguments << folder.filePath(name);
    process.setArguments(arguments);
}

bool ToolProcess::hasFrames() const
{
    return m_frameFolder
        && !QDir(m_frameFolder->path()).entryList({QStringLiteral("frame*.png")}, QDir::Files).isEmpty();
}

namespace {

// The longest command line of picture names given to gifski; the system's bound
// (ARG_MAX) is several times this.
constexpr qsizetype MaxPictureArguments = 512 * 1024;

} // namespace

void ToolProcess::takePictures(QProcess &process)
{
    process.setWorkingDirectory(m_extracted->path());
    const qsizetype pictures = m_extracted->runs().size();
    if (pictures == 1 && m_singleFrame) {
        process.setProgram(m_singleFrame->program);
        process.setArguments(m_singleFrame->arguments);
        m_madeStill = true;
        return;
    }
    const qsizetype namesLength = pictures * (ExtractedFrames::pictureName(1).size() + 1);
    if (m_pictureSequence && (m_extracted->clearsPixels() || namesLength > MaxPictureArguments)) {
        process.setProgram(m_pictureSequence->program);
        process.setArguments(m_pictureSequence->arguments);
        m_madeSequence = true;
        return;
    }
    QStringList arguments = process.arguments();
    for (int number = 1; number <= pictures; ++number)
        arguments << ExtractedFrames::pictureName(number);
    process.setArguments(arguments);
}

std::optional<Failure> ToolProcess::retime()
{
    const Failure lost {FailureKind::other, tr("The GIF encoder did not keep every frame")};
    const std::optional<GifTiming> encoded = GifTiming::read(m_retiming->output);
    if (!encoded)
        return lost;
    GifTiming timing;
    timing.loopCount = m_retiming->loopCount;
    const std::optional<QList<int>> delays = m_extracted->outputDelays(encoded->delays, m_retiming->delays);
    if (!delays)
        return lost;
    timing.delays = *delays;
    // Each of the sequence's frames holds its whole picture; ffmpeg keeps a frame
    // without transparent pixels under the next, which would show through.
    const auto disposal = m_madeSequence ? GifTiming::Disposal::clearEach : GifTiming::Disposal::asWritten;
    if (!GifTiming::rewrite(m_retiming->output, timing, disposal))
        return lost;
    return std::nullopt;
}

namespace {

// A frame at the width the output is made at, its height in proportion.
QImage scaledFrame(const QImage &frame, std::optional<qint64> width)
{
    if (!width || *width <= 0 || *width >= frame.width())
        return frame;
    const int height = std::max(1, int(std::lround(double(frame.height()) * double(*width) / frame.width())));
    // Scaled with its colours weighted by their opacity, so that no clear pixel's colour bleeds in.
    return frame.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(int(*width), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

std::optional<Failure> ToolProcess::composeGifFrames(const RunOptions &options, double to)
{
    const Failure unread {FailureKind::notSaved, tr("The frames of the GIF could not be read")};
    const QString &path = m_frames->gifInput;
    QFile file(path);
    // A FIFO or a device would hold the worker.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return unread;
    const std::optional<GifCanvas> canvas = GifCanvas::read(path);
    const int images = canvas ? std::max(canvas->images, 1) : 1;
    const QDir folder(m_frameFolder->path());
    GifDecoder gif(file, ImageDecoder::maxDecodedBytes);
    QList<int> delays;
    bool drawn = false;
    while (gif.next()) {
        drawn = drawn || !gif.frameRect().isEmpty();
        if (m_stopRequested || (options.cancel && options.cancel->load()))
            return Failure {FailureKind::cancelled, QCoreApplication::translate("JobProcessor", "Cancelled")};
        const QString name = QStringLiteral("frame%1.png").arg(delays.size() + 1, 6, 10, QLatin1Char('0'));
        QImageWriter writer(folder.filePath(name), "png");
        if (!writer.write(scaledFrame(gif.canvas(), m_frames->width)))
            return unread;
        delays.append(gif.delay());
        report(options, to * std::min(1.0, double(delays.size()) / images));
        if (m_frames->firstOnly)
            break;
    }
    // With every frame off the screen there is no picture to keep.
    if (!drawn)
        return Failure {FailureKind::noPicture,
                        QCoreApplication::translate("JobProcessor", "“%1” holds no picture to compress or convert")
                            .arg(QFileInfo(path).fileName())};
    if (gif.end() == GifDecoder::End::tooLarge)
        return unread;
    if (m_retiming)
        m_retiming->delays = delays;
    return std::nullopt;
}

void ToolProcess::report(const RunOptions &options, double value)
{
    if (options.progress && value > m_lastProgress) {
        m_lastProgress = value;
        options.progress(value);
    }
}

std::optional<Failure> ToolProcess::run(const RunOptions &options)
{
    m_lastProgress = -1;
    m_crashed = false;
    m_exitCode = -1;
    m_madeStill = false;
    m_madeSequence = false;
    report(options, 0);

    double split = 0;
    if (m_frames && m_retiming && m_extracted) {
        split = 0.5; // the pictures of an earlier attempt
    } else if (m_frames) {
        // The frame phase is ffmpeg reading the input (its "time=" tells the first
        // half), or our own reader composing a GIF's frames.
        split = 0.5;
        if (!m_frameFolder)
            return Failure {FailureKind::notSaved, tr("The frames of the GIF could not be read")};
        if (!m_frames->gifInput.isEmpty()) {
            if (std::optional<Failure> error = composeGifFrames(options, split)) {
                m_frameFolder.reset();
                return error;
            }
        } else {
            QProcess frames;
            frames.setProgram(m_frames->ffmpegPath);
            frames.setArguments(m_frames->arguments);
            const auto error = runPhase(frames, options, ProgressParser::Kind::video, 0, split);
            m_crashed = frames.exitStatus() == QProcess::CrashExit;
            m_exitCode = frames.exitCode();
            if (error || m_crashed) {
                m_frameFolder.reset();
                return error;
            }
            // Without frames gifski answers with its usage text: ffmpeg's run, and
            // what it said of the input, is what failed.
            if (m_exitCode != 0 || !hasFrames()) {
                m_frameFolder.reset();
                return std::nullopt;
            }
        }
        if (m_retiming) {
            m_extracted = std::make_shared<ExtractedFrames>(std::move(m_frameFolder));
            const auto stopped
                = [this, &options] { return m_stopRequested.load() || (options.cancel && options.cancel->load()); };
            if (!m_extracted->join(stopped)) {
                m_extracted.reset();
                if (stopped())
                    return Failure {FailureKind::cancelled, QCoreApplication::translate("JobProcessor", "Cancelled")};
                return Failure {FailureKind::notSaved, tr("The frames of the GIF could not be read")};
            }
        }
        report(options, split);
    }

    QProcess process;
    process.setProgram(m_program);
    process.setArguments(m_arguments);
    if (m_frames && m_extracted && !m_extracted->runs().isEmpty())
        takePictures(process);
    else if (m_frames)
        takeFrames(process);
    const auto error = runPhase(process, options, options.progressKind, split, 1.0);
    m_crashed = process.exitStatus() == QProcess::CrashExit;
    m_exitCode = process.exitCode();
    m_frameFolder.reset();
    std::optional<Failure> lost;
    if (!error && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && m_retiming && m_extracted
        && !m_madeStill && QFileInfo(m_retiming->output).size() > 0) {
        lost = retime();
        if (lost)
            QFile::remove(m_retiming->output);
    }
    if (!m_keepFrames)
        m_extracted.reset();
    if (error)
        return error;
    if (lost)
        return lost;
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        report(options, 1.0);
    return std::nullopt;
}
