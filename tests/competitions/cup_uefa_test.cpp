// The UEFA Cup: its built-in first season, the entrant selection and its
// holder, the seeded first-round draw, a whole cup day by day, walkovers
// where clubs are missing, and its state record.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../platform/temp_roots.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "euro_test_util.h"
#include "test_util.h"

using eurotest::EuroBench;

namespace {
const CDate kSeasonStart(1, 9, 1997), kSeasonEnd(7, 5, 1998);

std::vector<uint8_t> SaveOf(CCompetition& c) {
    return Record([&](CDataWriter& w) { return c.Save(w); });
}

CTeamList ListOf(std::initializer_list<int> ids) {
    CTeamList l;
    for (int id : ids) l.Add(id);
    return l;
}

// Sixteen clubs of the world in none of the cup's lists: the European Cup's
// second-round losers.
CTeamList EuropeanCupLosers(CUEFACup& c) {
    CTeamList l;
    for (int country : {49, 17, 56, 15, 35, 29, 62, 20})
        for (int t : EuroBench::ClubsOf(country)) {
            if (l.count >= 16) break;
            bool used = c.HasTeam(t);
            for (int16_t x : c.roundTeams[0]) used = used || x == t;
            if (!used) l.Add(t);
        }
    return l;
}

std::set<int> SetOf(const CDynArray<int16_t>& list) {
    std::set<int> s;
    for (int16_t t : list)
        if (t) s.insert(t);
    return s;
}
}  // namespace

TEST(UEFACup, BuiltInFirstSeason) {
    EuroBench bench;
    CUEFACup c;
    ASSERT_EQ(c.InitFirstSeason(), 1);
    EXPECT_EQ(c.state, CUEFACup::kNotDrawn);
    EXPECT_EQ(c.entrantsValid, 1);
    EXPECT_STREQ(c.GetName(), "UEFA Cup");
    EXPECT_STREQ(c.GetShortName(), "UEFA C.");
    EXPECT_EQ(c.englishEntrants.count, 4);
    EXPECT_EQ(c.englishEntrants.data[0], 309);
    EXPECT_EQ(c.holder, 408);
    EXPECT_EQ(c.seededEntrants.count, 23);
    EXPECT_EQ(c.seededEntrants.data[0], 213);
    EXPECT_EQ(c.seededEntrants.data[22], 1004);
    EXPECT_EQ(c.extraEntrants.count, 3);
    EXPECT_EQ(c.extraEntrants.data[2], 503);
    EXPECT_EQ(c.roundTeams[0].data[0], 901);
    EXPECT_EQ(c.roundTeams[0].data[17], 1306);
    for (int i = 18; i < 64; ++i) EXPECT_EQ(c.roundTeams[0].data[i], 0) << i;
    // Until the European Cup hands over its sixteen.
    EXPECT_EQ(c.GetNumTeams(), 30);
    EXPECT_EQ(c.GetTeam(0), 309);
    EXPECT_EQ(c.GetTeam(4), 213);
    EXPECT_EQ(c.GetTeam(29), 503);
    EXPECT_EQ(c.GetTeam(30), 0);
    EXPECT_EQ(c.GetTeam(-1), 0);
    EXPECT_EQ(c.HasTeam(0), 0);
    // The directly placed clubs are no teams of the cup.
    EXPECT_EQ(c.HasTeam(901), 0);
    EXPECT_EQ(c.GetFinalPosition(901), 8);
    EXPECT_STREQ(c.GetPositionName(8), "Ronda 1");
    EXPECT_EQ(c.GetFinalPosition(309), 6);
    EXPECT_EQ(c.GetPositionName(9), nullptr);

    // 125 dates, each leg of a round on its day.
    EXPECT_EQ(c.GetNumDates(), 125);
    const std::pair<int, CDate> dates[] = {{0, CDate(16, 9, 1997)},   {31, CDate(16, 9, 1997)},  {32, CDate(30, 9, 1997)},
                                           {64, CDate(21, 10, 1997)}, {96, CDate(25, 11, 1997)}, {111, CDate(9, 12, 1997)},
                                           {112, CDate(3, 3, 1998)},  {120, CDate(31, 3, 1998)}, {123, CDate(14, 4, 1998)},
                                           {124, CDate(6, 5, 1998)}};
    for (const auto& [i, d] : dates) EXPECT_TRUE(*c.GetDate(i) == d) << i;
    EXPECT_EQ(c.GetDate(125), nullptr);
    EXPECT_EQ(c.GetDate(-1), nullptr);
    CDate d;
    EXPECT_TRUE(*c.GetFirstDate(&d) == CDate(16, 9, 1997));
    EXPECT_TRUE(*c.GetLastDate(&d) == CDate(6, 5, 1998));
    EXPECT_EQ(c.IsMatchDay(CDate(17, 3, 1998)), 1);
    EXPECT_EQ(c.IsMatchDay(CDate(18, 3, 1998)), 0);

    // Round names by date; a date of no match is the final's.
    char name[32];
    const std::pair<CDate, const char*> names[] = {{CDate(16, 9, 1997), "1/32 Final - 1st"},
                                                   {CDate(4, 11, 1997), "1/16 Final - 2nd"},
                                                   {CDate(17, 3, 1998), "Qtr Finals - 2nd"},
                                                   {CDate(31, 3, 1998), "Semifinals - 1st"},
                                                   {CDate(6, 5, 1998), "Final"},
                                                   {CDate(1, 1, 1998), "Final"}};
    for (const auto& [day, text] : names) {
        ASSERT_NE(c.GetRoundName(0, day, name, sizeof name), nullptr);
        EXPECT_STREQ(name, text);
    }
    EXPECT_EQ(c.GetRoundName(1, CDate(16, 9, 1997), name, sizeof name), nullptr);
    EXPECT_EQ(c.GetRoundName(0, CDate(16, 9, 1997), name, 5), nullptr);
    // Before the draw the clubs of the first round's list play on its days;
    // the others join the list at the draw.
    EXPECT_EQ(c.PlaysOn(CDate(16, 9, 1997), 901), 1);
    CMatch* m = &c.roundMatches[0].data[0];
    EXPECT_EQ(c.FindMatch(&m, CDate(30, 9, 1997), 901, name, sizeof name), 1);
    EXPECT_STREQ(name, "1/32 Final - 2nd");
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(c.PlaysOn(CDate(17, 9, 1997), 901), 0);
    EXPECT_EQ(c.PlaysOn(CDate(16, 9, 1997), 309), 0);
    EXPECT_EQ(c.IsNonEUCountry(1), 0);
}

// The selection: no club twice, none excluded, the holder seeded or its
// stand-in of country 27; a holder that is also an English entrant plays once.
TEST(UEFACup, EntrantSelectionAndTheHolder) {
    EuroBench bench;
    const CTeamList english = ListOf({309, 305, 320, 308});
    const std::vector<int> c22 = EuroBench::ClubsOf(22);
    const CTeamList excluded = ListOf({c22[0], c22[1], 501, 502});
    struct Case {
        const char* what;
        int holder;
        bool seeded;   // the holder itself among the seeded clubs
    };
    const Case cases[] = {{"no holder", 0, false},
                          {"a foreign holder", 807, true},
                          {"the holder is English", 305, false},
                          {"the holder plays in another cup", 501, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (unsigned seed : {1u, 2u, 3u}) {
            plat::SRand(seed);
            CUEFACup c;
            ASSERT_EQ(c.SelectEntrants(english, k.holder, excluded), 1);
            EXPECT_EQ(c.holder, k.holder);
            EXPECT_EQ(c.englishEntrants.count, 4);
            EXPECT_EQ(c.seededEntrants.count, 23);
            EXPECT_EQ(c.extraEntrants.count, 3);
            EXPECT_EQ(c.europeanCupEntrants.count, 0);
            EXPECT_EQ(c.seededEntrants.Contains(k.holder), k.seeded);
            int ofCountry27 = 0;
            for (int16_t t : c.seededEntrants) ofCountry27 += complink::TeamCountry(t) == 27;
            EXPECT_EQ(ofCountry27, 4);   // three drawn, and the holder or its stand-in
            // Every club once across the lists and the directly placed ones.
            std::multiset<int> all;
            for (const CTeamList* l : {&c.englishEntrants, &c.seededEntrants, &c.extraEntrants})
                for (int16_t t : *l) all.insert(t);
            for (int i = 0; i < 18; ++i) all.insert(c.roundTeams[0].data[i]);
            for (int t : all) EXPECT_EQ(all.count(t), 1u) << t;
            for (int16_t t : excluded) EXPECT_EQ(all.count(t), 0u) << t;
            EXPECT_EQ(all.size(), 48u);
            // The directly placed clubs come from the fixed list of countries, in its order.
            EXPECT_EQ(complink::TeamCountry(c.roundTeams[0].data[0]), 12);
            EXPECT_EQ(complink::TeamCountry(c.roundTeams[0].data[14]), 44);
            EXPECT_EQ(complink::TeamCountry(c.roundTeams[0].data[17]), 23);
        }
    }
}

// The selection slot by slot: the countries of the clubs placed straight
// into the first round and of the seeded clubs in their order and numbers,
// fixed-table clubs first and the country's others where it has too few; the
// English places as given; three extra clubs of three second-group countries.
TEST(UEFACup, EntrantSelectionSlotBySlot) {
    EuroBench bench;
    const CTeamList english = ListOf({320, 309, 308, 305});
    // Country 53 keeps one fixed-table club and country 55 none.
    const CTeamList excluded = ListOf({1302, 1303, 1001, 1003, 1004, 1005});
    struct Slot {
        int country;
        bool fixed;
    };
    const Slot kDirect[18] = {{12, true},  {12, true}, {12, true}, {53, true}, {53, false}, {53, false},
                              {26, true},  {26, true}, {5, true},  {5, true},  {50, true},  {50, true},
                              {18, true},  {18, true}, {44, true}, {112, true}, {21, true}, {23, true}};
    const Slot kSeeded[22] = {{22, true}, {22, true}, {22, true}, {22, true}, {36, true}, {36, true},
                              {36, true}, {36, true}, {2, true},  {2, true},  {2, true},  {2, true},
                              {24, true}, {24, true}, {24, true}, {27, true}, {27, true}, {27, true},
                              {47, true}, {47, true}, {47, true}, {55, false}};
    const std::set<int> group2 = {26, 5, 50, 12, 18, 53, 44, 48};
    for (int holder : {807, 0}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "holder " << holder << " seed " << seed);
            plat::SRand(seed);
            CUEFACup c;
            ASSERT_EQ(c.SelectEntrants(english, holder, excluded), 1);
            for (int i = 0; i < 18; ++i) {
                const int t = c.roundTeams[0].data[i];
                EXPECT_EQ(complink::TeamCountry(t), kDirect[i].country) << "direct " << i;
                EXPECT_EQ(IsFixedEuropeanTeam(t) != 0, kDirect[i].fixed) << "direct " << i;
            }
            for (int i = 18; i < 64; ++i) EXPECT_EQ(c.roundTeams[0].data[i], 0) << i;
            EXPECT_EQ(std::vector<int>(c.englishEntrants.begin(), c.englishEntrants.end()),
                      (std::vector<int>{320, 309, 308, 305}));
            ASSERT_EQ(c.seededEntrants.count, 23);
            for (int i = 0; i < 22; ++i) {
                const int t = c.seededEntrants.data[i];
                EXPECT_EQ(complink::TeamCountry(t), kSeeded[i].country) << "seeded " << i;
                EXPECT_EQ(IsFixedEuropeanTeam(t) != 0, kSeeded[i].fixed) << "seeded " << i;
            }
            // The holder last, or a fixed-table club of country 27 for it.
            const int last = c.seededEntrants.data[22];
            if (holder) {
                EXPECT_EQ(last, holder);
            } else {
                EXPECT_EQ(complink::TeamCountry(last), 27);
                EXPECT_TRUE(IsFixedEuropeanTeam(last));
            }
            std::set<int> countries;
            for (int16_t t : c.extraEntrants) {
                EXPECT_EQ(group2.count(complink::TeamCountry(t)), 1u) << t;
                countries.insert(complink::TeamCountry(t));
            }
            EXPECT_EQ(countries.size(), 3u);
            for (int16_t t : excluded) {
                EXPECT_EQ(c.HasTeam(t), 0) << t;
                EXPECT_EQ(SetOf(c.roundTeams[0]).count(t), 0u) << t;
            }
        }
    }
}

// Over many seeds: 27 seeded clubs, each alone in a tie; the other five ties
// pair unseeded clubs; the first legs are played the same day.
TEST(UEFACup, FirstRoundDrawKeepsTheSeededApart) {
    EuroBench bench;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        plat::SRand(seed);
        CUEFACup c;
        ASSERT_EQ(c.SelectEntrants(ListOf({309, 305, 320, 308}), 807, CTeamList()), 1);
        c.SetFirstSeasonDates();
        ASSERT_EQ(c.SetEuropeanCupEntrants(EuropeanCupLosers(c)), 1);
        bench.pages.clear();
        bench.titles.clear();
        // Nothing the day before.
        EXPECT_EQ(bench.Day(c, CDate(15, 9, 1997)), 0);
        ASSERT_EQ(c.state, 0);
        EXPECT_EQ(bench.Day(c, CDate(16, 9, 1997)), 1);
        ASSERT_EQ(c.state, 1);
        std::set<int> seeded;
        for (const CTeamList* l : {&c.englishEntrants, &c.seededEntrants})
            for (int16_t t : *l) seeded.insert(t);
        ASSERT_EQ(seeded.size(), 27u);
        int one = 0, none = 0;
        std::set<int> placed;
        for (int k = 0; k < 32; ++k) {
            const CMatch& first = c.roundMatches[0].data[k];
            const CMatch& second = c.roundMatches[0].data[32 + k];
            const int s = int(seeded.count(first.homeTeamId) + seeded.count(first.awayTeamId));
            EXPECT_LE(s, 1);
            one += s == 1;
            none += s == 0;
            EXPECT_TRUE(placed.insert(first.homeTeamId).second);
            EXPECT_TRUE(placed.insert(first.awayTeamId).second);
            EXPECT_EQ(second.homeTeamId, first.awayTeamId);
            EXPECT_EQ(second.awayTeamId, first.homeTeamId);
            EXPECT_EQ(first.venueTeamId, first.homeTeamId);
            EXPECT_EQ(second.venueTeamId, second.homeTeamId);
            EXPECT_EQ(first.played, 1);
            EXPECT_EQ(second.played, 0);
            EXPECT_TRUE(first.flags & 0x100);
            EXPECT_EQ(first.flags & 0x80001, 0x80001u);
        }
        EXPECT_EQ(one, 27);
        EXPECT_EQ(none, 5);
        EXPECT_EQ(placed, SetOf(c.roundTeams[0]));
        EXPECT_EQ(placed.size(), 64u);
        ASSERT_EQ(bench.titles.size(), 1u);
        EXPECT_EQ(bench.titles[0], "UEFA CUP");
        EXPECT_EQ(cuptest::PagesOf(bench.pages, kPageCupDraw)[0].subtitle, "1/32 FINALS");
        EXPECT_EQ(c.GetNumTeams(), 46);
    }
}

// Without the European Cup's sixteen the first round is never drawn; a list
// of another size is refused.
TEST(UEFACup, WaitsForTheEuropeanCupsSixteen) {
    EuroBench bench;
    CUEFACup c;
    c.InitFirstSeason();
    CTeamList fifteen = EuropeanCupLosers(c);
    fifteen.RemoveAt(0);
    EXPECT_EQ(c.SetEuropeanCupEntrants(fifteen), 0);
    EXPECT_EQ(c.europeanCupEntrants.count, 0);
    bench.Run(c, kSeasonStart, CDate(1, 10, 1997));
    EXPECT_EQ(c.state, CUEFACup::kNotDrawn);
    EXPECT_EQ(c.roundMatches[0].data[0].homeTeamId, 0);
    EXPECT_EQ(c.GetPlayed(309), 0);
    EXPECT_EQ(c.SetEuropeanCupEntrants(EuropeanCupLosers(c)), 1);
    EXPECT_EQ(c.europeanCupEntrants.count, 16);
}

// A whole cup: each round of the last one's winners, every leg played once
// on its day, the final at a big ground, the champion page, the figures.
TEST(UEFACup, AWholeCupDayByDay) {
    EuroBench bench(11);
    CUEFACup c;
    c.InitFirstSeason();
    ASSERT_EQ(c.SetEuropeanCupEntrants(EuropeanCupLosers(c)), 1);
    EuroBench::MakeHuman(309);
    bench.Run(c, kSeasonStart, kSeasonEnd);
    ASSERT_EQ(c.state, CUEFACup::kFinished);
    const int sizes[6] = {64, 32, 16, 8, 4, 2};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(c.roundTeams[r].count, sizes[r]);
        EXPECT_EQ(SetOf(c.roundTeams[r]).size(), size_t(sizes[r])) << r;
    }
    for (int r = 0; r < 5; ++r) {
        const int n = sizes[r] / 2;
        std::set<int> winners;
        for (int k = 0; k < n; ++k) {
            const CMatch& first = c.roundMatches[r].data[k];
            const CMatch& second = c.roundMatches[r].data[n + k];
            EXPECT_EQ(first.played, 1);
            EXPECT_EQ(second.played, 1);
            EXPECT_EQ(second.otherLegHomeGoals, first.awayGoals);
            const int w = second.GetWinner() == 1 ? second.homeTeamId : second.awayTeamId;
            winners.insert(w);
            // The quarter-final winners keep their tie's place.
            if (r == 3) {
                EXPECT_EQ(c.roundTeams[4].data[k], w);
            }
        }
        EXPECT_EQ(winners, SetOf(c.roundTeams[r + 1])) << r;
    }
    // Each leg's gate and flags: the round's kept value and bit, the leg, the European mark.
    const int32_t kGate[5] = {60, 75, 80, 80, 85};
    const uint32_t kRoundBit[5] = {0x100, 0x200, 0x400, 0x800, 0x1000};
    for (int r = 0; r < 5; ++r) {
        const int n = sizes[r] / 2;
        for (int i = 0; i < 2 * n; ++i) {
            const CMatch& m = c.roundMatches[r].data[i];
            EXPECT_EQ(m.flags, kRoundBit[r] | (i < n ? 0x1u : 0x2u) | 0x80000u) << r << " " << i;
            EXPECT_EQ(std::vector<int32_t>(m.setUpArgs, m.setUpArgs + 4), (std::vector<int32_t>{kGate[r], -1, -1, -1}))
                << r << " " << i;
        }
    }
    const CMatch& f = c.roundMatches[5].data[0];
    EXPECT_EQ(f.flags, 0x82000u);
    EXPECT_EQ(std::vector<int32_t>(f.setUpArgs, f.setUpArgs + 4), (std::vector<int32_t>{100, -1, -1, 100}));
    EXPECT_EQ(f.played, 1);
    EXPECT_EQ(f.homeTeamId, c.roundTeams[5].data[0]);
    EXPECT_GE(complink::TeamCapacity(f.venueTeamId), 60000);
    EXPECT_TRUE(f.flags & 0x2000);
    EXPECT_EQ(c.winner, f.GetWinner() == 1 ? f.homeTeamId : f.awayTeamId);
    EXPECT_EQ(c.runnerUp + c.winner, f.homeTeamId + f.awayTeamId);
    const auto champions = cuptest::PagesOf(bench.pages, kPageChampion);
    ASSERT_EQ(champions.size(), 1u);
    EXPECT_EQ(champions[0].champion.winner, c.winner);
    EXPECT_EQ(champions[0].champion.competition, kCompUEFACup);
    EXPECT_EQ(cuptest::PagesOf(bench.pages, kPageCupDraw).size(), 5u);
    EXPECT_EQ(bench.titles[1], "U.E.F.A. CUP");

    // Positions and rounds reached; the figures count each leg by its score.
    EXPECT_EQ(c.GetFinalPosition(c.winner), 0);
    EXPECT_EQ(c.GetFinalPosition(c.runnerUp), 1);
    EXPECT_EQ(c.GetRoundsReached(c.winner), 6);
    for (int t : SetOf(c.roundTeams[0])) {
        if (!c.HasTeam(t)) continue;
        int played = 0, won = 0, drawn = 0, lost = 0, gf = 0;
        for (int r = 0; r < 6; ++r)
            for (const CMatch& m : c.roundMatches[r]) {
                if (m.homeTeamId != t && m.awayTeamId != t) continue;
                ++played;
                const int own = m.homeTeamId == t ? m.homeGoals : m.awayGoals;
                const int other = m.homeTeamId == t ? m.awayGoals : m.homeGoals;
                won += own > other, drawn += own == other, lost += own < other, gf += own;
            }
        EXPECT_EQ(c.GetPlayed(t), played) << t;
        EXPECT_EQ(c.GetWon(t), won) << t;
        EXPECT_EQ(c.GetDrawn(t), drawn) << t;
        EXPECT_EQ(c.GetLost(t), lost) << t;
        EXPECT_EQ(c.GetGoalsFor(t), gf) << t;
        EXPECT_EQ(c.GetFinalPosition(t), t == c.winner ? 0 : 7 - c.GetRoundsReached(t)) << t;
    }
    // Each tie's clubs told once: through, in the final, or out.
    std::map<int, int> told;
    for (const auto& n : EuroBench::Notices()) ++told[n.team];
    EXPECT_EQ(told[c.runnerUp], 5);
    EXPECT_EQ(int(EuroBench::Notices().size()), 2 * (32 + 16 + 8 + 4 + 2));
    int finals = 0;
    for (const auto& n : EuroBench::Notices()) finals += n.kind == kCupNoticeFinal;
    EXPECT_EQ(finals, 2);
    // The human club's home legs carry the TV money.
    EXPECT_EQ(bench.Team(309)->tvMoneyPerMatch, 75000000u);
    EXPECT_EQ(bench.Team(305)->tvMoneyPerMatch, 0u);
}

// A database short of clubs: a tie with one club is a walkover, a tie with
// none is skipped, and no match is ever set up without its two clubs.
TEST(UEFACup, WalkoversWhereClubsAreMissing) {
    EuroBench bench;
    CUEFACup c;
    c.InitFirstSeason();
    ASSERT_EQ(c.SetEuropeanCupEntrants(EuropeanCupLosers(c)), 1);
    // Two directly placed clubs the database does not hold, and two free entries.
    c.roundTeams[0].data[0] = 7001;
    c.roundTeams[0].data[1] = 7002;
    c.seededEntrants.RemoveAt(22);
    c.extraEntrants.RemoveAt(2);
    bench.Run(c, kSeasonStart, kSeasonEnd);
    EXPECT_EQ(c.state, CUEFACup::kFinished);
    EXPECT_NE(c.winner, 0);
    for (int r = 0; r < 6; ++r)
        for (const CMatch& m : c.roundMatches[r]) {
            if (m.played) {
                EXPECT_TRUE(euro::IsPresent(m.homeTeamId) && euro::IsPresent(m.awayTeamId));
            }
        }
    int walkovers = 0;
    for (int k = 0; k < 32; ++k) {
        const CMatch& first = c.roundMatches[0].data[k];
        if (euro::IsPlayable(first)) continue;
        EXPECT_EQ(first.played, 0);
        const int present = euro::IsPresent(first.homeTeamId) ? first.homeTeamId : first.awayTeamId;
        if (euro::IsPresent(present)) {
            ++walkovers;
            EXPECT_TRUE(SetOf(c.roundTeams[1]).count(present)) << present;
        }
    }
    EXPECT_GE(walkovers, 1);
    // 62 clubs and walkovers fill 31 places or fewer: the later rounds are
    // drawn all the same, the day after the last leg.
    EXPECT_LE(SetOf(c.roundTeams[1]).size(), 32u);
}

// A later round short of a club (a walkover before it) is drawn with the
// clubs it has, each once; the side left over stays empty without a random
// try spent on it. The UEFA Cup puts a tie's first club at home, the Cup
// Winners' Cup tosses a coin for each club's side.
TEST(EuropeanDraws, AShortRoundIsDrawnWithTheClubsItHas) {
    EuroBench bench;
    CUEFACup uefa;
    uefa.InitFirstSeason();
    CCupWinnersCup cwc;
    cwc.InitFirstSeason();
    struct Case {
        const char* what;
        CEuropeanKnockoutCup* cup;
        CDate day;   // after round 0's second legs
        bool homeFirst;
    };
    const Case cases[] = {{"UEFA Cup", &uefa, CDate(1, 10, 1997), true},
                          {"Cup Winners' Cup", &cwc, CDate(3, 10, 1997), false}};
    std::vector<int> clubs;
    for (int country : {36, 22, 2, 24})
        for (int t : EuroBench::ClubsOf(country)) clubs.push_back(t);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CEuropeanKnockoutCup& c = *k.cup;
        c.state = 1;
        CDynArray<int16_t>& list = c.roundTeams[1];
        ASSERT_LE(size_t(list.count), clubs.size());
        for (int i = 0; i < list.count; ++i) list.data[i] = int16_t(i == 5 ? 0 : clubs[size_t(i)]);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            c.state = 1;
            plat::SRand(seed);
            const uint32_t before = plat::RandState();
            bench.Day(c, k.day);
            ASSERT_EQ(c.state, 2);
            CRandom15 g{before};
            int draws = 0;
            while (g.seed != plat::RandState() && draws < 100000) {
                g.Next();
                ++draws;
            }
            EXPECT_LT(draws, euro::kMaxDrawMisses) << seed;
            const int ties = c.Ties(1);
            std::multiset<int> placed;
            int empty = 0;
            for (int t = 0; t < ties; ++t) {
                const CMatch& first = c.roundMatches[1].data[t];
                const CMatch& second = c.roundMatches[1].data[ties + t];
                for (int side : {int(first.homeTeamId), int(first.awayTeamId)}) {
                    if (side) placed.insert(side);
                    else ++empty;
                }
                EXPECT_EQ(second.homeTeamId, first.awayTeamId);
                if (k.homeFirst) {
                    EXPECT_NE(first.homeTeamId, 0) << t;
                }
            }
            EXPECT_EQ(empty, 1) << seed;
            const std::set<int> expected = SetOf(list);
            EXPECT_EQ(placed, std::multiset<int>(expected.begin(), expected.end())) << seed;
        }
    }
}

class UEFACupRecord : public TempRoots {
protected:
    // A first season up to the 1/16 final's first legs played (state 2).
    static void PlayTo21October(EuroBench& bench, CUEFACup& c) {
        c.InitFirstSeason();
        ASSERT_EQ(c.SetEuropeanCupEntrants(EuropeanCupLosers(c)), 1);
        bench.Run(c, kSeasonStart, CDate(21, 10, 1997));
        ASSERT_EQ(c.state, 2);
    }
};

// Mid-round every field reads back into the same bytes, also twice into one
// object; loading draws no random number; a record that is not the cup's
// leaves the reader where it was and the cup as it was.
TEST_F(UEFACupRecord, RoundTripsMidRound) {
    EuroBench bench;
    CUEFACup c;
    ASSERT_NO_FATAL_FAILURE(PlayTo21October(bench, c));
    const std::vector<uint8_t> bytes = SaveOf(c);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), std::string("CUEFA\x1A"));
    EXPECT_EQ(bytes[6], 4);   // state 2
    EXPECT_EQ(bytes[7], 1);
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 4);   // the English clubs

    CUEFACup fresh;
    fresh.InitFirstSeason();
    const uint32_t seed = plat::RandState();
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(fresh.Load(r), 1);
    EXPECT_EQ(plat::RandState(), seed);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(SaveOf(fresh), bytes);
    EXPECT_EQ(fresh.state, 2);
    EXPECT_EQ(fresh.europeanCupEntrants.count, 16);
    EXPECT_EQ(fresh.roundMatches[1].data[5].homeGoals, c.roundMatches[1].data[5].homeGoals);
    EXPECT_EQ(fresh.roundMatches[1].data[5].goalCount, c.roundMatches[1].data[5].goalCount);
    CDataReader again;
    again.OpenMemory(bytes.data(), bytes.size());
    ASSERT_EQ(fresh.Load(again), 1);
    EXPECT_EQ(SaveOf(fresh), bytes);
    // The loaded cup plays on as the first would.
    bench.Run(fresh, CDate(22, 10, 1997), CDate(5, 11, 1997));
    EXPECT_EQ(SetOf(fresh.roundTeams[2]).size(), 16u);

    // The round codes of every state; an unknown code leaves the state.
    for (int s = 0; s <= 7; ++s) {
        CUEFACup k;
        k.InitFirstSeason();
        k.state = s;
        const std::vector<uint8_t> b = SaveOf(k);
        EXPECT_EQ(b[6], s == 0 ? 0 : s + 2) << s;
        CUEFACup back;
        back.InitFirstSeason();
        CDataReader kr;
        kr.OpenMemory(b.data(), b.size());
        ASSERT_EQ(back.Load(kr), 1);
        EXPECT_EQ(back.state, s);
    }
    {
        std::vector<uint8_t> odd = bytes;
        odd[6] = 1;
        CUEFACup k;
        k.InitFirstSeason();
        k.state = 5;
        CDataReader kr;
        kr.OpenMemory(odd.data(), odd.size());
        ASSERT_EQ(k.Load(kr), 1);
        EXPECT_EQ(k.state, 5);
    }

    CUEFACup target;
    target.InitFirstSeason();
    const std::vector<uint8_t> untouched = SaveOf(target);
    for (int cut : {0, 5, 7, int(bytes.size()) / 2, int(bytes.size()) - 1}) {
        std::vector<uint8_t> bad = bytes;
        if (cut == 0) bad[0] = 'X';
        else if (cut == 5) bad[5] = 0;
        else bad.resize(size_t(cut));
        CDataReader b;
        b.OpenMemory(bad.data(), bad.size());
        EXPECT_EQ(target.Load(b), 0) << cut;
        EXPECT_EQ(b.Position(), 0u) << cut;
        EXPECT_EQ(SaveOf(target), untouched) << cut;
    }
    CDataReader closed;
    EXPECT_EQ(fresh.Load(closed), 0);
    CDataWriter notOpen;
    EXPECT_EQ(fresh.Save(notOpen), 0);
    CUEFACup empty;   // no rounds yet
    EXPECT_EQ(SaveOf(empty).size(), 0u);
}

// The record field by field against its layout.
TEST_F(UEFACupRecord, FieldsAtTheirOffsets) {
    EuroBench bench;
    CUEFACup c;
    ASSERT_NO_FATAL_FAILURE(PlayTo21October(bench, c));
    c.winner = 1234;
    c.runnerUp = 4321;
    Layout l;
    l.Key("CUEFA").U8(4).U8(1);   // state 2, the entrants valid
    l.List16(c.englishEntrants).U16(408).List16(c.seededEntrants).List16(c.europeanCupEntrants).List16(c.extraEntrants);
    const int clubs[6] = {64, 32, 16, 8, 4, 2};
    for (int r = 0; r < 5; ++r) {
        ASSERT_EQ(c.roundTeams[r].count, clubs[r]);
        ASSERT_EQ(c.roundMatches[r].count, clubs[r]);
        ASSERT_EQ(c.matchDates[r].count, clubs[r]);
        l.Entries(c.roundTeams[r]).Matches(c.roundMatches[r]);
        for (const CDate& d : c.matchDates[r]) l.Date(d);
    }
    ASSERT_EQ(c.roundTeams[5].count, 2);
    l.Entries(c.roundTeams[5]).Match(c.roundMatches[5].data[0]).Date(CDate(6, 5, 1998)).U16(1234).U16(4321);
    const std::vector<uint8_t> bytes = SaveOf(c);
    ASSERT_EQ(bytes.size(), l.bytes.size());
    EXPECT_EQ(FirstDifference(bytes, l.bytes), bytes.size());
}

// The state file out and back in; without a file the rounds after the
// first start empty.
TEST_F(UEFACupRecord, StateFile) {
    EuroBench bench;
    CUEFACup c;
    c.InitFirstSeason();
    ASSERT_EQ(c.SetEuropeanCupEntrants(EuropeanCupLosers(c)), 1);
    bench.Run(c, kSeasonStart, CDate(4, 11, 1997));
    ASSERT_EQ(SetOf(c.roundTeams[2]).size(), 16u);
    const std::vector<uint8_t> before = SaveOf(c);
    ASSERT_EQ(c.SwapOut(), 1);
    EXPECT_FALSE(c.HaveRounds());
    EXPECT_EQ(c.GetNumTeams(), 0);
    EXPECT_TRUE(std::filesystem::exists(user_ + "/VAREZAR/CUEFA007.CPT"));
    ASSERT_EQ(c.SwapIn(), 1);
    EXPECT_FALSE(std::filesystem::exists(user_ + "/VAREZAR/CUEFA007.CPT"));
    EXPECT_EQ(SaveOf(c), before);
    // A refused file stays, and the cup keeps what it had.
    Put(user_ + "/VAREZAR/CUEFA007.CPT", "CUEFA\x1A");
    EXPECT_EQ(c.SwapIn(), 0);
    EXPECT_TRUE(std::filesystem::exists(user_ + "/VAREZAR/CUEFA007.CPT"));
    EXPECT_EQ(SaveOf(c), before);
    std::filesystem::remove(user_ + "/VAREZAR/CUEFA007.CPT");

    // No file: the first round's clubs and every match stay, the later lists empty.
    const std::set<int> first = SetOf(c.roundTeams[0]);
    const std::vector<uint8_t> matches = Layout().Matches(c.roundMatches[0]).Matches(c.roundMatches[1]).bytes;
    EXPECT_EQ(c.SwapIn(), 1);
    EXPECT_EQ(SetOf(c.roundTeams[0]), first);
    for (int r = 1; r < 6; ++r) {
        EXPECT_EQ(c.roundTeams[r].count, 64 >> r) << r;
        EXPECT_TRUE(SetOf(c.roundTeams[r]).empty()) << r;
    }
    EXPECT_EQ(Layout().Matches(c.roundMatches[0]).Matches(c.roundMatches[1]).bytes, matches);
    EXPECT_EQ(c.GetNumTeams(), 46);
    // Without chosen clubs there is nothing to start: 0, and nothing changes.
    c.roundTeams[2].data[0] = 901;
    c.entrantsValid = 0;
    EXPECT_EQ(c.SwapIn(), 0);
    EXPECT_EQ(c.roundTeams[2].data[0], 901);
}

// A second booking in another match of the cup is a one-match ban.
TEST(UEFACup, BookingsInSeparateMatchesBan) {
    EuroBench bench;
    CUEFACup c;
    g_currentCompetitionId = kCompUEFACup;
    CPlayer p(801);
    c.AddDisciplinaryPoints(&p, 1, 0);
    EXPECT_EQ(p.disciplinaryPoints[kCompUEFACup], 1);
    EXPECT_EQ(p.absenceState[kCompUEFACup], 0);
    c.AddDisciplinaryPoints(&p, 2, 0);   // two in one match: a sending-off, counted elsewhere
    EXPECT_EQ(p.disciplinaryPoints[kCompUEFACup], 1);
    c.AddDisciplinaryPoints(&p, 1, 0);
    EXPECT_EQ(p.disciplinaryPoints[kCompUEFACup], 0);
    EXPECT_EQ(p.absenceState[kCompUEFACup], 4);
    EXPECT_EQ(p.absenceMatches[kCompUEFACup], 2);
    c.OnSecondBooking(&p);
    EXPECT_EQ(p.absenceState[kCompUEFACup], 7);
    c.OnPlayerSentOff(&p);
    EXPECT_EQ(p.absenceState[kCompUEFACup], 2);
}

// The first round is drawn on its first match day and played that day;
// each later draw falls on the day after the last round's second legs, the
// final's set-up on the day after the semi-finals'.
TEST(UEFACup, TheDaysOfTheDraws) {
    EuroBench bench;
    CUEFACup c;
    c.InitFirstSeason();
    ASSERT_EQ(c.SetEuropeanCupEntrants(EuropeanCupLosers(c)), 1);
    const std::pair<CDate, int> steps[] = {{CDate(15, 9, 1997), 0}, {CDate(16, 9, 1997), 1}, {CDate(30, 9, 1997), 1},
                                           {CDate(1, 10, 1997), 2}, {CDate(9, 12, 1997), 3}, {CDate(10, 12, 1997), 4},
                                           {CDate(14, 4, 1998), 5}, {CDate(15, 4, 1998), 6}, {CDate(6, 5, 1998), 7}};
    CDate day = kSeasonStart;
    for (const auto& [until, state] : steps) {
        bench.Run(c, day, until);
        EXPECT_EQ(c.state, state) << until.day << "/" << until.month;
        day = until;
        day.NextDay();
    }
}
