// The preseason friendlies: each manager's booking on his screen, the
// matches on the four dates, the competition's answers and its record.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "competitions/preseason.h"
#include "frame/screen_seam.h"
#include "game/game_state.h"
#include "game/seams.h"
#include "test_util.h"
#include "test_world.h"
#include "world/manager.h"

namespace {
// Two managers (clubs 318 and 313) and the clubs they can play.
class PreseasonTest : public testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        testworld::Reset();
        const int16_t ids[] = {318, 313, 304, 344, 329, 340};
        for (int16_t id : ids) testworld::AddTeam(uint16_t(id), "Club");
        clubs = std::make_unique<testworld::MatchWorld>(ids, 6);
        for (int i : {0, 1}) {
            g_managers.Add(uint32_t(ids[i]));
            testworld::Team(uint16_t(ids[i]))->humanManager = uint32_t(i);
        }
        g_interactive = 1;
        SetScreenRunner([this](int id, void* data, int32_t&) {
            if (id != kPagePreseason) return 0;
            auto* page = static_cast<CPreseasonPage*>(data);
            Seen s;
            s.manager = page->managerIndex;
            s.opponents.assign(page->opponents, page->opponents + page->count);
            s.dates.assign(page->dates, page->dates + page->count);
            for (int j = 0; j < 4; ++j) s.friendlyDates.push_back(page->friendlyDates[j]);
            seen.push_back(s);
            if (size_t(page->managerIndex) >= bookings.size()) return kNoScreen;
            for (int j = 0; j < 4; ++j) {
                page->opponentId[j] = bookings[size_t(page->managerIndex)][size_t(j)].first;
                page->venueId[j] = bookings[size_t(page->managerIndex)][size_t(j)].second;
            }
            return int(kScreenContinue);
        });
    }
    void TearDown() override {
        InstallSeams();
        clubs.reset();
        ResetGameState();
    }
    int Day(const CDate& d) {
        g_currentDate = d;
        SetCurrentCompetition(kCompPreseason);
        g_currentCompetition = &p;
        const int played = p.ProcessDay(d);
        ClearCurrentCompetition();
        return played;
    }
    struct Seen {
        int manager;
        std::vector<uint16_t> opponents;
        std::vector<CDate> dates;
        std::vector<CDate> friendlyDates;
    };
    using Slots = std::vector<std::pair<uint16_t, uint16_t>>;   // opponent, ground
    std::vector<Slots> bookings;
    std::vector<Seen> seen;
    std::unique_ptr<testworld::MatchWorld> clubs;
    CPreseason p;
};
}  // namespace

TEST_F(PreseasonTest, EachManagerBooksSeeingTheBookingsBeforeHim) {
    // The first: a home friendly, a visit, a date without one, another home one.
    bookings = {{{304, 318}, {344, 344}, {0, 0}, {329, 318}}, {{304, 313}, {0, 0}, {0, 0}, {340, 340}}};
    EXPECT_EQ(Day(CDate(31, 7, 1997)), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].opponents.empty());
    EXPECT_TRUE(seen[0].friendlyDates[0] == CDate(1, 8, 1997));
    EXPECT_TRUE(seen[0].friendlyDates[3] == CDate(8, 8, 1997));
    EXPECT_EQ(seen[1].manager, 1);
    EXPECT_EQ(seen[1].opponents, (std::vector<uint16_t>{304, 344, 329}));
    ASSERT_EQ(seen[1].dates.size(), 3u);
    EXPECT_TRUE(seen[1].dates[1] == CDate(4, 8, 1997));
    EXPECT_TRUE(seen[1].dates[2] == CDate(8, 8, 1997));

    EXPECT_EQ(p.managerCount, 2);
    EXPECT_TRUE(p.IsArranged(0, 0));
    EXPECT_FALSE(p.IsArranged(0, 2));
    // At the opponent's ground the opponent is the home club.
    EXPECT_EQ(p.Friendly(0, 1)->homeTeamId, 344);
    EXPECT_EQ(p.Friendly(0, 1)->awayTeamId, 318);
    EXPECT_EQ(p.Friendly(0, 1)->venueTeamId, 344);
    EXPECT_EQ(p.Friendly(0, 0)->homeTeamId, 318);
    EXPECT_EQ(p.Friendly(0, 0)->venueTeamId, 318);
    // Clubs: each manager's own, then his opponents in date order.
    EXPECT_EQ(p.GetNumTeams(), 2 + 3 + 2);
    const int order[] = {318, 304, 344, 329, 313, 304, 340};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p.GetTeam(i), order[i]) << i;
    EXPECT_EQ(p.GetTeam(7), 0);
    EXPECT_EQ(p.HasTeam(340), 1);
    EXPECT_EQ(p.HasTeam(3311), 0);
    // The booking runs once a season.
    EXPECT_EQ(Day(CDate(1, 8, 1997)), 1);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PreseasonTest, FriendliesArePlayedOnTheirDatesAndCountForNothing) {
    bookings = {{{304, 318}, {344, 344}, {0, 0}, {329, 318}}, {{0, 0}, {0, 0}, {0, 0}, {340, 340}}};
    Day(CDate(31, 7, 1997));
    char name[32];
    CMatch* found = nullptr;
    EXPECT_EQ(p.FindMatch(&found, CDate(4, 8, 1997), 318, name, sizeof name), 1);
    EXPECT_EQ(found, p.Friendly(0, 1));
    EXPECT_STREQ(name, "Preparation");
    EXPECT_EQ(p.FindMatch(&found, CDate(4, 8, 1997), 318, name, 11), 0);   // "Preparation" does not fit
    EXPECT_EQ(p.PlaysOn(CDate(6, 8, 1997), 318), 0);
    EXPECT_EQ(p.PlaysOn(CDate(8, 8, 1997), 340), 1);

    EXPECT_EQ(Day(CDate(1, 8, 1997)), 1);
    const CMatch& first = *p.Friendly(0, 0);
    EXPECT_EQ(first.played, 1);
    EXPECT_NE(first.flags & 0x4000u, 0u);
    EXPECT_EQ(first.setUpArgs[0], 75);
    EXPECT_EQ(Day(CDate(2, 8, 1997)), 0);
    EXPECT_EQ(Day(CDate(6, 8, 1997)), 0);   // nobody booked the third date
    EXPECT_EQ(Day(CDate(8, 8, 1997)), 1);
    EXPECT_EQ(p.Friendly(1, 3)->played, 1);
    EXPECT_EQ(p.Friendly(1, 3)->setUpArgs[0], 90);
    EXPECT_EQ(p.Friendly(0, 1)->played, 0);   // its date was not processed
    // Played once: the day again plays nothing.
    EXPECT_EQ(Day(CDate(8, 8, 1997)), 0);

    // The figures count the played friendlies.
    const CMatch& last = *p.Friendly(1, 3);
    const int home = last.homeTeamId, away = last.awayTeamId;
    EXPECT_EQ(p.GetPlayed(home), 1);
    EXPECT_EQ(p.GetWon(home) + p.GetDrawn(home) + p.GetLost(home), 1);
    EXPECT_EQ(p.GetWon(home), p.GetLost(away));
    EXPECT_EQ(p.GetGoalsFor(home), last.homeGoals);
    EXPECT_EQ(p.GetGoalsAgainst(away), last.homeGoals);
    EXPECT_EQ(p.GetPlayed(318), 2);
    EXPECT_EQ(p.GetWinner(), 0);
    EXPECT_EQ(p.GetFinalPosition(318), 0);
}

// Nothing to book: no manager, a screen that cannot open, a run without screens.
TEST_F(PreseasonTest, NoBookingWithoutAManagersScreen) {
    bookings = {{{304, 318}, {0, 0}, {0, 0}, {0, 0}}};   // the second manager's screen does not open
    Day(CDate(31, 7, 1997));
    EXPECT_TRUE(p.IsArranged(0, 0));
    EXPECT_EQ(p.GetNumTeams(), 2 + 1);   // the second manager's club counts all the same
    EXPECT_EQ(p.GetTeam(2), 313);

    p.ClearFriendlies();
    seen.clear();
    g_interactive = 0;
    Day(CDate(31, 7, 1997));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(p.managerCount, 2);
    EXPECT_EQ(p.GetNumTeams(), 2);

    // No human manager: nothing is made, and the next day asks again.
    p.ClearFriendlies();
    g_managers.Clear();
    EXPECT_EQ(Day(CDate(1, 8, 1997)), 0);
    EXPECT_EQ(p.managerCount, 0);
    EXPECT_EQ(p.GetNumTeams(), 0);
    g_managers.Add(318);
    g_interactive = 1;
    Day(CDate(2, 8, 1997));
    EXPECT_EQ(p.managerCount, 1);
}

TEST_F(PreseasonTest, Answers) {
    char buffer[16];
    EXPECT_STREQ(p.GetName(), "Preseason");
    EXPECT_STREQ(p.GetShortName(buffer, sizeof buffer), "Preseason");
    EXPECT_EQ(p.GetName(buffer, 9), nullptr);
    EXPECT_EQ(p.IsMatchDay(CDate(4, 8, 1997)), 1);
    EXPECT_EQ(p.IsMatchDay(CDate(5, 8, 1997)), 0);
    EXPECT_EQ(p.GetRoundName(0, CDate(4, 8, 1997), buffer, sizeof buffer), nullptr);   // nothing arranged yet
    Day(CDate(31, 7, 1997));
    EXPECT_STREQ(p.GetRoundName(0, CDate(4, 8, 1997), buffer, sizeof buffer), "Preparation");
    EXPECT_EQ(p.GetRoundName(1, CDate(4, 8, 1997), buffer, sizeof buffer), nullptr);
    EXPECT_STREQ(p.GetPositionName(0), "Preparation");
    EXPECT_STREQ(p.GetPositionName(1), "N.A.");
    EXPECT_EQ(p.GetNumDates(), 4);
    EXPECT_EQ(p.GetDate(4), nullptr);
    CDate d;
    EXPECT_TRUE(*p.GetFirstDate(&d) == CDate(1, 8, 1997));
    EXPECT_TRUE(*p.GetLastDate(&d) == CDate(8, 8, 1997));
    EXPECT_EQ(p.IsNonEUCountry(62), 0);
}

TEST_F(PreseasonTest, RecordRoundTrip) {
    bookings = {{{304, 318}, {344, 344}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}, {340, 340}}};
    Day(CDate(1, 8, 1997));   // books and plays the first date
    const std::vector<uint8_t> bytes = Record([&](CDataWriter& w) { return p.Save(w); });
    ASSERT_GT(bytes.size(), 9u);
    EXPECT_EQ(std::memcmp(bytes.data(), "PRET\x1A", 5), 0);
    EXPECT_EQ(bytes[5], 2);   // two managers
    EXPECT_EQ(bytes[9] | bytes[10] << 8, 318);
    EXPECT_EQ(bytes.back(), 1);   // the second manager's fourth friendly is arranged

    CPreseason q;
    CDataReader r;
    r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
    ASSERT_EQ(q.Load(r), 1);
    EXPECT_EQ(r.cursor, r.data + bytes.size());
    EXPECT_EQ(q.managerCount, 2);
    EXPECT_TRUE(q.IsArranged(0, 1));
    EXPECT_TRUE(q.IsArranged(1, 3));
    EXPECT_FALSE(q.IsArranged(1, 0));
    EXPECT_EQ(q.Friendly(0, 0)->played, 1);
    EXPECT_EQ(q.Friendly(0, 0)->homeGoals, p.Friendly(0, 0)->homeGoals);
    EXPECT_EQ(Record([&](CDataWriter& w) { return q.Save(w); }), bytes);

    // Refused records leave the preseason as it was, the cursor at the start.
    std::vector<uint8_t> wrongKey = bytes, huge = bytes, shortRecord(bytes.begin(), bytes.end() - 3);
    wrongKey[0] = 'Q';
    huge[8] = 0x7f;   // a count no record can hold
    for (const auto* b : {&wrongKey, &huge, &shortRecord}) {
        r.OpenMemory(b->data(), uint32_t(b->size()));
        EXPECT_EQ(q.Load(r), 0);
        EXPECT_EQ(r.cursor, r.data);
        EXPECT_EQ(q.managerCount, 2);
        EXPECT_TRUE(q.IsArranged(1, 3));
    }
    // Before anything is arranged the record is its key, no managers and the dates.
    CPreseason fresh;
    const std::vector<uint8_t> empty = Record([&](CDataWriter& w) { return fresh.Save(w); });
    EXPECT_EQ(empty.size(), 5u + 4u + 16u);
    // Out in its file, the friendlies cannot be written.
    q.ResetArrays(1);
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    EXPECT_EQ(q.Save(w), 0);
}
