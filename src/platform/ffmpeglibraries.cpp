/*
 * Loads four FFmpeg libraries at run time and fills a table of function pointers from them.
 * shared() calls open() once with the default names and keeps the result, or the reason it failed,
 * for the rest of the process. open() collects one handle per file, then resolve() looks up each
 * function in the library it belongs to. Files, handles and the Library enum are matched purely by
 * position, so their order must agree. A table is handed out only when every lookup succeeded.
 */
#include "platform/ffmpeglibraries.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace {

// Builds the versioned file name the dynamic loader searches for: base "libavutil" with major 59
// gives "libavutil.so.59".
QString soname(const char *base, int major)
{
    return QStringLiteral("%1.so.%2").arg(QLatin1String(base)).arg(major);
}

// The values index both the handles and the file names; libraryCount stays last so that it equals
// the number of libraries.
enum Library { avutil, avcodec, avformat, swscale, libraryCount };

// Looks one function up in its library; false, with the reason in *error, when it is not there.
template<typename Function>
bool bind(Function &slot, void *handle, const char *name, const QString &fileName, QString *error)
{
    // dlsym checks the name only. The type comes from the headers at build time, which is why the
    // library's major version has to match them.
    slot = reinterpret_cast<Function>(::dlsym(handle, name));
    if (slot)
        return true;
    if (error)
        *error = QCoreApplication::translate("FfmpegLibraries", "The library %1 has no function %2")
                     .arg(fileName, QLatin1String(name));
    return false;
}

} // namespace

QStringList FfmpegLibraries::defaultFileNames()
{
    return {soname("libavutil", LIBAVUTIL_VERSION_MAJOR), soname("libavcodec", LIBAVCODEC_VERSION_MAJOR),
            soname("libavformat", LIBAVFORMAT_VERSION_MAJOR), soname("libswscale", LIBSWSCALE_VERSION_MAJOR)};
}

const FfmpegLibraries *FfmpegLibraries::shared(QString *error)
{
    struct Opened
    {
        // Null after a failed open. The failure is remembered like a success, so later callers get
        // the same error text and no new attempt is made.
        std::unique_ptr<FfmpegLibraries> libraries;
        QString error;
    };
    // Opened once by whichever thread comes first; later callers wait for it.
    // Never closed: threads may still be inside the libraries when the process ends.
    static const Opened *const opened = [] {
        auto *made = new Opened;
        made->libraries = open(defaultFileNames(), &made->error);
        // Set on this shared table only; a direct call of open() leaves the log level alone.
        if (made->libraries)
            made->libraries->av_log_set_level(AV_LOG_QUIET); // callers report what matters
        return made;
    }();
    if (!opened->libraries && error)
        *error = opened->error;
    return opened->libraries.get();
}

std::unique_ptr<FfmpegLibraries> FfmpegLibraries::open(const QStringList &fileNames, QString *error)
{
    // resolve() picks entries by index, so a shorter list would be read past its end.
    Q_ASSERT(fileNames.size() == libraryCount);
    // The constructor is private, out of reach of std::make_unique. The object owns every handle
    // appended to it, so an early return closes them through the destructor: when the third file
    // fails to load, the second and then the first are closed.
    std::unique_ptr<FfmpegLibraries> libraries(new FfmpegLibraries);
    for (const QString &fileName : fileNames) {
        // RTLD_NOW makes unresolved symbols fail here rather than at some later call. RTLD_LOCAL
        // keeps the library's symbols out of the global scope, so they are reached through the
        // handle.
        void *handle = ::dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            if (error)
                *error = QCoreApplication::translate("FfmpegLibraries", "The library %1 could not be loaded: %2")
                             .arg(fileName, QString::fromLocal8Bit(::dlerror()));
            return nullptr;
        }
        libraries->m_handles << handle;
    }
    if (!libraries->resolve(fileNames, error))
        return nullptr;
    return libraries;
}

FfmpegLibraries::~FfmpegLibraries()
{
    // Later libraries depend on earlier ones, as libavcodec does on libavutil, so closing runs
    // backwards.
    for (auto it = m_handles.crbegin(); it != m_handles.crend(); ++it)
        ::dlclose(*it);
}

bool FfmpegLibraries::resolve(const QStringList &fileNames, QString *error)
{
    const auto in = [&](Library library) { return std::pair(m_handles.at(library), fileNames.at(library)); };
// Inside this member function the plain name means the member pointer, and #function turns the
// same name into the symbol to look up. One argument therefore serves as both, and the two cannot
// drift apart.
#define FFMPEG_BIND(library, function) bind(function, in(library).first, #function, in(library).second, error)
    // The chain stops at the first missing function, so *error names that one and the members
    // after it stay null. A new member in the header needs an entry here under the library that
    // exports it; without one it would stay null although open() succeeds.
    return FFMPEG_BIND(avutil, av_log_set_level) && FFMPEG_BIND(avutil, av_strerror)
        && FFMPEG_BIND(avutil, av_display_rotation_get) && FFMPEG_BIND(avutil, av_pix_fmt_desc_get)
        && FFMPEG_BIND(avutil, av_dict_get) && FFMPEG_BIND(avutil, av_frame_alloc) && FFMPEG_BIND(avutil, av_frame_free)
        && FFMPEG_BIND(avutil, av_frame_unref) && FFMPEG_BIND(avutil, av_frame_move_ref)
        && FFMPEG_BIND(avutil, av_frame_get_buffer) && FFMPEG_BIND(avutil, av_malloc) && FFMPEG_BIND(avutil, av_free)
        && FFMPEG_BIND(avutil, av_channel_layout_default) && FFMPEG_BIND(avcodec, avcodec_get_name)
        && FFMPEG_BIND(avcodec, avcodec_descriptor_get_by_name) && FFMPEG_BIND(avcodec, avcodec_find_decoder)
        && FFMPEG_BIND(avcodec, avcodec_find_encoder) && FFMPEG_BIND(avcodec, avcodec_parameters_alloc)
        && FFMPEG_BIND(avcodec, avcodec_parameters_free) && FFMPEG_BIND(avcodec, avcodec_parameters_copy)
        && FFMPEG_BIND(avcodec, avcodec_parameters_from_context) && FFMPEG_BIND(avcodec, avcodec_alloc_context3)
        && FFMPEG_BIND(avcodec, avcodec_free_context) && FFMPEG_BIND(avcodec, avcodec_parameters_to_context)
        && FFMPEG_BIND(avcodec, avcodec_open2) && FFMPEG_BIND(avcodec, avcodec_send_packet)
        && FFMPEG_BIND(avcodec, avcodec_receive_frame) && FFMPEG_BIND(avcodec, av_packet_alloc)
        && FFMPEG_BIND(avcodec, av_packet_free) && FFMPEG_BIND(avcodec, av_packet_unref)
        && FFMPEG_BIND(avcodec, avcodec_flush_buffers) && FFMPEG_BIND(avformat, avformat_alloc_context)
        && FFMPEG_BIND(avformat, avformat_open_input) && FFMPEG_BIND(avformat, avformat_find_stream_info)
        && FFMPEG_BIND(avformat, avformat_close_input) && FFMPEG_BIND(avformat, avformat_index_get_entries_count)
        && FFMPEG_BIND(avformat, avformat_index_get_entry) && FFMPEG_BIND(avformat, avformat_query_codec)
        && FFMPEG_BIND(avformat, av_stream_get_side_data) && FFMPEG_BIND(avformat, av_find_best_stream)
        && FFMPEG_BIND(avformat, av_seek_frame) && FFMPEG_BIND(avformat, av_read_frame)
        && FFMPEG_BIND(avformat, av_guess_format) && FFMPEG_BIND(avformat, avformat_alloc_output_context2)
        && FFMPEG_BIND(avformat, avformat_new_stream) && FFMPEG_BIND(avformat, avformat_free_context)
        && FFMPEG_BIND(avformat, avformat_write_header) && FFMPEG_BIND(avformat, av_write_trailer)
        && FFMPEG_BIND(avformat, av_write_frame) && FFMPEG_BIND(avformat, avio_open_dyn_buf)
        && FFMPEG_BIND(avformat, avio_close_dyn_buf) && FFMPEG_BIND(avformat, avio_alloc_context)
        && FFMPEG_BIND(avformat, avio_context_free) && FFMPEG_BIND(swscale, sws_getContext)
        && FFMPEG_BIND(swscale, sws_getCachedContext) && FFMPEG_BIND(swscale, sws_setColorspaceDetails)
        && FFMPEG_BIND(swscale, sws_getCoefficients) && FFMPEG_BIND(swscale, sws_scale)
        && FFMPEG_BIND(swscale, sws_freeContext) && FFMPEG_BIND(swscale, sws_isSupportedInput);
#undef FFMPEG_BIND
}
