// The pitch's mapping between tactic space and pixels, a marker drop
// growing its zone, the row colour rule and the ready-made formations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "screens/tactics/tactics_tables.h"

using namespace tacticspitch;

namespace {

// Builds a position from its eight values in the order of the array: zone x, y, width, height,
// then the defence point and the attack point. The copy relies on v holding eight 32-bit integers.
CTacticPosition Pos(int32_t zx, int32_t zy, int32_t zw, int32_t zh, int32_t dx, int32_t dy, int32_t ax, int32_t ay) {
    CTacticPosition p;
    const int32_t v[8] = {zx, zy, zw, zh, dx, dy, ax, ay};
    std::memcpy(p.v, v, sizeof v);
    return p;
}

}  // namespace

// The whole pitch is 318 by 198 units in tactic space and 258 by 154 pixels. Each axis is scaled
// on its own with integer division, so x = 42 gives 42 * 258 / 318 = 34, and a single unit falls
// to pixel 0.
TEST(TacticPitch, MapsTacticSpaceOntoThePitchAndBack) {
    const struct {
        int32_t x, y;
        int px, py;
    } toPixels[] = {{0, 0, 0, 0}, {318, 198, 258, 154}, {159, 99, 129, 77}, {1, 1, 0, 0}, {42, 66, 34, 51}};
    for (const auto& c : toPixels) {
        EXPECT_EQ(ToPixelX(c.x), c.px) << c.x;
        EXPECT_EQ(ToPixelY(c.y), c.py) << c.y;
    }
    // The way back loses fractions too: pixel 242 gives 242 * 318 / 258 = 298. A round trip
    // therefore need not return the starting value, as tactic 1 goes to pixel 0.
    const struct {
        int px, py;
        int32_t x, y;
    } fromPixels[] = {{0, 0, 0, 0}, {258, 154, 318, 198}, {129, 77, 159, 99}, {242, 138, 298, 177}, {1, 1, 1, 1}};
    for (const auto& c : fromPixels) {
        EXPECT_EQ(FromPixelX(c.px), c.x) << c.px;
        EXPECT_EQ(FromPixelY(c.py), c.y) << c.py;
    }
    // Negative values truncate toward zero.
    EXPECT_EQ(ToPixelX(-5), -4);
}

TEST(TacticPitch, ZoneMarkersAndHandlesInPixels) {
    const CTacticPosition keeper = Pos(0, 66, 42, 66, 0, 88, 0, 88);
    // The origin and the extent are scaled separately and then added. With x = 100 and width -50
    // that is 81 - 40 = 41, while scaling the corner 50 directly would give 40.
    EXPECT_EQ(ZoneRect(keeper), CGfxRect(0, 51, 34, 102));
    EXPECT_EQ(DefenceMarkerRect(keeper), CGfxRect(0, 68, 16, 84));
    // A zone stored with a negative extent is still an ordered rectangle.
    EXPECT_EQ(ZoneRect(Pos(100, 100, -50, -40, 0, 0, 0, 0)), CGfxRect(41, 46, 81, 77));
    const CGfxRect zone(20, 30, 120, 90);
    // Handles are squares of 10 pixels lying inside the zone's corners. The numbers run top left,
    // top right, bottom left, bottom right.
    EXPECT_EQ(HandleRect(zone, 0), CGfxRect(20, 30, 30, 40));
    EXPECT_EQ(HandleRect(zone, 1), CGfxRect(110, 30, 120, 40));
    EXPECT_EQ(HandleRect(zone, 2), CGfxRect(20, 80, 30, 90));
    EXPECT_EQ(HandleRect(zone, 3), CGfxRect(110, 80, 120, 90));
}

TEST(TacticPitch, ADropStoresThePointAndOnlyEverGrowsTheZone) {
    // A defence marker dropped at pixel (129, 77).
    CTacticPosition p = Pos(100, 50, 100, 100, 0, 0, 0, 0);
    // The result tells whether the zone had to grow. Here the marker covers 159 to 178 and 99 to
    // 119, inside the zone's 100 to 200 and 50 to 150.
    EXPECT_FALSE(DropMarker(p, false, CGfxRect::FromSize(129, 77, 16, 16)));
    EXPECT_EQ(p.v[CTacticPosition::kDefenceX], 159);
    EXPECT_EQ(p.v[CTacticPosition::kDefenceY], 99);

    // Zone (40, 40, 60, 60), an attack marker at tactic point (150, 30): the
    // zone holds the marker's whole square (19 x 20 units).
    CTacticPosition q = Pos(40, 40, 60, 60, 0, 0, 0, 0);
    // The extra pixel makes up for truncation: 150 maps to pixel 121, which maps back to 149,
    // while pixel 122 maps back to 150.
    const CGfxRect square = CGfxRect::FromSize(ToPixelX(150) + 1, 23, 16, 16);
    ASSERT_EQ(FromPixelX(square.left), 150);
    ASSERT_EQ(FromPixelY(square.top), 29);
    EXPECT_TRUE(DropMarker(q, true, square));
    EXPECT_EQ(q.v[CTacticPosition::kAttackX], 150);
    EXPECT_EQ(q.v[CTacticPosition::kZoneX], 40);
    // The right edge moves from 100 to 169 and the left edge stays, so the width becomes 129.
    EXPECT_EQ(q.v[CTacticPosition::kZoneWidth], 150 + 19 - 40);
    EXPECT_EQ(q.v[CTacticPosition::kZoneY], 29);
    // The top rises from 40 to 29 while the bottom stays at 100, hence 71. Moving the top without
    // correcting the height would shift the bottom edge as well.
    EXPECT_EQ(q.v[CTacticPosition::kZoneHeight], 71);

    // Inside the zone nothing else moves.
    CTacticPosition r = Pos(0, 0, 318, 198, 0, 0, 0, 0);
    EXPECT_FALSE(DropMarker(r, true, CGfxRect::FromSize(10, 10, 16, 16)));
    EXPECT_EQ(r.v[CTacticPosition::kZoneWidth], 318);
}

TEST(TacticPitch, HandleZoneBackInTacticSpace) {
    CTacticPosition p = Pos(0, 0, 0, 0, 7, 8, 9, 10);
    // The rectangle is given by its edges, but the position stores an extent: 258 - 129 = 129
    // pixels become 159 units.
    SetZoneFromPixels(p, CGfxRect(129, 77, 258, 154));
    EXPECT_EQ(p.v[CTacticPosition::kZoneX], 159);
    EXPECT_EQ(p.v[CTacticPosition::kZoneY], 99);
    EXPECT_EQ(p.v[CTacticPosition::kZoneWidth], 159);
    EXPECT_EQ(p.v[CTacticPosition::kZoneHeight], 99);
    EXPECT_EQ(p.v[CTacticPosition::kDefenceX], 7) << "the points stay";
}

// Slot 0 has its own colour whatever its points are. For the others the defence point is tested
// first, up to 64, and only then the attack point, from 260. That is why 64 with 300 still gets
// the defence colour.
TEST(TacticPitch, RowColourRule) {
    const struct {
        int slot;
        int32_t defenceX, attackX;
        CGfxColour colour;
    } cases[] = {
        {0, 200, 300, CGfxColour(255, 255, 173)}, {3, 64, 300, CGfxColour(222, 251, 214)},
        {3, 65, 259, CGfxColour(206, 207, 255)},  {3, 65, 260, CGfxColour(255, 190, 173)},
        {10, 0, 0, CGfxColour(222, 251, 214)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowColour(c.slot, Pos(0, 0, 0, 0, c.defenceX, 0, c.attackX, 0)), c.colour)
            << c.slot << " " << c.defenceX << " " << c.attackX;
}

TEST(TacticPitch, ClampKeepsAPositionInTacticSpace) {
    CTacticPosition p = Pos(65535, 65535, 400, 199, -3, 198, 318, 0);
    ClampPosition(p);
    // Even entries are limited to 0..318 and odd ones to 0..198, each by itself. An x of 318 may
    // therefore keep a width of 318.
    const int32_t expected[8] = {318, 198, 318, 198, 0, 198, 318, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p.v[i], expected[i]) << i;
    // Then any pitch up to 206 x 330 m scales without overflow.
    uint64_t largest = 0;
    for (int i = 0; i < 8; ++i)
        largest = std::max<uint64_t>(largest, uint64_t(p.v[i]) * (i % 2 ? 330u : 206u) * 65536u);
    // The largest product is 318 * 206 * 65536 = 4293132288, just under the 32-bit limit of
    // 4294967296. A limit of 319 would already exceed it.
    EXPECT_LT(largest, uint64_t(1) << 32);
}

TEST(PredefinedTactics, NamesKeeperAndEveryPointOnThePitch) {
    const char* const names[10] = {"3-4-3", "3-5-2", "4-3-3", "4-4-2", "5-3-2",
                                   "5-4-1", "4-2-4", "5-2-3", "4-5-1", "3-3-3-1"};
    for (int r = 0; r < kPredefinedTacticCount; ++r) {
        EXPECT_STREQ(g_predefinedTacticNames[r], names[r]);
        const int32_t keeper[8] = {0, 66, 42, 66, 0, 88, 0, 88};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(g_predefinedTactics[r][0].v[i], keeper[i]) << r;
        // Slot 0 is the keeper, identical in every formation, so the range check covers the ten
        // slots after it.
        for (int k = 1; k < 11; ++k) {
            const CTacticPosition& p = g_predefinedTactics[r][k];
            for (int i = 0; i < 8; ++i) {
                EXPECT_GE(p.v[i], 0) << r << " " << k;
                EXPECT_LE(p.v[i], i % 2 ? 198 : 318) << r << " " << k << " " << i;
            }
        }
        for (const auto& dot : g_predefinedTacticDiagrams[r]) {
            EXPECT_LT(dot[0], 80) << r;
            EXPECT_LT(dot[1], 59) << r;
        }
    }
    // Spot checks against the formations' table.
    const int32_t r0k2[8] = {0, 110, 182, 88, 39, 146, 113, 164};
    const int32_t r9k11[8] = {117, 0, 200, 113, 117, 84, 231, 88};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(g_predefinedTactics[0][1].v[i], r0k2[i]);
        EXPECT_EQ(g_predefinedTactics[9][10].v[i], r9k11[i]);
    }
    EXPECT_EQ(g_predefinedTacticDiagrams[9][9][0], 46);
    EXPECT_EQ(g_predefinedTacticDiagrams[9][9][1], 12);
}

TEST(PredefinedTactics, RoleNamesWithANoneEntry) {
    EXPECT_STREQ(TacticsRoleName(0), "GOALKEEPER");
    EXPECT_STREQ(TacticsRoleName(17), "INSIDE LEFT");
    // One past the last role must give an empty string, not a null pointer, which EXPECT_STREQ
    // would tell apart.
    EXPECT_STREQ(TacticsRoleName(18), "");
}
