#include "jobs/toolprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
    report(options, 0);

    double split = 0;
    if (m_frames) {
        // The frame phase is ffmpeg reading the input: its "time=" tells the first half.
        split = 0.5;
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
        report(options, split);
    }

    QProcess process;
    process.setProgram(m_program);
    process.setArguments(m_arguments);
    if (m_frames)
        takeFrames(process);
    const auto error = runPhase(process, options, options.progressKind, split, 1.0);
    m_crashed = process.exitStatus() == QProcess::CrashExit;
    m_exitCode = process.exitCode();
    m_frameFolder.reset();
    if (error)
        return error;
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        report(options, 1.0);
    return std::nullopt;
}
