// The Cup Winners' Cup: its built-in first season, the entrant selection and
// the holder's stand-in, the seeded first-round draw, a whole cup with its
// final at a neutral ground, and its state record.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../platform/temp_roots.h"
#include "competitions/cup_winners.h"
#include "euro_test_util.h"
#include "test_util.h"

using eurotest::EuroBench;

namespace {
const CDate kSeasonStart(1, 9, 1997), kSeasonEnd(14, 5, 1998);

std::vector<uint8_t> SaveOf(CCompetition& c) {
    return Record([&](CDataWriter& w) { return c.Save(w); });
}

std::set<int> SetOf(const CDynArray<int16_t>& list) {
    std::set<int> s;
    for (int16_t t : list)
        if (t) s.insert(t);
    return s;
}

bool Seeded(int team) {
    static const std::set<int> countries = {36, 22, 24, 2, 27, 47, 30, 55, 26, 5, 50, 12, 18, 53, 44, 48};
    return countries.count(complink::TeamCountry(team)) != 0;
}
}  // namespace

TEST(CupWinnersCup, BuiltInFirstSeason) {
    EuroBench bench;
    CCupWinnersCup c;
    ASSERT_EQ(c.InitFirstSeason(), 1);
    EXPECT_EQ(c.state, CCupWinnersCup::kNotDrawn);
    EXPECT_EQ(c.entrantsValid, 1);
    EXPECT_STREQ(c.GetName(), "Cup Winners' Cup");
    EXPECT_STREQ(c.GetShortName(), "C. Winners'");
    EXPECT_EQ(c.englishEntrant, 312);
    EXPECT_EQ(c.holder, 1106);
    const std::vector<int> group1 = {221, 19, 514, 412, 803, 606, 1005};
    const std::vector<int> group2 = {1302, 1153, 755, 856, 1202, 955, 1357, 1453};
    EXPECT_EQ(std::vector<int>(c.group1Entrants.begin(), c.group1Entrants.end()), group1);
    EXPECT_EQ(std::vector<int>(c.group2Entrants.begin(), c.group2Entrants.end()), group2);
    EXPECT_EQ(c.GetNumTeams(), 17);
    EXPECT_EQ(c.GetTeam(0), 312);
    EXPECT_EQ(c.GetTeam(1), 221);
    EXPECT_EQ(c.GetTeam(8), 1302);
    EXPECT_EQ(c.GetTeam(16), 1106);
    EXPECT_EQ(c.GetTeam(17), 0);
    EXPECT_EQ(c.HasTeam(1106), 1);
    EXPECT_EQ(c.HasTeam(1051), 0);   // placed straight into the first round
    EXPECT_EQ(c.roundTeams[0].data[0], 1051);
    EXPECT_EQ(c.roundTeams[0].data[14], 1853);
    EXPECT_EQ(c.roundTeams[0].data[15], 0);
    EXPECT_EQ(c.seedingCountries.count, 16);

    EXPECT_EQ(c.GetNumDates(), 9);
    const CDate dates[9] = {CDate(18, 9, 1997), CDate(2, 10, 1997), CDate(23, 10, 1997), CDate(6, 11, 1997), CDate(5, 3, 1998),
                            CDate(19, 3, 1998), CDate(2, 4, 1998),  CDate(16, 4, 1998), CDate(13, 5, 1998)};
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(*c.GetDate(i) == dates[i]) << i;
    EXPECT_EQ(c.GetDate(9), nullptr);
    char name[32];
    const std::pair<CDate, const char*> names[] = {{CDate(18, 9, 1997), "1/16 Final - 1st"},
                                                   {CDate(6, 11, 1997), "1/8 Final - 2nd"},
                                                   {CDate(16, 4, 1998), "Semifinals - 2nd"},
                                                   {CDate(13, 5, 1998), "Final"},
                                                   {CDate(1, 1, 1998), "Round 1 - 1st"}};
    for (const auto& [day, text] : names) {
        ASSERT_NE(c.GetRoundName(0, day, name, sizeof name), nullptr);
        EXPECT_STREQ(name, text);
    }
    // An outsider is reported out in the first round; no runner-up before the end.
    EXPECT_EQ(c.GetFinalPosition(4242), 5);
    EXPECT_STREQ(c.GetPositionName(5), "1/16 Final");
    EXPECT_STREQ(c.GetPositionName(6), "Round 1");
    EXPECT_EQ(c.GetRunnerUp(), 0);
    // No team while the selection is incomplete.
    c.entrantsValid = 0;
    EXPECT_EQ(c.GetTeam(0), 0);
    EXPECT_EQ(c.HasTeam(312), 0);
}

// The selection: fifteen clubs straight into the first round, seven and
// eight of the two groups, the holder or a club of country 54 for it.
TEST(CupWinnersCup, EntrantSelection) {
    EuroBench bench;
    const std::vector<int> c54 = EuroBench::ClubsOf(54);
    struct Case {
        const char* what;
        int holder;
        bool holderEnters;
    };
    const Case cases[] = {{"no holder", 0, false}, {"a holder", 1202, true}, {"the holder is the English club", 312, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (unsigned seed : {3u, 4u}) {
            plat::SRand(seed);
            CCupWinnersCup c;
            ASSERT_EQ(c.SelectEntrants(312, k.holder, CTeamList()), 1);
            EXPECT_EQ(c.group1Entrants.count, 7);
            EXPECT_EQ(c.group2Entrants.count, 8);
            EXPECT_EQ(c.holderCandidate, k.holder);
            if (k.holderEnters) {
                EXPECT_EQ(c.holder, k.holder);
            } else {
                EXPECT_EQ(complink::TeamCountry(c.holder), 54);
                EXPECT_TRUE(IsFixedEuropeanTeam(c.holder));
            }
            std::set<int> countries1, countries2;
            for (int16_t t : c.group1Entrants) countries1.insert(complink::TeamCountry(t));
            for (int16_t t : c.group2Entrants) countries2.insert(complink::TeamCountry(t));
            EXPECT_EQ(countries1.size(), 7u);
            EXPECT_EQ(countries2.size(), 8u);
            std::multiset<int> all(c.roundTeams[0].begin(), c.roundTeams[0].begin() + 15);
            all.insert(c.group1Entrants.begin(), c.group1Entrants.end());
            all.insert(c.group2Entrants.begin(), c.group2Entrants.end());
            all.insert(c.englishEntrant);
            all.insert(c.holder);
            EXPECT_EQ(all.size(), 32u);
            for (int t : all) EXPECT_EQ(all.count(t), 1u) << t;
        }
    }
    // With no club of country 54 left, any club of the third group stands in.
    CTeamList taken;
    for (int t : c54) taken.Add(t);
    CCupWinnersCup c;
    EXPECT_EQ(c.SelectEntrants(312, 0, taken), 1);
    EXPECT_NE(c.holder, 0);
    EXPECT_NE(complink::TeamCountry(c.holder), 54);
    EXPECT_FALSE(bench.log.empty());
}

// Over many seeds: each seeded club in a tie of its own while there are
// empty ties; every club once; each later round of the last one's winners.
TEST(CupWinnersCup, DrawsAndAWholeCup) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        EuroBench bench(seed);
        plat::SRand(seed);
        CCupWinnersCup c;
        c.InitFirstSeason();
        bench.Run(c, kSeasonStart, CDate(18, 9, 1997));
        ASSERT_EQ(c.state, 1);
        int seededTies = 0;
        std::set<int> placed;
        for (int k = 0; k < 16; ++k) {
            const CMatch& m = c.roundMatches[0].data[k];
            // The English club and the fifteen of the two groups: one a tie.
            EXPECT_EQ(Seeded(m.homeTeamId) + Seeded(m.awayTeamId), 1);
            seededTies += Seeded(m.homeTeamId) + Seeded(m.awayTeamId);
            EXPECT_TRUE(placed.insert(m.homeTeamId).second);
            EXPECT_TRUE(placed.insert(m.awayTeamId).second);
        }
        EXPECT_EQ(seededTies, 16);
        EXPECT_EQ(placed.size(), 32u);
        EXPECT_EQ(placed, SetOf(c.roundTeams[0]));
        EXPECT_EQ(bench.titles.at(0), "CUP WINNERS' CUP");
        EXPECT_EQ(cuptest::PagesOf(bench.pages, kPageCupDraw)[0].subtitle, "1/16 FINAL");

        bench.Run(c, CDate(19, 9, 1997), kSeasonEnd);
        ASSERT_EQ(c.state, CCupWinnersCup::kFinished);
        const int sizes[5] = {32, 16, 8, 4, 2};
        for (int r = 0; r < 4; ++r) {
            const int n = sizes[r] / 2;
            for (int k = 0; k < n; ++k) {
                const CMatch& second = c.roundMatches[r].data[n + k];
                ASSERT_EQ(second.played, 1);
                // Winners keep their tie's place.
                EXPECT_EQ(c.roundTeams[r + 1].data[k], second.GetWinner() == 1 ? second.homeTeamId : second.awayTeamId);
            }
        }
        // Each leg's gate and flags: the round's kept value and bit, the leg, the European mark.
        const int32_t kGate[4] = {75, 80, 85, 90};
        const uint32_t kRoundBit[4] = {0x200, 0x400, 0x800, 0x1000};
        for (int r = 0; r < 4; ++r) {
            const int n = sizes[r] / 2;
            for (int i = 0; i < 2 * n; ++i) {
                const CMatch& m = c.roundMatches[r].data[i];
                EXPECT_EQ(m.flags, kRoundBit[r] | (i < n ? 0x1u : 0x2u) | 0x80000u) << r << " " << i;
                EXPECT_EQ(std::vector<int32_t>(m.setUpArgs, m.setUpArgs + 4),
                          (std::vector<int32_t>{kGate[r], -1, -1, -1}))
                    << r << " " << i;
            }
        }
        const CMatch& f = c.roundMatches[4].data[0];
        EXPECT_EQ(f.flags, 0x82000u);
        EXPECT_EQ(std::vector<int32_t>(f.setUpArgs, f.setUpArgs + 4), (std::vector<int32_t>{100, 50, 50, 100}));
        EXPECT_EQ(f.played, 1);
        EXPECT_NE(f.venueTeamId, f.homeTeamId);
        EXPECT_NE(f.venueTeamId, f.awayTeamId);
        EXPECT_GE(complink::TeamCapacity(f.venueTeamId), 60000);
        EXPECT_TRUE(IsEuropeanCountry(complink::TeamCountry(f.venueTeamId)));
        EXPECT_EQ(f.setUpArgs[1], 50);
        EXPECT_EQ(f.setUpArgs[2], 50);
        EXPECT_EQ(c.GetRunnerUp() + c.winner, f.homeTeamId + f.awayTeamId);
        EXPECT_EQ(c.GetFinalPosition(c.winner), 0);
        EXPECT_EQ(c.GetFinalPosition(c.GetRunnerUp()), 1);
        EXPECT_EQ(c.GetRoundsReached(c.winner), 4);
        for (int k = 0; k < 16; ++k) {
            const CMatch& second = c.roundMatches[0].data[16 + k];
            const int loser = second.GetWinner() == 1 ? second.awayTeamId : second.homeTeamId;
            EXPECT_EQ(c.GetRoundsReached(loser), 0);
            EXPECT_EQ(c.GetFinalPosition(loser), 5);
        }
        EXPECT_EQ(cuptest::PagesOf(bench.pages, kPageChampion).size(), 1u);
    }
}

// A final whose every big ground is a finalist's, and a world without one:
// still a neutral ground, and the search ends.
TEST(CupWinnersCup, TheFinalsGroundWhenNoneIsBigEnough) {
    EuroBench bench;
    for (uint32_t id = 1; id < g_world.slotCount; ++id)
        if (CTeam* t = g_world.handles[id] ? g_world.handles[id]->team : nullptr) t->seats = 30000;
    EuroBench::Team(801)->seats = 70000;
    const int venue = euro::DrawFinalVenue("Cup", 801, 501, true, 10000);
    EXPECT_NE(venue, 801);
    EXPECT_NE(venue, 501);
    EXPECT_TRUE(IsEuropeanCountry(complink::TeamCountry(venue)));
    // Without the room rule giving way: the biggest ground that is no finalist's.
    EuroBench::Team(802)->seats = 50000;
    EXPECT_EQ(euro::DrawFinalVenue("Cup", 801, 501, true, 0), 802);
    EXPECT_FALSE(bench.log.empty());
    // A finalist's ground of room enough will do where finalists may play at home.
    EXPECT_EQ(euro::DrawFinalVenue("Cup", 801, 501, false, 0), 801);
}

// The final's ground is drawn from every club of a European country in the
// world's order (by slot), and only after 10,000 draws that met too small a
// ground, a finalist's or not, does any ground that is not a finalist's do.
TEST(CupWinnersCup, TheFinalsGroundInWorldOrderAndItsDrawCount) {
    struct FinalOnly : CCupWinnersCup {
        using CCupWinnersCup::SetUpFinal;
    };
    struct Case {
        bool bigGrounds;  // two grounds of room, a later country's club before an earlier one's
        unsigned seed;
    } cases[] = {{true, 1}, {true, 2}, {true, 3}, {true, 4}, {true, 5}, {false, 1}, {false, 2}, {false, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.bigGrounds << " " << k.seed);
        EuroBench bench;
        std::vector<int> world;
        for (uint32_t id = 1; id < g_world.slotCount && id <= 9901; ++id) {
            CTeam* t = g_world.handles[id] ? g_world.handles[id]->team : nullptr;
            if (!t) continue;
            t->seats = 30000;
            if (IsEuropeanCountry(t->country)) world.push_back(int(id));
        }
        ASSERT_GT(world.size(), 100u);
        const int home = world[3], away = world[world.size() / 2];
        if (k.bigGrounds) {
            // The first club whose country comes after a later club's.
            int a = 0, b = 0;
            for (size_t i = 0; i < world.size() && !a; ++i)
                for (size_t j = world.size() - 1; j > i + 20 && !a; --j)
                    if (EuroBench::Team(world[i])->country > EuroBench::Team(world[j])->country &&
                        world[i] != home && world[i] != away && world[j] != home && world[j] != away) {
                        a = world[i];
                        b = world[j];
                    }
            ASSERT_NE(a, 0);
            EuroBench::Team(a)->seats = EuroBench::Team(b)->seats = 70000;
        } else {
            EuroBench::Team(home)->seats = 70000;  // room, but a finalist's
        }
        auto room = [](int club) { return complink::TeamCapacity(club) >= 60000; };
        plat::SRand(k.seed);
        int expected = 0, misses = 0;
        for (;;) {
            const int club = world[size_t(plat::RandBelow(int(world.size())))];
            const bool finalist = club == home || club == away;
            if (misses >= 10000) {
                if (finalist) continue;
                expected = club;
                break;
            }
            if (room(club) && !finalist) {
                expected = club;
                break;
            }
            if (!room(club)) ++misses;
        }
        const int nextDraw = plat::Rand();

        FinalOnly c;
        c.InitFirstSeason();
        c.roundTeams[4].data[0] = int16_t(home);
        c.roundTeams[4].data[1] = int16_t(away);
        plat::SRand(k.seed);
        c.SetUpFinal(true, euro::kMaxVenueDraws);
        EXPECT_EQ(c.roundMatches[4].data[0].venueTeamId, expected);
        EXPECT_EQ(plat::Rand(), nextDraw);
        EXPECT_EQ(c.state, CCupWinnersCup::kFinalSetUp);
    }
}

class CupWinnersCupRecord : public TempRoots {
protected:
    // A first season up to the 1/8 final's first legs played (state 2).
    static void PlayTo23October(EuroBench& bench, CCupWinnersCup& c) {
        c.InitFirstSeason();
        bench.Run(c, kSeasonStart, CDate(23, 10, 1997));
        ASSERT_EQ(c.state, 2);
    }
};

TEST_F(CupWinnersCupRecord, RoundTripsMidRound) {
    EuroBench bench;
    CCupWinnersCup c;
    ASSERT_NO_FATAL_FAILURE(PlayTo23October(bench, c));
    const std::vector<uint8_t> bytes = SaveOf(c);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), std::string("RECOPA\x1A"));
    EXPECT_EQ(bytes[7], 3);   // state 2
    EXPECT_EQ(bytes[8], 1);
    EXPECT_EQ(bytes[9] | bytes[10] << 8, 312);
    EXPECT_EQ(bytes[11] | bytes[12] << 8, 1106);

    CCupWinnersCup fresh;
    fresh.InitFirstSeason();
    const uint32_t seed = plat::RandState();
    for (int twice = 0; twice < 2; ++twice) {
        CDataReader r;
        ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
        ASSERT_EQ(fresh.Load(r), 1);
        EXPECT_EQ(r.Remaining(), 0u);
        EXPECT_EQ(SaveOf(fresh), bytes);
    }
    EXPECT_EQ(plat::RandState(), seed);
    EXPECT_EQ(fresh.state, 2);
    EXPECT_EQ(fresh.holder, 1106);
    EXPECT_TRUE(*fresh.GetDate(8) == CDate(13, 5, 1998));

    for (int s = 0; s <= 6; ++s) {
        CCupWinnersCup k;
        k.InitFirstSeason();
        k.state = s;
        const std::vector<uint8_t> b = SaveOf(k);
        EXPECT_EQ(b[7], s == 0 ? 0 : s + 1) << s;
        CCupWinnersCup back;
        back.InitFirstSeason();
        CDataReader kr;
        kr.OpenMemory(b.data(), b.size());
        ASSERT_EQ(back.Load(kr), 1);
        EXPECT_EQ(back.state, s);
    }
    const std::vector<uint8_t> untouched = SaveOf(fresh);
    for (int cut : {0, 6, int(bytes.size()) / 3, int(bytes.size()) - 1}) {
        std::vector<uint8_t> bad = bytes;
        if (cut == 0) bad[3] = 'X';
        else if (cut == 6) bad[6] = 0x1B;
        else bad.resize(size_t(cut));
        CDataReader b;
        b.OpenMemory(bad.data(), bad.size());
        EXPECT_EQ(fresh.Load(b), 0) << cut;
        EXPECT_EQ(b.Position(), 0u) << cut;
        EXPECT_EQ(SaveOf(fresh), untouched) << cut;
    }
}

// The record field by field against its layout.
TEST_F(CupWinnersCupRecord, FieldsAtTheirOffsets) {
    EuroBench bench;
    CCupWinnersCup c;
    ASSERT_NO_FATAL_FAILURE(PlayTo23October(bench, c));
    c.holderCandidate = 2345;
    c.winner = 1234;
    Layout l;
    l.Key("RECOPA").U8(3).U8(1);   // state 2, the entrants valid
    l.U16(312).U16(1106).U16(2345).List16(c.seedingCountries).List16(c.group1Entrants).List16(c.group2Entrants);
    const int clubs[5] = {32, 16, 8, 4, 2};
    for (int r = 0; r < 4; ++r) {
        ASSERT_EQ(c.roundTeams[r].count, clubs[r]);
        ASSERT_EQ(c.roundMatches[r].count, clubs[r]);
        l.Entries(c.roundTeams[r]).Matches(c.roundMatches[r]).Date(c.firstDate[r]).Date(c.secondDate[r]);
    }
    ASSERT_EQ(c.roundTeams[4].count, 2);
    l.Entries(c.roundTeams[4]).Match(c.roundMatches[4].data[0]).Date(CDate(13, 5, 1998)).U16(1234);
    const std::vector<uint8_t> bytes = SaveOf(c);
    ASSERT_EQ(bytes.size(), l.bytes.size());
    EXPECT_EQ(FirstDifference(bytes, l.bytes), bytes.size());
}

TEST_F(CupWinnersCupRecord, StateFile) {
    EuroBench bench;
    CCupWinnersCup c;
    c.InitFirstSeason();
    bench.Run(c, kSeasonStart, CDate(7, 11, 1997));
    ASSERT_EQ(SetOf(c.roundTeams[2]).size(), 8u);
    const std::vector<uint8_t> before = SaveOf(c);
    ASSERT_EQ(c.SwapOut(), 1);
    EXPECT_FALSE(c.HaveRounds());
    EXPECT_EQ(c.GetDate(0)->year, 0);
    ASSERT_EQ(c.SwapIn(), 1);
    EXPECT_EQ(SaveOf(c), before);
    EXPECT_FALSE(std::filesystem::exists(user_ + "/VAREZAR/RECOP008.CPT"));
    // No file: the later rounds' lists start empty, the first round's clubs stay.
    const std::set<int> first = SetOf(c.roundTeams[0]);
    const std::vector<uint8_t> matches = Layout().Matches(c.roundMatches[0]).Matches(c.roundMatches[1]).bytes;
    EXPECT_EQ(c.SwapIn(), 1);
    EXPECT_EQ(SetOf(c.roundTeams[0]), first);
    for (int r = 1; r < 5; ++r) EXPECT_TRUE(SetOf(c.roundTeams[r]).empty()) << r;
    EXPECT_EQ(Layout().Matches(c.roundMatches[0]).Matches(c.roundMatches[1]).bytes, matches);
}

// With more seeded clubs than ties the ones left over are placed like the
// others; the final is set up on the semi-finals' second-leg day.
TEST(CupWinnersCup, MoreSeededClubsThanTiesAndTheFinalsDay) {
    EuroBench bench;
    CCupWinnersCup c;
    c.InitFirstSeason();
    // Fifteen more clubs of seeded countries in place of the direct ones.
    int n = 0;
    for (int country : {36, 22, 24})
        for (int t : EuroBench::ClubsOf(country))
            if (n < 15 && !c.HasTeam(t)) c.roundTeams[0].data[n++] = int16_t(t);
    bench.Run(c, kSeasonStart, CDate(18, 9, 1997));
    ASSERT_EQ(c.state, 1);
    std::set<int> placed;
    for (int k = 0; k < 16; ++k) {
        const CMatch& m = c.roundMatches[0].data[k];
        EXPECT_GE(Seeded(m.homeTeamId) + Seeded(m.awayTeamId), 1);
        placed.insert(m.homeTeamId);
        placed.insert(m.awayTeamId);
    }
    EXPECT_EQ(placed, SetOf(c.roundTeams[0]));
    EXPECT_EQ(placed.size(), 32u);
    bench.Run(c, CDate(19, 9, 1997), CDate(15, 4, 1998));
    EXPECT_EQ(c.state, 4);
    bench.Day(c, CDate(16, 4, 1998));
    EXPECT_EQ(c.state, CCupWinnersCup::kFinalSetUp);
    EXPECT_NE(c.roundMatches[4].data[0].venueTeamId, 0);
}
