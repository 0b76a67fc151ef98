/*
 * Checks the weekly market of staff for hire, which holds a list of candidates for each category.
 * Regenerate refills the lists with random candidates, whose names come from the global name
 * lists, and now and then with a built-in specialist. The other tests save and load a market, take
 * a candidate out of it and run it without any names. Data folder, name lists and random seed are
 * global, so a test that changes the folder has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "game/game_state.h"
#include "frame/datafile.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "world/countries.h"
#include "world/staffmarket.h"

namespace {

// The market over the demo data's name lists.
struct MarketTest : ::testing::Test {
    CStaffMarket market;

    // The data folder must be set before the names are loaded from it. Without names the
    // candidates would be blank and the name checks meaningless, so the set-up stops the test
    // there.
    void SetUp() override {
        // The data folder by default: VARDOLIN98_DATA, else the built demo data.
        plat::SetDataRoot("");
        ResetGameState();
        g_nameGen.Load();
        ASSERT_GT(g_nameGen.surnames.count, 1u);
    }
    void TearDown() override {
        ResetGameState();
        plat::SetDataRoot("");
    }
};

// Tells whether a candidate matches a built-in specialist in category, name and level. The level
// is the percentage divided by 10 without its fraction, so 85 percent would count as level 8.
bool IsNamed(const CStaff* s) {
    char name[256];
    for (uint32_t i = 0; i < kNamedStaffCount; ++i)
        if (GetNamedStaff(i).category == s->category && GetNamedStaffName(i, name, sizeof name) == s->name &&
            GetNamedStaff(i).percent / 10 == s->level)
            return true;
    return false;
}

// There are two candidates more than managers, down to two with no manager at all. The numbers go
// up and down in turn, so candidates left from an earlier call would show as a wrong count.
TEST_F(MarketTest, CandidatesPerCategoryFollowTheManagers) {
    const std::pair<uint32_t, uint32_t> cases[] = {{1, 3}, {4, 6}, {0, 2}, {2, 4}, {1, 3}};
    for (auto [managers, count] : cases) {
        market.Regenerate(managers);
        for (uint32_t c = 0; c < kStaffCategories; ++c) {
            ASSERT_EQ(market.GetCount(c), count) << managers;
            for (uint32_t i = 0; i < count; ++i) {
                const CStaff* s = market.GetCandidate(c, i);
                ASSERT_NE(s, nullptr);
                EXPECT_EQ(s->category, c);
                ASSERT_FALSE(s->name.empty());
                // The initial, full stop and space take three characters, so a longer name has at
                // least one letter of a surname.
                EXPECT_GT(s->name.size(), 3u);
            }
        }
    }
    EXPECT_EQ(market.GetCount(13), 0u);
    // The last case had one manager and so three candidates, which makes index 3 the first one
    // past the end.
    EXPECT_EQ(market.GetCandidate(0, 3), nullptr);
}

TEST_F(MarketTest, LevelsNamesAndSpecialistsOverManyWeeks) {
    plat::SRand(99);
    // Specialists carry names of the same lists, so a drawn candidate may
    // now and then look like one; only the first candidates are counted,
    // and the bounds leave room for such look-alikes.
    int specialists = 0, weeks = 2000;
    std::set<int> levels;
    for (int week = 0; week < weeks; ++week) {
        market.Regenerate(1);
        for (uint32_t c = 0; c < kStaffCategories; ++c)
            for (uint32_t i = 0; i < market.GetCount(c); ++i) {
                const CStaff* s = market.GetCandidate(c, i);
                ASSERT_LE(s->level, 10);
                ASSERT_GE(s->name.size(), 4u);
                EXPECT_EQ(s->name[1], '.');  // "F. Surname"
                EXPECT_EQ(s->name[2], ' ');
                // A specialist is kept out of the level set, so that the set shows what the
                // ordinary draw gives. His level is at least 7, as the lowest percentage is 70.
                if (i == 0 && IsNamed(s)) {
                    ++specialists;
                    EXPECT_GE(s->level, 7);
                    continue;
                }
                ASSERT_GE(s->level, 2);
                levels.insert(s->level);
            }
    }
    EXPECT_EQ(levels.size(), 9u);  // 2..10 all drawn
    // About one week in ten.
    EXPECT_GT(specialists, weeks / 20);
    EXPECT_LT(specialists, weeks / 5);
}

// The specialists are stored in blocks by category, and a draw picks an index within a block.
// Adding or moving one shifts the blocks after it, so the counts, the ends of the blocks and the
// draw's ranges must change together.
TEST(StaffMarket, BuiltInSpecialistsHaveTheirShape) {
    std::map<int, int> perCategory;
    for (uint32_t i = 0; i < kNamedStaffCount; ++i) {
        const CNamedStaff& n = GetNamedStaff(i);
        ++perCategory[n.category];
        switch (n.category) {
            case kStaffPsychologist: case kStaffGroundsman: EXPECT_EQ(n.percent, 100) << i; break;
            case kStaffPhysio: case kStaffAssistant:
                EXPECT_GE(n.percent, 80) << i;
                EXPECT_LE(n.percent, 100) << i;
                break;
            case kStaffScout:
                EXPECT_GE(n.percent, 70) << i;
                EXPECT_LE(n.percent, 100) << i;
                break;
            default: ADD_FAILURE() << i;
        }
    }
    const std::map<int, int> expected = {{kStaffPsychologist, 2}, {kStaffPhysio, 25}, {kStaffAssistant, 22},
                                         {kStaffScout, 18}, {kStaffGroundsman, 1}};
    // Comparing whole maps also catches a category that should have no specialists.
    EXPECT_EQ(perCategory, expected);
    // The draw's index ranges: 0..1, 2..26, 27..48, 49..66, 67.
    EXPECT_EQ(GetNamedStaff(1).category, kStaffPsychologist);
    EXPECT_EQ(GetNamedStaff(26).category, kStaffPhysio);
    EXPECT_EQ(GetNamedStaff(48).category, kStaffAssistant);
    EXPECT_EQ(GetNamedStaff(66).category, kStaffScout);
    EXPECT_EQ(GetNamedStaff(67).category, kStaffGroundsman);
}

TEST_F(MarketTest, SpecialistsTakeStableNamesFromTheNameLists) {
    std::set<std::string> names;
    for (uint32_t i = 0; i < kNamedStaffCount; ++i) {
        char a[256], b[256];
        GetNamedStaffName(i, a, sizeof a);
        // The name is worked out from the index, and a second call must give the same one, or a
        // specialist could change his name between calls.
        EXPECT_STREQ(GetNamedStaffName(i, b, sizeof b), a);
        ASSERT_GE(std::strlen(a), 4u);
        EXPECT_EQ(a[1], '.');
        // His initial and surname are a pair of the lists.
        bool found = false;
        // Both parts must come from the same position k of the two lists. Adding 3 skips the
        // initial, full stop and space to reach the surname.
        for (uint32_t k = 0; k < g_nameGen.surnames.count && !found; ++k)
            found = g_nameGen.firstNames.Get(k)[0] == a[0] && std::strcmp(g_nameGen.surnames.Get(k), a + 3) == 0;
        EXPECT_TRUE(found) << a;
        names.insert(a);
    }
    EXPECT_GT(names.size(), kNamedStaffCount - 4);  // different people, bar a rare clash of initials
}

TEST(StaffMarket, SpecialistsWithoutNameListsStillHaveARecord) {
    plat::SetDataRoot("/nonexistent-vardolin-folder");
    // Lists loaded by an earlier test would still supply names, so they are dropped once the
    // folder points nowhere.
    g_nameGen.Clear();
    char name[256] = "x";
    EXPECT_STREQ(GetNamedStaffName(5, name, sizeof name), "");
    CStaffMarket market;
    plat::SRand(5);
    for (int i = 0; i < 50; ++i) market.Regenerate(1);  // no names: no fault
    EXPECT_EQ(market.GetCount(12), 3u);
    // This test has no fixture to tidy up after it, so it restores the folder itself and leaves no
    // lists behind.
    plat::SetDataRoot("");
    g_nameGen.Clear();
}

TEST_F(MarketTest, SavedMarketComesBackTheSame) {
    market.Regenerate(3);
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(market.SaveToGame(w), 1);
    const auto bytes = w.Buffer();

    CStaffMarket back;
    // Two candidates per category are there beforehand and the saved market has five, so loading
    // must replace the old ones and not add to them.
    back.Regenerate(0);  // whatever it held goes
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(back.LoadFromGame(r), 1);
    EXPECT_EQ(r.Remaining(), 0u);
    for (uint32_t c = 0; c < kStaffCategories; ++c) {
        ASSERT_EQ(back.GetCount(c), market.GetCount(c));
        for (uint32_t i = 0; i < market.GetCount(c); ++i) {
            const CStaff* a = market.GetCandidate(c, i);
            const CStaff* b = back.GetCandidate(c, i);
            EXPECT_EQ(a->category, b->category);
            EXPECT_EQ(a->level, b->level);
            EXPECT_EQ(a->wage, b->wage);
            EXPECT_EQ(a->name, b->name);
        }
    }
    // Saving the loaded market again must give identical bytes, which also covers stored data that
    // the field checks above do not compare.
    CDataWriter again;
    ASSERT_TRUE(again.OpenMemory());
    ASSERT_EQ(back.SaveToGame(again), 1);
    EXPECT_EQ(again.Buffer(), bytes);

    // Any cut short block fails.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        // Steps of 7 sample cuts throughout the block without trying all its lengths.
        CDataReader shortReader;
        ASSERT_TRUE(shortReader.OpenMemory(bytes.data(), cut));
        CStaffMarket partial;
        EXPECT_EQ(partial.LoadFromGame(shortReader), 0) << cut;
    }
    // A count far beyond the data is refused without allocating.
    std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    CDataReader hugeReader;
    ASSERT_TRUE(hugeReader.OpenMemory(huge.data(), huge.size()));
    EXPECT_EQ(back.LoadFromGame(hugeReader), 0);
    EXPECT_EQ(back.GetCount(0), 0u);
}

TEST_F(MarketTest, TakingACandidateLeavesAnEmptyRecord) {
    market.Regenerate(1);
    // The caller owns the candidate it takes and deletes it below. An empty record of category 13
    // fills the place, so the other candidates keep their indexes.
    CStaff* s = market.TakeCandidate(kStaffScout, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->category, kStaffScout);
    const CStaff* empty = market.GetCandidate(kStaffScout, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->category, 13);
    EXPECT_TRUE(empty->name.empty());
    // An index past the end gives null, unlike a place already emptied, which still holds a
    // record.
    EXPECT_EQ(market.TakeCandidate(kStaffScout, 3), nullptr);
    delete s;
    // An empty record is saved and read back as it is.
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(market.SaveToGame(w), 1);
    const auto bytes = w.Buffer();
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    CStaffMarket back;
    ASSERT_EQ(back.LoadFromGame(r), 1);
    EXPECT_EQ(back.GetCandidate(kStaffScout, 1)->category, 13);
    market.Clear();
    EXPECT_EQ(market.GetCount(0), 0u);
}

}  // namespace
