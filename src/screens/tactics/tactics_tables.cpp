/*
 * Holds ten formations as constant tables and converts positions between tactic space and pitch
 * pixels in both directions. One formation index picks matching entries from the name, position
 * and diagram tables. For drawing, a CTacticPosition becomes a zone rectangle, two marker squares
 * and the handles cut from that rectangle; after a drag, DropMarker or SetZoneFromPixels writes
 * pixels back into the caller's position. Apart from the constant tables nothing is kept between
 * calls. Positions from outside data should pass through ClampPosition before they are scaled.
 */
#include "screens/tactics/tactics_tables.h"

#include <algorithm>

// The index here is the formation number in g_predefinedTactics and g_predefinedTacticDiagrams
// too, so reordering or inserting a name means doing the same in all three tables.
const char* const g_predefinedTacticNames[kPredefinedTacticCount] = {
    "3-4-3", "3-5-2", "4-3-3", "4-4-2", "5-3-2", "5-4-1", "4-2-4", "5-2-3", "4-5-1", "3-3-3-1",
};

// Zone x, y, width, height; defence x, y; attack x, y.
#define VD_KEEPER {{0, 66, 42, 66, 0, 88, 0, 88}}
// Values are tactic units, not pixels, and their order must match the index constants of
// CTacticPosition::v. In "3-4-3", entry 1 covers x 0 to 182 and y 110 to 198, and its point goes
// from (39, 146) in defence to (113, 164) in attack. VD_KEEPER gives every formation the same
// entry 0.
const CTacticPosition g_predefinedTactics[kPredefinedTacticCount][11] = {
    {
        VD_KEEPER,
        {{0, 110, 182, 88, 39, 146, 113, 164}},
        {{0, 0, 195, 88, 36, 28, 109, 23}},
        {{0, 66, 127, 66, 32, 87, 82, 87}},
        {{63, 44, 159, 110, 82, 57, 203, 63}},
        {{84, 0, 190, 88, 85, 14, 208, 12}},
        {{140, 87, 177, 109, 141, 156, 271, 135}},
        {{82, 123, 189, 73, 83, 167, 208, 165}},
        {{138, 43, 179, 110, 139, 87, 268, 86}},
        {{82, 44, 193, 110, 82, 110, 205, 108}},
        {{140, 0, 177, 110, 140, 16, 269, 43}},
    },
    {
        VD_KEEPER,
        {{0, 110, 169, 88, 41, 140, 113, 144}},
        {{0, 0, 169, 88, 41, 36, 113, 36}},
        {{0, 44, 166, 110, 43, 88, 110, 90}},
        {{63, 22, 148, 110, 91, 41, 178, 43}},
        {{114, 0, 203, 88, 114, 7, 207, 11}},
        {{101, 110, 216, 88, 109, 165, 205, 172}},
        {{92, 66, 204, 110, 92, 129, 184, 136}},
        {{134, 44, 184, 110, 139, 111, 271, 111}},
        {{84, 44, 169, 110, 91, 86, 191, 86}},
        {{139, 0, 178, 110, 139, 57, 268, 65}},
    },
    {
        VD_KEEPER,
        {{0, 132, 176, 66, 46, 158, 128, 167}},
        {{0, 0, 212, 88, 45, 18, 126, 7}},
        {{0, 44, 121, 110, 42, 110, 102, 111}},
        {{0, 44, 117, 110, 42, 66, 98, 63}},
        {{97, 0, 220, 88, 97, 33, 204, 32}},
        {{149, 88, 168, 110, 149, 147, 271, 136}},
        {{97, 110, 199, 88, 97, 149, 204, 149}},
        {{122, 44, 196, 110, 144, 87, 275, 88}},
        {{89, 44, 165, 110, 94, 87, 200, 88}},
        {{144, 0, 173, 110, 144, 34, 272, 41}},
    },
    {
        VD_KEEPER,
        {{0, 132, 189, 66, 41, 154, 134, 167}},
        {{0, 0, 212, 88, 41, 16, 138, 14}},
        {{0, 44, 127, 110, 40, 109, 106, 110}},
        {{0, 44, 127, 110, 39, 64, 106, 65}},
        {{96, 0, 222, 66, 96, 15, 228, 14}},
        {{85, 66, 211, 88, 85, 108, 215, 111}},
        {{102, 110, 215, 88, 102, 156, 226, 163}},
        {{133, 44, 185, 110, 140, 113, 284, 111}},
        {{84, 22, 169, 132, 85, 64, 214, 65}},
        {{135, 22, 182, 110, 139, 60, 285, 70}},
    },
    {
        VD_KEEPER,
        {{0, 132, 253, 66, 54, 164, 126, 167}},
        {{0, 0, 256, 66, 51, 12, 123, 14}},
        {{0, 44, 137, 110, 27, 86, 87, 90}},
        {{0, 87, 151, 87, 51, 117, 124, 119}},
        {{0, 22, 148, 88, 53, 54, 122, 56}},
        {{98, 0, 219, 88, 98, 21, 192, 20}},
        {{103, 88, 214, 110, 103, 158, 199, 158}},
        {{139, 44, 179, 132, 141, 118, 275, 110}},
        {{82, 44, 172, 110, 102, 90, 200, 90}},
        {{131, 0, 186, 110, 139, 56, 277, 68}},
    },
    {
        VD_KEEPER,
        {{0, 132, 211, 66, 60, 162, 123, 172}},
        {{0, 0, 205, 72, 56, 12, 118, 9}},
        {{0, 44, 208, 110, 33, 84, 89, 86}},
        {{0, 88, 170, 88, 56, 119, 119, 123}},
        {{0, 22, 168, 88, 56, 54, 115, 48}},
        {{108, 110, 209, 88, 108, 159, 210, 164}},
        {{103, 0, 214, 88, 104, 19, 207, 14}},
        {{124, 44, 193, 110, 141, 87, 279, 87}},
        {{77, 44, 219, 110, 104, 108, 192, 114}},
        {{78, 22, 197, 110, 103, 65, 192, 66}},
    },
    {
        VD_KEEPER,
        {{0, 132, 169, 66, 42, 154, 117, 159}},
        {{0, 0, 212, 88, 42, 22, 108, 14}},
        {{0, 44, 145, 110, 42, 110, 110, 105}},
        {{0, 44, 143, 110, 43, 60, 106, 63}},
        {{106, 0, 212, 95, 138, 61, 288, 75}},
        {{86, 66, 210, 88, 92, 119, 202, 117}},
        {{127, 110, 190, 88, 147, 162, 283, 156}},
        {{138, 44, 180, 110, 138, 113, 289, 104}},
        {{80, 22, 173, 132, 87, 56, 195, 54}},
        {{138, 7, 179, 125, 138, 12, 277, 20}},
    },
    {
        VD_KEEPER,
        {{0, 132, 253, 66, 61, 163, 123, 168}},
        {{0, 0, 256, 66, 61, 14, 117, 14}},
        {{0, 44, 137, 110, 32, 86, 86, 84}},
        {{0, 88, 148, 88, 61, 117, 120, 119}},
        {{0, 22, 148, 88, 60, 60, 119, 63}},
        {{107, 0, 210, 88, 141, 20, 272, 34}},
        {{85, 86, 230, 110, 101, 108, 198, 124}},
        {{122, 41, 194, 133, 141, 87, 282, 87}},
        {{82, 44, 172, 110, 99, 63, 197, 63}},
        {{131, 0, 186, 192, 146, 154, 273, 141}},
    },
    {
        VD_KEEPER,
        {{0, 132, 189, 66, 41, 154, 126, 162}},
        {{0, 0, 212, 88, 41, 16, 120, 10}},
        {{0, 44, 127, 110, 40, 109, 106, 110}},
        {{0, 44, 127, 110, 39, 64, 106, 65}},
        {{101, 0, 217, 66, 101, 11, 203, 10}},
        {{85, 66, 211, 88, 86, 128, 182, 133}},
        {{104, 110, 213, 88, 104, 167, 212, 168}},
        {{134, 44, 184, 110, 141, 86, 284, 95}},
        {{84, 22, 169, 132, 85, 48, 176, 48}},
        {{78, 22, 239, 110, 78, 86, 207, 86}},
    },
    {
        VD_KEEPER,
        {{0, 110, 169, 88, 35, 140, 94, 147}},
        {{0, 0, 169, 88, 32, 34, 98, 30}},
        {{0, 43, 113, 111, 36, 87, 93, 87}},
        {{63, 22, 150, 110, 73, 28, 165, 30}},
        {{118, 0, 199, 88, 120, 28, 229, 29}},
        {{73, 110, 244, 88, 73, 146, 181, 146}},
        {{97, 66, 199, 110, 117, 142, 239, 146}},
        {{124, 44, 194, 110, 144, 86, 284, 88}},
        {{72, 44, 181, 110, 72, 84, 182, 84}},
        {{117, 0, 200, 113, 117, 84, 231, 88}},
    },
};
#undef VD_KEEPER

// These dots are not computed from g_predefinedTactics, so a changed formation needs its diagram
// edited by hand. Coordinates are bytes and cannot exceed 255.
const uint8_t g_predefinedTacticDiagrams[kPredefinedTacticCount][10][2] = {
    {{14, 30}, {30, 37}, {47, 43}, {35, 29}, {25, 19}, {40, 21}, {52, 28}, {35, 10}, {46, 12}, {56, 17}},
    {{18, 32}, {30, 37}, {43, 41}, {35, 29}, {23, 18}, {30, 22}, {46, 28}, {55, 30}, {37, 12}, {49, 16}},
    {{12, 30}, {23, 35}, {36, 40}, {48, 43}, {35, 28}, {25, 19}, {52, 27}, {34, 10}, {45, 11}, {54, 16}},
    {{12, 29}, {22, 35}, {37, 40}, {49, 43}, {33, 29}, {24, 20}, {39, 21}, {51, 28}, {39, 11}, {50, 14}},
    {{13, 29}, {21, 34}, {30, 38}, {40, 41}, {50, 43}, {36, 29}, {24, 20}, {53, 29}, {39, 12}, {49, 18}},
    {{13, 29}, {21, 34}, {30, 38}, {40, 41}, {50, 43}, {35, 29}, {25, 19}, {40, 21}, {51, 28}, {49, 14}},
    {{13, 31}, {23, 35}, {36, 40}, {48, 44}, {29, 27}, {41, 32}, {31, 14}, {54, 22}, {42, 11}, {50, 14}},
    {{13, 29}, {21, 34}, {30, 38}, {40, 41}, {50, 43}, {29, 27}, {41, 32}, {42, 18}, {37, 10}, {52, 15}},
    {{14, 29}, {22, 34}, {37, 40}, {50, 42}, {23, 17}, {28, 23}, {35, 29}, {46, 29}, {56, 28}, {44, 14}},
    {{17, 31}, {30, 37}, {45, 41}, {23, 24}, {35, 29}, {47, 33}, {30, 16}, {40, 21}, {52, 24}, {46, 12}},
};

namespace tacticspitch {

// Origin and size are scaled separately and truncated, then added, so the far edge can fall a
// pixel short of scaling it directly: y 110 with height 88 gives 85 + 68 = 153, while 198 alone
// scales to 154. The min and max keep the edges ordered even for a negative width or height.
CGfxRect ZoneRect(const CTacticPosition& p) {
    const int left = ToPixelX(p.v[CTacticPosition::kZoneX]), top = ToPixelY(p.v[CTacticPosition::kZoneY]);
    const int w = ToPixelX(p.v[CTacticPosition::kZoneWidth]), h = ToPixelY(p.v[CTacticPosition::kZoneHeight]);
    return CGfxRect(std::min(left, left + w), std::min(top, top + h), std::max(left, left + w),
                    std::max(top, top + h));
}

// The stored point is the square's top-left corner, not its centre. Only the corner is scaled; the
// size stays 16 pixels. The keeper's (0, 88) gives a square from (0, 68) to (16, 84).
CGfxRect DefenceMarkerRect(const CTacticPosition& p) {
    return CGfxRect::FromSize(ToPixelX(p.v[CTacticPosition::kDefenceX]), ToPixelY(p.v[CTacticPosition::kDefenceY]),
                              kMarkerSize, kMarkerSize);
}

CGfxRect AttackMarkerRect(const CTacticPosition& p) {
    return CGfxRect::FromSize(ToPixelX(p.v[CTacticPosition::kAttackX]), ToPixelY(p.v[CTacticPosition::kAttackY]),
                              kMarkerSize, kMarkerSize);
}

// Bit 0 of corner chooses the right edge and bit 1 the bottom one. Handles lie inside the zone:
// for a zone from (0, 51) to (34, 102), corner 3 gives (24, 92) to (34, 102).
CGfxRect HandleRect(const CGfxRect& zone, int corner) {
    const int x = (corner & 1) ? zone.right - kHandleSize : zone.left;
    const int y = (corner & 2) ? zone.bottom - kHandleSize : zone.top;
    return CGfxRect::FromSize(x, y, kHandleSize, kHandleSize);
}

namespace {

// One axis of a drop: the zone's origin and extent grow to hold [at, at + size).
bool GrowAxis(int32_t& origin, int32_t& extent, uint32_t at, uint32_t size) {
    const uint32_t o = uint32_t(origin), e = uint32_t(extent);
    // Dropped before the zone: the origin moves back and the extent grows by the same amount, so
    // the far edge stays put. Origin 84 with extent 190 and a drop at 70 becomes 70 and 204, still
    // ending at 274.
    if (at < o) {
        extent = int32_t(e + (o - at));
        origin = int32_t(at);
        return true;
    }
    // Here at is not below o, so the unsigned subtraction cannot wrap. With origin 84, extent 190
    // and a 19-unit square at 270, reach is 205 and the extent becomes 205. A square already
    // inside changes nothing; the zone never shrinks.
    const uint32_t reach = size + at - o;
    if (reach > e) {
        extent = int32_t(reach);
        return true;
    }
    return false;
}

}  // namespace

bool DropMarker(CTacticPosition& p, bool attack, const CGfxRect& marker) {
    const uint32_t x = uint32_t(FromPixelX(marker.left)), y = uint32_t(FromPixelY(marker.top));
    p.v[attack ? CTacticPosition::kAttackX : CTacticPosition::kDefenceX] = int32_t(x);
    p.v[attack ? CTacticPosition::kAttackY : CTacticPosition::kDefenceY] = int32_t(y);
    // The square's size has to be in tactic units as well before it is compared with the zone. A
    // 16 x 16 pixel marker becomes 19 x 20 units, because the two axes have different scales.
    const uint32_t w = uint32_t(marker.Width()) * 318u / kPitchWidth;
    const uint32_t h = uint32_t(marker.Height()) * 198u / kPitchHeight;
    // Both axes are grown before the results are combined. Putting the calls straight into the ||
    // would skip the vertical growth whenever the horizontal one returned true.
    const bool across = GrowAxis(p.v[CTacticPosition::kZoneX], p.v[CTacticPosition::kZoneWidth], x, w);
    const bool down = GrowAxis(p.v[CTacticPosition::kZoneY], p.v[CTacticPosition::kZoneHeight], y, h);
    return across || down;
}

// The rectangle needs ordered edges and no negative coordinates, since the arithmetic is unsigned.
// Results are truncated: (0, 51) to (34, 102) gives x 0, y 65, width 41, height 65. The defence
// and attack points are left alone, so they may end up outside the new zone.
void SetZoneFromPixels(CTacticPosition& p, const CGfxRect& zone) {
    p.v[CTacticPosition::kZoneX] = int32_t(uint32_t(zone.left) * 318u / kPitchWidth);
    p.v[CTacticPosition::kZoneY] = int32_t(uint32_t(zone.top) * 198u / kPitchHeight);
    p.v[CTacticPosition::kZoneWidth] = int32_t(uint32_t(zone.Width()) * 318u / kPitchWidth);
    p.v[CTacticPosition::kZoneHeight] = int32_t(uint32_t(zone.Height()) * 198u / kPitchHeight);
}

// The tests run in order and the first match wins. Slot 0 has its own colour wherever it stands; a
// defence x of 64 still counts as a back, 65 does not; an attack x of 260 already counts as a
// forward. In "3-4-3", entry 4 with 82 and 203 falls through to the last colour.
CGfxColour RowColour(int slot, const CTacticPosition& p) {
    if (slot == 0) return CGfxColour(255, 255, 173);
    if (p.v[CTacticPosition::kDefenceX] < 65) return CGfxColour(222, 251, 214);
    if (p.v[CTacticPosition::kAttackX] >= 260) return CGfxColour(255, 190, 173);
    return CGfxColour(206, 207, 255);
}

void ClampPosition(CTacticPosition& p) {
    // Works because v alternates horizontal and vertical values, so even indices take the length
    // limit and odd ones the width limit. Each value is limited on its own: a zone's origin plus
    // its extent may still pass the far edge.
    for (int i = 0; i < 8; ++i) {
        const int32_t limit = (i % 2 == 0) ? int32_t(CTacticPosition::kSpaceLength)
                                           : int32_t(CTacticPosition::kSpaceWidth);
        p.v[i] = std::clamp(p.v[i], int32_t(0), limit);
    }
}

}  // namespace tacticspitch

namespace {

// The position in this list is the role code, so the order must not change. The bound of 18 is
// repeated in TacticsRoleName.
const char* const kRoleNames[18] = {
    "GOALKEEPER",         "RIGHT BACK",         "LEFT BACK",      "SWEEPER",         "INSIDE CENTRE LEFT",
    "INSIDE CENTRE RIGHT", "RIGHT MIDFIELDER",  "INSIDE RIGHT",   "CENTRE FORWARD",  "CENTRAL MIDFIELDER",
    "LEFT MIDFIELDER",    "RIGHT WINGER",       "CENTRAL STRIKER", "LEFT WINGER",    "DEFENSIVE MIDFIELDER",
    "RIGHT FORWARD",      "LEFT FORWARD",       "INSIDE LEFT",
};

}  // namespace

// The unsigned parameter lets one comparison reject negative codes as well. The result is a string
// literal, never null, and must not be freed.
const char* TacticsRoleName(uint32_t role) { return role < 18 ? kRoleNames[role] : ""; }
