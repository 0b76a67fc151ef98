/*
 * Checks the global player index, which finds a player object by its id, and the transfer list,
 * which stores bare ids and turns them into players through that index. The tests share
 * g_playerIndex, and the first one relies on it starting with its default slot count and next free
 * id. Players are registered by pointer, so the index has to drop a player once the object is
 * destroyed. Saving covers the index's two numbers, not the players in it.
 */
#include "world_fixture.h"

using namespace wt;

namespace {

class PlayerIndexTest : public WorldTest {};

TEST_F(PlayerIndexTest, RegistrationGrowthAndQueries) {
    EXPECT_EQ(g_playerIndex.slotCount, 40000u);
    EXPECT_EQ(g_playerIndex.nextFreeId, 25000u);
    CPlayer a(303), b(303), c(312);
    a.id = 5;
    b.id = 5;
    c.id = 50000;  // beyond the slots: they grow to it
    g_playerIndex.Register(&a);
    g_playerIndex.Register(&b);
    g_playerIndex.Register(&c);
    g_playerIndex.Register(nullptr);
    EXPECT_EQ(g_playerIndex.GetPlayer(5), &b);  // the later one stays
    // The id is used directly as the slot number, so id 50000 needs 50000 + 1 slots.
    EXPECT_EQ(g_playerIndex.slotCount, 50001u);
    EXPECT_EQ(g_playerIndex.GetPlayer(50000), &c);
    EXPECT_EQ(g_playerIndex.GetPlayer(50001), nullptr);
    EXPECT_EQ(g_playerIndex.GetTeamOfPlayer(50000), 312u);
    EXPECT_EQ(g_playerIndex.GetTeamOfPlayer(6), 0u);
    // b replaced a in slot 5 and the null registration added nothing, which leaves b and c.
    EXPECT_EQ(g_playerIndex.CountPlayers(), 2u);
    g_playerIndex.Unregister(&a);  // not the one in the slot: nothing changes
    EXPECT_EQ(g_playerIndex.GetPlayer(5), &b);
    g_playerIndex.Unregister(&b);
    EXPECT_EQ(g_playerIndex.GetPlayer(5), nullptr);
    // The current value is handed out first and then advanced, so two calls in a row give
    // different ids.
    EXPECT_EQ(g_playerIndex.TakeNextFreeId(), 25000u);
    EXPECT_EQ(g_playerIndex.TakeNextFreeId(), 25001u);
}

TEST_F(PlayerIndexTest, DestroyedPlayersLeaveTheIndex) {
    auto* p = new CPlayer(303);
    p->id = 44;
    g_playerIndex.Register(p);
    // Deleting the player must empty its slot, or the lookup below would return a dangling
    // pointer.
    delete p;
    EXPECT_EQ(g_playerIndex.GetPlayer(44), nullptr);
}

TEST_F(PlayerIndexTest, SavedFormRoundTrip) {
    g_playerIndex.nextFreeId = 25017;
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(g_playerIndex.SaveToGame(w), 1);
    const auto bytes = w.Buffer();
    ASSERT_EQ(bytes.size(), 8u);
    // Changes the slot count first, so that the 40000 expected below can only come from the loaded
    // bytes.
    g_playerIndex.Reset(10);
    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(g_playerIndex.LoadFromGame(r), 1);
    EXPECT_EQ(g_playerIndex.slotCount, 40000u);
    EXPECT_EQ(g_playerIndex.nextFreeId, 25017u);
    EXPECT_EQ(g_playerIndex.CountPlayers(), 0u);
    CDataReader shortReader;
    // One byte short of the 8 saved, so the load must report failure.
    ASSERT_TRUE(shortReader.OpenMemory(bytes.data(), 7));
    EXPECT_EQ(g_playerIndex.LoadFromGame(shortReader), 0);
    // A slot count no 16-bit id can use comes from a damaged file.
    const uint8_t huge[8] = {0xFF, 0xFF, 0xFF, 0x7F, 0xA8, 0x61, 0, 0};
    CDataReader bad;
    ASSERT_TRUE(bad.OpenMemory(huge, 8));
    EXPECT_EQ(g_playerIndex.LoadFromGame(bad), 0);
}

TEST_F(PlayerIndexTest, TransferList) {
    CTransferList list;
    for (uint32_t id : {10u, 20u, 30u}) list.Add(id);
    // An id already in the list is not added again, so the count stays 3.
    list.Add(20);
    EXPECT_EQ(list.count, 3u);
    list.Remove(10);
    ASSERT_EQ(list.count, 2u);
    EXPECT_EQ(list.ids[0], 30u);  // the last took the removed one's place
    EXPECT_EQ(list.ids[1], 20u);
    list.Remove(99);
    EXPECT_EQ(list.count, 2u);
    for (uint32_t id = 100; id < 115; ++id) list.Add(id);
    // The 2 ids left plus the 15 from the loop make 17.
    EXPECT_EQ(list.count, 17u);
    EXPECT_EQ(list.capacity, 32u);
    EXPECT_TRUE(list.Contains(114));
    EXPECT_FALSE(list.Contains(10));
    list.Clear();
    EXPECT_EQ(list.count, 0u);
    // Clear gives up the capacity as well as the ids.
    EXPECT_EQ(list.capacity, 0u);
}

TEST_F(PlayerIndexTest, TransferListQueriesGoThroughTheIndex) {
    CPlayer keeper(303), forward(303), other(312);
    keeper.id = 1;
    keeper.positionGroup = 0;
    keeper.contract.club = 303;
    forward.id = 2;
    forward.positionGroup = 3;
    forward.contract.club = 303;
    other.id = 3;
    other.positionGroup = 3;
    other.contract.club = 312;
    for (CPlayer* p : {&keeper, &forward, &other}) g_playerIndex.Register(p);
    CTransferList list;
    for (uint32_t id : {1u, 2u, 3u, 4u}) list.Add(id);  // 4 has no record
    // The argument is a position in the list, not an id: position 1 holds id 2, which is forward.
    EXPECT_EQ(list.GetPlayer(1), &forward);
    // Position 3 holds id 4, which is listed but not registered, so the result is null.
    EXPECT_EQ(list.GetPlayer(3), nullptr);
    EXPECT_EQ(list.CountInPosition(3), 2u);
    // Matches are numbered from 0 in list order: forward is 0 and other is 1, so asking for 2
    // gives null.
    EXPECT_EQ(list.GetNthInPosition(3, 1), &other);
    EXPECT_EQ(list.GetNthInPosition(3, 2), nullptr);
    EXPECT_EQ(list.CountOfClub(303), 2u);
    EXPECT_EQ(list.GetNthOfClub(303, 0), &keeper);
    EXPECT_EQ(list.GetNthOfClub(312, 0), &other);
    EXPECT_EQ(list.CountOfClub(9950), 0u);
}

}  // namespace
