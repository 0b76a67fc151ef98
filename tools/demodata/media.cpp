// JPEG pictures through libjpeg and video clips through FFmpeg's encoders.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <stdexcept>

#include <jpeglib.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "imagewrite.h"

namespace demo {

namespace {

// One compression of whole rows of components bytes a pixel; outSpace is
// the colour space stored in the file, JCS_UNKNOWN for the library's default.
std::vector<uint8_t> Compress(int width, int height, const std::vector<uint8_t>& pixels, int components,
                              J_COLOR_SPACE inSpace, J_COLOR_SPACE outSpace, int quality, bool progressive) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // With a null buffer the library allocates its own and grows it as needed; it stays ours to
    // free.
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = components;
    c.in_color_space = inSpace;
    // The defaults depend on the input colour space set above and overwrite the colour and quality
    // settings, so those two calls must follow.
    jpeg_set_defaults(&c);
    if (outSpace != JCS_UNKNOWN) jpeg_set_colorspace(&c, outSpace);
    jpeg_set_quality(&c, quality, TRUE);
    // The scan script is built from the component count and stored colour space, so this comes
    // after both are settled.
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // Rows are packed without padding: 100 pixels of 3 components take 300 bytes, and pixels must
    // hold height such rows.
    const size_t stride = size_t(width) * size_t(components);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + size_t(c.next_scanline) * stride);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    // The size is final only once the compression is finished, as that call flushes the last
    // bytes.
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&c);
    std::free(mem);
    return out;
}

}  // namespace

// The input is three bytes a pixel even for a grey picture; the library then stores the brightness
// alone.
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgb, bool progressive, bool grey) {
    return Compress(width, height, rgb, 3, JCS_RGB, grey ? JCS_GRAYSCALE : JCS_UNKNOWN, 90, progressive);
}

// The input is CMYK, four bytes a pixel, in either case; ycck only changes how the file stores it.
std::vector<uint8_t> EncodeJpegInks(int width, int height, const std::vector<uint8_t>& inks, bool ycck) {
    // The library writes Adobe's marker and inverted inks for both.
    return Compress(width, height, inks, 4, JCS_CMYK, ycck ? JCS_YCCK : JCS_CMYK, 95, false);
}

namespace {

// FFmpeg reports errors as negative numbers; zero and above pass.
void Check(int r, const char* what) {
    if (r < 0) throw std::runtime_error(std::string("clip: ") + what);
}

// Owns everything the muxing needs, so a throw midway still closes the file and frees the
// encoders. The two streams belong to the format context and go with it.
struct Clip {
    AVFormatContext* out = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVPacket* packet = av_packet_alloc();
    ~Clip() {
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (out) {
            if (out->pb) avio_closep(&out->pb);
            avformat_free_context(out);
        }
    }
    // Writes out all packets the encoder has ready. The loop ends when it wants more input or,
    // after a flush, has no more to give.
    void Drain(AVCodecContext* c, AVStream* s) {
        while (avcodec_receive_packet(c, packet) == 0) {
            // The muxer may have replaced the stream's time base when the header was written. With
            // 1/90000 ticks, frame 1 at 1/25 becomes 3600.
            av_packet_rescale_ts(packet, c->time_base, s->time_base);
            packet->stream_index = s->index;
            // This call takes over the packet's data and leaves it blank, so one packet serves the
            // whole clip.
            Check(av_interleaved_write_frame(out, packet), "write");
        }
    }
};

// Finds the encoder and makes its stream and context, but does not open it: the caller fills in
// the settings first, then calls avcodec_open2.
AVCodecContext* OpenEncoder(Clip& clip, AVCodecID id, AVStream*& stream) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) throw std::runtime_error("clip: no encoder");
    stream = avformat_new_stream(clip.out, nullptr);
    AVCodecContext* c = avcodec_alloc_context3(codec);
    if (!stream || !c) throw std::runtime_error("clip: out of memory");
    return c;
}

}  // namespace

void WriteClip(const std::string& path, int w, int h, const std::vector<std::vector<uint8_t>>& frames) {
    av_log_set_level(AV_LOG_ERROR);
    // Only ".avi" or ".AVI" selects AVI with MJPEG and PCM; other names give an MPEG file with
    // MPEG-1 video and MP2.
    const bool avi = path.size() > 4 && (path.compare(path.size() - 4, 4, ".avi") == 0 ||
                                         path.compare(path.size() - 4, 4, ".AVI") == 0);
    Clip clip;
    Check(avformat_alloc_output_context2(&clip.out, nullptr, avi ? "avi" : "mpeg", path.c_str()), "format");

    AVCodecContext* v = clip.video = OpenEncoder(clip, avi ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_MPEG1VIDEO, clip.videoStream);
    v->width = w;
    v->height = h;
    v->time_base = AVRational{1, 25};
    v->framerate = AVRational{25, 1};
    v->pix_fmt = avi ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    v->gop_size = 12;
    // Without B-frames, packets leave the encoder in display order.
    v->max_b_frames = 0;
    v->bit_rate = 400000;
    v->thread_count = 1;
    // Some containers keep the codec's header once for the file, and the encoder must know this
    // before it is opened.
    if (clip.out->oformat->flags & AVFMT_GLOBALHEADER) v->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(v, v->codec, nullptr), "video encoder");
    Check(avcodec_parameters_from_context(clip.videoStream->codecpar, v), "video stream");
    clip.videoStream->time_base = v->time_base;

    AVCodecContext* a = clip.audio = OpenEncoder(clip, avi ? AV_CODEC_ID_PCM_S16LE : AV_CODEC_ID_MP2, clip.audioStream);
    a->sample_fmt = AV_SAMPLE_FMT_S16;
    a->sample_rate = avi ? 22050 : 44100;
    av_channel_layout_default(&a->ch_layout, 1);
    a->bit_rate = 64000;
    a->time_base = AVRational{1, a->sample_rate};
    if (clip.out->oformat->flags & AVFMT_GLOBALHEADER) a->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(a, a->codec, nullptr), "audio encoder");
    Check(avcodec_parameters_from_context(clip.audioStream->codecpar, a), "audio stream");
    clip.audioStream->time_base = a->time_base;

    Check(avio_open(&clip.out->pb, path.c_str(), AVIO_FLAG_WRITE), "open");
    Check(avformat_write_header(clip.out, nullptr), "header");

    AVFrame* picture = av_frame_alloc();
    AVFrame* sound = av_frame_alloc();
    picture->format = v->pix_fmt;
    picture->width = w;
    picture->height = h;
    Check(av_frame_get_buffer(picture, 0), "picture");
    // MP2 takes blocks of a fixed size, while PCM reports 0 and accepts any, so 1024 is used
    // there.
    const int samples = a->frame_size > 0 ? a->frame_size : 1024;
    sound->format = a->sample_fmt;
    sound->sample_rate = a->sample_rate;
    sound->nb_samples = samples;
    av_channel_layout_copy(&sound->ch_layout, &a->ch_layout);
    Check(av_frame_get_buffer(sound, 0), "sound");
    // The size stays the same; only the pixel format changes from RGB to the encoder's planar YUV.
    SwsContext* sws = sws_getContext(w, h, AV_PIX_FMT_RGB24, w, h, v->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws) throw std::runtime_error("clip: scaler");

    int64_t soundPts = 0;
    // At 25 frames a second, 10 frames at 22050 Hz need 8820 samples.
    const int64_t totalSamples = int64_t(frames.size()) * a->sample_rate / 25;
    // The one pass beyond the last frame sends the null frame that flushes the video encoder.
    for (size_t i = 0; i <= frames.size(); ++i) {
        if (i < frames.size()) {
            // The encoder may still hold the previous picture's buffer; this gives us a private
            // one before it is overwritten.
            Check(av_frame_make_writable(picture), "picture");
            const uint8_t* src[1] = {frames[i].data()};
            const int stride[1] = {w * 3};
            sws_scale(sws, src, stride, 0, h, picture->data, picture->linesize);
            picture->pts = int64_t(i);
            Check(avcodec_send_frame(v, picture), "encode");
        } else {
            avcodec_send_frame(v, nullptr);
        }
        clip.Drain(v, clip.videoStream);
        // Sound up to the end of this frame: a quiet tone.
        const int64_t until = i < frames.size() ? int64_t(i + 1) * a->sample_rate / 25 : totalSamples;
        // Whole blocks are sent, so sound may run ahead of the picture. At 44100 Hz with blocks of
        // 1152, the first frame ends at 1764 and two blocks reach 2304. The last block may
        // likewise pass the total by less than a block.
        while (soundPts < until && soundPts < totalSamples) {
            Check(av_frame_make_writable(sound), "sound");
            int16_t* s = reinterpret_cast<int16_t*>(sound->data[0]);
            // The phase follows the running sample number, so the tone continues without clicks
            // between blocks.
            for (int k = 0; k < samples; ++k)
                s[k] = int16_t(3000 * std::sin(2 * M_PI * 440.0 * double(soundPts + k) / a->sample_rate));
            sound->pts = soundPts;
            soundPts += samples;
            Check(avcodec_send_frame(a, sound), "encode sound");
            clip.Drain(a, clip.audioStream);
        }
    }
    // The sound encoder is flushed too, and its last packets must be written before the trailer.
    avcodec_send_frame(a, nullptr);
    clip.Drain(a, clip.audioStream);
    sws_freeContext(sws);
    av_frame_free(&picture);
    av_frame_free(&sound);
    Check(av_write_trailer(clip.out), "trailer");
}

}  // namespace demo
