/*
 * Answers the requests of one connection, one after another, in a process that may die of them.
 * The first message sets the language; each later one opens with request number, path and
 * processor seconds, and the same stream then goes through a dispatcher to the group that reads
 * the remaining fields, calls the decoder and sends the answer. Fields carry no names, so both
 * ends must keep the same order and widths. Any status but ok ends the serving. The sound check
 * and the limits have to be in place before serving starts, since that call returns only when the
 * connection is done.
 */
#include "platform/readerservice.h"

#include "platform/imagedecoder.h"
#include "platform/imagemetadata.h"
#include "platform/mediainfo.h"
#include "platform/mediainfostream.h"
#include "platform/pdfpages.h"
#include "platform/pdfstructure.h"
#include "platform/pdfstructurestream.h"
#include "platform/previewimage.h"
#include "platform/readerchannel.h"
#include "platform/readerprocess.h"
#include "platform/readerrequest.h"
#include "platform/stillwriter.h"
#include "platform/svgdocument.h"
#include "platform/tiffreader.h"
#include "platform/videodecoder.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <new>

#include <malloc.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Status = ReaderChannel::Status;
// Fixes how Qt types are laid out in a message, so that the bytes do not follow the default of
// whichever Qt is linked. The other end has to set the same version.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

// Serves both as the new handler and from the signal handler, so it must not return: operator new
// would call it again in a loop. _exit may be called in a signal handler and skips static
// destructors and atexit handlers, which might want memory themselves.
[[noreturn]] void outOfMemory()
{
    ::_exit(ReaderProcess::outOfMemoryExit);
}

// A library that cannot have memory aborts (glib, Rust) or falls over; what
// the process can still get tells that apart from a fault of the library.
void onFatalSignal(int signal)
{
    // errno still holds what the failed call of this thread left; serve() clears it before each
    // request, so a stale ENOMEM does not count here.
    bool noRoom = errno == ENOMEM;
    if (!noRoom) {
        // 32 MiB. A private writable mapping counts against the data limit, so with a limit of
        // 1024 MiB and 1000 MiB in use the probe fails and the end is put down to memory; with 900
        // MiB in use it succeeds and the signal stands.
        constexpr size_t probe = size_t(32) << 20;
        void *room = ::mmap(nullptr, probe, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        noRoom = room == MAP_FAILED;
        if (!noRoom)
            ::munmap(room, probe);
    }
    if (noRoom)
        outOfMemory();
    // SA_RESETHAND made the default action the signal's again.
    ::raise(signal);
}

// An alternate signal stack belongs to the thread that sets it, so this has to run on the thread
// that will do the decoding.
void catchFatalSignals()
{
    // A stack that overflowed cannot run the handler: it gets one of its own.
    static char alternate[64 * 1024];
    stack_t stack {};
    stack.ss_sp = alternate;
    stack.ss_size = sizeof alternate;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action
    {
    };
    action.sa_handler = onFatalSignal;
    // SA_ONSTACK makes the handler use the stack set above. Without SA_NODEFER the signal stays
    // blocked while its handler runs, so the one raised there arrives on return, meets the default
    // action and ends the process with that signal as its status.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGTRAP, SIGILL})
        ::sigaction(signal, &action, nullptr);
}

// The request's own processor seconds, counted from what the process used so far.
void allowProcessorSeconds(int seconds)
{
    // RLIMIT_CPU counts over the whole life of the process, so a request's share has to be put on
    // top of what earlier requests used.
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Only whole seconds are added up, with one more toward the dropped fractions: 2.5 s user and
    // 0.3 s system give 2 + 0 + 1 = 3, and a request of 20 s then sets the limit at 23.
    const rlim_t used = rlim_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1);
    rlimit limit {};
    ::getrlimit(RLIMIT_CPU, &limit);
    // At least one second: a negative count cast to the unsigned rlim_t would wrap to a huge
    // limit. Passing the soft limit raises SIGXCPU, which is not among the signals caught here, so
    // its default action ends the process.
    limit.rlim_cur = used + rlim_t(std::max(seconds, 1));
    // setrlimit refuses a soft limit above the hard one and would leave the previous request's
    // limit in force.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max)
        limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_CPU, &limit);
}

// Needs the QCoreApplication to exist already: it owns both translators and they are installed on
// it. An empty or unreadable catalogue leaves the program's own texts untranslated, which is no
// failure.
void installLanguage(const QByteArray &hello)
{
    QDataStream stream(hello);
    stream.setVersion(kStreamVersion);
    QString localeName;
    // Kept for the life of the process: the translator reads it in place.
    static QByteArray catalogue;
    stream >> localeName >> catalogue;
    // The default locale is what a QLocale made without arguments takes, so numbers and dates
    // formatted that way follow the program's language too.
    const QLocale locale(localeName);
    QLocale::setDefault(locale);
    auto *ours = new QTranslator(QCoreApplication::instance());
    if (!catalogue.isEmpty()
        && ours->load(reinterpret_cast<const uchar *>(catalogue.constData()), int(catalogue.size())))
        QCoreApplication::installTranslator(ours);
    // Qt's own texts: the image readers' errors.
    auto *qt = new QTranslator(QCoreApplication::instance());
    // Looks for the file by locale, falling back from the full name to the language: for de_AT,
    // qtbase_de_AT.qm and then qtbase_de.qm.
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

// Writes the values left to right into one message. The type of each argument decides its bytes on
// the wire, which is why callers cast to quint8 or qint32 before passing a value.
template<typename... Values> Status sendFields(ReaderChannel &channel, const Values &...values)
{
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    (stream << ... << values);
    return channel.send(message);
}

// The error goes first and the image follows even when it is null, so a failed read is still a
// complete answer and the connection stays usable.
Status sendImage(ReaderChannel &channel, const QImage &image, const QString &error)
{
    if (const Status status = sendFields(channel, error); status != Status::ok)
        return status;
    return channel.sendImage(image);
}

// One frame of readFrames and its kin, then the program's answer to it.
Status sendFrame(ReaderChannel &channel, int loops, const QImage &frame, int durationMs, QByteArray *answer)
{
    // A frame is three sends, then a wait: mark with loop count, duration, picture. The wait keeps
    // both ends in step, so the decoder does not go on to the next frame before the program has
    // answered this one.
    Status status = sendFields(channel, quint8(ReaderFrameMark::frame), qint32(loops));
    if (status == Status::ok)
        status = sendFields(channel, qint32(durationMs));
    if (status == Status::ok)
        status = channel.sendImage(frame);
    if (status == Status::ok)
        status = channel.receive(answer);
    return status;
}

// The end of the frames, once they all went over.
Status endFrames(ReaderChannel &channel, Status status, int loops, bool ok, const QString &error)
{
    // After a broken channel nothing more is sent. A program that merely answered stop leaves the
    // status ok, so it still gets the end mark and the result.
    if (status != Status::ok)
        return status;
    if (const Status marked = sendFields(channel, quint8(ReaderFrameMark::end), qint32(loops)); marked != Status::ok)
        return marked;
    return sendFields(channel, ok, error);
}

// The processor seconds the request being answered may take.
int requestSeconds = 0; // the serving thread only

// The decoder drives this: it calls back for each frame, and a false from the callback stops it.
// The loop count is sent as it stands at each frame and once more at the end, when it is final.
Status sendFrames(ReaderChannel &channel, const QString &path)
{
    int loops = 0;
    QString error;
    Status status = Status::ok;
    const bool ok = ImageDecoder::readFrames(
        path, &loops,
        [&](const QImage &frame, int durationMs) {
            QByteArray answer;
            status = sendFrame(channel, loops, frame, durationMs, &answer);
            bool more = false;
            // A bool is one byte in any stream version, so none is set. After a failed send the
            // answer is empty and the flag reads as false.
            QDataStream(answer) >> more;
            // An animation is as long as it is: each frame may take the request's
            // time, and a frame that spins in its decoder still ends there.
            allowProcessorSeconds(requestSeconds);
            return status == Status::ok && more;
        },
        &error);
    return endFrames(channel, status, loops, ok, error);
}

// Each request loads the document anew, for rendering too; nothing is kept between svgLoad and
// svgRender. The size and background are read from the stream only when there is something to
// render.
Status answerSvg(ReaderChannel &channel, const QString &path, bool render, QDataStream &fields)
{
    QString error;
    bool tooLarge = false;
    const auto document = SvgDocument::load(path, &error, &tooLarge);
    if (!render)
        return sendFields(channel, bool(document), document ? document->size() : QSizeF(), error, tooLarge);
    QSize pixelSize;
    bool opaqueWhite = false;
    fields >> pixelSize >> opaqueWhite;
    // sendImage takes the error by reference, so it sends what render wrote there, whichever
    // argument is evaluated first. Without a document the load's error goes out with a null image.
    return sendImage(channel, document ? document->render(pixelSize, opaqueWhite, &error) : QImage(), error);
}

// Sends the flag, a value and the error in every case. A missing value goes as a default one, so
// the number of fields does not depend on the outcome.
template<typename Value>
Status sendProbe(ReaderChannel &channel, const std::optional<Value> &value, const QString &error)
{
    return sendFields(channel, value.has_value(), value.value_or(Value {}), error);
}

// Each case reads its own fields first and the time limit last. The numbers for detail and track
// travel as qint32 and are turned back into their enums here.
Status answerMedia(ReaderChannel &channel, ReaderRequest request, const QString &path, QDataStream &fields)
{
    QString error;
    qint32 timeoutMs = 0;
    qint32 track = 0;
    double seconds = 0;
    switch (request) {
    case ReaderRequest::mediaRead: {
        qint32 detail = 0;
        fields >> detail >> timeoutMs;
        const auto info = MediaInfo::read(path, MediaInfo::Detail(detail), &error, timeoutMs);
        return sendProbe(channel, info, error);
    }
    case ReaderRequest::mediaFrameAt: {
        fields >> seconds >> timeoutMs;
        const QImage frame = MediaInfo::frameAt(path, seconds, &error, timeoutMs);
        return sendImage(channel, frame, error);
    }
    case ReaderRequest::mediaIndexReach: {
        qint64 end = 0;
        bool bounded = false;
        qint64 readUpTo = 0;
        fields >> end >> bounded >> readUpTo >> timeoutMs;
        // The bound is on the wire even when unused, to keep the fields fixed; the flag before it
        // decides whether it is passed on or dropped.
        const auto reach
            = MediaInfo::indexReach(path, end, &error, timeoutMs, bounded ? std::optional(readUpTo) : std::nullopt);
        return sendProbe(channel, reach, error);
    }
    case ReaderRequest::mediaTrackSpan: {
        fields >> track >> timeoutMs;
        return sendProbe(channel, MediaInfo::trackSpan(path, MediaInfo::Track(track), &error, timeoutMs), error);
    }
    case ReaderRequest::mediaDecodedSoundSpan:
        fields >> timeoutMs;
        return sendProbe(channel, MediaInfo::decodedSoundSpan(path, &error, timeoutMs), error);
    case ReaderRequest::mediaDecodesBeyond: {
        fields >> track >> seconds >> timeoutMs;
        const auto beyond = MediaInfo::decodesBeyond(path, MediaInfo::Track(track), seconds, &error, timeoutMs);
        return sendProbe(channel, beyond, error);
    }
    default:
        break;
    }
    // Reached only by a request the dispatcher should not have sent here; closed makes serve()
    // end.
    return Status::closed;
}

// Installed by the reader program before it serves; read by the one thread that serves.
ReaderService::SoundCopyCheck soundCopyCheck = nullptr;

// A GIF's frames as a view shows them, and whether an output takes an input's sound as it stands.
Status answerFramesAndSound(ReaderChannel &channel, ReaderRequest request, const QString &path, QDataStream &fields)
{
    if (request == ReaderRequest::takesSoundOf) {
        QString outputPath;
        fields >> outputPath;
        // With no check installed the answer is false, not an error.
        return sendFields(channel, soundCopyCheck && soundCopyCheck(path, outputPath));
    }
    QSize box;
    fields >> box;
    int loops = 0;
    QString error;
    Status status = Status::ok;
    // Unlike sendFrames, the program can change the size on the way: its answer to one frame holds
    // the box for the next, so a view that was resized gets matching frames without a new request.
    const bool ok = ImageDecoder::readFramesScaled(
        path, box, &loops,
        [&](const QImage &frame, int durationMs, QSize *next) {
            QByteArray answer;
            status = sendFrame(channel, loops, frame, durationMs, &answer);
            QDataStream stream(answer);
            stream.setVersion(kStreamVersion);
            bool more = false;
            stream >> more >> *next;
            // An answer too short for both fields fails the stream and stops the frames; that
            // covers the empty answer left by a failed send as well.
            return status == Status::ok && stream.status() == QDataStream::Ok && more;
        },
        &error);
    return endFrames(channel, status, loops, ok, error);
}

// A video played in a view: its pieces one at a time, each when the program
// asks, until it stops asking. Each piece has the request's processor time.
Status answerPlayback(ReaderChannel &channel, const QString &path)
{
    VideoDecoder::Stream stream;
    const std::unique_ptr<VideoDecoder> decoder = VideoDecoder::open(path, &stream);
    // The description is sent even when the video did not open; the loop below is then skipped and
    // the connection is ready for the next request.
    Status status = sendFields(channel, stream.ok, stream.error, stream.seconds, stream.size, stream.hasSound,
                               qint32(stream.sampleRate), qint32(stream.channels));
    while (decoder && status == Status::ok) {
        QByteArray message;
        if (const Status received = channel.receive(&message); received != Status::ok)
            return received;
        QDataStream fields(message);
        fields.setVersion(kStreamVersion);
        quint8 op = 0;
        double seconds = 0;
        QSize box;
        fields >> op >> seconds >> box;
        // Checked before the command is acted on, since a partly read one would hold default
        // values.
        if (fields.status() != QDataStream::Ok)
            return Status::closed;
        // Ends only the playback: ok lets serve() wait for another request on the same connection.
        if (VideoDecoder::Command::Op(op) == VideoDecoder::Command::Op::stop)
            return Status::ok;
        // Renewed for each piece, so a long video may play through while a single piece that hangs
        // in its decoder still runs out of time.
        allowProcessorSeconds(requestSeconds);
        // A seek goes on to the next piece from there, so each command but stop gets exactly one
        // unit back.
        if (VideoDecoder::Command::Op(op) == VideoDecoder::Command::Op::seek)
            decoder->seek(seconds);
        const VideoDecoder::Unit unit = decoder->next(box);
        status = sendFields(channel, quint8(unit.kind), unit.seconds, unit.sound);
        // The picture follows only a unit of that kind; the program has to look at the kind just
        // sent to know whether to receive one.
        if (status == Status::ok && unit.kind == VideoDecoder::Unit::Kind::picture)
            status = channel.sendImage(unit.picture);
    }
    return status;
}

// PDFStructure's requests; the program's cancel ends this process, so none is passed on.
Status answerPDF(ReaderChannel &channel, ReaderRequest request, const QString &path, QDataStream &fields)
{
    QString error;
    QString written;
    switch (request) {
    case ReaderRequest::pdfRead:
        return sendFields(channel, PDFStructure::read(path));
    case ReaderRequest::pdfPageCount: {
        const std::optional<int> count = PDFStructure::pageCount(path);
        // The cast fixes the field at 32 bits; the flag before it tells a missing count from a
        // real 0.
        return sendFields(channel, count.has_value(), qint32(count.value_or(0)));
    }
    case ReaderRequest::pdfIsPlainPageTree: {
        qint32 deepest = 0;
        fields >> deepest;
        return sendFields(channel, PDFStructure::isPlainPageTree(path, deepest));
    }
    case ReaderRequest::pdfIsCut:
        return sendFields(channel, PDFStructure::isCut(path));
    case ReaderRequest::pdfPagesDrawingText: {
        const std::optional<QList<bool>> pages = PDFStructure::pagesDrawingText(path);
        return sendFields(channel, pages.has_value(), pages.value_or(QList<bool>()));
    }
    case ReaderRequest::pdfCarryOver: {
        fields >> written;
        const bool ok = PDFStructure::carryOver(path, written, &error);
        return sendFields(channel, ok, error);
    }
    case ReaderRequest::pdfWriteWithOutlineTree: {
        fields >> written;
        const bool ok = PDFStructure::writeWithOutlineTree(path, written, nullptr, &error);
        return sendFields(channel, ok, error);
    }
    case ReaderRequest::pdfCopyEncryption: {
        fields >> written;
        const bool ok = PDFStructure::copyEncryption(path, written, &error);
        return sendFields(channel, ok, error);
    }
    default:
        break;
    }
    return Status::closed;
}

// Pictures held in memory, and the image files' readers beside ImageDecoder.
Status answerImageData(ReaderChannel &channel, ReaderRequest request, const QString &path, QDataStream &fields)
{
    QString error;
    switch (request) {
    case ReaderRequest::readData: {
        QByteArray bytes;
        QSize box;
        fields >> bytes >> box;
        // The path names the picture in its texts.
        const QImage image = ImageDecoder::readData(bytes, path, &error, box);
        return sendImage(channel, image, error);
    }
    case ReaderRequest::imageFormat:
        return sendFields(channel, ImageDecoder::imageFormat(path));
    case ReaderRequest::tiffReadsWhole:
        return sendFields(channel, TiffReader::readsWhole(path));
    case ReaderRequest::metadataRead: {
        const auto metadata = ImageMetadata::read(path, &error);
        return sendFields(channel, bool(metadata), metadata ? metadata->serialized() : QByteArray(), error);
    }
    case ReaderRequest::metadataKnowsFormat:
        return sendFields(channel, ImageMetadata::knowsFormat(path));
    case ReaderRequest::writeStill: {
        StillWriter::Options options;
        fields >> options.output >> options.format >> options.formatIfTransparent >> options.sRgb >> options.quality
            >> options.size;
        // Checked before anything is written: a short message would leave some options at their
        // defaults and still produce a file.
        if (fields.status() != QDataStream::Ok)
            return Status::closed;
        const StillWriter::Result result = StillWriter::write(path, options);
        return sendFields(channel, result.written, qint8(result.failedAt), result.usesAlpha, result.error);
    }
    default:
        break;
    }
    return Status::closed;
}

// PdfPages' requests: a PDF's page sizes and a page drawn.
Status answerPdfPages(ReaderChannel &channel, ReaderRequest request, const QString &path, QDataStream &fields)
{
    QString error;
    // Two requests are told apart by name and the rest of the function takes the remaining one,
    // pdfRenderPage. Another request added to this group needs its own branch before that.
    if (request == ReaderRequest::pdfPageSizes) {
        const auto sizes = PdfPages::pageSizes(path, &error);
        return sendFields(channel, sizes.has_value(), sizes.value_or(QList<QSizeF>()), error);
    }
    if (request == ReaderRequest::pdfPageCells) {
        qint32 first = 0;
        qint32 count = 0;
        double dotsPerInch = 0;
        qint32 longestSide = 0;
        qint32 cellSide = 0;
        fields >> first >> count >> dotsPerInch >> longestSide >> cellSide;
        if (fields.status() != QDataStream::Ok)
            return Status::closed;
        const auto cells = PdfPages::pageCells(path, first, count, dotsPerInch, longestSide, cellSide, &error);
        return sendFields(channel, cells.has_value(), cells.value_or(QList<QImage>()), error);
    }
    qint32 page = 0;
    QSize pixelSize;
    fields >> page >> pixelSize;
    if (fields.status() != QDataStream::Ok)
        return Status::closed;
    return sendImage(channel, PdfPages::renderPage(path, page, pixelSize, &error), error);
}

// Returns how the channel fared, not whether the read succeeded: a file that cannot be decoded is
// reported inside the answer and still gives ok. The stream arrives placed just after the path and
// seconds.
Status answer(ReaderChannel &channel, ReaderRequest request, const QString &path, QDataStream &fields)
{
    QString error;
    // There is no default case, so a compiler that checks enum switches can point out a new
    // request left out here. A number that is no request falls through to the end.
    switch (request) {
    case ReaderRequest::read: {
        const QImage image = ImageDecoder::read(path, &error);
        return sendImage(channel, image, error);
    }
    case ReaderRequest::readPage: {
        qint32 index = 0;
        fields >> index;
        const QImage image = ImageDecoder::readPage(path, index, &error);
        return sendImage(channel, image, error);
    }
    case ReaderRequest::imageCount:
        return sendFields(channel, qint32(ImageDecoder::imageCount(path)));
    case ReaderRequest::isAnimation:
        return sendFields(channel, ImageDecoder::isAnimation(path));
    case ReaderRequest::pixelSize: {
        qint32 orientation = 0;
        fields >> orientation;
        const auto size = ImageDecoder::pixelSize(path, ImageDecoder::Orientation(orientation));
        // A default QSize is -1 by -1, so the placeholder for a missing size is not a valid one
        // either.
        return sendFields(channel, size.has_value(), size.value_or(QSize()));
    }
    case ReaderRequest::alpha:
        return sendFields(channel, qint32(ImageDecoder::alpha(path)));
    case ReaderRequest::embeddedICCProfile:
        return sendFields(channel, ImageDecoder::embeddedICCProfile(path));
    case ReaderRequest::openingRefusal: {
        const auto refusal = ImageDecoder::openingRefusal(path);
        return sendFields(channel, refusal.has_value(), refusal.value_or(QString()));
    }
    case ReaderRequest::readFrames:
        return sendFrames(channel, path);
    case ReaderRequest::svgLoad:
    case ReaderRequest::svgRender:
        return answerSvg(channel, path, request == ReaderRequest::svgRender, fields);
    case ReaderRequest::preview: {
        QSize box;
        bool fillBox = false;
        fields >> box >> fillBox;
        // This reader gives no error text; the field is sent all the same because an image answer
        // starts with one.
        return sendImage(channel, PreviewImage::read(path, box, fillBox), QString());
    }
    case ReaderRequest::mediaRead:
    case ReaderRequest::mediaFrameAt:
    case ReaderRequest::mediaIndexReach:
    case ReaderRequest::mediaTrackSpan:
    case ReaderRequest::mediaDecodedSoundSpan:
    case ReaderRequest::mediaDecodesBeyond:
        return answerMedia(channel, request, path, fields);
    case ReaderRequest::readFramesScaled:
    case ReaderRequest::takesSoundOf:
        return answerFramesAndSound(channel, request, path, fields);
    case ReaderRequest::pdfRead:
    case ReaderRequest::pdfPageCount:
    case ReaderRequest::pdfIsPlainPageTree:
    case ReaderRequest::pdfIsCut:
    case ReaderRequest::pdfPagesDrawingText:
    case ReaderRequest::pdfCarryOver:
    case ReaderRequest::pdfWriteWithOutlineTree:
    case ReaderRequest::pdfCopyEncryption:
        return answerPDF(channel, request, path, fields);
    case ReaderRequest::pdfPageSizes:
    case ReaderRequest::pdfRenderPage:
    case ReaderRequest::pdfPageCells:
        return answerPdfPages(channel, request, path, fields);
    case ReaderRequest::playVideo:
        return answerPlayback(channel, path);
    case ReaderRequest::readData:
    case ReaderRequest::imageFormat:
    case ReaderRequest::tiffReadsWhole:
    case ReaderRequest::metadataRead:
    case ReaderRequest::metadataKnowsFormat:
    case ReaderRequest::writeStill:
        return answerImageData(channel, request, path, fields);
    }
    // No request of this program's: whatever sent it is no program of ours.
    return Status::closed;
}

} // namespace

// To be called before serve(), as the pointer is a plain variable with no locking.
void ReaderService::setSoundCopyCheck(SoundCopyCheck check)
{
    soundCopyCheck = check;
}

void ReaderService::limit(qint64 memoryLimitBytes)
{
    // No core files of crafted inputs left behind.
    rlimit core {0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    // Called when operator new fails. As the handler ends the process, no std::bad_alloc is thrown
    // for a library to catch and turn into some other error.
    std::set_new_handler(outOfMemory);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of shadow memory and reports faults itself.
    Q_UNUSED(memoryLimitBytes);
#else
    // Zero or less leaves the memory unbounded. Soft and hard limit are set alike, so an
    // unprivileged process cannot raise its limit again later.
    if (memoryLimitBytes > 0) {
        // The data limit counts what the process allocates, not the libraries it maps.
        rlimit data {rlim_t(memoryLimitBytes), rlim_t(memoryLimitBytes)};
        ::setrlimit(RLIMIT_DATA, &data);
    }
    // Last, and only in builds without AddressSanitizer, whose own handlers for these signals
    // would otherwise be replaced.
    catchFatalSignals();
#endif
}

// Returns the exit status: 0 when the channel ended or an answer could not be completed, 1 when a
// message is too short for the three fields that open each request.
int ReaderService::serve(int fd)
{
    // Qt takes this limit in mebibytes, hence the shift by 20: 268435456 bytes would become 256.
    QImageReader::setAllocationLimit(int(ImageDecoder::maxDecodedBytes >> 20));
    ReaderChannel channel(fd);
    QByteArray message;
    if (channel.receive(&message) != Status::ok)
        return 0;
    // Comes before the first request so that error texts made while answering are already in the
    // program's language.
    installLanguage(message);
    for (;;) {
        if (channel.receive(&message) != Status::ok)
            return 0; // the program closed its end
        QDataStream fields(message);
        fields.setVersion(kStreamVersion);
        quint8 request = 0;
        QString path;
        qint32 seconds = 0;
        fields >> request >> path >> seconds;
        if (fields.status() != QDataStream::Ok)
            return 1;
        // Kept beyond this call because animations and playback grant the same amount again for
        // each frame or piece.
        requestSeconds = seconds;
        allowProcessorSeconds(seconds);
        // An errno a library left long ago must not count as this request's.
        errno = 0;
        // Both a broken channel and an unknown request end the process here. That is no fault of
        // the reader, so the status is 0.
        if (answer(channel, ReaderRequest(request), path, fields) != Status::ok)
            return 0;
        // What the request freed goes back to the system: a reader that waits holds little.
        ::malloc_trim(0);
    }
}
