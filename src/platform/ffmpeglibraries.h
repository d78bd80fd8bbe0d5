#pragma once

#include <QString>
#include <QStringList>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/display.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

// The FFmpeg libraries, opened on first use instead of at start: with everything
// they pull in they are most of the shared libraries a start would otherwise
// load, and the first window needs none of them. Only the functions this program
// calls are looked up; each member has the type of the function it names.
// The programs' headers still describe the structures, so the libraries opened
// are the ones with the major versions the program was built against.
class FfmpegLibraries
{
public:
    // The process's libraries, opened once on any thread; null when one is
    // missing or lacks a function, with *error saying which.
    static const FfmpegLibraries *shared(QString *error = nullptr);

    // The library files opened, in the order shared() opens them.
    static QStringList defaultFileNames();

    // Opens the given files in place of defaultFileNames() (libavutil, libavcodec,
    // libavformat, libswscale, in this order). Each call opens them again.
    static std::unique_ptr<FfmpegLibraries> open(const QStringList &fileNames, QString *error = nullptr);

    ~FfmpegLibraries();
    FfmpegLibraries(const FfmpegLibraries &) = delete;
    FfmpegLibraries &operator=(const FfmpegLibraries &) = delete;

    // libavutil
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::av_display_rotation_get) av_display_rotation_get = nullptr;
    decltype(&::av_pix_fmt_desc_get) av_pix_fmt_desc_get = nullptr;
    decltype(&::av_dict_get) av_dict_get = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::av_frame_move_ref) av_frame_move_ref = nullptr;
    decltype(&::av_frame_get_buffer) av_frame_get_buffer = nullptr;
    decltype(&::av_malloc) av_malloc = nullptr;
    decltype(&::av_free) av_free = nullptr;
    decltype(&::av_channel_layout_default) av_channel_layout_default = nullptr;
    // libavcodec
    decltype(&::avcodec_get_name) avcodec_get_name = nullptr;
    decltype(&::avcodec_descriptor_get_by_name) avcodec_descriptor_get_by_name = nullptr;
    decltype(&::avcodec_find_decoder) avcodec_find_decoder = nullptr;
    decltype(&::avcodec_find_encoder) avcodec_find_encoder = nullptr;
    decltype(&::avcodec_parameters_alloc) avcodec_parameters_alloc = nullptr;
    decltype(&::avcodec_parameters_free) avcodec_parameters_free = nullptr;
    decltype(&::avcodec_parameters_copy) avcodec_parameters_copy = nullptr;
    decltype(&::avcodec_parameters_from_context) avcodec_parameters_from_context = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::avcodec_flush_buffers) avcodec_flush_buffers = nullptr;
    // libavformat
    decltype(&::avformat_alloc_context) avformat_alloc_context = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::avformat_index_get_entries_count) avformat_index_get_entries_count = nullptr;
    decltype(&::avformat_index_get_entry) avformat_index_get_entry = nullptr;
    decltype(&::avformat_query_codec) avformat_query_codec = nullptr;
    decltype(&::av_stream_get_side_data) av_stream_get_side_data = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_seek_frame) av_seek_frame = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::av_guess_format) av_guess_format = nullptr;
    decltype(&::avformat_alloc_output_context2) avformat_alloc_output_context2 = nullptr;
    decltype(&::avformat_new_stream) avformat_new_stream = nullptr;
    decltype(&::avformat_free_context) avformat_free_context = nullptr;
    decltype(&::avformat_write_header) avformat_write_header = nullptr;
    decltype(&::av_write_trailer) av_write_trailer = nullptr;
    decltype(&::av_write_frame) av_write_frame = nullptr;
    decltype(&::avio_open_dyn_buf) avio_open_dyn_buf = nullptr;
    decltype(&::avio_close_dyn_buf) avio_close_dyn_buf = nullptr;
    decltype(&::avio_alloc_context) avio_alloc_context = nullptr;
    decltype(&::avio_context_free) avio_context_free = nullptr;
    // libswscale
    decltype(&::sws_getContext) sws_getContext = nullptr;
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_setColorspaceDetails) sws_setColorspaceDetails = nullptr;
    decltype(&::sws_getCoefficients) sws_getCoefficients = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;
    decltype(&::sws_isSupportedInput) sws_isSupportedInput = nullptr;

private:
    FfmpegLibraries() = default;
    bool resolve(const QStringList &fileNames, QString *error);

    QList<void *> m_handles; // dlopen handles, closed in reverse order
};
