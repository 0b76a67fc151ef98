// FLC decoding: one fixture per chunk type, the frame walk (end, loop,
// skipped chunks), damaged data, and the demo writer's files read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_fixture.h"
#include "imagewrite.h"
#include "toolkit/flc.h"
#include "toolkit/frameset.h"

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v);
    Put16(b, v >> 16);
}

std::vector<uint8_t> Sub(uint16_t type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b;
    Put32(b, uint32_t(6 + data.size()));
    Put16(b, type);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<uint8_t> Chunk(uint16_t type, const std::vector<std::vector<uint8_t>>& subs) {
    std::vector<uint8_t> b;
    Put32(b, 0);
    Put16(b, type);
    Put16(b, uint32_t(subs.size()));
    b.resize(16, 0);
    for (const auto& s : subs) b.insert(b.end(), s.begin(), s.end());
    const uint32_t n = uint32_t(b.size());
    for (int i = 0; i < 4; ++i) b[size_t(i)] = uint8_t(n >> (8 * i));
    return b;
}

std::vector<uint8_t> File(int w, int h, int frames, const std::vector<std::vector<uint8_t>>& chunks, int depth = 8) {
    std::vector<uint8_t> b(128, 0);
    b[4] = 0x12;
    b[5] = 0xAF;
    b[6] = uint8_t(frames);
    b[8] = uint8_t(w);
    b[9] = uint8_t(w >> 8);
    b[10] = uint8_t(h);
    b[12] = uint8_t(depth);
    for (const auto& c : chunks) b.insert(b.end(), c.begin(), c.end());
    return b;
}

// An animation with its buffers: the frame starts at 0xAA, the palette at 1,
// and guard bytes behind both show any write past them.
struct Player {
    static constexpr int kGuard = 64;
    explicit Player(std::vector<uint8_t> bytes) : data(std::move(bytes)) {
        a = TFAnimation_NewMem(data.data(), data.size());
        if (!a) return;
        frame.assign(size_t(a->width) * a->height + kGuard, 0xAA);
        palette.assign(768 + kGuard, 1);
        TFAnimation_SetBuffers(a, frame.data(), palette.data());
    }
    ~Player() { TFAnimation_Free(a); }
    std::vector<uint8_t> Frame() const { return {frame.begin(), frame.end() - kGuard}; }
    bool GuardsIntact() const {
        for (size_t i = frame.size() - kGuard; i < frame.size(); ++i)
            if (frame[i] != 0xAA) return false;
        for (size_t i = 768; i < palette.size(); ++i)
            if (palette[i] != 1) return false;
        return true;
    }
    std::vector<uint8_t> data, frame, palette;
    TFAnimation* a = nullptr;
};

std::string g_lastMessage;
void Hook(const char* text) { g_lastMessage = text; }

class Flc : public ::testing::Test {
protected:
    void SetUp() override {
        g_lastMessage.clear();
        TFSetMessageHook(&Hook);
    }
    void TearDown() override { TFSetMessageHook(nullptr); }
};

TEST_F(Flc, OneFixturePerPixelChunk) {
    const uint8_t A = 0xAA;
    struct Case {
        const char* what;
        int w;
        std::vector<uint8_t> sub;
        std::vector<uint8_t> expected;  // 3 rows of w
    } cases[] = {
        {"black (13)", 4, Sub(13, {}), std::vector<uint8_t>(12, 0)},
        {"copy (16)", 4, Sub(16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"byte run (15): runs and literals, the count byte not trusted", 4,
         Sub(15, {0, 2, 1, 0xFE, 2, 3, 7, 4, 5, 9, 0xFF, 6, 0xFC, 1, 2, 3, 4}),
         {1, 1, 2, 3, 5, 5, 5, 5, 6, 1, 2, 3}},
        {"byte delta (12): from line 1, copies and a fill", 5,
         Sub(12, {1, 0, 1, 0, 2, 1, 2, 3, 4, 0, 0xFE, 9}), {A, A, A, A, A, A, 3, 4, 9, 9, A, A, A, A, A}},
        {"word delta (7): a skip first does not use up the lines", 4,
         Sub(7, {2, 0, 0xFF, 0xFF, 1, 0, 0, 1, 5, 6, 1, 0, 2, 0xFF, 7, 8}), {A, A, A, A, 5, 6, A, A, A, A, 7, 8}},
        {"word delta (7): the last pixel of an odd line", 5, Sub(7, {1, 0, 9, 0x80, 1, 0, 0, 1, 5, 6}),
         {5, 6, A, A, 9, A, A, A, A, A, A, A, A, A, A}},
        {"other types are passed over", 4, Sub(18, {1, 2, 3}), std::vector<uint8_t>(12, A)},
    };
    for (const Case& c : cases) {
        Player p(File(c.w, 3, 1, {Chunk(0xF1FA, {c.sub})}));
        ASSERT_NE(p.a, nullptr) << c.what;
        EXPECT_TRUE(TFFrame_Decode(p.a)) << c.what << ": " << g_lastMessage;
        EXPECT_EQ(p.Frame(), c.expected) << c.what;
        EXPECT_TRUE(p.GuardsIntact()) << c.what;
    }
}

TEST_F(Flc, ColourPackets) {
    struct Case {
        const char* what;
        std::vector<uint8_t> sub;
        int index;                    // first entry looked at
        std::vector<uint8_t> entries;  // from there on
    } cases[] = {
        {"8-bit components are stored divided by 4", Sub(4, {1, 0, 2, 2, 255, 128, 4, 8, 12, 16}), 1,
         {1, 1, 1, 63, 32, 1, 2, 3, 4, 1, 1, 1}},
        {"6-bit components are stored as they are", Sub(11, {2, 0, 0, 1, 10, 20, 30, 1, 1, 40, 50, 60}), 0,
         {10, 20, 30, 1, 1, 1, 40, 50, 60}},
    };
    for (const Case& c : cases) {
        Player p(File(2, 2, 1, {Chunk(0xF1FA, {c.sub})}));
        ASSERT_TRUE(TFFrame_Decode(p.a)) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(p.palette.begin() + 3 * c.index,
                                       p.palette.begin() + 3 * c.index + ptrdiff_t(c.entries.size())),
                  c.entries)
            << c.what;
    }
    // A count byte of 0 sets all 256 entries; a skip past the end sets none beyond it.
    std::vector<uint8_t> all = {2, 0, 0, 0};
    for (int i = 0; i < 768; ++i) all.push_back(uint8_t(i % 64));
    all.insert(all.end(), {250, 10});
    for (int i = 0; i < 30; ++i) all.push_back(7);
    Player p(File(2, 2, 1, {Chunk(0xF1FA, {Sub(11, all)})}));
    ASSERT_TRUE(TFFrame_Decode(p.a));
    for (int i = 0; i < 768; ++i) ASSERT_EQ(p.palette[size_t(i)], i % 64) << i;
    EXPECT_TRUE(p.GuardsIntact());
}

TEST_F(Flc, FrameWalkEndAndLoop) {
    const auto frame1 = Chunk(0xF1FA, {Sub(16, {1, 2, 3, 4})});
    const auto frame2 = Chunk(0xF1FA, {Sub(16, {5, 6, 7, 8})});
    const auto prefix = Chunk(0xF100, {Sub(16, {9, 9, 9, 9})});
    Player p(File(2, 2, 2, {prefix, frame1, frame2}));
    ASSERT_TRUE(TFFrame_Decode(p.a));
    EXPECT_EQ(p.Frame(), (std::vector<uint8_t>{1, 2, 3, 4})) << "the prefix chunk is passed over";
    ASSERT_TRUE(TFFrame_Decode(p.a));
    EXPECT_EQ(p.Frame(), (std::vector<uint8_t>{5, 6, 7, 8}));
    EXPECT_FALSE(TFFrame_Decode(p.a));
    EXPECT_EQ(g_lastMessage, "End of animation in TFFrame_Decode()");
    p.a->loop = true;
    ASSERT_TRUE(TFFrame_Decode(p.a));
    EXPECT_EQ(p.Frame(), (std::vector<uint8_t>{1, 2, 3, 4}));
    TFAnimationInfo info;
    ASSERT_TRUE(TFAnimation_GetInfo(p.a, &info));
    EXPECT_EQ(info.currentFrame, 1);
    EXPECT_EQ(info.frameCount, 2);
    TFAnimation_Rewind(p.a);
    EXPECT_EQ(p.a->position, 128u);
    EXPECT_EQ(p.a->currentFrame, 0);

    // No buffers: refused.
    const auto bytes = File(2, 2, 1, {frame1});
    TFAnimation* bare = TFAnimation_NewMem(bytes.data(), bytes.size());
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(TFFrame_Decode(bare));
    EXPECT_EQ(g_lastMessage, "No buffers present in TFFrame_Decode()");
    TFAnimation_Free(bare);
}

TEST_F(Flc, HeadersThatAreRefused) {
    for (const auto& bytes : {File(2, 2, 1, {}, 16), File(0, 2, 1, {}), std::vector<uint8_t>(100, 0)}) {
        g_lastMessage.clear();
        EXPECT_EQ(TFAnimation_NewMem(bytes.data(), bytes.size()), nullptr);
        EXPECT_EQ(g_lastMessage, "Animation format error in TFAnimation_NewMem()\n");
    }
}

TEST_F(Flc, DamagedChunksFailWithoutWritingOutside) {
    auto sized = [](std::vector<uint8_t> c, uint32_t size) {
        for (int i = 0; i < 4; ++i) c[size_t(i)] = uint8_t(size >> (8 * i));
        return c;
    };
    const auto good = Chunk(0xF1FA, {Sub(16, std::vector<uint8_t>(12, 3))});
    struct Case {
        const char* what;
        std::vector<uint8_t> chunk;
    } cases[] = {
        {"chunk size 0", sized(good, 0)},
        {"chunk past the end of the file", sized(good, 5000)},
        {"frame chunk shorter than its header", sized(Chunk(0xF1FA, {}), 10)},
        {"more sub-chunks than fit", [&] { auto c = good; c[6] = 3; return c; }()},
        {"sub-chunk past its frame", Chunk(0xF1FA, {sized(Sub(16, {1, 2}), 400)})},
        {"copy of too few pixels", Chunk(0xF1FA, {Sub(16, {1, 2, 3})})},
        {"byte run out of data", Chunk(0xF1FA, {Sub(15, {0, 0x7F})})},
        {"word delta out of data", Chunk(0xF1FA, {Sub(7, {3, 0, 1, 0, 0, 100, 1, 2})})},
        {"byte delta out of data", Chunk(0xF1FA, {Sub(12, {0, 0, 2, 0, 1, 0, 50, 1})})},
        {"colour packet out of data", Chunk(0xF1FA, {Sub(4, {1, 0, 0, 5, 1, 2, 3})})},
        {"skips past the line's end and lines below the picture write nothing",
         Chunk(0xF1FA, {Sub(12, {0, 0, 2, 0, 1, 200, 0x81, 7, 1, 255, 0x81, 5}),
                        Sub(12, {0xF0, 0xFF, 1, 0, 1, 0, 0x81, 7})})},
    };
    for (const Case& c : cases) {
        Player p(File(4, 3, 1, {c.chunk}));
        ASSERT_NE(p.a, nullptr) << c.what;
        g_lastMessage.clear();
        const bool ok = TFFrame_Decode(p.a);
        if (!ok) {
            EXPECT_EQ(g_lastMessage, "Animation data error in TFFrame_Decode()") << c.what;
        }
        EXPECT_TRUE(p.GuardsIntact()) << c.what;
    }
    // The last case is a sound frame that draws nothing.
    Player far(File(4, 3, 1, {cases[10].chunk}));
    EXPECT_TRUE(TFFrame_Decode(far.a));
    EXPECT_EQ(far.Frame(), std::vector<uint8_t>(12, 0xAA));
}

TEST_F(Flc, DemoWriterFilesReadBackFrameByFrame) {
    uint32_t seed = 5;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    uint8_t palette[256][3];
    for (int i = 0; i < 256; ++i) palette[i][0] = palette[i][1] = palette[i][2] = uint8_t(i);
    struct Case {
        int w, h;
    } cases[] = {{16, 8}, {17, 5}, {301, 4}, {600, 3}, {1, 1}};
    for (const Case& c : cases) {
        std::vector<std::vector<uint8_t>> frames;
        const size_t n = size_t(c.w) * size_t(c.h);
        frames.push_back(std::vector<uint8_t>(n, 0));                    // black
        std::vector<uint8_t> f(n);
        for (auto& v : f) v = uint8_t(next() % 3 == 0 ? next() : 4);
        frames.push_back(f);                                             // noise and runs
        frames.push_back(f);                                             // unchanged
        f[n - 1] ^= 0x55;                                                // the last pixel alone
        frames.push_back(f);
        for (size_t i = 0; i < n; i += 2) f[i] = uint8_t(next());
        frames.push_back(f);
        const auto bytes = demo::EncodeFlc(c.w, c.h, palette, frames);
        Player p(bytes);
        ASSERT_NE(p.a, nullptr);
        for (size_t k = 0; k < frames.size(); ++k) {
            ASSERT_TRUE(TFFrame_Decode(p.a)) << c.w << " frame " << k << ": " << g_lastMessage;
            EXPECT_TRUE(p.Frame() == frames[k]) << c.w << " frame " << k;
        }
        EXPECT_EQ(p.palette[3 * 200], 200 / 4);
        EXPECT_TRUE(p.GuardsIntact());
    }
}

// ---------------------------------------------------------------------------

TEST(FlcFrames, FramesAreCutToTheirPixelsAroundTheHotSpot) {
    const int w = 230, h = 200;  // a width whose surfaces have a longer pitch
    uint8_t palette[256][3] = {};
    std::vector<std::vector<uint8_t>> frames(3, std::vector<uint8_t>(size_t(w) * h, 0));
    frames[0][size_t(127) * w + 114] = 7;  // one pixel on the hot spot
    for (int y = 120; y < 131; ++y)
        for (int x = 100; x < 105; ++x) frames[1][size_t(y) * w + size_t(x)] = uint8_t(x + y);
    frames[1][size_t(199) * w + 229] = 1;  // and one in the far corner
    const auto bytes = demo::EncodeFlc(w, h, palette, frames);
    CFrameSet set;
    ASSERT_TRUE(set.LoadFlcFrames(bytes.data(), bytes.size(), 0, 3));
    ASSERT_EQ(set.Count(), 3);
    EXPECT_EQ(set[0].Size(), (CGfxPoint{1, 1}));
    EXPECT_EQ(set[0].origin, (CGfxPoint{0, 0}));
    EXPECT_EQ(set[0].Row(0)[0], 7);
    EXPECT_EQ(set[0].colourKey, 3);
    EXPECT_EQ(set[1].Size(), (CGfxPoint{130, 80}));
    EXPECT_EQ(set[1].origin, (CGfxPoint{14, 7}));
    EXPECT_EQ(set[1].Row(0)[0], 100 + 120);
    EXPECT_EQ(set[1].Row(10)[4], 104 + 130);
    EXPECT_EQ(set[1].Row(79)[129], 1);
    // An empty frame keeps one pixel, its box at the top-left corner.
    EXPECT_EQ(set[2].Size(), (CGfxPoint{1, 1}));
    EXPECT_EQ(set[2].origin, (CGfxPoint{114, 127}));

    // A frame that cannot be decoded stays in the set, empty, after the
    // frames before it: the set keeps the animation's count.
    auto cut = bytes;
    cut.erase(cut.end() - 4, cut.end());
    CFrameSet partial;
    EXPECT_FALSE(partial.LoadFlcFrames(cut.data(), cut.size()));
    ASSERT_EQ(partial.Count(), 3);
    EXPECT_TRUE(partial[1].HasPixels());
    EXPECT_FALSE(partial[2].HasPixels());
}

}  // namespace
