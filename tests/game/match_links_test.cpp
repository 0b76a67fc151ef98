// The match day's view of real club records, and a match played through it.
#include <gtest/gtest.h>

#include "../competitions/test_world.h"
#include "../world/world_fixture.h"
#include "competitions/division_zones.h"
#include "competitions/divisions.h"
#include "competitions/match_link.h"
#include "game/game_state.h"
#include "game/match_links_impl.h"
#include "game/seams.h"
#include "match/match_day.h"
#include "frame/screen_seam.h"
#include "match/match_options.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/playerindex.h"

namespace {
// A club of n players with ids base+1..base+n; numbered: squad numbers
// 1..11 go to the last eleven players.
CTeam* Club(uint16_t id, int n, bool numbered) {
    CTeam* t = testworld::AddTeam(id, id == 10 ? "Home" : "Away");
    for (int i = 0; i < n; ++i) {
        auto* p = new CPlayer(id);
        p->id = uint16_t(id * 100 + n - i);
        p->positionGroup = uint8_t(i == n - 1 ? 0 : 1 + i % 3);
        p->speed = p->stamina = p->quality = 60;
        p->aggression = 40;
        p->handling = p->tackling = p->passing = p->dribbling = p->heading = p->shooting = 55;
        p->fitness = 90;
        p->squadNumber = uint8_t(numbered && n - i <= 11 ? n - i : 0);
        p->shirtNumber = uint8_t(40 + n - i);  // never the line-up slot
        t->PushSquadPlayer(p);
        g_playerIndex.Register(p);
    }
    return t;
}
}  // namespace

TEST(GameMatchLinks, ClubSheetsGroundsAndOptionsComeFromTheRecords) {
    testworld::Reset();
    g_playerIndex.Reset(40000);
    CTeam* home = Club(10, 13, true);
    CTeam* away = Club(11, 12, false);
    home->humanManager = 0;
    home->pitchLength = 100;
    home->pitchWidth = 64;
    home->ticketPrice = 2500;
    home->seats = 18000;
    g_managers.Add(10);
    CGameMatchWorldLink link;

    CMatchClubSheet sheet;
    ASSERT_TRUE(link.GetClubSheet(10, 10, sheet));
    EXPECT_EQ(sheet.shortName, "Home");
    EXPECT_TRUE(sheet.humanManaged);
    for (int s = 0; s < 11; ++s) {
        ASSERT_TRUE(sheet.hasPlayer[s]);
        EXPECT_EQ(sheet.players[s].playerId, home->FindPlayerBySquadNumber(uint32_t(s + 1))->id) << s;
        // The player's own shirt number, not his place in the line-up.
        EXPECT_EQ(sheet.players[s].shirtNumber, home->FindPlayerBySquadNumber(uint32_t(s + 1))->shirtNumber) << s;
    }
    // The tactic in metres on the venue's pitch, centred on the centre spot;
    // the looks bytes as skin and hair.
    home->tactic[9].v[CTacticPosition::kDefenceX] = 149;  // moved half a cell on: the halfway line
    home->tactic[9].v[CTacticPosition::kDefenceY] = 99;
    home->FindPlayerBySquadNumber(10)->dbByteA = 2;
    home->FindPlayerBySquadNumber(10)->dbByteB = 1;
    ASSERT_TRUE(link.GetClubSheet(10, 10, sheet));
    CTacticPosition expect = home->tactic[9];
    expect.Mirror(318, 198, 100u << 16, 64u << 16);
    EXPECT_EQ(sheet.slots[9].defencePosition[0], expect.v[CTacticPosition::kDefenceX]);
    EXPECT_EQ(sheet.slots[9].defencePosition[1], expect.v[CTacticPosition::kDefenceY]);
    EXPECT_NEAR(sheet.slots[9].defencePosition[0] / 65536.0, 0.16, 0.05);  // half a cell past the line
    EXPECT_NEAR(sheet.slots[9].defencePosition[1] / 65536.0, -3.7, 0.1);
    EXPECT_EQ(sheet.slots[9].zone[2] - sheet.slots[9].zone[0], expect.v[CTacticPosition::kZoneWidth]);
    EXPECT_EQ(sheet.players[9].skinColour, 3);
    EXPECT_EQ(sheet.players[9].hairColour, 2);
    ASSERT_TRUE(link.GetClubSheet(10, kNeutralGround, sheet));  // another ground, another pitch
    expect = home->tactic[9];
    expect.Mirror(318, 198, 105u << 16, 68u << 16);
    EXPECT_EQ(sheet.slots[9].defencePosition[0], expect.v[CTacticPosition::kDefenceX]);
    CTacticPosition line;
    line.v[CTacticPosition::kZoneX] = home->defenceLine;
    line.Mirror(318, 198, 105u << 16, 68u << 16);
    EXPECT_EQ(sheet.defenceLine, line.v[CTacticPosition::kZoneX]);

    // A club that gave out no numbers fields its first eleven.
    ASSERT_TRUE(link.GetClubSheet(11, 10, sheet));
    EXPECT_EQ(sheet.players[0].playerId, away->squad->id);
    EXPECT_FALSE(sheet.humanManaged);
    away->squad->injury.weeksLeft = 2;
    ASSERT_TRUE(link.GetClubSheet(11, 10, sheet));
    EXPECT_NE(sheet.players[0].status, 0);
    EXPECT_EQ(sheet.players[1].status, 0);
    EXPECT_FALSE(link.GetClubSheet(8888, 10, sheet));

    int length = 0, width = 0;
    ASSERT_TRUE(link.GetPitchSize(10, length, width));
    EXPECT_EQ(length, 100);
    EXPECT_EQ(width, 64);
    ASSERT_TRUE(link.GetPitchSize(kNeutralGround, length, width));   // the neutral ground
    EXPECT_EQ(length, 105);
    EXPECT_EQ(width, 68);

    CMatchClubGate gate;
    ASSERT_TRUE(link.GetClubGate(10, gate));
    EXPECT_TRUE(gate.humanManaged);
    EXPECT_EQ(gate.ticketPrice, 2500);
    EXPECT_FALSE(link.GetClubGate(8889, gate));

    CMatchOptions options;
    EXPECT_FALSE(link.GetManagerOptions(11, options));
    ASSERT_TRUE(link.GetManagerOptions(10, options));
    options.mode = 2;
    link.SetManagerOptions(10, options);
    EXPECT_EQ(g_managers.data[0].matchOptions.mode, 2);

    CMatchPlayerStats row;
    row.goals = 2;
    row.minutesPlayed = 90;
    const uint16_t scorer = home->FindPlayerBySquadNumber(9)->id;
    link.AddSeasonStatistics(scorer, row);
    link.AddSeasonStatistics(scorer, row);
    EXPECT_EQ(g_playerIndex.GetPlayer(scorer)->seasonStats[4], 4u);
    EXPECT_EQ(g_playerIndex.GetPlayer(scorer)->seasonStats[1], 180u);
    link.AddSeasonStatistics(9999, row);   // no such player: nothing happens

    g_managers.Clear();
    g_world.Clear();
}

// A human club's player fielded where he does not suit plays below the
// mean of his four bars (55 here); a computer club's never does.
TEST(GameMatchLinks, APlayerOutOfPositionPlaysBelowHisLevel) {
    struct Case {
        const char* what;
        bool human;
        int slot;            // line-up place 1..11
        uint8_t group;       // 0 keeper, 1 defender, 2 midfielder, 3 forward
        int32_t third, fourth;  // the place's defence and attack x in the tactic
        int overall;
    };
    const Case cases[] = {
        {"keeper in goal", true, 1, 0, 10, 10, 55},
        {"defender in goal", true, 1, 1, 10, 10, 27},
        {"keeper outfield", true, 4, 0, 60, 60, 27},
        {"defender at the back", true, 4, 1, 106, 150, 55},
        {"defender up front", true, 4, 1, 107, 150, 41},
        {"midfielder in midfield", true, 7, 2, 181, 200, 55},
        {"midfielder at the back", true, 7, 2, 89, 200, 41},
        {"forward up front", true, 10, 3, 150, 212, 55},
        {"forward held back", true, 10, 3, 150, 211, 41},
        {"computer's keeper outfield", false, 4, 0, 60, 60, 55},
        {"computer's forward held back", false, 10, 3, 150, 100, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testworld::Reset();
        g_playerIndex.Reset(40000);
        g_managers.Clear();
        CTeam* home = Club(10, 13, true);
        if (c.human) {
            home->humanManager = 0;
            g_managers.Add(10);
        }
        CPlayer* p = home->FindPlayerBySquadNumber(uint32_t(c.slot));
        ASSERT_NE(p, nullptr);
        p->positionGroup = c.group;
        home->tactic[c.slot - 1].v[CTacticPosition::kDefenceX] = c.third;
        home->tactic[c.slot - 1].v[CTacticPosition::kAttackX] = c.fourth;
        CGameMatchWorldLink link;
        CMatchClubSheet sheet;
        ASSERT_TRUE(link.GetClubSheet(10, 10, sheet));
        EXPECT_EQ(sheet.players[c.slot - 1].overall, c.overall);
        EXPECT_EQ(sheet.players[c.slot - 1].quality, 60);  // the bars themselves are his own
        EXPECT_EQ(sheet.players[c.slot - 1].aggression, 40);
        g_managers.Clear();
        g_world.Clear();
    }
}

TEST(GameMatchLinks, AStatisticalMatchBooksBothClubs) {
    testworld::Reset();
    g_playerIndex.Reset(40000);
    CTeam* home = Club(10, 16, true);
    CTeam* away = Club(11, 16, true);
    InstallSeams();
    g_interactive = 0;
    g_currentCompetitionId = 1;
    g_currentCompetition = nullptr;
    CMatch m;
    m.homeTeamId = 10;
    m.awayTeamId = 11;
    m.venueTeamId = 10;
    m.SetUp(75, -1, -1, -1);
    m.Play(1);
    EXPECT_EQ(m.played, 1);
    EXPECT_EQ(home->matchDays, 1u);
    EXPECT_EQ(away->matchDays, 1u);
    uint32_t goals = 0;
    for (CPlayer* p = home->squad; p; p = p->next) goals += p->seasonStats[4];
    EXPECT_LE(goals, m.homeGoals);   // own goals count for the other side
    InstallSeams();
    g_world.Clear();
}

namespace {
class DamagedClubFile : public wt::WorldTest {};
}  // namespace

TEST_F(DamagedClubFile, IsNamedWhenTheMatchDayNeedsIt) {
    wt::TeamSpec spec;
    const std::vector<uint8_t> whole = wt::BuildTeamFile(spec);
    PutTeam(373, whole);
    PutTeam(374, std::vector<uint8_t>(whole.begin(), whole.begin() + 50));
    g_world.LoadTeams();   // passes over the damaged file, as it must
    CGameMatchWorldLink link;
    CMatchClubGate gate;
    try {
        link.GetClubGate(374, gate);
        FAIL() << "a damaged club file was not reported";
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kGeneral);
        EXPECT_NE(std::string(e.text).find("eq960374.dbc"), std::string::npos) << e.text;
    }
    // A sound club reads, and one the database does not hold is still just
    // "no such club".
    EXPECT_TRUE(link.GetClubGate(373, gate));
    EXPECT_FALSE(link.GetClubGate(375, gate));
}

// A booking keeps its player on the pitch through the breaks; only a ban, an
// injury or a sending-off empties his slot when the sheets are read again.
TEST(GameMatchLinks, BookedPlayersPlayOnAfterTheBreaks) {
    ResetGameState();
    testworld::Reset();
    g_playerIndex.Reset(40000);
    Club(10, 16, true);
    Club(11, 16, true);
    InstallSeams();
    g_interactive = 0;
    g_currentCompetitionId = 1;
    CMatch m;
    m.homeTeamId = m.venueTeamId = 10;
    m.awayTeamId = 11;
    CFirstDivision division;
    CCompetitionMatchLink competition(&division, kCompFirstDivision);
    CMatchDay day;
    day.match = &m;
    day.competition = &competition;
    day.LoadFromMatch();
    const uint16_t keeper = day.teams[0].players[0].playerId, back = day.teams[0].players[5].playerId;
    const uint16_t sentOff = day.teams[0].players[7].playerId;
    day.BookPlayer(0, 0, 20);
    day.BookPlayer(0, 5, 30);
    day.SendOff(0, 7, 40);
    EXPECT_EQ(g_playerIndex.GetPlayer(keeper)->GetStatus(), 6);
    day.SimulateStretch(45, 0, 0);
    day.HalfTime();
    day.SimulateStretch(45, 0, 0);
    day.FullTime();
    ASSERT_EQ(day.teams[0].players[0].playerId, keeper);
    ASSERT_EQ(day.teams[0].players[5].playerId, back);
    EXPECT_EQ(day.teams[0].players[0].stats.minutesPlayed, 90);
    EXPECT_EQ(day.teams[0].players[5].stats.minutesPlayed, 90);
    EXPECT_EQ(day.teams[0].players[0].booked, 1);
    EXPECT_FALSE(day.teams[0].players[7].Filled());   // sent off: his slot is empty
    const CMatchPlayerStats* row = m.FindPlayerStats(sentOff);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->minutesPlayed, 40);
    // The booked keeper still saves.
    for (int slot = 1; slot <= 10; ++slot) day.teams[1].players[slot].roleCode = 9;
    for (int k = 0; k < 100; ++k) day.TryScore(1, 1, 10);
    EXPECT_LT(day.GetAwayGoals(), 90);
    EXPECT_GT(day.GetAwayGoals(), 10);
    InstallSeams();
    ResetGameState();
}
