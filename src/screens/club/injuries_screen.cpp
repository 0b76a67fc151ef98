/*
 * Lists the club's injured players by position and lets the physio treat them. Open collects the
 * injured once into four lists and lays fourteen fixed rows over them; a row holds only a player
 * pointer in its data word, which OnScroll changes to move the view. OnTreat acts on the player
 * behind the clicked row, within the number the physio can handle, and redraws that row. The
 * drawing code reads the injury and the insurance afresh each time, so a treated player shows his
 * new state at once.
 */
#include "screens/club/injuries_screen.h"

#include <algorithm>
#include <cstdio>

#include "screens/club/ground_common.h"
#include "screens/club/insurance_screen.h"
#include "world/gameglobals.h"
#include "world/insurance.h"
#include "world/player.h"
#include "world/staff.h"
#include "world/team.h"

using namespace groundui;

namespace {

// Rows shown for each position group. They add up to 14, which must match the row ids 100..113,
// and the positions below leave room for exactly these numbers.
const int kVisible[4] = {3, 4, 4, 3};
// Rows are 20 apart, so the first group ends at 30 + 3 * 20 = 90 and the next can start at 99. A
// group with more rows would run into the one below it.
const CGfxPoint kFirstRowAt[4] = {{22, 30}, {22, 99}, {22, 187}, {22, 275}};
const char* const kGroupLabels[4] = {"GOAL", "DEF", "MID", "FOR"};

// Control ids: INSURANCE carries the insurance screen's id.
enum : int { kIdReturn = 900, kIdFirstRow = 100, kIdLastRow = 113, kIdFirstBar = 200, kIdLastBar = 203 };

// The five scroll events share one handler because it reads the bar's resulting position and does
// not care how the bar was moved.
const CEventMapEntry kInjuriesEntries[] = {
    {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(CInjuriesScreen::OnReturn), 0},
    {kEventClick, CInsuranceScreen::kId, CInsuranceScreen::kId, VD_EVENT_HANDLER(CInjuriesScreen::OnInsurance), 0},
    {kEventClick, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CInjuriesScreen::OnTreat), 0},
    {kEventBack, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CInjuriesScreen::OnScroll), 0},
    {kEventForward, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CInjuriesScreen::OnScroll), 0},
    {kEventPageBack, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CInjuriesScreen::OnScroll), 0},
    {kEventPageForward, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CInjuriesScreen::OnScroll), 0},
    {kEventThumb, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CInjuriesScreen::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kInjuriesMap = {CScreenWnd::RootEventMap(), kInjuriesEntries};

}  // namespace

// What is left to pay after the insurance share, which is rounded down: a price of 999 with 35
// percent cover takes off 349 and leaves 650. The product needs 64 bits, since a price above about
// 42.9 million times 100 would overflow 32. The percentage must not exceed 100, or the subtraction
// would wrap.
uint32_t GetInjuryCost(uint32_t price, uint8_t group) {
    const uint32_t percent = CInsurancePolicy{group}.GetCoverPercent();
    return price - uint32_t(uint64_t(price) * percent / 100u);
}

// Makes no checks of its own; OnTreat decides beforehand whether the treatment is allowed.
void TreatInjury(CPlayer& player, uint32_t physioLevel) { player.injury.ApplyTreatment(physioLevel); }

// Adds up the rows of the groups before this one: group 2 starts at row 3 + 4 = 7, which has
// control id 107. A group past the last gives 14, one past the final row.
int CInjuriesScreen::FirstRow(int group) {
    int n = 0;
    for (int g = 0; g < group && g < 4; ++g) n += kVisible[g];
    return n;
}
int CInjuriesScreen::VisibleRows(int group) { return group >= 0 && group < 4 ? kVisible[group] : 0; }

// Takes the window down in the destructor's body, while the rows, bars and panels are still alive;
// as members they are destroyed only after it.
CInjuriesScreen::~CInjuriesScreen() { Destroy(); }

const CEventMap* CInjuriesScreen::GetEventMap() const { return &kInjuriesMap; }

// Fails with 0 when the window cannot be created or there is no club. The list panel has to be
// created before the loop over the groups, as it is the parent of the rows and scroll bars.
int CInjuriesScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, kId, data)) return 0;
    CTeam* club = Club();
    if (!club) return 0;
    underTreatment = 0;
    SetHelpPage("KALDEXA\\kx5males.htm");
    CInjuryListPanel& l = listPanel;
    l.weeks.LoadImage("recursos\\iconos\\lesionados\\semanas.bmp", 0, -1);
    l.hospital.LoadImage("recursos\\iconos\\lesionados\\hospital.bmp", 0, -1);
    l.banknote.LoadImage("recursos\\iconos\\empleados\\billete.bmp", 0, -1);
    l.insurance.LoadImage("recursos\\iconos\\lesionados\\seguro.bmp", 0, -1);
    l.arrow.LoadImage("recursos\\iconos\\lesionados\\flecha.bmp", 0, -1);
    l.buttonOff.LoadImage("recursos\\iconos\\lesionados\\botonoff.bmp", 0, -1);
    l.buttonOn.LoadImage("recursos\\iconos\\lesionados\\botonon.bmp", 0, -1);
    l.miniInsurance.LoadImage("recursos\\iconos\\seguros\\miniseguro.bmp", 0, -1);
    for (int k = 0; k < 18; ++k) {
        char path[64];
        std::snprintf(path, sizeof path, "recursos\\iconos\\lesionados\\lesion%ld.bmp", long(k));
        l.injuries[k].LoadImage(path, 0, -1);
    }
    CPhysioPanel& ph = physioPanel;
    ph.photo.LoadImage("recursos\\iconos\\lesionados\\fisio.bmp", 0, -1);
    LoadStarImage(ph.star, ph.starMask, "RECURSOS\\iconos\\starjugon.bmp");
    LoadStarImage(ph.starOff, ph.starOffMask, "RECURSOS\\iconos\\starjugon-off.bmp");

    CreateTitle(*this, "INJURIES");
    returnButton.Create(this, Box(498, 437, 112, 25), "RETURN", 0, kIdReturn, kReturnText, kButtonFace);
    insuranceButton.Create(this, Box(365, 437, 112, 25), "INSURANCE", 0, CInsuranceScreen::kId, CGfxColour(41, 158, 255), kButtonFace);
    insuranceButton.SetFont("DerIdu8");
    insuranceButton.LoadStateImage("recursos\\iconos\\lesionados\\seguro.bmp", 0, 0, 50, 0);
    ph.Create(this, Box(21, 428, 320, 42), GetStaffCategoryName(kStaffPhysio), kStyleStyledText, 0, CGfxColour::Inherit(),
              CGfxColour::Inherit());
    // May be null when the club has no physio; the panel's Draw and OnTreat both test for that.
    ph.dataWord = reinterpret_cast<intptr_t>(club->GetStaff(kStaffPhysio));
    l.Create(this, Box(6, 74, 629, 342), "", 0, 0, kBlack, kWhite);
    for (int g = 0; g < 4; ++g) {
        const CGfxPoint o = kFirstRowAt[g];
        injured[g].clear();
        for (uint32_t i = 0, n = club->CountPlayersInPosition(g); i < n; ++i) {
            CPlayer* p = club->GetNthPlayerInPosition(g, i);
            // Healthy players are left out, so the lists hold only those with weeks still to
            // serve, in the order the club gives them.
            if (!p || p->injury.weeksLeft == 0) continue;
            injured[g].push_back(p);
            // Treatments begun before this visit also take up the physio's places, so they are
            // counted before any click is accepted.
            if (p->injury.treatmentLevel != 0) ++underTreatment;
        }
        // The bar is as tall as its rows: three take 2 * 20 + 18 = 58 pixels and four take 3 * 20
        // + 18 = 78. Its range comes from the full list, not from the rows on view.
        CreateListScrollBar(scrollBars[g], &l, Box(o.x + 586, o.y, 16, g == 0 || g == 3 ? 58 : 78), kIdFirstBar + g,
                            int(injured[g].size()), kVisible[g]);
        for (int j = 0; j < kVisible[g]; ++j) {
            CInjuredPlayerRowWnd& r = rows[FirstRow(g) + j];
            r.list = &l;
            if (!r.Create(&l, Box(o.x, o.y + 20 * j, 583, 18), "", 0, kIdFirstRow + FirstRow(g) + j, CGfxColour::Inherit(),
                          CGfxColour::Inherit()))
                continue;
            r.SetFont("DerIdu8");
            // Limits the row's hit area to its left end, where the treatment button is drawn, so
            // that a click on the name or the price starts nothing.
            r.hitRect = CGfxRect(1, 1, std::min(r.Width(), 20), std::min(r.Height(), 17));
            // Rows beyond the end of the list get 0, which Draw shows as empty cells and OnTreat
            // ignores.
            r.dataWord = size_t(j) < injured[g].size() ? reinterpret_cast<intptr_t>(injured[g][size_t(j)]) : 0;
        }
    }
    teamLabel.Create(this, club->teamId, 0);
    banner.Create(this, int16_t(club->teamId));
    dateLabel.Create(this, 447, 0);
    return 1;
}

void CInjuriesScreen::OnInsurance(CControlWnd*) {
    if (g_trainerLevel) {
        ShowNotice("This is an automatic option in the Trainer level.");
        return;
    }
    EndModal(CInsuranceScreen::kId);
}

// The cast relies on the event map, which sends only ids 100..113 here, and those belong to the
// rows.
void CInjuriesScreen::OnTreat(CControlWnd* control) {
    auto* row = static_cast<CInjuredPlayerRowWnd*>(control);
    CPlayer* p = row->Player();
    const CStaff* physio = Club()->GetStaff(kStaffPhysio);
    // The list stays as it was at Open: a player healed by his treatment
    // stays on it, with nothing left to treat.
    if (!p || p->injury.weeksLeft == 0 || p->injury.treatmentLevel != 0 || !physio) return;
    // GetEffect is the number of players the physio can have under treatment: with 2, the third
    // click is refused. The strength of the treatment depends on his level instead.
    if (int(underTreatment) >= physio->GetEffect()) return;
    ++underTreatment;
    TreatInjury(*p, physio->level);
    row->Redraw(true);
}

// Points the group's rows at a new stretch of its list. With five injured defenders and the bar at
// 1, rows 3..6 show entries 1..4.
void CInjuriesScreen::OnScroll(CControlWnd* control) {
    const int g = control->controlId - kIdFirstBar;
    if (g < 0 || g >= 4) return;
    // A negative position is raised to 0 before the conversion, because as a size_t it would
    // become a huge index and empty all the rows.
    const size_t p = size_t(std::max(0, scrollBars[g].GetPosition()));
    for (int j = 0; j < kVisible[g]; ++j) {
        CInjuredPlayerRowWnd& r = rows[FirstRow(g) + j];
        const size_t k = p + size_t(j);
        r.dataWord = k < injured[g].size() ? reinterpret_cast<intptr_t>(injured[g][k]) : 0;
        r.Redraw(false);
    }
}

void CInjuriesScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    // These corners are those of the list panel, 6 + 629 = 635 and 74 + 342 = 416, so the two have
    // to move together.
    dc.DrawFrameSteps(CGfxRect(6, 74, 635, 416), 33, 99);
}

// ---- drawing ----

void CInjuredPlayerRowWnd::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), kWhite, 256);
    const CGfxColour light(222, 223, 222), dark(198, 195, 198);
    const CPlayer* p = Player();
    if (!p) {
        for (const auto& [x, w] : {std::pair{1, 20}, {32, 99}, {152, 177}, {359, 22}, {382, 73}, {456, 55}})
            dc.FillRectColour(Box(x, 1, w, 16), light, 256);
        for (const auto& [x, w] : {std::pair{132, 19}, {330, 28}, {512, 70}}) dc.FillRectColour(Box(x, 1, w, 16), dark, 256);
        return;
    }
    dc.DrawRectOutline(Box(31, 0, 552, 18), kBlack);
    // Each line fills the one-pixel gap behind a column: the name column covers 32 + 99 = 131, so
    // its line is at 131 and the next cell starts at 132.
    for (const int x : {131, 151, 329, 358, 381, 455, 511}) dc.DrawVLine({x, 1}, 16, kBlack);
    const CInjury& injury = p->injury;
    CGfxColour a(181, 203, 222), b(82, 101, 123);
    // A player under treatment gets the pressed button, an arrow and warm colours; the others keep
    // the blue ones set above.
    if (injury.treatmentLevel != 0) {
        if (list) {
            DrawImageAt(dc, 0, 0, list->buttonOn);
            DrawImageAt(dc, 23, 4, list->arrow);
        }
        a = CGfxColour(214, 190, 82);
        b = CGfxColour(148, 0, 0);
    } else if (list) {
        DrawImageAt(dc, 0, 0, list->buttonOff);
    }
    // The cell at 132 is missing here because the white box with the cross covers it further down.
    for (const auto& [x, w] : {std::pair{32, 99}, {152, 177}, {359, 22}, {382, 73}, {456, 55}})
        dc.FillRectColour(Box(x, 1, w, 16), a, 256);
    for (const auto& [x, w] : {std::pair{330, 28}, {512, 70}}) dc.FillRectColour(Box(x, 1, w, 16), b, 256);
    AlignLeft(dc);
    DrawTextIn(dc, p->shortName ? p->shortName : "", CGfxRect(35, 1, 131, 17), kBlack);
    // The cross in a white box the size of the injury pictures.
    const int w = list && list->injuries[0].width > 1 ? list->injuries[0].width : 19;
    const int h = list && list->injuries[0].height > 1 ? list->injuries[0].height : 16;
    dc.FillRectColour(Box(132, 1, w, h), kWhite, 256);
    // With the default 19 by 16 the bars are 12 by 4 at (135, 7) and 4 by 12 at (139, 3), which
    // both have their centre at (141, 9).
    dc.FillRectColour(Box(135, h / 2 - 1, h - 4, 4), CGfxColour(255, 0, 0), 256);
    dc.FillRectColour(Box(130 + w / 2, 3, 4, h - 4), CGfxColour(255, 0, 0), 256);
    DrawTextIn(dc, injury.GetName(), CGfxRect(155, 1, 329, 17), kBlack);
    AlignCentre(dc);
    DrawNumberIn(dc, injury.weeksLeft, CGfxRect(330, 1, 358, 17), kWhite);
    if (injury.IsSerious()) DrawTextIn(dc, "YES", CGfxRect(359, 1, 381, 17), CGfxColour(214, 60, 0));
    else DrawTextIn(dc, "NO", CGfxRect(359, 1, 381, 17), kBlack);
    const uint32_t price = injury.GetInsurancePayout();
    char money[64];
    DrawTextIn(dc, FormatMoney(money, price, sizeof money), CGfxRect(382, 1, 455, 17), CGfxColour(24, 52, 99));
    const uint8_t group = p->insuranceGroup;
    // Only groups 1..3 count as insured; they show their number and cover, and other values show
    // NO.
    if (group == 0 || group > 3) {
        DrawTextIn(dc, "NO", CGfxRect(456, 1, 511, 17), CGfxColour(57, 81, 99));
    } else {
        if (list) DrawImageAt(dc, 459, 5, list->miniInsurance);
        DrawNumberIn(dc, group, CGfxRect(469, 1, 480, 17), kBlack);
        dc.SelectFont("Calend8");
        char percent[16];
        std::snprintf(percent, sizeof percent, "%u%%", unsigned(CInsurancePolicy{group}.GetCoverPercent()));
        DrawTextIn(dc, percent, CGfxRect(481, 1, 511, 17), kBlack);
        // Back to the row's own font, or the cost below would come out in the small one used for
        // the percentage.
        dc.SelectFont("DerIdu8");
    }
    const uint32_t cost = GetInjuryCost(price, group);
    // A cost of 0, as with full cover, is written as a word. The money buffer is free again
    // because the price has already been drawn.
    DrawTextIn(dc, cost ? FormatMoney(money, cost, sizeof money) : "Costless", CGfxRect(512, 1, 582, 17), kWhite);
}

void CInjuryListPanel::Draw(CDrawContext& dc) {
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    dc.FillRectColour(GetLocalRect().Deflate(2), kWhite, 256);
    DrawImageAt(dc, 358, 4, weeks);
    DrawImageAt(dc, 384, 14, hospital);
    DrawImageAt(dc, 426, 4, banknote);
    DrawSpriteAt(dc, 496, 4, insurance);
    DrawImageAt(dc, 556, 4, banknote);
    AlignCentre(dc);
    dc.SelectFont("DerIdu10");
    DrawTextIn(dc, "PHYS.", CGfxRect(14, 15, 54, 26), CGfxColour(0, 93, 0));
    DrawTextIn(dc, "PLAYER", CGfxRect(52, 15, 153, 26), kBlack);
    DrawTextIn(dc, "TYPE OF INJURY", CGfxRect(172, 15, 351, 26), kBlack);
    DrawTextIn(dc, "Week", CGfxRect(347, 15, 382, 26), CGfxColour(148, 0, 0));
    dc.SelectFont("DerIdu8");
    DrawTextIn(dc, "PRICE", Box(402, 16, 75, 11), CGfxColour(0, 0, 165));
    DrawTextIn(dc, "INSUR.", Box(476, 16, 57, 11), CGfxColour(41, 60, 173));
    DrawTextIn(dc, "COST", Box(534, 16, 72, 11), CGfxColour(148, 0, 0));
    dc.SelectFont("DerIdu12");
    const uint8_t orientation = dc.style[4];
    // Set to 1 only for the group labels, whose boxes are 13 wide and 60 or 80 tall, and put back
    // afterwards so that later drawing with this context is not affected.
    dc.style[4] = 1;
    for (int g = 0; g < 4; ++g)
        DrawTextIn(dc, kGroupLabels[g], Box(5, kFirstRowAt[g].y, 13, kVisible[g] * 20), CGfxColour(0, 0, 132));
    dc.style[4] = orientation;
}

// The frame, the cross and the title are drawn even without a physio; his name, the number of
// players and the rating need the staff record.
void CPhysioPanel::Draw(CDrawContext& dc) {
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    dc.FillRectColour(Box(39, 2, 279, 16), kBlack, 256);
    dc.FillRectColour(Box(39, 18, 2, 22), kBlack, 256);
    dc.FillRectColour(Box(41, 18, 277, 22), kWhite, 256);
    dc.FillRectColour(Box(197, 1, 17, 16), CGfxColour(198, 195, 198), 256);
    dc.FillRectColour(Box(201, 8, 9, 3), CGfxColour(214, 0, 0), 256);
    dc.FillRectColour(Box(204, 5, 3, 9), CGfxColour(214, 0, 0), 256);
    DrawImageAt(dc, 2, 2, photo);
    AlignCentre(dc);
    dc.SelectFont("DerIdu10");
    DrawTextIn(dc, Caption(), CGfxRect(41, 1, 197, 17), kWhite);
    const CStaff* physio = reinterpret_cast<const CStaff*>(dataWord);
    if (!physio) return;
    dc.SelectFont("DerIdu12");
    DrawTextIn(dc, physio->name.c_str(), CGfxRect(41, 18, 197, 40), kBlack);
    dc.SelectFont("DerIdu8");
    dc.flags &= ~uint32_t(kStyleStyledText);
    // The same figure that OnTreat uses as its limit, so the panel tells the player how many
    // treatments he has.
    DrawNumberIn(dc, uint32_t(physio->GetEffect()), CGfxRect(220, 1, 233, 17), kWhite);
    DrawTextIn(dc, "PLAYERS", CGfxRect(233, 1, 315, 17), CGfxColour(115, 146, 189));
    // The level is passed on multiplied by ten, so level 4 becomes 40.
    DrawRatingIcons(dc, Box(198, 24, star.width, star.height), {14, 0}, star, starMask, starOff, starOffMask,
                    CGfxRect::Empty(), int(physio->level) * 10);
}
