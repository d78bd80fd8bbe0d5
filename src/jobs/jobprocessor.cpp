#include "jobs/jobprocessor.h"

#include "core/apngcoder.h"
#include "core/colorprofile.h"
#include "core/epubcompressor.h"
#include "core/ffmpegarguments.h"
#include "core/fileclassification.h"
#include "core/filehelpers.h"
#include "core/imagedensity.h"
#include "core/imageoptions.h"
#include "core/mediaprobes.h"
#include "core/metadatacopy.h"
#include "core/pdfpagecounter.h"
#include "core/processrunner.h"
#include "core/svgprocessor.h"
#include "core/tiffprocessor.h"
#include "core/toolpaths.h"
#include "core/webpcoder.h"
#include "jobs/commandlinehelper.h"
#include "jobs/cutvideocheck.h"
#include "jobs/extractedframes.h"
#include "jobs/failurecause.h"
#include "jobs/job.h"
#include "jobs/jobprogress.h"
#include "jobs/jpegscalesearch.h"
#include "jobs/partialoutput.h"
#include "jobs/pdfdrawingcheck.h"
#include "jobs/pdfstructurecheck.h"
#include "jobs/runcontext.h"
#include "jobs/toolprocess.h"
#include "platform/imagedecoder.h"
#include "platform/imagemetadata.h"
#include "platform/integrity/imageintegrity.h"
#include "platform/mediainfo.h"
#include "platform/pdfstructure.h"
#include "platform/readerscope.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUuid>

#include <atomic>
#include <future>
#include <system_error>

#include <unistd.h>

static QString tr(const char *text, const char *disambiguation = nullptr, int n = -1)
{
    return QCoreApplication::translate("JobProcessor", text, disambiguation, n);
}

static QString lowerExtension(const QString &path)
{
    return pathExtension(path).toLower();
}

static bool ffmpegPathIsValid(const QString &path)
{
    return path.toLower().endsWith(QLatin1String("ffmpeg"));
}

static Failure failure(FailureKind kind, const QString &text)
{
    return Failure {kind, text};
}

static Failure crashedTool(const QString &program)
{
    return failure(
        FailureKind::crashed,
        QCoreApplication::translate("JobProcessor", "%1 stopped unexpectedly").arg(QFileInfo(program).fileName()));
}

// The file the user gave: a HEIC or DNG is worked on through a JPEG copy that
// carries the original's extension, and only the original's name says what it holds.
static QString usersFile(const Job &job)
{
    return job.tmpInputFileURL().value_or(job.inputFileURL()).toLocalFile();
}

// Settled while the program's output is still as it left it: a full disk is
// judged with the program's partial file on it.
static Failure
failedTool(const ToolProcess &process, std::optional<int> exitCode, const Job &job, const RunContext &context)
{
    return FailureCause::ofTool({process.lastProgram(), process.lastArguments(), exitCode, process.lastMessages()},
                                usersFile(job), job.outputFileURL().toLocalFile(), context.cancel);
}

static Failure cancelled()
{
    return failure(FailureKind::cancelled, QCoreApplication::translate("JobProcessor", "Cancelled"));
}

static std::optional<QByteArray> readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

static std::atomic_int s_timeoutMs = -1;

void JobProcessor::setTimeoutMs(int timeoutMs)
{
    s_timeoutMs = timeoutMs;
}

int JobProcessor::timeoutFor(double duration)
{
    ToolProcess::RunOptions options;
    options.timeoutMs = s_timeoutMs;
    options.duration = duration;
    return ToolProcess::timeoutFor(options);
}

qint64 JobProcessor::ffmpegMemoryLimit(const std::optional<MediaInfo> &info)
{
    const qint64 floor = ProcessRunner::memoryLimitBytes();
    if (!info || !info->hasVideo || info->videoSize.isEmpty())
        return floor;
    // Encoders keep frames by the dozen: at 3840 × 2160 x264 took 2.2 GB and
    // SVT-AV1 3 GB (about 250 bytes a pixel past the floor); half as much again
    // leaves room for more threads. A size a file states can be anything: no tool
    // gets more than half the machine's memory.
    const double pixels = info->videoSize.width() * info->videoSize.height();
    const double machine = double(::sysconf(_SC_PHYS_PAGES)) * double(::sysconf(_SC_PAGESIZE));
    const double limit = std::min(floor + pixels * 384, machine / 2);
    return std::max(floor, qint64(limit));
}

qint64 JobProcessor::stillMemoryLimit(const QString &input)
{
    const qint64 floor = ProcessRunner::memoryLimitBytes();
    const std::optional<QSize> size = ImageDecoder::pixelSize(input, ImageDecoder::Orientation::AsStored);
    if (!size || size->isEmpty())
        return floor;
    // ffmpeg holds a still as its decoded frame, the frame converted for the
    // encoder and the encoder's buffers: 121 million pixels of PNG took 3.0 GB
    // to become a JPEG (25 bytes a pixel). Never more than half the machine's memory.
    const double pixels = double(size->width()) * size->height();
    const double machine = double(::sysconf(_SC_PHYS_PAGES)) * double(::sysconf(_SC_PAGESIZE));
    return std::max(floor, qint64(std::min(floor + pixels * 26, machine / 2)));
}

std::optional<Failure> JobProcessor::run(QProcess &process,
                                         const RunContext &context,
                                         double duration,
                                         const QString &input,
                                         const QString &output,
                                         qint64 memoryLimitBytes)
{
    ProcessRunner::Options options;
    options.memoryLimitBytes = memoryLimitBytes;
    options.cancel = context.cancel;
    // A stalled ffmpeg would otherwise hold the queue for ever.
    options.timeoutMs = timeoutFor(duration);
    options.keepBytes = 8 * 1024;
    options.keepEnd = true;
    const ProcessRunner::Result result = ProcessRunner::run(process, options);
    if (std::optional<Failure> stopped = result.failure())
        return stopped;
    if (result.exitStatus == QProcess::CrashExit)
        return crashedTool(process.program());
    if (result.exitCode == 0)
        return std::nullopt;
    if (input.isEmpty())
        return failure(FailureKind::other, FailureCause::lastLines(result.messages()));
    return FailureCause::ofTool({process.program(), process.arguments(), result.exitCode, result.messages()}, input,
                                output, context.cancel);
}

// Whether the file system that holds the path has no room left for this process:
// a tool that runs into a full disk may leave a cut-short file behind and still
// exit with 0 (ffmpeg does when it cannot write its trailer).
static bool fileSystemIsFull(const QString &path)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    // Some mounts (desktop network shares over FUSE) state no sizes at all: nothing to judge by.
    if (!storage.isValid() || !storage.isReady() || storage.bytesTotal() <= 0)
        return false;
    // The superuser may also fill the blocks kept back for it.
    return (::geteuid() == 0 ? storage.bytesFree() : storage.bytesAvailable()) == 0;
}

// Content of another format than its name says is read by its content where the
// route's reader can; where none can, every route says so alike, whatever words
// its reader or coder had for it.
static Failure causeOfUnreadInput(const Job &job, const Failure &failure)
{
    if (failure.kind != FailureKind::damaged && failure.kind != FailureKind::unsupported)
        return failure;
    return FailureCause::ofMisnamedInput(usersFile(job)).value_or(failure);
}

namespace {

// The pictures a GIF's attempt extracted, for the job's next attempt on the same
// worker thread: a job's frames are extracted once, whatever its retries.
thread_local std::shared_ptr<ExtractedFrames> framesForRetry;

QMutex retryingMutex;
QSet<const Job *> retryingJobs; // guarded by retryingMutex: written by the queues' workers, read by views

// Marks a job as run again at a lower quality for the time of one attempt.
class RetryMark
{
public:
    RetryMark(const Job &job, bool retry)
        : m_job(retry ? &job : nullptr)
    {
        if (!m_job)
            return;
        QMutexLocker locker(&retryingMutex);
        retryingJobs.insert(m_job);
    }
    ~RetryMark()
    {
        if (!m_job)
            return;
        QMutexLocker locker(&retryingMutex);
        retryingJobs.remove(m_job);
    }
    RetryMark(const RetryMark &) = delete;
    RetryMark &operator=(const RetryMark &) = delete;

private:
    const Job *m_job;
};

} // namespace

bool JobProcessor::isRetrying(const Job &job)
{
    QMutexLocker locker(&retryingMutex);
    return retryingJobs.contains(&job);
}

// A video kept in its own format whose container cannot hold what the route
// writes went into another one when the job was made: the log says which.
static void reportOtherContainer(const Job &job, const QString &planned)
{
    // outputType() is a copy: the pointer into it lives as long as this one.
    const OutputType type = job.outputType();
    const OutputType::Video *video = type.video();
    const QString input = usersFile(job);
    if (!video || video->videoFormat != VideoFormat::same || lowerExtension(planned) == lowerExtension(input)
        || fileType(input).kind() != FileType::Kind::video)
        return;
    qInfo("\"%s\": a .%s file cannot hold the compressed video and its sound; the output is written as %s: \"%s\"",
          qPrintable(input), qPrintable(pathExtension(input)), qPrintable(pathExtension(planned).toUpper()),
          qPrintable(planned));
}

std::optional<Failure> JobProcessor::processJob(const std::shared_ptr<Job> &job, const RunContext &context)
{
    // The tools overwrite what they are told to write (-y, --force): they write to a
    // hidden name of their own, and the result takes its planned name only if no
    // file has taken that name meanwhile.
    const QUrl planned = job->outputFileURL();
    const QString partial = job->partialOutputPath();
    const PartialOutput claim(partial);
    reportOtherContainer(*job, planned.toLocalFile());
    // Claimed first: the other queue may be clearing the same folder now.
    // Once per folder and run: a folder of many files costs its listing once, not once per job.
    const QString folder = QFileInfo(partial).absolutePath();
    if (context.partialSweep)
        context.partialSweep->clear(folder);
    else
        PartialOutput::removeStale(folder);
    job->setOutputFileURL(QUrl::fromLocalFile(partial));
    job->setKeepOriginalReason(std::nullopt);
    job->setProgressIsRetry(false); // what an earlier run of the job showed

    std::optional<Failure> error;
    // The job's cancel ends a reader process mid-file; a file that ended one
    // fails the job with that reason, whatever the steps after it made of it.
    // The run loop's scope, where it made one, holds the reads made before too.
    std::optional<ReaderScope> ownReaders;
    if (!ReaderScope::current() || ReaderScope::current()->use() != ReaderScope::Use::job)
        ownReaders.emplace(context.cancel, ReaderScope::Use::job);
    const ReaderScope &readers = *ReaderScope::current();
    // A video or GIF that did not shrink runs again one quality step lower, until it does or no step is left.
    bool lowered = false;
    framesForRetry.reset();
    for (bool retry = false;; retry = true) {
        const RetryMark mark(*job, retry);
        error = processJobRoad(job, retry, context, &lowered);
        if (!std::exchange(lowered, false))
            break;
    }
    framesForRetry.reset();
    if (readers.stop())
        error = FailureCause::ofReaderStop(*readers.stop());
    else if (error)
        error = causeOfUnreadInput(*job, *error);
    // Still under the hidden name: a rewrite of a finished output would give it a
    // new inode under its final name, which watched folders would take as a new file.
    if (!error && !context.isCancelled() && job->outputType().kind() == OutputType::Kind::image
        && QFileInfo::exists(partial))
        applyImagePostSteps(*job, context);
    // The input's metadata is read in a reader too: one that ended there fails the job alike.
    if (!error && readers.stop())
        error = FailureCause::ofReaderStop(*readers.stop());
    job->setOutputFileURL(planned);
    const QString plannedName = QFileInfo(planned.toLocalFile()).fileName();
    if (!error && fileSize(partial).value_or(0) > 0 && fileSystemIsFull(partial))
        error = failure(FailureKind::notSaved,
                        tr("There is not enough free space on the disk for “%1”").arg(plannedName));
    if (error || context.isCancelled() || !QFileInfo::exists(partial)) {
        QFile::remove(partial);
        return error;
    }
    QString reason;
    if (!job->commitOutput(partial, &reason)) {
        QFile::remove(partial);
        return failure(FailureKind::notSaved, tr("“%1” could not be saved: %2").arg(plannedName, reason));
    }
    return std::nullopt;
}

std::optional<Failure> JobProcessor::damagedImageFailure(const QString &path)
{
    switch (ImageIntegrity::check(path)) {
    case ImageIntegrity::Verdict::whole:
        return std::nullopt;
    case ImageIntegrity::Verdict::cutShort:
        return failure(FailureKind::damaged,
                       tr("“%1” cannot be read as a whole image: its data ends before the picture does")
                           .arg(QFileInfo(path).fileName()));
    case ImageIntegrity::Verdict::corrupt:
        return failure(FailureKind::damaged,
                       tr("“%1” cannot be read as a whole image: its data is damaged").arg(QFileInfo(path).fileName()));
    }
    return std::nullopt;
}

// What keeps the input from being worked on at all, found before any program runs.
static std::optional<Failure> unusableInput(const QString &input)
{
    if (std::optional<Failure> missing = FailureCause::ofMissingInput(input))
        return missing;
    if (std::optional<Failure> unopenable = FailureCause::ofUnopenableInput(input))
        return unopenable;
    if (std::optional<Failure> empty = FailureCause::ofEmptyInput(input))
        return empty;
    // Before any probe or tool opens it: they would follow what it names.
    return FailureCause::ofPlaylistInput(input);
}

std::optional<Failure>
JobProcessor::processJobRoad(const std::shared_ptr<Job> &job, bool retry, const RunContext &context, bool *lowered)
{
    const OutputType type = job->outputType();
    const QString input = job->inputFileURL().toLocalFile();
    const QString extension = lowerExtension(input);

    // Before its kind: a folder too deep to be listed comes here as a job of its own.
    if (std::optional<Failure> tooLong = FailureCause::ofPathPastLimit(input))
        return tooLong;
    if (type.kind() == OutputType::Kind::video && type.video()->preserveTransparency
        && type.video()->videoFormat != VideoFormat::webm && type.video()->videoFormat != VideoFormat::mp3) {
        // ffmpeg would only say that it made no output.
        if (std::optional<Failure> unusable = unusableInput(input))
            return unusable;
        return exportWithTransparency(job, context);
    }
    if (fileType(input).kind() == FileType::Kind::notSupported)
        return failure(FailureKind::unsupported, tr("File format is not supported"));
    if (std::optional<Failure> unusable = unusableInput(input))
        return unusable;
    // A tool whose output has no folder to go to says only that it failed.
    const QString folder = QFileInfo(job->outputFileURL().toLocalFile()).absolutePath();
    if (!QFileInfo(folder).isDir())
        return failure(FailureKind::notSaved, tr("The folder “%1” could not be created").arg(folder));

    if (type.kind() == OutputType::Kind::image) {
        // The tools would take gigabytes for what the image layer refuses to open,
        // or turn a picture whose transparency is unknown into an opaque one.
        if (const std::optional<QString> refusal = ImageDecoder::openingRefusal(input))
            return failure(FailureKind::other, *refusal);
        return processImageRoad(job, retry, context, lowered);
    }
    if (type.kind() == OutputType::Kind::pdfCompress && context.ghostscriptPath.isEmpty())
        return failure(FailureKind::missingTool, ToolPaths::notInstalledText(QStringLiteral("gs")));
    if (type.kind() == OutputType::Kind::pdfCompress)
        return compressPDF(job, retry, context, lowered);
    if (const OutputType::EpubCompress *epub = type.epubCompress()) {
        job->setStatus(tr("Compressing"));
        // The compressor stops its own programs when the queue is cancelled.
        std::optional<QString> kept;
        const std::optional<Failure> error
            = EPUBCompressor::compress(input, job->outputFileURL().toLocalFile(), epub->epubQuality,
                                       context.pngquantPath, {}, context.cancel, &kept);
        if (!error && kept)
            job->setKeepOriginalReason(kept);
        job->setStatus(tr("Finished"));
        return error;
    }
    // ffmpeg would turn a JPEG named ".gif" into a GIF and call it compressed: a
    // GIF is worked on only when it is one.
    if (type.kind() == OutputType::Kind::gifCompress) {
        if (std::optional<Failure> misnamed = FailureCause::ofMisnamedInput(usersFile(*job)))
            return misnamed;
        // ffmpeg and gifski would take gigabytes for the frames of a few kilobytes.
        if (const std::optional<QString> refusal = ImageDecoder::openingRefusal(input))
            return failure(FailureKind::other, *refusal);
        // ffmpeg and gifski make a GIF of the frames that are left and call it done.
        return besideDamageCheck(*job, lowered, [&] { return runExternalProgram(job, retry, context, lowered); });
    }
    return runExternalProgram(job, retry, context, lowered);
}

// The tools and readers fill what is missing of a picture with grey or green and
// call it done. The damage check walks the picture's coded data, so it runs beside
// the encode, and its verdict outranks whatever the encode made of the file.
std::optional<Failure>
JobProcessor::besideDamageCheck(Job &job, bool *lowered, const std::function<std::optional<Failure>()> &encode)
{
    const auto check = [path = usersFile(job)] { return damagedImageFailure(path); };
    std::future<std::optional<Failure>> damage;
    try {
        damage = std::async(std::launch::async, check);
    } catch (const std::system_error &) {
        // No thread to spare: the check goes first, as it is cheaper than the encode.
        if (std::optional<Failure> damaged = check())
            return damaged;
    }
    const std::optional<Failure> made = encode();
    if (!damage.valid())
        return made;
    if (std::optional<Failure> damaged = damage.get()) {
        QFile::remove(job.outputFileURL().toLocalFile());
        job.setKeepOriginalReason(std::nullopt);
        *lowered = false;
        return damaged;
    }
    return made;
}

std::optional<Failure>
JobProcessor::processImageRoad(const std::shared_ptr<Job> &job, bool retry, const RunContext &context, bool *lowered)
{
    return besideDamageCheck(*job, lowered, [&] { return encodeImage(job, retry, context, lowered); });
}

std::optional<Failure>
JobProcessor::encodeImage(const std::shared_ptr<Job> &job, bool retry, const RunContext &context, bool *lowered)
{
    const OutputType type = job->outputType();
    const QString input = job->inputFileURL().toLocalFile();
    const QString extension = lowerExtension(input);
    const OutputType::Image &image = *type.image();
    const QString output = job->outputFileURL().toLocalFile();
    const QString written = lowerExtension(output);
    // ffmpeg reads what the decoders here cannot, and would make an opaque JPEG of a transparent picture.
    if (std::optional<Failure> undecoded = job->undecodedInput())
        return undecoded;
    // An animated WebP stays a WebP with "same" (the job's output says so).
    if (image.imageFormat == ImageFormat::webp || written == QLatin1String("webp"))
        return WebPCoder::shared().encode(input, output, image.imageQuality, image.imageSize, image.imageSizeValue);
    // ffmpeg and pngquant would write the first frame of an animation alone.
    if (written == QLatin1String("png") && extension != QLatin1String("png") && ImageDecoder::isAnimation(input))
        return APNGCoder::encode(input, output, image.imageSize, image.imageSizeValue);
    if (extension == QLatin1String("svg"))
        return SVGProcessor::process(input, output, image.imageQuality, image.imageFormat, image.imageSize,
                                     image.imageSizeValue);
    // A ".tif", and a ".tiff" of several pages, stay TIFF (the job's output says
    // which); any other ".tiff" is converted by ffmpeg like other images.
    if ((written == QLatin1String("tif") || written == QLatin1String("tiff")) && image.imageFormat == ImageFormat::same)
        return TIFFProcessor::recompress(input, output, image.imageQuality, image.imageSize, image.imageSizeValue);
    if (extension == QLatin1String("png")
        && (image.imageFormat == ImageFormat::same || image.imageFormat == ImageFormat::png)) {
        // pngquant (and the resize before it) write the first frame of an animated PNG alone.
        if (const int frames = ImageDecoder::imageCount(input); frames > 1) {
            job->setKeepOriginalReason(tr("“%1” is an animation of %n frames, and compressing it would keep "
                                          "only the first, so the original was kept",
                                          nullptr, frames)
                                           .arg(QFileInfo(input).fileName()));
            return std::nullopt;
        }
        if (image.imageSize != ImageSize::same) {
            if (const std::optional<QString> resized = resizePNGToTemp(*job, context))
                job->setResizedPNGTempURL(QUrl::fromLocalFile(*resized));
        }
    }
    const bool jpegOutput = image.imageFormat == ImageFormat::jpg
        || (image.imageFormat == ImageFormat::same && extension != QLatin1String("png")
            && extension != QLatin1String("svg") && extension != QLatin1String("tif")
            && extension != QLatin1String("webp"));
    if (image.imageQuality == ImageQuality::fileSize && image.targetFileSize > 0 && jpegOutput)
        return searchJPEGSize(*job, context);
    return runExternalProgram(job, retry, context, lowered);
}

namespace {

// An output with every page can still have lost what readers find beside them,
// or draw a page otherwise: what can be is given back, else the original is kept,
// with the reason. The input's protection goes on last. An output no smaller than
// its input is thrown away after the run whatever it holds, so it costs no
// reading. A cancel during the check leaves the output to the cancel. The
// output's pages are drawn while its structure is read: the structure's reason
// comes first.
std::optional<Failure> keepWholePDF(Job &job,
                                    const PDFStructure::Facts &input,
                                    PDFStructureCheck::InputText &inputText,
                                    PDFDrawingCheck::Comparison &drawing,
                                    const std::atomic_bool *cancel)
{
    const QString source = job.inputFileURL().toLocalFile();
    const QString output = job.outputFileURL().toLocalFile();
    const std::optional<qint64> inputSize = job.inputFileSize();
    const auto notSmaller = [&] {
        const std::optional<qint64> outputSize = fileSize(output);
        return inputSize && outputSize && *inputSize > 0 && *outputSize >= *inputSize;
    };
    if (notSmaller())
        return std::nullopt;
    // What Ghostscript drops and can be given back; the check then counts what the output holds.
    if (QString error; !PDFStructure::carryOver(source, output, &error, cancel)) {
        if (cancel && cancel->load())
            return cancelled();
        qInfo("Warning: \"%s\" could not be given what Ghostscript dropped of \"%s\": %s", qPrintable(output),
              qPrintable(source), qPrintable(error));
    }
    if (notSmaller())
        return std::nullopt;
    drawing.compareWith(output);
    std::optional<QString> reason = PDFStructureCheck::outputKeepReason(input, inputText, source, output, cancel);
    if (!reason)
        reason = drawing.keepReason();
    if (cancel && cancel->load())
        return cancelled();
    if (!reason)
        reason = PDFStructureCheck::restoreProtection(input, source, output);
    if (!reason)
        return std::nullopt;
    QFile::remove(output);
    job.setKeepOriginalReason(reason);
    return std::nullopt;
}

// Ghostscript's older interpreter runs for ever on an outline that comes back to
// itself: it is given `copy`, the input with its outline made a tree of the items
// counted, which it then writes to the output. An input that cannot be copied so
// is refused as damaged.
std::optional<Failure> giveGhostscriptAnOutlineTree(Job &job, QTemporaryFile &copy, const RunContext &context)
{
    const QString input = job.inputFileURL().toLocalFile();
    QString error = copy.errorString();
    if (copy.open()) {
        copy.close();
        if (PDFStructure::writeWithOutlineTree(input, copy.fileName(), context.cancel, &error)) {
            job.setGhostscriptInputURL(QUrl::fromLocalFile(copy.fileName()));
            return std::nullopt;
        }
    }
    if (context.isCancelled())
        return cancelled();
    qInfo("Warning: the bookmarks of \"%s\" come back to themselves and could not be rebuilt: %s", qPrintable(input),
          qPrintable(error));
    return failure(FailureKind::damaged,
                   QCoreApplication::translate("JobProcessor",
                                               "“%1” cannot be read as a whole PDF: its bookmarks come back to "
                                               "themselves")
                       .arg(QFileInfo(input).fileName()));
}

} // namespace

// Ghostscript exits with 0 and writes a one-page or blank PDF for a file it can
// barely read: an output counts only with every page of the input in it. The
// pages are counted in process; Ghostscript runs once, for the compression, unless
// the input is one that only it can read. What the input states of itself is
// read first: its own faults come before anything Ghostscript makes of it.
std::optional<Failure>
JobProcessor::compressPDF(const std::shared_ptr<Job> &job, bool retry, const RunContext &context, bool *lowered)
{
    const QString input = job->inputFileURL().toLocalFile();
    const PDFStructure::Facts structure = PDFStructure::read(input, context.cancel);
    if (context.isCancelled())
        return cancelled();
    if (std::optional<Failure> refused = PDFStructureCheck::inputFailure(structure, input))
        return refused;
    auto countPages = [&](const QString &path, bool withGhostscript) {
        return withGhostscript ? PDFPageCounter::countWithGhostscript(context.ghostscriptPath, path, context.cancel)
                               : PDFPageCounter::count(path, context.cancel);
    };
    bool withGhostscript = false;
    std::optional<int> pages = countPages(input, withGhostscript);
    if (!pages) {
        // A file that ended its reader is not given to Ghostscript either.
        if (const ReaderScope *scope = ReaderScope::current(); scope && scope->stop())
            return FailureCause::ofReaderStop(*scope->stop());
        withGhostscript = true;
        pages = countPages(input, withGhostscript);
    }
    if (context.isCancelled())
        return cancelled();
    if (!pages)
        return failure(FailureKind::damaged, tr("“%1” cannot be read as a PDF").arg(QFileInfo(input).fileName()));
    if (const std::optional<QString> reason = PDFStructureCheck::inputKeepReason(structure, input)) {
        job->setKeepOriginalReason(reason);
        return std::nullopt;
    }
    // Ghostscript keeps one core busy: the input's text is read and its pages are
    // drawn meanwhile, and the checks after it wait mostly for the output's.
    QTemporaryFile outlineTree(QDir::temp().filePath(QStringLiteral("tidalbyte-outline-XXXXXX.pdf")));
    const auto forgetCopy = qScopeGuard([&] { job->setGhostscriptInputURL(std::nullopt); });
    if (structure.outlineLoops) {
        if (std::optional<Failure> refused = giveGhostscriptAnOutlineTree(*job, outlineTree, context))
            return refused;
    }
    PDFDrawingCheck::Comparison drawing(input, context.cancel);
    PDFStructureCheck::InputText inputText = PDFStructureCheck::beginReadingText(input);
    QElapsedTimer ghostscript;
    ghostscript.start();
    if (const std::optional<Failure> error = runExternalProgram(job, retry, context, lowered))
        return error;
    inputText.ghostscriptMs = ghostscript.elapsed();
    // The output is counted by the reader that counted the input, so that both read alike.
    const QString output = job->outputFileURL().toLocalFile();
    const std::optional<int> written = countPages(output, withGhostscript);
    if (written == pages)
        return keepWholePDF(*job, structure, inputText, drawing, context.cancel);
    // Ghostscript calls a file cut short by a full disk done.
    std::optional<Failure> unwritable = FailureCause::ofUnwritableOutput(output);
    QFile::remove(output);
    if (unwritable)
        return unwritable;
    return failure(FailureKind::pagesLost,
                   (*pages == 1 ? tr("Ghostscript wrote %1 of the %n page of “%2”", nullptr, *pages)
                                : tr("Ghostscript wrote %1 of the %n pages of “%2”", nullptr, *pages))
                       .arg(written.value_or(0))
                       .arg(QFileInfo(input).fileName()));
}

std::optional<QString> JobProcessor::resizePNGToTemp(const Job &job, const RunContext &context)
{
    const OutputType::Image image = *job.outputType().image();
    if (image.imageSize == ImageSize::same)
        return std::nullopt;
    const std::optional<QSize> stored
        = ImageDecoder::pixelSize(job.inputFileURL().toLocalFile(), ImageDecoder::Orientation::AsStored);
    if (!stored)
        return std::nullopt;
    const QSize source = *stored;
    const QSizeF target = targetSize(image.imageSize, image.imageSizeValue, source.width(), source.height());
    const int width = int(target.width());
    const int height = int(target.height());
    if (width == source.width() && height == source.height())
        return std::nullopt;
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const QString temporary = QDir::temp().filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".png");
    QProcess process;
    process.setProgram(context.ffmpegPath);
    QStringList arguments
        = CommandlineHelper::stillImageInput(QFileInfo(job.inputFileURL().toLocalFile()).absoluteFilePath());
    arguments << "-vf" << QStringLiteral("scale=%1:%2").arg(width).arg(height) << "-update"
              << "1" << temporary;
    process.setArguments(arguments);
    ProcessRunner::Options options;
    options.cancel = context.cancel;
    options.timeoutMs = timeoutFor(0);
    // Without a resized copy pngquant works on the original size rather than on a missing file.
    if (ProcessRunner::runProcess(process, options) || fileSize(temporary).value_or(0) <= 0) {
        QFile::remove(temporary);
        return std::nullopt;
    }
    return temporary;
}

std::pair<std::optional<Failure>, qint64>
JobProcessor::encodeJPEGWithQScale(int scale, Job &job, const RunContext &context)
{
    QFile::remove(job.outputFileURL().toLocalFile());
    QProcess process;
    process.setProgram(context.ffmpegPath);
    const OutputType::Image image = *job.outputType().image();
    process.setArguments(
        CommandlineHelper::jpegArguments(job, image.imageSize, image.imageSizeValue, QString::number(scale)));
    const QString output = job.outputFileURL().toLocalFile();
    const std::optional<Failure> error = run(process, context, 0, usersFile(job), output);
    const qint64 size = fileSize(output).value_or(std::numeric_limits<qint64>::max());
    return {error, size};
}

std::optional<Failure> JobProcessor::searchJPEGSize(Job &job, const RunContext &context)
{
    job.setStatus(tr("Compressing"));
    if (context.ffmpegPath.isEmpty()) {
        job.setStatus(tr("Finished"));
        return failure(FailureKind::missingTool, ToolPaths::notInstalledText(QStringLiteral("ffmpeg")));
    }
    if (!ffmpegPathIsValid(context.ffmpegPath)) {
        job.setStatus(tr("Finished"));
        return failure(FailureKind::missingTool, tr("FFmpeg setting is incorrect"));
    }
    const QString output = job.outputFileURL().toLocalFile();
    auto fail = [&](const Failure &error) {
        QFile::remove(output); // whatever a failed encode left
        job.setStatus(tr("Finished"));
        return std::optional<Failure>(error);
    };
    // The bytes of the best scale that fits, and of the smallest one in case none does:
    // the answer is written from memory, never encoded a second time.
    QByteArray fitting, smallest;
    JPEGScaleSearch search(job.outputType().image()->targetFileSize);
    while (const std::optional<int> scale = search.nextScale()) {
        const auto [error, size] = encodeJPEGWithQScale(*scale, job, context);
        if (error)
            return fail(*error);
        // A cancel stops the search here rather than at its next encode.
        if (context.isCancelled())
            return fail(cancelled());
        std::optional<QByteArray> bytes = readAll(output);
        if (!bytes)
            return fail(FailureCause::ofTool({context.ffmpegPath, {}, std::nullopt, {}}, usersFile(job), output,
                                             context.cancel));
        search.record(*scale, bytes->size());
        if (search.targetMet() && search.answer() == *scale)
            fitting = std::move(*bytes);
        else if (*scale == JPEGScaleSearch::kSmallest)
            smallest = std::move(*bytes);
    }
    const QByteArray &chosen = search.targetMet() ? fitting : smallest;
    QFile file(output);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(chosen) != chosen.size() || !file.flush())
        return fail(failure(FailureKind::notSaved, file.errorString()));
    file.close();
    job.setTargetSizeNotMet(!search.targetMet());
    job.setStatus(tr("Finished"));
    return std::nullopt;
}

std::optional<Failure> JobProcessor::exportWithTransparency(const std::shared_ptr<Job> &job, const RunContext &context)
{
    const OutputType::Video video = *job->outputType().video();
    const QString output = job->outputFileURL().toLocalFile();
    const QString container = lowerExtension(output);
    QStringList codec;
    if (container == QLatin1String("mov") || container == QLatin1String("mkv"))
        codec = {"-c:v", "prores_ks", "-profile:v", "4444", "-pix_fmt", "yuva444p10le"};
    else if (container == QLatin1String("webm"))
        codec = {"-c:v", "libvpx-vp9", "-pix_fmt", "yuva420p", "-b:v", "0", "-crf", "30"};
    else
        return failure(FailureKind::transparency,
                       tr("A .%1 file cannot keep transparency. Choose MOV or WebM as the output format, or turn off "
                          "“Preserve transparency”.")
                           .arg(pathExtension(output)));
    if (context.ffmpegPath.isEmpty())
        return failure(FailureKind::missingTool, ToolPaths::notInstalledText(QStringLiteral("ffmpeg")));
    if (!ffmpegPathIsValid(context.ffmpegPath))
        return failure(FailureKind::missingTool, tr("FFmpeg setting is incorrect"));
    QStringList arguments {
        "-hide_banner", "-nostdin", "-y",   "-i",  QFileInfo(job->inputFileURL().toLocalFile()).absoluteFilePath(),
        "-map",         "0:v:0",    "-map", "0:a?"};
    // The two size presets fit the picture into 2160 or 1080 lines, never enlarging it.
    if (video.videoQuality == VideoQuality::ultraHD())
        arguments << "-vf"
                  << "scale=-2:'min(ih,2160)'";
    else if (video.videoQuality == VideoQuality::fullHD())
        arguments << "-vf"
                  << "scale=-2:'min(ih,1080)'";
    arguments << codec;
    const QString input = job->inputFileURL().toLocalFile();
    const std::optional<MediaInfo> info = MediaInfo::read(input, MediaInfo::Detail::headers);
    arguments << "-c:a" << (container == QLatin1String("webm") ? "libopus" : "aac");
    // AAC refuses sound decoded as a bare count of channels (Speex), and names only some layouts.
    QList<int> tracks;
    for (int i = 0; info && container != QLatin1String("webm") && i < int(info->audioTracks.size()); ++i)
        tracks << i;
    arguments << FFmpegArguments::aacChannelArguments(info, tracks);
    arguments << QFileInfo(output).absoluteFilePath();
    ToolProcess tool;
    tool.setProgram(context.ffmpegPath);
    tool.setArguments(arguments);
    if (std::optional<Failure> cut = CutVideoCheck::inputFailure(*job, context.cancel))
        return cut;
    if (context.isCancelled())
        return cancelled();
    ToolProcess::RunOptions options = JobProgress::attach(job, context, info);
    options.timeoutMs = timeoutFor(options.duration);
    options.ffmpegMemoryLimitBytes = ffmpegMemoryLimit(info);
    std::optional<Failure> error = tool.run(options);
    if (!error && tool.crashed())
        error = crashedTool(tool.program());
    else if (!error && tool.exitCode() != 0)
        error = FailureCause::ofTool({tool.lastProgram(), tool.lastArguments(), tool.exitCode(), tool.lastMessages()},
                                     input, output, context.cancel);
    if (error) {
        QFile::remove(output);
        return error;
    }
    if (fileSize(output).value_or(0) <= 0) {
        QFile::remove(output);
        return failure(FailureKind::transparency, tr("The video could not be exported with its transparency"));
    }
    if (std::optional<Failure> cut = CutVideoCheck::outputFailure(*job, output, info)) {
        QFile::remove(output);
        return cut;
    }
    return std::nullopt;
}

// Whether a video has sound is its own file's answer, read as the job runs: the
// window's flag covers all its videos at once and may not be known yet, and links
// always say "audio". A wrong "silent" would drop the sound; a wrong "audio" would
// give ffmpeg an audio map or trim branch that matches nothing.
static void takeAudioFromInput(Job &job, const std::optional<MediaInfo> &info)
{
    const OutputType type = job.outputType();
    const OutputType::Video *video = type.video();
    if (!video)
        return;
    const bool hasAudio
        = info ? !info->audioTracks.isEmpty() : MediaProbes::hasAudioTrack(job.inputFileURL().toLocalFile());
    if (hasAudio == video->hasAudio)
        return;
    OutputType::Video corrected = *video;
    corrected.hasAudio = hasAudio;
    job.setOutputType(OutputType(corrected));
}

// A file that states its streams and no picture among them (sound in a video's
// container) has nothing a video or GIF route makes smaller: it is refused
// before any tool runs. Its sound alone still goes to MP3.
static std::optional<Failure> noPicture(const Job &job, const std::optional<MediaInfo> &info)
{
    const OutputType type = job.outputType();
    const bool picture = type.kind() == OutputType::Kind::gif
        || (type.kind() == OutputType::Kind::video && type.video()->videoFormat != VideoFormat::mp3);
    if (!picture || !info || info->hasVideo)
        return std::nullopt;
    return failure(FailureKind::noPicture,
                   QCoreApplication::translate("JobProcessor", "“%1” holds no picture to compress or convert")
                       .arg(QFileInfo(usersFile(job)).fileName()));
}

namespace {

// Inputs shorter than this are encoded whole at once: a second encode of them
// costs less than a sample and a wrong guess.
constexpr double kSampledFromSeconds = 20;
constexpr double kSampleSeconds = 4;
// Video streams leaner than this many bits per pixel may not shrink at the chosen quality.
constexpr double kLeanBitsPerPixel = 0.2;

} // namespace

void JobProcessor::lowerQualityFromSample(Job &job, const RunContext &context, const std::optional<MediaInfo> &info)
{
    const QString input = job.inputFileURL().toLocalFile();
    const OutputType requested = job.outputType();
    const OutputType::Video *video = requested.video();
    const std::optional<qint64> inputSize = job.inputFileSize();
    if (!video || video->videoFormat == VideoFormat::mp3 || video->videoQuality.kind() == VideoQuality::Kind::fileSize
        || (video->startTime && video->endTime) || !info || !info->hasVideo || !inputSize)
        return;
    const double duration = MediaProbes::mediaDuration(input, info);
    const double pixels = info->videoSize.width() * info->videoSize.height() * info->frameRate.value_or(0) * duration;
    // The sound is left out on both sides: the output may copy it, re-encode it
    // larger or much smaller, and either would drown a lean picture's figures.
    const qint64 audioBytes = info->audioTracks.isEmpty() ? 0 : MediaProbes::audioTrackByteSize(input, info);
    const double videoBytes = double(*inputSize - audioBytes);
    if (duration < kSampledFromSeconds || pixels <= 0 || videoBytes <= 0 || videoBytes * 8 / pixels > kLeanBitsPerPixel)
        return;
    QTemporaryDir folder;
    if (!folder.isValid())
        return;
    const QString sample = folder.filePath("sample." + pathExtension(job.outputFileURL().toLocalFile()));
    // The same command line over a few seconds from the middle, picture only, one
    // quality step after another.
    for (;;) {
        const std::unique_ptr<ToolProcess> full = CommandlineHelper::makeProcess(job, context, info);
        QStringList arguments = full->arguments();
        const qsizetype in = arguments.indexOf(QStringLiteral("-i"));
        if (full->error() || full->frameExtraction() || in < 0 || arguments.isEmpty())
            return;
        arguments.insert(in, QStringLiteral("-t"));
        arguments.insert(in + 1, QString::number(kSampleSeconds));
        arguments.insert(in, QStringLiteral("-ss"));
        arguments.insert(in + 1, QString::number((duration - kSampleSeconds) / 2));
        arguments.last() = sample;
        arguments.insert(arguments.size() - 1, QStringLiteral("-an"));
        QProcess process;
        process.setProgram(full->program());
        process.setArguments(arguments);
        if (run(process, context, kSampleSeconds, {}, {}, ffmpegMemoryLimit(info)) || context.isCancelled())
            return;
        const double expected = double(fileSize(sample).value_or(0)) * duration / kSampleSeconds;
        QFile::remove(sample);
        // A whole encode that the sample says will not be smaller would only be
        // thrown away for the step below: that step is taken now. The whole
        // encode's size is still checked, so a sample that erred costs a retry.
        if (expected <= 0 || expected < videoBytes)
            return;
        const OutputType type = job.outputType();
        const VideoQuality quality = type.video()->videoQuality;
        const std::optional<VideoQuality> lower = quality.lowerStep();
        if (!lower || *lower == quality)
            return;
        OutputType lowerType = type;
        lowerType.setVideoQuality(*lower);
        job.setOutputType(lowerType);
    }
}

std::optional<Failure>
JobProcessor::runExternalProgram(const std::shared_ptr<Job> &job, bool retry, const RunContext &context, bool *lowered)
{
    // A cut input fails before any tool makes something of what is left.
    if (std::optional<Failure> cut = CutVideoCheck::inputFailure(*job, context.cancel))
        return cut;
    if (context.isCancelled())
        return cancelled();
    const QString input = job->inputFileURL().toLocalFile();
    // One probe of the input per attempt, handed to every step that asks about it.
    std::optional<MediaInfo> info;
    if (CommandlineHelper::readsMedia(job->outputType()))
        info = MediaInfo::read(input, MediaInfo::Detail::headers);
    takeAudioFromInput(*job, info);
    if (std::optional<Failure> soundOnly = noPicture(*job, info))
        return soundOnly;
    // A long video that will not shrink at its quality starts lower rather than encoding twice.
    if (!retry && job->outputType().kind() == OutputType::Kind::video) {
        job->setStatus(tr("Preparing"));
        lowerQualityFromSample(*job, context, info);
    }
    const std::unique_ptr<ToolProcess> process = CommandlineHelper::makeProcess(*job, context, info);
    // A tool that would need more memory than it may take is not started at all.
    if (const std::optional<Failure> refused = process->error(); refused && refused->kind == FailureKind::tooLarge)
        return refused;
    if (job->outputType().kind() == OutputType::Kind::gifCompress)
        process->keepFrames();
    if (std::shared_ptr<ExtractedFrames> frames = std::exchange(framesForRetry, nullptr); frames && retry)
        process->reuseFrames(std::move(frames));
    const OutputType type = job->outputType();
    const QString output = job->outputFileURL().toLocalFile();
    ToolProcess::RunOptions options = JobProgress::attach(job, context, info, process->tellsProgress());
    options.timeoutMs = s_timeoutMs;
    options.ffmpegMemoryLimitBytes = ffmpegMemoryLimit(info);
    if (type.kind() == OutputType::Kind::image)
        options.ffmpegMemoryLimitBytes = stillMemoryLimit(input);

    if (retry)
        job->setStatus(tr("Retrying"));
    else if (type.kind() == OutputType::Kind::video && options.progress)
        job->setStatus(tr("Preparing")); // until the first progress says "Compressing"
    else if (type.kind() == OutputType::Kind::gif || type.kind() == OutputType::Kind::gifCompress)
        job->setStatus(tr("Converting"));
    else
        job->setStatus(tr("Compressing"));

    std::optional<Failure> error = process->run(options);
    job->setStatus(tr("Finished"));

    if (!error) {
        // A tool that died (a signal) may leave a truncated file that looks like a result.
        // The phase that died names it: the frame phase's ffmpeg, or the encoder.
        if (process->crashed()) {
            QFile::remove(output);
            return crashedTool(process->lastProgram());
        }
        // pngquant writes nothing when it cannot do better (98) or not well enough (99):
        // its input stands as the output, and the keep-original rule takes over.
        const bool pngquantNoBetter = type.kind() == OutputType::Kind::image
            && CommandlineHelper::isToolPath(process->program(), "pngquant")
            && (process->exitCode() == 98 || process->exitCode() == 99);
        if (pngquantNoBetter && !QFileInfo::exists(output)) {
            const std::optional<QUrl> resized = job->resizedPNGTempURL();
            QFile::copy(resized ? resized->toLocalFile() : input, output);
        }
        // A tool that says it failed leaves no result, whatever it wrote: Ghostscript
        // leaves part of a PDF behind.
        if (!pngquantNoBetter && process->exitCode() != 0) {
            const Failure settled
                = process->error() ? *process->error() : failedTool(*process, process->exitCode(), *job, context);
            QFile::remove(output);
            return settled;
        }
        const std::optional<qint64> outputSize = fileSize(output);
        // A program that ran but left nothing (a full disk, a folder in the way) failed,
        // whatever it told its exit status.
        if (!outputSize || *outputSize == 0) {
            const Failure settled
                = process->error() ? *process->error() : failedTool(*process, std::nullopt, *job, context);
            if (outputSize)
                QFile::remove(output);
            return settled;
        }
        if (context.isCancelled())
            return process->error();
        // ffmpeg drops what it cannot decode and calls the rest done.
        if (std::optional<Failure> cut = CutVideoCheck::outputFailure(*job, output, info)) {
            QFile::remove(output);
            return cut;
        }

        // A video or an animated GIF that did not shrink runs again one quality step
        // lower. A still GIF is a picture: like other images it keeps its original
        // rather than losing colours (only animations go through gifski's frames).
        const std::optional<VideoQuality> quality = type.videoQuality();
        const bool retryable
            = (type.kind() == OutputType::Kind::video && quality && quality->kind() != VideoQuality::Kind::fileSize)
            || (type.kind() == OutputType::Kind::gifCompress && process->frameExtraction()
                && !process->frameExtraction()->firstOnly);
        // Without a known input size every output would look "not smaller": no retry then.
        const std::optional<qint64> inputSize = job->inputFileSize();
        if (retryable && inputSize && outputSize && *outputSize >= *inputSize) {
            const std::optional<VideoQuality> lower = quality->lowerStep();
            // gifski knows fewer levels than the ladder: a step that is no lower for it is not taken.
            const bool gif = type.kind() == OutputType::Kind::gifCompress;
            const bool lowerForTool = lower
                && (gif ? CommandlineHelper::gifskiQuality(*lower) < CommandlineHelper::gifskiQuality(*quality)
                        : !(*lower == *quality));
            if (lowerForTool) {
                OutputType lowerType = type;
                lowerType.setVideoQuality(*lower);
                job->setOutputType(lowerType);
                QFile::remove(output);
                if (gif)
                    framesForRetry = process->extractedFrames();
                *lowered = true;
                return std::nullopt;
            }
        }
    }
    if (process->error())
        return process->error();
    return error;
}

static void writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

// A metadata copy that did not happen is said in the log: for a format that takes
// none, once a run of the program (every such output loses it alike); any other
// failure for each input that could hold metadata.
static void
reportMetadataCopy(const QString &input, const QString &output, const std::optional<MetadataCopyError> &error)
{
    if (!error || (error->code == MetadataCopyError::CannotOpenImages && !ImageMetadata::knowsFormat(input)))
        return;
    if (error->code != MetadataCopyError::OutputCannotHoldIt) {
        qInfo("Warning: the metadata of \"%s\" was not copied into its output: %s", qPrintable(input),
              qPrintable(error->description));
        return;
    }
    const QString format = QFileInfo(output).suffix().toUpper();
    static QMutex mutex;
    static QSet<QString> reported; // guarded by mutex: the queues' workers report side by side
    {
        QMutexLocker locker(&mutex);
        if (reported.contains(format))
            return;
        reported.insert(format);
    }
    qInfo("Warning: image metadata cannot be written into %s files: \"%s\" and later %s outputs keep none of their "
          "input's metadata",
          qPrintable(format), qPrintable(input), qPrintable(format));
}

void JobProcessor::applyImagePostSteps(Job &job, const RunContext &context)
{
    const OutputType::Image image = *job.outputType().image();
    const bool sizeTarget = image.imageQuality == ImageQuality::fileSize && image.targetFileSize > 0;
    // A converted HEIC or DNG is read through a JPEG copy that carries none of its
    // metadata, profile or density: those come from the user's file.
    const QString input = job.tmpInputFileURL().value_or(job.inputFileURL()).toLocalFile();
    const QString output = job.outputFileURL().toLocalFile();
    if (context.retainImageMetadata && !sizeTarget)
        reportMetadataCopy(input, output, copyImageMetadata(input, output));
    if (context.preserveColorProfile && !sizeTarget && QFileInfo::exists(output)) {
        if (const std::optional<QByteArray> profile = readICCProfile(input)) {
            if (const std::optional<QByteArray> bytes = readAll(output)) {
                if (const std::optional<QByteArray> embedded = embedICCProfile(*bytes, *profile))
                    writeAtomically(output, *embedded);
            }
        }
    }
    if (QFileInfo::exists(output)) {
        if (const std::optional<ImageDensity> density = readImageDPI(input)) {
            if (const std::optional<QByteArray> bytes = readAll(output)) {
                const std::optional<QByteArray> embedded = embedDPI(*bytes, density->dpiX, density->dpiY);
                if (embedded && *embedded != *bytes)
                    writeAtomically(output, *embedded);
            }
        }
    }
}
