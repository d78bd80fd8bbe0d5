#pragma once

#include "core/failure.h"
#include "core/processrunner.h"
#include "jobs/progressparser.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class ExtractedFrames;

// One external program ready to run for a job, as CommandlineHelper builds it,
// with the error text of its checks. The GIF routes have two phases: gifski
// here reads PNG frames only, so the frames are first written into a private
// folder (by ffmpeg from a video, by our own reader from a GIF), whose files
// are then appended to gifski's arguments; the folder goes with this object.
class ToolProcess
{
    Q_DECLARE_TR_FUNCTIONS(ToolProcess)

public:
    struct FrameExtraction
    {
        QString ffmpegPath;
        QStringList arguments; // complete, ending in the frame pattern inside the folder
        // When set, the frames are this GIF's, composed in process as browsers
        // show them (GifDecoder) in place of ffmpeg's run, and scaled to
        // `width` when set; `firstOnly` takes its first frame alone (a still).
        QString gifInput;
        std::optional<qint64> width;
        bool firstOnly = false;
    };

    struct RunOptions
    {
        const std::atomic_bool *cancel = nullptr;
        // -1: half an hour plus 30 times the duration (a slow encoder runs well
        // below real time; a tool that takes longer is stuck). Per phase. One
        // that makes no progress is stopped sooner (ProcessRunner's stall limit).
        int timeoutMs = -1;
        ProgressParser::Kind progressKind = ProgressParser::Kind::other;
        double duration = 0; // seconds; progress is read only above MinProgressSeconds
        std::optional<double> startSeconds;
        std::optional<double> endSeconds;
        // Progress 0...1 of the whole job, never going back, on the running thread.
        std::function<void(double)> progress;
        // The memory limit of ffmpeg's phases, whose encoders and decoders take
        // memory by the frame; 0: ProcessRunner's default, as for every other tool.
        qint64 ffmpegMemoryLimitBytes = 0;
    };

    ToolProcess();
    ~ToolProcess();

    QString program() const { return m_program; }
    QStringList arguments() const { return m_arguments; }
    void setProgram(const QString &program) { m_program = program; }
    void setArguments(const QStringList &arguments) { m_arguments = arguments; }

    // False for a program whose output tells no progress (one still frame).
    bool tellsProgress() const { return m_tellsProgress; }
    void setTellsNoProgress() { m_tellsProgress = false; }

    // What the checks found before the program could run.
    std::optional<Failure> error() const { return m_error; }
    void setError(FailureKind kind, const QString &text) { m_error = Failure {kind, text}; }

    // What makes the output instead when the frame phase wrote one frame only:
    // gifski makes animations only, and fails on a single picture.
    struct SingleFrame
    {
        QString program;
        QStringList arguments; // complete, reading the first frame of the folder
    };

    const std::optional<FrameExtraction> &frameExtraction() const { return m_frames; }
    void setSingleFrame(const SingleFrame &step) { m_singleFrame = step; }

    // A GIF's frames: runs of equal frames are joined into pictures
    // (ExtractedFrames), which the programs read from the frame folder as their
    // working directory, and the output gets the input's delays and loop count
    // written into it afterwards.
    struct Retiming
    {
        QList<int> delays; // stated, one per frame of the input
        std::optional<int> loopCount;
        QString output;
    };
    void setRetiming(const Retiming &retiming) { m_retiming = retiming; }
    // What encodes the pictures, read by ExtractedFrames::picturePattern(), where
    // gifski cannot: a picture clears pixels the one before showed (gifski keeps
    // them), there are too many to name on one command line, or gifski would
    // need more memory than a tool may take (`always`). ffmpeg makes the palette
    // in one run and the GIF in a second, so that no run holds more than a few
    // pictures; `encodeWhole` writes every frame whole, for pictures with
    // transparent pixels, and each is then cleared before the next.
    struct PictureSequence
    {
        SingleFrame palette;
        SingleFrame encode;
        SingleFrame encodeWhole;
        bool always = false;
    };
    void setPictureSequence(const PictureSequence &steps) { m_pictureSequence = steps; }
    // Whether run() made the output through the picture sequence.
    bool madeSequence() const { return m_madeSequence; }
    // Keeps the joined pictures after run(), which removes them otherwise, for a
    // later attempt of the same job to reuse instead of extracting them again.
    void keepFrames() { m_keepFrames = true; }
    std::shared_ptr<ExtractedFrames> extractedFrames() const { return m_extracted; }
    void reuseFrames(std::shared_ptr<ExtractedFrames> frames) { m_extracted = std::move(frames); }
    // The first frame the frame phase writes into `folder`.
    static QString firstFramePath(const QString &folder);
    // Makes the private frame folder; empty when it could not be made.
    QString makeFrameFolder();
    // The private frame folder while it exists; empty before and after.
    QString frameFolderPath() const { return m_frameFolder ? m_frameFolder->path() : QString(); }
    void setFrameExtraction(const FrameExtraction &step) { m_frames = step; }

    // Runs the phases in order. Nothing when every program ran (their exit status
    // is not judged here: the output file is); otherwise why it did not start,
    // timed out or was stopped. The frames are removed afterwards.
    std::optional<Failure> run(const RunOptions &options);

    // Stops the running phase from another thread (the queue's cancel).
    void stop();

    // After run(): whether a phase was ended by a signal (its output may be cut
    // short), and the exit code of the last phase that ran.
    bool crashed() const { return m_crashed; }
    int exitCode() const { return m_exitCode; }
    // After run(): the program and arguments of the last phase that ran (the frame
    // phase's ffmpeg when it failed), and the end of what it said.
    QString lastProgram() const { return m_lastProgram; }
    QStringList lastArguments() const { return m_lastArguments; }
    QByteArray lastMessages() const { return m_lastMessages; }

    static QString frameFileName() { return QStringLiteral("frame%06d.png"); }

    static constexpr double MinProgressSeconds = 1;
    static constexpr int BaseTimeoutMs = 30 * 60 * 1000;
    static constexpr double SlowestSpeedFactor = 30;
    static int timeoutFor(const RunOptions &options);

private:
    std::optional<Failure>
    runPhase(QProcess &process, const RunOptions &options, ProgressParser::Kind kind, double from, double to);
    void report(const RunOptions &options, double value);
    // After the frame phase: the frames become gifski's last arguments, or the
    // one frame the single-frame program's input.
    void takeFrames(QProcess &process);
    // Whether the frame phase wrote any frame.
    bool hasFrames() const;
    void takePictures(QProcess &process);
    // Writes the frames of the GIF input as browsers compose them; the delays it
    // states become the retiming's. Progress goes up to `to`.
    std::optional<Failure> composeGifFrames(const RunOptions &options, double to);
    std::optional<Failure> retime();

    QString m_program;
    QStringList m_arguments;
    std::optional<Failure> m_error;
    bool m_tellsProgress = true;
    std::optional<FrameExtraction> m_frames;
    std::optional<SingleFrame> m_singleFrame;
    std::unique_ptr<QTemporaryDir> m_frameFolder;
    std::optional<Retiming> m_retiming;
    std::optional<PictureSequence> m_pictureSequence;
    std::shared_ptr<ExtractedFrames> m_extracted;
    bool m_keepFrames = false;
    bool m_madeStill = false; // running thread only
    bool m_madeSequence = false; // running thread only: the pictures went to m_pictureSequence
    bool m_sequenceWhole = false; // running thread only: every frame of the sequence written whole

    std::atomic_bool m_stopRequested = false;
    double m_lastProgress = -1; // running thread only
    bool m_crashed = false; // running thread only
    int m_exitCode = -1; // running thread only
    QString m_lastProgram; // running thread only
    QStringList m_lastArguments; // running thread only
    QByteArray m_lastMessages; // running thread only
};
