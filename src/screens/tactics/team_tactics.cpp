/*
 * Builds and runs the pop-up in which a team's playing settings are changed. Open fills the
 * controls from the club's tacticSettings, and the event map then routes clicks by control id to
 * the dialog's handlers. Choose stores the option picked in a radio group, while Step moves a
 * percentage by one point and has ShowLabels refresh its pair of labels. Both write directly into
 * the club's settings, so the club must outlive the dialog. Draw paints only the fixed background,
 * pictures and captions; the current values are shown by the child controls.
 */
#include "screens/tactics/team_tactics.h"

#include <cstdio>

#include "frame/format.h"
#include "screens/tactics/tactics_ui.h"
#include "world/team.h"

using namespace tacticsui;

namespace {
// Control ids: each group of options has its first id; the arrows and the
// labels go by their position from the first id on.
enum : int {
    // The arrow ids must stay consecutive from kIdFirstArrow, because Open numbers the arrows by
    // index: arrow 2 gets 532, which the event map treats as counter attack up.
    kIdOk = 900, kIdPassingUp = 530, kIdPassingDown = 531, kIdCounterAttackUp = 532, kIdCounterAttackDown = 533,
    kIdStyleOfPlay = 540, kIdTackling = 550, kIdMarking = 560, kIdClearances = 570, kIdPressing = 580,
    kIdFirstArrow = 530, kIdFirstLabel = 120,
};

// These are indices into both kImageFiles and the dialog's images, so the enum and the file list
// must keep the same order: kTick is 16 and loads "eqwinX.bmp".
enum {
    kAtaque, kDefensa, kAzul1, kAzul2, kAzul3, kPicos, kToque, kLargo, kFlecha1, kFlecha2, kFlecha3, kFlecha4,
    kDib1, kDib2, kDib3, kDib4, kTick, kArrowFace,
};
const char* const kImageFiles[18] = {
    "eqwinataque.bmp", "eqwindefensa.bmp", "eqwinAzul1.bmp",   "eqwinAzul2.bmp",   "eqwinAzul3.bmp",
    "eqwinPicos.bmp",  "eqwinToque.bmp",   "eqwinLargo.bmp",   "eqwinFlecha1.bmp", "eqwinFlecha2.bmp",
    "eqwinFlecha3.bmp", "eqwinFlecha4.bmp", "eqwinDib1.bmp",   "eqwinDib2.bmp",    "eqwinDib3.bmp",
    "eqwinDib4.bmp",   "eqwinX.bmp",       "eqwinboton.bmp",
};

// Ties a setting to its radio buttons. The button for value i has id firstId + i, is stored at
// options[first + i] and sits at at[i], in dialog coordinates.
struct OptionGroup {
    int setting;
    int firstId;
    int count;
    int first;  // index into the dialog's options
    CGfxPoint at[3];
};
// Each first is the sum of the counts before it (0, 3, 6, 8, 10), so the thirteen buttons fill
// options 0 to 12 without overlap. Changing a count shifts the later ones. The {0, 0} points of
// the two-button groups are unused, as loops stop at count.
const OptionGroup kGroups[5] = {
    {kTacticStyleOfPlay, kIdStyleOfPlay, 3, 0, {{47, 83}, {47, 109}, {47, 135}}},
    {kTacticTackling, kIdTackling, 3, 3, {{318, 96}, {386, 96}, {467, 96}}},
    {kTacticMarking, kIdMarking, 2, 6, {{318, 142}, {428, 142}, {0, 0}}},
    {kTacticClearances, kIdClearances, 2, 8, {{317, 188}, {427, 188}, {0, 0}}},
    {kTacticPressing, kIdPressing, 3, 10, {{316, 236}, {388, 236}, {460, 236}}},
};

// The option ranges take in four ids, firstId to firstId + 3, the same span Choose accepts. The
// table carries no length, so the zero entry has to stay last.
const CEventMapEntry kEntries[] = {
    {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CTeamTacticsDlg::OnOk), 0},
    {kEventClick, kIdPassingUp, kIdPassingUp, VD_EVENT_HANDLER(CTeamTacticsDlg::OnPassingUp), 0},
    {kEventClick, kIdPassingDown, kIdPassingDown, VD_EVENT_HANDLER(CTeamTacticsDlg::OnPassingDown), 0},
    {kEventClick, kIdCounterAttackUp, kIdCounterAttackUp, VD_EVENT_HANDLER(CTeamTacticsDlg::OnCounterAttackUp), 0},
    {kEventClick, kIdCounterAttackDown, kIdCounterAttackDown, VD_EVENT_HANDLER(CTeamTacticsDlg::OnCounterAttackDown), 0},
    {kEventClick, kIdStyleOfPlay, kIdStyleOfPlay + 3, VD_EVENT_HANDLER(CTeamTacticsDlg::OnStyleOfPlay), 0},
    {kEventClick, kIdTackling, kIdTackling + 3, VD_EVENT_HANDLER(CTeamTacticsDlg::OnTackling), 0},
    {kEventClick, kIdMarking, kIdMarking + 3, VD_EVENT_HANDLER(CTeamTacticsDlg::OnMarking), 0},
    {kEventClick, kIdClearances, kIdClearances + 3, VD_EVENT_HANDLER(CTeamTacticsDlg::OnClearances), 0},
    {kEventClick, kIdPressing, kIdPressing + 3, VD_EVENT_HANDLER(CTeamTacticsDlg::OnPressing), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

}  // namespace

// Destroy runs in the destructor's body, while the member buttons, labels and pictures still
// exist; they are destructed only afterwards.
CTeamTacticsDlg::~CTeamTacticsDlg() { Destroy(); }

// The map is a constant with static lifetime, so the returned pointer stays valid and is shared by
// all dialogs of this class.
const CEventMap* CTeamTacticsDlg::GetEventMap() const { return &kMap; }

// Turns a group and a value into the button, or null when either is out of range. Option(3, 1) is
// options[8 + 1], the second clearances button. The dialog owns the button, so callers must not
// delete it.
CButtonWnd* CTeamTacticsDlg::Option(int group, int index) {
    if (group < 0 || group >= 5 || index < 0 || index >= kGroups[group].count) return nullptr;
    return &options[kGroups[group].first + index];
}

// Returns 0 without touching club when there is no team or the window cannot be created, and 1
// once everything is built. The order matters: club is set before any setting is read, pictures
// are loaded before buttons refer to them, and labels are created before ShowLabels fills them.
int CTeamTacticsDlg::Open(CControlWnd* screen, CTeam* team) {
    if (!team || !CScreenWnd::Create(screen, Box(57, 95, 526, 303), "", kStylePopupDarken | kStyleDraggable | kStyleStyledText | kStyleSaveUnder, 0, kWhite, kWhite)) return 0;
    club = team;
    SetFont("DerIdu12");
    RedrawWithTransition(6);
    char path[96];
    for (int i = 0; i < 18; ++i) {
        std::snprintf(path, sizeof path, "recursos\\iconos\\tacticas\\%s", kImageFiles[i]);
        images[i].LoadImage(path, 0, -1);
    }
    for (const OptionGroup& g : kGroups) {
        for (int i = 0; i < g.count; ++i) {
            CButtonWnd& b = options[g.first + i];
            // Only a group's first button gets kStyleToggle besides kStyleRadio. The id carries
            // the option's value, which Choose later recovers by subtracting firstId.
            b.Create(this, Box(g.at[i].x, g.at[i].y, 9, 7), "", i == 0 ? kStyleRadio | kStyleToggle : kStyleRadio, g.firstId + i, kWhite,
                     kWhite);
            // The button is given the address of the dialog's own picture, which all thirteen
            // options share, so images must not be moved or released while the buttons are in use.
            b.SetStateImage(&images[kTick], 2, 0, 50, 0);
            // The stored setting is the option's index: a tackling value of 1 checks "MEDIUM". A
            // value with no matching button checks none here.
            if (club->tacticSettings[g.setting] == i) b.SetChecked(true);
        }
    }
    const CGfxPoint arrowAt[4] = {{110, 184}, {140, 184}, {110, 237}, {140, 237}};
    for (int i = 0; i < 4; ++i) {
        arrows[i].Create(this, Box(arrowAt[i].x, arrowAt[i].y, 20, 17), "", 0, kIdFirstArrow + i, kWhite, kWhite);
        arrows[i].SetStateImage(&images[kArrowFace], 0, 0, 50, 0);
        arrows[i].stateLevels[3] = 128;
    }
    const struct {
        int x, y;
        CGfxColour text;
    } labelAt[4] = {{59, 181, CGfxColour(200, 230, 60)},
                    {170, 181, CGfxColour(166, 202, 240)},
                    {59, 235, CGfxColour(170, 223, 255)},
                    {170, 235, CGfxColour(212, 127, 0)}};
    // Labels 0 and 1 belong to passing, 2 and 3 to counter attack; ShowLabels relies on this
    // order.
    for (int i = 0; i < 4; ++i) {
        labels[i].Create(this, Box(labelAt[i].x, labelAt[i].y, 41, 21), "", 0, kIdFirstLabel + i, labelAt[i].text, kBlack);
        labels[i].SetFont("DerIdu10");
        labels[i].SetTextMargin(0);
    }
    ShowLabels(kTacticPassing, false);
    ShowLabels(kTacticCounterAttack, false);
    ok.Create(this, Box(231, 270, 72, 25), "OK", 0, kIdOk, kYellow, kButtonFace);
    return 1;
}

// Only the first share is stored; the second is worked out as the rest of 100, so 70 shows "70%"
// and "30%". Every setting other than kTacticPassing goes to labels 2 and 3, so
// kTacticCounterAttack is the only other one that belongs here.
void CTeamTacticsDlg::ShowLabels(int setting, bool redraw) {
    const uint32_t value = club->tacticSettings[setting];
    CTextWnd* pair = &labels[setting == kTacticPassing ? 0 : 2];
    char number[16], text[24];
    std::snprintf(text, sizeof text, "%s%%", FormatUnsigned(number, value));
    pair[0].SetCaption(text, redraw);
    // The value is unsigned, so 100 - value would wrap to a huge number for anything over 100. A
    // stored 120 shows "120%" and "0%".
    std::snprintf(text, sizeof text, "%s%%", FormatUnsigned(number, value <= 100 ? 100 - value : 0));
    pair[1].SetCaption(text, redraw);
}

// Only the sign of delta counts: a delta of 5 takes 40 to 41. At 100 going up, at 0 going down, or
// with a delta of 0, it returns without a redraw. The lower check also stops the byte from
// wrapping from 0 to 255.
void CTeamTacticsDlg::Step(int setting, int delta) {
    uint8_t& value = club->tacticSettings[setting];
    if (delta > 0 && value < 100) ++value;
    else if (delta < 0 && value > 0) --value;
    else return;
    ShowLabels(setting, true);
}

// The value comes from the id: button 552 with first id 550 stores 2, "AGGRESSIVE". A null button
// or an index outside 0 to 3 leaves the setting as it was.
void CTeamTacticsDlg::Choose(int setting, CControlWnd* button, int firstId) {
    if (!button) return;
    const int index = button->controlId - firstId;
    if (index >= 0 && index < 4) club->tacticSettings[setting] = uint8_t(index);
}

void CTeamTacticsDlg::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    // Has to come first, since its white body fills the area that everything else is painted on.
    DrawDialogChrome(dc, w, h, CGfxColour(41, 60, 173), CGfxColour(74, 109, 173));
    // Painted in list order. An outline followed by a fill one pixel further in makes a bordered
    // strip: 236 x 20 at (17, 77), then 234 x 18 at (18, 78).
    const struct {
        CGfxRect r;
        CGfxColour c;
        bool outline;
    } boxes[] = {
        {Box(10, 45, 251, 220), CGfxColour(128, 128, 128), true},
        {Box(17, 77, 236, 20), CGfxColour(140, 160, 180), true},
        {Box(18, 78, 234, 18), CGfxColour(200, 220, 240), false},
        {Box(17, 103, 236, 20), CGfxColour(100, 120, 140), true},
        {Box(18, 104, 234, 18), CGfxColour(180, 200, 220), false},
        {Box(17, 129, 236, 20), CGfxColour(80, 100, 120), true},
        {Box(18, 130, 234, 18), CGfxColour(160, 180, 200), false},
        {Box(18, 159, 108, 18), CGfxColour(80, 110, 5), false},
        {Box(144, 159, 108, 18), CGfxColour(42, 95, 170), false},
        {Box(17, 212, 235, 19), CGfxColour(59, 85, 130), false},
        {Box(19, 235, 41, 21), CGfxColour(50, 70, 0), true},
        {Box(20, 236, 39, 19), CGfxColour(42, 95, 170), false},
        {Box(211, 235, 41, 21), CGfxColour(50, 70, 0), true},
        {Box(212, 236, 39, 19), CGfxColour(128, 0, 0), false},
        {Box(278, 45, 239, 220), CGfxColour(128, 128, 128), true},
        {Box(286, 77, 223, 15), CGfxColour(170, 63, 0), false},
        {Box(286, 123, 223, 15), CGfxColour(150, 0, 0), false},
        {Box(286, 169, 223, 15), CGfxColour(85, 0, 0), false},
        {Box(286, 215, 223, 15), CGfxColour(42, 0, 0), false},
    };
    for (const auto& b : boxes) {
        if (b.outline) dc.DrawRectOutline(b.r, b.c, 256);
        else dc.FillRectColour(b.r, b.c, 256);
    }
    // Drawn after the boxes so that they lie on top of the strips: kAzul1 starts at the corner of
    // the first filled strip, (18, 78). A picture without pixels is skipped by DrawSpriteAt.
    const struct {
        int image, x, y;
    } pictures[] = {
        {kAzul1, 18, 78},     {kAzul2, 18, 104},    {kAzul3, 18, 130},    {kPicos, 126, 159},
        {kToque, 18, 181},    {kLargo, 211, 181},   {kDib1, 292, 93},     {kDib2, 290, 139},
        {kDib3, 287, 185},    {kDib4, 288, 233},    {kFlecha1, 103, 186}, {kFlecha2, 161, 186},
        {kFlecha3, 103, 240}, {kFlecha4, 161, 240}, {kAtaque, 25, 30},    {kDefensa, 295, 30},
    };
    for (const auto& p : pictures) DrawSpriteAt(dc, p.x, p.y, images[p.image]);

    // The alignment and style bits change several times below, so the caller's flags are kept and
    // put back at the end. The font and text colour are not restored.
    const uint32_t saved = dc.flags;
    dc.SelectFont("DerIdu12");
    DrawTextIn(dc, "TEAM TACTICS", CGfxRect(2, 2, w - 2, 25), textColour);
    DrawTextIn(dc, "COUNTER ATTACK", CGfxRect(17, 212, 252, 231), CGfxColour(160, 180, 200));
    DrawTextIn(dc, "YES", CGfxRect(20, 236, 59, 255), CGfxColour(170, 223, 255));
    DrawTextIn(dc, "NO", CGfxRect(212, 236, 251, 255), CGfxColour(212, 127, 0));
    // Left alignment for these texts.
    dc.flags |= kStyleAlignLeft;
    DrawTextIn(dc, "ATTACK", CGfxRect(92, 38, 203, 56), kBlack);
    DrawTextIn(dc, "DEFENCE", CGfxRect(363, 38, 474, 56), kBlack);
    // Styled text stays off for all the remaining captions, until the saved flags return.
    dc.flags &= ~uint32_t(kStyleStyledText);
    dc.SelectFont("DerIdu10");
    DrawTextIn(dc, "ATTACKING PLAY", CGfxRect(65, 78, 252, 96), CGfxColour(100, 120, 140));
    DrawTextIn(dc, "SPECULATIVE PLAY", CGfxRect(65, 104, 252, 122), CGfxColour(80, 100, 120));
    DrawTextIn(dc, "MIXED PLAY", CGfxRect(65, 130, 252, 148), CGfxColour(60, 80, 100));
    // Ends the left alignment begun at "ATTACK". The captions from here on are centred in their
    // rectangles, provided the incoming flags did not ask for right alignment.
    dc.flags &= ~uint32_t(kStyleAlignLeft);
    DrawTextIn(dc, "PASSING", CGfxRect(18, 159, 126, 177), CGfxColour(200, 230, 60));
    DrawTextIn(dc, "LONG BALL", CGfxRect(144, 159, 252, 177), CGfxColour(166, 202, 240));
    dc.SelectFont("DerIdu8");
    DrawTextIn(dc, "TACKLING", CGfxRect(286, 77, 509, 92), kWhite);
    DrawTextIn(dc, "MARKING", CGfxRect(286, 123, 509, 138), kWhite);
    DrawTextIn(dc, "CLEARANCES", CGfxRect(286, 169, 509, 184), kWhite);
    DrawTextIn(dc, "PRESSURISE FROM...", Box(286, 215, 223, 15), kWhite);
    // These captions belong to the radio buttons placed by kGroups, so the two must be moved
    // together. "SOFT" is centred on x 323, under the 9-pixel button that starts at 318.
    const struct {
        const char* text;
        CGfxRect r;
        CGfxColour c;
    } small[] = {
        {"SOFT", Box(292, 109, 62, 11), CGfxColour(212, 127, 0)},
        {"MEDIUM", Box(357, 109, 68, 11), CGfxColour(212, 127, 0)},
        {"AGGRESSIVE", Box(426, 109, 92, 11), CGfxColour(212, 127, 0)},
        {"ZONAL", Box(290, 156, 75, 11), CGfxColour(212, 63, 0)},
        {"MAN TO MAN", Box(395, 156, 99, 11), CGfxColour(212, 63, 0)},
        {"SHORT", Box(286, 200, 106, 15), CGfxColour(85, 0, 0)},
        {"LONG", Box(400, 200, 96, 15), CGfxColour(85, 0, 0)},
        {"OWN", Box(285, 249, 72, 11), CGfxColour(42, 0, 0)},
        {"MIDFIELD", Box(358, 249, 70, 11), CGfxColour(42, 0, 0)},
        {"OPPONENT", Box(430, 249, 70, 11), CGfxColour(42, 0, 0)},
    };
    for (const auto& s : small) DrawTextIn(dc, s.text, s.r, s.c);
    dc.flags = saved;
}
