/*
 * Tests the news lists: adding and dropping items, counting and finding them by group, club and
 * competition, turning them into sentences, saving them, and passing this week's list on to last
 * week. An item stores only numbers, and its text is built when it is asked for, from the player
 * index, the clubs and the current week. The week and the player number together choose the
 * wording, so the text tests set g_weekOfSeason before they format anything.
 */
#include "world/news.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/datafile.h"
#include "players_fixture.h"
#include "world/competitionlink.h"

namespace {

class NewsTest : public pt::MiniWorld {
protected:
    void SetUp() override {
        // The base has to build the world first, as the teams and players below are added to it.
        MiniWorld::SetUp();
        AddTeam(10);  // "Club 10"
        AddTeam(20);
        AddPlayer(Team(10), 7, 2, 10, 60);  // "P7"
        AddPlayer(Team(10), 10, 2, 10, 60);
        CPlayer* outsider = AddPlayer(Team(20), 11, 2, 10, 60);
        outsider->outsideClubName = const_cast<char*>("FC Tarvessa");
    }
    void TearDown() override {
        // The name is a string literal that nobody may free or change, so it is taken off the
        // player while the index still has him and before the base clears the world.
        g_playerIndex.GetPlayer(11)->outsideClubName = nullptr;
        MiniWorld::TearDown();
    }
    static CTeam* Team(uint32_t id) { return g_world.GetTeamHandle(id)->GetTeam(); }
    // The two values depend on the kind: a transfer has its seasons in the first, an injury has
    // the injury and then the weeks, and a ban has its matches in the second. 0xFFFF stands for no
    // second club.
    static CNewsItem Item(int32_t kind, uint32_t player, uint16_t first, uint16_t second, float fee = 0,
                          uint32_t second_club = 0xFFFF) {
        CNewsItem it;
        it.kind = kind;
        it.club = 10;
        it.secondClub = second_club;
        it.player = player;
        it.firstValue = first;
        it.secondValue = second;
        it.fee = fee;
        return it;
    }
    static std::string Short(const CNewsItem& it) {
        char b[256];
        // The text is copied into the string before the local buffer goes away.
        return it.FormatShort(b);
    }
    static std::string Long(const CNewsItem& it) {
        char b[256];
        return it.FormatLong(b);
    }
};

TEST_F(NewsTest, AFullListDropsItsOldest) {
    CNewsList list;
    // One more than the 128 places: the last Add drops player 0 and moves the others down, so
    // players 1 to 128 remain in order.
    for (uint32_t i = 0; i < 129; ++i) list.Add(0, CNewsItem::kTransfer, 10, 20, i, 0, 1, 0);
    EXPECT_EQ(list.count, 128u);
    EXPECT_EQ(list.items[0].player, 1u);  // the former second
    EXPECT_EQ(list.items[127].player, 128u);
    EXPECT_EQ(list.items[127].date, g_currentDate);
    list.Clear();
    EXPECT_EQ(list.count, 0u);
    // Clear also resets the places themselves, not just the count, with -1 for no kind and no
    // competition.
    EXPECT_EQ(list.items[5].kind, -1);
    EXPECT_EQ(list.items[5].competition, -1);
}

TEST_F(NewsTest, KindGroupsAndFilters) {
    CNewsList list;
    list.Add(0, CNewsItem::kTransfer, 10, 20, 7, 2e6f, 3, 0);
    list.Add(0, CNewsItem::kMatchInjury, 10, 0xFFFF, 7, 0, 2, 3);
    list.Add(1, CNewsItem::kTrainingInjury, 20, 0xFFFF, 11, 0, 2, 3);
    // Kinds 9 to 12 are all bans, added in this order, so the fourth match for club 10 must be
    // kind 12.
    for (int32_t kind : {9, 10, 11, 12}) list.Add(0, kind, 10, 0xFFFF, 10, 0, 0, 2);
    list.Add(0, CNewsItem::kSentOffBan, 20, 0xFFFF, 11, 0, 0, 1);
    // Group 1 is transfers, 2 both kinds of injury and 3 bans. A club or second club of 0 does not
    // filter, and group 4 matches nothing.
    struct {
        int group;
        uint32_t club, second;
        uint32_t count;
    } cases[] = {
        {1, 0, 0, 1}, {2, 0, 0, 2}, {3, 0, 0, 5}, {3, 10, 0, 4}, {3, 20, 0, 1},
        {1, 10, 20, 1}, {1, 10, 30, 0}, {2, 20, 0, 1}, {4, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.CountMatching(c.group, c.club, c.second), c.count) << c.group << " " << c.club;
    ASSERT_NE(list.GetNthMatching(3, 10, 0, 3), nullptr);
    EXPECT_EQ(list.GetNthMatching(3, 10, 0, 3)->kind, 12);
    EXPECT_EQ(list.GetNthMatching(3, 10, 0, 4), nullptr);
    // Only the training injury was added under competition 1; the 0 for the competition's group
    // leaves that filter off.
    EXPECT_EQ(list.CountMatchingInCompetition(2, 1, 0, 0, 0), 1u);
    // The competition says which group a club plays in.
    struct Groups : CWorldCompetitionLink {
        // Puts club 10 in group 1 and other clubs in any group but 1, so club 20 counts as being
        // in group 2.
        int IsTeamInGroup(int, int group, int team) override { return (team == 10) == (group == 1); }
    } groups;
    SetWorldCompetitionLink(&groups);
    // The four bans of club 10; the fifth ban belongs to club 20 and appears under group 2
    // instead.
    EXPECT_EQ(list.CountMatchingInCompetition(3, 0, 1, 0, 0), 4u);
    EXPECT_EQ(list.CountMatchingInCompetition(3, 0, 2, 0, 0), 1u);
    EXPECT_EQ(list.GetNthMatchingInCompetition(3, 0, 1, 0, 0, 0)->kind, 9);
    EXPECT_EQ(list.GetNthMatchingInCompetition(3, 0, 2, 0, 0, 0)->club, 20u);
    SetWorldCompetitionLink(nullptr);
}

TEST_F(NewsTest, TransferWordings) {
    // The wording is (week + player) % 3, so in week 5 player 10 gets wording 0, the one that
    // names the fee.
    g_weekOfSeason = 5;
    struct {
        uint32_t player;
        float fee;
        uint32_t seller;
        uint16_t seasons;
        const char* text;
    } cases[] = {
        // (5 + 10) % 3 = 0
        {10, 2000000, 20, 1, "Club 10 has signed P10 for one season for %s."},
        {10, 2000000, 20, 3, "Club 10 has signed P10 for 3 seasons for %s."},
        // small fees and sellers past the outside club always read wording 1
        {10, 900000, 20, 1, "P10 signs for Club 10 for one season."},
        {10, 2000000, 9950, 4, "P10 signs for Club 10 for 4 seasons."},
        // (5 + 7) % 3 = 0, (5 + 11) % 3 = 1
        {11, 2000000, 20, 2, "P11 signs for Club 10 for 2 seasons."},
    };
    char money[64], want[256];
    FormatMoney(money, 2000000);  // the money formatter's own text, "\xA3" and 10 thousand
    ASSERT_EQ(money[0], '\xA3');
    ASSERT_EQ(std::string(money + 1).substr(0, 2), "10");
    for (const auto& c : cases) {
        // Wordings without a %s ignore the extra argument, so one call serves all the cases.
        std::snprintf(want, sizeof want, c.text, money);
        const CNewsItem it = Item(CNewsItem::kTransfer, c.player, c.seasons, 0, c.fee, c.seller);
        // For transfers the short and the long text are the same.
        EXPECT_EQ(Short(it), want);
        EXPECT_EQ(Long(it), want);
    }
    g_weekOfSeason = 4;  // (4 + 7) % 3 = 2: the seller is named
    EXPECT_EQ(Short(Item(CNewsItem::kTransfer, 7, 1, 0, 2e6f, 20)), "P7, from Club 20, joins Club 10 for one season.");
    // For a seller outside the game's clubs the name is taken from the player's outsideClubName
    // and not from a team.
    EXPECT_EQ(Short(Item(CNewsItem::kTransfer, 7, 5, 0, 2e6f, kTeamOutside)),
              "P7, from , joins Club 10 for 5 seasons.");  // P7 has no outside club name
    g_weekOfSeason = 0;  // (0 + 11) % 3 = 2
    EXPECT_EQ(Short(Item(CNewsItem::kTransfer, 11, 2, 0, 2e6f, kTeamOutside)),
              "P11, from FC Tarvessa, joins Club 10 for 2 seasons.");
}

TEST_F(NewsTest, InjuryAndBanTexts) {
    // Player 7: week 1 -> (1 + 7) % 3 = 2; week 2 -> 0; week 0 -> 1.
    struct {
        // Wording 2 alone does not make an injury a bad one: with 9 weeks the long text says badly
        // injured, with 5 weeks it reads like wording 1. A single week is written "1 week" in the
        // short text and "one week" or "the next week" in the long one.
        int32_t week;
        int32_t kind;
        // For the bans the second number is matches, not weeks, and the first is not used in the
        // text.
        uint16_t injury, weeks;
        const char* shortText;
        const char* longText;
    } cases[] = {
        {1, 7, 17, 9, "P7, (Club 10), is out for 9 weeks with a broken leg.",
         "P7 is badly injured: he will be out for 9 weeks with a broken leg."},
        {1, 8, 5, 5, "P7, (Club 10), is out for 5 weeks with a sprained ankle.",
         "P7 has an injury and will be out for the next 5 weeks."},
        {2, 8, 0, 1, "P7, (Club 10), is out for 1 week with a virus.", "P7 will be out for one week with a virus."},
        {2, 7, 4, 3, "P7, (Club 10), is out for 3 weeks with a pulled hamstring.",
         "P7 will be out for the next 3 weeks with a pulled hamstring."},
        {0, 7, 3, 1, "P7, (Club 10), is out for 1 week with a dead leg.",
         "P7 has an injury and will be out for the next week."},
        {0, 9, 0, 2, "P7, (Club 10), 2 match ban for being sent off.", "P7 is banned for being sent off."},
        {0, 10, 0, 1, "P7, (Club 10), 1 match ban for being sent off.", "P7 is banned for being sent off."},
        {0, 11, 0, 1, "P7, (Club 10), 1 match ban for acumulation of bookings.",
         "P7 is banned for acumulation of bookings."},
        {0, 12, 0, 3, "P7, (Club 10), 3 match ban for acumulation of bookings.",
         "P7 is banned for acumulation of bookings."},
        {0, 4, 0, 3, "", ""},
        {0, -1, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        g_weekOfSeason = c.week;
        const CNewsItem it = Item(c.kind, 7, c.injury, c.weeks);
        EXPECT_EQ(Short(it), c.shortText) << c.kind;
        EXPECT_EQ(Long(it), c.longText) << c.kind;
    }
    // A player who left the index reads with an empty name.
    g_weekOfSeason = 0;
    EXPECT_EQ(Long(Item(9, 999, 0, 1)), " is banned for being sent off.");
}

TEST_F(NewsTest, SavedListRoundTrip) {
    CNewsList list;
    // A float of this size has no room for the half and holds 12345678. The save must keep that
    // float exactly, as the item is compared byte by byte below.
    list.Add(3, CNewsItem::kTransfer, 10, 20, 7, 12345678.5f, 3, 0);
    // Changed between the two items, so each must keep the date on which it was added.
    g_currentDate = CDate(7, 3, 1998);
    list.Add(1, CNewsItem::kBookingsBan, 20, 0xFFFF, 11, 0, 0, 2);
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(list.SaveToGame(w), 1);
    const std::vector<uint8_t> bytes = w.Buffer();
    // One byte for the count and then the items, each of a fixed size.
    ASSERT_EQ(bytes.size(), 1u + 2 * CNewsItem::kSavedSize);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 3);  // kind, little-endian
    EXPECT_EQ(bytes[5], 6);  // the date's day (6 September 1997)

    CNewsList back;
    back.Add(0, 8, 1, 1, 1, 0, 0, 0);  // cleared by the load
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(back.LoadFromGame(r), 1);
    ASSERT_EQ(back.count, 2u);
    EXPECT_EQ(std::memcmp(&back.items[0], &list.items[0], sizeof(CNewsItem)), 0);
    EXPECT_EQ(back.items[1].date, CDate(7, 3, 1998));
    EXPECT_EQ(back.items[1].secondClub, 0xFFFFu);

    // Short data and a count beyond the list are refused with an empty list.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    // Only the last byte is missing, yet the complete first item is dropped as well.
    CDataReader rc;
    ASSERT_TRUE(rc.OpenMemory(cut.data(), cut.size()));
    EXPECT_EQ(back.LoadFromGame(rc), 0);
    EXPECT_EQ(back.count, 0u);
    // There are enough bytes for 129 items, so the load can only fail because of the count, which
    // is one more than the list holds.
    std::vector<uint8_t> big(1 + 129 * CNewsItem::kSavedSize, 0);
    big[0] = 129;
    CDataReader rb;
    ASSERT_TRUE(rb.OpenMemory(big.data(), big.size()));
    EXPECT_EQ(back.LoadFromGame(rb), 0);
}

TEST_F(NewsTest, WeeklyRotationKeepsTwoWeeks) {
    FreeNews();
    NewsThisWeek().Add(0, 8, 10, 0xFFFF, 7, 0, 1, 2);
    CNewsList* first = g_newsThisWeek.get();
    RotateNews();
    // The list itself is handed over, not copied, and this week gets a new empty one.
    EXPECT_EQ(g_newsLastWeek.get(), first);
    EXPECT_EQ(g_newsThisWeek->count, 0u);
    NewsThisWeek().Add(0, 7, 10, 0xFFFF, 7, 0, 1, 2);
    RotateNews();
    // The second rotation pushes the kind 8 item out altogether. The pointer in first no longer
    // belongs to a kept list from here on and must not be followed.
    EXPECT_EQ(g_newsLastWeek->count, 1u);
    EXPECT_EQ(g_newsLastWeek->items[0].kind, 7);
    FreeNews();
    EXPECT_EQ(g_newsThisWeek.get(), nullptr);
    NewsThisWeek();  // the fixture's tear-down clears this week's list
}

}  // namespace
