#include "jobs/toolprocess.h"

#include "jobs/extractedframes.h"
#include "jobs/toolprogress.h"
#include "platform/gifcanvas.h"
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
    if (m_pictureSequence
        && (m_pictureSequence->always || m_extracted->clearsPixels() || namesLength > MaxPictureArguments)) {
        // ffmpeg writes only what changed, the rest transparent over the frame
        // before: where pictures are transparent themselves that shows through
        // or, cleared, vanishes.
        m_sequenceWhole = m_extracted->clearsPixels() || m_extracted->hasTransparency();
        const SingleFrame &encode = m_sequenceWhole ? m_pictureSequence->encodeWhole : m_pictureSequence->encode;
        process.setProgram(encode.program);
        process.setArguments(encode.arguments);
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
    const auto disposal
        = m_madeSequence && m_sequenceWhole ? GifTiming::Disposal::clearEach : GifTiming::Disposal::asWritten;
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

namespace {

bool showsAnything(const QImage &frame)
{
    if (!frame.hasAlphaChannel())
        return !frame.isNull();
    const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<Failure> ToolProcess::composeGifFrames(const RunOptions &options, double to)
{
    const Failure unread {FailureKind::notSaved, tr("The frames of the GIF could not be read")};
    const QString &path = m_frames->gifInput;
    const auto noPicture = [&path] {
        return Failure {FailureKind::noPicture,
                        QCoreApplication::translate("JobProcessor", "“%1” holds no picture to compress or convert")
                            .arg(QFileInfo(path).fileName())};
    };
    // A FIFO or a device would hold the worker.
    if (!QFileInfo(path).isFile())
        return unread;
    const std::optional<GifCanvas> canvas = GifCanvas::read(path);
    // A screen of no pixels shows nothing, whatever its images hold.
    if (canvas && canvas->screen.isEmpty())
        return noPicture();
    const int images = canvas ? std::max(canvas->images, 1) : 1;
    const QDir folder(m_frameFolder->path());
    // The reader process composes each frame as browsers show it; one canvas at
    // a time comes over and goes to disk, so no frame waits for the others.
    int written = 0;
    bool drawn = false;
    bool failedWrite = false;
    const auto stopped = [this, &options] { return m_stopRequested || (options.cancel && options.cancel->load()); };
    QString error;
    const bool read = ImageDecoder::readFrames(
        path, nullptr,
        [&](const QImage &frame, int) {
            if (stopped())
                return false;
            drawn = drawn || showsAnything(frame);
            const QString name = QStringLiteral("frame%1.png").arg(written + 1, 6, 10, QLatin1Char('0'));
            QImageWriter writer(folder.filePath(name), "png");
            // zlib's fastest level: the pictures live for one job, and are read as often as written.
            writer.setQuality(89);
            if (!writer.write(scaledFrame(frame, m_frames->width))) {
                failedWrite = true;
                return false;
            }
            ++written;
            report(options, to * std::min(1.0, double(written) / images));
            return !m_frames->firstOnly;
        },
        &error);
    if (stopped())
        return Failure {FailureKind::cancelled, QCoreApplication::translate("JobProcessor", "Cancelled")};
    if (!read || failedWrite || written == 0)
        return written == 0 && read ? noPicture() : unread;
    // With every frame off the screen, or clear, there is no picture to keep.
    if (!drawn)
        return noPicture();
    if (m_retiming) {
        // The delays as the file states them (the reader gives them as shown).
        // A frame the file is cut in may have come without its block: it stays
        // as long as the one before.
        QList<int> &delays = m_retiming->delays;
        while (delays.size() < written)
            delays.append(delays.isEmpty() ? 0 : delays.last());
        delays.resize(written);
    }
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
    m_sequenceWhole = false;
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
    std::optional<Failure> error;
    bool paletteFailed = false;
    if (m_madeSequence) {
        // The palette first, from every picture, which are read once more for the GIF.
        QProcess palette;
        palette.setProgram(m_pictureSequence->palette.program);
        palette.setArguments(m_pictureSequence->palette.arguments);
        palette.setWorkingDirectory(m_extracted->path());
        const double paletteMade = split + (1 - split) / 4;
        error = runPhase(palette, options, ProgressParser::Kind::other, split, paletteMade);
        m_crashed = palette.exitStatus() == QProcess::CrashExit;
        m_exitCode = palette.exitCode();
        // A palette run that failed is the phase the caller names, with what it said.
        paletteFailed = error || m_crashed || m_exitCode != 0;
        split = paletteMade;
    }
    if (!paletteFailed) {
        error = runPhase(process, options, options.progressKind, split, 1.0);
        m_crashed = process.exitStatus() == QProcess::CrashExit;
        m_exitCode = process.exitCode();
    }
    const bool ranThrough = !error && !m_crashed && m_exitCode == 0;
    m_frameFolder.reset();
    std::optional<Failure> lost;
    if (ranThrough && m_retiming && m_extracted && !m_madeStill && QFileInfo(m_retiming->output).size() > 0) {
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
    if (ranThrough)
        report(options, 1.0);
    return std::nullopt;
}
