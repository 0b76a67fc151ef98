// FLC writing: the first frame as a byte run (or a copy, or black), later
// frames as word deltas from the frame before.
#include <algorithm>
#include <stdexcept>

#include "imagewrite.h"

namespace demo {

namespace {

// Low byte first, and bits above the sixteenth are dropped. Put32 relies on that when it passes
// its whole value for the low half.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v);
    Put16(b, v >> 16);
}
// Overwrites four bytes already in the buffer, for sizes and offsets known only once the data
// after them is written.
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Appends a sub-chunk of the given type around what `body` writes.
template <class F>
void SubChunk(std::vector<uint8_t>& b, uint16_t type, F body) {
    const size_t at = b.size();
    // A placeholder: the size is filled in last and counts these four bytes, the type and the
    // padding. The palette's comes to 6 + 4 + 768 = 778.
    Put32(b, 0);
    Put16(b, type);
    body();
    if ((b.size() - at) & 1) b.push_back(0);
    Set32(b, at, uint32_t(b.size() - at));
}

// Codes each row on its own as packets: a positive count repeats one byte, a negative one precedes
// that many literals. The row 5 5 5 7 8 becomes 2 packets: 3, 5, then 254 (-2), 7, 8.
void ByteRun(std::vector<uint8_t>& b, const uint8_t* p, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = p + size_t(y) * size_t(w);
        const size_t countAt = b.size();
        b.push_back(0);
        int packets = 0;
        for (int x = 0; x < w;) {
            int run = 1;
            while (x + run < w && run < 127 && row[x + run] == row[x]) ++run;
            // A repeat of two in mid-row saves nothing over literals, so it joins them; at the
            // row's end even a single pixel goes out as a run.
            if (run >= 3 || x + run == w) {
                b.push_back(uint8_t(run));
                b.push_back(row[x]);
                x += run;
            } else {
                int n = 0;  // literals up to the next run of three
                while (x + n < w && n < 128 &&
                       !(x + n + 2 < w && row[x + n] == row[x + n + 1] && row[x + n] == row[x + n + 2]))
                    ++n;
                if (n == 0) n = 1;
                b.push_back(uint8_t(-n));
                b.insert(b.end(), row + x, row + x + n);
                x += n;
            }
            ++packets;
        }
        // The count has one byte, so a larger one is stored as 0; the row's packets still add up
        // to exactly w pixels.
        b[countAt] = uint8_t(packets > 255 ? 0 : packets);
    }
}

// Compares two frames in pairs of pixels and writes only the rows that differ. Each such row holds
// its skip words, the last pixel when w is odd, the packet count, then the packets.
void WordDelta(std::vector<uint8_t>& b, const uint8_t* prev, const uint8_t* cur, int w, int h) {
    const size_t linesAt = b.size();
    Put16(b, 0);
    int lines = 0, skip = 0;
    const int words = w / 2;
    for (int y = 0; y < h; ++y) {
        const uint8_t* a = prev + size_t(y) * size_t(w);
        const uint8_t* c = cur + size_t(y) * size_t(w);
        if (std::equal(a, a + w, c)) {
            ++skip;
            continue;
        }
        // Skipped rows go out as a negative word, 3 as 0xFFFD. 16384 gives 0xC000, the lowest
        // value with both top bits set, which mark a skip; longer gaps take several words.
        // Unchanged rows at the bottom are never written.
        for (; skip > 0; skip -= std::min(skip, 16384)) Put16(b, uint32_t(0x10000 - std::min(skip, 16384)));
        if (w & 1) Put16(b, 0x8000u | c[w - 1]);  // the odd last pixel
        const size_t packetsAt = b.size();
        Put16(b, 0);
        int packets = 0, x = 0;
        while (x < words) {
            int from = x;
            while (from < words && a[2 * from] == c[2 * from] && a[2 * from + 1] == c[2 * from + 1]) ++from;
            // The rest of the row is unchanged and needs no packet. When only the odd last pixel
            // differs, the count stays 0.
            if (from == words) break;
            int gap = from - x;
            // A gap of 300 words gives 254, 0, 254, 0, and then 92 for the 46 words left.
            while (gap > 127) {  // the skip is in pixels: an empty packet moves 127 words on
                b.push_back(254);
                b.push_back(0);
                ++packets;
                gap -= 127;
            }
            x = from;
            b.push_back(uint8_t(gap * 2));
            int n = 1;
            while (x + n < words && n < 127 &&
                   !(a[2 * (x + n)] == c[2 * (x + n)] && a[2 * (x + n) + 1] == c[2 * (x + n) + 1]))
                ++n;
            // A lone word goes out as a literal, as a repeat would take the same three bytes.
            bool same = n > 1;
            for (int k = 1; k < n && same; ++k) same = c[2 * (x + k)] == c[2 * x] && c[2 * (x + k) + 1] == c[2 * x + 1];
            if (same) {
                b.push_back(uint8_t(-n));
                b.push_back(c[2 * x]);
                b.push_back(c[2 * x + 1]);
            } else {
                b.push_back(uint8_t(n));
                b.insert(b.end(), c + 2 * x, c + 2 * (x + n));
            }
            x += n;
            ++packets;
        }
        b[packetsAt] = uint8_t(packets);
        b[packetsAt + 1] = uint8_t(packets >> 8);
        ++lines;
    }
    // Counts the rows written, not the skip words between them.
    b[linesAt] = uint8_t(lines);
    b[linesAt + 1] = uint8_t(lines >> 8);
}

}  // namespace

// Returns the whole file in memory. Throws when a side is outside 1..65535 or a frame does not
// hold exactly w * h pixels; with no frames the result is the bare 128-byte header.
std::vector<uint8_t> EncodeFlc(int w, int h, const uint8_t palette[256][3],
                               const std::vector<std::vector<uint8_t>>& frames) {
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535) throw std::runtime_error("FLC size");
    const size_t n = size_t(w) * size_t(h);
    std::vector<uint8_t> b(128, 0);
    b[4] = 0x12;
    b[5] = 0xAF;
    b[6] = uint8_t(frames.size());
    b[7] = uint8_t(frames.size() >> 8);
    b[8] = uint8_t(w);
    b[9] = uint8_t(w >> 8);
    b[10] = uint8_t(h);
    b[11] = uint8_t(h >> 8);
    b[12] = 8;
    b[14] = 3;  // flags
    b[16] = 70;  // milliseconds a frame
    Set32(b, 80, 128);
    std::vector<uint8_t> none(n, 0);
    for (size_t f = 0; f < frames.size(); ++f) {
        const std::vector<uint8_t>& cur = frames[f];
        if (cur.size() != n) throw std::runtime_error("FLC frame size");
        // The second frame's offset lets a player loop without replaying the first; it stays 0
        // when there is only one frame.
        if (f == 1) Set32(b, 84, uint32_t(b.size()));
        const size_t at = b.size();
        // The 16-byte frame header: its size and sub-chunk count are filled in after the frame's
        // body.
        Put32(b, 0);
        Put16(b, 0xF1FA);
        Put16(b, 0);
        b.resize(b.size() + 8, 0);
        int subs = 0;
        if (f == 0) {
            SubChunk(b, 4, [&] {
                Put16(b, 1);
                b.push_back(0);
                b.push_back(0);  // 256 entries
                for (int i = 0; i < 256; ++i)
                    for (int k = 0; k < 3; ++k) b.push_back(palette[i][k]);
            });
            ++subs;
            if (std::equal(cur.begin(), cur.end(), none.begin())) {
                SubChunk(b, 13, [] {});
            } else {
                // Built apart so that its length can be weighed against the plain copy's n bytes.
                std::vector<uint8_t> run;
                ByteRun(run, cur.data(), w, h);
                if (run.size() < n) SubChunk(b, 15, [&] { b.insert(b.end(), run.begin(), run.end()); });
                else SubChunk(b, 16, [&] { b.insert(b.end(), cur.begin(), cur.end()); });
            }
            ++subs;
        } else if (cur != frames[f - 1]) {
            // A frame equal to the one before skips this and is left as a bare header with no
            // sub-chunks, yet still takes its turn on screen.
            SubChunk(b, 7, [&] { WordDelta(b, frames[f - 1].data(), cur.data(), w, h); });
            ++subs;
        }
        b[at + 6] = uint8_t(subs);
        Set32(b, at, uint32_t(b.size() - at));
    }
    Set32(b, 0, uint32_t(b.size()));
    return b;
}

}  // namespace demo
