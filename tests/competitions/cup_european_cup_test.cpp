// The European Cup: the first season and the season's set-up in each of its
// holder cases, the qualifying rounds and the hand-over to the UEFA Cup, the
// group draw, tables and runners-up, the knockout draws, the final's ground,
// the prize money, the answers and the state record.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "../platform/temp_roots.h"
#include "competitions/cup_european_cup.h"
#include "competitions/cup_uefa.h"
#include "competitions/standings.h"
#include "euro_test_util.h"
#include "test_util.h"

using eurotest::EuroBench;
using eurotest::Registered;

namespace {
const CDate kSeasonStart(1, 7, 1997), kSeasonEnd(21, 5, 1998);

std::vector<uint8_t> SaveOf(CCompetition& c) {
    return Record([&](CDataWriter& w) { return c.Save(w); });
}

int LoadInto(CCompetition& c, const std::vector<uint8_t>& bytes, uint32_t* position = nullptr) {
    CDataReader r;
    if (!r.OpenMemory(bytes.data(), bytes.size())) return -1;
    const int ok = c.Load(r);
    if (position) *position = r.Position();
    return ok;
}

std::set<int> SetOf(const CDynArray<int16_t>& list) {
    std::set<int> s;
    for (int16_t t : list)
        if (t) s.insert(t);
    return s;
}

std::vector<int> VectorOf(const CTeamList& l) { return std::vector<int>(l.begin(), l.end()); }

int WinnerOf(const CMatch& m) { return m.GetWinner() == 1 ? m.homeTeamId : m.awayTeamId; }

// A European Cup set up for the season and waiting for its group draw with
// the given sixteen second-round winners.
void ReadyForGroups(CEuropeanCup& c, const std::vector<int>& sixteen) {
    c.SetFirstSeasonDates();
    c.state = CEuropeanCup::kSecondRound;
    for (int i = 0; i < 16; ++i) c.roundTeams[2].data[i] = int16_t(sixteen[size_t(i)]);
}
}  // namespace

TEST(EuropeanCup, BuiltInFirstSeason) {
    EuroBench bench;
    CEuropeanCup c;
    EXPECT_EQ(c.state, CEuropeanCup::kSetUp);
    ASSERT_EQ(c.InitFirstSeason(), 1);
    EXPECT_EQ(c.state, CEuropeanCup::kFirstRound);
    EXPECT_STREQ(c.GetName(), "European Cup");
    EXPECT_STREQ(c.GetShortName(), "Euro. Cup");
    EXPECT_EQ(c.leagueChampion, 303);
    EXPECT_EQ(c.leagueRunnerUp, 307);
    EXPECT_EQ(c.holder, 401);
    EXPECT_EQ(c.firstRoundPotCountries.count, 15);
    EXPECT_EQ(c.firstRoundEntrants.count, 30);
    EXPECT_EQ(c.firstRoundEntrants.data[0], 1603);
    EXPECT_EQ(VectorOf(c.secondRoundGroup2Clubs), (std::vector<int>{751, 1351, 1303, 1151, 1452, 951, 1203, 854}));
    EXPECT_EQ(VectorOf(c.secondRoundGroup1Clubs), (std::vector<int>{1001, 1003, 1, 802, 415, 502, 205, 602}));
    EXPECT_EQ(VectorOf(c.groupStageClubs), (std::vector<int>{401, 202, 4, 505, 406, 804, 601}));
    EXPECT_EQ(c.GetNumTeams(), 55);
    EXPECT_EQ(c.GetTeam(0), 1603);
    EXPECT_EQ(c.GetTeam(30), 751);
    EXPECT_EQ(c.GetTeam(38), 1001);
    EXPECT_EQ(c.GetTeam(46), 307);
    EXPECT_EQ(c.GetTeam(47), 401);
    EXPECT_EQ(c.GetTeam(54), 303);
    EXPECT_EQ(c.GetTeam(55), 0);
    // The first round is fixed: slot 2k at home to slot 2k + 1.
    const CMatch& tie0 = c.roundMatches[0].data[0];
    EXPECT_EQ(tie0.homeTeamId, 1603);
    EXPECT_EQ(tie0.awayTeamId, 1851);
    EXPECT_EQ(c.roundMatches[0].data[15].homeTeamId, 1851);
    EXPECT_EQ(c.roundMatches[0].data[29].awayTeamId, 2253);
    EXPECT_EQ(c.roundMatches[0].data[29].venueTeamId, 1651);
    EXPECT_EQ(c.roundTeams[1].data[1], 751);
    EXPECT_EQ(c.roundTeams[1].data[0], 0);

    const CDate dates[15] = {CDate(23, 7, 1997),  CDate(30, 7, 1997),  CDate(13, 8, 1997), CDate(27, 8, 1997),
                             CDate(17, 9, 1997),  CDate(1, 10, 1997),  CDate(22, 10, 1997), CDate(5, 11, 1997),
                             CDate(26, 11, 1997), CDate(10, 12, 1997), CDate(4, 3, 1998),   CDate(18, 3, 1998),
                             CDate(1, 4, 1998),   CDate(15, 4, 1998),  CDate(20, 5, 1998)};
    EXPECT_EQ(c.GetNumDates(), 15);
    for (int i = 0; i < 15; ++i) {
        EXPECT_TRUE(*c.GetDate(i) == dates[i]) << i;
        EXPECT_EQ(c.IsMatchDay(dates[i]), 1) << i;
    }
    EXPECT_EQ(c.GetDate(15), nullptr);
    EXPECT_EQ(c.IsMatchDay(CDate(24, 7, 1997)), 0);
    char name[32];
    const std::pair<CDate, const char*> names[] = {{dates[0], "Round 1 - 1st"},     {dates[3], "Round 2 - 2nd"},
                                                   {dates[6], "1/8 Final"},         {dates[11], "Qtr Finals - 2nd"},
                                                   {dates[12], "Semifinals - 1st"}, {dates[14], "Final"}};
    for (const auto& [day, text] : names) {
        ASSERT_NE(c.GetRoundName(0, day, name, sizeof name), nullptr);
        EXPECT_STREQ(name, text);
    }
    EXPECT_EQ(c.GetRoundName(0, CDate(24, 7, 1997), name, sizeof name), nullptr);
    EXPECT_EQ(c.GetRoundName(1, dates[0], name, sizeof name), nullptr);

    // What the screens ask before the later rounds are drawn.
    CMatch* m = nullptr;
    EXPECT_EQ(c.FindMatch(&m, dates[0], 1603, name, sizeof name), 1);
    EXPECT_STREQ(name, "Round 1 - 1st");
    EXPECT_EQ(m, &c.roundMatches[0].data[0]);
    EXPECT_EQ(c.FindMatch(&m, dates[1], 1851, name, sizeof name), 1);
    EXPECT_EQ(m, &c.roundMatches[0].data[15]);
    EXPECT_EQ(c.FindMatch(&m, dates[2], 751, name, sizeof name), 1);
    EXPECT_STREQ(name, "Round 2");
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(c.FindMatch(&m, dates[7], 401, name, sizeof name), 1);
    EXPECT_STREQ(name, "1/8 Final");
    EXPECT_EQ(c.PlaysOn(dates[4], 303), 1);
    EXPECT_EQ(c.PlaysOn(dates[2], 401), 0);
    EXPECT_EQ(c.PlaysOn(dates[0], 401), 0);
    EXPECT_EQ(c.GetFinalPosition(401), 4);
    EXPECT_EQ(c.GetFinalPosition(751), 5);
    EXPECT_EQ(c.GetFinalPosition(1603), 6);
    EXPECT_EQ(c.GetFinalPosition(4242), -1);
    EXPECT_STREQ(c.GetPositionName(4), "1/8 Final");
    EXPECT_STREQ(c.GetPositionName(6), "Round 1");
    EXPECT_EQ(c.IsNonEUCountry(1), 0);
}

// The season's set-up in each holder case: 55 clubs, none twice, the
// runner-up who is the holder in the groups, the champion who is the holder
// with no place of its own, the extra club of country 22 for a holder of 55.
TEST(EuropeanCup, SetUpSeasonForEveryHolder) {
    EuroBench bench;
    const int runnerUp = 307, champion = 303;
    struct Case {
        const char* what;
        int holder;
        int group2;
        int heldBy;   // the holder field after the set-up
    };
    const Case cases[] = {{"a foreign holder", 807, 8, 807},
                          {"the runner-up holds the cup", runnerUp, 9, runnerUp},
                          {"the champion holds the cup", champion, 8, 0},
                          {"a holder of country 55", 1010, 8, 1010},
                          {"no holder", 0, 8, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (unsigned seed : {5u, 6u, 7u}) {
            plat::SRand(seed);
            CEuropeanCup c;
            ASSERT_EQ(c.SetUpSeason(runnerUp, champion, k.holder), 1);
            EXPECT_EQ(c.state, CEuropeanCup::kSetUp);
            EXPECT_EQ(c.holder, k.heldBy);
            EXPECT_EQ(c.firstRoundEntrants.count, 30);
            EXPECT_EQ(c.secondRoundGroup2Clubs.count, k.group2);
            EXPECT_EQ(c.secondRoundGroup1Clubs.count, 8);
            EXPECT_EQ(c.groupStageClubs.count, 7);
            EXPECT_EQ(c.GetNumTeams(), 55);
            EXPECT_EQ(c.RunnerUpIsHolder(), k.holder == runnerUp);
            if (k.heldBy) {
                EXPECT_EQ(c.groupStageClubs.data[0], k.heldBy);
            }
            // Without a holder of its own the groups take a club of all seven countries.
            int of55 = 0;
            for (int16_t t : c.groupStageClubs) of55 += complink::TeamCountry(t) == 55;
            EXPECT_EQ(of55, k.heldBy == 1010 ? 1 : k.heldBy ? 0 : 1);
            // The eighth club of the second round: country 55, or 22 for a holder of 55.
            const int extra = c.secondRoundGroup1Clubs.data[7];
            EXPECT_EQ(complink::TeamCountry(extra), k.holder == 1010 ? 22 : 55);
            std::multiset<int> all;
            for (int i = 0; i < c.GetNumTeams(); ++i) all.insert(c.GetTeam(i));
            EXPECT_EQ(all.size(), 55u);
            for (int t : all) EXPECT_EQ(all.count(t), 1u) << t;
            EXPECT_EQ(all.count(runnerUp), 1u);
            EXPECT_EQ(all.count(champion), 1u);
            // The draw numbers: 24 of 1..9999, none repeated.
            std::set<int> numbers(c.drawNumbers.begin(), c.drawNumbers.end());
            EXPECT_EQ(numbers.size(), 24u);
            EXPECT_GE(*numbers.begin(), 1);
            EXPECT_LE(*numbers.rbegin(), 9999);
            for (int r = 0; r < CEuropeanCup::kRounds; ++r) EXPECT_EQ(SetOf(c.roundTeams[r]).size(), 0u);
        }
    }
}

// The qualifying rounds: the first round drawn on the first day processed,
// one pot club a tie; the second round's seeds at home; the sixteen
// beaten in the second round handed to the UEFA Cup.
TEST(EuropeanCup, QualifyingRounds) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        EuroBench bench(seed);
        CEuropeanCup c;
        CUEFACup uefa;
        Registered cups{{kCompEuropeanCup, &c}, {kCompUEFACup, &uefa}};
        uefa.InitFirstSeason();
        plat::SRand(seed);
        ASSERT_EQ(c.SetUpSeason(307, 303, 807), 1);
        c.SetFirstSeasonDates();
        // Before the draw the entrants are told where they will play.
        char name[16];
        EXPECT_EQ(c.FindMatch(nullptr, c.firstLegDates[1], c.secondRoundGroup2Clubs.data[0], name, sizeof name), 1);
        EXPECT_STREQ(name, "Round 2");
        EXPECT_EQ(c.PlaysOn(c.secondLegDates[1], c.leagueRunnerUp), 1);
        EXPECT_EQ(c.PlaysOn(c.groupDates[0], 807), 1);
        EXPECT_EQ(c.PlaysOn(c.firstLegDates[0], c.firstRoundEntrants.data[3]), 1);
        EXPECT_EQ(c.GetPlayed(c.firstRoundEntrants.data[3]), 0);

        bench.Day(c, kSeasonStart);
        ASSERT_EQ(c.state, CEuropeanCup::kFirstRound);
        CTeamList potClubs;
        potClubs.AddTeamsOfCountries(c.firstRoundPotCountries, 0, nullptr);
        std::set<int> inTies;
        for (int k = 0; k < 15; ++k) {
            const CMatch& m = c.roundMatches[0].data[k];
            EXPECT_EQ(potClubs.Contains(m.homeTeamId) + potClubs.Contains(m.awayTeamId), 1) << k;
            inTies.insert(m.homeTeamId);
            inTies.insert(m.awayTeamId);
        }
        EXPECT_EQ(inTies, SetOf(c.roundTeams[0]));
        EXPECT_EQ(inTies.size(), 30u);
        // The seventeen seeds in the even slots, the seventeenth in slot 1.
        for (int i = 0; i < 32; i += 2) EXPECT_NE(c.roundTeams[1].data[i], 0) << i;
        EXPECT_EQ(c.roundTeams[1].data[1], c.leagueRunnerUp);
        EXPECT_EQ(cuptest::PagesOf(bench.pages, kPageCupDraw).back().subtitle, "ROUND 1");

        // After the first legs a round is not counted yet.
        bench.Run(c, CDate(2, 7, 1997), CDate(23, 7, 1997));
        const int club = c.roundMatches[0].data[0].homeTeamId;
        EXPECT_EQ(c.GetPlayed(club), 0);
        bench.Run(c, CDate(24, 7, 1997), CDate(30, 7, 1997));
        EXPECT_EQ(c.GetPlayed(club), 2);
        EXPECT_EQ(SetOf(c.roundTeams[1]).size(), 32u);
        EXPECT_EQ(c.state, CEuropeanCup::kFirstRound);
        bench.Day(c, CDate(31, 7, 1997));
        ASSERT_EQ(c.state, CEuropeanCup::kSecondRound);
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(c.roundMatches[1].data[k].homeTeamId, c.roundTeams[1].data[2 * k]);
            EXPECT_EQ(c.roundMatches[1].data[16 + k].awayTeamId, c.roundTeams[1].data[2 * k]);
        }
        bench.Run(c, CDate(1, 8, 1997), CDate(27, 8, 1997));
        EXPECT_EQ(SetOf(c.roundTeams[2]).size(), 16u);
        ASSERT_EQ(uefa.europeanCupEntrants.count, 16);
        for (int16_t t : uefa.europeanCupEntrants) {
            EXPECT_TRUE(SetOf(c.roundTeams[1]).count(t));
            EXPECT_FALSE(SetOf(c.roundTeams[2]).count(t));
        }
        EXPECT_EQ(c.GetRoundsReached(c.roundTeams[2].data[0]), 2);
    }
}

// Over many seeds: no two clubs of one country in a group, at most two
// seeded clubs in a group, the clubs with a compatriot placed first, every
// club meeting the other three home and away.
TEST(EuropeanCup, GroupDrawKeepsCompatriotsApart) {
    EuroBench bench;
    const std::vector<int> c22 = EuroBench::ClubsOf(22), c36 = EuroBench::ClubsOf(36), c26 = EuroBench::ClubsOf(26);
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        plat::SRand(seed);
        CEuropeanCup c;
        ASSERT_EQ(c.SetUpSeason(307, 303, 0), 1);
        // Sixteen winners: three of country 22, two of 36, two of 26 and nine
        // of nine other countries.
        std::set<int> seen(c.groupStageClubs.begin(), c.groupStageClubs.end());
        std::vector<int> sixteen;
        auto take = [&](const std::vector<int>& from, int n) {
            for (int t : from)
                if (n > 0 && !seen.count(t) && t != 303) {
                    sixteen.push_back(t);
                    seen.insert(t);
                    --n;
                }
        };
        take(c22, 3);
        take(c36, 2);
        take(c26, 2);
        for (int country : {5, 50, 12, 18, 53, 44, 48, 54, 46}) take(EuroBench::ClubsOf(country), 1);
        ASSERT_EQ(sixteen.size(), 16u);
        std::swap(sixteen[0], sixteen[15]);
        ReadyForGroups(c, sixteen);
        bench.pages.clear();
        bench.Day(c, CDate(28, 8, 1997));
        ASSERT_EQ(c.state, CEuropeanCup::kGroupStage);

        std::map<int, int> countries;
        for (int16_t t : c.roundTeams[2]) ++countries[complink::TeamCountry(t)];
        auto hasCompatriot = [&](int t) { return countries[complink::TeamCountry(t)] > 1; };
        auto seeded = [&](int t) { return c.groupStageClubs.Contains(t) || t == 303; };
        std::multiset<int> placed;
        for (int g = 0; g < 6; ++g) {
            std::set<int> groupCountries;
            int seeds = 0, lastClass = 0;
            for (int s = 0; s < 4; ++s) {
                const int t = c.groups[g][s];
                ASSERT_NE(t, 0);
                placed.insert(t);
                EXPECT_TRUE(groupCountries.insert(complink::TeamCountry(t)).second) << "compatriots in group " << g;
                seeds += seeded(t);
                const int cls = hasCompatriot(t) ? 0 : seeded(t) ? 1 : 2;
                EXPECT_GE(cls, lastClass) << g << " " << s;
                lastClass = cls;
            }
            EXPECT_LE(seeds, 2) << g;
            // Day 1: slot 1 v slot 2 and slot 3 v slot 0; three home matches each.
            EXPECT_EQ(c.roundMatches[2].data[12 * g].homeTeamId, c.groups[g][1]);
            EXPECT_EQ(c.roundMatches[2].data[12 * g].awayTeamId, c.groups[g][2]);
            EXPECT_EQ(c.roundMatches[2].data[12 * g + 1].homeTeamId, c.groups[g][3]);
            EXPECT_EQ(c.roundMatches[2].data[12 * g + 1].awayTeamId, c.groups[g][0]);
            std::map<int, int> home;
            std::set<std::pair<int, int>> pairs;
            for (int i = 0; i < 12; ++i) {
                const CMatch& m = c.roundMatches[2].data[12 * g + i];
                ++home[m.homeTeamId];
                EXPECT_TRUE(pairs.insert({m.homeTeamId, m.awayTeamId}).second);
                EXPECT_EQ(m.venueTeamId, m.homeTeamId);
            }
            for (const auto& [t, n] : home) EXPECT_EQ(n, 3) << t;
        }
        EXPECT_EQ(placed.size(), 24u);
        EXPECT_EQ(std::set<int>(placed.begin(), placed.end()), SetOf(c.roundTeams[2]));
        EXPECT_EQ(c.roundTeams[2].data[23], 303);
        const auto draws = cuptest::PagesOf(bench.pages, kPageCupDraw);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].draw.clubCount, 24);
        EXPECT_EQ(draws[0].draw.firstLegs, nullptr);
        EXPECT_EQ(draws[0].subtitle, "1/8 FINAL");
    }
}

// A layout no draw can satisfy (seven clubs of one country) still ends, with
// every club placed and a line in the log.
TEST(EuropeanCup, AnImpossibleGroupDrawEnds) {
    EuroBench bench(3, 12);
    CEuropeanCup c;
    ASSERT_EQ(c.SetUpSeason(307, 303, 0), 1);
    std::vector<int> sixteen;
    for (int t : EuroBench::ClubsOf(50))
        if (sixteen.size() < 7) sixteen.push_back(t);
    for (int t : EuroBench::ClubsOf(48))
        if (sixteen.size() < 16) sixteen.push_back(t);
    ReadyForGroups(c, sixteen);
    bench.Day(c, CDate(28, 8, 1997));
    ASSERT_EQ(c.state, CEuropeanCup::kGroupStage);
    std::set<int> placed;
    for (auto& g : c.groups)
        for (int16_t t : g) placed.insert(t);
    EXPECT_EQ(placed, SetOf(c.roundTeams[2]));
    EXPECT_FALSE(bench.log.empty());
}

// The group table: points, goal difference, goals, away goals, then the
// higher draw number.
TEST(EuropeanCup, GroupTableOrder) {
    struct Result {
        int home, away, homeGoals, awayGoals;
        int venue = 0;   // 0: the home club's ground
    };
    struct Case {
        const char* what;
        std::vector<Result> results;
        std::vector<int> order;
    };
    // Clubs 1..4 with draw numbers 10, 40, 30, 20.
    const Case cases[] = {
        {"points", {{1, 2, 0, 1}, {3, 4, 5, 0}, {2, 4, 1, 0}}, {2, 3, 1, 4}},
        {"goal difference", {{1, 2, 3, 0}, {3, 4, 1, 0}}, {1, 3, 4, 2}},
        {"goals scored", {{1, 2, 3, 2}, {3, 4, 1, 0}, {2, 4, 0, 0}}, {1, 3, 2, 4}},
        {"away goals", {{1, 2, 1, 1}, {3, 4, 2, 2}}, {4, 3, 2, 1}},
        {"away goals at a neutral ground count for the home club", {{1, 2, 1, 1, 9}, {3, 4, 0, 0}}, {1, 2, 3, 4}},
        {"the draw number", {}, {2, 3, 4, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<CMatch> matches(k.results.size());
        std::vector<CMatch*> pointers;
        for (size_t i = 0; i < k.results.size(); ++i) {
            const Result& r = k.results[i];
            CMatch& m = matches[i];
            m.homeTeamId = uint16_t(r.home);
            m.awayTeamId = uint16_t(r.away);
            m.homeGoals = uint8_t(r.homeGoals);
            m.awayGoals = uint8_t(r.awayGoals);
            m.venueTeamId = uint16_t(r.venue ? r.venue : r.home);
            m.played = 1;
            pointers.push_back(&m);
        }
        // An unplayed match counts for nothing.
        CMatch unplayed;
        unplayed.homeTeamId = 4;
        unplayed.awayTeamId = 1;
        unplayed.homeGoals = 9;
        pointers.push_back(&unplayed);
        const int16_t clubs[4] = {1, 2, 3, 4};
        const uint16_t keys[4] = {10, 40, 30, 20};
        CGroupTable table(4, uint16_t(pointers.size()));
        ASSERT_EQ(table.SetData(clubs, keys, pointers.data()), 1);
        int16_t out[4];
        ASSERT_EQ(table.GetOrder(out), 1);
        EXPECT_EQ(std::vector<int>(out, out + 4), k.order);
    }
}

namespace {
// How a group's second club plays its four matches with the third and fourth.
struct Second {
    int wins, winGoals, drawGoals;   // the wins at home, then draws away
};

// A group stage played to its end: in group g the first club beats everyone
// 9-0; the second loses only to it and takes its points and goals from the
// four matches with the others, who beat each other once.
void PlayGroups(CEuropeanCup& c, const Second (&seconds)[6]) {
    const std::vector<int> ids = EuroBench::ClubsOf(2);
    ASSERT_GE(ids.size(), 24u);
    for (int g = 0; g < 6; ++g) {
        for (int s = 0; s < 4; ++s) {
            c.groups[g][s] = int16_t(ids[size_t(4 * g + s)]);
            c.roundTeams[2].data[4 * g + s] = c.groups[g][s];
        }
        const int a = c.groups[g][0], b = c.groups[g][1], x = c.groups[g][2], y = c.groups[g][3];
        int i = 12 * g;
        auto play = [&](int home, int away, int hg, int ag) {
            CMatch& m = c.roundMatches[2].data[i++];
            m = CMatch();
            m.played = 1;
            m.homeTeamId = uint16_t(home);
            m.awayTeamId = uint16_t(away);
            m.venueTeamId = m.homeTeamId;
            m.homeGoals = uint8_t(hg);
            m.awayGoals = uint8_t(ag);
        };
        for (int o : {b, x, y}) {
            play(a, o, 9, 0);
            play(o, a, 0, 9);
        }
        const Second& k = seconds[g];
        const int opponents[4] = {x, y, x, y};
        for (int n = 0; n < 4; ++n) {
            if (n < k.wins) play(b, opponents[n], k.winGoals, 0);
            else play(opponents[n], b, k.drawGoals, k.drawGoals);
        }
        play(x, y, 1, 0);
        play(y, x, 1, 0);
    }
}
}  // namespace

// The end of the group stage: each group's winner in its slot, the two best
// runners-up after them by points, goal difference, goals and away goals.
TEST(EuropeanCup, TheTwoBestRunnersUp) {
    EuroBench bench;
    CEuropeanCup c;
    ASSERT_EQ(c.SetUpSeason(307, 303, 0), 1);
    c.SetFirstSeasonDates();
    c.state = CEuropeanCup::kGroupStage;
    // 8 points; 10 (GD +3, 3 goals); 10 (+6); 6; 10 (+3, 5 goals); 8.
    const Second seconds[6] = {{2, 1, 0}, {3, 1, 0}, {3, 2, 0}, {1, 1, 0}, {3, 1, 2}, {2, 1, 1}};
    PlayGroups(c, seconds);
    c.FinishGroupStage();
    for (int g = 0; g < 6; ++g) EXPECT_EQ(c.roundTeams[3].data[g], c.groups[g][0]);
    // Group 2's runner-up (7 points, 6 goals) then group 4's (7, 4); group 1's (7, 2) is pushed out.
    EXPECT_EQ(c.roundTeams[3].data[6], c.groups[2][1]);
    EXPECT_EQ(c.roundTeams[3].data[7], c.groups[4][1]);
}

// Two runners-up equal on points, goal difference, goals and away goals: one
// coin (rand() & 1) decides, 1 for the later group's; the others rank by
// their figures and draw nothing.
TEST(EuropeanCup, ACoinBetweenEqualRunnersUp) {
    EuroBench bench;
    struct Case {
        int a, b;   // the two groups whose runners-up are equal and best
    };
    for (const Case& k : {Case{0, 1}, Case{2, 5}}) {
        std::set<bool> coins;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << k.a << " " << k.b << " seed " << seed);
            CEuropeanCup c;
            ASSERT_EQ(c.SetUpSeason(307, 303, 0), 1);
            c.SetFirstSeasonDates();
            c.state = CEuropeanCup::kGroupStage;
            // The other four apart from each other and behind the pair.
            const Second others[4] = {{1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {2, 1, 0}};
            Second seconds[6];
            for (int g = 0, o = 0; g < 6; ++g) seconds[g] = g == k.a || g == k.b ? Second{3, 2, 1} : others[o++];
            PlayGroups(c, seconds);
            plat::SRand(seed);
            CRandom15 next{plat::RandState()};
            const bool coin = (next.Next() & 1) == 1;
            coins.insert(coin);
            c.FinishGroupStage();
            EXPECT_EQ(plat::RandState(), next.seed);   // one draw, no more
            EXPECT_EQ(c.roundTeams[3].data[6], c.groups[coin ? k.b : k.a][1]);
            EXPECT_EQ(c.roundTeams[3].data[7], c.groups[coin ? k.a : k.b][1]);
        }
        EXPECT_EQ(coins.size(), 2u);
    }
}

// Over many seeds: the two runners-up never meet and play the first leg at home.
TEST(EuropeanCup, QuarterFinalDrawKeepsTheRunnersUpApart) {
    EuroBench bench;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        plat::SRand(seed);
        CEuropeanCup c;
        c.AllocateSeason(0);
        c.SetFirstSeasonDates();
        c.state = CEuropeanCup::kGroupStage;
        const std::vector<int> clubs = EuroBench::ClubsOf(24);
        for (int i = 0; i < 8; ++i) c.roundTeams[3].data[i] = int16_t(clubs[size_t(i)]);
        bench.Day(c, CDate(11, 12, 1997));
        ASSERT_EQ(c.state, CEuropeanCup::kQuarterFinals) << seed;
        std::set<int> placed;
        for (int k = 0; k < 4; ++k) {
            const CMatch& first = c.roundMatches[3].data[k];
            const CMatch& second = c.roundMatches[3].data[4 + k];
            const bool homeRunnerUp = first.homeTeamId == clubs[6] || first.homeTeamId == clubs[7];
            const bool awayRunnerUp = first.awayTeamId == clubs[6] || first.awayTeamId == clubs[7];
            EXPECT_FALSE(awayRunnerUp) << seed;
            EXPECT_FALSE(homeRunnerUp && awayRunnerUp) << seed;
            placed.insert(first.homeTeamId);
            placed.insert(first.awayTeamId);
            EXPECT_EQ(second.homeTeamId, first.awayTeamId);
            EXPECT_EQ(second.venueTeamId, second.homeTeamId);
        }
        EXPECT_EQ(placed, SetOf(c.roundTeams[3])) << seed;
    }
}

// A whole European Cup: the rounds day by day, the final at a big neutral
// ground, and the prize money for the human-managed clubs only, once each.
TEST(EuropeanCup, AWholeSeasonAndItsPrizeMoney) {
    EuroBench bench(21);
    CEuropeanCup c;
    CUEFACup uefa;
    Registered cups{{kCompEuropeanCup, &c}, {kCompUEFACup, &uefa}};
    uefa.InitFirstSeason();
    c.InitFirstSeason();
    // Every entrant of the groups and the second round human, and one of the first round.
    std::set<int> humans = {303, 1603};
    for (int16_t t : c.groupStageClubs) humans.insert(t);
    for (int16_t t : c.roundTeams[1])
        if (t) humans.insert(t);
    std::map<int, float> cashBefore;
    for (int i = 0; i < c.GetNumTeams(); ++i) {
        const int t = c.GetTeam(i);
        if (humans.count(t)) EuroBench::MakeHuman(t);
        cashBefore[t] = EuroBench::Team(t)->cash;
    }
    bench.Run(c, kSeasonStart, kSeasonEnd);
    ASSERT_EQ(c.state, CEuropeanCup::kFinished);

    // The rounds: each of the last one's winners.
    const int sizes[6] = {30, 32, 24, 8, 4, 2};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(SetOf(c.roundTeams[r]).size(), size_t(sizes[r])) << r;
    for (int r : {0, 1, 3, 4}) {
        const int half = c.roundMatches[r].count / 2;
        std::set<int> winners;
        for (int k = 0; k < half; ++k) {
            const CMatch& second = c.roundMatches[r].data[half + k];
            ASSERT_EQ(second.played, 1);
            EXPECT_TRUE(second.flags & 0x80000);
            EXPECT_EQ(second.otherLegHomeGoals, c.roundMatches[r].data[k].awayGoals);
            winners.insert(WinnerOf(second));
        }
        for (int w : winners) EXPECT_TRUE(SetOf(c.roundTeams[r + 1]).count(w)) << r;
    }
    for (const CMatch& m : c.roundMatches[2]) {
        EXPECT_EQ(m.played, 1);
        EXPECT_EQ(m.flags, 0x80010u);
    }
    const CMatch& f = c.roundMatches[5].data[0];
    EXPECT_EQ(f.played, 1);
    EXPECT_EQ(f.flags, 0x82000u);
    EXPECT_NE(f.venueTeamId, f.homeTeamId);
    EXPECT_NE(f.venueTeamId, f.awayTeamId);
    EXPECT_GE(complink::TeamCapacity(f.venueTeamId), 60000);
    EXPECT_EQ(c.winner, WinnerOf(f));
    EXPECT_EQ(c.winner + c.runnerUp, f.homeTeamId + f.awayTeamId);
    EXPECT_EQ(c.GetFinalPosition(c.winner), 0);
    EXPECT_EQ(c.GetFinalPosition(c.runnerUp), 1);
    int reached = 0;
    for (int r = 1; r < 6; ++r) reached += int(SetOf(c.roundTeams[r]).count(c.winner));
    EXPECT_GE(reached, 4);
    EXPECT_EQ(c.GetRoundsReached(c.winner), reached);
    EXPECT_EQ(cuptest::PagesOf(bench.pages, kPageChampion).size(), 1u);
    EXPECT_EQ(uefa.europeanCupEntrants.count, 16);

    // The figures count each match by the tie's winner where it decides one.
    for (int i = 0; i < c.GetNumTeams(); ++i) {
        const int t = c.GetTeam(i);
        int played = 0, won = 0, goals = 0;
        for (int r = 0; r < 6; ++r)
            for (const CMatch& m : c.roundMatches[r]) {
                if (!m.played || (m.homeTeamId != t && m.awayTeamId != t)) continue;
                ++played;
                won += m.GetWinner() == (m.homeTeamId == t ? 1 : 2);
                goals += m.homeTeamId == t ? m.homeGoals : m.awayGoals;
            }
        EXPECT_EQ(c.GetPlayed(t), played) << t;
        EXPECT_EQ(c.GetWon(t), won) << t;
        EXPECT_EQ(c.GetGoalsFor(t), goals) << t;
    }

    // The prize money, from the results.
    for (int i = 0; i < c.GetNumTeams(); ++i) {
        const int t = c.GetTeam(i);
        double expected = 0;
        if (humans.count(t)) {
            if (SetOf(c.roundTeams[2]).count(t)) expected += 200000000.0;
            for (const CMatch& m : c.roundMatches[2]) {
                if (m.homeTeamId != t && m.awayTeamId != t) continue;
                const int w = m.GetWinner();
                if (w == 0) expected += 51000000.0;
                else if (w == (m.homeTeamId == t ? 1 : 2)) expected += 102000000.0;
            }
            if (SetOf(c.roundTeams[3]).count(t)) expected += 300000000.0;
            if (SetOf(c.roundTeams[4]).count(t)) expected += 325000000.0;
            if (SetOf(c.roundTeams[5]).count(t)) expected += 400000000.0;
        }
        EXPECT_NEAR(double(EuroBench::Team(t)->cash) - cashBefore[t], expected, 2048.0) << t;
        int messages = 0;
        for (const CClubMessage* m = EuroBench::Team(t)->messages; m; m = m->next) ++messages;
        const int expectedMessages = humans.count(t) ? int(SetOf(c.roundTeams[2]).count(t) + SetOf(c.roundTeams[3]).count(t) +
                                                           SetOf(c.roundTeams[4]).count(t) + SetOf(c.roundTeams[5]).count(t))
                                                     : 0;
        EXPECT_EQ(messages, expectedMessages) << t;
        // The TV money of the coming match for a human club's home legs.
        EXPECT_EQ(EuroBench::Team(t)->tvMoneyPerMatch, humans.count(t) ? 75000000u : 0u) << t;
    }
}

// A loaded game's day: the legs already played are not played again and no
// money is paid twice.
TEST(EuropeanCup, ADayProcessedAgainPlaysAndPaysNothing) {
    EuroBench bench;
    CEuropeanCup c;
    c.InitFirstSeason();
    for (int16_t t : c.groupStageClubs) EuroBench::MakeHuman(t);
    bench.Run(c, kSeasonStart, c.groupDates[0]);
    const std::vector<uint8_t> after = SaveOf(c);
    const float cash = EuroBench::Team(401)->cash;
    EXPECT_EQ(bench.Day(c, c.groupDates[0]), 1);
    EXPECT_EQ(SaveOf(c), after);
    EXPECT_EQ(EuroBench::Team(401)->cash, cash);
    // A day of no match of the round plays nothing.
    EXPECT_EQ(bench.Day(c, CDate(18, 9, 1997)), 0);
}

// A database short of clubs: walkovers for the clubs that are there, ties
// without clubs skipped, and the season still ends with its final.
TEST(EuropeanCup, WalkoversWhereClubsAreMissing) {
    EuroBench bench;
    CEuropeanCup c;
    c.InitFirstSeason();
    // Tie 0 without its away club, tie 1 without either.
    for (CMatch* m : {&c.roundMatches[0].data[0], &c.roundMatches[0].data[15]})
        (m->homeTeamId == 1851 ? m->homeTeamId : m->awayTeamId) = 7001;
    for (CMatch* m : {&c.roundMatches[0].data[1], &c.roundMatches[0].data[16]}) {
        m->homeTeamId = 7002;
        m->awayTeamId = 7003;
    }
    bench.Run(c, kSeasonStart, kSeasonEnd);
    EXPECT_EQ(c.state, CEuropeanCup::kFinished);
    EXPECT_NE(c.winner, 0);
    EXPECT_TRUE(SetOf(c.roundTeams[1]).count(1603));
    EXPECT_EQ(SetOf(c.roundTeams[1]).size(), 31u);
    for (int r = 0; r < 6; ++r)
        for (const CMatch& m : c.roundMatches[r]) {
            if (m.played) {
                EXPECT_TRUE(euro::IsPlayable(m));
            }
        }
}

// Two bookings in separate matches ban a player; a second booking in one
// match counts towards the next.
TEST(EuropeanCup, Bookings) {
    EuroBench bench;
    CEuropeanCup c;
    CPlayer p(401);
    c.OnPlayerBooked(&p);
    EXPECT_EQ(p.absenceState[kCompEuropeanCup], 6);
    EXPECT_EQ(p.disciplinaryPoints[kCompEuropeanCup], 1);
    c.OnPlayerBooked(&p);
    EXPECT_EQ(p.absenceState[kCompEuropeanCup], 7);
    EXPECT_EQ(p.absenceMatches[kCompEuropeanCup], 2);
    EXPECT_EQ(p.disciplinaryPoints[kCompEuropeanCup], 0);
    c.OnSecondBooking(&p);
    EXPECT_EQ(p.disciplinaryPoints[kCompEuropeanCup], 1);
    c.OnSecondBooking(&p);
    EXPECT_EQ(p.disciplinaryPoints[kCompEuropeanCup], 0);
    c.AddDisciplinaryPoints(&p, 1, 0);
    EXPECT_EQ(p.disciplinaryPoints[kCompEuropeanCup], 0);
    c.OnPlayerSentOff(&p);
    EXPECT_EQ(p.absenceState[kCompEuropeanCup], 2);
}

class EuropeanCupRecord : public TempRoots {
protected:
    // A first season up to two group match days played.
    static void PlayTo1October(EuroBench& bench, CEuropeanCup& c) {
        c.InitFirstSeason();
        bench.Run(c, kSeasonStart, CDate(1, 10, 1997));
        ASSERT_EQ(c.state, CEuropeanCup::kGroupStage);
    }
};

// Mid-group-stage every field reads back into the same bytes, also twice
// into one object; the set-up state is stored as 0; a key that differs in
// any byte is refused with the cursor restored and the cup unchanged.
TEST_F(EuropeanCupRecord, RoundTripsMidGroupStage) {
    EuroBench bench;
    CEuropeanCup c;
    ASSERT_NO_FATAL_FAILURE(PlayTo1October(bench, c));
    const std::vector<uint8_t> bytes = SaveOf(c);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), std::string("CEUROPA\x1A"));
    EXPECT_EQ(bytes[8], 3);
    EXPECT_EQ(bytes[9], 1);

    CEuropeanCup fresh;
    fresh.InitFirstSeason();
    const uint32_t seed = plat::RandState();
    for (int twice = 0; twice < 2; ++twice) {
        uint32_t at = 0;
        ASSERT_EQ(LoadInto(fresh, bytes, &at), 1);
        EXPECT_EQ(at, bytes.size());
        EXPECT_EQ(SaveOf(fresh), bytes);
    }
    EXPECT_EQ(plat::RandState(), seed);
    EXPECT_EQ(fresh.holder, 401);
    EXPECT_EQ(fresh.GetNumTeams(), 55);
    EXPECT_EQ(fresh.GroupOf(303), c.GroupOf(303));
    EXPECT_EQ(fresh.roundMatches[2].data[3].goalCount, c.roundMatches[2].data[3].goalCount);
    // The loaded cup plays on as the first would.
    bench.Run(c, CDate(2, 10, 1997), CDate(11, 12, 1997));
    bench.Run(fresh, CDate(2, 10, 1997), CDate(11, 12, 1997));
    EXPECT_EQ(SetOf(fresh.roundTeams[3]).size(), 8u);

    const std::vector<uint8_t> untouched = SaveOf(fresh);
    for (int i = 0; i < 8; ++i) {
        std::vector<uint8_t> bad = bytes;
        bad[size_t(i)] ^= 0x20;
        uint32_t at = 99;
        EXPECT_EQ(LoadInto(fresh, bad, &at), 0) << i;
        EXPECT_EQ(at, 0u) << i;
    }
    for (size_t cut : {size_t(9), bytes.size() / 2, bytes.size() - 1}) {
        std::vector<uint8_t> bad(bytes.begin(), bytes.begin() + long(cut));
        EXPECT_EQ(LoadInto(fresh, bad), 0) << cut;
    }
    std::vector<uint8_t> badState = bytes;
    badState[8] = 8;
    EXPECT_EQ(LoadInto(fresh, badState), 0);
    EXPECT_EQ(SaveOf(fresh), untouched);

    // Every state and its byte.
    const std::pair<int, int> states[] = {{6, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {7, 7}};
    for (const auto& [s, b] : states) {
        CEuropeanCup k;
        k.InitFirstSeason();
        k.state = s;
        const std::vector<uint8_t> kb = SaveOf(k);
        EXPECT_EQ(kb[8], b) << s;
        CEuropeanCup back;
        ASSERT_EQ(LoadInto(back, kb), 1);
        EXPECT_EQ(back.state, s);
    }
}

// The record field by field against its layout.
TEST_F(EuropeanCupRecord, FieldsAtTheirOffsets) {
    EuroBench bench;
    CEuropeanCup c;
    ASSERT_NO_FATAL_FAILURE(PlayTo1October(bench, c));
    c.winner = 1234;
    c.runnerUp = 4321;
    Layout l;
    l.Key("CEUROPA").U8(3).U8(1);   // the group stage, the set-up complete
    l.List16(c.firstRoundPotCountries).List16(c.firstRoundEntrants).List16(c.secondRoundGroup2Clubs);
    l.List16(c.secondRoundGroup1Clubs).U16(c.leagueRunnerUp).List16(c.groupStageClubs).U16(c.leagueChampion);
    ASSERT_EQ(c.drawNumbers.count, 24);
    l.Entries(c.drawNumbers);
    const int clubs[6] = {30, 32, 24, 8, 4, 2}, matches[6] = {30, 32, 72, 8, 4, 1};
    for (int r = 0; r < 6; ++r) {
        ASSERT_EQ(c.roundTeams[r].count, clubs[r]);
        l.Entries(c.roundTeams[r]);
    }
    for (const auto& g : c.groups) l.Entries(g);
    for (int r = 0; r < 6; ++r) {
        ASSERT_EQ(c.roundMatches[r].count, matches[r]);
        l.Matches(c.roundMatches[r]);
    }
    for (int r = 0; r < 6; ++r) l.Date(c.firstLegDates[r]).Date(c.secondLegDates[r]);
    for (const CDate& d : c.groupDates) l.Date(d);
    l.U16(1234).U16(4321);
    const std::vector<uint8_t> bytes = SaveOf(c);
    ASSERT_EQ(bytes.size(), l.bytes.size());
    EXPECT_EQ(FirstDifference(bytes, l.bytes), bytes.size());
}

// A season whose set-up came out short is written all the same and reads
// back; the holder comes back from the lists in each of its cases.
TEST_F(EuropeanCupRecord, IncompleteSetUpsAndTheHolder) {
    EuroBench bench;
    CEuropeanCup c;
    c.SetFirstSeasonDates();  // a record holds the cup's calendar
    c.SetUpSeason(307, 303, 807);
    c.groupStageClubs.RemoveAt(6);
    c.setUpComplete = 0;
    const std::vector<uint8_t> bytes = SaveOf(c);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[9], 0);
    CEuropeanCup back;
    ASSERT_EQ(LoadInto(back, bytes), 1);
    EXPECT_EQ(back.setUpComplete, 0);
    EXPECT_EQ(SaveOf(back), bytes);
    // Through the state file too.
    ASSERT_EQ(c.SwapOut(), 1);
    ASSERT_EQ(c.SwapIn(), 1);
    EXPECT_EQ(SaveOf(c), bytes);
    EXPECT_EQ(c.SwapIn(), 0);   // no file: the set-up is still short

    for (int holder : {807, 307, 303, 0}) {
        SCOPED_TRACE(holder);
        for (unsigned seed : {1u, 2u, 3u}) {
            plat::SRand(seed);
            CEuropeanCup k;
            k.SetFirstSeasonDates();
            ASSERT_EQ(k.SetUpSeason(307, 303, holder), 1);
            CEuropeanCup loaded;
            loaded.holder = 4242;
            ASSERT_EQ(LoadInto(loaded, SaveOf(k)), 1);
            EXPECT_EQ(loaded.holder, k.holder);
            EXPECT_EQ(loaded.GetNumTeams(), k.GetNumTeams());
            EXPECT_EQ(loaded.RunnerUpIsHolder(), k.RunnerUpIsHolder());
        }
    }
}
