// The world's calendar: notices, the Sunday and Saturday steps, and a whole
// season of them on the demo world.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "../../tools/demodata/ids.h"
#include "competitions/competition.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "players_fixture.h"
#include "world/competitionlink.h"
#include "world/countries.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/news.h"
#include "world/staffmarket.h"

namespace {

// The window is open on 20 March and closed on the 21st, so the notices belong to the 14th and
// 7th, one and two weeks before the first closed day. The days next to them must stay silent, as
// must the dates around the reopening on 30 June.
TEST(WorldNoticeTest, TransferDeadlineNotices) {
    struct {
        CDate day;
        const char* text;
    } cases[] = {
        {CDate(7, 3, 1998), "The transfer deadline is now 2 weeks away."},
        {CDate(14, 3, 1998), "The transfer deadline is now 1 week away."},
        {CDate(7, 3, 2000), "The transfer deadline is now 2 weeks away."},  // a leap year
        {CDate(6, 3, 1998), nullptr},
        {CDate(8, 3, 1998), nullptr},
        {CDate(13, 3, 1998), nullptr},
        {CDate(15, 3, 1998), nullptr},
        {CDate(20, 3, 1998), nullptr},
        {CDate(21, 3, 1998), nullptr},
        {CDate(16, 6, 1998), nullptr},
        {CDate(23, 6, 1998), nullptr},
        {CDate(30, 6, 1998), nullptr},
        {CDate(20, 12, 1998), nullptr},
    };
    for (const auto& c : cases) {
        // The buffer starts empty in every round, so text left by an earlier case cannot satisfy a
        // later one.
        char text[128] = "";
        const bool any = CWorld::GetDeadlineNotice(c.day, text, sizeof text);
        EXPECT_EQ(any, c.text != nullptr) << int(c.day.day) << "/" << int(c.day.month);
        if (c.text) {
            EXPECT_STREQ(text, c.text);
        }
    }
    EXPECT_TRUE(CWorld::IsTransferWindowOpen(CDate(20, 3, 1998)));
    EXPECT_FALSE(CWorld::IsTransferWindowOpen(CDate(21, 3, 1998)));
    EXPECT_FALSE(CWorld::IsTransferWindowOpen(CDate(29, 6, 1998)));
    EXPECT_TRUE(CWorld::IsTransferWindowOpen(CDate(30, 6, 1998)));
}

// Gives a higher number at each question. A repeated answer therefore came from the cache, and a
// new one proves that the link was asked again.
struct CountingLink : CWorldCompetitionLink {
    int asked = 0;
    uint32_t GetRoundOfDate(int, const CDate&) override { return static_cast<uint32_t>(++asked); }
};

class WorldStepsTest : public pt::MiniWorld {
protected:
    void TearDown() override {
        // The installed link is a local of the test body, so the global pointer to it has to be
        // cleared before the world is taken down.
        SetWorldCompetitionLink(nullptr);
        g_autoContractRenewal = 0;
        MiniWorld::TearDown();
    }
};

// A club counts as human only if a manager holds it and its own record agrees. Of the managers
// here, the one without a club and the one at club 20 are passed over, which leaves 10 and 30 in
// that order. An index past the end gives 0, not an error.
TEST_F(WorldStepsTest, HumanClubsAndTheirNotices) {
    CTeam* a = AddTeam(10, 0, 1, true);
    AddTeam(20);
    CTeam* b = AddTeam(30, 1, 5, true);
    g_managers.Add(0xFFFF);  // a manager without a club
    g_managers.Add(20);      // a club whose record has no human manager
    EXPECT_EQ(g_world.CountHumanClubs(), 2u);
    EXPECT_EQ(g_world.GetNthHumanClub(0), 10u);
    EXPECT_EQ(g_world.GetNthHumanClub(1), 30u);
    EXPECT_EQ(g_world.GetNthHumanClub(2), 0u);

    g_currentDate = CDate(14, 3, 1998);
    g_world.SeasonWarnings();
    EXPECT_STREQ(LastMessage(a), "The transfer deadline is now 1 week away.");
    EXPECT_STREQ(LastMessage(b), "The transfer deadline is now 1 week away.");
    EXPECT_EQ(CountMessages(g_world.GetTeamHandle(20)->GetTeam()), 0);

    g_currentDate = CDate(1, 4, 1998);
    g_world.SeasonWarnings();
    EXPECT_STREQ(LastMessage(a),
                 "The season is near to finishing,\nsome of your players contracts\nmay need renewing. Players can "
                 "leave\nyour club next year if their contracts\nare not renewed.");
    // The date is still 1 April, and a second call posts again, this time without the advice on
    // contracts because they renew themselves. Nothing limits the warnings to one a day, so the
    // caller must run this step once per date.
    g_autoContractRenewal = 1;
    g_world.SeasonWarnings();
    EXPECT_STREQ(LastMessage(a), "The season is near to finishing.");
    // A day later the same call has to add nothing, which ties the warning to the first of the
    // month.
    g_currentDate = CDate(2, 4, 1998);
    const int before = CountMessages(a);
    g_world.SeasonWarnings();
    EXPECT_EQ(CountMessages(a), before);
}

// The cache is kept per competition and per day. Competition 0 asks once and then repeats 1,
// competition 3 has a slot of its own and gets 2, and the next day competition 0 asks again and
// gets 3. Numbers 5 and 14 answer 0, the first of them checked not to reach the link.
TEST_F(WorldStepsTest, LeagueRoundsAreAskedOnceADay) {
    CountingLink link;
    SetWorldCompetitionLink(&link);
    g_currentDate = CDate(4, 10, 1997);
    EXPECT_EQ(g_world.GetLeagueRoundCached(5), 0u);
    EXPECT_EQ(link.asked, 0);
    EXPECT_EQ(g_world.GetLeagueRoundCached(0), 1u);
    EXPECT_EQ(g_world.GetLeagueRoundCached(0), 1u);
    EXPECT_EQ(link.asked, 1);
    EXPECT_EQ(g_world.GetLeagueRoundCached(3), 2u);
    g_currentDate.NextDay();
    EXPECT_EQ(g_world.GetLeagueRoundCached(0), 3u);
    EXPECT_EQ(g_world.GetLeagueRoundCached(14), 0u);
    g_world.StartSeason();  // forgets the rounds
    EXPECT_EQ(g_world.cachedRound[0], 0u);
    EXPECT_EQ(g_world.cacheDate[0], CDate());
    EXPECT_EQ(g_world.inSeason, 1u);
    g_world.EndSeason();
    EXPECT_EQ(g_world.inSeason, 0u);
}

TEST_F(WorldStepsTest, SaturdayRotatesTheNewsAndCountsTheWeek) {
    AddTeam(10, 0, 1, true);
    // Week 51 is the last of the 52, so the next update has to wrap to 0.
    g_weekOfSeason = 51;
    NewsThisWeek().Add(0, CNewsItem::kTrainingInjury, 10, 0xFFFF, 1, 0, 1, 1);
    // The raw pointer is kept to show that the update hands the same list on to last week instead
    // of copying it.
    CNewsList* week = g_newsThisWeek.get();
    g_world.WeeklyUpdate();
    EXPECT_EQ(g_weekOfSeason, 0);
    EXPECT_EQ(g_newsLastWeek.get(), week);
    EXPECT_EQ(g_newsThisWeek->count, 0u);
    EXPECT_EQ(g_staffMarket.GetCount(0), g_managers.Size() + 2);
    g_world.WeeklyUpdate();
    EXPECT_EQ(g_weekOfSeason, 1);
    // The second update pushes the empty list into last week's place, so a news item lasts for two
    // Saturdays at most.
    EXPECT_EQ(g_newsLastWeek->count, 0u);
}

// The pools' agreed moves are carried out on Saturday like every club's.
TEST_F(WorldStepsTest, SaturdaySettlesThePoolsPendingMoves) {
    // Each pool gets two players, one with a contract agreed at club 10 and one without. Only the
    // first may leave, and the other must remain as the sole entry of the pool's squad.
    CTeam* buyer = AddTeam(10, 0, 1);
    CTeam* pools[2] = {AddTeam(kTeamFreeAgents, 13, 12), AddTeam(kTeamYouth, 13, 12)};
    CPlayer* moving[2];
    CPlayer* staying[2];
    for (int i = 0; i < 2; ++i) {
        const uint16_t id = static_cast<uint16_t>(500 + 10 * i);
        moving[i] = AddPlayer(pools[i], id, 2, 8, 60);
        staying[i] = AddPlayer(pools[i], static_cast<uint16_t>(id + 1), 1, 3, 55);
        // The new contract starts as a copy of the present one, with the club and fee changed.
        // SetNextContract takes it over, so the test does not delete it.
        auto* next = new CContract(moving[i]->contract);
        next->club = 10;
        next->clubFee = 0;
        moving[i]->SetNextContract(next);
    }
    // The moves are meant to happen inside the window. If the fixture's date ever changes, the
    // test stops here instead of failing in the checks below.
    ASSERT_TRUE(CWorld::IsTransferWindowOpen(g_currentDate));
    g_world.WeeklyUpdate();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(pools[i]->teamId);
        EXPECT_EQ(moving[i]->club, 10u);
        EXPECT_EQ(moving[i]->contract.club, 10u);
        EXPECT_EQ(moving[i]->nextContract, nullptr);
        EXPECT_EQ(pools[i]->squadCount, 1u);
        EXPECT_EQ(pools[i]->squad, staying[i]);
        EXPECT_EQ(staying[i]->club, pools[i]->teamId);
    }
    // The free agent joins the squad, the youth player the youth team.
    EXPECT_EQ(buyer->squadCount, 1u);
    EXPECT_EQ(buyer->squad, moving[0]);
    EXPECT_EQ(buyer->youthCount, 1u);
    EXPECT_EQ(buyer->youth, moving[1]);
    // The index must still hold the same object: the player is moved between lists, not made anew.
    EXPECT_EQ(g_playerIndex.GetPlayer(moving[1]->id), moving[1]);
}

// The demo world's four divisions as the competitions would place them, one
// round a week from the season's start.
struct DemoLeagues : CWorldCompetitionLink {
    std::map<int, std::pair<int, int>> place;  // team -> (division, index)
    CDate start;
    DemoLeagues() {
        const std::vector<uint16_t>* divisions[4] = {&demo::kTopDivision, &demo::kFirstDivision,
                                                     &demo::kSecondDivision, &demo::kThirdDivision};
        // A club's place in its division's list serves as its league position, and the division
        // number as its competition id.
        for (int d = 0; d < 4; ++d)
            for (size_t i = 0; i < divisions[d]->size(); ++i) place[(*divisions[d])[i]] = {d, int(i)};
    }
    int current = 0;
    int GetCurrentCompetitionId() override { return current; }
    int HasTeam(int c, int team) override {
        auto it = place.find(team);
        return it != place.end() && it->second.first == c;
    }
    // HasTeam is asked first because the map's square brackets would add an entry for an unknown
    // team.
    int GetPosition(int c, int team) override { return HasTeam(c, team) ? place[team].second : -1; }
    // The round is ignored, so the table stands still for the whole season.
    int GetPositionAfterRound(int c, int team, int) override { return GetPosition(c, team); }
    uint32_t GetRoundOfDate(int, const CDate& d) override {
        if (start == CDate() || d < start) return 0;
        uint32_t days = 0;
        // Counts whole weeks from the start by stepping through the days. With a start on 2
        // August, the 8th is 6 days on and gives round 0, while the 9th gives round 1. The walk
        // ends at 400 days, well past the cap of 46 rounds.
        for (CDate x = start; x < d && days < 400; x.NextDay()) ++days;
        return days / 7 > 46 ? 46 : days / 7;
    }
    int GetObjectiveForRating(int c, int rating) override {
        static const int kBest[4] = {0, 4, 7, 10};
        if (c < 0 || c > 3) return 0;
        // A better rating lowers the number. In division 1 a rating of 70 gives 4, 60 gives 5 and
        // 50 gives 6.
        return kBest[c] + (rating >= 70 ? 0 : rating >= 55 ? 1 : 2);
    }
    int GetObjectiveRating(int, int, int) override { return 70; }
    int GetConfidenceChange(int, const CMatch&, int, int, int) override { return 1; }
};

class DemoSeasonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the real name over the X's in place, so the template has to be a string
        // that can be changed.
        std::string tmpl = ::testing::TempDir() + "vdseason.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        user_ = tmpl;
    }
    static void TearDownTestSuite() {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(user_, ec);
    }
    // The roots must be set before LoadTeams, which reads the club files through them. The user
    // folder is shared by the suite, while the world is loaded afresh for every test.
    void SetUp() override {
        plat::SetDataRoot("");
        plat::SetUserRoot(user_);
        ResetGameState();
        g_world.LoadTeams(10000);
    }
    void TearDown() override {
        ResetGameState();
        plat::SetUserRoot("");
    }
    static CTeam* Team(uint32_t id) {
        CTeamHandle* h = g_world.GetTeamHandle(id);
        return h ? h->GetTeam() : nullptr;
    }
    static int Count(const CTeam* t, const char* text) {
        int n = 0;
        for (const CClubMessage* m = t->messages; m; m = m->next) n += std::strcmp(m->text, text) == 0;
        return n;
    }
    // Every listed player is in the index and in one list only.
    static void ExpectPlayersInOneList() {
        std::set<uint16_t> seen;
        for (uint32_t id = 1; id < g_world.slotCount; ++id) {
            CTeamHandle* h = g_world.handles[id];
            // Looks at the records already in memory and does not call GetTeam, so the check
            // itself loads no club.
            if (!h || !h->team) continue;
            for (const CPlayer* list : {h->team->squad, h->team->youth})
                for (const CPlayer* p = list; p; p = p->next) {
                    EXPECT_TRUE(seen.insert(p->id).second) << "player " << p->id << " twice";
                    EXPECT_EQ(g_playerIndex.GetPlayer(p->id), p) << p->id;
                }
        }
        // Guards against a pass on an empty world, where the loops above would check nothing.
        EXPECT_GT(seen.size(), 2000u);
    }
    static std::string user_;
};
std::string DemoSeasonTest::user_;

TEST_F(DemoSeasonTest, ASeasonOfSundaysNoticesAndSaturdays) {
    DemoLeagues leagues;
    // The link must be in place before SetUpNewGame, since the clubs' competition and objective
    // come from its answers.
    SetWorldCompetitionLink(&leagues);
    g_managers.Clear();
    // Index 3 of the first division is what the checks below rest on: competition 1, a starting
    // position of 3 and an objective of at most 4 + 2 = 6.
    const uint16_t humanId = demo::kFirstDivision[3];
    const uint16_t rivalId = demo::kFirstDivision[4];
    g_managers.Add(humanId);
    CTeam* human = Team(humanId);
    ASSERT_NE(human, nullptr);
    // The index has to match the manager added above, who is number 0 because the list was cleared
    // first.
    human->SetManagerIndex(0);
    ASSERT_TRUE(human->HasHumanManager());
    ASSERT_NE(human->weeklyBooks, nullptr);

    // A new game.
    g_weekOfSeason = 0;
    for (uint32_t id = 1; id < g_world.slotCount; ++id)
        if (g_world.handles[id]) Team(id)->SetUpNewGame();
    EXPECT_EQ(human->competition, 1u);
    EXPECT_LE(human->objective, 6u);
    const uint32_t players = g_playerIndex.CountPlayers();
    // Called for its effect: this week's list should exist before the first Saturday compares its
    // pointer.
    NewsThisWeek();

    CMatch match;
    int saturdays = 0, sundays = 0;
    // Plays one date in a fixed order: the Sunday step, the warnings, the match, the Saturday
    // update, then the next day. The match has to come before WeeklyUpdate, which moves
    // g_weekOfSeason on, or its income would land in the following week's books.
    auto day = [&](bool inSeason) {
        if (g_currentDate.IsSunday()) {
            g_world.SeasonStep();
            ++sundays;
            // The week's books are open and the cash follows their balance.
            EXPECT_EQ(human->weeklyBooks[g_weekOfSeason].date, g_currentDate);
            EXPECT_EQ(human->cash, human->weeklyBooks[g_weekOfSeason].balance);
        }
        if (inSeason) g_world.SeasonWarnings();
        if (inSeason && g_currentDate.IsSaturday()) {
            // A league match of the human club.
            match = CMatch{};
            // Home and away alternate with the count of Saturdays, which includes those before the
            // season.
            const bool home = saturdays % 2 == 0;
            match.homeTeamId = match.venueTeamId = home ? humanId : rivalId;
            match.awayTeamId = home ? rivalId : humanId;
            match.homeGoals = static_cast<uint8_t>(saturdays % 3);
            match.gateReceipts = 5000000;
            match.homeGateShare = 90;
            match.awayGateShare = 10;
            leagues.current = 1;
            // Both clubs are prepared before either one settles the match.
            Team(humanId)->PrepareMatchDay(&match);
            Team(rivalId)->PrepareMatchDay(&match);
            Team(humanId)->AfterMatchDay(&match);
            Team(rivalId)->AfterMatchDay(&match);
        }
        if (g_currentDate.IsSaturday()) {
            CNewsList* week = g_newsThisWeek.get();
            const int32_t before = g_weekOfSeason;
            g_world.WeeklyUpdate();
            EXPECT_EQ(g_newsLastWeek.get(), week);
            EXPECT_EQ(g_weekOfSeason, (before + 1) % 52);
            ++saturdays;
        }
        g_currentDate.NextDay();
    };

    // Before the first season only the Sunday and Saturday steps run.
    while (g_currentDate < CDate(2, 8, 1997)) day(false);
    // Remembered because the Saturday counter runs on from the weeks before the season, and only
    // the later ones had matches.
    const int preseasonWeeks = saturdays;
    // 2 August 1997 is a Saturday and has not been played yet, so the first match falls on the
    // opening day, after StartSeason has put the week back to 0.
    leagues.start = g_currentDate;
    g_world.StartSeason();
    EXPECT_EQ(g_weekOfSeason, 0);
    EXPECT_EQ(g_world.inSeason, 1u);
    EXPECT_EQ(human->leaguePositionAtStart, 3);
    while (g_currentDate < CDate(17, 5, 1998)) day(true);
    g_world.EndSeason();
    EXPECT_EQ(g_world.inSeason, 0u);

    EXPECT_EQ(saturdays - preseasonWeeks, 42);  // 2 August 1997 to 16 May 1998
    // Only 41 Sundays lie within the season, so this also requires a run of them before it.
    EXPECT_GE(sundays, 60);
    EXPECT_EQ(g_weekOfSeason, 42);
    // One match on each of the 42 Saturdays, with none counted before the season.
    EXPECT_EQ(human->matchDays, 42u);
    EXPECT_EQ(Count(human, "The transfer deadline is now 2 weeks away."), 1);
    EXPECT_EQ(Count(human, "The transfer deadline is now 1 week away."), 1);
    EXPECT_EQ(Count(human, "The season is near to finishing,\nsome of your players contracts\nmay need renewing. "
                           "Players can leave\nyour club next year if their contracts\nare not renewed."),
              1);
    EXPECT_EQ(Count(Team(rivalId), "The transfer deadline is now 1 week away."), 0);
    // Home matches earned their tickets in the week they were played.
    float tickets = 0;
    for (int w = 0; w < 52; ++w) tickets += human->weeklyBooks[w].ticketIncome[1];
    EXPECT_GT(tickets, 0.0f);
    // A season of moves may shift players between clubs but must neither lose nor create one.
    EXPECT_EQ(g_playerIndex.CountPlayers(), players);
    ExpectPlayersInOneList();

    // The manager's career step.
    CManager& manager = *g_managers.Get(0);
    manager.AddSeasonToHistory();
    ASSERT_EQ(manager.GetHistoryCount(), 1u);
    CCareerSeason season;
    manager.GetHistoryEntry(0, season);
    // The season goes by the year it began in, although the date is now 17 May 1998.
    EXPECT_EQ(season.year, 1997);
    EXPECT_EQ(season.club, humanId);
    EXPECT_EQ(season.competition, 1);
    EXPECT_EQ(season.takenPart[1], 1);
    SetWorldCompetitionLink(nullptr);
}

// Without a link of their own the clubs ask the competition registry.
TEST_F(DemoSeasonTest, TheRegistryAnswersTheClubs) {
    SetWorldCompetitionLink(nullptr);
    CreateCompetitions();
    const uint16_t top = demo::kTopDivision[0], third = demo::kThirdDivision[5];
    CTeam* a = Team(top);
    CTeam* b = Team(third);
    a->UpdateCompetition();
    b->UpdateCompetition();
    EXPECT_EQ(a->competition, 0u);
    EXPECT_EQ(b->competition, 3u);
    EXPECT_LE(a->objective, 3u);   // the top division's objectives
    EXPECT_GE(b->objective, 10u);  // the Third Division's
    g_currentDate = CDate(1, 8, 1997);
    // Blank dates make the cached rounds stale, so the questions below reach the registry instead
    // of repeating an earlier answer.
    for (auto& d : g_world.cacheDate) d = CDate();
    EXPECT_EQ(b->GetLeagueMatchesPlayed(), 0);
    EXPECT_EQ(b->IsLeagueResultPoor(0), 0);
    EXPECT_FALSE(WorldCompetitions().GetFirstDate() == CDate());
    CSeasonRecord record;
    WorldCompetitions().GetSeasonRecord(third, record);
    EXPECT_EQ(record.competition, 3u);
    EXPECT_EQ(record.leaguePoints, 0u);  // nothing played yet
    EXPECT_EQ(record.champion, 0);
    EXPECT_EQ(record.cups[4].tookPart, WorldCompetitions().HasTeam(4, third));
    DestroyCompetitions();
    // With the registry gone every answer is the neutral one.
    a->UpdateCompetition();
    // The club keeps no trace of its old division: its competition goes from 0 to 13 once there is
    // nobody to ask.
    EXPECT_EQ(a->competition, 13u);
}

}  // namespace
