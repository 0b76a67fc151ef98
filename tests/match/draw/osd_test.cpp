// The on-screen display over a fixed background: layout and phase figures,
// the banners at their timer marks and the stamina bar as exact 8-bit
// frames, the clock's frame clamp, the shoot-out board's boxes, and the
// display's pictures from the demo data (and without them).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "match/draw/osd.h"
#include "match/match_day.h"
#include "platform/paths.h"
#include "scene_fixture.h"
#include "toolkit/buttons.h"
#include "toolkit/palette.h"
#include "toolkit/palette_file.h"
#include "toolkit/registries.h"
#include "user_folder.h"

namespace {

// Draws single overlay parts onto a striped 8-bit frame and compares hashes of the result, either
// with a stored golden value or with another frame drawn in the same test. SetUp puts the scene
// into a fixed state (palette, fonts, pictures, names, crests), since a change to any input a part
// draws shifts its golden hashes. A test then sets a few view fields, repaints the stripes, calls
// one Draw method and hashes. Palette and lookup tables are globals shared with other tests, so
// they are kept first and put back at the end.
class OsdTest : public SceneFixture {
protected:
    // The globals must be copied before the match palette is applied, or TearDown would put back
    // this fixture's colours instead of the earlier ones. The base SetUp comes first because the
    // lines after it fill the view it provides.
    void SetUp() override {
        SceneFixture::SetUp();
        std::memcpy(keptPalette_, g_palette.entries, sizeof keptPalette_);
        // The palette's derived tables too: other tests draw with them as they were.
        keptNearest_.assign(g_nearestTable, g_nearestTable + sizeof g_nearestTable);
        keptTint_.assign(g_tintTable, g_tintTable + sizeof g_tintTable);
        keptEdge_.assign(g_edgeTable, g_edgeTable + sizeof g_edgeTable);
        keptEdgeReady_ = g_edgeTableReady;
        // The match palette, as the 3D display applies it.
        CLogPalette p;
        LoadPaletteFile(p, "Dat\\simul0.pal", 0, 256);
        SetPaletteColours(p.entries, nullptr, false, false);
        RegisterFontsAndCursors();
        LoadOverlayPictures(*view);
        for (int s = 0; s < 2; ++s) {
            dayTeams_[s].teamName = s == 0 ? "Harbour Town" : "Kestrel Rovers";
            // The view holds a plain pointer into this fixture, so dayTeams_ has to stay a member:
            // a local array here would be gone by the time a test draws.
            view->teams[size_t(s)].teamData = &dayTeams_[s];
            view->teams[size_t(s)].side = s;
            view->teams[size_t(s)].shirtColour = uint8_t(s == 0 ? 40 : 120);
            view->teams[size_t(s)].numberColour = 250;
            view->teams[size_t(s)].figureCount = 11;
            for (int k = 0; k < 11; ++k) {
                CMatchPlayer& f = view->teams[size_t(s)].figureStore[size_t(k)];
                // Gives "Tamsin A" to "Tamsin K" with shirts 1 to 11, so index and shirt number
                // differ by one: Figure(0, 6) is "Tamsin G", number 7.
                std::snprintf(f.name, sizeof f.name, "%s %c", s == 0 ? "Tamsin" : "Orrin", 'A' + k);
                f.shirtNumber = k + 1;
                f.side = s;
                f.energy = f.energyMax = 14000;
            }
        }
        // The clock tests rest on this length: 7200 ticks stand for 45 minutes, so one minute is
        // 160 ticks.
        view->ticksPerHalf = 7200;
        // Badges of two colours in quarters.
        for (int s = 0; s < 2; ++s) {
            CSurface& b = view->teams[size_t(s)].crest;
            // A fatal assertion in SetUp skips the test body, but TearDown still runs and restores
            // the globals.
            ASSERT_TRUE(b.Create(48, 64, kFormat8));
            // The upper left and lower right quarters get 250; the other two get 100 for side 0
            // and 160 for side 1, so swapped crests would alter the frame.
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 48; ++x) b.Row(y)[x] = uint8_t(((x < 24) == (y < 32)) ? 250 : 100 + 60 * s);
        }
        // White, as the display leaves it every frame.
        ctx.SetTextColour(CGfxColour(255, 255, 255));
        Background();
    }
    // Undoes SetUp with the base class last. The tables are copied back after the palette call, so
    // that whatever the call does to them is overwritten with the kept bytes.
    void TearDown() override {
        FreeFontsAndCursors();
        SetPaletteColours(keptPalette_, nullptr, false, false);
        std::memcpy(g_nearestTable, keptNearest_.data(), keptNearest_.size());
        std::memcpy(g_tintTable, keptTint_.data(), keptTint_.size());
        std::memcpy(g_edgeTable, keptEdge_.data(), keptEdge_.size());
        g_edgeTableReady = keptEdgeReady_;
        SceneFixture::TearDown();
    }
    // Diagonal stripes: every pixel a banner leaves alone stays as it was.
    void Background() {
        // Bands are 8 pixels wide with values 16 to 79, repeating every 512 pixels along x + y: at
        // (0, 0) the value is 16, at (8, 0) 17, at (511, 1) 16 again.
        for (int y = 0; y < ctx.height; ++y)
            for (int x = 0; x < ctx.width; ++x) ctx.Row(y)[x] = uint8_t(16 + ((x + y) / 8) % 64);
    }
    // Repaints the frame as well as hashing it, so anything drawn before the call is lost. Take
    // the hash of a drawn frame first.
    uint64_t BackgroundHash() {
        Background();
        return FrameHash();
    }
    CMatchPlayer& Figure(int side, int k) { return view->teams[size_t(side)].figureStore[size_t(k)]; }
    CMatchOverlay& Overlay() { return scene->overlay; }
    // A golden frame: the value is printed when it no longer matches.
    void ExpectFrame(uint64_t golden, const char* what) {
        const uint64_t h = FrameHash();
        if (h != golden) std::printf("%s: frame hash is now 0x%016llxull\n", what, static_cast<unsigned long long>(h));
        EXPECT_EQ(h, golden) << what;
    }

    CMatchDayTeam dayTeams_[2];
    CPaletteEntry keptPalette_[256];
    std::vector<uint8_t> keptNearest_, keptTint_, keptEdge_;
    bool keptEdgeReady_ = false;
};

TEST_F(OsdTest, LayoutScalingAndFonts) {
    using namespace osd;
    // Halves round away from zero: 5 * 3 / 2 is 7.5 and gives 8, and the negative cases give -8.
    // Thirds go to the nearer whole number, and a zero divisor gives 0 instead of a division
    // fault.
    const struct {
        int a, b, c, out;
    } muldiv[] = {{5, 3, 2, 8}, {-5, 3, 2, -8}, {5, -3, 2, -8}, {7, 2, 4, 4}, {1, 1, 3, 0}, {2, 1, 3, 1}, {9, 9, 0, 0}};
    for (const auto& m : muldiv) EXPECT_EQ(MulDivRound(m.a, m.b, m.c), m.out) << m.a << "*" << m.b << "/" << m.c;
    // The score line at 640 x 480 is 12 pixels high; at 320 x 240, 6.
    const CGfxRect score(4, 2, 16, 14);
    EXPECT_EQ(ScaleRect(score, {640, 480}, true), CGfxRect(4, 2, 16, 14));
    const CGfxRect small = ScaleRect(score, {320, 240}, true);
    EXPECT_EQ(small, CGfxRect(0, 1, 8, 7));
    EXPECT_STREQ(FontForHeight(12), "deridu12");
    EXPECT_STREQ(FontForHeight(small.Height()), "deridu8");
    // The number in the font's name isn't the height asked for: 8 gives deridu10 and 10 gives
    // deridu12. Heights beyond either end, such as -4 and 400, take the smallest and largest font.
    const struct {
        int h;
        const char* font;
    } fonts[] = {{0, "deridu8"}, {7, "deridu8"}, {8, "deridu10"}, {10, "deridu12"}, {14, "deridu14"},
                 {18, "deridu18"}, {22, "deridu24"}, {400, "deridu24"}, {-4, "deridu8"}};
    for (const auto& f : fonts) EXPECT_STREQ(FontForHeight(f.h), f.font) << f.h;
}

TEST_F(OsdTest, BannerPhasesAtTheirTimerMarks) {
    using osd::BoardPhase;
    using osd::CaptionPhase;
    // Fields are in, slide, spacing, level. While entering, "in" equals the timer; while leaving
    // it counts down to 5000 for the caption and 6000 for the board, so 4500 gives 500 and 1500.
    // The slide goes from the view's width to 0 over 1000 for the caption and 1500 for the board:
    // at 1000 the board has 640 - 640 * 1000 / 1500 = 214, the division cut to 426.
    const struct {
        int32_t t;
        osd::CBannerPhase caption, board;
    } marks[] = {
        {1, {1, 640, 127, 0}, {1, 640, 127, 0}},
        {1000, {1000, 0, 0, 86}, {1000, 214, 42, 53}},
        {4500, {500, 320, 64, 50}, {1500, 0, 0, 86}},
        {4999, {1, 640, 127, 0}, {1001, 213, 42, 53}},
        {6000, {-1000, 1280, 256, 0}, {0, 640, 128, 0}},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(m.t);
        const osd::CBannerPhase c = CaptionPhase(m.t, 640), b = BoardPhase(m.t, 640);
        EXPECT_EQ(c.in, m.caption.in);
        EXPECT_EQ(c.slide, m.caption.slide);
        EXPECT_EQ(c.spacing, m.caption.spacing);
        EXPECT_EQ(c.level, m.caption.level);
        EXPECT_EQ(b.in, m.board.in);
        EXPECT_EQ(b.slide, m.board.slide);
        EXPECT_EQ(b.spacing, m.board.spacing);
        EXPECT_EQ(b.level, m.board.level);
    }
    // The background waits until the banner is well in.
    EXPECT_EQ(CaptionPhase(107, 640).level, 0);
    EXPECT_EQ(CaptionPhase(108, 640).level, 1);
    EXPECT_EQ(BoardPhase(312, 640).level, 0);
    EXPECT_EQ(BoardPhase(313, 640).level, 1);
    // The spacing scales with the view.
    EXPECT_EQ(CaptionPhase(1, 1280).spacing, 254);
}

TEST_F(OsdTest, CaptionFramesAtTheTimerMarks) {
    std::strcpy(view->caption, "CORNER KICK");
    view->captionKind = 4;
    view->captionPlayer = &Figure(0, 6);
    const uint64_t untouched = BackgroundHash();
    // At 1 and 4999 the caption's slide is the full 640 pixels, and at 6000 it is 1280, so the
    // text lies outside the view and the stripes must come through unchanged.
    const struct {
        int32_t t;
        uint64_t golden;  // 0: the frame stays as it was
    } marks[] = {{1, 0}, {1000, 0x38006a3ae3ee6f33ull}, {4500, 0xff148d20603767abull}, {4999, 0}, {6000, 0}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.t);
        Background();
        view->captionTimer = m.t;
        // DrawCaption moves this phase on with each call. Without the reset, the icon frame in a
        // golden picture would depend on how many marks were drawn before it.
        view->captionAnimationPhase = 0;
        Overlay().DrawCaption(ctx);
        if (m.golden == 0)
            EXPECT_EQ(FrameHash(), untouched);
        else
            ExpectFrame(m.golden, ("caption at " + std::to_string(m.t)).c_str());
    }
    // Without text there is no caption.
    Background();
    view->caption[0] = 0;
    // The timer is set to a value between two marks that do draw, so only the empty text can keep
    // the frame unchanged.
    view->captionTimer = 2000;
    Overlay().DrawCaption(ctx);
    EXPECT_EQ(FrameHash(), untouched);
}

TEST_F(OsdTest, ScoreBoardFramesAtTheTimerMarks) {
    view->teams[0].goals = 2;
    view->teams[1].goals = 1;
    const uint64_t untouched = BackgroundHash();
    // Unlike the caption, the board is still visible at 4999: it leaves towards 6000, so its slide
    // there is 213 and not the full width.
    const struct {
        int32_t t;
        uint64_t golden;
    } marks[] = {{1, 0}, {1000, 0x9769e043ad132ba2ull}, {4500, 0x6299352268efe5d7ull}, {4999, 0x3c5d8a4e40888da2ull}, {6000, 0}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.t);
        Background();
        view->bannerTime = m.t;
        Overlay().DrawScoreBoard(ctx);
        if (m.golden == 0)
            EXPECT_EQ(FrameHash(), untouched);
        else
            ExpectFrame(m.golden, ("board at " + std::to_string(m.t)).c_str());
    }
}

TEST_F(OsdTest, ScoresShowTheirLastTwoDigits) {
    view->bannerTime = 3000;
    // Repaints the stripes for each pair of scores, so two hashes differ only through the digits
    // drawn.
    auto frameWith = [&](int g0, int g1) {
        view->teams[0].goals = g0;
        view->teams[1].goals = g1;
        Background();
        Overlay().DrawScoreBoard(ctx);
        return FrameHash();
    };
    EXPECT_EQ(frameWith(123, 7), frameWith(23, 7));
    // Guards both digits: 10 must not look like 0, which would mean a lost tens digit, nor like 1,
    // which would mean a lost units digit.
    EXPECT_NE(frameWith(10, 7), frameWith(0, 7));
    EXPECT_NE(frameWith(10, 7), frameWith(1, 7));
}

TEST_F(OsdTest, ShootoutBoardFillsEachSidesBoxesFromTheLeft) {
    // Solid pictures of their own colours, keyed like the loaded ones.
    for (auto [pic, colour] : {std::pair{&view->penaltyGoalPicture, 77}, std::pair{&view->penaltyMissPicture, 78}}) {
        pic->Release();
        ASSERT_TRUE(pic->Create(48, 48, kFormat8, 0, 0));
        for (int y = 0; y < 48; ++y) std::memset(pic->Row(y), colour, 48);
    }
    view->period = 4;
    view->bannerTime = 3000;
    // Three results are in, and they alternate between the sides from side 0. Results 0 and 2
    // therefore land in side 0's first two boxes and result 1 in side 1's first box.
    view->shootoutRing = 3;  // side 0 scored, side 1 missed, side 0 scored
    view->shootoutResults[0] = 1;
    view->shootoutResults[1] = 0;
    view->shootoutResults[2] = 1;
    Background();
    Overlay().DrawShootoutBoard(ctx);
    auto countIn = [&](int x0, int y0, int x1, int y1, uint8_t v) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) == v;
        return n;
    };
    // Five cells of 80 pixels a side; a picture inside each filled one.
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(k * 10 + c);
            // Cells start at x = 160, with side 0's row at y = 120 and side 1's at y = 280. Side
            // 0's second box thus covers x 240 to 319 and y 120 to 199.
            const int x = 160 + c * 80, y = 120 + 160 * k;
            const int goals = countIn(x, y, x + 80, y + 80, 77), misses = countIn(x, y, x + 80, y + 80, 78);
            const bool goal = (k == 0 && (c == 0 || c == 1)), miss = (k == 1 && c == 0);
            EXPECT_EQ(goals > 0, goal);
            EXPECT_EQ(misses > 0, miss);
        }
    // The score board is not drawn in the shoot-out, nor this board outside it.
    const uint64_t drawn = FrameHash();
    Overlay().DrawScoreBoard(ctx);
    EXPECT_EQ(FrameHash(), drawn);
    view->period = 1;
    const uint64_t untouched = BackgroundHash();
    Overlay().DrawShootoutBoard(ctx);
    EXPECT_EQ(FrameHash(), untouched);
}

TEST_F(OsdTest, ClockFrameIsClampedToItsSet) {
    using osd::ClockFrame;
    // The frame is the minute, ticks * 45 / length cut down, then held within the set: 159 gives
    // 0, 160 gives 1, and 3600 is minute 22, which a set of 6 limits to 5. A tick count of 1 << 30
    // must still give 45, though times 45 it exceeds 32 bits. No frames or no length gives -1,
    // meaning no picture.
    const struct {
        int32_t ticks, length;
        int frames, out;
    } cases[] = {{0, 7200, 46, 0}, {159, 7200, 46, 0}, {160, 7200, 46, 1}, {7199, 7200, 46, 44},
                 {7200, 7200, 46, 45}, {9000, 7200, 46, 45}, {1 << 30, 7200, 46, 45}, {3600, 7200, 6, 5},
                 {3600, 7200, 0, -1}, {3600, 0, 46, -1}, {-50, 7200, 46, 0}};
    for (const auto& c : cases) EXPECT_EQ(ClockFrame(c.ticks, c.length, c.frames), c.out) << c.ticks << "/" << c.frames;
    // The clock shows only around certain minutes, so 1 is shown and 2 is not. A non-zero second
    // argument shows it regardless, as minute 20 does in the last case.
    const struct {
        int minute;
        int32_t board;
        bool shown;
    } shown[] = {{0, 0, true}, {1, 0, true}, {2, 0, false}, {15, 0, true}, {30, 0, true}, {43, 0, false},
                 {44, 0, true}, {50, 0, true}, {20, 1, true}};
    for (const auto& s : shown) EXPECT_EQ(osd::ClockShown(s.minute, s.board), s.shown) << s.minute;
}

TEST_F(OsdTest, ClockDrawsItsMinuteAndNothingWithoutFrames) {
    // One picture for each minute from 0 to 45. With another count the clamp would pick other
    // frames and the comparisons below would mean something else.
    ASSERT_EQ(view->iconAnimations[0].Count(), 46);
    const uint64_t untouched = BackgroundHash();
    auto clockAt = [&](int32_t ticks) {
        view->periodTicks = ticks;
        Background();
        Overlay().DrawClock(ctx);
        return FrameHash();
    };
    const uint64_t start = clockAt(0), minute45 = clockAt(7200);
    EXPECT_NE(start, untouched);
    EXPECT_NE(start, minute45);
    // Stoppage time keeps the last picture; minute 20 shows none.
    EXPECT_EQ(clockAt(9000), minute45);
    // 3200 ticks at 160 a minute is minute 20, one of those without a clock.
    EXPECT_EQ(clockAt(3200), untouched);
    // Never in the shoot-out, nor from an empty set.
    view->period = 4;
    EXPECT_EQ(clockAt(0), untouched);
    // Leaves the shoot-out before the set is emptied, so that the missing frames are the only
    // reason left for an unchanged picture.
    view->period = 0;
    view->iconAnimations[0].Free();
    EXPECT_EQ(clockAt(0), untouched);
}

TEST_F(OsdTest, CaptionIconRunsItsFramesAndAMissingSetIsSkipped) {
    std::strcpy(view->caption, "GOAL");
    view->captionTimer = 2000;
    view->captionKind = 6;
    const int n = view->iconAnimations[6].Count();
    ASSERT_GT(n, 1);
    view->frameMs = 48;
    // Each icon frame lasts 64 ms. With a set of 8 the phase starts at 496, the 48 ms step takes
    // it to 544, and wrapping at 8 * 64 = 512 leaves 32.
    view->captionAnimationPhase = n * 64 - 16;
    Overlay().DrawCaption(ctx);
    EXPECT_EQ(view->captionAnimationPhase, 32);
    const uint64_t withIcon = FrameHash();
    view->iconAnimations[6].Free();
    Background();
    Overlay().DrawCaption(ctx);
    // An empty set must not move the phase on: it has no length to wrap at.
    EXPECT_EQ(view->captionAnimationPhase, 32);
    EXPECT_NE(FrameHash(), withIcon);
    // No icon at all (-1) draws the same as an empty set.
    const uint64_t withoutSet = FrameHash();
    view->captionKind = -1;
    Background();
    Overlay().DrawCaption(ctx);
    EXPECT_EQ(FrameHash(), withoutSet);
}

TEST_F(OsdTest, StaminaBars) {
    view->boxPlayer = &Figure(1, 8);
    const uint8_t black = uint8_t(FindNearestColour(CGfxColour(0, 0, 0)));
    const uint8_t grey = uint8_t(FindNearestColour(CGfxColour(128, 128, 128)));
    const uint8_t white = uint8_t(FindNearestColour(CGfxColour(255, 255, 255)));
    // The bar has 100 columns for 14000, so a column is 140 units: 3500 of 10500 is white up to
    // 525, grey up to 575 and black beyond. White shows the present stamina, grey what is left up
    // to the player's ceiling.
    const struct {
        int32_t stamina, ceiling;
        int whiteEnd, greyEnd;  // bar columns from 500
        uint64_t golden;
    } cases[] = {{7000, 14000, 550, 600, 0xff6fb9f4516c9e74ull}, {14000, 14000, 600, 600, 0x142b0edbaf82e30cull}, {0, 7000, 500, 550, 0xa7b1be7ed47f1a9cull},
                 {3500, 10500, 525, 575, 0x3c96c3e34b306fa8ull}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamina);
        Figure(1, 8).energy = c.stamina;
        Figure(1, 8).energyMax = c.ceiling;
        Background();
        Overlay().DrawPlayerBox(ctx);
        // A fatal check, so one misplaced bar stops at its first wrong pixel instead of reporting
        // up to 400 of them.
        for (int y = 472; y < 476; ++y)
            for (int x = 500; x < 600; ++x)
                ASSERT_EQ(At(x, y), x < c.whiteEnd ? white : x < c.greyEnd ? grey : black) << x << "," << y;
        EXPECT_NE(At(499, 472), black);
        EXPECT_NE(At(500, 476), black);
        ExpectFrame(c.golden, ("player box at " + std::to_string(c.stamina)).c_str());
    }
    // No box player, no box.
    view->boxPlayer = nullptr;
    const uint64_t untouched = BackgroundHash();
    Overlay().DrawPlayerBox(ctx);
    EXPECT_EQ(FrameHash(), untouched);
}

TEST_F(OsdTest, RightAlignedTextEndsTwoPixelsLeftOfItsRectangle) {
    // Clears to index 0 in place of the stripes, so that any non-zero pixel found below belongs to
    // the text.
    for (int y = 0; y < ctx.height; ++y) std::memset(ctx.Row(y), 0, size_t(ctx.pitch));
    ctx.SetTextColour(CGfxColour(255, 255, 255));
    // With -1 the text grows leftwards from the rectangle's left edge, not its right one: it ends
    // at 400 - 2 = 398, outside the rectangle.
    osd::DrawOverlayText("Tamsin", ctx, CGfxRect(400, 100, 416, 120), -1);
    int rightmost = -1, leftmost = 640;
    for (int y = 95; y < 130; ++y)
        for (int x = 0; x < 640; ++x)
            if (At(x, y)) {
                rightmost = std::max(rightmost, x);
                leftmost = std::min(leftmost, x);
            }
    ASSERT_GE(rightmost, 0);
    // The last cell ends at 398; its shadow reaches one pixel further.
    EXPECT_LE(rightmost, 398);
    EXPECT_GT(rightmost, 390);
    EXPECT_LT(leftmost, 360);
}

TEST_F(OsdTest, ChoiceListHighlightsTheCursorAndShowsOrders) {
    view->choosingTaker = 1;
    view->restartSide = 1;
    view->takerIndex = 3;
    view->period = 4;
    // One order of two digits and one of a single digit, so the golden frame covers both widths.
    Figure(1, 3).shootoutOrder = 12;
    Figure(1, 5).shootoutOrder = 2;
    Background();
    Overlay().DrawChoiceList(ctx);
    ExpectFrame(0x17951ac8fd5a767eull, "choice list");
    // The order's digits stand left of the name only in the shoot-out.
    const uint64_t shootout = FrameHash();
    // Nothing but the period changes between the two frames, so the difference must come from the
    // shoot-out's order digits.
    view->period = 1;
    Background();
    Overlay().DrawChoiceList(ctx);
    EXPECT_NE(FrameHash(), shootout);
}

TEST_F(OsdTest, DemoPicturesAndAMissingIconSet) {
    EXPECT_EQ(view->iconAnimations[0].Count(), 46);
    for (int i = 1; i < 9; ++i) EXPECT_GT(view->iconAnimations[size_t(i)].Count(), 0) << i;
    EXPECT_EQ(view->penaltyGoalPicture.width, 48);
    EXPECT_EQ(view->penaltyMissPicture.height, 48);
    const std::vector<uint8_t> shipped = view->iconAnimations[6].EncodePgf();
    // Without this, an empty encoding would match the empty result bytesOf gives for a file it
    // can't open, and a cache that was not written back would pass.
    ASSERT_FALSE(shipped.empty());
    auto put = [](const std::string& path, const char* text) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    };
    auto bytesOf = [](const std::string& path) {
        std::vector<uint8_t> b;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            for (int c; (c = std::fgetc(f)) != EOF;) b.push_back(uint8_t(c));
            std::fclose(f);
        }
        return b;
    };
    // A damaged cache in the user's folder, which reads look in first: the
    // set is cut from its animation again and the cache written back.
    const ScopedUserFolder user;
    const std::string cache = plat::ResolveWrite("Datsim\\cobal1.pgf");
    put(cache, "not a frame set");
    LoadOverlayPictures(*view);
    EXPECT_EQ(view->iconAnimations[6].Count(), 8);
    EXPECT_EQ(view->iconAnimations[6].EncodePgf(), shipped);
    EXPECT_EQ(bytesOf(cache), shipped);
    EXPECT_EQ(view->iconAnimations[7].Count(), 8);
    // With the animation damaged as well: no icon.
    put(cache, "not a frame set");
    put(plat::ResolveWrite("FLCs\\cobal1.flc"), "not an animation");
    LoadOverlayPictures(*view);
    EXPECT_EQ(view->iconAnimations[6].Count(), 0);
    // The failure stays within its own set: the neighbouring one still loads in full.
    EXPECT_EQ(view->iconAnimations[7].Count(), 8);
}

TEST_F(OsdTest, TheLetterShowsWhileTeamChangesAreAskedFor) {
    const uint64_t untouched = BackgroundHash();
    auto letter = [&] {
        Background();
        Overlay().DrawReplayLetter(ctx);
        return FrameHash();
    };
    // A replay alone shows none.
    g_replaying = 1;
    EXPECT_EQ(letter(), untouched);
    g_replaying = 0;
    view->teamChangeRequested = 1;
    const uint64_t c = letter();
    EXPECT_NE(c, untouched);
    // "S" in languages 1 and 2, "C" in the others.
    const int kept = g_languageIndex;
    uint64_t shown[6] = {};
    for (int language = 0; language < 6; ++language) {
        g_languageIndex = language;
        shown[language] = letter();
        EXPECT_NE(shown[language], untouched) << language;
    }
    g_languageIndex = kept;
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[2], shown[1]);
    for (const int language : {3, 4, 5}) EXPECT_EQ(shown[language], shown[0]) << language;
    // A replay neither brings the letter up by itself nor hides or changes it while a request
    // stands.
    g_replaying = 1;
    EXPECT_EQ(letter(), c);
    g_replaying = 0;
    view->teamChangeRequested = 0;
    EXPECT_EQ(letter(), untouched);
}

}  // namespace
