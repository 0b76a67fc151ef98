// The competition controls the league and cup screens share: the banner of
// the top line, the shadowed picture, the title banner, the boxes, and the
// results browser's table of views.
#include <cstring>

#include "competitions/competition.h"
#include "competitions/division.h"
#include "../../toolkit/draw_fixture.h"
#include "demo_game.h"
#include "game/seams.h"
#include "screens/common/competition_controls.h"
#include "screens/common/labels.h"
#include "screens/common/result_view.h"

namespace {

// The tests build controls on one open screen of a demo game, read back their fields and sometimes
// draw them by hand into a small canvas to check single pixels. Some of them change state that
// outlives a control, such as the current competition and the table of result views. TearDown
// therefore undoes this after each test: the screen goes first, while the display of the base
// fixture still stands, and the base is torn down last.
class CompetitionControls : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        OpenScreen(screen);
    }
    void TearDown() override {
        screen.Destroy();
        ClearCurrentCompetition();
        InstallSeams();
        DemoGameTest::TearDown();
    }
    CScreenWnd screen;
};

// A view that counts its living instances, so the table test can see a view made and also deleted.
// GetCompetition stays null until Create has run, and the table test never calls Create.
class CountingView : public CResultView {
public:
    static inline int alive = 0;
    CountingView() { ++alive; }
    ~CountingView() override { --alive; }
    int Create(CGameScreen*, CCompetition* c, int, int16_t) override {
        competition = c;
        return 1;
    }
    CCompetition* GetCompetition() override { return competition; }
    CCompetition* competition = nullptr;
};

}  // namespace

TEST_F(CompetitionControls, BannerNamesTheCompetitionOfTheDay) {
    CCompetitionBannerWnd banner;
    // Outside day processing there is no competition: an empty banner, no crash.
    ClearCurrentCompetition();
    // The 0 tells that there was no competition to show, not that the window failed: the banner is
    // alive, in its place, with an empty name.
    EXPECT_EQ(banner.Create(&screen, int16_t(kHumanClub)), 0);
    EXPECT_TRUE(banner.IsAlive());
    EXPECT_EQ(banner.windowRect, CGfxRect(535, 8, 645, 53));
    EXPECT_STREQ(banner.shortName, "");
    EXPECT_FALSE(banner.emblem.HasPixels());
    Pump();

    // A First Division match day for a top-division club: the club is in
    // none of its groups, so the stage is group 0's round name.
    auto* first = static_cast<CDivision*>(g_competitions[kCompFirstDivision]);
    CDate day;
    // The day is taken from the division's own round 0, so the test does not depend on fixed dates
    // in the demo calendar.
    first->GetRoundDate(&day, 0);
    g_currentDate = day;
    SetCurrentCompetition(kCompFirstDivision);
    char expected[100];
    // The expected stage name comes from the same call with group 0, so the check is on the group
    // the banner picks, not on the wording.
    ASSERT_NE(first->GetRoundName(0, day, expected, sizeof expected), nullptr);
    EXPECT_EQ(banner.Create(&screen, int16_t(kHumanClub)), 1);
    EXPECT_STREQ(banner.shortName, first->GetShortName());
    EXPECT_STREQ(banner.stageName, expected);
    EXPECT_TRUE(banner.emblem.HasPixels()) << "the divisions' emblem";
    Pump();

    // The season honours have no emblem.
    SetCurrentCompetition(kCompPrizes);
    // The same banner object is created a third time, so the emblem loaded for the division must
    // be dropped here; a leftover picture would fail the next check.
    banner.Create(&screen, int16_t(kHumanClub));
    EXPECT_FALSE(banner.emblem.HasPixels());
    EXPECT_STREQ(banner.shortName, g_competitions[kCompPrizes]->GetShortName());
    Pump();
}

TEST_F(CompetitionControls, EmblemFilesByCompetition) {
    const struct {
        int id;
        const char* file;
    } cases[] = {
        {kCompGaldernLeague, "img\\galdern\\copas\\league.bmp"}, {kCompThirdDivision, "img\\galdern\\copas\\league.bmp"},
        {kCompFACup, "img\\galdern\\copas\\facup.bmp"},          {kCompLeagueCup, "img\\galdern\\copas\\cocacola.bmp"},
        {kCompCharityShield, "img\\galdern\\copas\\charity.bmp"}, {kCompUEFACup, "img\\copas\\uefa.bmp"},
        {kCompCupWinnersCup, "img\\copas\\recopa.bmp"},          {kCompEuropeanCup, "img\\copas\\ligacampeones.bmp"},
        {kCompEuropeanSupercup, "img\\copas\\supercopa_europa.bmp"},
        {kCompIntercontinentalCup, "img\\copas\\intercontinental.bmp"},
        {kCompPreseason, "img\\copas\\balon.bmp"},
    };
    // Each id is checked twice: for the name it maps to, and for a picture that really loads under
    // that name.
    for (const auto& c : cases) {
        ASSERT_NE(CompetitionEmblemFile(c.id), nullptr) << c.id;
        EXPECT_STREQ(CompetitionEmblemFile(c.id), c.file) << c.id;
        CSurface s;
        EXPECT_TRUE(s.LoadImage(c.file, 0, -1)) << c.file << " is in the demo data";
    }
    EXPECT_EQ(CompetitionEmblemFile(kCompPrizes), nullptr);
    // One below the first id and one past the last must answer null, the same answer as a
    // competition without an emblem.
    EXPECT_EQ(CompetitionEmblemFile(-1), nullptr);
    EXPECT_EQ(CompetitionEmblemFile(kNumCompetitions), nullptr);
}

TEST_F(CompetitionControls, ShadowImageAndTitleBanner) {
    CShadowImageWnd missing;
    // A picture that cannot be loaded leaves no window at all, unlike the title banner further
    // down, which stays alive when its emblem fails.
    EXPECT_FALSE(missing.Create(&screen, 50, 50, "img\\no such picture.bmp"));
    EXPECT_FALSE(missing.IsAlive());

    CShadowImageWnd ball;
    ASSERT_TRUE(ball.Create(&screen, 100, 80, "img\\balon.bmp"));
    // Sizes are read from the loaded picture. If it were 20 by 20, the window would start at (90,
    // 70) and be 40 by 40.
    const int w = ball.image.width, h = ball.image.height;
    // Centred on the point, twice the picture's size for the shadow.
    EXPECT_EQ(ball.windowRect, CGfxRect::FromSize(100 - w / 2, 80 - h / 2, 2 * w, 2 * h));
    ball.CentreOn(200, 100);
    // After the move the window has the picture's own size, no longer twice that; the picture's
    // centre is still on the given point.
    EXPECT_EQ(ball.windowRect, CGfxRect::FromSize(200 - w / 2, 100 - h / 2, w, h));

    // A missing emblem fails the title banner, though the banner is made.
    CTitleBannerWnd without;
    EXPECT_FALSE(without.Create(&screen, CGfxRect(86, 84, 425, 111), "FIRST DIVISION", 0, CGfxColour(42, 95, 170),
                                CGfxColour(255, 255, 255), CGfxColour(0, 0, 0), "img\\none.bmp", 1));
    EXPECT_TRUE(without.IsAlive());
    CTitleBannerWnd title;
    EXPECT_TRUE(title.Create(&screen, CGfxRect(86, 84, 425, 111), "FIRST DIVISION", 0, CGfxColour(42, 95, 170),
                             CGfxColour(255, 255, 255), CGfxColour(0, 0, 0), "img\\galdern\\copas\\league.bmp", 1));
    EXPECT_TRUE(title.emblem.IsAlive());
    EXPECT_EQ(title.emblem.parent, &screen) << "the emblem sits on the banner's parent";
    EXPECT_TRUE(title.style & kStyleStyledText);
    // The emblem's centre lies on the banner's left edge, x 86, and at half its height, (84 + 111)
    // / 2 = 97 in whole numbers. Half of the emblem is therefore outside the banner's rectangle.
    const CGfxRect e = title.emblem.windowRect;
    EXPECT_EQ(e.left + title.emblem.image.width / 2, 86);
    EXPECT_EQ(e.top + title.emblem.image.height / 2, (84 + 111) / 2);
    Pump();
}

TEST_F(CompetitionControls, BoxesDrawTheirFrames) {
    CFramedBoxWnd framed;
    COutlinedBoxWnd outlined;
    ASSERT_TRUE(CreateBoxControl(framed, &screen, CGfxRect(10, 10, 30, 30), CGfxColour(255, 255, 255), CGfxColour(0, 0, 0)));
    ASSERT_TRUE(CreateBoxControl(outlined, &screen, CGfxRect(40, 10, 60, 30), CGfxColour(255, 255, 255), CGfxColour(0, 0, 0)));
    const uint8_t black = uint8_t(FindNearestColour(CGfxColour(0, 0, 0)));
    const uint8_t white = uint8_t(FindNearestColour(CGfxColour(255, 255, 255)));
    for (CControlWnd* box : {static_cast<CControlWnd*>(&framed), static_cast<CControlWnd*>(&outlined)}) {
        CDrawContext dc;
        // Both boxes are 20 by 20. The canvas starts as index 7 everywhere and is new for each
        // box, so nothing drawn by the first can satisfy a check on the second.
        MakeCanvas(dc, 20, 20, 7);
        // Draw is called directly here, so the area and the colours have to be put into the
        // context by hand first.
        dc.area = box->GetLocalRect();
        dc.textColour = box->textColour;
        dc.faceColour = box->faceColour;
        box->Draw(dc);
        // Two pixels of frame, or one of outline, then white.
        const int edge = box == &framed ? 2 : 1;
        // Row 10 crosses the middle of the box. The framed box is black at 0 and 1 and white at 2
        // and 17; the outlined one is black at 0 and white at 1 and 18.
        for (int i = 0; i < edge; ++i) EXPECT_EQ(dc.Row(10)[i], black) << i;
        EXPECT_EQ(dc.Row(10)[edge], white);
        EXPECT_EQ(dc.Row(10)[19 - edge], white);
        EXPECT_EQ(dc.Row(19)[10], black);
    }
}

TEST_F(CompetitionControls, ResultViewTable) {
    // The table is shared by the whole program, so it is emptied before the test counts on a slot
    // being free.
    ClearResultViews();
    EXPECT_EQ(MakeResultView(12), nullptr) << "nothing registered";
    RegisterResultView(12, MakeResultViewOf<CountingView>);
    RegisterResultView(3, MakeResultViewOf<CountingView>);
    RegisterResultView(kNumResultViews, MakeResultViewOf<CountingView>);  // ignored
    {
        // The block ends the life of the view: the count must go from 1 back to 0, which shows
        // that the caller owns what the table makes.
        auto view = MakeResultView(12);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(CountingView::alive, 1);
        // The default answer, with or without a screen.
        EXPECT_EQ(view->CanShow(nullptr, g_competitions[0]), 1);
        EXPECT_EQ(view->CanShow(&screen, nullptr), 1);
        EXPECT_EQ(view->GetCompetition(), nullptr);
    }
    EXPECT_EQ(CountingView::alive, 0);
    EXPECT_EQ(MakeResultView(-1), nullptr);
    EXPECT_EQ(MakeResultView(kNumResultViews), nullptr);
    // Registering null empties a slot again.
    RegisterResultView(12, nullptr);
    EXPECT_EQ(MakeResultView(12), nullptr);
    // A silent refusal without a screen.
    EXPECT_EQ(RefuseResultView(nullptr, "FA Cup", "This championship hasn't started"), 0);
}
