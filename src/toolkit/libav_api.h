/*
 * Turns one list of FFmpeg function names into a table of typed pointers, so that code can call
 * the libraries without being linked to them. The list pairs each function with the library it
 * belongs to, and CLibav expands it into one pointer member per entry. Callers get the table from
 * Libav(), must check it for null, and then call through its members under the usual FFmpeg names.
 */
#pragma once
// The FFmpeg functions the clips use, looked up in the libraries when the
// first clip opens (toolkit/video_libs.cpp); nothing links them, so a
// program that shows no clip never maps them. Only the headers' own major
// versions are taken: their structures are read field by field.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

// Each entry gives the library first and the function second. The list puts nothing between
// entries, so the macro passed as X has to supply its own semicolons or commas. All four libraries
// have their version function here, which is what a check of the major versions needs. A function
// added to the list must be declared by one of the headers above, or the struct below does not
// compile.
#define VD_LIBAV_FUNCTIONS(X)                                                                          \
    X(avutil, avutil_version)                                                                          \
    X(avutil, av_log_set_level)                                                                        \
    X(avutil, av_frame_alloc)                                                                          \
    X(avutil, av_frame_free)                                                                           \
    X(avutil, av_rescale)                                                                              \
    X(avutil, av_rescale_q)                                                                            \
    X(avutil, av_sample_fmt_is_planar)                                                                 \
    X(avutil, av_get_packed_sample_fmt)                                                                \
    X(swscale, swscale_version)                                                                        \
    X(swscale, sws_getCachedContext)                                                                   \
    X(swscale, sws_scale)                                                                              \
    X(swscale, sws_freeContext)                                                                        \
    X(avcodec, avcodec_version)                                                                        \
    X(avcodec, avcodec_alloc_context3)                                                                 \
    X(avcodec, avcodec_parameters_to_context)                                                          \
    X(avcodec, avcodec_open2)                                                                          \
    X(avcodec, avcodec_free_context)                                                                   \
    X(avcodec, avcodec_send_packet)                                                                    \
    X(avcodec, avcodec_receive_frame)                                                                  \
    X(avcodec, avcodec_flush_buffers)                                                                  \
    X(avcodec, av_packet_alloc)                                                                        \
    X(avcodec, av_packet_free)                                                                         \
    X(avcodec, av_packet_unref)                                                                        \
    X(avformat, avformat_version)                                                                      \
    X(avformat, avformat_open_input)                                                                   \
    X(avformat, avformat_find_stream_info)                                                             \
    X(avformat, avformat_close_input)                                                                  \
    X(avformat, av_find_best_stream)                                                                   \
    X(avformat, av_guess_frame_rate)                                                                   \
    X(avformat, av_read_frame)                                                                         \
    X(avformat, av_seek_frame)

// The pointers start as null and are usable only once they have been filled in, so take the table
// from Libav() and do not construct one to call through.
struct CLibav {
// X(avcodec, avcodec_open2) becomes a member avcodec_open2 with the exact pointer type of the
// header's declaration, so a wrong argument is caught at compile time. The leading :: names the
// global function and not the member of the same name. Since decltype does not evaluate its
// operand, no reference to the function is left for the linker. The library name is not used in
// this expansion.
#define VD_LIBAV_POINTER(lib, name) decltype(&::name) name = nullptr;
    VD_LIBAV_FUNCTIONS(VD_LIBAV_POINTER)
#undef VD_LIBAV_POINTER
};

// The functions, the libraries opened at the first call; null when one is
// missing or of another major version (said once in the log).
const CLibav* Libav();
