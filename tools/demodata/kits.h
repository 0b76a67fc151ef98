#pragma once
// The match's colours: the five match palettes, the kit remap tables of the
// default kit, the goalkeepers and the officials, the shirt-number glyphs and
// number table, and every club's home and change kit.
#include <cstdint>

#include "demodata.h"

namespace demo {

// A club's two kits from its two colours (indices of the database's club
// colours); design picks the home shirt's pattern.
void WriteClubKits(const Context& ctx, uint16_t teamId, int mainColour, int trimColour, int design);

// Palette index of the brightest shade of a club colour's six-shade ramp.
uint8_t KitRampOfClubColour(int clubColour);

// The match palette in daylight (the design of "Dat\simul0.pal").
void MatchPaletteRgb(uint8_t out[256][3]);

}  // namespace demo
