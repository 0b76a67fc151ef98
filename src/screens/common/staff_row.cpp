/*
 * Draws one staff member's row in two steps, the level as rating icons and then the name, with the
 * alignment flag of the shared drawing context set just for the name.
 */
#include "screens/common/staff_row.h"

#include <algorithm>

#include "toolkit/control.h"
#include "world/staff.h"

void DrawStaffRow(CDrawContext& dc, const CGfxRect& cell, int iconX, const CStaff* member, const CSurface& fullIcon,
                  const CSurface& halfIcon, const CSurface& fullMask, const CSurface& halfMask) {
    if (!member) return;
    const int top = cell.top + 2;
    // The min and max keep the left edge at or before the right one and the top at or above the
    // bottom.
    const CGfxRect icons(std::min(iconX, iconX + fullIcon.width), std::min(top, top + fullIcon.height),
                         std::max(iconX, iconX + fullIcon.width), std::max(top, top + fullIcon.height));
    // Ten points a level: a half star each, level 0 none.
    DrawRatingIcons(dc, icons, {11, 0}, fullIcon, fullMask, halfIcon, halfMask, CGfxRect::Empty(),
                    int(member->level) * 10);
    dc.flags |= kStyleAlignLeft;
    // In a cell narrower than 8 pixels the two insets cross, and the min and max put the edges
    // back in order: a cell from 0 to 6 gives 2 to 4.
    const CGfxRect text(std::min(cell.left + 4, cell.right - 4), std::min(cell.top + 1, cell.bottom - 1),
                        std::max(cell.left + 4, cell.right - 4), std::max(cell.top + 1, cell.bottom - 1));
    if (dc.flags & kStyleStyledText) dc.DrawTextStyled(member->name.c_str(), text, 256, true);
    else dc.DrawTextPlain(member->name.c_str(), text, 256);
    dc.flags &= ~uint32_t(kStyleAlignLeft);
}
