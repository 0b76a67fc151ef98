// The pre-match presentation: its steps (22 slots of 52, then 86 title
// steps), what skipping does, the minute before it closes by itself, and
// the finished picture.
#include "screens/matchday/pre_match.h"

#include <vector>

#include "matchday_fixture.h"
#include "screens/common/screen_factory.h"

namespace {

class PreMatch : public MatchdayTest {
protected:
    CPreMatchScreen* Open() {
        screen = MakeScreen(kPagePreMatch, 0, &page);
        return static_cast<CPreMatchScreen*>(screen.get());
    }
    static void Ticks(CPreMatchScreen& s, int n, int periods = 1) {
        for (int k = 0; k < n; ++k) s.OnTimer(0, periods);
    }
    // The presentation skipped to its finished picture.
    CPreMatchScreen* OpenFinished() {
        CPreMatchScreen* s = Open();
        if (!s) return nullptr;
        Ticks(*s, 1);
        s->skip = 1;
        Ticks(*s, 1);
        return s;
    }
    CPreMatchPage page;
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

TEST_F(PreMatch, TwentyTwoSlotsOfFiftyTwoStepsThenTheTitle) {
    int opened = 0;
    page.context = &opened;
    page.opened = [](void* c) { ++*static_cast<int*>(c); };
    CPreMatchScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_NE(s->playerIds[0], 0);
    // The first tick only starts.
    Ticks(*s, 1);
    EXPECT_EQ(s->started, 1);
    EXPECT_EQ(s->slot, 0);
    EXPECT_EQ(s->slotStep, 0);
    // The first home player's photo rises from below and shrinks beside the middle.
    Ticks(*s, 1);
    EXPECT_EQ(s->photos[0].windowRect, CGfxRect::FromSize(-100, 480, 200, 200));
    Ticks(*s, 20);
    EXPECT_EQ(s->photos[0].windowRect, CGfxRect::FromSize(300 - 17, 100 - 17, 34, 34));
    Ticks(*s, 1);
    EXPECT_EQ(s->strips[0].windowRect, CGfxRect::FromSize(-283, 84, 283, 32));
    Ticks(*s, 30);
    EXPECT_EQ(s->strips[0].windowRect, CGfxRect::FromSize(0, 84, 283, 32));
    EXPECT_NE(s->strips[0].style & kStyleStyledText, 0u);
    EXPECT_EQ(s->slot, 1);
    EXPECT_EQ(s->slotStep, 0);
    // A late timer runs several steps at once, each stage's last one drawn.
    Ticks(*s, 1, 52);
    EXPECT_EQ(s->slot, 2);
    EXPECT_EQ(s->strips[11].windowRect, CGfxRect::FromSize(357, 84, 283, 32));
    EXPECT_EQ(s->photos[11].windowRect, CGfxRect::FromSize(340 - 17, 100 - 17, 34, 34));
    Ticks(*s, 20 * 52);
    EXPECT_EQ(s->slot, 22);
    EXPECT_EQ(s->titleStep, 0);
    EXPECT_EQ(s->skip, 0);
    Ticks(*s, 85);
    EXPECT_EQ(s->titleStep, 85);
    EXPECT_EQ(s->skip, 0);
    Ticks(*s, 1);
    EXPECT_TRUE(s->Finished());
    EXPECT_EQ(s->skip, 1);
    EXPECT_EQ(s->titleBar.windowRect, CGfxRect(0, 15, 640, 44));
    EXPECT_EQ(s->arrows.windowRect, CGfxRect(291, 15, 348, 44));
    EXPECT_EQ(s->managerNames[0].stateLevels[0], 256);
    const int w = s->crestCopies[0].width;
    if (w) {
        EXPECT_EQ((s->crests[0].windowRect.left + s->crests[0].windowRect.right) / 2, 43);
    }
}

// A click skips everything at the next tick; the next click ends the screen.
TEST_F(PreMatch, SkipThenEnd) {
    CPreMatchScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Ticks(*s, 1);
    Ticks(*s, 100);
    s->OnChar('a', 1);
    EXPECT_EQ(s->skip, 1);
    EXPECT_EQ(s->slot, 1);
    Ticks(*s, 1);
    EXPECT_TRUE(s->Finished());
    for (int i : {0, 10, 11, 21})
        if (s->playerIds[i]) {
            EXPECT_EQ(s->strips[i].windowRect.left, i < 11 ? 0 : 357) << i;
        }
    // Keys without a character neither skip nor end.
    int answer = RunScripted(*s, [&](int cycle) {
        if (cycle == 2) s->OnKeyDown(0x2A, 1);
        if (cycle == 3 && g_modalWnd == s) s->OnLButtonDown(5, 5, 0);
    });
    EXPECT_EQ(answer, 0);
}

// The finished picture closes by itself a minute later.
TEST_F(PreMatch, ClosesAfterAMinute) {
    CPreMatchScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Ticks(*s, 1);
    Ticks(*s, 22 * 52 + 86);
    ASSERT_TRUE(s->Finished());
    const uint32_t from = g_testNow;
    uint32_t ended = 0;
    RunScripted(*s, [&](int) { ended = g_testNow; }, 500);
    EXPECT_GE(ended - from, 59500u);
    EXPECT_LE(ended - from, 61500u);
}

// A club short of squad numbers: empty slots still take their steps.
TEST_F(PreMatch, EmptySlotsKeepTheirTime) {
    CPlayer* keeper = club->FindPlayerBySquadNumber(1);
    ASSERT_NE(keeper, nullptr);
    keeper->squadNumber = 40;
    CPreMatchScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->playerIds[0], 0);
    EXPECT_EQ(s->photoSurfaces[0], nullptr);
    Ticks(*s, 1 + 52);
    EXPECT_EQ(s->slot, 1);
    EXPECT_FALSE(s->photos[0].IsAlive());
    EXPECT_FALSE(s->strips[0].IsAlive());
}

TEST_F(PreMatch, RefusesWithoutAMatch) {
    g_currentMatch = nullptr;
    EXPECT_EQ(Open(), nullptr);
    g_currentMatch = &match;
    match.homeTeamId = 0;
    EXPECT_EQ(Open(), nullptr);
}

// The backdrop's word stands whole in the finished picture: no photo,
// strip, title, name or crest lies over any of its pixels. The word is the
// backdrop's only light blue (its sky stays below 100 in blue, its grass and
// lights are no blue).
TEST_F(PreMatch, BackdropWordClearOfTheFinishedPicture) {
    CPreMatchScreen* s = OpenFinished();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->Finished());
    ASSERT_TRUE(s->picture.HasPixels());
    std::vector<const CControlWnd*> over = {&s->titleBar, &s->arrows, &s->clubNames[0], &s->clubNames[1],
                                            &s->managerNames[0], &s->managerNames[1], &s->crests[0], &s->crests[1]};
    for (int i = 0; i < CPreMatchScreen::kSlots; ++i) over.insert(over.end(), {&s->photos[i], &s->strips[i]});
    int ink = 0, covered = 0;
    for (int y = 0; y < s->picture.height; ++y)
        for (int x = 0; x < s->picture.width; ++x) {
            const CPaletteEntry& e = g_palette.entries[s->picture.Row(y)[x]];
            if (e.blue < 100 || e.blue < e.red + 40 || e.blue < e.green + 25) continue;
            ++ink;
            for (const CControlWnd* c : over)
                if (c->IsAlive() && c->windowRect.Contains(x, y)) {
                    ++covered;
                    break;
                }
        }
    EXPECT_GT(ink, 100) << "the backdrop's word";
    EXPECT_EQ(covered, 0) << "pixels of the word under the finished picture's controls";
}

// Each strip shows the player's shirt number, here never his squad number.
TEST_F(PreMatch, FinishedPicture) {
    for (CPlayer* p = club->squad; p; p = p->next) p->shirtNumber = uint8_t(p->squadNumber + 20);
    CPreMatchScreen* s = OpenFinished();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->Finished());
    s->Redraw(false);
    Pump(3);
    CompareWithGolden(*wnd->canvas, "pre_match", "screens/matchday");
}
