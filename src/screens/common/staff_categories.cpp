/*
 * Holds the texts and the colours of the staff posts in two arrays indexed by the same post
 * number. The text getters go through At, which falls back to a blank entry, and the colour getter
 * makes the same range check itself. The number is unsigned, so the one comparison with
 * kStaffPosts also turns away a negative value converted by the caller.
 */
#include "screens/common/staff_categories.h"

namespace {

struct Post {
    const char* name;
    const char* shortName;
    const char* tab;
    const char* plural;
};

// The position is the post number, so a change of order here needs the same change in
// g_staffCategoryColours. Posts 0 to 5 are the coaches, which share one tab and have no plural.
const Post kPosts[kStaffPosts] = {
    {"HANDLING", "HANDLING", "TRAINERS", ""},
    {"PASSING", "PASSING", "TRAINERS", ""},
    {"DRIBBLING", "DRIBBLING", "TRAINERS", ""},
    {"HEADING", "HEADING", "TRAINERS", ""},
    {"TACKLING", "TACKLING", "TRAINERS", ""},
    {"SHOOTING", "SHOOTING", "TRAINERS", ""},
    {"PHYSIOTHERAPIST", "PHYSIOTHERAPIST", "PHYSIO.", "PHYSIOTHERAPISTS"},
    {"PSYCHOLOGIST", "PSYCHOLOGIST", "PSYCHOLOGIST", "PSYCHOLOGISTS"},
    {"ASSISTANT MANAGER", "ASS. MANAGER", "ASS. MANAGER", "ASS. MANAGERS"},
    {"SCOUT", "SCOUT", "SCOUT", "SCOUTS"},
    {"YOUTH TEAM MANAGER", "YOUTH MANAGER", "YOUTH MAN.", "YOUTH MANAGERS"},
    {"YOUTH TEAM SCOUT", "YOUTH TEAM SCOUT", "YOUTH SCOUT", "SCOUTS YOUTH TEAM"},
    {"GROUNDSMAN", "GROUNDSMAN", "GROUNDSMAN", "GROUNDSMEN"},
};

// Blank texts instead of null pointers, so that a caller can draw the answer for a bad post
// without a check.
const Post kNone = {"", "", "", ""};
const Post& At(uint32_t post) { return post < uint32_t(kStaffPosts) ? kPosts[post] : kNone; }

}  // namespace

const char* const kTrainingStaffHeading = "TRAINING STAFF";

const CGfxColour g_staffCategoryColours[kStaffPosts] = {
    CGfxColour(212, 95, 0),    CGfxColour(212, 63, 0),    CGfxColour(210, 0, 0),   CGfxColour(170, 0, 0),
    CGfxColour(150, 0, 0),     CGfxColour(85, 0, 0),      CGfxColour(120, 120, 160), CGfxColour(80, 80, 120),
    CGfxColour(117, 147, 187), CGfxColour(59, 85, 130),   CGfxColour(42, 95, 170), CGfxColour(110, 80, 120),
    CGfxColour(0, 159, 0),
};

const char* GetStaffPostName(uint32_t post) { return At(post).name; }
const char* GetStaffPostShortName(uint32_t post) { return At(post).shortName; }
const char* GetStaffPostTab(uint32_t post) { return At(post).tab; }
const char* GetStaffPostPlural(uint32_t post) { return At(post).plural; }
CGfxColour GetStaffPostColour(uint32_t post) {
    return post < uint32_t(kStaffPosts) ? g_staffCategoryColours[post] : CGfxColour(0, 0, 0);
}
