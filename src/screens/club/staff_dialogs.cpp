/*
 * Hires and sacks club staff through two modal pop-ups over the staff screen. The rows own
 * nothing: each keeps a CStaff pointer in its dataWord, to a club member or a market candidate, so
 * it must be cleared or refilled before that object goes. Signing changes the club at once, and
 * ShowMember keeps the screen's rows in step while its wage amounts wait for OK. Sacking only
 * blanks rows in the dialog, and OK then dismisses whoever is missing from them. All rows but the
 * single-post one borrow their stars from g_staffScreen.
 */
#include "screens/club/staff_dialogs.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "screens/club/club_controls.h"
#include "screens/club/staff_screen.h"
#include "screens/common/staff_row.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "world/manager.h"
#include "world/staff.h"
#include "world/staffmarket.h"
#include "world/team.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);
CGfxRect Box(int x, int y, int w, int h) { return CGfxRect::FromSize(x, y, w, h); }

const char* const kReplaceQuestion =
    "You already have signed an employee for this job.\nAre you sure you want to sack him ?\n\n"
    "If you do, you must pay him for the rest of the season\nas compensation.";
const char* const kSackQuestion =
    "Are you sure you want to sack him ?\n\nIf you do, you must pay him for the rest of the season\nas compensation.";

// Control ids of the sign dialog (a post's row, current member and wage go
// by the post) and of the sack dialog.
enum : int {
    // Rows and wage labels have the post number added to their base: post 12 has row 232 and wage
    // label 312, which stays below the SIGN buttons at 320. A wider range or more posts must not
    // run into the next base.
    kIdOk = 101, kIdFirstTab = 200, kIdLastTab = 207, kIdFirstCategory = 210, kIdLastCategory = 215,
    kIdFirstPostRow = 220, kIdFirstWage = 300, kIdFirstSign = 320, kIdLastSign = 322,
    kIdCancel = 902, kIdFirstSack = 110, kIdLastSack = 123, kIdFirstSackRow = 123,
};

// An entry covers its ids from first to last inclusive, and the handler finds which button it was
// by subtracting the first id. The all-zero entry ends the table.
const CEventMapEntry kSignEntries[] = {
    {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CSignStaffDialog::OnOk), 0},
    {kEventClick, kIdFirstTab, kIdLastTab, VD_EVENT_HANDLER(CSignStaffDialog::OnTab), 0},
    {kEventClick, kIdFirstCategory, kIdLastCategory, VD_EVENT_HANDLER(CSignStaffDialog::OnCoachCategory), 0},
    {kEventClick, kIdFirstSign, kIdLastSign, VD_EVENT_HANDLER(CSignStaffDialog::OnSign), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kSignMap = {CScreenWnd::RootEventMap(), kSignEntries};

const CEventMapEntry kSackEntries[] = {
    {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CSackStaffDialog::OnOk), 0},
    {kEventClick, kIdCancel, kIdCancel, VD_EVENT_HANDLER(CSackStaffDialog::OnCancel), 0},
    {kEventClick, kIdFirstSack, kIdLastSack, VD_EVENT_HANDLER(CSackStaffDialog::OnSack), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kSackMap = {CScreenWnd::RootEventMap(), kSackEntries};

// The mask is made from the star's pixels, so the image has to be loaded first. Softening is
// skipped when no mask could be made.
void LoadStar(CSurface& star, CSurface& mask, const char* path) {
    star.LoadImage(path, 0, -1);
    if (mask.MakeMask(star, 256)) mask.SoftenEdges(256);
}

// Any result other than Yes counts as a refusal, so the callers change nothing unless the user
// agrees outright.
bool Ask(CControlWnd* over, const char* question) {
    return ShowMessageBox(over, g_displayCaption, question, kMsgYes | kMsgNo) == int(kMsgYes);
}

// The frame, title bar and white body of both dialogs.
void DrawDialogFrame(CDrawContext& dc, const CControlWnd& d, CGfxColour bar, CGfxColour stripes) {
    const int w = d.Width(), h = d.Height();
    dc.DrawFrame(d.GetLocalRect(), 2, kBlack, 256);
    // The bar ends at y 23, the black rule at 25, and the body runs to the inside of the 2-pixel
    // frame. In the SIGN dialog, 348 high, the body is 321 high and ends at 346.
    DrawStripedBar(dc, CGfxRect(2, 2, w - 2, 23), stripes, bar);
    dc.FillRectColour(Box(2, 23, w - 4, 2), kBlack, 256);
    dc.FillRectColour(Box(2, 25, w - 4, h - 27), kWhite, 256);
}

// The stars of the staff screen, when it is there to lend them.
void DrawMember(CDrawContext& dc, const CGfxRect& cell, int starsX, const CStaff* member) {
    // Without the staff screen there are no star images to pass on, so the row stays without its
    // member's name and stars.
    if (!g_staffScreen) return;
    DrawStaffRow(dc, cell, starsX, member, g_staffScreen->fullStar, g_staffScreen->halfStar, g_staffScreen->fullMask,
                 g_staffScreen->halfMask);
}

// Leaves the text colour black, so a caller that draws more text afterwards sets its own colour
// again.
void Wage(CDrawContext& dc, const CStaff& member, const CGfxRect& r) {
    char text[64];
    FormatStaffWage(text, member, sizeof text);
    dc.SetTextColour(kBlack);
    dc.DrawText(text, r, 256);
}

}  // namespace

// ---- the market ----

CStaff* GetMarketCandidate(uint32_t post, uint32_t n) { return g_staffMarket.GetCandidate(post, n); }

// Deletes the candidate himself, not just his list entry, so anything needed from him must be
// copied first and no row may still point to him. A post or index out of range is ignored.
void RemoveMarketCandidate(uint32_t post, uint32_t n) {
    if (post >= uint32_t(kStaffPosts) || n >= g_staffMarket.GetCount(post)) return;
    auto& list = g_staffMarket.lists[post];
    delete list.data[n];
    // Closes the gap by moving the pointers behind the removed one. With 3 candidates and n = 0,
    // two pointers move down; for the last candidate the length is 0 and only the size changes.
    std::memmove(list.data + n, list.data + n + 1, sizeof(CStaff*) * size_t(uint32_t(list.count) - n - 1));
    list.SetSize(list.count - 1);
}

// ---- SIGN ----

const CEventMap* CSignStaffDialog::GetEventMap() const { return &kSignMap; }

// Builds the controls that all tabs share, then lets ShowTrainers place and fill them, which is
// why that call comes after every Create. If the window itself can't be created it returns false
// before any control exists, and the caller then doesn't run the dialog.
bool CSignStaffDialog::Open(CControlWnd* staffScreen, CTeam* team) {
    club = team;
    category = 0;
    if (!CScreenWnd::Create(staffScreen, Box(71, 66, 497, 348), "", kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kWhite, kWhite)) return false;
    SetFont("DerIdu8");
    LoadStar(fullStar, fullMask, "RECURSOS\\iconos\\starjugon.bmp");
    LoadStar(halfStar, halfMask, "RECURSOS\\iconos\\starjugon-off.bmp");
    const CGfxColour inherit = CGfxColour::Inherit();
    sacksPicture.Create(this, Box(358, 284, 44, 45), "", kStyleBackground, 0, inherit, inherit);
    sacksPicture.LoadStateImage("recursos\\iconos\\empleados\\contratarsacos.bmp", 0, 0, 50, 0);
    peoplePicture.Create(this, Box(444, 286, 46, 40), "", kStyleBackground, 0, inherit, inherit);
    peoplePicture.LoadStateImage("recursos\\iconos\\empleados\\contratargente.bmp", 0, 0, 50, 0);
    ok.Create(this, Box(394, 297, 54, 25), "OK", 0, kIdOk, kWhite, kWhite);
    // Tab 0 stands for the six coach posts together. From tab 1 on, the post is the tab number
    // plus 5, so tab 3 shows post 8; OnTab computes the same sum and must stay in step with this
    // table.
    static const uint32_t kTabPosts[8] = {0, 6, 7, 8, 9, 10, 11, 12};
    for (int k = 0; k < 8; ++k)
        tabs[k].Create(this, Box(360, 35 + 30 * k, 126, 25), GetStaffPostTab(kTabPosts[k]), k == 0 ? kStyleRadio | kStyleToggle : kStyleRadio,
                       kIdFirstTab + k, CGfxColour(255, 223, 0), CGfxColour(255, 223, 0));
    // The parent of the SIGN buttons, candidate rows and their titles, so their coordinates count
    // from its corner at 16, 182 and not from the dialog's.
    listArea.Create(this, Box(16, 182, 335, 153), "", 0, 0, inherit, inherit);
    for (int j = 0; j < 3; ++j) {
        signButtons[j].Create(&listArea, Box(4, 50 + 27 * j, 74, 14), "SIGN", 0, kIdFirstSign + j, CGfxColour(127, 255, 85),
                              CGfxColour(127, 255, 85));
        signButtons[j].SetFont("DerIdu8");
        candidates[j].Create(&listArea, CGfxRect(0, 0, 0, 0), "", 0, 0, inherit, inherit);
        candidates[j].SetFont("DerIdu8");
    }
    currentWage.Create(this, CGfxRect(0, 0, 0, 0), "WAGE", 0, 0, CGfxColour(150, 0, 0), kWhite);
    currentWage.SetFont("DerIdu10");
    candidatesWage.Create(&listArea, CGfxRect(0, 0, 0, 0), "WAGE", 0, 0, CGfxColour(150, 0, 0), kWhite);
    candidatesWage.SetFont("DerIdu10");
    currentTitle.Create(this, CGfxRect(0, 0, 0, 0), "", kStyleAlignLeft, 0, CGfxColour(0, 0, 190),
                        CGfxColour(200, 220, 240));
    candidatesTitle.Create(&listArea, CGfxRect(0, 0, 0, 0), "", kStyleAlignLeft, 0, kWhite, CGfxColour(0, 0, 128));
    banknote.Create(this, CGfxRect(0, 0, 0, 0), "", kStyleBackground, 0, inherit, inherit);
    banknote.LoadStateImage("recursos\\iconos\\empleados\\billete.bmp", 0, 0, 50, 0);
    tabs[0].SetChecked(true);
    ShowTrainers();
    RedrawWithTransition(6);
    Activate();
    return true;
}

// Reloads the three rows for the current category. It has to run after each change of category and
// after a candidate is taken out, because the rows hold plain pointers into the market. A place
// with no candidate gets null and shows empty boxes.
void CSignStaffDialog::FillCandidates() {
    for (int j = 0; j < 3; ++j) {
        candidates[j].dataWord = reinterpret_cast<intptr_t>(GetMarketCandidate(category, uint32_t(j)));
        candidates[j].Redraw(false);
    }
}

// Moves the shared controls to the coach layout and rebuilds layer 1 with six category buttons and
// six member rows. Category goes back to 0 to agree with the first button, which is created
// checked.
void CSignStaffDialog::ShowTrainers() {
    category = 0;
    const CGfxColour cream(220, 220, 200);
    listArea.SetFaceColour(cream);
    currentWage.MoveTo(CGfxRect(275, 56, 350, 67), false);
    candidatesWage.MoveTo(CGfxRect(259, 13, 335, 24), false);
    candidatesWage.SetFaceColour(cream);
    currentTitle.MoveTo(CGfxRect(19, 42, 272, 57), false);
    currentTitle.SetFont("DerIdu10");
    currentTitle.SetText("CURRENT TRAINING STAFF");
    candidatesTitle.MoveTo(CGfxRect(3, 6, 256, 21), false);
    candidatesTitle.SetFont("DerIdu10");
    candidatesTitle.SetText("STAFF AVAILABLE");
    banknote.MoveTo(CGfxRect(300, 38, 329, 55), false);
    for (int j = 0; j < 3; ++j) {
        const int y = 26 + 17 * j;
        signButtons[j].MoveTo(Box(4, y - 3, 74, 14), false);
        candidates[j].MoveTo(CGfxRect(87, y, 330, y + 14), false);
        // CCandidateRowWnd::Draw uses the text colour to fill the name box and the face colour to
        // fill the wage box, so these two calls set backgrounds. The lettering is black
        // regardless.
        candidates[j].SetFaceColour(CGfxColour(220, 220, 220));
        candidates[j].SetTextColour(CGfxColour(127, 191, 85));
    }
    FillCandidates();
    // The previous tab's controls must go before new ones are added. Their ids come from the post,
    // so a leftover row with the same id could be found by FindDescendantById in OnSign instead of
    // the visible one.
    ClearLayer(1);
    for (uint32_t i = 0; i < 6; ++i) {
        auto button = std::make_unique<CBlueTextButtonWnd>();
        // Two lines of three buttons: category 4 lands at x 125 in the second line, at y 122. The
        // id carries the category, which OnCoachCategory reads back.
        button->Create(&listArea, Box(25 + 100 * int(i % 3), i < 3 ? 90 : 122, 84, 25), GetStaffPostShortName(i),
                       i == 0 ? kStyleRadio | kStyleToggle : kStyleRadio, kIdFirstCategory + int(i), CGfxColour(85, 223, 255), CGfxColour(85, 223, 255));
        button->SetFont("DerIdu8");
        if (i == 0) button->SetChecked(true);
        // The layer takes the control over from the unique_ptr, and the next ClearLayer(1)
        // disposes of it.
        AddToLayer(button.release(), 1);
        auto row = std::make_unique<CCoachPostRowWnd>();
        row->Create(this, Box(20, 69 + 17 * int(i), 328, 14), GetStaffPostShortName(i), 0, kIdFirstPostRow + int(i),
                    GetStaffPostColour(i), CGfxColour::Inherit());
        row->dataWord = club ? reinterpret_cast<intptr_t>(club->GetStaff(i)) : 0;
        AddToLayer(row.release(), 1);
    }
}

// The layout for one post outside the coaches. It moves the same shared controls as ShowTrainers,
// so whatever one of the two sets in position, font or colour, the other has to set as well, or it
// carries over when the tab changes.
void CSignStaffDialog::ShowCategory(uint32_t post) {
    category = post;
    listArea.SetFaceColour(kWhite);
    currentWage.MoveTo(CGfxRect(135, 131, 211, 142), false);
    candidatesWage.MoveTo(CGfxRect(259, 38, 335, 49), false);
    candidatesWage.SetFaceColour(kWhite);
    currentTitle.MoveTo(CGfxRect(19, 47, 348, 65), false);
    currentTitle.SetFont("DerIdu10");
    char text[96];
    std::snprintf(text, sizeof text, "CURRENT %s", GetStaffPostName(post));
    currentTitle.SetText(text);
    candidatesTitle.MoveTo(CGfxRect(4, 15, 331, 33), false);
    candidatesTitle.SetFont("DerIdu8");
    std::snprintf(text, sizeof text, "%s AVAILABLE", GetStaffPostPlural(post));
    candidatesTitle.SetText(text);
    banknote.MoveTo(CGfxRect(157, 113, 186, 130), false);
    for (int j = 0; j < 3; ++j) {
        const int y = 53 + 27 * j;
        signButtons[j].MoveTo(Box(4, y - 3, 74, 14), false);
        candidates[j].MoveTo(CGfxRect(87, y, 330, y + 14), false);
        candidates[j].SetFaceColour(kWhite);
        candidates[j].SetTextColour(CGfxColour(220, 220, 220));
    }
    FillCandidates();
    ClearLayer(1);
    const CStaff* member = club ? club->GetStaff(post) : nullptr;
    auto current = std::make_unique<CCurrentStaffWnd>();
    current->Create(this, Box(44, 84, 274, 20), "", 0, kIdFirstPostRow + int(post), CGfxColour::Inherit(), CGfxColour::Inherit());
    current->SetFont("DerIdu10");
    current->dataWord = reinterpret_cast<intptr_t>(member);
    AddToLayer(current.release(), 1);
    // Stays empty for a vacant post. The label is created even so, because OnSign looks it up by
    // id to fill in the wage after a hire.
    char wage[64] = "";
    if (member) FormatStaffWage(wage, *member, sizeof wage);
    auto wageLabel = std::make_unique<CTextWnd>();
    wageLabel->Create(this, Box(100, 143, 144, 13), wage, 0, kIdFirstWage + int(post), kBlack, kWhite);
    wageLabel->SetFont("DerIdu10");
    AddToLayer(wageLabel.release(), 1);
}

// A null sender becomes -1 and is turned away with the other numbers outside 0 to 7.
void CSignStaffDialog::OnTab(CControlWnd* tab) {
    const int k = tab ? tab->controlId - kIdFirstTab : -1;
    if (k < 0 || k > 7) return;
    if (k == 0) ShowTrainers();
    else ShowCategory(uint32_t(k + 5));
    // A pop-up that saves what is under it must be painted at once: a
    // later redraw would only put back what lies beneath.
    Redraw(true);
}

// Only the candidate list changes here. The rows above already show all six coach posts, so they
// need no refresh.
void CSignStaffDialog::OnCoachCategory(CControlWnd* button) {
    const int i = button ? button->controlId - kIdFirstCategory : -1;
    if (i < 0 || i > 5) return;
    category = uint32_t(i);
    FillCandidates();
}

// Puts a copy of the chosen candidate in the post and takes the original off the market. The post
// is the current category, so the candidate rows and category must agree, which FillCandidates
// sees to. An empty row or a missing club ends it without effect.
void CSignStaffDialog::OnSign(CControlWnd* button) {
    const int j = button ? button->controlId - kIdFirstSign : -1;
    if (j < 0 || j > 2 || !club) return;
    const CStaff* candidate = candidates[j].Candidate();
    if (!candidate) return;
    const uint32_t post = category;
    // A filled post is vacated first, and only after a yes. Both the dialog's row and the staff
    // screen's row let go of the old member before DismissStaff, since a repaint in between would
    // follow their pointers.
    if (club->GetStaff(post)) {
        if (!Ask(this, kReplaceQuestion)) return;
        // Nothing may show the old member once he is gone.
        if (CControlWnd* row = FindDescendantById(kIdFirstPostRow + int(post))) row->dataWord = 0;
        if (g_staffScreen) g_staffScreen->ShowMember(post, nullptr, false);
        club->DismissStaff(post);
    }
    // The club gets an object of its own because RemoveMarketCandidate deletes the candidate
    // below. The fields therefore have to be copied before that call.
    CStaff* hired = NewOrThrow<CStaff>();
    hired->category = uint8_t(post);
    hired->level = candidate->level;
    hired->wage = candidate->wage;
    hired->name = candidate->name;
    club->SetStaff(post, hired);
    // Cleared before the delete so that the row never points to a candidate who is gone. The other
    // rows are brought up to date by FillCandidates further down.
    candidates[j].dataWord = 0;
    RemoveMarketCandidate(post, uint32_t(j));
    if (CControlWnd* row = FindDescendantById(kIdFirstPostRow + int(post))) {
        row->dataWord = reinterpret_cast<intptr_t>(hired);
        row->Redraw(false);
    }
    // Only the single-post tabs have this label. On the coach tab the lookup finds nothing, and
    // the row draws the wage itself from the new member.
    if (CControlWnd* wage = FindDescendantById(kIdFirstWage + int(post))) {
        char text[64];
        wage->SetCaption(FormatStaffWage(text, *hired, sizeof text), false);
    }
    FillCandidates();
    // Reached once per completed signing, replacement or not; a refused question returns earlier.
    // A club without a human manager skips it.
    if (CManager* m = club->GetHumanManager()) m->ChangeConfidence(-10, -10, 0);
    if (g_staffScreen) g_staffScreen->ShowMember(post, hired, false);
}

// Signing called ShowMember without the wage, so the amounts on the staff screen may still be the
// old ones. Passing true for all posts brings rows and amounts up to date together.
void CSignStaffDialog::OnOk(CControlWnd*) {
    if (g_staffScreen && club)
        for (uint32_t c = 0; c < uint32_t(kStaffPosts); ++c) g_staffScreen->ShowMember(c, club->GetStaff(c), true);
    EndModal(kIdOk);
}

void CSignStaffDialog::Draw(CDrawContext& dc) {
    DrawDialogFrame(dc, *this, CGfxColour(107, 81, 123), CGfxColour(165, 130, 173));
    // One outline goes round the current staff, the other lies one pixel outside listArea: 15, 181
    // and 337 by 155 against 16, 182 and 335 by 153.
    dc.DrawRectOutline(Box(15, 35, 337, 142), CGfxColour(120, 140, 160), 256);
    dc.DrawRectOutline(Box(15, 181, 337, 155), CGfxColour(120, 140, 160), 256);
}

// The boxes are drawn before the null check, so a place without a candidate still shows as an
// empty row.
void CCandidateRowWnd::Draw(CDrawContext& dc) {
    const int h = Height();
    dc.DrawRectOutline(Box(0, 0, 169, h), kBlack, 256);
    dc.FillRectColour(CGfxRect(1, 1, 168, h - 1), textColour, 256);
    dc.FillRectColour(CGfxRect(176, 1, 246, h - 1), faceColour, 256);
    const CStaff* c = Candidate();
    if (!c) return;
    dc.SetTextColour(kBlack);
    DrawMember(dc, CGfxRect(0, 0, 169, h), 111, c);
    Wage(dc, *c, Box(176, 1, 70, h - 2));
}

void CCoachPostRowWnd::Draw(CDrawContext& dc) {
    const int h = Height();
    dc.DrawRectOutline(CGfxRect(83, 0, 83 + 169, h), kBlack, 256);
    dc.FillRectColour(CGfxRect(84, 1, 251, h - 1), textColour, 256);
    dc.FillRectColour(Box(259, 1, 70, h - 2), kWhite, 256);
    if (const CStaff* m = reinterpret_cast<const CStaff*>(dataWord)) {
        dc.SetTextColour(kWhite);
        // The stars start 111 pixels into the name box, as in the candidate row: the box begins at
        // 83, which gives 194. In the sack row it begins at 119, which gives 230.
        DrawMember(dc, CGfxRect(83, 0, 252, h), 194, m);
        Wage(dc, *m, CGfxRect(259, 1, 329, h - 1));
    }
    // Right alignment is needed just for the post name, so that it ends beside the box. The flag
    // is taken off again afterwards so that it doesn't reach later text.
    dc.flags = (dc.flags & ~uint32_t(kStyleAlignLeft)) | kStyleAlignRight;
    dc.SetTextColour(kBlack);
    dc.DrawText(Caption(), CGfxRect(0, 0, 78, h), 256);
    dc.flags &= ~uint32_t(kStyleAlignRight);
}

void CCurrentStaffWnd::Draw(CDrawContext& dc) {
    const int h = Height();
    dc.DrawRectOutline(GetLocalRect(), kBlack, 256);
    dc.FillRectColour(GetLocalRect().Deflate(2), kWhite, 256);
    const CStaff* m = reinterpret_cast<const CStaff*>(dataWord);
    // The stars come from the dialog's own surfaces, so this row must be a direct child of
    // CSignStaffDialog. Under another parent it draws the name without stars.
    const auto* dialog = dynamic_cast<const CSignStaffDialog*>(parent);
    if (!m) return;
    if (dialog)
        DrawRatingIcons(dc, Box(167, 5, dialog->fullStar.width, dialog->fullStar.height), {14, 0}, dialog->fullStar,
                        dialog->fullMask, dialog->halfStar, dialog->halfMask, CGfxRect(0, 0, 0, 0),
                        int(m->level) * 10);
    dc.flags = (dc.flags & ~uint32_t(kStyleAlignRight)) | kStyleAlignLeft;
    dc.SetTextColour(kBlack);
    dc.DrawText(m->name.c_str(), CGfxRect(10, 1, 173, h - 1), 256);
    dc.flags &= ~uint32_t(kStyleAlignLeft);
}

// ---- SACK ----

const CEventMap* CSackStaffDialog::GetEventMap() const { return &kSackMap; }

// Gives each post a row and a SACK button with the same index, which OnSack and OnOk depend on.
// Vacant posts get a disabled button. The coach rows run from y 49 to 134 in steps of 17, and the
// wider step after post 5 puts post 6 at 161.
bool CSackStaffDialog::Open(CControlWnd* staffScreen, CTeam* team) {
    club = team;
    if (!CScreenWnd::Create(staffScreen, Box(71, 77, 497, 325), "", kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kWhite, kWhite)) return false;
    SetFont("DerIdu8");
    ok.Create(this, Box(314, 288, 54, 25), "OK", 0, kIdOk, kWhite, kWhite);
    banknote.Create(this, Box(299, 29, 29, 17), "", kStyleBackground, 0, kWhite, CGfxColour::Inherit());
    banknote.LoadStateImage("recursos\\iconos\\empleados\\billete.bmp", 0, 0, 50, 0);
    cancel.Create(this, Box(130, 288, 124, 25), "CANCEL", 0, kIdCancel, CGfxColour(212, 127, 0), CGfxColour(212, 127, 0));
    int y = 49;
    for (uint32_t i = 0; i < uint32_t(kStaffPosts); ++i) {
        sackButtons[i].Create(this, Box(392, y, 84, 14), "SACK", 0, kIdFirstSack + int(i), CGfxColour(200, 230, 60),
                              CGfxColour(200, 230, 60));
        sackButtons[i].SetFont("DerIdu8");
        rows[i].Create(this, Box(5, y, 384, 14), GetStaffPostShortName(i), 0, kIdFirstSackRow + int(i), GetStaffPostColour(i),
                       CGfxColour::Inherit());
        rows[i].dataWord = club ? reinterpret_cast<intptr_t>(club->GetStaff(i)) : 0;
        if (!rows[i].Member()) SetEnabled(sackButtons[i], false, false);
        y += i == 5 ? 27 : 17;  // the coaches, then the other posts
    }
    wageTitle.Create(this, Box(300, 33, 99, 11), "WAGE", kStyleTransparent, 0, CGfxColour(150, 0, 0), kWhite);
    wageTitle.SetFont("DerIdu10");
    RedrawWithTransition(6);
    Activate();
    return true;
}

// Only marks the member by emptying his row; the club still has him. That is why CANCEL needs no
// undo. The button is disabled so that the same post can't be marked twice.
void CSackStaffDialog::OnSack(CControlWnd* button) {
    // Ids up to 123 reach here; 123 is post row 0, not a fourteenth post.
    const int post = button ? button->controlId - kIdFirstSack : -1;
    if (post < 0 || post >= kStaffPosts || !rows[post].Member()) return;
    if (!Ask(this, kSackQuestion)) return;
    rows[post].dataWord = 0;
    rows[post].Redraw(false);
    SetEnabled(sackButtons[post], false, true);
}

// An empty row whose post is still filled in the club was marked in this dialog, so that member
// goes. Posts vacant from the start fail the second test and are passed over.
void CSackStaffDialog::OnOk(CControlWnd*) {
    if (club)
        for (uint32_t post = 0; post < uint32_t(kStaffPosts); ++post) {
            if (rows[post].Member() || !club->GetStaff(post)) continue;
            // Comes before DismissStaff so that the staff screen's row no longer points to the
            // member when he is dismissed. It also blanks the wage amount.
            if (g_staffScreen) g_staffScreen->ShowMember(post, nullptr, true);
            club->DismissStaff(post);
        }
    EndModal(kIdOk);
}

void CSackStaffDialog::Draw(CDrawContext& dc) {
    DrawDialogFrame(dc, *this, CGfxColour(41, 60, 173), CGfxColour(74, 109, 173));
}

void CSackRowWnd::Draw(CDrawContext& dc) {
    const CGfxColour grey(128, 128, 128);
    dc.FillRectColour(Box(0, 1, 116, 12), CGfxColour(220, 220, 220), 256);
    dc.DrawRectOutline(Box(119, 0, 169, 14), kBlack, 256);
    dc.FillRectColour(CGfxRect(120, 1, 287, 13), textColour, 256);
    // A marked member and a vacant post look the same from here on: a white wage box with a grey
    // outline and the post name in grey.
    const CStaff* m = Member();
    if (m) {
        dc.SetTextColour(kWhite);
        DrawMember(dc, CGfxRect(119, 0, 288, 14), 230, m);
        Wage(dc, *m, CGfxRect(295, 1, 382, 13));
    } else {
        dc.DrawRectOutline(Box(294, 0, 89, 14), CGfxColour(144, 144, 144), 256);
        dc.FillRectColour(Box(295, 1, 87, 12), kWhite, 256);
    }
    dc.flags = (dc.flags & ~uint32_t(kStyleAlignLeft)) | kStyleAlignRight;
    dc.SetTextColour(m ? kBlack : grey);
    dc.DrawText(Caption(), CGfxRect(0, 1, 115, 13), 256);
    dc.flags &= ~uint32_t(kStyleAlignRight);
}
