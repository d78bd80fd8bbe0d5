#include "reader/readerservice.h"

#include "platform/imagedecoder.h"
#include "platform/readerchannel.h"
#include "platform/readerprocess.h"
#include "platform/readerrequest.h"
#include "reader/animationanswers.h"
#include "reader/imageanswers.h"
#include "reader/mediaanswers.h"
#include "reader/metadataanswers.h"
#include "reader/pdfpageanswers.h"
#include "reader/pdfstructureanswers.h"
#include "reader/playbackanswers.h"
#include "reader/readerreply.h"
#include "reader/stillanswers.h"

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

[[noreturn]] void outOfMemory()
{
    ::_exit(ReaderProcess::outOfMemoryExit);
}

// A library that cannot have memory aborts (glib, Rust) or falls over; what
// the process can still get tells that apart from a fault of the library.
void onFatalSignal(int signal)
{
    bool noRoom = errno == ENOMEM;
    if (!noRoom) {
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
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGTRAP, SIGILL})
        ::sigaction(signal, &action, nullptr);
}

void installLanguage(const QByteArray &hello)
{
    QDataStream stream(hello);
    stream.setVersion(ReaderReply::streamVersion);
    QString localeName;
    // Kept for the life of the process: the translator reads it in place.
    static QByteArray catalogue;
    stream >> localeName >> catalogue;
    const QLocale locale(localeName);
    QLocale::setDefault(locale);
    auto *ours = new QTranslator(QCoreApplication::instance());
    if (!catalogue.isEmpty()
        && ours->load(reinterpret_cast<const uchar *>(catalogue.constData()), int(catalogue.size())))
        QCoreApplication::installTranslator(ours);
    // Qt's own texts: the image readers' errors.
    auto *qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

// Each library family answers its own requests.
Status answer(ReaderReply &reply, ReaderRequest request, const QString &path, QDataStream &fields)
{
    switch (request) {
    case ReaderRequest::read:
    case ReaderRequest::readPage:
    case ReaderRequest::imageCount:
    case ReaderRequest::isAnimation:
    case ReaderRequest::pixelSize:
    case ReaderRequest::alpha:
    case ReaderRequest::embeddedICCProfile:
    case ReaderRequest::openingRefusal:
    case ReaderRequest::svgLoad:
    case ReaderRequest::svgRender:
    case ReaderRequest::preview:
    case ReaderRequest::readData:
    case ReaderRequest::imageFormat:
        return ImageAnswers::answer(reply, request, path, fields);
    case ReaderRequest::readFrames:
    case ReaderRequest::readFramesScaled:
        return AnimationAnswers::answer(reply, request, path, fields);
    case ReaderRequest::mediaRead:
    case ReaderRequest::mediaFrameAt:
    case ReaderRequest::mediaIndexReach:
    case ReaderRequest::mediaTrackSpan:
    case ReaderRequest::mediaDecodedSoundSpan:
    case ReaderRequest::mediaDecodesBeyond:
    case ReaderRequest::takesSoundOf:
        return MediaAnswers::answer(reply, request, path, fields);
    case ReaderRequest::pdfRead:
    case ReaderRequest::pdfPageCount:
    case ReaderRequest::pdfIsPlainPageTree:
    case ReaderRequest::pdfIsCut:
    case ReaderRequest::pdfPagesDrawingText:
    case ReaderRequest::pdfCarryOver:
    case ReaderRequest::pdfWriteWithOutlineTree:
    case ReaderRequest::pdfCopyEncryption:
        return PdfStructureAnswers::answer(reply, request, path, fields);
    case ReaderRequest::pdfPageSizes:
    case ReaderRequest::pdfRenderPage:
    case ReaderRequest::pdfPageCells:
        return PdfPageAnswers::answer(reply, request, path, fields);
    case ReaderRequest::playVideo:
        return PlaybackAnswers::answer(reply, path);
    case ReaderRequest::tiffReadsWhole:
    case ReaderRequest::metadataRead:
    case ReaderRequest::metadataKnowsFormat:
        return MetadataAnswers::answer(reply, request, path, fields);
    case ReaderRequest::writeStill:
        return StillAnswers::answer(reply, request, path, fields);
    }
    // No request of this program's: whatever sent it is no program of ours.
    return Status::closed;
}

} // namespace

void ReaderService::limit(qint64 memoryLimitBytes)
{
    // No core files of crafted inputs left behind.
    rlimit core {0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    std::set_new_handler(outOfMemory);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of shadow memory and reports faults itself.
    Q_UNUSED(memoryLimitBytes);
#else
    if (memoryLimitBytes > 0) {
        // The data limit counts what the process allocates, not the libraries it maps.
        rlimit data {rlim_t(memoryLimitBytes), rlim_t(memoryLimitBytes)};
        ::setrlimit(RLIMIT_DATA, &data);
    }
    catchFatalSignals();
#endif
}

int ReaderService::serve(int fd)
{
    QImageReader::setAllocationLimit(int(ImageDecoder::maxDecodedBytes >> 20));
    ReaderChannel channel(fd);
    QByteArray message;
    if (channel.receive(&message) != Status::ok)
        return 0;
    installLanguage(message);
    for (;;) {
        if (channel.receive(&message) != Status::ok)
            return 0; // the program closed its end
        QDataStream fields(message);
        fields.setVersion(ReaderReply::streamVersion);
        quint8 request = 0;
        QString path;
        qint32 seconds = 0;
        fields >> request >> path >> seconds;
        if (fields.status() != QDataStream::Ok)
            return 1;
        ReaderReply::allowProcessorSeconds(seconds);
        // An errno a library left long ago must not count as this request's.
        errno = 0;
        ReaderReply reply(channel, seconds);
        if (answer(reply, ReaderRequest(request), path, fields) != Status::ok)
            return 0;
        // What the request freed goes back to the system: a reader that waits holds little.
        ::malloc_trim(0);
    }
}
