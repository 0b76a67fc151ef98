/*
 * Exercises the id list and the team list built on it: set operations, country groups, the saved
 * record and the choice of clubs by country. The list tests need no world, except that the country
 * groups read the global country table. The last test fills the shared test world with a few clubs
 * and resets it before and after, because the team list looks clubs up there.
 */
#include <gtest/gtest.h>

#include "test_world.h"

#include <cstdio>
#include <vector>

#include "competitions/idlist.h"
#include "frame/fields.h"
#include "core/exception.h"
#include "world/countries.h"
#include "platform/rand.h"
#include "test_util.h"


TEST(IdList, SetOperations) {
    CIdList l;
    // Repeats are dropped and first-seen order is kept: 5, 7, 9.
    for (int id : {5, 7, 5, 9, 7}) l.AddUnique(id);
    ASSERT_EQ(l.count, 3);
    EXPECT_EQ(l.data[0], 5);
    EXPECT_EQ(l.data[2], 9);
    EXPECT_EQ(l.Contains(7), 1);
    EXPECT_EQ(l.Contains(8), 0);
    // Ids compare as 16-bit values.
    l.AddUnique(0xFFFF);
    EXPECT_EQ(l.Contains(-1), 1);

    CIdList r;
    // AddSlot appends without looking for duplicates, which is how the list gets its three 3s;
    // Remove must then take out all of them and keep 1 and 2 in order.
    for (int id : {3, 1, 3, 2, 3}) *r.AddSlot() = int16_t(id);
    r.Remove(3);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.data[0], 1);
    EXPECT_EQ(r.data[1], 2);
    r.Remove(42);
    EXPECT_EQ(r.count, 2);
}

TEST(IdList, RemoveAt) {
    CIdList l;
    for (int id : {4, 5, 6}) l.AddUnique(id);
    l.RemoveAt(1);
    ASSERT_EQ(l.count, 2);
    EXPECT_EQ(l.data[0], 4);
    EXPECT_EQ(l.data[1], 6);
    l.RemoveAt(5);   // outside the list: nothing
    l.RemoveAt(-1);
    EXPECT_EQ(l.count, 2);
    CIdList one;
    one.AddUnique(9);
    one.RemoveAt(0);
    EXPECT_EQ(one.count, 0);
    one.AppendShorts(l.data, 0);
    EXPECT_EQ(one.count, 0);
}

TEST(IdList, CountryGroups) {
    CIdList l;
    l.AddUnique(30);
    // The first group empties the list before it adds, so the 30 is gone and 7 remain. The other
    // two append: 7 + 8 = 15, then 15 + 34 = 49.
    l.AddCountryGroup1();
    EXPECT_EQ(l.Contains(30), 0);
    EXPECT_EQ(l.count, 7);
    l.AddCountryGroup2();
    EXPECT_EQ(l.count, 15);
    l.AddCountryGroup3();
    EXPECT_EQ(l.count, 49);
    // The European countries among those the countries table holds.
    try {
        g_countries.Load();
    } catch (const CGFXException&) {
    }
    // The expected number follows from whatever the table holds, so the test also works with a
    // short table; the fixed 45 is checked only when the table goes past country 114.
    const int known = int(g_countries.GetCount());
    int expected = 0;
    for (int c = 1; c < known; ++c) expected += IsEuropeanCountry(c);
    CIdList e;
    e.AddEuropeanCountries();
    EXPECT_EQ(e.count, expected);
    if (known > 114) {
        EXPECT_EQ(e.count, 45);
    }
    if (e.count) {
        EXPECT_EQ(e.data[0], 1);
    }
}

TEST(IdList, RecordRoundTripAndRefusals) {
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    CIdList l;
    for (int id : {401, 7, 3311}) l.AddUnique(id);
    ASSERT_EQ(l.Save(w), 1);
    std::vector<uint8_t> bytes = WrittenBytes(w);
    // A 16-bit count, then 16-bit ids, low byte first: 401 is 0x0191 and is written 0x91, 1; 3311
    // is 0x0CEF and is written 0xEF, 0x0C.
    ASSERT_EQ(bytes, (std::vector<uint8_t>{3, 0, 0x91, 1, 7, 0, 0xEF, 0x0C}));

    CDataReader r;
    r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
    CIdList back;
    ASSERT_EQ(back.Load(r), 1);
    EXPECT_EQ(r.cursor, r.data + bytes.size());
    ASSERT_EQ(back.count, 3);
    EXPECT_EQ(back.data[2], 3311);

    // 5, 5 reads back as the single 5 and is refused.
    const uint8_t dup[] = {2, 0, 5, 0, 5, 0};
    r.OpenMemory(dup, sizeof dup);
    EXPECT_EQ(back.Load(r), 0);
    // A refused record puts the cursor back to its start, though the list keeps what was read:
    // here the single 5.
    EXPECT_EQ(r.cursor, r.data);
    ASSERT_EQ(back.count, 1);
    EXPECT_EQ(back.data[0], 5);

    // A record that ends before its ids.
    const uint8_t shortRec[] = {3, 0, 5, 0};
    // The count promises three ids but only one follows.
    r.OpenMemory(shortRec, sizeof shortRec);
    EXPECT_EQ(back.Load(r), 0);
    EXPECT_EQ(r.cursor, r.data);

    CDataReader closed;
    EXPECT_EQ(back.Load(closed), 0);
    CDataWriter none;
    EXPECT_EQ(l.Save(none), 0);
}

TEST(TeamList, FilterAndEligibility) {
    CTeamList t;
    t.filter = [](int club) { return club != 13 ? 1 : 0; };
    t.Add(12);
    t.Add(13);
    t.Add(12);
    EXPECT_EQ(t.count, 1);
    CIdList ex;
    ex.AddUnique(401);
    EXPECT_EQ(t.IsEligible(12, 0, nullptr), 0);     // already listed
    EXPECT_EQ(t.IsEligible(401, 1, &ex), 0);        // excluded
    // The second argument picks the kind of club: 1 accepts the fixed European club 406, 2 refuses
    // it and accepts 50, and 3 refuses 50.
    EXPECT_EQ(t.IsEligible(406, 1, &ex), 1);        // a fixed European club
    EXPECT_EQ(t.IsEligible(406, 2, &ex), 0);
    EXPECT_EQ(t.IsEligible(50, 2, &ex), 1);
    EXPECT_EQ(t.IsEligible(50, 3, &ex), 0);
    EXPECT_EQ(IsFixedEuropeanTeam(703), 1);
    // Zero ends the fixed table, so it must not be found as a club in it.
    EXPECT_EQ(IsFixedEuropeanTeam(0), 0);
    int n = 0;
    while (g_fixedEuropeanTeams[n]) ++n;
    EXPECT_EQ(n, 118);
}

TEST(TeamList, ClubsFromCountries) {
    testworld::Reset();
    // Country 2 has clubs 1..3, country 5 has 4, country 9 has none.
    for (int id = 1; id <= 4; ++id) testworld::AddTeam(uint16_t(id), "x")->country = id <= 3 ? 2 : 5;
    CIdList countries;
    for (int c : {2, 5, 9}) countries.AddUnique(c);

    CTeamList all;
    all.AddTeamsOfCountries(countries, 0, nullptr);
    EXPECT_EQ(all.count, 4);

    plat::SRand(11);
    CTeamList one;
    CIdList ex;
    ex.AddUnique(1);
    ex.AddUnique(2);
    // With clubs 1 and 2 excluded, country 2 can only give 3 and country 5 only 4, so the result
    // does not depend on the seed. Country 9 is passed over without an error.
    one.AddOneTeamPerCountry(countries, 0, &ex);
    ASSERT_EQ(one.count, 2);
    EXPECT_EQ(one.data[0], 3);
    EXPECT_EQ(one.data[1], 4);

    // Only two countries have an eligible club: asking three adds nothing.
    CTeamList random;
    // All or nothing: the two clubs that could be found are not added either.
    random.AddTeamsFromRandomCountries(countries, 3, 0, nullptr);
    EXPECT_EQ(random.count, 0);
    // A country named twice still gives one club only.
    CIdList twice;
    *twice.AddSlot() = 2;
    *twice.AddSlot() = 2;
    random.AddTeamsFromRandomCountries(twice, 2, 0, nullptr);
    EXPECT_EQ(random.count, 0);
    random.AddTeamsFromRandomCountries(countries, 2, 0, nullptr);
    ASSERT_EQ(random.count, 2);
    // The choice is random, so the test checks the rule, two different countries, and not
    // particular ids.
    EXPECT_NE(testworld::Team(uint16_t(random.data[0]))->country, testworld::Team(uint16_t(random.data[1]))->country);
    EXPECT_NE(random.GetTeam(0), nullptr);
    EXPECT_EQ(random.GetTeam(5), nullptr);
    testworld::Reset();
}
