// JPEG glue around libjpeg: memory source, palette quantising, row output,
// pictures in inks made RGB, errors through setjmp (never an exception
// through the library's C frames), and the size scanner.
#include "toolkit/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "frame/packagemanager.h"
#include "toolkit/image.h"
#include "toolkit/palette.h"
#include "toolkit/surface.h"

namespace {

constexpr size_t kInputBuffer = 65536;

// The file being decoded.
struct MemoryReader {
    const uint8_t* data = nullptr;
    size_t length = 0;
    size_t pos = 0;
} g_reader;

struct Source {
    jpeg_source_mgr pub;
    JOCTET* buffer;
    boolean startOfFile;
};

struct ErrorMgr {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int warnings;
};

void InitSource(j_decompress_ptr c) { reinterpret_cast<Source*>(c->src)->startOfFile = TRUE; }

boolean FillInput(j_decompress_ptr c) {
    Source* s = reinterpret_cast<Source*>(c->src);
    size_t n = g_reader.length - g_reader.pos;
    if (n > kInputBuffer) n = kInputBuffer;
    if (n) std::memcpy(s->buffer, g_reader.data + g_reader.pos, n);
    g_reader.pos += n;
    if (n == 0) {
        if (s->startOfFile) ERREXIT(c, JERR_INPUT_EMPTY);
        // Cut short: an end-of-image marker lets the library finish, and
        // the warning makes the decode a failure.
        WARNMS(c, JWRN_JPEG_EOF);
        s->buffer[0] = 0xFF;
        s->buffer[1] = JPEG_EOI;
        n = 2;
    }
    s->pub.next_input_byte = s->buffer;
    s->pub.bytes_in_buffer = n;
    s->startOfFile = FALSE;
    return TRUE;
}

void SkipInput(j_decompress_ptr c, long n) {
    if (n <= 0) return;
    jpeg_source_mgr* s = c->src;
    while (n > long(s->bytes_in_buffer)) {
        n -= long(s->bytes_in_buffer);
        FillInput(c);
    }
    s->next_input_byte += n;
    s->bytes_in_buffer -= size_t(n);
}

void TermSource(j_decompress_ptr) {}

int NextByte(j_decompress_ptr c) {
    jpeg_source_mgr* s = c->src;
    if (s->bytes_in_buffer == 0) FillInput(c);
    --s->bytes_in_buffer;
    return *s->next_input_byte++;
}

// Comments are skipped by their length.
boolean SkipComment(j_decompress_ptr c) {
    int length = NextByte(c) << 8;
    length += NextByte(c);
    SkipInput(c, long(length) - 2);
    return TRUE;
}

void ErrorExit(j_common_ptr c) { std::longjmp(reinterpret_cast<ErrorMgr*>(c->err)->jump, 1); }
void EmitMessage(j_common_ptr c, int level) {
    if (level < 0) ++reinterpret_cast<ErrorMgr*>(c->err)->warnings;
}
void OutputMessage(j_common_ptr) {}
void ResetError(j_common_ptr c) {
    reinterpret_cast<ErrorMgr*>(c->err)->warnings = 0;
    c->err->msg_code = 0;
}

struct DecodeState {
    jpeg_decompress_struct cinfo;
    ErrorMgr err;
    CImageDecodeInfo* info;
    size_t rowBytes;  // output width x components
    size_t padded;    // rounded up to 4
    size_t rows;
    // Pictures in inks (CMYK, YCCK): the colour nearest each 5-5-5 cell,
    // plus one (0: not looked up yet).
    uint16_t nearest[32768];
};

// The library leaves four-component pictures in inks (YCCK made CMYK):
// the row becomes red, green, blue in place. Files with Adobe's marker,
// nearly all of them, hold the inks inverted.
void InksToRgb(uint8_t* row, size_t width, bool inverted) {
    for (size_t x = 0; x < width; ++x) {
        unsigned c = row[4 * x], m = row[4 * x + 1], y = row[4 * x + 2], k = row[4 * x + 3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        row[3 * x] = uint8_t((c * k + 127) / 255);
        row[3 * x + 1] = uint8_t((m * k + 127) / 255);
        row[3 * x + 2] = uint8_t((y * k + 127) / 255);
    }
}

// An RGB row as indices of the given colours (the nearest, no dither), in place.
void RgbToIndices(DecodeState& st, uint8_t* row, size_t width) {
    const uint32_t* colours = st.info->colours;
    for (size_t x = 0; x < width; ++x) {
        const unsigned r = row[3 * x], g = row[3 * x + 1], b = row[3 * x + 2];
        const unsigned cell = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
        if (!st.nearest[cell]) {
            const int cr = int(r & 0xF8) | 4, cg = int(g & 0xF8) | 4, cb = int(b & 0xF8) | 4;
            int best = 0, bestDistance = 1 << 30;
            for (int i = 0; i < 256; ++i) {
                const int dr = int(colours[i] & 0xFF) - cr, dg = int((colours[i] >> 8) & 0xFF) - cg,
                          db = int((colours[i] >> 16) & 0xFF) - cb;
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestDistance) best = i, bestDistance = d;
            }
            st.nearest[cell] = uint16_t(best + 1);
        }
        row[x] = uint8_t(st.nearest[cell] - 1);
    }
}

// Everything between the library's calls lives in the state, so nothing
// local is left undefined by the long jump of an error.
bool Run(DecodeState& st) {
    if (setjmp(st.err.jump)) return false;
    jpeg_decompress_struct& c = st.cinfo;
    jpeg_create_decompress(&c);
    jpeg_set_marker_processor(&c, JPEG_COM, SkipComment);
    Source* src = static_cast<Source*>((*c.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&c), JPOOL_PERMANENT,
                                                             sizeof(Source)));
    src->buffer = static_cast<JOCTET*>(
        (*c.mem->alloc_large)(reinterpret_cast<j_common_ptr>(&c), JPOOL_PERMANENT, kInputBuffer));
    src->pub.init_source = InitSource;
    src->pub.fill_input_buffer = FillInput;
    src->pub.skip_input_data = SkipInput;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = TermSource;
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
    c.src = &src->pub;
    jpeg_read_header(&c, TRUE);

    CImageDecodeInfo& info = *st.info;
    const bool inks = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
    if (inks) {
        // Turned into RGB here; the library's own palette (asked for by
        // neither colours nor RGB output) cannot be had for them.
        if (!info.noQuantise && !info.wantColours) return false;
        c.out_color_space = JCS_CMYK;
    } else if (!info.noQuantise) {
        c.quantize_colors = TRUE;
        c.desired_number_of_colors = 256;
        if (info.wantColours) {
            // Grey pictures go through RGB too, or the library would use a
            // grey ramp of its own in place of the given colours.
            if (c.jpeg_color_space == JCS_GRAYSCALE) c.out_color_space = JCS_RGB;
            JSAMPARRAY map = (*c.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&c), JPOOL_IMAGE, 256, 3);
            for (int i = 0; i < 256; ++i) {
                map[0][i] = JSAMPLE(info.colours[i]);
                map[1][i] = JSAMPLE(info.colours[i] >> 8);
                map[2][i] = JSAMPLE(info.colours[i] >> 16);
            }
            c.colormap = map;
            c.actual_number_of_colors = 256;
        }
    }
    jpeg_calc_output_dimensions(&c);
    const size_t width = c.output_width;
    st.rowBytes = inks ? width * (info.noQuantise ? 3 : 1) : width * size_t(c.output_components);
    st.padded = (st.rowBytes + 3) & ~size_t(3);
    jpeg_start_decompress(&c);
    const size_t lineBytes = inks ? width * 4 + 4 : st.padded;
    JSAMPARRAY line =
        (*c.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&c), JPOOL_IMAGE, JDIMENSION(lineBytes), 1);
    const bool bgr = (!c.quantize_colors && c.out_color_space == JCS_RGB && c.output_components == 3) ||
                     (inks && info.noQuantise);
    const bool inverted = c.saw_Adobe_marker;
    const size_t pitch = info.pitch ? size_t(info.pitch) : st.padded;
    const size_t copy = st.padded < pitch ? st.padded : pitch;
    while (c.output_scanline < c.output_height) {
        if (jpeg_read_scanlines(&c, line, 1) != 1) break;
        uint8_t* row = line[0];
        if (inks) {
            InksToRgb(row, width, inverted);
            if (!info.noQuantise) RgbToIndices(st, row, width);
        }
        if (bgr)
            for (size_t x = 0; x + 2 < st.rowBytes; x += 3) {
                const uint8_t r = row[x];
                row[x] = row[x + 2];
                row[x + 2] = r;
            }
        std::memset(row + st.rowBytes, 0, st.padded - st.rowBytes);
        const size_t at = st.rows * pitch;
        if (at < info.capacity) std::memcpy(info.pixels + at, row, copy < info.capacity - at ? copy : info.capacity - at);
        ++st.rows;
    }
    jpeg_finish_decompress(&c);
    return true;
}

bool IsFrameHeader(uint8_t m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

}  // namespace

CJpegDecoder& GetJpegDecoder() {
    static CJpegDecoder decoder;
    return decoder;
}

bool ScanJpegSize(const uint8_t* d, size_t n, CImageDecodeInfo& info) {
    if (!d) return false;
    size_t i = 0;
    while (i < n) {
        if (d[i] != 0xFF) {
            ++i;
            continue;
        }
        size_t m = i + 1;
        while (m < n && d[m] == 0xFF) ++m;  // fill bytes
        if (m >= n) return false;
        const uint8_t code = d[m];
        if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD9)) {
            i = m + 1;
            continue;
        }
        if (IsFrameHeader(code)) {
            if (n - m < 8) return false;
            info.height = d[m + 4] << 8 | d[m + 5];
            info.width = d[m + 6] << 8 | d[m + 7];
            return true;
        }
        // Every other segment is skipped by its own length (the start of
        // scan too; its entropy data is then searched for the next marker).
        if (n - m < 3) return false;
        const size_t length = size_t(d[m + 1] << 8 | d[m + 2]);
        i = m + 1 + (length < 2 ? 2 : length);
    }
    return false;
}

int CJpegDecoder::Decode(const uint8_t* data, size_t length, CImageDecodeInfo& info) {
    if (!info.pixels) return ScanJpegSize(data, length, info) && info.width > 0 && info.height > 0 ? kOk : kFailed;
    if (!data) return kFailed;
    g_reader = {data, length, 0};
    DecodeState* st = new DecodeState;
    std::memset(static_cast<void*>(st), 0, sizeof *st);
    st->info = &info;
    st->cinfo.err = jpeg_std_error(&st->err.pub);
    st->err.pub.error_exit = ErrorExit;
    st->err.pub.emit_message = EmitMessage;
    st->err.pub.output_message = OutputMessage;
    st->err.pub.reset_error_mgr = ResetError;
    const bool ran = Run(*st);
    info.width = int(st->padded);
    info.height = int(st->cinfo.output_height);
    if (!info.wantColours && !info.noQuantise && st->cinfo.colormap)
        for (int i = 0; i < st->cinfo.actual_number_of_colors && i < 256; ++i) {
            const int n = st->cinfo.out_color_components;
            const uint32_t r = st->cinfo.colormap[0][i];
            const uint32_t g = n > 1 ? st->cinfo.colormap[1][i] : r;
            const uint32_t b = n > 2 ? st->cinfo.colormap[2][i] : r;
            info.colours[i] = r | g << 8 | b << 16;
        }
    jpeg_destroy_decompress(&st->cinfo);
    const int warnings = st->err.warnings;
    delete st;
    g_reader = {};
    return ran && warnings == 0 ? kOk : kFailed;
}

namespace jpeg {

bool Decode(CSurface& s, const uint8_t* data, size_t size, int creationFlags, int key) {
    s.Release();
    CImageDecodeInfo info;
    info.wantColours = 1;
    info.noQuantise = 0;
    for (int i = 0; i < 256; ++i) {
        const CPaletteEntry& e = g_palette.entries[i];
        info.colours[i] = uint32_t(e.red) | uint32_t(e.green) << 8 | uint32_t(e.blue) << 16;
    }
    CJpegDecoder& decoder = GetJpegDecoder();
    if (decoder.Decode(data, size, info) != CJpegDecoder::kOk) return false;
    if (info.width > kMaxImageSide || info.height > kMaxImageSide) return false;
    if (!s.Create(info.width, info.height, kFormat8, creationFlags, key) || !s.Lock()) return false;
    info.pixels = s.pixels;
    info.pitch = s.pitch;
    info.capacity = size_t(s.pitch) * size_t(s.height);
    const int r = decoder.Decode(data, size, info);
    s.Unlock();
    return r == CJpegDecoder::kOk;
}

}  // namespace jpeg

bool CSurface::LoadJpeg(const char* path, int creationFlags, int key) {
    CLoadedFile file;
    file.Open(path);
    return jpeg::Decode(*this, file.data, file.size, creationFlags, key);
}
