// The figure layer: sprite choice, kit and number colours, the demo sprite
// set, and golden frames of figures, shadows, the ball and a net.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "imagewrite.h"

#include "frame/packagemanager.h"
#include "match/draw/figures.h"
#include "platform/paths.h"
#include "scene_fixture.h"
#include "user_folder.h"
#include "toolkit/palette.h"

namespace {

constexpr int32_t M = kFixedOne;

// Sprite numbers of the built-in table's rows used below.
constexpr int32_t kParados = 0, kAndan = 7, kCorren = 147;

// Sprites of the whole table: the base set's and every appended animation's.
int32_t TotalSprites() {
    PrepareAnimationStarts();
    const CAnimationInfo& last = AnimationInfo(anim::LINJUEGO);
    return last.start + last.frames * last.views;
}

struct ChoiceCase {
    const char* what;
    int32_t animation, frame, heading;  // camera yaw 0, level
    int32_t sprite;
    bool mirrored;
};

class FigureChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        PrepareAnimationStarts();
    }
    void TearDown() override { ResetGameState(); }
};

TEST_F(FigureChoiceTest, SpriteByHeadingAndFrame) {
    ASSERT_EQ(AnimationInfo(anim::ANDAN).start, kAndan);
    ASSERT_EQ(AnimationInfo(anim::CORREN).start, kCorren);
    const int32_t voleai = AnimationInfo(anim::VOLEAI).start;
    const int32_t alegria3 = AnimationInfo(anim::ALEGRIA3).start;
    const ChoiceCase cases[] = {
        {"twelve views, facing the camera", anim::PARADOS, 0, 0x8000, kParados + 0, false},
        {"twelve views, facing away", anim::PARADOS, 0, 0, kParados + 6, false},
        {"twelve views, a missing side is mirrored", anim::PARADOS, 0, 0x4000, kParados + 3, true},
        {"twelve views, the stored side", anim::PARADOS, 0, -0x4000, kParados + 3, false},
        {"five views, facing the camera", anim::ANDAN, 3, 0x8000, kAndan + 3, false},
        {"five views, facing away", anim::ANDAN, 3, 0, kAndan + 4 * 14 + 3, false},
        {"five views, the stored side", anim::ANDAN, 3, -0x4000, kAndan + 2 * 14 + 3, false},
        {"five views, mirrored half a stride on", anim::ANDAN, 3, 0x4000, kAndan + 2 * 14 + 10, true},
        {"five views, back three-quarter mirrored", anim::ANDAN, 0, 0x2000, kAndan + 3 * 14 + 7, true},
        {"a mirrored run shows frame 7 for frame 0", anim::CORREN, 0, 0x4000, kCorren + 2 * 14 + 7, true},
        {"a frame past the end holds the last", anim::ANDAN, 40, 0x8000, kAndan + 13, false},
        {"eight views, never mirrored", anim::VOLEAI, 2, 0x4000, voleai + 6 * 15 + 2, false},
        {"the left volley is the right one mirrored", anim::VOLEAD, 2, 0x4000, voleai + 2 * 15 + 2, true},
        {"one view for every heading", anim::ALEGRIA3, 5, 0x1234, alegria3 + 5, false},
    };
    for (const ChoiceCase& c : cases) {
        const CFigureSprites s = ChooseFigureSprites(c.animation, c.frame, c.heading, 0, 0, 0x2000);
        EXPECT_EQ(s.figure, c.sprite) << c.what;
        EXPECT_EQ(s.figureMirrored, c.mirrored) << c.what;
    }
    // Facing the camera and facing away differ; five views give the same
    // sprite to mirror-image headings.
    for (int32_t h = 0x123; h < 0x10000; h += 0x400) {
        const CFigureSprites a = ChooseFigureSprites(anim::ANDAN, 0, h, 0, 0, 0x2000);
        const CFigureSprites b = ChooseFigureSprites(anim::ANDAN, 0, -h, 0, 0, 0x2000);
        EXPECT_EQ(a.figure == b.figure || std::abs(a.figure - b.figure) == 7, true) << h;
    }
    // Nothing to draw for a row without frames of its own.
    EXPECT_EQ(ChooseFigureSprites(anim::SACAR, 0, 0, 0, 0, 0x2000).figure, -1);
}

TEST_F(FigureChoiceTest, ShadowFollowsTheLightAndWideningThePitch) {
    // The shadow is chosen as if seen from the light: the figure facing the
    // light's way shows its back to it.
    const CFigureSprites s = ChooseFigureSprites(anim::ANDAN, 0, 0x2000, 0x6000, 0, 0x2000);
    EXPECT_EQ(s.shadow, kAndan + 4 * 14);
    EXPECT_FALSE(s.shadowMirrored);
    // 2000 past the middle of the back sector: L = 3000, the upward factor 196.
    CFigureSprites w = ChooseFigureSprites(anim::ANDAN, 0, 2000, 0, 0, 0x2000);
    EXPECT_EQ(w.turn, 3000);
    EXPECT_EQ(w.widen, 0x10000 + 196 * (3000 / 256));
    w = ChooseFigureSprites(anim::ANDAN, 0, -2000, 0, 0, 0x2000);
    EXPECT_EQ(w.turn, -3000);
    EXPECT_EQ(w.widen, 0x10000 + 196 * (3000 / 256));
    // Looking straight down nothing leans; falls never do; sector 0 neither.
    EXPECT_EQ(ChooseFigureSprites(anim::ANDAN, 0, 2000, 0, -0x4000, 0x2000).widen, 0x10000);
    EXPECT_EQ(ChooseFigureSprites(anim::CAIDA, 0, 2000, 0, 0, 0x2000).turn, 0);
    EXPECT_EQ(ChooseFigureSprites(anim::ANDAN, 0, -0x4000 + 1000, 0, 0, 0x2000).turn, 0);
}

TEST_F(FigureChoiceTest, KitRemapSkinHairAndNumber) {
    struct Case {
        uint8_t v;
        int k;
        uint8_t colour;
    };
    for (const Case& c : {Case{103, 0, 96}, Case{103, 1, 99}, Case{103, 5, 103}, Case{127, 0, 113},
                          Case{127, 2, 119}, Case{127, 5, 127}, Case{150, 0, 155}, Case{150, 5, 150}})
        EXPECT_EQ(ShirtNumberColour(c.v, c.k), c.colour) << int(c.v) << " " << c.k;

    // A number table of two rows: row 1 shows texel (9, 2) in shade 1 as
    // slot 70 and texel (14, 2) in shade 4 as slot 71.
    std::vector<uint8_t> table(2 * 768, 0);
    table[768 + 9 * 48 + 2 * 6 + 1] = 70;
    table[768 + 14 * 48 + 2 * 6 + 4] = 71;
    auto figure = std::make_unique<CMatchPlayer>();
    CMatchPlayer& f = *figure;
    f.outfield = 1;
    f.hasSkin = 1;
    for (int i = 0; i < 8; ++i) f.skinShades[i] = uint8_t(80 + i);
    for (int i = 0; i < 4; ++i) f.hairShades[i] = uint8_t(234 + i);
    f.numberPatch[2 * 16 + 9] = 103;
    f.numberPatch[2 * 16 + 14] = 150;
    auto fresh = [] {
        std::vector<uint8_t> page(256);
        for (int i = 0; i < 256; ++i) page[size_t(i)] = uint8_t(i);
        return page;
    };
    std::vector<uint8_t> page = fresh();
    PrepareFigureRemap(f, table.data(), int32_t(table.size()), 1, false, page.data());
    EXPECT_EQ(page[1], 80);
    EXPECT_EQ(page[8], 87);
    EXPECT_EQ(page[21], 234);
    EXPECT_EQ(page[24], 237);
    EXPECT_EQ(page[70], 99);   // 103 in shade 1
    EXPECT_EQ(page[71], 151);  // 150 in shade 4
    EXPECT_EQ(page[9], 9);     // the kit slots are the team's
    // Mirrored, texel 9 lands where 14 is shown and 14 where 9 is.
    page = fresh();
    PrepareFigureRemap(f, table.data(), int32_t(table.size()), 1, true, page.data());
    EXPECT_EQ(page[70], 150 + 5 - 1);
    EXPECT_EQ(page[71], 102);
    // A row beyond the table leaves the patch; keepers carry no number.
    page = fresh();
    PrepareFigureRemap(f, table.data(), int32_t(table.size()), 2, false, page.data());
    EXPECT_EQ(page[70], 70);
    EXPECT_EQ(page[1], 80);
    f.outfield = 0;
    PrepareFigureRemap(f, table.data(), int32_t(table.size()), 1, false, page.data());
    EXPECT_EQ(page[70], 70);
    // Officials keep the skin their own page gives them.
    f.hasSkin = 0;
    page = fresh();
    PrepareFigureRemap(f, table.data(), int32_t(table.size()), 1, false, page.data());
    EXPECT_EQ(page[1], 1);
    EXPECT_EQ(page[21], 21);
}

// The demo data's match art with hand-placed figures.
class FigureDrawTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        saved_.assign(g_lightTable, g_lightTable + 65536);
        // Levels below 128 darken to the dark greys, above lighten to white:
        // fixed here so that the frames do not depend on the palette.
        for (int l = 0; l < 256; ++l)
            for (int j = 0; j < 256; ++j)
                g_lightTable[l * 256 + j] = l == 128 ? uint8_t(j) : l < 128 ? uint8_t(246 + (j & 3)) : uint8_t(127);
        PrepareAnimationStarts();
        LoadMatchTexturePages(*view);
        view->LoadRemapTables(0);
        view->LoadMatchPalette(0);
        CLoadedFile f;
        f.Open("datsim\\jugcam.ind");
        view->figureColours.SetSize(int32_t(f.size));
        std::memcpy(view->figureColours.data, f.data, f.size);
        view->LoadShirtNumberGlyphs();
        // Side 1 in a club's kit.
        Kit(0, "DatSim\\paletas\\P96A0000.DAT");
        Kit(1, "DatSim\\paletas\\P96A0001.DAT");
        CLoadedFile keeper;
        keeper.Open("DatSim\\paletas\\palpor2.dat");
        std::memcpy(view->remapPages[1], keeper.data, 256);
        view->shadows = 1;
        layer = std::make_unique<CFigureLayer>(*view);
        ASSERT_TRUE(layer->LoadSprites());
    }
    void TearDown() override {
        layer.reset();
        figures.clear();
        std::memcpy(g_lightTable, saved_.data(), saved_.size());
        SceneFixture::TearDown();
    }

    void Kit(int side, const char* path) {
        CMatchTeam& t = view->teams[size_t(side)];
        CLoadedFile f;
        f.Open(path);
        ASSERT_GE(f.size, sizeof t.kit);
        std::memcpy(t.kit, f.data, sizeof t.kit);
        std::memcpy(view->remapPages[side * 2] + 9, t.kit + 128, 48);
    }
    CMatchPlayer& Figure(int side, int slot, int number, CVector at, int32_t heading, int32_t animation,
                         int32_t frame) {
        figures.push_back(std::make_unique<CMatchPlayer>());
        CMatchPlayer& f = *figures.back();
        f.position = at;
        f.heading = int16_t(heading);
        f.animation = animation;
        f.frame = frame;
        f.side = side;
        f.outfield = slot != 0;
        f.hasSkin = 1;
        f.kitRemap = view->remapPages[side * 2 + (slot == 0)];
        for (int i = 0; i < 8; ++i) f.skinShades[i] = uint8_t(88 + i);
        for (int i = 0; i < 4; ++i) f.hairShades[i] = uint8_t(238 + i);
        const CMatchTeam& t = view->teams[size_t(side)];
        std::memcpy(f.numberPatch, t.kit, sizeof f.numberPatch);
        uint8_t glyph[64];
        if (view->ShirtNumberGlyph(number, glyph))
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if (glyph[r * 8 + c]) f.numberPatch[r * 16 + 8 + c] = side == 0 ? 103 : 127;
        return f;
    }
    // Camera 9 m behind the centre spot, looking along +x.
    void Behind() { Look({-9 * M, 0, 2 * M}, 0, -0x500); }
    void Grass() { Clear(210); }
    int CountIn(uint8_t lo, uint8_t hi) const {
        int n = 0;
        for (int y = 0; y < ctx.height; ++y)
            for (int x = 0; x < ctx.width; ++x) n += ctx.Row(y)[x] >= lo && ctx.Row(y)[x] <= hi;
        return n;
    }
    // With VARDOLIN_SAVE_FRAMES set, the frame in the match palette, to look at.
    void Save(const char* name) const {
        const char* dir = std::getenv("VARDOLIN_SAVE_FRAMES");
        if (!dir) return;
        const std::string path = std::string(dir) + "/" + name + ".bmp";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return;
        const int w = ctx.width, h = ctx.height, row = (w + 3) & ~3;
        const uint32_t off = 14 + 40 + 1024, size = off + uint32_t(row * h);
        auto u16 = [&](uint32_t v) { std::fputc(int(v & 255), f), std::fputc(int(v >> 8 & 255), f); };
        auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
        std::fputs("BM", f);
        u32(size), u32(0), u32(off), u32(40), u32(uint32_t(w)), u32(uint32_t(h)), u16(1), u16(8);
        u32(0), u32(uint32_t(row * h)), u32(2835), u32(2835), u32(256), u32(0);
        for (const CPaletteEntry& e : view->matchPalette) {
            std::fputc(e.blue, f), std::fputc(e.green, f), std::fputc(e.red, f), std::fputc(0, f);
        }
        for (int y = h - 1; y >= 0; --y) {
            std::fwrite(ctx.Row(y), 1, size_t(w), f);
            for (int p = w; p < row; ++p) std::fputc(0, f);
        }
        std::fclose(f);
    }

    std::unique_ptr<CFigureLayer> layer;
    std::vector<std::unique_ptr<CMatchPlayer>> figures;

private:
    std::vector<uint8_t> saved_;
};

TEST_F(FigureDrawTest, DemoSpriteSetHoldsEveryFrameOfEveryRow) {
    const CFrameSet& set = layer->playerSprites;
    int expected = 0;
    for (int a = 0; a < anim::kCount; ++a) {
        const CAnimationInfo& info = AnimationInfo(a);
        if (info.views > 0 && a != anim::PORPASE) expected += info.frames * info.views;
    }
    EXPECT_EQ(set.Count(), expected);
    for (int a = 0; a < anim::kCount; ++a) {
        const CAnimationInfo& info = AnimationInfo(a);
        for (int32_t frame = 0; frame < info.frames; ++frame)
            for (int32_t h = 0; h < 0x10000; h += 0x800) {
                const CFigureSprites s = ChooseFigureSprites(a, frame, h, 0x1000, -0x800, 0x2000);
                ASSERT_GE(s.figure, 0) << info.name;
                ASSERT_LT(s.figure, set.Count()) << info.name;
                ASSERT_LT(s.shadow, set.Count()) << info.name;
                const CSurface& sp = set[s.figure];
                ASSERT_TRUE(sp.HasPixels()) << info.name << " " << frame;
                // It fits the scratch page with its margin, stands on its
                // hot spot (below its middle: a jump lifts it off the
                // ground) and names a row of the number table.
                EXPECT_LE(sp.pitch + 8, 256) << info.name;
                EXPECT_LE(sp.height, 256) << info.name;
                EXPECT_GE(sp.origin.y, sp.height / 2) << info.name;
                EXPECT_GE(sp.extra, 0);
                EXPECT_LT(sp.extra, 8);
            }
    }
    // The set reads back the same bytes it was read from.
    CLoadedFile f;
    f.Open(CFigureLayer::kSpriteFile);
    const std::vector<uint8_t> again = set.EncodePgf();
    ASSERT_EQ(again.size(), size_t(f.size));
    EXPECT_EQ(std::memcmp(again.data(), f.data, again.size()), 0);
}

TEST_F(FigureDrawTest, MissingSpriteCacheIsRebuiltAndWrittenBack) {
    const ScopedUserFolder user;
    // A damaged cache in the user folder hides the data's own.
    const std::string cache = plat::ResolveWrite(CFigureLayer::kSpriteFile);
    const std::string base = plat::ResolveWrite("simulador.pgf");
    auto put = [](const std::string& path, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    put(cache, {'n', 'o', 't', ' ', 'a', ' ', 's', 'e', 't'});
    CFigureLayer other(*view);
    EXPECT_FALSE(other.LoadSprites());  // and no base set to build from
    EXPECT_EQ(other.playerSprites.Count(), 0);
    // Drawn without sprites: nothing, no fault.
    CMatchPlayer& f = Figure(0, 5, 5, {0, 0, 0}, 0, anim::PARADOS, 0);
    Behind();
    Grass();
    other.DrawFigure(ctx, f);
    EXPECT_EQ(Count(210), ctx.width * ctx.height);

    // From a base set short of frames, with no animation to append: each
    // animation's frames keep their numbers, empty, and the cache is not
    // written (a set with empty frames is not saved).
    CFrameSet two;
    two.frames.SetSize(2);
    two[0].Create(4, 6, kFormat8);
    two[1].Create(8, 3, kFormat8);
    two[1].extra = 5;
    put(base, two.EncodePgf());
    ASSERT_TRUE(other.LoadSprites());
    ASSERT_EQ(other.playerSprites.Count(), TotalSprites());
    EXPECT_EQ(other.playerSprites[1].extra, 5);
    EXPECT_FALSE(other.playerSprites[2].HasPixels());
    EXPECT_FALSE(other.playerSprites[AnimationInfo(anim::PORCHUT).start].HasPixels());
    CLoadedFile still;
    ASSERT_TRUE(still.Open(CFigureLayer::kSpriteFile));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(still.data), still.size), "not a set");
}

// The keepers' and the officials' animations appended to the base set: one
// missing and one damaged leave their figures undrawn and every later
// animation at its own sprite numbers; once all are there the set is
// written back and read from the cache next time.
TEST_F(FigureDrawTest, AMissingOrDamagedAnimationShiftsNoOther) {
    const ScopedUserFolder user;
    auto put = [](const std::string& path, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    // No cache: the demo data's own is hidden by one that is no set.
    put(plat::ResolveWrite(CFigureLayer::kSpriteFile), {'x'});
    PrepareAnimationStarts();
    // Base frames 1 x 1 of colour 1; each animation's frames 1 x 1 of the
    // colour (2 + its place), so a frame tells where it came from.
    const int32_t baseCount = AnimationInfo(anim::PORPARADO).start;
    CFrameSet baseSet;
    baseSet.frames.SetSize(baseCount);
    for (int i = 0; i < baseCount; ++i) {
        baseSet[i].Create(1, 1, kFormat8);
        baseSet[i].Row(0)[0] = 1;
    }
    put(plat::ResolveWrite("simulador.pgf"), baseSet.EncodePgf());
    struct File {
        const char* name;
        int32_t first, end;   // sprite numbers
    };
    const std::vector<File> files = {
        {"porpara", anim::PORPARADO, anim::PORAGACHADO},  {"poragach", anim::PORAGACHADO, anim::PORANDA},
        {"porcorr", anim::PORANDA, anim::PORCHUT},        {"porchut", anim::PORCHUT, anim::PORTIRABAJOD},
        {"porbaj4", anim::PORTIRABAJOD, anim::PORTIRABAJODB}, {"porbaj3", anim::PORTIRABAJODB, anim::PORTIRAALTOD},
        {"poralt4", anim::PORTIRAALTOD, anim::PORTIRAALTODB}, {"poralt3", anim::PORTIRAALTODB, anim::PORCOGEBAJO},
        {"porcoge1", anim::PORCOGEBAJO, anim::PORCOGEMEDIO}, {"porcoge2", anim::PORCOGEMEDIO, anim::PORCOGEALTO},
        {"porcoge3", anim::PORCOGEALTO, anim::PORSALED},  {"porsale", anim::PORSALED, anim::PORSALEDB},
        {"porsal2", anim::PORSALEDB, anim::PORDESPEJA},   {"pordesp", anim::PORDESPEJA, anim::PORSACAPIE},
        {"porsaca1", anim::PORSACAPIE, anim::PORSACAMANO}, {"porsaca2", anim::PORSACAMANO, anim::ARBPARADO},
        {"arbcorre", anim::ARBPARADO, anim::ARBAMARI},    {"arbamari", anim::ARBAMARI, anim::ARBROJA},
        {"arbroja", anim::ARBROJA, anim::ARBPENALTY},     {"arbpenal", anim::ARBPENALTY, anim::ARBDERECHA},
        {"arbsenal", anim::ARBDERECHA, anim::ARBPITA},    {"arbpita", anim::ARBPITA, anim::LINPARADO},
        {"lincorre", anim::LINPARADO, anim::LINBANDERA},  {"linbande", anim::LINBANDERA, anim::LINDERECHA},
        {"linsenal", anim::LINDERECHA, anim::LINCORNER},  {"lincorne", anim::LINCORNER, anim::LINJUEGO},
        {"linjuego", anim::LINJUEGO, -1},
    };
    const uint8_t palette[256][3] = {};
    auto startOf = [&](const File& f, bool end) {
        if (end && f.end < 0) return TotalSprites();
        return AnimationInfo(end ? f.end : f.first).start;
    };
    auto flcPath = [](const File& f) { return plat::ResolveWrite((std::string("FLCs\\") + f.name + ".flc").c_str()); };
    auto writeAll = [&] {
        for (size_t k = 0; k < files.size(); ++k) {
            const int n = startOf(files[k], true) - startOf(files[k], false);
            ASSERT_GT(n, 0) << files[k].name;
            std::vector<std::vector<uint8_t>> frames(size_t(n), std::vector<uint8_t>(1, uint8_t(2 + k)));
            put(flcPath(files[k]), demo::EncodeFlc(1, 1, palette, frames));
        }
    };
    writeAll();
    std::remove(flcPath(files[2]).c_str());   // porcorr missing
    put(flcPath(files[18]), {'F', 'L', 'C'});  // arbroja damaged

    CFigureLayer other(*view);
    ASSERT_TRUE(other.LoadSprites());
    const CFrameSet& set = other.playerSprites;
    ASSERT_EQ(set.Count(), TotalSprites());
    EXPECT_EQ(set[baseCount - 1].Row(0)[0], 1);
    for (size_t k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(files[k].name);
        const bool lost = k == 2 || k == 18;
        for (int32_t i : {startOf(files[k], false), startOf(files[k], true) - 1}) {
            ASSERT_EQ(set[i].HasPixels(), !lost) << i;
            if (!lost) { EXPECT_EQ(set[i].Row(0)[0], 2 + k) << i; }
        }
    }
    // An undrawn figure: nothing, no fault.
    CMatchPlayer& keeper = Figure(0, 0, 1, {0, 0, 0}, 0, anim::PORCORRE, 3);
    Behind();
    Grass();
    other.DrawFigure(ctx, keeper);
    EXPECT_EQ(Count(210), ctx.width * ctx.height);
    // The shifted set is never the cache.
    CLoadedFile cache;
    ASSERT_TRUE(cache.Open(CFigureLayer::kSpriteFile));
    EXPECT_EQ(cache.size, 1u);
    cache.Close();

    // All there: written back, and read from the cache alone next time.
    writeAll();
    ASSERT_TRUE(other.LoadSprites());
    ASSERT_EQ(other.playerSprites.Count(), TotalSprites());
    std::remove(plat::ResolveWrite("simulador.pgf").c_str());
    for (const File& f : files) std::remove(flcPath(f).c_str());
    CFigureLayer again(*view);
    ASSERT_TRUE(again.LoadSprites());
    ASSERT_EQ(again.playerSprites.Count(), TotalSprites());
    EXPECT_EQ(again.playerSprites[startOf(files[26], false)].Row(0)[0], 2 + 26);
}

TEST_F(FigureDrawTest, BothKitsWithNumbersAndShadows) {
    Behind();
    Grass();
    // Side 0 seen from behind (number), side 1 facing the camera, a keeper
    // side-on, running and standing.
    Figure(0, 7, 7, {0, 2 * M, 0}, 0, anim::PARADOS, 0);
    Figure(1, 10, 10, {0, -2 * M, 0}, 0x8000, anim::PARADOS, 0);
    Figure(0, 9, 23, {3 * M, 0, 0}, 0x1000, anim::CORREN, 4);
    Figure(1, 0, 1, {6 * M, -4 * M, 0}, 0x4000, anim::PORPARADO, 0);
    for (auto& f : figures) layer->DrawFigure(ctx, *f);
    Save("figures");
    // The numbers are drawn in the navy of side 0's shirt and the white of
    // side 1's; shadows darken the grass to the dark greys.
    EXPECT_GT(CountIn(96, 103), 10);
    EXPECT_GT(CountIn(246, 249), 100);
    EXPECT_EQ(FrameHash(), 16689372371409982598ull) << std::hex << FrameHash();

    // Without shadows only the figures change the grass.
    view->shadows = 0;
    Grass();
    for (auto& f : figures) layer->DrawFigure(ctx, *f);
    EXPECT_EQ(CountIn(246, 249), 0);
}

TEST_F(FigureDrawTest, FigureReachingBehindTheEyeIsNotDrawn) {
    CMatchPlayer& f = Figure(0, 5, 5, {0, 0, 0}, 0x8000, anim::PARADOS, 0);
    Look({-M / 4, 0, M}, 0, 0);
    Grass();
    layer->DrawFigure(ctx, f);
    EXPECT_EQ(Count(210), ctx.width * ctx.height);
    // Out of the sprite set's range (a damaged table) nothing is drawn either.
    f.animation = anim::SACAR;
    Behind();
    layer->DrawFigure(ctx, f);
    EXPECT_EQ(Count(210), ctx.width * ctx.height);
}

TEST_F(FigureDrawTest, BallInTheAirAndItsShadow) {
    CMatchBall& ball = view->ball;
    ball.position = {0, 0, 2 * M};
    ball.frame = 5;
    Look({-5 * M, 0, 3 * M}, 0, -0x800);
    Grass();
    layer->DrawBall(ctx, ball);
    Save("ball");
    // The ball's white over the grass, its shadow down and away along the light.
    EXPECT_GT(CountIn(164, 169), 20);
    EXPECT_GT(CountIn(246, 249), 4);
    EXPECT_EQ(FrameHash(), 4261761694539388388ull) << std::hex << FrameHash();
    // Held in the hands it is not drawn; nor is a ball behind the eye.
    Grass();
    ball.inHands = 1;
    layer->DrawBall(ctx, ball);
    ball.inHands = 0;
    ball.position = {-7 * M, 0, 0};
    layer->DrawBall(ctx, ball);
    EXPECT_EQ(Count(210), ctx.width * ctx.height);
}

TEST_F(FigureDrawTest, FrameWithTheSceneListAndANet) {
    view->BuildScene();
    view->referee.position = {view->halfLength - 9 * M, -4 * M, 0};
    view->referee.animation = anim::ARBPARADO;
    view->ball.position = {view->halfLength - 2 * M, M, 0};
    Look({view->halfLength - 14 * M, -9 * M, 3 * M}, 0x1400, -0x600);
    Grass();
    layer->Draw(ctx);
    Save("net");
    EXPECT_EQ(FrameHash(), 12282431000181785600ull) << std::hex << FrameHash();
}

TEST_F(FigureDrawTest, MarkerUnderTheSteeredFigureOnly) {
    CMatchPlayer& f = Figure(0, 5, 5, {0, 0, 0}, 0, anim::PARADOS, 0);
    Look({-8 * M, 0, 6 * M}, 0, -0x1400);
    Grass();
    layer->DrawMarkers(ctx);
    EXPECT_EQ(Count(210), ctx.width * ctx.height);  // nobody steered
    // The computer's side has its marker too, the same as a human side's.
    view->teams[0].designated = &f;
    layer->DrawMarkers(ctx);
    const uint64_t computer = FrameHash();
    EXPECT_GT(ctx.width * ctx.height - Count(210), 50);
    Grass();
    view->teams[0].humanControlled = 1;
    layer->DrawMarkers(ctx);
    EXPECT_EQ(FrameHash(), computer);
    view->teams[0].designated = nullptr;
}

}  // namespace
