#pragma once
// The ten ready-made formations with their names and diagrams, the mapping
// between tactic space (318 x 198) and the tactics pitch (258 x 154 pixels),
// the row colour rule and the role texts the tactics screens show.
#include <cstdint>

#include "toolkit/geometry.h"
#include "world/tacticposition.h"

constexpr int kPredefinedTacticCount = 10;
extern const char* const g_predefinedTacticNames[kPredefinedTacticCount];
// Entry k is squad number k + 1; entry 0 is the keeper's standard position.
extern const CTacticPosition g_predefinedTactics[kPredefinedTacticCount][11];
// The ten outfield dots of each diagram, x then y, in the picture's pixels.
extern const uint8_t g_predefinedTacticDiagrams[kPredefinedTacticCount][10][2];

namespace tacticspitch {

constexpr int kPitchWidth = 258;
constexpr int kPitchHeight = 154;
constexpr int kMarkerSize = 16;
constexpr int kHandleSize = 10;

// Tactic space to pitch pixels and back (truncated toward zero).
inline int ToPixelX(int32_t x) { return int(int64_t(x) * kPitchWidth / 318); }
inline int ToPixelY(int32_t y) { return int(int64_t(y) * kPitchHeight / 198); }
inline int32_t FromPixelX(int px) { return int32_t(int64_t(px) * 318 / kPitchWidth); }
inline int32_t FromPixelY(int py) { return int32_t(int64_t(py) * 198 / kPitchHeight); }

// The zone of a position in pitch pixels, edges ordered.
CGfxRect ZoneRect(const CTacticPosition& p);
// The 16 x 16 squares of the defence and the attack point.
CGfxRect DefenceMarkerRect(const CTacticPosition& p);
CGfxRect AttackMarkerRect(const CTacticPosition& p);
// The four 10 x 10 handles on a zone's corners: top-left, top-right,
// bottom-left, bottom-right.
CGfxRect HandleRect(const CGfxRect& zone, int corner);

// A marker's square dropped at its place: the defence (or attack) point
// takes its corner and the zone grows to hold the whole square. True when
// the zone changed.
bool DropMarker(CTacticPosition& p, bool attack, const CGfxRect& marker);
// The zone taken from a rectangle of pitch pixels.
void SetZoneFromPixels(CTacticPosition& p, const CGfxRect& zone);

// The face colour of slot k's player row.
CGfxColour RowColour(int slot, const CTacticPosition& p);

// A position from outside data kept inside tactic space, so that scaling it
// to any pitch cannot overflow.
void ClampPosition(CTacticPosition& p);

}  // namespace tacticspitch

// The long role names by role code; "" for a code out of range.
const char* TacticsRoleName(uint32_t role);
