// The Charity Shield and the Intercontinental Cup: their one match, the
// results a shoot-out gives, the gate and TV money, and their state records.
#include <gtest/gtest.h>

#include "../platform/temp_roots.h"
#include "competitions/cup_one_match.h"
#include "cup_test_util.h"
#include "test_util.h"

using cuptest::CupBench;
using cuptest::Outcome;

namespace {
// Returns the bytes Save writes, so that two cup states can be compared as plain vectors. The
// round-trip checks below rest on this: equal vectors mean that everything the record holds
// survived.
std::vector<uint8_t> SaveOf(CCompetition& c) {
    return Record([&](CDataWriter& w) { return c.Save(w); });
}
}  // namespace

// The cups are only constructed here, never played, so every answer comes from the first-season
// set-up. The world is reset first, because the constructors run against the shared test world.
TEST(OneMatchCups, FirstSeasonAndAnswers) {
    testworld::Reset();
    CCharityShield charity;
    CIntercontinentalCup inter;
    struct Case {
        COneMatchCup* cup;
        const char* name;
        const char* shortName;
        int home, away;
        CDate date;
        uint16_t venue;
    };
    // Each venue id differs from both club ids in its row, which makes these neutral grounds. Both
    // rows run through the same checks by way of the base class pointer.
    const Case cases[] = {{&charity, "Charity Shield", "Charity", 303, 312, CDate(3, 8, 1997), 9956},
                          {&inter, "Intercontinental Cup", "Interc. Cup", 401, 2809, CDate(2, 12, 1997), 9902}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        COneMatchCup& c = *k.cup;
        EXPECT_STREQ(c.GetName(), k.name);
        EXPECT_STREQ(c.GetShortName(), k.shortName);
        ASSERT_NE(c.match, nullptr);
        EXPECT_EQ(c.match->homeTeamId, k.home);
        EXPECT_EQ(c.match->awayTeamId, k.away);
        EXPECT_EQ(c.match->venueTeamId, k.venue);
        EXPECT_EQ(c.match->played, 0);
        EXPECT_TRUE(c.date == k.date);
        EXPECT_EQ(c.IsMatchDay(k.date), 1);
        EXPECT_EQ(c.GetNumTeams(), 2);
        EXPECT_EQ(c.GetTeam(0), k.home);
        EXPECT_EQ(c.GetTeam(1), k.away);
        // Valid indexes are 0 and 1; one past the end answers team id 0 instead of failing.
        EXPECT_EQ(c.GetTeam(2), 0);
        EXPECT_EQ(c.HasTeam(k.away), 1);
        // The two clubs share the single group 0, so the same club asked for in group 1 is not
        // found.
        EXPECT_EQ(c.IsTeamInGroup(0, k.home), 1);
        EXPECT_EQ(c.IsTeamInGroup(1, k.home), 0);
        EXPECT_EQ(c.IsNonEUCountry(62), 0);
        EXPECT_EQ(c.GetNumDates(), 1);
        EXPECT_EQ(c.GetDate(0), &c.date);
        EXPECT_EQ(c.GetDate(1), nullptr);
        char name[8];
        EXPECT_EQ(c.GetRoundName(0, k.date, name, 5), nullptr);   // "Final" needs 6
        EXPECT_STREQ(c.GetRoundName(0, k.date, name, 6), "Final");
        EXPECT_EQ(c.GetRoundName(1, k.date, name, 6), nullptr);
        CMatch* m = nullptr;
        // One club id and the date are enough to find the match. The call also gets the name
        // buffer with its full size, so the short lengths tried above do not affect it.
        ASSERT_EQ(c.FindMatch(&m, k.date, k.home, name, sizeof name), 1);
        EXPECT_EQ(m, c.match.get());
        // The date is the real match day, so the 0 comes from the club alone: 4242 is neither
        // side.
        EXPECT_EQ(c.PlaysOn(k.date, 4242), 0);
        EXPECT_STREQ(c.GetPositionName(0), "Champion");
        EXPECT_STREQ(c.GetPositionName(1), "Runner-up");
        // Positions count from 0 for the champion, so 1 is also the answer for a club whose match
        // is still to come. It must not be read as a lost final.
        EXPECT_EQ(c.GetFinalPosition(k.home), 1);   // nothing decided yet
        EXPECT_EQ(c.GetPlayed(k.home), 0);
        CDate first, last;
        // Both date getters take the caller's object to fill and return a pointer, which is
        // dereferenced here for the comparison.
        EXPECT_TRUE(*c.GetFirstDate(&first) == k.date);
        EXPECT_TRUE(*c.GetLastDate(&last) == k.date);
    }
}

// A level match: straight to penalties at the Charity Shield, extra time and
// then penalties at the Intercontinental Cup, which counts it as drawn.
TEST(OneMatchCups, ALevelMatchGoesToPenalties) {
    // The loop index also serves as an expected value: 0 is the Charity Shield, which must leave
    // extraTimeIfLevel at 0, and 1 is the Intercontinental Cup, which must set it to 1.
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        CupBench bench;
        std::unique_ptr<COneMatchCup> cup;
        if (which == 0) cup = std::make_unique<CCharityShield>();
        else cup = std::make_unique<CIntercontinentalCup>();
        COneMatchCup& c = *cup;
        // The script supplies the result when the bench plays the match, so the checks inside it
        // see the match as the cup prepared it. With no other leg to count, otherLegHomeGoals must
        // hold 255 and not 0, which would read as a real score. The shoot-out ends 3-4, so the
        // away club takes the cup after a 1-1 draw.
        bench.Script([&](const CMatch& m, const CDate&) {
            Outcome o;
            o.home = o.away = 1;
            EXPECT_EQ(m.needsWinner, 1);
            EXPECT_EQ(m.extraTimeIfLevel, which);
            EXPECT_EQ(m.otherLegHomeGoals, 255);
            o.extraTime = which == 1;
            o.shootout = true;
            o.shootoutHome = 3;
            o.shootoutAway = 4;
            return o;
        });
        // Works on a copy, because AddDays changes the date in place and the cup's own date is
        // still needed for the match day itself.
        CDate before = c.date;
        before.AddDays(-1);
        EXPECT_EQ(bench.Day(c, before), 0);
        ASSERT_EQ(bench.Day(c, c.date), 1);
        const int home = c.match->homeTeamId, away = c.match->awayTeamId;
        EXPECT_EQ(c.winner, away);
        EXPECT_EQ(c.runnerUp, home);
        EXPECT_EQ(c.GetFinalPosition(away), 0);
        EXPECT_EQ(c.GetFinalPosition(home), 1);
        EXPECT_EQ(c.GetPlayed(home), 1);
        // Shoot-out goals stay out of the goal figures: the away club scored 1 in play and 4
        // penalties, and the answer is 1, not 5.
        EXPECT_EQ(c.GetGoalsFor(away), 1);
        EXPECT_EQ(c.GetGoalsAgainst(away), 1);
        // The same 1-1 with penalties is booked in two ways. At the Charity Shield the shoot-out
        // winner gets a win and the loser a defeat, with no draw for either. At the
        // Intercontinental Cup both clubs get a draw, although winner and runnerUp are set all the
        // same.
        if (which == 0) {
            EXPECT_EQ(c.GetWon(away), 1);
            EXPECT_EQ(c.GetLost(home), 1);
            EXPECT_EQ(c.GetDrawn(away) + c.GetDrawn(home), 0);
        } else {
            EXPECT_EQ(c.GetWon(away), 0);
            EXPECT_EQ(c.GetDrawn(away), 1);
            EXPECT_EQ(c.GetDrawn(home), 1);
        }
        const auto champions = cuptest::PagesOf(bench.pages, kPageChampion);
        ASSERT_EQ(champions.size(), 1u);
        EXPECT_EQ(champions[0].champion.shootout, 1);
        EXPECT_EQ(champions[0].champion.winner, away);
        // The human clubs had the match's TV money waiting.
        EXPECT_EQ(testworld::Team(uint16_t(home))->tvMoneyPerMatch, 0u);   // computer club records
        // Played once: the same day again does nothing.
        EXPECT_EQ(bench.Day(c, c.date), 0);
        // The bench keeps its pages from one day to the next, so a count still at 1 shows that the
        // second call announced no second champion.
        EXPECT_EQ(cuptest::PagesOf(bench.pages, kPageChampion).size(), 1u);
    }
}

// The 5000 ticket price is the cup's first set-up; the match day's own
// set-up then puts the neutral ground's 3000 in its place when a club is
// human-managed, and the fixed figures (1000) when neither is.
TEST(OneMatchCups, TicketPriceAndTvMoney) {
    for (bool human : {false, true}) {
        SCOPED_TRACE(human);
        CupBench bench;
        CCharityShield c;
        // A human club is marked in two places, the world's gate data and the team record. Both
        // are set before the day is played, since the match day's set-up is what picks the price.
        // Only 303 is changed, so 312 must end without TV money in both passes.
        if (human) {
            bench.World().clubs[303].gate.humanManaged = true;
            testworld::Team(303)->humanManager = 0;
        }
        bench.Day(c, c.date);
        ASSERT_EQ(c.match->played, 1);
        EXPECT_EQ(c.match->ticketPrice, human ? 3000 : 1000);
        EXPECT_EQ(testworld::Team(303)->tvMoneyPerMatch, human ? 37500000u : 0u);
        EXPECT_EQ(testworld::Team(312)->tvMoneyPerMatch, 0u);
        // The mask tests two bits together, 0x20000 and 0x1, and leaves the others free to differ.
        EXPECT_EQ(c.match->flags & 0x20001u, 0x20001u);
    }
}

TEST(OneMatchCups, IntercontinentalDiscipline) {
    testworld::Reset();
    CIntercontinentalCup c;
    // The handlers below receive the player but no competition, and the results are read from the
    // slot of this global's competition. It has to be set before each cup's calls, and it goes
    // back to 0 at the end so that later tests do not inherit it.
    g_currentCompetitionId = kCompIntercontinentalCup;
    CPlayer p(401);
    p.aggression = 99;
    // Repeating the call shows that the state neither grows with each sending-off nor varies
    // between calls, even at an aggression of 99.
    for (int i = 0; i < 20; ++i) {
        c.OnPlayerSentOff(&p);
        EXPECT_EQ(p.absenceState[kCompIntercontinentalCup], 2);   // always one match
    }
    c.OnSecondBooking(&p);
    EXPECT_EQ(p.absenceState[kCompIntercontinentalCup], 7);
    c.AddDisciplinaryPoints(&p, 3, 2);
    EXPECT_EQ(p.disciplinaryPoints[kCompIntercontinentalCup], 0);
    // The same player now collects points under the other cup, so the 0 above is the
    // Intercontinental Cup's own rule and not something about the player. Each competition has its
    // own slot.
    CCharityShield charity;
    g_currentCompetitionId = kCompCharityShield;
    charity.AddDisciplinaryPoints(&p, 1, 1);
    EXPECT_EQ(p.disciplinaryPoints[kCompCharityShield], 8);
    g_currentCompetitionId = 0;
}

// Supplies user_, the temporary root under which the swap files of this test are looked for.
class OneMatchRecord : public TempRoots {};

TEST_F(OneMatchRecord, RoundTripAndStateFile) {
    CupBench bench;
    CCharityShield charity;
    CIntercontinentalCup inter;
    // Only this cup is played, so the loop below covers one decided record and one whose match is
    // still open.
    bench.Day(charity, charity.date);
    // A card kept in the record: loading it twice must not give two.
    CMatchIncident* card = charity.match->incidents.AddSlot();
    card->kind = 1;
    card->teamId = 303;
    card->playerId = 12;
    struct Case {
        COneMatchCup* cup;
        const char* key;
        const char* file;
    };
    for (const Case& k : {Case{&charity, "CHARITY\x1A", "CHARI006.CPT"}, Case{&inter, "INTER\x1A", "INTER011.CPT"}}) {
        SCOPED_TRACE(k.file);
        COneMatchCup& c = *k.cup;
        const std::vector<uint8_t> bytes = SaveOf(c);
        // The closing 0x1A byte counts as part of the key: 8 bytes for CHARITY and 6 for INTER.
        // The home club's id follows directly, low byte first, so an id of 303 would be stored as
        // 0x2F, 0x01.
        const size_t keyLength = std::strlen(k.key);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + long(keyLength)), std::string(k.key));
        EXPECT_EQ(bytes[keyLength] | bytes[keyLength + 1] << 8, c.homeTeamId);
        // date, winner and runner-up close the record
        EXPECT_EQ(bytes[bytes.size() - 8], uint8_t(c.date.day));
        // Counted from the end, the date starts 8 bytes back and the winner 4 back, which leaves
        // the last two bytes for the runner-up.
        EXPECT_EQ(bytes[bytes.size() - 4] | bytes[bytes.size() - 3] << 8, c.winner);

        std::unique_ptr<COneMatchCup> fresh;
        if (&c == &charity) fresh = std::make_unique<CCharityShield>();
        else fresh = std::make_unique<CIntercontinentalCup>();
        CDataReader r;
        r.OpenMemory(bytes.data(), bytes.size());
        ASSERT_EQ(fresh->Load(r), 1);
        EXPECT_EQ(SaveOf(*fresh), bytes);
        // A new reader is needed because the first one has moved past the record. The target stays
        // the same object, now already filled, so that leftovers from the first load would show.
        CDataReader again;
        again.OpenMemory(bytes.data(), bytes.size());
        ASSERT_EQ(fresh->Load(again), 1);
        EXPECT_EQ(SaveOf(*fresh), bytes);
        EXPECT_EQ(fresh->match->incidents.count, c.match->incidents.count);
        // The other cup's record and a short one are refused, the cursor kept.
        COneMatchCup& other = &c == &charity ? static_cast<COneMatchCup&>(inter) : charity;
        CDataReader foreign;
        foreign.OpenMemory(bytes.data(), bytes.size());
        EXPECT_EQ(other.Load(foreign), 0);
        EXPECT_EQ(foreign.Position(), 0u);
        CDataReader shortOne;
        shortOne.OpenMemory(bytes.data(), bytes.size() - 1);
        EXPECT_EQ(fresh->Load(shortOne), 0);
        EXPECT_EQ(shortOne.Position(), 0u);

        // Out to the state file and back; swapped out it has no match and
        // answers as without one.
        const std::string file = user_ + "/VAREZAR/" + k.file;
        EXPECT_EQ(c.SwapIn(), 1);   // no file: nothing changes
        ASSERT_EQ(c.SwapOut(), 1);
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(c.match, nullptr);
        EXPECT_EQ(c.GetTeam(0), 0);
        EXPECT_EQ(c.ProcessDay(c.date), 0);
        // With the match already out, a second swap is refused, and so is Save below. The good
        // state file is therefore not replaced by an empty record.
        EXPECT_EQ(c.SwapOut(), 0);
        CDataWriter w;
        w.OpenMemory();
        EXPECT_EQ(c.Save(w), 0);
        // Reading the state back also uses up the file, so a later SwapIn finds none and leaves
        // the cup as it is.
        ASSERT_EQ(c.SwapIn(), 1);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(SaveOf(c), bytes);
        // A damaged file is refused and kept.
        Put(file, std::string(k.key) + "\x01");
        // The file holds the right key and then a single byte, so it is the missing rest of the
        // record that gets it refused.
        EXPECT_EQ(c.SwapIn(), 0);
        EXPECT_TRUE(std::filesystem::exists(file));
        std::filesystem::remove(file);
    }
}
