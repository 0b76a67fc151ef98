// The injuries screen: the injured by group, treatment up to the
// physiotherapist's effect, the insurance's share of the hospital price and
// the way to the insurance screen.
#include <algorithm>
#include <string>

#include "../../toolkit/golden.h"
#include "ground_fixture.h"
#include "screens/club/injuries_screen.h"
#include "world/gameglobals.h"

namespace {

class Injuries : public GroundScreensTest {
protected:
    void SetUp() override {
        GroundScreensTest::SetUp();
        ClearTraining();  // no injuries, no training
    }
    void Injure(CPlayer* p, uint8_t weeks, uint8_t treatment = 0) {
        p->injury.kind = 3;
        p->injury.weeksLeft = weeks;
        p->injury.untreatedWeeksLeft = weeks;
        p->injury.treatmentLevel = treatment;
    }
    void HirePhysio(int level) {
        auto* s = new CStaff;
        s->category = kStaffPhysio;
        s->SetName("Physio");
        s->level = uint8_t(level);
        club->SetStaff(kStaffPhysio, s);
    }
    CInjuriesScreen* OpenInjuries() {
        screen = MakeScreen(CInjuriesScreen::kId);
        Pump();
        return dynamic_cast<CInjuriesScreen*>(screen.get());
    }
    CInjuredPlayerRowWnd* RowOf(CInjuriesScreen& s, const CPlayer* p) {
        for (CInjuredPlayerRowWnd& r : s.rows)
            if (r.Player() == p) return &r;
        return nullptr;
    }
    CPlayer* Nth(int group, uint32_t n) { return club->GetNthPlayerInPosition(group, n); }
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

TEST(InjuryRules, TheInsuranceTakesItsShareOfThePrice) {
    const struct {
        uint8_t group;
        uint32_t cost;
    } cases[] = {{0, 1200000}, {1, 1200000}, {2, 600000}, {3, 0}, {4, 1200000}, {255, 1200000}};
    for (const auto& c : cases) EXPECT_EQ(GetInjuryCost(1200000, c.group), c.cost) << int(c.group);
    EXPECT_EQ(GetInjuryCost(300001, 2), 150001u);
    EXPECT_EQ(GetInjuryCost(0xFFFFFFFFu, 2), 0xFFFFFFFFu - 0xFFFFFFFFu / 2);
}

TEST(InjuryRules, TreatmentShortensAnInjuryFromItsTotalWeeks) {
    const struct {
        uint8_t untreated, left;
        uint32_t level;
        uint8_t after;
    } cases[] = {
        {6, 6, 10, 3}, {6, 6, 4, 4}, {6, 6, 1, 5},
        {6, 1, 4, 4},    // from the total weeks, not the weeks left
        {1, 1, 4, 0},    // 1 x 16 / 20 is 0: healed at once
        {1, 1, 10, 0},
        {20, 20, 15, 10},  // a level above 10 treats as 10
    };
    for (const auto& c : cases) {
        CPlayer p(0);
        p.injury.kind = 3;
        p.injury.untreatedWeeksLeft = c.untreated;
        p.injury.weeksLeft = c.left;
        TreatInjury(p, c.level);
        const std::string what = std::to_string(c.untreated) + " weeks at level " + std::to_string(c.level);
        EXPECT_EQ(p.injury.weeksLeft, c.after) << what;
        if (c.after != 0) {
            EXPECT_NE(p.injury.treatmentLevel, 0) << what;
            continue;
        }
        // Healed: cleared as when an injury runs out, nothing left half set.
        EXPECT_EQ(p.injury.untreatedWeeksLeft, 0) << what;
        EXPECT_EQ(p.injury.kind, 0) << what;
        EXPECT_EQ(p.injury.treatmentLevel, 0) << what;
    }
}

TEST_F(Injuries, ThePhysioTreatsAsManyAsHisEffect) {
    HirePhysio(5);  // effect 3
    Injure(Nth(1, 0), 6, 3);
    Injure(Nth(1, 1), 6, 3);
    CPlayer* a = Nth(2, 0);
    CPlayer* b = Nth(3, 0);
    Injure(a, 6);
    Injure(b, 6);
    CInjuriesScreen* s = OpenInjuries();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->underTreatment, 2u);
    EXPECT_EQ(s->injured[1].size(), 2u);
    Click(*RowOf(*s, a));
    EXPECT_EQ(a->injury.treatmentLevel, 5);
    EXPECT_EQ(a->injury.weeksLeft, 6 * 15 / 20);
    Click(*RowOf(*s, b));
    EXPECT_EQ(b->injury.treatmentLevel, 0) << "the physiotherapist is full";
    EXPECT_EQ(b->injury.weeksLeft, 6);
    // A treated player is not treated twice.
    const uint8_t left = a->injury.weeksLeft;
    Click(*RowOf(*s, a));
    EXPECT_EQ(a->injury.weeksLeft, left);
}

// A treated, insured player's row copies the arrow and the small insurance
// picture whole, their colour 0 included.
TEST_F(Injuries, TheRowsIconsAreDrawnAsPlainImages) {
    HirePhysio(5);
    CPlayer* p = Nth(1, 0);
    Injure(p, 6, 5);
    p->insuranceGroup = 2;
    CInjuriesScreen* s = OpenInjuries();
    ASSERT_NE(s, nullptr);
    CInjuredPlayerRowWnd* row = RowOf(*s, p);
    ASSERT_NE(row, nullptr);
    CDrawContext dc;
    PaintAlone(*row, dc, 7);
    const struct {
        const CSurface* image;
        int x, y, columns;  // columns: how much of the image stays uncovered
        const char* what;
    } cases[] = {{&s->listPanel.arrow, 23, 4, 31 - 23, "arrow"},
                 {&s->listPanel.miniInsurance, 459, 5, 469 - 459, "small insurance picture"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.image->HasPixels()) << c.what;
        int clear = 0, differ = 0;
        for (int y = 0; y < c.image->height && c.y + y < dc.height; ++y)
            for (int x = 0; x < std::min(c.image->width, c.columns); ++x) {
                const uint8_t want = c.image->Row(y)[x];
                clear += want == 0;
                differ += dc.Row(c.y + y)[c.x + x] != want;
            }
        EXPECT_GT(clear, 0) << c.what << ": the picture has colour 0 to tell a plain copy";
        EXPECT_EQ(differ, 0) << c.what;
    }
}

// A one-week injury treated is healed there and then; his row stays until
// the next visit, and a click on it again takes no place of the physio's.
TEST_F(Injuries, ATreatedOneWeekInjuryHealsAtOnce) {
    HirePhysio(10);
    CPlayer* a = Nth(2, 0);
    Injure(a, 1);
    CInjuriesScreen* s = OpenInjuries();
    ASSERT_NE(s, nullptr);
    CInjuredPlayerRowWnd* row = RowOf(*s, a);
    ASSERT_NE(row, nullptr);
    Click(*row);
    EXPECT_EQ(s->underTreatment, 1u);
    EXPECT_EQ(a->injury.weeksLeft, 0);
    EXPECT_EQ(a->injury.kind, 0);
    EXPECT_EQ(a->injury.untreatedWeeksLeft, 0);
    Click(*row);
    EXPECT_EQ(s->underTreatment, 1u);
}

TEST_F(Injuries, NoPhysioNoTreatmentAndOnlyTheButtonReacts) {
    club->SetStaff(kStaffPhysio, nullptr);
    CPlayer* a = Nth(0, 0);
    Injure(a, 4);
    CInjuriesScreen* s = OpenInjuries();
    ASSERT_NE(s, nullptr);
    Click(*RowOf(*s, a));
    EXPECT_EQ(a->injury.treatmentLevel, 0);
    HirePhysio(10);
    s->physioPanel.dataWord = reinterpret_cast<intptr_t>(club->GetStaff(kStaffPhysio));
    CInjuredPlayerRowWnd* row = RowOf(*s, a);
    Click(*row, 200, 9);  // on the name: not the button
    EXPECT_EQ(a->injury.treatmentLevel, 0);
    Click(*row);
    EXPECT_EQ(a->injury.treatmentLevel, 10);
    EXPECT_EQ(a->injury.weeksLeft, 2);
}

TEST_F(Injuries, ASquadWithoutInjuriesShowsEmptyRows) {
    CInjuriesScreen* s = OpenInjuries();
    ASSERT_NE(s, nullptr);
    for (CInjuredPlayerRowWnd& r : s->rows) {
        EXPECT_TRUE(r.IsAlive());
        EXPECT_EQ(r.Player(), nullptr);
    }
    for (CScrollBarWnd& b : s->scrollBars) EXPECT_EQ(b.range, 1);
}

TEST_F(Injuries, AGroupWithMoreInjuredScrolls) {
    const uint32_t n = club->CountPlayersInPosition(1);
    ASSERT_GE(n, 5u);
    for (uint32_t i = 0; i < 5; ++i) Injure(Nth(1, i), uint8_t(2 + i));
    CInjuriesScreen* s = OpenInjuries();
    ASSERT_NE(s, nullptr);
    CInjuredPlayerRowWnd& first = s->rows[CInjuriesScreen::FirstRow(1)];
    EXPECT_EQ(first.Player(), Nth(1, 0));
    Click(s->scrollBars[1].Part(CScrollBarWnd::kForwardArrow));
    EXPECT_EQ(first.Player(), Nth(1, 1));
    EXPECT_EQ(s->rows[CInjuriesScreen::FirstRow(1) + 3].Player(), Nth(1, 4));
}

TEST_F(Injuries, InsuranceOpensItsScreenExceptAtTheTrainerLevel) {
    CInjuriesScreen* s = OpenInjuries();
    ASSERT_NE(s, nullptr);
    g_trainerLevel = 1;
    const std::string said = ClickAndAnswerBoxes(s->insuranceButton);
    EXPECT_NE(said.find("This is an automatic option in the Trainer level."), std::string::npos) << said;
    g_trainerLevel = 0;
    EXPECT_EQ(RunScripted(*s, [&](int c) { if (c == 2) PushClick(s->insuranceButton); }), 934);
    EXPECT_EQ(RunScripted(*s, [&](int c) { if (c == 2) PushClick(s->returnButton); }), 923);
}

// The list's headings stand whole under their icons; a treated and an
// untreated player, one of them insured, and the physiotherapist.
TEST_F(Injuries, GoldenInjuries) {
    HirePhysio(5);
    Injure(Nth(1, 0), 4, 5);
    Injure(Nth(2, 1), 2);
    Nth(2, 1)->insuranceGroup = 2;
    Injure(Nth(3, 0), 7);
    g_transitionsOn = 0;
    ASSERT_NE(OpenInjuries(), nullptr);
    Pump();
    CompareWithGolden(*wnd->canvas, "injuries", "screens/club");
}
