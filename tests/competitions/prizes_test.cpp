// The season honours: each ceremony on its day with what it shows, the
// awards of the month and of the year, the season's end waiting for them,
// and the state record.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/prizes.h"
#include "frame/fields.h"
#include "frame/screen_seam.h"
#include "game/game_state.h"
#include "game/seams.h"
#include "season_fixture.h"
#include "test_util.h"
#include "test_world.h"

namespace {
struct Shown {
    int id;
    CCompetitionTeamsPage teams;
    CChampionshipsPage championships;
    CSeasonSummaryPage summary;
    CPlayersAwardPage players;
    CManagersAwardPage managers;
    CScorersAwardPage scorers;
};

class PrizesTest : public testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        testworld::Reset();
        testworld::AddBuiltInTeams();
        for (int d = 0; d < 4; ++d) {
            const CBuiltInSeason& s = GetBuiltInSeason(d);
            for (int i = 0; i < s.teamCount; ++i) testworld::Team(uint16_t(s.teamIds[i]))->country = 30;
        }
        CreateCompetitions();
        prizes = static_cast<CPrizes*>(g_competitions[kCompPrizes]);
        g_interactive = 1;
        SetScreenRunner([this](int id, void* data, int32_t&) {
            Shown s{id, {}, {}, {}, {}, {}, {}};
            if (id == kPageCompetitionTeams) s.teams = *static_cast<CCompetitionTeamsPage*>(data);
            if (id == kPageChampionships) s.championships = *static_cast<CChampionshipsPage*>(data);
            if (id == kPageSeasonSummary) s.summary = *static_cast<CSeasonSummaryPage*>(data);
            if (id == kPagePlayersOfYear || id == kPagePlayersOfMonth) s.players = *static_cast<CPlayersAwardPage*>(data);
            if (id == kPageManagersAward) s.managers = *static_cast<CManagersAwardPage*>(data);
            if (id == kPageScorersAward) s.scorers = *static_cast<CScorersAwardPage*>(data);
            shown.push_back(s);
            return opens ? 0 : kNoScreen;
        });
    }
    void TearDown() override {
        InstallSeams();
        ResetGameState();
    }
    std::vector<int> Day(const CDate& d) {
        shown.clear();
        g_currentDate = d;
        SetCurrentCompetition(kCompPrizes);
        prizes->ProcessDay(d);
        ClearCurrentCompetition();
        std::vector<int> ids;
        for (const Shown& s : shown) ids.push_back(s.id);
        return ids;
    }
    // Every league match of the month played, each side's best player named.
    static void PlayMonth(int month, int year, bool everyClub) {
        for (int k = 0; k < 4; ++k) {
            auto* d = static_cast<CDivision*>(g_competitions[k]);
            for (int i = 0; i < d->matches.count; ++i) {
                CMatch& m = d->matches.data[i];
                if (d->matchDates.data[i].month != month || d->matchDates.data[i].year != year) continue;
                if (!everyClub && k == 3 && (m.homeTeamId == 3311 || m.awayTeamId == 3311)) continue;
                m.played = 1;
                m.homeGoals = 1;
                m.bestHomePlayerId = uint16_t(m.homeTeamId + 20000);
                m.bestAwayPlayerId = uint16_t(m.awayTeamId + 20000);
                m.manOfTheMatchId = m.bestHomePlayerId;
            }
        }
    }
    CPrizes* prizes = nullptr;
    std::vector<Shown> shown;
    bool opens = true;
};
}  // namespace

TEST_F(PrizesTest, TheFirstDaysShowTheClubsAndTheStartOfTheSeason) {
    // The first day processed: the clubs in the competitions, once.
    EXPECT_EQ(Day(CDate(23, 7, 1997)), (std::vector<int>{kPageCompetitionTeams}));
    const CCompetitionTeamsPage& teams = shown[0].teams;
    EXPECT_EQ(teams.lists[0], (std::vector<int16_t>{307, 303}));   // the English clubs of the European Cup
    EXPECT_EQ(teams.lists[2], (std::vector<int16_t>{401, 1}));     // every club of the Supercup
    EXPECT_EQ(teams.lists[3], (std::vector<int16_t>{303, 312}));   // and of the Charity Shield
    EXPECT_EQ(teams.lists[4], (std::vector<int16_t>{401, 2809}));  // and of the Intercontinental Cup
    EXPECT_EQ(teams.lists[5], (std::vector<int16_t>{309, 305, 320, 308}));   // the holder 408 is foreign
    EXPECT_EQ(prizes->competitionTeamsShown, 1);
    EXPECT_TRUE(Day(CDate(24, 7, 1997)).empty());
    // The first league day; on 1 August no league match was played in July.
    EXPECT_TRUE(Day(CDate(1, 8, 1997)).empty());
    EXPECT_EQ(Day(CDate(9, 8, 1997)), (std::vector<int>{kPageSeasonStart}));
    EXPECT_EQ(Day(CDate(9, 8, 1997)), (std::vector<int>{kPageSeasonStart}));   // no flag guards it
    EXPECT_EQ(prizes->IsFinished(CDate(1, 1, 2000)), 0);
}

TEST_F(PrizesTest, MonthlyAwardsNeedEveryClubsPlayerOfTheMonth) {
    Day(CDate(23, 7, 1997));
    PlayMonth(8, 1997, true);
    PlayMonth(9, 1997, false);
    EXPECT_EQ(Day(CDate(1, 9, 1997)), (std::vector<int>{kPageManagersAward, kPagePlayersOfMonth}));
    EXPECT_EQ(shown[0].managers.month, 8);
    for (int16_t t : shown[0].managers.teams) EXPECT_NE(t, 0);
    const CPlayersAwardPage& players = shown[1].players;
    EXPECT_EQ(players.month, 8);
    const size_t sizes[4] = {20, 24, 24, 24};
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(players.lists[k].size(), sizes[k]);
        auto* d = static_cast<CDivision*>(g_competitions[k]);
        for (size_t i = 0; i < sizes[k]; ++i) EXPECT_EQ(players.lists[k][i], d->GetTeam(int(i)) + 20000);
    }
    // A club without a September match has no player of the month: no panel.
    EXPECT_EQ(Day(CDate(1, 10, 1997)), (std::vector<int>{kPageManagersAward}));
    EXPECT_EQ(shown[0].managers.month, 9);
    // Without the screens nothing is shown, and the day still counts.
    g_interactive = 0;
    EXPECT_TRUE(Day(CDate(1, 9, 1997)).empty());
}

TEST_F(PrizesTest, CupWinnersWhenEveryCupIsOver) {
    using namespace seasonfixture;
    Day(CDate(23, 7, 1997));
    FinishCups({303, 307, 315, 314, 401, 408, 402});
    auto* fa = static_cast<CFACup*>(g_competitions[kCompFACup]);
    auto* super = static_cast<CEuropeanSupercup*>(g_competitions[kCompEuropeanSupercup]);
    // The cups' last date is the European Cup's final on 20 May.
    EXPECT_TRUE(Day(CDate(20, 5, 1998)).empty());
    EXPECT_EQ(Day(CDate(21, 5, 1998)), (std::vector<int>{kPageChampionships}));
    const CChampionshipsPage& p = shown[0].championships;
    EXPECT_EQ(p.boxes[0].winner, 303);
    EXPECT_EQ(p.boxes[0].first, &fa->firstMatches[7].data[0]);
    EXPECT_EQ(p.boxes[0].second, nullptr);   // no replay
    EXPECT_EQ(p.boxes[1].winner, 315);
    EXPECT_EQ(p.boxes[3].winner, 401);
    EXPECT_EQ(p.boxes[4].winner, 408);
    EXPECT_EQ(p.boxes[6].first, &super->matches[0]);
    EXPECT_EQ(p.boxes[6].second, &super->matches[1]);
    EXPECT_EQ(p.boxes[7].winner, 402);
    EXPECT_EQ(prizes->championshipsShown, 1);
    // The leagues are not decided: no summary, no awards, the season goes on.
    EXPECT_EQ(prizes->leagueSummaryShown, 0);
    EXPECT_EQ(prizes->IsFinished(CDate(21, 5, 1998)), 0);
    EXPECT_TRUE(Day(CDate(22, 5, 1998)).empty());
}

// The season ends once the year's awards are out: the league summary when
// the divisions are decided, the three yearly awards when every cup is over.
TEST_F(PrizesTest, YearlyAwardsEndTheSeason) {
    using namespace seasonfixture;
    Day(CDate(23, 7, 1997));
    FinishLeagues();
    auto* top = Top();
    // Goals: two for a player of the top division, one for one of the First.
    CMatch& m = top->matches.data[0];
    CMatchGoal two[2] = {};
    two[0].playerId = two[1].playerId = 777;
    two[0].teamId = two[1].teamId = m.homeTeamId;
    two[0].period = two[1].period = 1;
    m.SetGoals(two, 2);
    CMatchGoal one = two[0];
    one.playerId = 888;
    one.teamId = First()->matches.data[0].homeTeamId;
    First()->matches.data[0].SetGoals(&one, 1);
    // Before the F.A. Cup's final: the league summary alone.
    EXPECT_EQ(Day(CDate(12, 5, 1998)), (std::vector<int>{kPageSeasonSummary}));
    const CSeasonSummaryPage& s = shown[0].summary;
    EXPECT_EQ(s.topChampion, top->champion);
    EXPECT_EQ(s.topUefa[3], top->uefaCup[3]);
    EXPECT_EQ(s.firstPromoted[2], First()->playoffWinner);
    EXPECT_EQ(s.secondRelegated[3], Second()->relegated[3]);
    EXPECT_EQ(s.thirdPromoted[3], Third()->promoted[3]);
    // The cups are not over yet: the yearly awards wait.
    EXPECT_EQ(prizes->IsFinished(CDate(12, 5, 1998)), 0);
    EXPECT_TRUE(Day(CDate(13, 5, 1998)).empty());

    FinishCups({303, 307, 315, 314, 401, 408, 402});
    EXPECT_EQ(Day(CDate(24, 5, 1998)),
              (std::vector<int>{kPageChampionships, kPageScorersAward, kPagePlayersOfYear, kPageManagersAward}));
    EXPECT_EQ(shown[1].scorers.players[0], 777);
    EXPECT_EQ(shown[1].scorers.goals[0], 2);
    EXPECT_EQ(shown[1].scorers.players[1], 888);
    EXPECT_EQ(shown[1].scorers.players[2], 0);
    EXPECT_EQ(shown[2].players.lists[0].size(), 20u);
    EXPECT_EQ(shown[2].players.lists[3].size(), 24u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(shown[3].managers.teams[k], CPrizes::ManagerOfYear(k));
    EXPECT_EQ(shown[3].managers.month, 0);
    EXPECT_EQ(prizes->IsFinished(CDate(24, 5, 1998)), 1);
    EXPECT_TRUE(Day(CDate(25, 5, 1998)).empty());
    // A new season shows everything again.
    prizes->ClearFlags();
    EXPECT_EQ(prizes->IsFinished(CDate(24, 5, 1998)), 0);
}

// The waits always end: a cup past its last date that never came to its
// end counts as over; a screen that cannot open counts as shown.
TEST_F(PrizesTest, TheHonoursNeverWaitForever) {
    using namespace seasonfixture;
    Day(CDate(23, 7, 1997));
    FinishLeagues();
    FinishCups({303, 307, 315, 314, 401, 408, 402});
    auto* uefa = static_cast<CUEFACup*>(g_competitions[kCompUEFACup]);
    uefa->state = CUEFACup::kNotDrawn;   // it never got its clubs
    CDate last;
    uefa->GetLastDate(&last);
    EXPECT_FALSE(CPrizes::IsSeasonComplete(CDate(1, 5, 1998)));
    EXPECT_FALSE(CPrizes::IsSeasonComplete(last));
    EXPECT_TRUE(CPrizes::IsSeasonComplete(CDate(last).NextDay()));
    // An FA Cup with its finalists waits for its Cup Winners' Cup entrant.
    auto* fa = static_cast<CFACup*>(g_competitions[kCompFACup]);
    fa->state = 7;
    EXPECT_FALSE(CPrizes::IsSeasonComplete(CDate(1, 7, 1998)));
    fa->state = CFACup::kFinished;

    opens = false;
    // Every page was asked for (no scorer: no goals, no panel).
    EXPECT_EQ(Day(CDate(24, 5, 1998)), (std::vector<int>{kPageChampionships, kPageSeasonSummary, kPagePlayersOfYear,
                                                          kPageManagersAward}));
    EXPECT_EQ(prizes->AllShown(), 1);
    EXPECT_EQ(prizes->IsFinished(CDate(24, 5, 1998)), 1);

    // Without the screens nothing is asked for and the season ends the same.
    prizes->ClearFlags();
    g_interactive = 0;
    EXPECT_TRUE(Day(CDate(24, 5, 1998)).empty());
    EXPECT_EQ(prizes->AllShown(), 1);
}

// The manager of the year: league points and two for every cup round
// reached; the lowest index wins a tie.
TEST_F(PrizesTest, ManagerOfTheYearScoresPointsAndCupRounds) {
    auto* top = seasonfixture::Top();
    // The first week: every home club wins.
    std::set<int> winners;
    CDate firstSunday;
    top->GetRoundDate(&firstSunday, 0);
    for (int i = 0; i < top->matches.count; ++i) {
        if (!top->matchDates.data[i].IsBefore(firstSunday)) continue;
        CMatch& m = top->matches.data[i];
        m.played = 1;
        m.homeGoals = 1;
        winners.insert(m.homeTeamId);
    }
    ASSERT_FALSE(winners.empty());
    int lowest = -1, later = -1;
    for (int k = 0; k < 20; ++k)
        if (winners.count(top->GetTeam(k))) {
            if (lowest < 0) lowest = k;
            later = k;
        }
    ASSERT_NE(lowest, later);
    EXPECT_EQ(CPrizes::ManagerOfYear(0), top->GetTeam(lowest));
    // Two League Cup rounds lift a later winner above the tie.
    auto* lc = static_cast<CLeagueCup*>(g_competitions[kCompLeagueCup]);
    lc->roundTeams[1].data[0] = int16_t(top->GetTeam(later));
    EXPECT_EQ(CPrizes::ManagerOfYear(0), top->GetTeam(later));
    // A division where nobody scored: its first club.
    EXPECT_EQ(CPrizes::ManagerOfYear(3), seasonfixture::Third()->GetTeam(0));
}

TEST_F(PrizesTest, Answers) {
    char buffer[16];
    EXPECT_STREQ(prizes->GetName(), "Prizes");
    EXPECT_STREQ(prizes->GetRoundName(0, CDate(9, 8, 1997), buffer, sizeof buffer), "Prizes");
    EXPECT_EQ(prizes->GetName(buffer, 6), nullptr);
    EXPECT_EQ(prizes->GetGroupName(1, buffer, sizeof buffer), nullptr);
    EXPECT_EQ(prizes->GetNumGroups(), 0);
    EXPECT_EQ(prizes->IsNonEUCountry(30), 1);
    EXPECT_EQ(prizes->GetFinalPosition(303), -1);
    CDate a, b;
    EXPECT_TRUE(*prizes->GetFirstDate(&a) == *g_competitions[0]->GetFirstDate(&b));
    EXPECT_TRUE(*prizes->GetLastDate(&a) == *g_competitions[0]->GetLastDate(&b));
}

TEST(PrizesRecord, FourteenBytesOfKeyAndFlags) {
    CPrizes p;
    p.scorersShown = 1;
    p.managersOfYearShown = 7;   // any set flag is written as 1
    p.competitionTeamsShown = 1;
    const std::vector<uint8_t> bytes = Record([&](CDataWriter& w) { return p.Save(w); });
    const std::vector<uint8_t> expected = {'P', 'R', 'E', 'M', 'I', 'O', 'S', 0x1A, 1, 0, 1, 0, 0, 1};
    EXPECT_EQ(bytes, expected);

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int answer;
        int scorers, managers;   // the flags afterwards
    } cases[] = {
        {"its own record", expected, 1, 1, 1},
        {"a byte other than 1 is no", {'P', 'R', 'E', 'M', 'I', 'O', 'S', 0x1A, 2, 1, 1, 1, 1, 1}, 1, 0, 1},
        {"another key", {'P', 'R', 'E', 'M', 'I', 'O', 'X', 0x1A, 1, 1, 1, 1, 1, 1}, 0, 0, 0},
        {"a short record", {'P', 'R', 'E', 'M', 'I', 'O', 'S', 0x1A, 1, 1, 1}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CPrizes q;
        CDataReader r;
        r.OpenMemory(c.bytes.data(), uint32_t(c.bytes.size()));
        EXPECT_EQ(q.Load(r), c.answer) << c.what;
        EXPECT_EQ(q.scorersShown, c.scorers) << c.what;
        EXPECT_EQ(q.managersOfYearShown, c.managers) << c.what;
        EXPECT_EQ(r.cursor, c.answer ? r.data + c.bytes.size() : r.data) << c.what;
    }
    // A closed writer or reader gives 0.
    CDataWriter closed;
    EXPECT_EQ(p.Save(closed), 0);
    CDataReader none;
    EXPECT_EQ(p.Load(none), 0);
}
