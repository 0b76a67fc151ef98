// Video clips playing into surfaces: our stand-in for the platform's stream
// playback, decoding with FFmpeg's libraries (opened with the first clip). Each update waits for the next
// frame's time on the play clock, as the platform's synchronous update did,
// and converts it into the surface in the display's format (palette indices
// on the 8-bit display, through the colour tables and their dither). The
// clip's sound track, decoded whole when the clip opens (clips are short),
// goes to the sound device through a stream buffer when the clip plays.
#include <algorithm>
#include <cmath>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>


#include "audio/sound_device.h"
#include "audio/stream_buffer.h"
#include "core/exception.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "toolkit/display_state.h"
#include "toolkit/image.h"
#include "toolkit/libav_api.h"
#include "toolkit/palette.h"
#include "toolkit/surface.h"

class CVideoStream {
public:
    explicit CVideoStream(const CLibav& api) : av(api) {}
    ~CVideoStream() { Close(); }

    bool Open(const std::string& hostPath);
    int Width() const { return codec_ ? codec_->width : 0; }
    int Height() const { return codec_ ? codec_->height : 0; }

    bool Run() {
        if (!running_) {
            start_ = plat::TimeGetTime() - uint32_t(shownMs_);
            StartSound();
        }
        running_ = true;
        return true;
    }
    bool Stop() {
        running_ = false;
        if (voice_) {
            voice_->StopOutput();
            voice_->Flush();
        }
        return Rewind();
    }
    // True with the next frame in the surface; false when stopped, at the
    // end of the clip, or on a decoding error.
    bool Update(CSurface& surface);

private:
    void Close();
    bool Rewind();
    void LoadSound(const std::string& hostPath);
    void StartSound();
    bool DecodeFrame();
    void Convert(CSurface& surface);

    const CLibav& av;
    std::string path_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    bool inputEnded_ = false;
    bool running_ = false;
    uint32_t start_ = 0;      // play clock reading at the clip's time 0
    int64_t firstPts_ = AV_NOPTS_VALUE;
    int64_t shownMs_ = 0;     // clip time of the last frame shown
    int64_t frameMs_ = 40;    // one frame's length, for frames without a time
    std::vector<uint8_t> rgb_;
    // The sound track as 16-bit samples, one or two channels.
    std::vector<uint8_t> sound_;
    std::unique_ptr<CStreamBuffer> voice_;
};

namespace {

// Longest wait for one frame: a clip with broken times must not stall the game.
constexpr int kMaxWaitMs = 100;
// A longer sound track is cut there (about a minute and a half of stereo).
constexpr size_t kMaxSoundBytes = size_t(16) << 20;
constexpr uint32_t kSoundBlock = 32768;

// One decoded sound frame appended as 16-bit samples: the first two channels
// (or the one), whatever the decoder's sample format.
void AppendSamples(const CLibav& av, const AVFrame* f, int channels, std::vector<uint8_t>& out) {
    const int in = f->ch_layout.nb_channels;
    const AVSampleFormat format = AVSampleFormat(f->format);
    const bool planar = av.av_sample_fmt_is_planar(format) != 0;
    const AVSampleFormat packed = av.av_get_packed_sample_fmt(format);
    if (in <= 0) return;
    for (int i = 0; i < f->nb_samples && out.size() < kMaxSoundBytes; ++i)
        for (int c = 0; c < channels; ++c) {
            const int ch = c < in ? c : in - 1;
            const int at = planar ? i : i * in + ch;
            const uint8_t* base = f->extended_data[planar ? ch : 0];
            double v;
            switch (packed) {
            case AV_SAMPLE_FMT_U8: v = (base[at] - 128) / 128.0; break;
            case AV_SAMPLE_FMT_S16: v = reinterpret_cast<const int16_t*>(base)[at] / 32768.0; break;
            case AV_SAMPLE_FMT_S32: v = reinterpret_cast<const int32_t*>(base)[at] / 2147483648.0; break;
            case AV_SAMPLE_FMT_FLT: v = reinterpret_cast<const float*>(base)[at]; break;
            case AV_SAMPLE_FMT_DBL: v = reinterpret_cast<const double*>(base)[at]; break;
            default: return;
            }
            const int s16 = int(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
            out.push_back(uint8_t(s16));
            out.push_back(uint8_t(s16 >> 8));
        }
}

}  // namespace

void FreeVideoStream(CVideoStream* stream) { delete stream; }

void CVideoStream::Close() {
    if (scaler_) av.sws_freeContext(scaler_);
    scaler_ = nullptr;
    av.av_packet_free(&packet_);
    av.av_frame_free(&frame_);
    av.avcodec_free_context(&codec_);
    av.avformat_close_input(&format_);
    stream_ = -1;
}

bool CVideoStream::Open(const std::string& hostPath) {
    Close();
    path_ = hostPath;
    if (av.avformat_open_input(&format_, hostPath.c_str(), nullptr, nullptr) < 0) return false;
    if (av.avformat_find_stream_info(format_, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    stream_ = av.av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) return false;
    codec_ = av.avcodec_alloc_context3(decoder);
    if (!codec_ || av.avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0) return false;
    codec_->thread_count = 1;
    if (av.avcodec_open2(codec_, decoder, nullptr) < 0) return false;
    if (codec_->width <= 0 || codec_->height <= 0 || codec_->width > kMaxImageSide || codec_->height > kMaxImageSide)
        return false;
    frame_ = av.av_frame_alloc();
    packet_ = av.av_packet_alloc();
    if (!frame_ || !packet_) return false;
    const AVRational rate = av.av_guess_frame_rate(format_, format_->streams[stream_], nullptr);
    if (rate.num > 0 && rate.den > 0) frameMs_ = std::max<int64_t>(1, av.av_rescale(1000, rate.den, rate.num));
    inputEnded_ = false;
    firstPts_ = AV_NOPTS_VALUE;
    shownMs_ = 0;
    if (!voice_ && IsSoundAvailable()) LoadSound(hostPath);
    return true;
}

// A second reading of the file, so that the picture's own is not disturbed.
void CVideoStream::LoadSound(const std::string& hostPath) {
    AVFormatContext* format = nullptr;
    if (av.avformat_open_input(&format, hostPath.c_str(), nullptr, nullptr) < 0) return;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = av.av_frame_alloc();
    AVPacket* packet = av.av_packet_alloc();
    const AVCodec* decoder = nullptr;
    int stream = -1;
    if (frame && packet && av.avformat_find_stream_info(format, nullptr) >= 0)
        stream = av.av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream >= 0 && decoder && (codec = av.avcodec_alloc_context3(decoder)) &&
        av.avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0 &&
        av.avcodec_open2(codec, decoder, nullptr) >= 0 && codec->sample_rate >= 1000 && codec->sample_rate <= 200000) {
        const int channels = std::min(std::max(codec->ch_layout.nb_channels, 1), 2);
        bool ended = false;
        while (sound_.size() < kMaxSoundBytes) {
            const int r = av.avcodec_receive_frame(codec, frame);
            if (r == 0) {
                AppendSamples(av, frame, channels, sound_);
                continue;
            }
            if (r != AVERROR(EAGAIN) || ended) break;
            if (av.av_read_frame(format, packet) < 0) {
                ended = true;
                av.avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) av.avcodec_send_packet(codec, packet);
            av.av_packet_unref(packet);
        }
        sound_.resize(sound_.size() & ~size_t(2 * channels - 1));
        if (!sound_.empty()) {
            auto voice = std::make_unique<CStreamBuffer>();
            if (voice->Open(uint32_t(codec->sample_rate), 16, channels == 2)) voice_ = std::move(voice);
        }
    }
    if (!voice_) sound_.clear();
    av.av_packet_free(&packet);
    av.av_frame_free(&frame);
    av.avcodec_free_context(&codec);
    av.avformat_close_input(&format);
}

void CVideoStream::StartSound() {
    if (!voice_) return;
    voice_->StopOutput();
    voice_->Flush();
    for (size_t at = 0; at < sound_.size(); at += kSoundBlock)
        voice_->QueueBlock(sound_.data() + at, uint32_t(std::min<size_t>(kSoundBlock, sound_.size() - at)));
    voice_->Play();
}

bool CVideoStream::Rewind() {
    if (!format_) return false;
    shownMs_ = 0;
    firstPts_ = AV_NOPTS_VALUE;
    inputEnded_ = false;
    if (av.av_seek_frame(format_, stream_, format_->streams[stream_]->start_time == AV_NOPTS_VALUE
                                            ? 0
                                            : format_->streams[stream_]->start_time,
                      AVSEEK_FLAG_BACKWARD) >= 0) {
        av.avcodec_flush_buffers(codec_);
        return true;
    }
    // Some containers cannot seek: open the clip again.
    const std::string path = path_;
    return Open(path);
}

bool CVideoStream::DecodeFrame() {
    for (;;) {
        const int r = av.avcodec_receive_frame(codec_, frame_);
        if (r == 0) return true;
        if (r != AVERROR(EAGAIN) || inputEnded_) return false;
        if (av.av_read_frame(format_, packet_) < 0) {
            inputEnded_ = true;
            av.avcodec_send_packet(codec_, nullptr);  // drain what the decoder holds
            continue;
        }
        // A damaged packet is passed over; the decoder picks up at the next.
        if (packet_->stream_index == stream_) av.avcodec_send_packet(codec_, packet_);
        av.av_packet_unref(packet_);
    }
}

void CVideoStream::Convert(CSurface& s) {
    const int w = s.width, h = s.height;
    scaler_ = av.sws_getCachedContext(scaler_, frame_->width, frame_->height, AVPixelFormat(frame_->format), w, h,
                                   AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return;
    rgb_.resize(size_t(w) * size_t(h) * 3);
    uint8_t* planes[4] = {rgb_.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 3, 0, 0, 0};
    av.sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = rgb_.data() + size_t(y) * size_t(w) * 3;
        uint8_t* out = s.Row(y);
        for (int x = 0; x < w; ++x, p += 3) {
            const uint16_t cell = Colour16(p[0], p[1], p[2]);
            switch (s.format) {
            case kFormat8:
                // The checkerboard dither of the game's own blends.
                out[x] = ((x + y) & 1) ? g_nearestTable[cell] : g_ditherTable[cell];
                break;
            case kFormat565:
            case kFormat555:
            case kFormat1555:
            case kFormat4444: {
                uint16_t v;
                if (s.format == kFormat565) v = cell;
                else if (s.format == kFormat4444) v = uint16_t(0xF000 | (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | p[2] >> 4);
                else v = uint16_t((p[0] & 0xF8) << 7 | (p[1] & 0xF8) << 2 | p[2] >> 3 | (s.format == kFormat1555 ? 0x8000 : 0));
                out[2 * x] = uint8_t(v);
                out[2 * x + 1] = uint8_t(v >> 8);
                break;
            }
            default: {  // 24 and 32: blue, green, red
                uint8_t* q = out + size_t(x) * size_t(BytesPerPixel(s.format));
                q[0] = p[2];
                q[1] = p[1];
                q[2] = p[0];
                break;
            }
            }
        }
    }
}

bool CVideoStream::Update(CSurface& s) {
    if (!running_ || !codec_ || !s.HasPixels()) return false;
    if (!DecodeFrame()) return false;
    const int64_t pts = frame_->best_effort_timestamp;
    int64_t ms = shownMs_ + frameMs_;
    if (pts != AV_NOPTS_VALUE) {
        if (firstPts_ == AV_NOPTS_VALUE) firstPts_ = pts;
        ms = av.av_rescale_q(pts - firstPts_, format_->streams[stream_]->time_base, AVRational{1, 1000});
    }
    shownMs_ = ms;
    const int32_t wait = int32_t(start_ + uint32_t(ms) - plat::TimeGetTime());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::min(wait, kMaxWaitMs)));
    Convert(s);
    return true;
}

bool CSurface::LoadVideo(const char* path, int, int) {
    Release();
    const int displayFormat = g_displayFormat ? g_displayFormat : kFormat8;
    // The clip is read by path, so it must be a loose file on disk.
    std::string host;
    try {
        host = path ? plat::ResolveRead(path) : std::string();
    } catch (const CGFXException&) {
        return false;
    }
    if (host.empty()) return false;
    const CLibav* av = Libav();
    if (!av) return false;
    auto clip = std::make_unique<CVideoStream>(*av);
    if (!clip->Open(host)) return false;
    if (!Create(clip->Width(), clip->Height(), displayFormat, 0, -1)) return false;
    stream = clip.release();
    return true;
}

bool CSurface::PlayVideo() { return stream && stream->Run(); }

bool CSurface::StopVideo() { return stream && stream->Stop(); }

bool CSurface::UpdateVideoFrame() { return stream && stream->Update(*this); }
