// What a club does on a match day, on a Sunday and on a Saturday, and at the
// start and end of its seasons.
#include "game/seams.h"
#include "world/clubweek.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "match/match_day.h"
#include "match/match_record.h"
#include "players_fixture.h"
#include "world/competitionlink.h"
#include "world/gameglobals.h"
#include "world/news.h"
#include "world/stadium.h"

namespace {

// Answers the clubs' questions from a few settable values and writes down
// every question asked.
struct RecordingLink : CWorldCompetitionLink {
    // Questions in the order they were asked. Tests compare the whole vector, so an extra, missing
    // or reordered question fails them too. The methods that don't call Note leave no trace here.
    std::vector<std::string> log;
    int current = 0;
    uint32_t round = 0;
    // Positions count from zero, so 12 stands for 13th place. The values depend on the round
    // alone, whichever club or competition is asked about, and a round without an entry answers
    // -1.
    std::map<int, int> positionAfter;  // round -> the club's position
    std::map<int, int> pointsAfter;    // round -> the club's points
    int leaderPoints = 0;
    int confidence = 0;
    // At 99 or more GetObjectiveForRating answers best, and below that worst. With the defaults
    // the best objective is 4 and the worst 6, so a lower number is the higher aim.
    int rating = 99;
    int acceptable = 1;
    int best = 4, worst = 6;

    void Note(const std::string& s) { log.push_back(s); }
    int GetCurrentCompetitionId() override { return current; }
    uint32_t GetRoundOfDate(int c, const CDate&) override {
        Note("round " + std::to_string(c));
        return round;
    }
    int GetPositionAfterRound(int, int, int r) override {
        Note("position after " + std::to_string(r));
        auto it = positionAfter.find(r);
        return it == positionAfter.end() ? -1 : it->second;
    }
    // 999 is a team id no test club uses. GetPointsAfterRound recognises it and answers
    // leaderPoints instead of looking in pointsAfter.
    int GetLeaderAfterRound(int, int) override { return 999; }
    int GetPointsAfterRound(int, int team, int r) override {
        if (team == 999) return leaderPoints;
        auto it = pointsAfter.find(r);
        return it == pointsAfter.end() ? 0 : it->second;
    }
    // Writes down the arguments as they arrive. The match day test expects the same pair, 1 then
    // 5, from the home club and from the away club, so the two values are not swapped for the away
    // side.
    int GetConfidenceChange(int c, const CMatch&, int own, int opponent, int team) override {
        Note("confidence " + std::to_string(c) + " " + std::to_string(own) + " " + std::to_string(opponent) + " " +
             std::to_string(team));
        return confidence;
    }
    int GetObjectiveRating(int, int, int) override {
        Note("rating");
        return rating;
    }
    int GetObjectiveForRating(int, int r) override { return r >= 99 ? best : worst; }
    int IsObjectiveAcceptable(int, int) override { return acceptable; }
    // Team 10 plays in competition 0 and team 20 in competition 1; other ids are in neither. The
    // tests that start a season or a new game rely on this, because the club takes its league from
    // the answer.
    int HasTeam(int c, int team) override { return c == 0 && team == 10 ? 1 : c == 1 && team == 20 ? 1 : 0; }
    int GetPosition(int, int) override { return 3; }
};

// Puts the recording link and a manager turn hook into MiniWorld, so a test can check which
// questions a club asked and which managers took a turn. Tests set the link's fields first, then
// call the club's day or week method, then read the club, its books and the link's log.
class ClubWeekTest : public pt::MiniWorld {
protected:
    RecordingLink link;
    CMatch match;
    // The hook is a lambda without captures and can't reach the fixture object. It writes through
    // this static pointer, which SetUp aims at the running test's turnLog_.
    static std::vector<uint32_t>* turns;

    void SetUp() override {
        MiniWorld::SetUp();
        SetWorldCompetitionLink(&link);
        turns = &turnLog_;
        SetManagerTurnHook([](CTeam& t) { turns->push_back(t.teamId); });
        // In season the clubs ask the link for their yardstick; with 0 they use 99 and ask
        // nothing, as the end of the Saturday test shows.
        g_world.inSeason = 1;
    }
    void TearDown() override {
        InstallSeams();
        // The link is a member of this fixture, so the global pointer has to be cleared before the
        // object goes away.
        SetWorldCompetitionLink(nullptr);
        MiniWorld::TearDown();
    }
    // A human club with its books, stadium and a squad of n players.
    CTeam* Human(uint32_t id, uint32_t competition, uint32_t objective, int players = 16) {
        // Player ids are the club's id times 100 plus the index: 1003 is the fourth player of club
        // 10. The tests fetch players by these ids, and two clubs' ids stay apart as long as a
        // squad has at most 100 players. Index 0 gets position 0 and the rest cycle through 1 to
        // 3, all at level 60.
        CTeam* t = AddTeam(id, competition, objective, true);
        t->seats = 20000;
        t->standingPlaces = 5000;
        t->referenceMoney = t->cash = 1e9f;
        t->SetUpManagement();
        for (int i = 0; i < players; ++i) AddPlayer(t, static_cast<uint16_t>(id * 100 + i), i == 0 ? 0 : 1 + i % 3, 1, 60);
        return t;
    }
    CTeam* Computer(uint32_t id, uint32_t competition, uint32_t objective, int players = 16) {
        CTeam* t = AddTeam(id, competition, objective, false);
        for (int i = 0; i < players; ++i) AddPlayer(t, static_cast<uint16_t>(id * 100 + i), i == 0 ? 0 : 1 + i % 3, 1, 60);
        return t;
    }
    void Fixture(uint16_t home, uint16_t away, uint8_t homeGoals, uint8_t awayGoals) {
        // Starts from an empty match, so that receipts, gate shares and player statistics of an
        // earlier fixture don't carry over.
        match = CMatch{};
        match.homeTeamId = match.venueTeamId = home;
        match.awayTeamId = away;
        match.homeGoals = homeGoals;
        match.awayGoals = awayGoals;
    }
    // Follows g_weekOfSeason at the moment of the call, so after a change of week it gives another
    // entry. It suits human clubs only, since a computer club has no weeklyBooks.
    CFinanceWeek& Week(CTeam* t) { return t->weeklyBooks[g_weekOfSeason]; }
    // Forgets what the set-up asked (the books' set-up asks for the round).
    void Fresh() {
        // With the dates cleared, the next question about the round goes to the link again.
        // Without this it could be answered from the cache, and the log or a changed link.round
        // would not show it.
        for (auto& d : g_world.cacheDate) d = CDate();
        link.log.clear();
    }
    std::vector<uint32_t> turnLog_;
};
std::vector<uint32_t>* ClubWeekTest::turns = nullptr;

TEST_F(ClubWeekTest, MatchDayOfAHumanAndAComputerClub) {
    CTeam* human = Human(10, 0, 1);
    CTeam* computer = Computer(20, 1, 5);
    Fixture(10, 20, 1, 0);
    // Any value but zero will do: preparing the match day must wipe it.
    human->markings[3] = 7;
    g_dedArudoviLeague = 1;
    link.round = 10;
    // The club is judged on the table after the round before today's, so with round 10 the entry
    // that counts is 9.
    link.positionAfter[9] = 12;  // 13th with objective 1: poor
    Fresh();

    human->PrepareMatchDay(&match);
    computer->PrepareMatchDay(&match);
    EXPECT_EQ(turnLog_, std::vector<uint32_t>{10});  // only the human manager takes a turn
    EXPECT_EQ(human->markings[3], 0);
    const std::vector<std::string> asked = {"round 0", "position after 9"};
    EXPECT_EQ(link.log, asked);
    EXPECT_TRUE(HasMessage(human, "The Directors inform you that they are very unhappy with the current\n"
                                  "situation of the team and they expect better results."));
    EXPECT_EQ(human->directorsWarning, 0u);

    // After the match: the competition's verdict, the books, the ratings.
    link.log.clear();
    link.confidence = 4;
    match.gateReceipts = 2000000;
    match.homeGateShare = 90;
    match.awayGateShare = 10;
    // Entry 4 holds the goals. Two goals at a scoring bonus of 500,000 make the 1,000,000 booked
    // as bonuses below; the entries not listed are zero.
    const int32_t counters[17] = {1, 90, 30, 0, 2};
    CPlayer* scorer = g_playerIndex.GetPlayer(1003);
    scorer->contract.scoringBonus = 500000;
    scorer->morale = 60;
    match.SetHomePlayerStats(counters, 1003);
    human->matchIncentive = 3000000;
    const float cash = human->cash;
    human->AfterMatchDay(&match);
    computer->AfterMatchDay(&match);
    EXPECT_EQ(link.log, (std::vector<std::string>{"confidence 0 1 5 10", "confidence 0 1 5 20"}));
    // The home club's 90 percent of 2,000,000. The index is the competition being played, here 0.
    EXPECT_FLOAT_EQ(Week(human).ticketIncome[0], 1800000);
    EXPECT_EQ(Week(human).matchHomeTeam[0], 10);
    EXPECT_EQ(Week(human).matchAwayTeam[0], 20);
    EXPECT_FLOAT_EQ(Week(human).incentives, 3000000);
    EXPECT_EQ(Week(human).incentiveHomeTeam, 10);
    EXPECT_FLOAT_EQ(Week(human).bonuses, 1000000);
    EXPECT_EQ(scorer->contract.bonusGoals, 2);
    EXPECT_GT(scorer->morale, 60);  // he played: +4
    // The cash is a float near 1e9, where neighbouring values lie 64 apart, so the sum is compared
    // with a tolerance and not exactly.
    EXPECT_FLOAT_EQ(human->cash, cash + 1800000 - 3000000 - 1000000);
    EXPECT_EQ(human->matchIncentive, 0u);
    EXPECT_EQ(human->matchDays, 1u);
    EXPECT_EQ(computer->matchDays, 1u);
    const CManager* m = human->GetManager();
    EXPECT_EQ(m->directorsConfidence, 503);
    EXPECT_EQ(m->supportersConfidence, 503);
    EXPECT_EQ(m->managerRating, 503);
}

TEST_F(ClubWeekTest, ResultsMoveTheManagersRatingsWithinRange) {
    CTeam* human = Human(10, 0, 1);
    Computer(20, 1, 5);
    // The goals are the match's, not the club's own: 0-1 with atHome false is a win for the club,
    // 3-1 a defeat. The last two rows start close to the limits and show the ratings held between
    // 0 and 1000: 999 goes to 1000 and 2 goes to 0.
    struct {
        uint8_t home, away;
        bool atHome;
        int32_t start, want;
    } cases[] = {{2, 0, true, 500, 503}, {0, 2, true, 500, 497}, {1, 1, true, 500, 501},
                 {0, 1, false, 999, 1000}, {3, 1, false, 2, 0}};
    for (const auto& c : cases) {
        if (c.atHome) Fixture(10, 20, c.home, c.away);
        else Fixture(20, 10, c.home, c.away);
        CManager* m = human->GetManager();
        m->directorsConfidence = m->supportersConfidence = m->managerRating = c.start;
        human->AfterMatchDay(&match);
        EXPECT_EQ(m->managerRating, c.want) << int(c.home) << "-" << int(c.away);
        EXPECT_EQ(m->supportersConfidence, c.want);
    }
}

TEST_F(ClubWeekTest, ALoadedGameOnlyHandsOverAndPreparesThePlayers) {
    CTeam* human = Human(10, 0, 1);
    human->markings[0] = 5;
    CPlayer* p = g_playerIndex.GetPlayer(1005);
    // A value the normal preparation would not give: with no matches played it sets 99. If 42
    // survives, freshness was not worked out again.
    p->freshness = 42;
    g_gameLoaded = 1;
    Fresh();
    human->PrepareMatchDay(&match);
    EXPECT_EQ(turnLog_.size(), 1u);
    EXPECT_EQ(human->markings[0], 5);
    EXPECT_EQ(p->freshness, 42);
    EXPECT_TRUE(link.log.empty());
}

TEST_F(ClubWeekTest, FreshnessFromTheSeasonsMatches) {
    CTeam* club = Computer(20, 1, 5, 1);
    CPlayer* p = club->squad;
    // Six in the counter cost one point: 5 leaves 99, 6 gives 98, 594 gives 0. Match days cost
    // points as well: 60 alone would give 89, and with 12 match days it is 87. Once the result
    // would drop below zero the expected value is 99 again, as for 600 and 6000.
    struct {
        uint32_t counter, matchDays;
        uint8_t want;
    } cases[] = {{0, 0, 99}, {5, 0, 99}, {6, 0, 98}, {60, 12, 87}, {594, 0, 0}, {599, 0, 0}, {600, 0, 99}, {6000, 9, 99}};
    for (const auto& c : cases) {
        p->seasonStats[0] = c.counter;
        club->matchDays = c.matchDays;
        club->PrepareMatchDay(&match);
        EXPECT_EQ(p->freshness, c.want) << c.counter << " " << c.matchDays;
    }
}

TEST_F(ClubWeekTest, TrainingInjuriesNeedAHealthySquad) {
    // Three injured players out of twenty still allow another training injury, four do not. The
    // friendly row has nobody injured, so that the mode alone must prevent it.
    struct {
        int injured;
        bool friendly;
        bool possible;
    } cases[] = {{3, false, true}, {4, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        // The cases reuse the same club and player ids, so the world, the player index and the
        // news start empty each time. The cleared world gets a new handle table before a club is
        // added, and slotCount must match the number of entries allocated.
        g_world.Clear();
        g_world.handles = static_cast<CTeamHandle**>(MemAllocFun(10000 * sizeof(CTeamHandle*)));
        g_world.slotCount = 10000;
        g_playerIndex.Reset();
        g_newsThisWeek->Clear();
        CTeam* club = Human(10, 0, 1, 20);
        int n = 0;
        for (CPlayer* p = club->squad; p && n < c.injured; p = p->next, ++n) p->injury.weeksLeft = 9;
        g_friendlyMode = c.friendly;
        int injuries = 0;
        // A fixed seed makes the number of injuries the same in each run, so the bounds below
        // can't fail by chance.
        plat::SRand(4242);
        for (int day = 0; day < 150; ++day) {
            CPlayer* victim = club->MaybeTrainingInjury();
            if (!victim) continue;
            ++injuries;
            // The message gives the untreated weeks, not weeksLeft. They are read here because the
            // injury is wiped at the end of the loop.
            const unsigned weeks = victim->injury.untreatedWeeksLeft;
            char want[256];
            std::snprintf(want, sizeof want, "%s is out for %u week%s with a %s.", victim->shortName, weeks,
                          weeks > 1 ? "s" : "", victim->injury.GetName());
            EXPECT_STREQ(LastMessage(club), want);
            victim->injury = CInjury{};  // keep the count of injured players as it was
        }
        // Friendlies are decided by the match day itself.
        if (c.friendly) {
            // The direct calls above may have left injury messages, which would be mistaken for
            // messages from the match day.
            club->ClearMessages();
            for (int day = 0; day < 150; ++day) club->PrepareMatchDay(&match);
            EXPECT_FALSE(HasMessage(club, " is out for ")) << "friendly";
            continue;
        }
        EXPECT_EQ(injuries > 0, c.possible) << c.injured;
        if (c.possible) {
            // One in seven would be about 21 of the 150 days; the bound is loose on purpose of
            // catching gross errors only.
            EXPECT_LT(injuries, 75);  // about one match day in seven
        }
        // One news item per injury, filed under the club's id.
        EXPECT_EQ(g_newsThisWeek->CountMatching(CNewsItem::kInjuries, 10, 0), uint32_t(injuries));
    }
    g_friendlyMode = 0;
}

TEST_F(ClubWeekTest, TelevisedMatchesPayOnce) {
    CTeam* human = Human(10, 0, 1);
    Fixture(20, 10, 0, 0);
    human->tvMoneyPerMatch = 18000000;
    g_weekOfSeason = 12;
    human->UpdateWeeklyFinances();
    link.current = 5;
    static uint32_t announced;
    announced = 0;
    SetManagerTurnHook([](CTeam& t) { announced = t.tvMoneyPerMatch; });  // the manager menu's notice
    human->PrepareMatchDay(&match);
    // The hook still sees the full amount, so the manager's turn comes before the money is booked
    // and the field set to zero. Swapping those steps would make the notice show 0.
    EXPECT_EQ(announced, 18000000u);
    // The income is booked under the competition being played, 5 here. The club is the away side
    // and is paid all the same.
    EXPECT_FLOAT_EQ(Week(human).tvIncome[5], 18000000);
    EXPECT_EQ(human->tvMatches, 1u);
    EXPECT_EQ(human->lastTvWeek, 12u);
    EXPECT_EQ(human->tvMoneyPerMatch, 0u);
    link.current = 0;
    human->PrepareMatchDay(&match);
    // The amount was used up by the first match, so a second one books nothing and tvMatches stays
    // at 1. The hook did run again: it overwrote announced with 0.
    EXPECT_FLOAT_EQ(Week(human).tvIncome[0], 0);
    EXPECT_EQ(human->tvMatches, 1u);
    EXPECT_EQ(announced, 0u);
    // A computer club books no TV money and keeps what the competition set.
    CTeam* computer = Computer(20, 1, 5);
    computer->tvMoneyPerMatch = 5000000;
    computer->PrepareMatchDay(&match);
    EXPECT_EQ(computer->tvMoneyPerMatch, 5000000u);
    EXPECT_EQ(computer->tvMatches, 0u);
}

TEST_F(ClubWeekTest, FacilityFinesForPromotedClubs) {
    // A club counts as promoted when its competition number is lower than the previous one, so
    // 0xFFFF passes as well. In reasons, bit 0 is the floodlights and bit 2 the board, and 31
    // means all five are missing. Floodlights of level 1 are still fined in competition 7 but are
    // enough in competition 4.
    struct {
        uint32_t playing, previous, competition;
        uint8_t floodlights, changing, board, access, medical;
        bool home;
        float fines;
        uint32_t reasons;
    } cases[] = {
        {7, 1, 0, 0, 1, 1, 1, 1, true, 10000000, 1},
        {7, 1, 0, 1, 1, 1, 1, 1, true, 10000000, 1},
        {7, 1, 0, 2, 1, 1, 1, 1, true, 0, 0},
        {9, 1, 0, 0, 0, 0, 0, 0, true, 60000000, 31},
        {0, 1, 0, 0, 0, 0, 0, 0, true, 35000000, 31},
        {0, 0xFFFF, 0, 3, 1, 0, 1, 1, true, 5000000, 4},  // a record without a previous league counts as promoted
        {4, 2, 1, 1, 0, 0, 0, 0, true, 0, 0},             // the FA Cup fines only missing floodlights
        {4, 2, 1, 0, 1, 1, 1, 1, true, 3000000, 1},
        {7, 0, 0, 0, 0, 0, 0, 0, true, 0, 0},      // not promoted
        {7, 0, 1, 0, 0, 0, 0, 0, true, 0, 0},      // relegated
        {7, 1, 0, 0, 0, 0, 0, 0, false, 0, 0},     // away
        {5, 1, 0, 0, 0, 0, 0, 0, true, 0, 0},      // the League Cup fines nothing
    };
    for (const auto& c : cases) {
        g_world.Clear();
        g_world.handles = static_cast<CTeamHandle**>(MemAllocFun(10000 * sizeof(CTeamHandle*)));
        g_world.slotCount = 10000;
        g_playerIndex.Reset();
        CTeam* club = Human(10, c.competition, 2);
        club->previousCompetition = c.previous;
        CStadium& s = *club->stadium;
        s.facilities[0] = c.floodlights;
        s.facilities[2] = c.changing;
        s.facilities[3] = c.board;
        s.facilities[4] = c.access;
        s.services[0] = c.medical;
        if (c.home) Fixture(10, 20, 0, 0);
        else Fixture(20, 10, 0, 0);
        link.current = int(c.playing);
        const float cash = club->cash;
        club->PrepareMatchDay(&match);
        EXPECT_FLOAT_EQ(Week(club).fines, c.fines) << c.playing << " " << int(c.floodlights);
        EXPECT_EQ(Week(club).fineReasons, c.reasons) << c.playing;
        EXPECT_FLOAT_EQ(club->cash, cash - c.fines);
        uint32_t pending = 0;
        // The fines are also kept one by one in pendingFines, and together they must equal the
        // amount booked.
        for (uint32_t f : club->pendingFines) pending += f;
        EXPECT_EQ(float(pending), c.fines);
    }
}

TEST_F(ClubWeekTest, SundaysAtALoss) {
    CTeam* club = Human(10, 0, 1);
    CManager* m = club->GetManager();
    g_currentDate = CDate(7, 9, 1997);  // a Sunday
    g_weekOfSeason = 10;
    // The Sunday looks back at the week just finished: in week 10 the balance that counts is entry
    // 9.
    club->weeklyBooks[9].balance = -5;
    club->BeginWeek();
    EXPECT_EQ(club->weeksAtLoss, 1u);
    // The double space is part of the text: the singular has a blank where the plural has its "s".
    EXPECT_STREQ(LastMessage(club), "You have been running the club\nat a loss for 1 week  now.\n");
    EXPECT_EQ(m->directorsConfidence, 495);
    club->BeginWeek();  // the same day again changes nothing
    EXPECT_EQ(club->weeksAtLoss, 1u);

    g_weekOfSeason = 11;
    // Seven days keep the date on a Sunday and make it a new one; a repeated date would be
    // ignored, as the call above shows.
    g_currentDate.AddDays(7);
    club->BeginWeek();
    EXPECT_STREQ(LastMessage(club), "You have been running the club\nat a loss for 2 weeks now.\n");
    EXPECT_EQ(m->directorsConfidence, 490);

    g_trainerLevel = 1;  // the Trainer does not answer for the money
    g_weekOfSeason = 12;
    g_currentDate.AddDays(7);
    const int before = CountMessages(club);
    club->BeginWeek();
    EXPECT_EQ(club->weeksAtLoss, 0u);
    // With the loss not counted, the confidence rises by one from 490 instead of falling by five.
    EXPECT_EQ(m->directorsConfidence, 491);
    EXPECT_EQ(CountMessages(club), before);
    g_trainerLevel = 0;
}

TEST_F(ClubWeekTest, FormBonusFromIncentivesAndBonuses) {
    // The incentive is shared among the squad and divided, in whole numbers, by a yardstick that
    // depends on the objective. For 30,000,000 and 25 players the share is 1,200,000; divided by
    // 5,000,000 that is 0, so the bonus is 0. The objective bonus is instead weighed against the
    // player's yearly wage, and the limits are inclusive: exactly 4 times the share still gives 8.
    struct {
        uint32_t incentive, bonus, objective;
        int players;
        float wage;
        int want;
    } cases[] = {
        {30000000, 0, 0, 25, 1e8f, 0},   // 2 x (1,200,000 / 5,000,000)
        {50000000, 0, 4, 5, 1e8f, 8},    // 2 x 10, at most 8
        {20000000, 0, 3, 5, 1e8f, 4},    // 2 x (4,000,000 / 2,000,000)
        {999999, 0, 12, 1, 1e8f, 0},     // below a million counts for nothing
        {0, 100000000, 5, 5, 8e7f, 8},   // wage within 4 x the share of 20,000,000
        {0, 100000000, 5, 5, 1.6e8f, 4}, // within 8 x
        {0, 100000000, 5, 5, 1.7e8f, 0},
    };
    for (const auto& c : cases) {
        g_world.Clear();
        g_world.handles = static_cast<CTeamHandle**>(MemAllocFun(10000 * sizeof(CTeamHandle*)));
        g_world.slotCount = 10000;
        g_playerIndex.Reset();
        CTeam* club = Computer(30, 0, c.objective, c.players);
        club->matchIncentive = c.incentive;
        club->objectiveBonus = c.bonus;
        club->squad->contract.yearlyWage = c.wage;
        EXPECT_EQ(club->GetFormBonus(club->squad), c.want) << c.incentive << " " << c.bonus << " " << c.wage;
    }
}

TEST_F(ClubWeekTest, DirectorsYardsticks) {
    CTeam* club = Human(10, 0, 1);
    g_dedArudoviLeague = 1;
    link.current = 0;
    // The two results belong to different rounds: a poor table at 10, 18 or 30 brings the message,
    // while 14 and 26 look back at an earlier check and set the flag without a message. In the
    // round 14 rows the gain is 17 - 10 = 7, which is too little, or 18 - 10 = 8, which is enough.
    struct {
        uint32_t objective, round;
        int positionBefore;
        int pointsBefore, pointsNow;
        bool message;
        uint32_t flag;
    } cases[] = {
        {1, 10, 12, 0, 0, true, 0},    // 13th after 9 rounds
        {1, 10, 8, 0, 0, false, 0},    // 9th is fine
        {2, 10, 16, 0, 0, false, 0},   // objective 2 is not asked at 10
        {1, 14, 12, 10, 17, false, 1}, // poor at 10 and only 7 points since
        {1, 14, 12, 10, 18, false, 0}, // more than 7 points since
        {2, 18, 16, 0, 0, true, 0},
        {3, 26, 18, 0, 0, false, 1},   // poor at 18 and at 26
        {0, 30, 5, 0, 0, true, 0},     // the favourites 6th, 7 points behind
        {1, 12, 19, 0, 0, false, 0},   // other rounds change nothing
    };
    for (const auto& c : cases) {
        club->objective = c.objective;
        club->directorsWarning = 0;
        club->ClearMessages();
        link.round = c.round;
        // The round changes here while the date does not, so a cached round from the previous case
        // would otherwise be used.
        for (auto& d : g_world.cacheDate) d = CDate();
        link.positionAfter.clear();
        // These are the rounds before the checks at 10, 18, 26 and 30. All get the same position,
        // so a club that is poor at one check has the same place at the earlier one.
        for (int r : {9, 17, 25, 29}) link.positionAfter[r] = c.positionBefore;
        link.pointsAfter = {{10, c.pointsBefore}, {14, c.pointsNow}, {9, 20}, {29, 20}};
        // With 20 points after round 29 the club is 7 behind, which the favourites' row at round
        // 30 needs.
        link.leaderPoints = 27;
        Fixture(10, 20, 0, 0);
        club->PrepareMatchDay(&match);
        EXPECT_EQ(HasMessage(club, "The Directors inform you"), c.message) << c.objective << " " << c.round;
        EXPECT_EQ(club->directorsWarning, c.flag) << c.objective << " " << c.round;
    }
    // Outside the leagues nothing is poor and everything has improved.
    club->competition = 7;
    EXPECT_EQ(club->IsLeagueResultPoor(10), 0);
    EXPECT_EQ(club->HasLeagueResultImproved(10, 14), 1);
    club->competition = 0;
    EXPECT_EQ(club->IsLeagueResultPoor(0), 0);
}

TEST_F(ClubWeekTest, SaturdayMoraleAndScouts) {
    CTeam* human = Human(10, 0, 1);
    CTeam* computer = Computer(20, 1, 5);
    // Both searches end this week: the scout finds the First Division's
    // players, the youth scout (with no skill asked for) nobody.
    auto* scout = new CTransferScoutSearch(10);
    scout->Clear();
    scout->divisions[1] = 1;
    scout->weeksLeft = 1;
    human->SetScoutSearch(scout);
    auto* youth = new CYouthScoutSearch(10);
    youth->Clear();
    youth->weeksLeft = 1;
    human->SetYouthScoutSearch(youth);
    link.round = 11;
    // Against a rating of 50 a morale of 70 falls while 58 stays as it is, so being a little above
    // the yardstick is not enough.
    link.rating = 50;
    g_playerIndex.GetPlayer(1001)->morale = 70;
    g_playerIndex.GetPlayer(1002)->morale = 58;
    g_playerIndex.GetPlayer(2001)->morale = 70;
    Fresh();
    human->EndWeek();
    computer->EndWeek();
    EXPECT_LT(g_playerIndex.GetPlayer(1001)->morale, 70);
    EXPECT_EQ(g_playerIndex.GetPlayer(1002)->morale, 58);
    EXPECT_LT(g_playerIndex.GetPlayer(2001)->morale, 70);
    // Both clubs ask for the round, since their leagues differ and an answer for one does not
    // serve the other.
    EXPECT_EQ(link.log, (std::vector<std::string>{"round 0", "rating", "round 1", "rating"}));
    EXPECT_TRUE(HasMessage(human, "The scout has finished his search."));
    EXPECT_EQ(human->scoutSearch->found.count, 10);  // (level 0 + 2) x 5 of club 20's sixteen
    EXPECT_TRUE(HasMessage(human, "The youth team scout has finished his search and hasn't found\n"
                                  "a player with the required qualities."));
    // A finished search says nothing more.
    const int before = CountMessages(human);
    human->EndWeek();
    EXPECT_EQ(CountMessages(human), before);

    // Out of season the yardstick is 99.
    g_world.inSeason = 0;
    link.log.clear();
    g_playerIndex.GetPlayer(2002)->morale = 99;
    computer->EndWeek();
    EXPECT_TRUE(link.log.empty());
    EXPECT_EQ(g_playerIndex.GetPlayer(2002)->morale, 99);
}

TEST_F(ClubWeekTest, SeasonStartClampsTheCareerAndResetsTheSeason) {
    g_dedArudoviLeague = 1;
    // The limits of the career level fit 12 minus the objective: 12 - 4 = 8 is the most after
    // relegation, 12 - 6 = 6 the least after promotion. A club that stays keeps level 10, although
    // that is above 8.
    struct {
        uint32_t from, to, level, want;
    } cases[] = {
        {0, 1, 10, 8},  // relegated to a league whose best objective is 4
        {0, 1, 7, 7},
        {2, 1, 2, 6},   // promoted to a league whose worst objective is 6
        {1, 1, 10, 10}, // staying
    };
    for (const auto& c : cases) {
        g_world.Clear();
        g_world.handles = static_cast<CTeamHandle**>(MemAllocFun(10000 * sizeof(CTeamHandle*)));
        g_world.slotCount = 10000;
        g_playerIndex.Reset();
        // Human adds a manager in each case, so the earlier ones are removed too.
        g_managers.Clear();
        CTeam* club = Human(20, c.from, 2);  // the link places team 20 in competition 1
        club->matchDays = 30;
        club->directorsWarning = 1;
        club->GetManager()->careerLevel = c.level;
        g_currentDate = CDate(2, 8, 1997);
        club->StartSeason();
        EXPECT_EQ(club->competition, 1u);
        EXPECT_EQ(club->previousCompetition, c.from);
        EXPECT_EQ(club->GetManager()->careerLevel, c.want) << c.from << " " << c.level;
        EXPECT_EQ(club->matchDays, 0u);
        EXPECT_EQ(club->directorsWarning, 0u);
        // The link's fixed answer from GetPosition.
        EXPECT_EQ(club->leaguePositionAtStart, 3);
    }
}

TEST_F(ClubWeekTest, ContractsAreRevaluedFromTheSecondSeason) {
    CTeam* club = Computer(10, 0, 1, 3);
    CPlayer* p = club->squad;
    // An arbitrary fee that shows whether the contract was worked out again: it must survive
    // August 1997 and be replaced in August 1998.
    p->contract.clubFee = 1234;
    g_currentDate = CDate(2, 8, 1997);
    club->StartSeason();
    EXPECT_EQ(p->contract.clubFee, 1234);
    g_currentDate = CDate(1, 8, 1998);
    club->StartSeason();
    CContract fresh;
    // The same inputs the club should use, with the level 60 from the fixture and the role counted
    // from one.
    fresh.Compute(10, club->objective, 60, p->GetAge(), p->currentRole + 1u);
    EXPECT_EQ(p->contract.clubFee, fresh.clubFee);
}

TEST_F(ClubWeekTest, NewGameSetUpPlacesTheLineUp) {
    CTeam* club = Computer(20, 1, 5, 13);  // the link places it in competition 1
    CPlayer* p = g_playerIndex.GetPlayer(2004);
    p->chosenSquadNumber = 4;
    p->currentRole = 6;
    p->shirtNumber = 33;
    g_playerIndex.GetPlayer(2012)->chosenSquadNumber = 12;
    club->referenceMoney = 50000000;
    club->SetUpNewGame();
    // Squad number 4 fills index 3, and the stored position is the role plus one: 6 becomes 7.
    EXPECT_EQ(club->lineUpPositions[3], 7);
    EXPECT_EQ(p->shirtNumber, 4);
    // The 50,000,000 set above is too little and is raised to between 100 and 109 million, which
    // then becomes the cash as well.
    EXPECT_GE(club->referenceMoney, 100000000.0f);
    EXPECT_LE(club->referenceMoney, 109000000.0f);
    EXPECT_EQ(club->cash, club->referenceMoney);
    EXPECT_GT(p->contract.yearlyWage, 0.0f);
}

TEST_F(ClubWeekTest, AnUnacceptableSeasonCostsTheJob) {
    CTeam* club = Human(10, 0, 1);
    g_dedArudoviLeague = 1;
    link.acceptable = 0;
    club->EndSeason();
    // 0xFFFF means that no human manages the club.
    EXPECT_EQ(club->humanManager, 0xFFFFu);
    EXPECT_EQ(club->weeklyBooks, nullptr);  // a computer club keeps no books
    link.acceptable = 1;
    CTeam* other = Human(30, 0, 1);
    other->EndSeason();
    // The second manager made in this test has index 1 and keeps it, because the season was
    // acceptable.
    EXPECT_EQ(other->humanManager, 1u);
}

// The arguments are the competition and the facility, counted from zero in the order of the reason
// bits. Competition 4 fines facility 0 alone among those asked here, and a competition or facility
// past the table, 12 or 5, gives 0. No world is needed, hence no fixture.
TEST(FacilityFineTable, Amounts) {
    EXPECT_EQ(GetFacilityFine(0, 0), 5000000u);
    EXPECT_EQ(GetFacilityFine(0, 3), 10000000u);
    EXPECT_EQ(GetFacilityFine(11, 4), 15000000u);
    EXPECT_EQ(GetFacilityFine(4, 0), 3000000u);
    EXPECT_EQ(GetFacilityFine(4, 1), 0u);
    EXPECT_EQ(GetFacilityFine(12, 0), 0u);
    EXPECT_EQ(GetFacilityFine(0, 5), 0u);
}

}  // namespace
