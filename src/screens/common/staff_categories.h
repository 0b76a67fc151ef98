#pragma once
// The thirteen staff posts as the club screens name and colour them: the
// staff screen's names, the dialogs' short names, the SIGN dialog's tabs
// and plurals, and one colour per post (the training screen uses them too).
#include <cstdint>

#include "toolkit/geometry.h"

constexpr int kStaffPosts = 13;

// Out-of-range posts give an empty text and black.
const char* GetStaffPostName(uint32_t post);       // "HANDLING" .. "GROUNDSMAN"
const char* GetStaffPostShortName(uint32_t post);  // "ASS. MANAGER", "YOUTH MANAGER", ...
const char* GetStaffPostTab(uint32_t post);        // "TRAINERS" for the coaches, "PHYSIO.", ...
const char* GetStaffPostPlural(uint32_t post);     // empty for the coaches
CGfxColour GetStaffPostColour(uint32_t post);

// The heading of the six coaches on the staff screen.
extern const char* const kTrainingStaffHeading;
extern const CGfxColour g_staffCategoryColours[kStaffPosts];
