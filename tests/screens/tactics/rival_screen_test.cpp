// The rival viewer: what the assistant's level lets the manager see, the
// screen without a rival, hovering a rival row and the view switch.
#include "tactics_fixture.h"

#include "../../toolkit/golden.h"
#include "competitions/competition.h"
#include "world/player.h"

#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/tactics/rival_screen.h"
#include "screens/tactics/tactics_tables.h"
#include "world/staff.h"
#include "world/world.h"

using namespace tacticspitch;

namespace {

// Checks what the rival viewer shows for different assistant levels, for a missing assistant or
// rival, and under the pointer. SetUp makes a match in which the rival is at home and publishes it
// through g_currentMatch. A test then sets the level with HireAssistant and builds the screen with
// OpenRival, in that order, since the level decides which controls are made. Row, marker and
// tactic index i all belong to squad number i + 1.
class RivalScreenTest : public TacticsScreenTest {
protected:
    static constexpr uint32_t kRivalClub = 304;

    void SetUp() override {
        TacticsScreenTest::SetUp();
        rival = g_world.GetTeam(kRivalClub);
        ASSERT_NE(rival, nullptr);
        match.homeTeamId = uint16_t(kRivalClub);
        match.awayTeamId = uint16_t(club->teamId);
        match.venueTeamId = match.homeTeamId;
        g_currentMatch = &match;
    }
    void TearDown() override {
        // The match is a member of the fixture, so the global pointer must not outlast it.
        g_currentMatch = nullptr;
        TacticsScreenTest::TearDown();
    }
    void HireAssistant(int level) {
        // Clears the post first, so level 0 really means no assistant, even after an earlier call
        // hired one.
        club->SetStaff(8, nullptr);
        if (level <= 0) return;
        auto* s = new CStaff;
        s->category = 8;
        s->SetName("Ned Assist");
        s->level = uint8_t(level);
        club->SetStaff(8, s);
    }
    COpponentScreen* OpenRival() {
        // The 7 is the screen's argument; a later test checks that it is passed on when the
        // manager leaves for the tactics screen.
        screen = MakeScreen(COpponentScreen::kId, 7);
        Pump();
        return dynamic_cast<COpponentScreen*>(screen.get());
    }

    CTeam* rival = nullptr;
    CMatch match;
};

}  // namespace

TEST_F(RivalScreenTest, WhatEachAssistantLevelShows) {
    // New detail comes at the odd levels: 1 shows rows, 3 full rows, 5 reacting rows and the
    // defence, 7 the attack, 9 cards and zones. The even levels repeat the one below.
    const struct {
        int level;
        bool rows, full, react, defence, attack, cards;
    } cases[] = {
        {0, false, false, false, false, false, false}, {1, true, false, false, false, false, false},
        {2, true, false, false, false, false, false},  {3, true, true, false, false, false, false},
        {4, true, true, false, false, false, false},   {5, true, true, true, true, false, false},
        {6, true, true, true, true, false, false},     {7, true, true, true, true, true, false},
        {8, true, true, true, true, true, false},      {9, true, true, true, true, true, true},
        {10, true, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        // The rule is checked by itself first and then on the built screen, against the same
        // table, so a failure tells whether the rule or the screen is off.
        const CRivalDetail d = RivalDetailFor(uint32_t(c.level));
        EXPECT_EQ(d.lineUp, c.rows) << c.level;
        EXPECT_EQ(d.fullRows, c.full) << c.level;
        EXPECT_EQ(d.rowsReact, c.react) << c.level;
        EXPECT_EQ(d.defence, c.defence) << c.level;
        EXPECT_EQ(d.attack, c.attack) << c.level;
        EXPECT_EQ(d.cardsAndZones, c.cards) << c.level;

        HireAssistant(c.level);
        COpponentScreen* s = OpenRival();
        ASSERT_NE(s, nullptr) << c.level;
        EXPECT_EQ(s->rival, rival);
        // The list carries a message just at level 0; from level 1 the rows take its place.
        EXPECT_EQ(std::string(s->list.Caption()).empty(), c.level > 0) << c.level;
        for (int i = 0; i < 11; ++i) {
            const bool hasPlayer = rival->FindPlayerBySquadNumber(uint32_t(i + 1)) != nullptr;
            // All eleven must exist, or a row missing for want of a player would look like one
            // held back by the level.
            ASSERT_TRUE(hasPlayer) << i;
            EXPECT_EQ(s->rows[i].IsAlive(), c.rows) << c.level << " " << i;
            if (c.rows) {
                EXPECT_EQ(s->rows[i].Width(), c.full ? 411 : 147) << c.level;
                EXPECT_EQ(s->rows[i].IsEnabled(), c.react) << c.level;
            }
            EXPECT_EQ(s->defenceMarkers[i].IsAlive(), c.defence) << c.level;
            EXPECT_EQ(s->attackMarkers[i].IsAlive(), c.attack) << c.level << " the rival keeper too";
            EXPECT_EQ(s->numbers[i].IsAlive(), c.cards) << c.level;
            EXPECT_EQ(s->ownDefence[i].IsAlive(), c.defence) << c.level;
            // The own attack markers come with the rival's defence at level 5, not with his attack
            // at 7. The own keeper, index 0, has none, though the rival's keeper does get an
            // attack marker.
            EXPECT_EQ(s->ownAttack[i].IsAlive(), c.defence && i > 0) << c.level << " " << i;
        }
        EXPECT_EQ(s->overlay.IsAlive(), c.cards) << c.level;
        if (c.defence) {
            const CTacticPosition& own = club->tactic[3];
            // Position 3 serves as a sample: the own side's stored coordinates go through
            // OwnPoint, the rival's through DefenceMarkerRect.
            const CGfxPoint at = COpponentScreen::OwnPoint(own.v[CTacticPosition::kDefenceX],
                                                           own.v[CTacticPosition::kDefenceY]);
            EXPECT_EQ(s->ownDefence[3].windowRect.TopLeft().x, at.x);
            EXPECT_EQ(s->ownDefence[3].windowRect.TopLeft().y, at.y);
            EXPECT_EQ(s->defenceMarkers[3].windowRect, DefenceMarkerRect(rival->tactic[3]));
        }
        // The next level needs a screen built anew, as the level is changed between two openings.
        screen.reset();
    }
}

TEST_F(RivalScreenTest, WithoutAnAssistantOrARivalOnlyAMessage) {
    HireAssistant(0);
    COpponentScreen* s = OpenRival();
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->list.Caption(),
                 "In order to find information about the rival team\n\nyou need to hire an Assistant.");
    EXPECT_TRUE(s->returnButton.IsAlive());
    screen.reset();

    // From the hub with no match today: a message, not a failure.
    g_currentMatch = nullptr;
    // The best assistant is hired, so the missing rows can come from nothing but the missing
    // rival.
    HireAssistant(10);
    s = OpenRival();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rival, nullptr);
    EXPECT_NE(std::string(s->list.Caption()).find("no rival"), std::string::npos);
    EXPECT_FALSE(s->rows[0].IsAlive());
    // The hover and the buttons on controls never made do nothing.
    s->OnRowEnter(&s->rows[0]);
    s->OnRowLeave(&s->rows[0]);
    s->OnNumberClick(&s->numbers[0]);
    int answer = -1;
    // The click is handed to the pilot beforehand, because RunModal does not return until the
    // screen has its answer.
    Pilot().Do([&] { PushClickAt(s->tacticsButton); });
    answer = s->RunModal(0);
    EXPECT_EQ(answer, 924);
    EXPECT_EQ(s->nextArgument, 7) << "the argument goes on";
}

TEST_F(RivalScreenTest, HeaderShowsTheRivalAndAComputerManager) {
    HireAssistant(3);
    COpponentScreen* s = OpenRival();
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->clubName.Caption(), rival->name);
    EXPECT_STREQ(s->managerName.Caption(), "COMPUTER");
    EXPECT_EQ(s->rating.Team(), rival);
    // The panel's data word holds the staff member's address as an integer, hence the cast.
    EXPECT_EQ(s->assistantPanel.dataWord, reinterpret_cast<intptr_t>(club->GetStaff(8)));
    screen.reset();

    // Seen from the other side of the match, the rival is the away club.
    std::swap(match.homeTeamId, match.awayTeamId);
    s = OpenRival();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rival, rival);
}

TEST_F(RivalScreenTest, HoveringARowShowsTheRivalsZoneAndCard) {
    // Level 9 is the lowest that has both reacting rows and the overlay this test needs.
    HireAssistant(9);
    COpponentScreen* s = OpenRival();
    ASSERT_NE(s, nullptr);
    // Row 5 is squad number 6, whose zone comes from tactic[5].
    Hover(s->rows[5]);
    CPlayer* p = rival->FindPlayerBySquadNumber(6);
    EXPECT_EQ(s->card.Player(), p);
    EXPECT_EQ(s->area.dataWord, reinterpret_cast<intptr_t>(p));
    EXPECT_EQ(s->overlay.Mode(), 1);
    EXPECT_EQ(s->overlay.windowRect, ZoneRect(rival->tactic[5]));
    // Moving to another control is what makes the pointer leave the row; the zone, the card and
    // the area must all be cleared.
    Hover(s->returnButton);
    EXPECT_EQ(s->overlay.Mode(), 0);
    EXPECT_EQ(s->card.Player(), nullptr);
    EXPECT_EQ(s->area.dataWord, 0);
}

TEST_F(RivalScreenTest, TheViewSwitchIsTheOneTheTacticsScreenUses) {
    HireAssistant(4);
    // The choice lives in a global and not in the screen, so it has to be set before the screen
    // reads it.
    g_showParameters = 1;
    COpponentScreen* s = OpenRival();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->paramButton.IsChecked());
    EXPECT_EQ(s->arrow.windowRect, CGfxRect(476, 87, 485, 104));
    Click(s->ratingButton);
    EXPECT_EQ(g_showParameters, 0);
    // The arrow moves down 24 pixels, from the parameter button to the rating button.
    EXPECT_EQ(s->arrow.windowRect, CGfxRect(476, 111, 485, 128));
    screen.reset();
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    // The tactics screen is new, so it can know of the click in the rival viewer just through the
    // shared global.
    EXPECT_TRUE(t->ratingButton.IsChecked());
}

// The rival's foreign players carry their flags beside their names.
TEST_F(RivalScreenTest, GoldenRivalWithForeignPlayers) {
    SetCurrentCompetition(kCompGaldernLeague);
    const int foreign = NonEuCountry();
    // A negative answer means no such country was found; it must stop the test before the cast to
    // uint8_t turns it into some other number.
    ASSERT_GE(foreign, 0);
    // Numbers 3, 6 and 9 become foreign, the other eight get country 30, so rows with and without
    // a flag stand side by side.
    for (uint32_t n = 1; n <= 11; ++n)
        if (CPlayer* p = rival->FindPlayerBySquadNumber(n)) p->nationality = uint8_t(n % 3 ? 30 : foreign);
    HireAssistant(10);
    ASSERT_NE(OpenRival(), nullptr);
    Pump();
    CompareWithGolden(*wnd->canvas, "rival_foreign", "screens/tactics");
    screen.reset();
    // The current competition is shared state and is cleared again, so it does not carry over into
    // the next test.
    ClearCurrentCompetition();
}
