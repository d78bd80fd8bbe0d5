#include "platform/readerclient.h"

#include "platform/mediainfostream.h"
#include "platform/pdfpages.h"
#include "platform/pdfstructurestream.h"

#include "platform/readerbudget.h"
#include "platform/readerprocess.h"
#include "platform/readerrequest.h"
#include "platform/readerscope.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QMutex>
#include <QScopeGuard>
#include <QTranslator>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
constexpr const char *kProgramName = "tidalbyte-reader";
// Readers kept waiting beyond those in use: the previews run up to four at once.
constexpr size_t kIdleReaders = 4;
// A reader that waited this long for its next request ends: it holds its
// libraries and what its allocator kept, and a window's its share of the budget.
constexpr int kIdleMs = 10000;

std::atomic_bool isReader = false;
std::atomic<qint64> memoryLimit = ReaderClient::defaultMemoryLimitBytes;
std::atomic_int processorLimit = ReaderClient::defaultProcessorSeconds;
std::atomic<quint64> requestsSent = 0;

// A reader process with the memory it was started with: a window's holds its
// share of the windows' budget as long as it lives.
struct Reader
{
    ReaderBudget::Lease lease; // given back only once the process below has ended
    std::unique_ptr<ReaderProcess> process;
    qint64 limit = 0;
    bool window = false;
    QDeadlineTimer idleUntil;
};

// Never destroyed: the thread that ends idle readers may run while the program exits.
struct IdleReaders
{
    QMutex mutex;
    QWaitCondition changed;
    std::vector<Reader> readers; // oldest first
    bool reaping = false;
};

IdleReaders &idle()
{
    static IdleReaders *made = new IdleReaders;
    return *made;
}

// Ends the readers that waited their time, until the program ends.
void reapIdleReaders()
{
    IdleReaders &all = idle();
    for (;;) {
        std::vector<Reader> expired;
        {
            QMutexLocker locker(&all.mutex);
            all.changed.wait(&all.mutex, 1000);
            for (auto it = all.readers.begin(); it != all.readers.end();) {
                if (it->idleUntil.hasExpired()) {
                    expired.push_back(std::move(*it));
                    it = all.readers.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Ended outside the lock: each waits for its process to go.
    }
}

std::optional<Reader> takeIdleReader(bool window, qint64 limit)
{
    IdleReaders &all = idle();
    QMutexLocker locker(&all.mutex);
    for (auto it = all.readers.rbegin(); it != all.readers.rend(); ++it) {
        if (it->window == window && it->limit == limit) {
            Reader reader = std::move(*it);
            all.readers.erase(std::next(it).base());
            return reader;
        }
    }
    return std::nullopt;
}

void keepIdleReader(Reader reader)
{
    // A window's reader that others wait for gives its share to them.
    if (reader.window && ReaderBudget::hasWaiters())
        return;
    std::optional<Reader> dropped;
    IdleReaders &all = idle();
    QMutexLocker locker(&all.mutex);
    if (!all.reaping) {
        all.reaping = true;
        std::thread(reapIdleReaders).detach();
    }
    reader.idleUntil = QDeadlineTimer(kIdleMs);
    all.readers.push_back(std::move(reader));
    if (all.readers.size() > kIdleReaders) {
        dropped = std::move(all.readers.front());
        all.readers.erase(all.readers.begin());
    }
    locker.unlock();
}

// Ends the window's reader that waited longest; false when none waits.
bool endIdleWindowReader()
{
    std::optional<Reader> ended;
    IdleReaders &all = idle();
    QMutexLocker locker(&all.mutex);
    const auto it = std::find_if(all.readers.begin(), all.readers.end(), [](const Reader &r) { return r.window; });
    if (it == all.readers.end())
        return false;
    ended = std::move(*it);
    all.readers.erase(it);
    locker.unlock();
    return true;
}

// The locale and this program's catalogue for it, so that the reader's texts
// come in the language the program speaks.
QByteArray hello()
{
    const QLocale locale;
    QByteArray catalogue;
    QTranslator probe;
    if (probe.load(locale, QStringLiteral("tidalbyte"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        QFile file(probe.filePath());
        if (file.open(QIODevice::ReadOnly))
            catalogue = file.readAll();
    }
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << locale.name() << catalogue;
    return message;
}

std::unique_ptr<ReaderProcess> startReader(qint64 limit)
{
    QString error;
    auto reader = ReaderProcess::start(ReaderClient::program(), limit, hello(), &error);
    if (!reader)
        std::printf("Warning: the reader process could not be started: %s\n", qPrintable(error));
    return reader;
}

// How long the program waits for one message: a reader past its processor
// time ends itself, this catches one that waits on something else.
QDeadlineTimer messageDeadline(int seconds)
{
    return QDeadlineTimer(qint64(seconds) * 2000 + 10000);
}

// A reader past a probe's own time answers that it took too long; one that does
// not by then is held in a call that time cannot end.
constexpr int kProbeGraceMs = 2000;

using Fields = std::function<void(QDataStream &)>;
using Answer = std::function<ReaderChannel::Status(ReaderChannel &)>;

// How one request is asked beyond its fields.
struct RequestOptions
{
    // Bounds the wait for the answer (a probe's own time).
    std::optional<int> timeoutMs;
    // Ends the request as the scope's cancel does.
    std::function<bool()> cancelled;
    // Stands for the reader's usual processor limit.
    std::optional<int> processorSeconds;
    // Where set, the memory a job's request may have in place of the usual limit.
    qint64 memoryBytes = 0;
    // A window's request asked again with the larger share.
    bool withMore = false;
};

// Set once a request's answer handed something on (a frame): it is not asked again.
thread_local bool answerBegun = false;
// The processor seconds the frames of the current request earned: decoding an
// animation is its route's work, not reading, and a long one would leave the
// job no time for the rest. Each frame still has the request's own time.
thread_local double framesSeconds = 0;
constexpr double kFramePixelsPerSecond = 5e6;

// Requests answered by one picture and nothing sent before it, which a
// window's reader that ran out of memory may ask once more with more.
bool asksAgainWithMore(ReaderRequest request)
{
    switch (request) {
    case ReaderRequest::read:
    case ReaderRequest::readPage:
    case ReaderRequest::svgRender:
    case ReaderRequest::preview:
    case ReaderRequest::pdfRenderPage:
    case ReaderRequest::readData:
    // Until their first frame went over.
    case ReaderRequest::readFrames:
    case ReaderRequest::readFramesScaled:
        return true;
    default:
        return false;
    }
}

bool isWindowScope(const ReaderScope *scope)
{
    return scope && scope->use() == ReaderScope::Use::window;
}

// A waiting reader with `limit`, or a new one; a window's new one waits for its
// share of the windows' budget for as long as the caller waits.
std::optional<Reader>
readerFor(qint64 limit, bool window, ReaderScope *scope, const std::function<bool()> &cancelled, ReaderStop *stop)
{
    if (std::optional<Reader> waiting = takeIdleReader(window, limit))
        return waiting;
    Reader made;
    made.limit = limit;
    made.window = window;
    if (window) {
        std::optional<ReaderBudget::Lease> lease = ReaderBudget::take(
            limit, [&] { return (scope && scope->isCancelled()) || (cancelled && cancelled()); }, endIdleWindowReader);
        if (!lease) {
            stop->reason = ReaderStop::Reason::cancelled;
            return std::nullopt;
        }
        made.lease = std::move(*lease);
    }
    made.process = startReader(limit);
    if (!made.process)
        return std::nullopt;
    return made;
}

// One request on a reader with `limit`. False when the reader ended without
// answering (or none could be had), its reason in *stop.
bool askReader(const QByteArray &message,
               const Answer &answer,
               qint64 limit,
               int seconds,
               int exempt,
               const RequestOptions &options,
               ReaderScope *scope,
               ReaderStop *stop)
{
    stop->reason = ReaderStop::Reason::crashed;
    stop->memoryLimitBytes = limit;
    std::optional<Reader> reader = readerFor(limit, isWindowScope(scope), scope, options.cancelled, stop);
    if (!reader)
        return false;
    const ReaderBudget::InUse inUse;
    ReaderProcess &process = *reader->process;
    const double before = process.processorSeconds();
    ReaderChannel &channel = process.channel();
    QDeadlineTimer deadline = messageDeadline(seconds);
    if (options.timeoutMs)
        deadline = std::min(deadline, QDeadlineTimer(qint64(std::max(*options.timeoutMs, 0)) + kProbeGraceMs));
    channel.setWaits(scope ? scope->cancel() : nullptr, deadline, options.cancelled);
    ++requestsSent;
    ReaderChannel::Status status = channel.send(message);
    if (status == ReaderChannel::Status::ok)
        status = answer(channel);
    if (status != ReaderChannel::Status::ok)
        stop->reason = process.end(status);
    // What the frames earned is never more than the request used.
    if (scope)
        scope->chargeProcessorSeconds(std::max(0.0, process.processorSeconds() - before - exempt - framesSeconds));
    if (status != ReaderChannel::Status::ok)
        return false;
    keepIdleReader(std::move(*reader));
    return true;
}

// The memory limits a request is asked with, in turn while the reader runs out of memory.
std::vector<qint64> memoryLimits(ReaderRequest request, const RequestOptions &options, bool window)
{
    if (window && options.withMore)
        return {ReaderBudget::largeWindowReaderBytes()};
    if (!window)
        return {options.memoryBytes > 0 ? options.memoryBytes : memoryLimit.load()};
    std::vector<qint64> limits {ReaderBudget::windowReaderBytes()};
    if (asksAgainWithMore(request))
        limits.push_back(ReaderBudget::largeWindowReaderBytes());
    return limits;
}

// Whether a request goes to a reader at all: not where its file already ended
// one in this scope, the scope is cancelled, or the scope's time is spent.
// Sets the stop the request has where its reader ends without answering, the
// seconds it may take and those of them not counted against the scope's reading.
bool mayAsk(
    const QString &path, const RequestOptions &options, ReaderScope *scope, ReaderStop *stop, int *seconds, int *exempt)
{
    const int usual = processorLimit;
    *seconds = options.processorSeconds.value_or(usual);
    *stop = ReaderStop {ReaderStop::Reason::crashed, path, memoryLimit, *seconds};
    // A file that already ended a reader in this job or preview ends the next one too.
    if (const std::optional<ReaderStop> earlier = scope ? scope->stopOf(path) : std::nullopt) {
        *stop = *earlier;
        return false;
    }
    if ((scope && scope->isCancelled()) || (options.cancelled && options.cancelled())) {
        stop->reason = ReaderStop::Reason::cancelled;
        if (scope)
            scope->recordStop(*stop);
        return false;
    }
    // What a large file was given beyond the usual time is its own, and not
    // counted against the job's reading.
    *exempt = std::max(0, *seconds - usual);
    if (const std::optional<double> left = scope ? scope->processorSecondsLeft() : std::nullopt) {
        // The reader's limit counts whole seconds from what it used before, so
        // a request may run up to a second past the seconds it asks for.
        const int allowed = int(*left - 1) + *exempt;
        if (allowed < *seconds) {
            *seconds = allowed;
            stop->processorSeconds = scope->processorSecondsInAll() + *exempt;
        }
        if (*seconds < 1) {
            stop->reason = ReaderStop::Reason::timeLimit;
            scope->recordStop(*stop);
            return false;
        }
    }
    return true;
}

// One request on a waiting reader or a new one; `answer` reads what comes back.
// Nothing when it was answered; otherwise why the reader ended without
// answering, kept in the thread's scope too. A job's request gets no more than
// what is left of its reading's time; a window's reader shares the windows'
// memory (ReaderBudget).
std::optional<ReaderStop> exchange(ReaderRequest request,
                                   const QString &path,
                                   const Fields &fields,
                                   const Answer &answer,
                                   const RequestOptions &options)
{
    ReaderScope *scope = ReaderScope::current();
    ReaderStop stop;
    int seconds = 0;
    int exempt = 0;
    if (!mayAsk(path, options, scope, &stop, &seconds, &exempt))
        return stop;
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << quint8(request) << path << qint32(seconds);
    if (fields)
        fields(stream);
    // A request asked while a frame is taken leaves the frames' count as it was.
    const auto outerFrames = qScopeGuard([outer = framesSeconds] { framesSeconds = outer; });
    for (const qint64 limit : memoryLimits(request, options, isWindowScope(scope))) {
        answerBegun = false;
        framesSeconds = 0;
        if (askReader(message, answer, limit, seconds, exempt, options, scope, &stop))
            return std::nullopt;
        if (stop.reason != ReaderStop::Reason::memoryLimit || answerBegun)
            break;
    }
    if (scope)
        scope->recordStop(stop);
    return stop;
}

// The fields of one answer message, read in order; a message that does not
// hold them all is no answer of the reader.
template<typename... Values> ReaderChannel::Status receiveFields(ReaderChannel &channel, Values &...values)
{
    QByteArray message;
    if (const ReaderChannel::Status status = channel.receive(&message); status != ReaderChannel::Status::ok)
        return status;
    QDataStream stream(message);
    stream.setVersion(kStreamVersion);
    (stream >> ... >> values);
    return stream.status() == QDataStream::Ok ? ReaderChannel::Status::ok : ReaderChannel::Status::closed;
}

// An answer that is a picture: what the reader said of it, then the picture itself.
struct PictureAnswer
{
    QString said;
    QImage image;
};

ReaderChannel::Status receiveAnswer(ReaderChannel &channel, PictureAnswer &answer)
{
    if (const auto status = receiveFields(channel, answer.said); status != ReaderChannel::Status::ok)
        return status;
    return channel.receiveImage(&answer.image);
}

template<typename... Values> ReaderChannel::Status receiveAnswer(ReaderChannel &channel, Values &...values)
{
    return receiveFields(channel, values...);
}

// Every request answered at once: sends the request with its `fields`, reads
// the answer into `values` (one message of fields, or a PictureAnswer).
// Nothing when the reader answered; otherwise why it ended without answering.
template<typename... Values>
std::optional<ReaderStop>
ask(ReaderRequest request, const QString &path, const Fields &fields, const RequestOptions &options, Values &...values)
{
    return exchange(
        request, path, fields, [&](ReaderChannel &channel) { return receiveAnswer(channel, values...); }, options);
}

// Requests answered by a picture and an error text.
QImage imageRequest(
    ReaderRequest request, const QString &path, const Fields &fields, QString *error, RequestOptions options = {})
{
    PictureAnswer answer;
    const std::optional<ReaderStop> stop = ask(request, path, fields, options, answer);
    // A library that could not have the memory may say no more than that the
    // picture did not decode: a window's reader asks once more with more.
    if (!stop && answer.image.isNull() && !options.withMore && isWindowScope(ReaderScope::current())
        && asksAgainWithMore(request)) {
        options.withMore = true;
        return imageRequest(request, path, fields, error, options);
    }
    if (stop) {
        answer.said = stop->text();
        answer.image = QImage();
    }
    if (error && answer.image.isNull())
        *error = answer.said;
    return answer.image;
}

// Requests answered by one field; `fallback` where the reader stopped.
template<typename Value>
Value valueRequest(ReaderRequest request,
                   const QString &path,
                   const Fields &fields,
                   Value fallback,
                   const RequestOptions &options = {})
{
    Value value {};
    return ask(request, path, fields, options, value) ? fallback : value;
}

// Requests answered by whether there is a value, the value and an error;
// nothing, the reason as the error, where there is none or the reader stopped.
// `accept` may refuse a value no reader of ours gives.
template<typename Value>
std::optional<Value> optionalRequest(ReaderRequest request,
                                     const QString &path,
                                     const Fields &fields,
                                     QString *error,
                                     const RequestOptions &options = {},
                                     const std::function<bool(const Value &)> &accept = {})
{
    bool known = false;
    Value value {};
    QString said;
    if (const std::optional<ReaderStop> stop = ask(request, path, fields, options, known, value, said))
        said = stop->text();
    else if (known && (!accept || accept(value)))
        return value;
    if (error)
        *error = said;
    return std::nullopt;
}

// A frame as readFrames hands it on, and the answer that goes back for it.
using FrameTaker = std::function<void(const QImage &frame, int durationMs, QDataStream &answer)>;

// The frames of readFrames and its kin as they come, each answered before the
// reader decodes the next; then whether the file read and why not.
ReaderChannel::Status
receiveFrames(ReaderChannel &channel, int *loopCount, const FrameTaker &take, bool *ok, QString *said)
{
    for (;;) {
        quint8 mark = 0;
        qint32 loops = 0;
        ReaderChannel::Status status = receiveFields(channel, mark, loops);
        if (status != ReaderChannel::Status::ok)
            return status;
        if (ReaderFrameMark(mark) == ReaderFrameMark::end)
            return receiveFields(channel, *ok, *said);
        if (ReaderFrameMark(mark) != ReaderFrameMark::frame)
            return ReaderChannel::Status::closed;
        qint32 duration = 0;
        QImage frame;
        status = receiveFields(channel, duration);
        if (status == ReaderChannel::Status::ok)
            status = channel.receiveImage(&frame);
        if (status != ReaderChannel::Status::ok)
            return status;
        if (frame.isNull())
            return ReaderChannel::Status::closed;
        if (loopCount)
            *loopCount = loops;
        answerBegun = true;
        framesSeconds += double(frame.width()) * frame.height() / kFramePixelsPerSecond;
        QByteArray answer;
        QDataStream stream(&answer, QIODevice::WriteOnly);
        stream.setVersion(kStreamVersion);
        take(frame, duration, stream);
        // The time the caller took with the frame is not the reader's.
        ReaderScope *scope = ReaderScope::current();
        channel.setWaits(scope ? scope->cancel() : nullptr, messageDeadline(processorLimit));
        if (const auto sent = channel.send(answer); sent != ReaderChannel::Status::ok)
            return sent;
    }
}

bool frameRequest(ReaderRequest request,
                  const QString &path,
                  const Fields &fields,
                  int *loopCount,
                  const FrameTaker &take,
                  QString *error)
{
    bool ok = false;
    QString said;
    const auto frames = [&](ReaderChannel &channel) { return receiveFrames(channel, loopCount, take, &ok, &said); };
    if (const std::optional<ReaderStop> stop = exchange(request, path, fields, frames, {})) {
        ok = false;
        said = stop->text();
    }
    if (!ok && error)
        *error = said;
    return ok;
}

} // namespace
bool ReaderClient::forwards()
{
    if (isReader)
        return false;
    static const bool found = [] {
        if (!program().isEmpty())
            return true;
        std::printf("Warning: %s was not found beside the program; images are read in the program itself\n",
                    kProgramName);
        std::fflush(stdout);
        return false;
    }();
    return found;
}

void ReaderClient::becomeReader()
{
    isReader = true;
}

QString ReaderClient::program()
{
    const QString name = QString::fromLatin1(kProgramName);
    const QString here = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    QStringList candidates {QDir(here).filePath(name),
                            QDir(here).filePath(QStringLiteral("../libexec/tidalbyte/") + name)};
#ifdef TIDALBYTE_READER_BUILD_PATH
    // Test and benchmark programs live in folders of their own under the build.
    candidates << QStringLiteral(TIDALBYTE_READER_BUILD_PATH);
#endif
    for (const QString &candidate : std::as_const(candidates)) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isExecutable())
            return file.canonicalFilePath();
    }
    return {};
}

void ReaderClient::setLimits(qint64 memoryLimitBytes, int processorSeconds)
{
    memoryLimit = memoryLimitBytes;
    processorLimit = processorSeconds;
}

qint64 ReaderClient::memoryLimitBytes()
{
    return memoryLimit;
}

int ReaderClient::processorSeconds()
{
    return processorLimit;
}

void ReaderClient::endIdleReaders()
{
    std::vector<Reader> ending;
    IdleReaders &all = idle();
    QMutexLocker locker(&all.mutex);
    ending.swap(all.readers);
    locker.unlock();
}

int ReaderClient::idleReaders()
{
    IdleReaders &all = idle();
    QMutexLocker locker(&all.mutex);
    return int(all.readers.size());
}

quint64 ReaderClient::requestsMade()
{
    return requestsSent;
}

QImage ReaderClient::read(const QString &path, QString *error)
{
    return imageRequest(ReaderRequest::read, path, {}, error);
}

QImage ReaderClient::readPage(const QString &path, int index, QString *error)
{
    return imageRequest(
        ReaderRequest::readPage, path, [&](QDataStream &stream) { stream << qint32(index); }, error);
}

int ReaderClient::imageCount(const QString &path)
{
    return valueRequest<qint32>(ReaderRequest::imageCount, path, {}, 0);
}

bool ReaderClient::isAnimation(const QString &path)
{
    return valueRequest<bool>(ReaderRequest::isAnimation, path, {}, false);
}

std::optional<QSize> ReaderClient::pixelSize(const QString &path, ImageDecoder::Orientation orientation)
{
    bool known = false;
    QSize size;
    if (ask(
            ReaderRequest::pixelSize, path, [&](QDataStream &stream) { stream << qint32(orientation); }, {}, known,
            size)
        || !known)
        return std::nullopt;
    return size;
}

ImageDecoder::Alpha ReaderClient::alpha(const QString &path)
{
    const qint32 alpha = valueRequest<qint32>(ReaderRequest::alpha, path, {}, qint32(ImageDecoder::Alpha::unknown));
    switch (ImageDecoder::Alpha(alpha)) {
    case ImageDecoder::Alpha::absent:
    case ImageDecoder::Alpha::present:
        return ImageDecoder::Alpha(alpha);
    case ImageDecoder::Alpha::unknown:
        break;
    }
    return ImageDecoder::Alpha::unknown;
}

QByteArray ReaderClient::embeddedICCProfile(const QString &path)
{
    return valueRequest<QByteArray>(ReaderRequest::embeddedICCProfile, path, {}, {});
}

std::optional<QString> ReaderClient::openingRefusal(const QString &path)
{
    bool refused = false;
    QString refusal;
    // A file that ends its reader is not opened either.
    if (const std::optional<ReaderStop> stop = ask(ReaderRequest::openingRefusal, path, {}, {}, refused, refusal))
        return stop->text();
    return refused ? std::optional<QString>(refusal) : std::nullopt;
}

bool ReaderClient::readFrames(const QString &path,
                              int *loopCount,
                              const std::function<bool(const QImage &, int)> &take,
                              QString *error)
{
    return frameRequest(
        ReaderRequest::readFrames, path, {}, loopCount,
        [&](const QImage &frame, int durationMs, QDataStream &answer) { answer << take(frame, durationMs); }, error);
}

std::optional<QSizeF> ReaderClient::svgSize(const QString &path, QString *error, bool *tooLarge)
{
    bool loaded = false;
    QSizeF size;
    QString said;
    bool large = false;
    const std::optional<ReaderStop> stop = ask(ReaderRequest::svgLoad, path, {}, {}, loaded, size, said, large);
    if (stop) {
        said = stop->text();
        large = stop->reason == ReaderStop::Reason::memoryLimit;
    }
    if (tooLarge)
        *tooLarge = !loaded && large;
    if (loaded && !stop)
        return size;
    if (error)
        *error = said;
    return std::nullopt;
}

QImage ReaderClient::svgRender(const QString &path, QSize pixelSize, bool opaqueWhite, QString *error)
{
    return imageRequest(
        ReaderRequest::svgRender, path, [&](QDataStream &stream) { stream << pixelSize << opaqueWhite; }, error);
}

QImage ReaderClient::preview(const QString &path, QSize box, bool fillBox)
{
    return imageRequest(
        ReaderRequest::preview, path, [&](QDataStream &stream) { stream << box << fillBox; }, nullptr);
}

namespace {

// MediaInfo's requests send their time limit after their own fields, and it bounds the wait too.
template<typename Value>
std::optional<Value> probeRequest(ReaderRequest request,
                                  const QString &path,
                                  const Fields &fields,
                                  QString *error,
                                  int timeoutMs,
                                  const std::function<bool()> &cancelled = {})
{
    const auto withTime = [&](QDataStream &stream) {
        if (fields)
            fields(stream);
        stream << qint32(timeoutMs);
    };
    return optionalRequest<Value>(request, path, withTime, error, {.timeoutMs = timeoutMs, .cancelled = cancelled});
}

} // namespace

std::optional<MediaInfo>
ReaderClient::mediaRead(const QString &path, MediaInfo::Detail detail, QString *error, int timeoutMs)
{
    return probeRequest<MediaInfo>(
        ReaderRequest::mediaRead, path, [&](QDataStream &stream) { stream << qint32(detail); }, error, timeoutMs);
}

QImage ReaderClient::mediaFrameAt(const QString &path, double seconds, QString *error, int timeoutMs)
{
    QImage image = imageRequest(ReaderRequest::mediaFrameAt, path,
                                [&](QDataStream &stream) { stream << seconds << qint32(timeoutMs); }, error,
                                {.timeoutMs = timeoutMs});
    if (!image.isNull()) {
        // A video frame states no resolution: it has this process's default, as one decoded here would.
        const QImage local(1, 1, image.format());
        image.setDotsPerMeterX(local.dotsPerMeterX());
        image.setDotsPerMeterY(local.dotsPerMeterY());
    }
    return image;
}

std::optional<MediaInfo::IndexReach> ReaderClient::mediaIndexReach(const QString &path,
                                                                   qint64 end,
                                                                   QString *error,
                                                                   int timeoutMs,
                                                                   std::optional<qint64> readUpTo,
                                                                   const std::function<bool()> &cancelled)
{
    return probeRequest<MediaInfo::IndexReach>(
        ReaderRequest::mediaIndexReach, path,
        [&](QDataStream &stream) { stream << end << readUpTo.has_value() << readUpTo.value_or(0); }, error, timeoutMs,
        cancelled);
}

std::optional<MediaInfo::TrackSpan>
ReaderClient::mediaTrackSpan(const QString &path, MediaInfo::Track track, QString *error, int timeoutMs)
{
    return probeRequest<MediaInfo::TrackSpan>(
        ReaderRequest::mediaTrackSpan, path, [&](QDataStream &stream) { stream << qint32(track); }, error, timeoutMs);
}

std::optional<MediaInfo::TrackSpan>
ReaderClient::mediaDecodedSoundSpan(const QString &path, QString *error, int timeoutMs)
{
    return probeRequest<MediaInfo::TrackSpan>(ReaderRequest::mediaDecodedSoundSpan, path, {}, error, timeoutMs);
}

std::optional<bool> ReaderClient::mediaDecodesBeyond(
    const QString &path, MediaInfo::Track track, double seconds, QString *error, int timeoutMs)
{
    return probeRequest<bool>(
        ReaderRequest::mediaDecodesBeyond, path, [&](QDataStream &stream) { stream << qint32(track) << seconds; },
        error, timeoutMs);
}

bool ReaderClient::readFramesScaled(const QString &path,
                                    QSize box,
                                    int *loopCount,
                                    const std::function<bool(const QImage &, int, QSize *)> &take,
                                    QString *error)
{
    return frameRequest(
        ReaderRequest::readFramesScaled, path, [&](QDataStream &stream) { stream << box; }, loopCount,
        [&](const QImage &frame, int durationMs, QDataStream &answer) {
            const bool more = take(frame, durationMs, &box);
            answer << more << box;
        },
        error);
}

bool ReaderClient::takesSoundOf(const QString &inputPath, const QString &outputPath)
{
    return valueRequest<bool>(
        ReaderRequest::takesSoundOf, inputPath, [&](QDataStream &stream) { stream << outputPath; }, false);
}

namespace {

using Command = VideoDecoder::Command;

// One piece of a playing video, asked for with `command`.
ReaderChannel::Status receiveUnit(ReaderChannel &channel, const Command &command, VideoDecoder::Unit *unit)
{
    // The time the caller took before asking is not the reader's.
    ReaderScope *scope = ReaderScope::current();
    channel.setWaits(scope ? scope->cancel() : nullptr, messageDeadline(processorLimit));
    QByteArray message;
    QDataStream fields(&message, QIODevice::WriteOnly);
    fields.setVersion(kStreamVersion);
    fields << quint8(command.op) << command.seconds << command.box;
    ReaderChannel::Status status = channel.send(message);
    quint8 kind = 0;
    if (status == ReaderChannel::Status::ok)
        status = receiveFields(channel, kind, unit->seconds, unit->sound);
    if (status != ReaderChannel::Status::ok)
        return status;
    unit->kind = VideoDecoder::Unit::Kind(kind);
    switch (unit->kind) {
    case VideoDecoder::Unit::Kind::picture:
        return channel.receiveImage(&unit->picture);
    case VideoDecoder::Unit::Kind::sound:
    case VideoDecoder::Unit::Kind::end:
        return status;
    }
    return ReaderChannel::Status::closed;
}

} // namespace

bool ReaderClient::playVideo(const QString &path,
                             const std::function<Command(const VideoDecoder::Stream &)> &opened,
                             const std::function<Command(VideoDecoder::Unit &)> &take,
                             QString *error)
{
    VideoDecoder::Stream stream;
    bool stopped = false;
    const auto play = [&](ReaderChannel &channel) {
        qint32 sampleRate = 0;
        qint32 channels = 0;
        ReaderChannel::Status status = receiveFields(channel, stream.ok, stream.error, stream.seconds, stream.size,
                                                     stream.hasSound, sampleRate, channels);
        stream.sampleRate = sampleRate;
        stream.channels = channels;
        if (status != ReaderChannel::Status::ok || !stream.ok)
            return status;
        for (Command command = opened(stream); command.op != Command::Op::stop;) {
            VideoDecoder::Unit unit;
            if (status = receiveUnit(channel, command, &unit); status != ReaderChannel::Status::ok)
                return status;
            command = take(unit);
        }
        // The reader goes with what it decoded: ended, as a cancel ends it.
        stopped = true;
        return ReaderChannel::Status::cancelled;
    };
    if (const std::optional<ReaderStop> stop = exchange(ReaderRequest::playVideo, path, {}, play, {})) {
        if (stopped)
            return true;
        if (error)
            *error = stop->text();
        return false;
    }
    if (!stream.ok && error)
        *error = stream.error;
    return stream.ok;
}

namespace {

// libqpdf's work grows with the file: parsing the content of pages without text
// to its end, hashing attachments, writing every stream. libqpdf parses some
// 5 MB of operators a second, and content deflates to a fifth of it or less,
// so two seconds more for each MB of the file let a large map or drawing of
// vectors through; a small crafted file that walks for ever still ends near
// the usual limit.
int pdfProcessorSeconds(const QStringList &paths)
{
    constexpr qint64 kBytesPerSecond = qint64(1) << 19;
    qint64 bytes = 0;
    for (const QString &path : paths)
        bytes += std::max<qint64>(0, QFileInfo(path).size());
    return int(std::min<qint64>(processorLimit + bytes / kBytesPerSecond, std::numeric_limits<int>::max()));
}

// PDFStructure's requests: a set `cancel` ends the reader as the scope's cancel
// does; those that read a whole file have the time of its size.
RequestOptions pdfOptions(const std::atomic_bool *cancel, std::optional<int> seconds = std::nullopt)
{
    RequestOptions options {.processorSeconds = seconds};
    if (cancel)
        options.cancelled = [cancel] { return cancel->load(); };
    return options;
}

// The reader rewrites a file through a hidden one beside it (".name.XXXXXX", as
// PDFStructure names it); a reader that ended mid-write left that behind.
void removeRewriteLeftBy(const QString &path)
{
    const QFileInfo target(path);
    const QString prefix = QStringLiteral(".") + target.fileName() + QLatin1Char('.');
    QDir folder = target.absoluteDir();
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QStringView suffix = QStringView(entry).mid(prefix.size());
        if (entry.startsWith(prefix) && suffix.size() == 6
            && std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            folder.remove(entry);
    }
}

// The rewrites of `path` from `source`: true where the reader wrote it.
bool pdfWrite(ReaderRequest request,
              const QString &source,
              const QString &path,
              QString *error,
              const std::atomic_bool *cancel,
              bool throughHiddenFile)
{
    bool ok = false;
    QString said;
    const std::optional<ReaderStop> stop = ask(
        request, source, [&](QDataStream &stream) { stream << path; },
        pdfOptions(cancel, pdfProcessorSeconds({source, path})), ok, said);
    if (stop) {
        if (throughHiddenFile)
            removeRewriteLeftBy(path);
        said = stop->text();
        ok = false;
    }
    if (!ok && error)
        *error = said;
    return ok;
}

} // namespace

PDFStructure::Facts ReaderClient::pdfRead(const QString &path, const std::atomic_bool *cancel)
{
    PDFStructure::Facts facts;
    if (ask(ReaderRequest::pdfRead, path, {}, pdfOptions(cancel, pdfProcessorSeconds({path})), facts))
        return PDFStructure::Facts();
    return facts;
}

std::optional<int> ReaderClient::pdfPageCount(const QString &path, const std::atomic_bool *cancel)
{
    bool known = false;
    qint32 count = 0;
    if (ask(ReaderRequest::pdfPageCount, path, {}, pdfOptions(cancel), known, count) || !known)
        return std::nullopt;
    return count;
}

bool ReaderClient::pdfIsPlainPageTree(const QString &path, int deepest, const std::atomic_bool *cancel)
{
    bool plain = false;
    const Fields fields = [&](QDataStream &stream) { stream << qint32(deepest); };
    return !ask(ReaderRequest::pdfIsPlainPageTree, path, fields, pdfOptions(cancel), plain) && plain;
}

bool ReaderClient::pdfIsCut(const QString &path)
{
    bool cut = false;
    return !ask(ReaderRequest::pdfIsCut, path, {}, {}, cut) && cut;
}

std::optional<QList<bool>> ReaderClient::pdfPagesDrawingText(const QString &path, const std::atomic_bool *cancel)
{
    bool known = false;
    QList<bool> pages;
    if (ask(ReaderRequest::pdfPagesDrawingText, path, {}, pdfOptions(cancel, pdfProcessorSeconds({path})), known, pages)
        || !known)
        return std::nullopt;
    return pages;
}

bool ReaderClient::pdfCarryOver(const QString &source,
                                const QString &path,
                                QString *error,
                                const std::atomic_bool *cancel)
{
    return pdfWrite(ReaderRequest::pdfCarryOver, source, path, error, cancel, true);
}

bool ReaderClient::pdfWriteWithOutlineTree(const QString &source,
                                           const QString &copy,
                                           const std::atomic_bool *cancel,
                                           QString *error)
{
    return pdfWrite(ReaderRequest::pdfWriteWithOutlineTree, source, copy, error, cancel, false);
}

bool ReaderClient::pdfCopyEncryption(const QString &source,
                                     const QString &path,
                                     QString *error,
                                     const std::atomic_bool *cancel)
{
    return pdfWrite(ReaderRequest::pdfCopyEncryption, source, path, error, cancel, true);
}

std::optional<QList<QSizeF>> ReaderClient::pdfPageSizes(const QString &path, QString *error)
{
    return optionalRequest<QList<QSizeF>>(ReaderRequest::pdfPageSizes, path, {}, error);
}

QImage ReaderClient::pdfRenderPage(const QString &path, int page, QSize pixelSize, QString *error)
{
    return imageRequest(
        ReaderRequest::pdfRenderPage, path, [&](QDataStream &stream) { stream << qint32(page) << pixelSize; }, error);
}

std::optional<QList<QImage>> ReaderClient::pdfPageCells(
    const QString &path, int first, int count, double dotsPerInch, int longestSide, int cellSide, QString *error)
{
    const Fields fields = [&](QDataStream &stream) {
        stream << qint32(first) << qint32(count) << dotsPerInch << qint32(longestSide) << qint32(cellSide);
    };
    // Each page's cells, no more than were asked for and no larger than a page drawn whole.
    const auto bounded = [&](const QList<QImage> &cells) {
        return cells.size() <= count && std::all_of(cells.cbegin(), cells.cend(), [](const QImage &cell) {
                   return qint64(cell.width()) * cell.height() * 4 <= PdfPages::maxRenderBytes;
               });
    };
    return optionalRequest<QList<QImage>>(ReaderRequest::pdfPageCells, path, fields, error, {}, bounded);
}

QImage ReaderClient::readData(const QByteArray &bytes, const QString &name, QSize box, QString *error)
{
    return imageRequest(
        ReaderRequest::readData, name, [&](QDataStream &stream) { stream << bytes << box; }, error);
}

QByteArray ReaderClient::imageFormat(const QString &path)
{
    return valueRequest<QByteArray>(ReaderRequest::imageFormat, path, {}, {});
}

bool ReaderClient::tiffReadsWhole(const QString &path)
{
    return valueRequest<bool>(ReaderRequest::tiffReadsWhole, path, {}, false);
}

std::optional<QByteArray> ReaderClient::metadataRead(const QString &path, QString *error)
{
    return optionalRequest<QByteArray>(ReaderRequest::metadataRead, path, {}, error);
}

bool ReaderClient::metadataKnowsFormat(const QString &path)
{
    // A file that ends its reader is one whose lost metadata is worth a word.
    return valueRequest<bool>(ReaderRequest::metadataKnowsFormat, path, {}, true);
}

namespace {

// Encoding is no reading: it gets time by the picture's size beyond the usual,
// which the job's bound on its reading leaves alone. libwebp took 30 seconds of
// processor time for 36 million pixels of noise. So is the memory: the encoder
// holds the picture, its own copy of it and its work, as a tool would (libwebp:
// about 8 bytes a pixel past the reader's usual), never more than half the
// machine's memory.
RequestOptions stillOptions(const QString &path, const StillWriter::Options &still)
{
    RequestOptions options;
    if (still.output.isEmpty())
        return options;
    if (const std::optional<QSize> size = ReaderClient::pixelSize(path, ImageDecoder::Orientation::AsStored)) {
        const qint64 pixels = qint64(size->width()) * size->height();
        options.processorSeconds
            = int(std::min<qint64>(processorLimit + pixels / 500'000, std::numeric_limits<int>::max()));
        const double machine = double(::sysconf(_SC_PHYS_PAGES)) * double(::sysconf(_SC_PAGESIZE));
        options.memoryBytes
            = std::max<qint64>(memoryLimit, qint64(std::min(double(memoryLimit) + pixels * 8.0, machine / 2)));
    }
    return options;
}

} // namespace

StillWriter::Result ReaderClient::writeStill(const QString &path, const StillWriter::Options &options)
{
    StillWriter::Result result;
    qint8 failedAt = 0;
    const Fields fields = [&](QDataStream &stream) {
        stream << options.output << options.format << options.formatIfTransparent << options.sRgb << options.quality
               << options.size;
    };
    if (const std::optional<ReaderStop> stop = ask(ReaderRequest::writeStill, path, fields, stillOptions(path, options),
                                                   result.written, failedAt, result.usesAlpha, result.error)) {
        result = StillWriter::Result();
        result.failedAt = StillWriter::Step::reading;
        result.error = stop->text();
        return result;
    }
    result.failedAt = StillWriter::Step(std::clamp<qint8>(failedAt, 0, qint8(StillWriter::Step::libraryLimit)));
    return result;
}
