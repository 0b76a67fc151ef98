/*
 * Shows the club's thirteen staff posts, each with a heading, a member row and a wage, placed by
 * tables indexed by post. Open publishes the screen in g_staffScreen, through which the rows and
 * the two pop-ups borrow the star images and the pop-ups report changes with ShowMember. The rows
 * hold plain CStaff pointers, so a member must be taken off his row before the club dismisses him.
 * Names and stars are drawn from the member at each paint, but the wage amounts are captions that
 * change only when ShowMember is told to set them.
 */
#include "screens/club/staff_screen.h"

#include <cstdio>

#include "frame/format.h"
#include "frame/screen_seam.h"
#include "screens/club/club_controls.h"
#include "screens/club/staff_dialogs.h"
#include "screens/common/staff_row.h"
#include "world/staff.h"
#include "world/team.h"

// Null while no staff screen is open, so users test it before reaching for stars or rows. The
// screen isn't owned through this pointer.
CStaffScreen* g_staffScreen = nullptr;

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);
CGfxRect Box(int x, int y, int w, int h) { return CGfxRect::FromSize(x, y, w, h); }

// Control ids.
enum : int { kIdSign = 100, kIdSack = 110 };

const CEventMapEntry kStaffEntries[] = {
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CGameScreen::EndModalReturnToMenu), 0},
    {kEventClick, kIdSign, kIdSign, VD_EVENT_HANDLER(CStaffScreen::OnSign), 0},
    {kEventClick, kIdSack, kIdSack, VD_EVENT_HANDLER(CStaffScreen::OnSack), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kStaffMap = {CScreenWnd::RootEventMap(), kStaffEntries};

// Entries 0 to 5 are the coach posts, two to a line. Posts 6 to 12 alternate between the left and
// right column, with 12 alone at the bottom left, and the extra last entry is the heading above
// the coaches.
const CGfxRect kLabelRects[kStaffPosts + 1] = {
    {91, 99, 224, 112},  {370, 99, 503, 112},  {91, 134, 224, 147}, {370, 134, 503, 147}, {91, 169, 224, 182},
    {370, 169, 503, 182}, {49, 230, 311, 248}, {334, 230, 583, 248}, {49, 293, 311, 311}, {334, 293, 583, 311},
    {49, 356, 311, 374}, {334, 356, 583, 374}, {49, 419, 311, 437}, {66, 79, 615, 97},
};
const CGfxPoint kRowAt[kStaffPosts] = {{69, 113}, {348, 113}, {69, 148}, {348, 148}, {69, 183}, {348, 183}, {49, 252},
                                       {414, 252}, {49, 315}, {414, 317}, {49, 378}, {414, 378}, {49, 441}};
const CGfxPoint kWageAt[kStaffPosts] = {{249, 109}, {528, 109}, {249, 144}, {528, 144}, {249, 179},
                                        {528, 179}, {228, 248}, {336, 248}, {228, 311}, {336, 311},
                                        {228, 374}, {336, 374}, {228, 437}};
const CGfxPoint kPhotoAt[8] = {{0, 68}, {9, 221}, {11, 286}, {9, 345}, {8, 409}, {592, 215}, {592, 281}, {597, 349}};

// The order matters: the mask is made from the loaded star, and the embossing then works with the
// softened mask. If no mask can be made, the star stays as loaded.
void LoadStar(CSurface& star, CSurface& mask, const char* path) {
    star.LoadImage(path, 0, -1);
    if (mask.MakeMask(star, 256)) {
        mask.SoftenEdges(256);
        star.Emboss(mask, 80, 255, 256);
    }
}

}  // namespace

// The stored wage counts in steps of 200000, so a wage of 3 is formatted as 600000. The staff
// screen and both pop-ups use this, which keeps their amounts alike.
char* FormatStaffWage(char* buffer, const CStaff& member, size_t size) {
    return FormatMoney(buffer, double(member.wage) * 200000.0, size);
}

// Clears the global only if it still points here, so that destroying this screen can't take the
// pointer away from another one opened since.
CStaffScreen::~CStaffScreen() {
    if (g_staffScreen == this) g_staffScreen = nullptr;
    Destroy();
}

const CEventMap* CStaffScreen::GetEventMap() const { return &kStaffMap; }

// Returns 0 if the window can't be created, before g_staffScreen is set. With no club the rows and
// amounts stay empty, and the banner and team label are left out because they need a team id.
int CStaffScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, kId, data)) return 0;
    g_staffScreen = this;
    CTeam* club = Club();
    SetFont("DerIdu10");
    SetHelpPage("KALDEXA\\kx5maemp.htm");
    for (int n = 0; n < 8; ++n) {
        char path[64];
        std::snprintf(path, sizeof path, "recursos\\iconos\\empleados\\emple%d.bmp", n);
        photos[n].LoadImage(path, 0, -1);
    }
    LoadStar(fullStar, fullMask, "RECURSOS\\iconos\\starparon.bmp");
    LoadStar(halfStar, halfMask, "RECURSOS\\iconos\\starparon-off.bmp");
    CreateScreenCaption(*this, "CLUB PERSONNEL");
    const CGfxColour grey(160, 160, 200);
    returnButton.Create(this, Box(515, 433, 112, 25), "RETURN", 0, kScreenManagerMenu, CGfxColour(140, 140, 180), grey);
    signButton.Create(this, Box(358, 414, 132, 23), "SIGN", 0, kIdSign, CGfxColour(212, 159, 0), grey);
    signButton.LoadStateImage("recursos\\iconos\\empleados\\contratar.bmp", 0, 0, 50, 0);
    sackButton.Create(this, Box(358, 445, 132, 23), "SACK", 0, kIdSack, CGfxColour(180, 200, 200), grey);
    sackButton.LoadStateImage("recursos\\iconos\\empleados\\despedir.bmp", 0, 0, 50, 0);

    // One colour for each line of two coach posts: posts 0 and 1 take the first, 4 and 5 the last.
    static const CGfxColour kCoachText[3] = {CGfxColour(42, 31, 255), CGfxColour(0, 0, 190), CGfxColour(0, 0, 128)};
    for (int c = 0; c <= kStaffPosts; ++c) {
        const char* name = c < kStaffPosts ? GetStaffPostName(uint32_t(c)) : kTrainingStaffHeading;
        if (c < 6)
            categoryLabels[c].Create(this, kLabelRects[c], name, kStyleAlignLeft | kStyleStyledText, 0, kCoachText[c / 2], kWhite);
        else
            categoryLabels[c].Create(this, kLabelRects[c], name, kStyleStyledText, 0, kWhite, kBlack);
    }
    for (int c = 0; c < kStaffPosts; ++c) {
        rows[c].Create(this, CGfxRect::FromPointSize(kRowAt[c], {169, 14}), "", kStyleAlignLeft, 0, kWhite,
                       GetStaffPostColour(uint32_t(c)));
        rows[c].dataWord = club ? reinterpret_cast<intptr_t>(club->GetStaff(uint32_t(c))) : 0;
        wageTitles[c].Create(this, CGfxRect::FromPointSize(kWageAt[c], {78, 11}), "WAGE", 0, 0, CGfxColour(150, 0, 0),
                             kWhite);
    }
    // The amounts in the small font.
    SetFont("DerIdu8");
    for (int c = 0; c < kStaffPosts; ++c) {
        char text[64] = "";
        if (const CStaff* s = rows[c].Member()) FormatStaffWage(text, *s, sizeof text);
        // The amount sits right below its 11-pixel WAGE title: for post 0 the title starts at y
        // 109 and the amount at 120.
        wageValues[c].Create(this, CGfxRect::FromPointSize({kWageAt[c].x, kWageAt[c].y + 11}, {78, 11}), text, 0, 0,
                             kBlack, kWhite);
    }
    if (club) banner.Create(this, club->teamId);
    if (club) teamLabel.Create(this, club->teamId, 0);
    dateLabel.Create(this, 447, 0);
    return 1;
}

// The way the pop-ups change this screen; null empties the row. Without withWage the old amount
// stays until a later call passes true, as the SIGN dialog does on OK. A post out of range is
// ignored.
void CStaffScreen::ShowMember(uint32_t post, const CStaff* member, bool withWage) {
    if (post >= uint32_t(kStaffPosts)) return;
    rows[post].dataWord = reinterpret_cast<intptr_t>(member);
    rows[post].Redraw(false);
    if (!withWage) return;
    char text[64] = "";
    if (member) FormatStaffWage(text, *member, sizeof text);
    wageValues[post].SetCaption(text, false);
}

// The dialog lives on the stack and RunModal returns only once it is closed. Destroy runs whether
// or not Open succeeded.
void CStaffScreen::OnSign(CControlWnd*) {
    if (!g_interactive) return;
    CSignStaffDialog dialog;
    if (dialog.Open(this, Club())) dialog.RunModal(0);
    dialog.Destroy();
}

void CStaffScreen::OnSack(CControlWnd*) {
    if (!g_interactive) return;
    CSackStaffDialog dialog;
    if (dialog.Open(this, Club())) dialog.RunModal(0);
    dialog.Destroy();
}

// Paints from the back forwards: heading ends, black frames, white insides, outlines round the
// coach posts, shading, then photos. The boxes below the coaches repeat every 63 pixels, four on
// the left from y 246 and three on the right.
void CStaffScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    dc.FillRectColour(Box(30, 79, 36, 18), kBlack, 256);
    for (int i = 0; i < 4; ++i) dc.FillRectColour(Box(30, 230 + 63 * i, 19, 18), kBlack, 256);
    for (int i = 0; i < 3; ++i) dc.FillRectColour(Box(583, 230 + 63 * i, 26, 18), kBlack, 256);
    dc.DrawFrame(Box(30, 95, 585, 113), 2, kBlack, 256);
    dc.FillRectColour(Box(32, 97, 581, 109), kWhite, 256);
    for (int i = 0; i < 4; ++i) {
        dc.DrawFrame(Box(30, 246 + 63 * i, 281, 26), 2, kBlack, 256);
        dc.FillRectColour(Box(32, 248 + 63 * i, 277, 22), kWhite, 256);
    }
    for (int i = 0; i < 3; ++i) {
        dc.DrawFrame(Box(334, 246 + 63 * i, 275, 26), 2, kBlack, 256);
        dc.FillRectColour(Box(336, 248 + 63 * i, 271, 22), kWhite, 256);
    }
    for (int i = 0; i < 3; ++i) {
        dc.DrawRectOutline(Box(65, 105 + 35 * i, 265, 28), kBlack, 256);
        dc.DrawRectOutline(Box(344, 105 + 35 * i, 265, 28), kBlack, 256);
    }
    dc.DrawFrameSteps(CGfxRect(30, 79, 615, 208), 33, 99);
    for (int i = 0; i < 4; ++i) dc.DrawFrameSteps(CGfxRect(30, 230 + 63 * i, 311, 272 + 63 * i), 33, 99);
    for (int i = 0; i < 3; ++i) dc.DrawFrameSteps(CGfxRect(334, 230 + 63 * i, 609, 272 + 63 * i), 33, 99);
    // Comes last so that the photos lie over the frames they overlap. One that has no pixels is
    // skipped.
    for (int n = 0; n < 8; ++n)
        if (photos[n].HasPixels())
            dc.DrawSprite(0x20, 33, 90, CGfxRect::FromPointSize(kPhotoAt[n], photos[n].Size()), photos[n], nullptr,
                          {0, 0}, 256);
}

// The box is filled in the post's colour even when the post is vacant. The member is drawn only
// while g_staffScreen is set, since the stars come from there.
void CStaffRowWnd::Draw(CDrawContext& dc) {
    dc.DrawRectOutline(GetLocalRect(), kBlack, 256);
    dc.FillRectColour(GetLocalRect().Deflate(1), faceColour, 256);
    const CStaff* member = Member();
    if (!member || !g_staffScreen) return;
    dc.SetTextColour(textColour);
    DrawStaffRow(dc, GetLocalRect(), 111, member, g_staffScreen->fullStar, g_staffScreen->halfStar,
                 g_staffScreen->fullMask, g_staffScreen->halfMask);
}
