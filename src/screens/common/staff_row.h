#pragma once
// The staff member's list row that the staff, training, youth, scout and
// rival screens draw: his level as stars, then his name.
#include "toolkit/drawcontext.h"

class CStaff;

// Stars from iconX, 11 pixels apart (one full star per two levels, a half
// star for an odd one), then the name left-aligned in the cell inset by 4
// and 1. Leaves the left-alignment flag clear. Nothing for a null member.
void DrawStaffRow(CDrawContext& dc, const CGfxRect& cell, int iconX, const CStaff* member, const CSurface& fullIcon,
                  const CSurface& halfIcon, const CSurface& fullMask, const CSurface& halfMask);
