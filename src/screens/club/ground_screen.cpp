/*
 * Runs the stadium screen: it shows the ground's picture and figures, swaps one of three pages in
 * and turns clicks into price changes and works orders. Open takes the stadium from the club,
 * remembers its four works kinds and picks the first page; the event map then sends clicks to
 * handlers by control id. Pages, sections and options sit in three layers, cleared from the option
 * layer down to the page layer before a new page is added. Handlers write straight into the club
 * and stadium records, and OnReturn only compares the works kinds to choose a notice.
 */
#include "screens/club/ground_screen.h"

#include <cstdio>
#include <cstring>

#include "frame/format.h"
#include "frame/screen_seam.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/club/ground_common.h"
#include "screens/club/ground_pages.h"
#include "world/gameglobals.h"
#include "world/stadium.h"
#include "world/team.h"

using namespace groundui;

namespace {

// The rows follow the order of works kinds 7..11 used by the level handlers: row 1, heating, is
// kind 8. Column 0 is the long name, column 1 the short one.
const char* const kFacilityNames[5][2] = {
    {"FLOODLIGHTS", "FLOODLIGHTS"}, {"UNDER-SOIL HEATING", "HEATING"}, {"CHANGING ROOMS", "CHANG. ROOMS"},
    {"SCORE BOARD", "SCORE BOARD"}, {"ACCESS TO THE STADIUM", "ACCESS"},
};
// Same layout for works kinds 12..15, so row 2, CAFES, is kind 14.
const char* const kServiceNames[4][2] = {
    {"MEDICAL EQUIPMENT", "SICKROOM"}, {"CLUB SHOP", "CLUB SHOPS"}, {"CAFES", "CAFES"}, {"TOILETS", "TOILETS"},
};
// Indexed by the value of GetPitchStage, which the info panel passes through GetPitchStateName.
const char* const kPitchStates[5] = {"UNPLAYABLE", "BAD", "NORMAL", "GOOD", "OPTIMUM"};

// Id ranges include both ends. Each option range spans ten ids, so a handler can get the level by
// subtracting the first id, and a range that grew past its tenth id would run into the next one:
// heating ends at 439 and the changing rooms start at 440.
const CEventMapEntry kGroundEntries[] = {
    {kEventClick, CGroundScreen::kIdReturn, CGroundScreen::kIdReturn, VD_EVENT_HANDLER(CGroundScreen::OnReturn), 0},
    {kEventClick, CGroundScreen::kIdImprove, CGroundScreen::kIdImprove, VD_EVENT_HANDLER(CGroundScreen::OnImprove), 0},
    {kEventClick, CGroundScreen::kIdWorks, CGroundScreen::kIdWorks, VD_EVENT_HANDLER(CGroundScreen::OnWorks), 0},
    {kEventClick, CGroundScreen::kIdMatchDay, CGroundScreen::kIdMatchDay, VD_EVENT_HANDLER(CGroundScreen::OnMatchDay), 0},
    {kEventClick, CGroundScreen::kIdTicketPriceDown, CGroundScreen::kIdTicketPriceDown, VD_EVENT_HANDLER(CGroundScreen::OnTicketPriceDown), 0},
    {kEventClick, CGroundScreen::kIdBoardPriceDown, CGroundScreen::kIdBoardPriceDown, VD_EVENT_HANDLER(CGroundScreen::OnBoardPriceDown), 0},
    {kEventClick, CGroundScreen::kIdTicketPriceUp, CGroundScreen::kIdTicketPriceUp, VD_EVENT_HANDLER(CGroundScreen::OnTicketPriceUp), 0},
    {kEventClick, CGroundScreen::kIdBoardPriceUp, CGroundScreen::kIdBoardPriceUp, VD_EVENT_HANDLER(CGroundScreen::OnBoardPriceUp), 0},
    {kEventClick, CGroundScreen::kIdAcceptBoards, CGroundScreen::kIdAcceptBoards, VD_EVENT_HANDLER(CGroundScreen::OnAcceptBoardsOffer), 0},
    {kEventClick, CGroundScreen::kIdSeats, CGroundScreen::kIdSeats, VD_EVENT_HANDLER(CGroundScreen::OnSeatsSection), 0},
    {kEventClick, CGroundScreen::kIdCarPark, CGroundScreen::kIdCarPark, VD_EVENT_HANDLER(CGroundScreen::OnCarParkSection), 0},
    {kEventClick, CGroundScreen::kIdFacilities, CGroundScreen::kIdFacilities, VD_EVENT_HANDLER(CGroundScreen::OnFacilitiesSection), 0},
    {kEventClick, CGroundScreen::kIdServices, CGroundScreen::kIdServices, VD_EVENT_HANDLER(CGroundScreen::OnServicesSection), 0},
    {kEventClick, CGroundScreen::kIdFirstCapacityOption, CGroundScreen::kIdFirstCapacityOption + 9, VD_EVENT_HANDLER(CGroundScreen::OnCapacityOption), 0},
    {kEventClick, CGroundScreen::kIdFirstCarParkSquare, CGroundScreen::kIdFirstCarParkSquare + 9, VD_EVENT_HANDLER(CGroundScreen::OnCarParkLevel), 0},
    {kEventClick, CGroundScreen::kIdFloodlightsOptions, CGroundScreen::kIdFloodlightsOptions + 9, VD_EVENT_HANDLER(CGroundScreen::OnFloodlightsOption), 0},
    {kEventClick, CGroundScreen::kIdHeatingOptions, CGroundScreen::kIdHeatingOptions + 9, VD_EVENT_HANDLER(CGroundScreen::OnHeatingOption), 0},
    {kEventClick, CGroundScreen::kIdChangingRoomsOptions, CGroundScreen::kIdChangingRoomsOptions + 9, VD_EVENT_HANDLER(CGroundScreen::OnChangingRoomsOption), 0},
    {kEventClick, CGroundScreen::kIdScoreBoardOptions, CGroundScreen::kIdScoreBoardOptions + 9, VD_EVENT_HANDLER(CGroundScreen::OnScoreBoardOption), 0},
    {kEventClick, CGroundScreen::kIdAccessOptions, CGroundScreen::kIdAccessOptions + 9, VD_EVENT_HANDLER(CGroundScreen::OnAccessOption), 0},
    {kEventClick, CGroundScreen::kIdMedicalOptions, CGroundScreen::kIdMedicalOptions + 9, VD_EVENT_HANDLER(CGroundScreen::OnMedicalOption), 0},
    {kEventClick, CGroundScreen::kIdClubShopOptions, CGroundScreen::kIdClubShopOptions + 9, VD_EVENT_HANDLER(CGroundScreen::OnClubShopOption), 0},
    {kEventClick, CGroundScreen::kIdCafesOptions, CGroundScreen::kIdCafesOptions + 9, VD_EVENT_HANDLER(CGroundScreen::OnCafesOption), 0},
    {kEventClick, CGroundScreen::kIdToiletsOptions, CGroundScreen::kIdToiletsOptions + 9, VD_EVENT_HANDLER(CGroundScreen::OnToiletsOption), 0},
    {kEventClick, CGroundScreen::kIdFirstFacilityItem, CGroundScreen::kIdLastItem, VD_EVENT_HANDLER(CGroundScreen::OnFacilityItem), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kGroundMap = {CScreenWnd::RootEventMap(), kGroundEntries};

// Writes the number and its unit into the caller's buffer and returns that buffer. The unit brings
// its own leading space, as in " seats". The count passes through int32_t, so it has to stay below
// 2^31.
char* FormatPlaces(char* out, size_t n, uint32_t places, const char* unit) {
    CFixedString s;
    s.FormatInteger(int32_t(places));
    std::snprintf(out, n, "%s%s", s.c_str(), unit);
    return out;
}

}  // namespace

// The index is unsigned, so a negative value converted by a caller becomes a huge one and also
// ends in the empty name. The same holds for the other name getters.
const char* GetFacilityName(uint32_t f) { return f < 5 ? kFacilityNames[f][0] : ""; }
const char* GetFacilityShortName(uint32_t f) { return f < 5 ? kFacilityNames[f][1] : ""; }
const char* GetServiceName(uint32_t s) { return s < 4 ? kServiceNames[s][0] : ""; }
const char* GetServiceShortName(uint32_t s) { return s < 4 ? kServiceNames[s][1] : ""; }
const char* GetPitchStateName(uint32_t state) { return state < 5 ? kPitchStates[state] : ""; }

// Scales the capacity linearly, rounding down: 65000 places give 715000 / 130000 = 5, and 130000
// give 11. The product is taken in 64 bits because eleven times a very large capacity would not
// fit in 32, and whatever lies above the last picture is held at 11.
uint32_t GetStadiumPictureNumber(uint32_t capacity) {
    const uint32_t n = uint32_t(uint64_t(capacity) * 11u / 130000u);
    return n > 11 ? 11 : n;
}

// Only the kinds are compared, slot by slot. The heating rule is tested first, so its later start
// wins over changes in the other slots: slot 2 going from 0 to 8 in week 5 gives the end-of-season
// message, while in week 0 the same change falls through to the end-of-week one.
const char* GetWorksStartMessage(const uint8_t before[4], const uint8_t now[4], int32_t weekOfSeason) {
    // Under-soil heating can only be laid in the close season.
    if (before[2] != now[2] && now[2] == 8 && weekOfSeason != 0) return "The works will begin at the end of the season.";
    for (int k = 0; k < 4; ++k)
        if (before[k] != now[k]) return "The works will begin at the end of the week.";
    return nullptr;
}

CGroundScreen::~CGroundScreen() {
    // Pages and sections go before the members they point at.
    ClearPages();
    Destroy();
}

const CEventMap* CGroundScreen::GetEventMap() const { return &kGroundMap; }

// Returns 0 when the window cannot be created or the club has no stadium, and 1 once the controls
// and the first page are in place. The null test on the stadium also covers a null club, which is
// why the club is used unchecked further down.
int CGroundScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, kId, data)) return 0;
    CTeam* club = Club();
    SetFont("Deridu14");
    SetHelpPage("KALDEXA\\kx5masta.htm");
    stadium = club ? club->stadium.get() : nullptr;
    // A club without a ground of its own (no human manager) has nothing to show.
    if (!stadium) return 0;
    // Seats and standing places count alike towards the size of the picture.
    pictureNumber = GetStadiumPictureNumber(stadium->seats + stadium->standingPlaces);
    char path[64];
    std::snprintf(path, sizeof path, "recursos\\iconos\\estadio\\estadio%ld.bmp", long(pictureNumber));
    stadiumPicture.LoadImage(path, 0, -1);
    // Snapshot for OnReturn. An order that is placed and withdrawn again during the visit leaves
    // the kind as it was and brings up no notice.
    for (int k = 0; k < 4; ++k) kindsAtOpen[k] = stadium->works[k][0];
    infoPanel.dataWord = reinterpret_cast<intptr_t>(club);

    returnButton.Create(this, Box(488, 442, 124, 25), "RETURN", 0, kIdReturn, kReturnText, kButtonFace);
    const CGfxColour gold(255, 223, 0);
    matchDayButton.Create(this, Box(298, 442, 152, 25), "MATCH DAY", 0, kIdMatchDay, gold, kButtonFace);
    matchDayButton.SetFont("DerIdu8");
    matchDayButton.LoadStateImage("recursos\\iconos\\estadio\\diapartido.bmp", 0, 0, 50, 0);
    improveButton.Create(this, Box(298, 407, 152, 25), "IMPROVE", 0, kIdImprove, gold, kButtonFace);
    improveButton.LoadStateImage("recursos\\iconos\\estadio\\remodela.bmp", 0, 0, 50, 0);
    worksButton.Create(this, Box(484, 407, 132, 25), "WORKS", 0, kIdWorks, gold, kButtonFace);
    worksButton.LoadStateImage("recursos\\iconos\\estadio\\obras.bmp", 0, 0, 50, 0);
    CreateTitle(*this, "GROUND");
    infoPanel.Create(this, Box(299, 73, 320, 73), "", 0, 0, kWhite, CGfxColour::Inherit());
    infoPanel.SetFont("DerIdu10");

    teamLabel.Create(this, club->teamId, 0);
    banner.Create(this, int16_t(club->teamId));
    dateLabel.Create(this, 447, 0);

    // Prices can be set only when the current match is played at this club's ground. Otherwise the
    // MATCH DAY button is switched off, since OnMatchDay itself makes no such test, and the works
    // page opens instead.
    if (g_currentMatch && g_currentMatch->venueTeamId == club->teamId) {
        ShowMatchDayPage();
    } else {
        matchDayButton.Enable(false, true);
        ShowWorksPage();
    }
    return 1;
}

// Goes from the innermost layer outwards, options before sections before pages. The three page
// pointers must be nulled along with the layers, because the handlers test them to learn which
// page is up and would otherwise reach a page that is gone.
void CGroundScreen::ClearPages() {
    ClearLayer(kOptionLayer);
    ClearLayer(kSectionLayer);
    ClearLayer(kPageLayer);
    improvementsPage = nullptr;
    matchDayPage = nullptr;
    worksPage = nullptr;
}

// The page joins its layer before its Open runs, so ClearPages can find it from then on. The
// caller has to clear the old page first; Open of the screen can skip that because no page exists
// yet.
void CGroundScreen::ShowImprovementsPage() {
    improvementsPage = NewOrThrow<CImprovementsPage>();
    AddToLayer(improvementsPage, kPageLayer);
    improvementsPage->Open(this, Club());
}

void CGroundScreen::ShowWorksPage() {
    worksPage = NewOrThrow<CWorksPage>();
    AddToLayer(worksPage, kPageLayer);
    worksPage->Open(this, Club());
}

void CGroundScreen::ShowMatchDayPage() {
    matchDayPage = NewOrThrow<CMatchDayPage>();
    AddToLayer(matchDayPage, kPageLayer);
    matchDayPage->Open(this, Club());
}

// The page buttons are members of the screen and not part of a page layer, so the control that
// sent the click outlives the clearing.
void CGroundScreen::OnImprove(CControlWnd*) {
    ClearPages();
    ShowImprovementsPage();
}

void CGroundScreen::OnWorks(CControlWnd*) {
    ClearPages();
    ShowWorksPage();
}

void CGroundScreen::OnMatchDay(CControlWnd*) {
    ClearPages();
    ShowMatchDayPage();
}

// Without a stadium the remembered kinds are compared with themselves, which yields no message.
// The notice comes before EndModal, while this screen is still the active one.
void CGroundScreen::OnReturn(CControlWnd*) {
    uint8_t now[4];
    for (int k = 0; k < 4; ++k) now[k] = stadium ? stadium->works[k][0] : kindsAtOpen[k];
    if (const char* message = GetWorksStartMessage(kindsAtOpen, now, g_weekOfSeason)) ShowNotice(message);
    EndModal(kScreenManagerMenu);
}

// ---- match day ----

void CGroundScreen::OnTicketPriceDown(CControlWnd*) {
    CTeam* club = Club();
    // The test is made before the step: 1000 still goes down to 500, and 500 is refused, so the
    // lowest price reachable here is 500.
    if (!matchDayPage || uint32_t(club->ticketPrice) < 1000) return;
    club->ticketPrice -= 500;
    char text[64];
    // The club already holds the new price; the caption is only brought into line with it.
    matchDayPage->ticketPrice.SetCaption(FormatMoney(text, club->ticketPrice, sizeof text), true);
}

void CGroundScreen::OnTicketPriceUp(CControlWnd*) {
    CTeam* club = Club();
    // Mirror of the lower limit: 4500 still rises to 5000, and 5000 is refused.
    if (!matchDayPage || uint32_t(club->ticketPrice) > 4500) return;
    club->ticketPrice += 500;
    char text[64];
    matchDayPage->ticketPrice.SetCaption(FormatMoney(text, club->ticketPrice, sizeof text), true);
}

void CGroundScreen::OnBoardPriceDown(CControlWnd*) {
    CTeam* club = Club();
    // A price of 110000 goes down to 100000 and stops there. Once the boards are sold their price
    // is fixed, hence the extra test that ticket prices do not have.
    if (!matchDayPage || club->sponsorBoardPrice < 110000 || stadium->boardsSold) return;
    club->sponsorBoardPrice -= 10000;
    char text[64];
    matchDayPage->boardPrice.SetCaption(FormatMoney(text, club->sponsorBoardPrice, sizeof text), true);
}

void CGroundScreen::OnBoardPriceUp(CControlWnd*) {
    CTeam* club = Club();
    // The last step up is from 290000 to 300000.
    if (!matchDayPage || club->sponsorBoardPrice > 290000 || stadium->boardsSold) return;
    club->sponsorBoardPrice += 10000;
    char text[64];
    matchDayPage->boardPrice.SetCaption(FormatMoney(text, club->sponsorBoardPrice, sizeof text), true);
}

// Refuses a stadium whose boards are already marked as sold. After the sale only the board
// controls and ACCEPT are switched off; the ticket arrows stay usable.
void CGroundScreen::OnAcceptBoardsOffer(CControlWnd*) {
    if (!stadium || stadium->boardsSold || !matchDayPage) return;
    // Books the offer as the league's publicity income and sets the board price to 0.
    Club()->SellBoards();
    matchDayPage->boardPrice.Enable(false, true);
    matchDayPage->boardDown.Enable(false, true);
    matchDayPage->boardUp.Enable(false, true);
    matchDayPage->acceptButton.Enable(false, true);
    matchDayPage->Redraw(true);
}

// ---- improvements ----

void CGroundScreen::OnSeatsSection(CControlWnd*) {
    if (!improvementsPage) return;
    ClearLayer(kOptionLayer);
    ClearLayer(kSectionLayer);
    improvementsPage->sectionTitle.MoveTo(CGfxRect(0, 108, 269, 125), true);
    improvementsPage->sectionTitle.SetCaption("SEATS", false);
    improvementsPage->ShowSeatsSection();
}

// The title sits 13 pixels higher here than for SEATS, at 95 instead of 108, as it does for the
// two sections below.
void CGroundScreen::OnCarParkSection(CControlWnd*) {
    if (!improvementsPage) return;
    ClearLayer(kOptionLayer);
    ClearLayer(kSectionLayer);
    improvementsPage->sectionTitle.MoveTo(CGfxRect(0, 95, 269, 112), true);
    improvementsPage->sectionTitle.SetCaption("CAR PARK", false);
    improvementsPage->ShowCarParkSection();
}

void CGroundScreen::OnFacilitiesSection(CControlWnd*) {
    if (!improvementsPage) return;
    ClearLayer(kOptionLayer);
    ClearLayer(kSectionLayer);
    improvementsPage->sectionTitle.MoveTo(CGfxRect(0, 95, 269, 112), true);
    improvementsPage->sectionTitle.SetCaption("FACILITIES", false);
    improvementsPage->ShowFacilitiesSection();
}

void CGroundScreen::OnServicesSection(CControlWnd*) {
    if (!improvementsPage) return;
    ClearLayer(kOptionLayer);
    ClearLayer(kSectionLayer);
    improvementsPage->sectionTitle.MoveTo(CGfxRect(0, 95, 269, 112), true);
    improvementsPage->sectionTitle.SetCaption("EXTRAS", false);
    improvementsPage->ShowServicesSection();
}

// Does nothing when the improvements page is not up, so handlers can call it without a test.
void CGroundScreen::ShowTotal() {
    if (improvementsPage) improvementsPage->ShowTotal();
}

// Ids from 400 on are kind 1 and ids from 405 on kind 2, each with its size counted from its own
// first id: checking 406 stores kind 2, size 1. Unchecking sets the kind to 0, which withdraws the
// order.
void CGroundScreen::OnCapacityOption(CControlWnd* control) {
    auto* option = static_cast<CButtonWnd*>(control);
    uint8_t* slot = stadium->works[0];
    const int id = option->controlId;
    if (option->IsChecked()) {
        slot[0] = id < kIdFirstConversion ? 1 : 2;
        slot[1] = uint8_t(id < kIdFirstConversion ? id - kIdFirstCapacityOption : id - kIdFirstConversion);
    } else {
        slot[0] = 0;
    }
    // Cleared for a new order and a withdrawn one alike, so that nothing from the slot's former
    // order is carried over.
    slot[2] = 0;
    stadium->worksTotals[0] = 0;
    ShowTotal();
}

// Each car park has a kind of its own, 3..6, and an order always raises it by one level. Checking
// 412 gives k = 2, so kind 5, and a park now at level 1 is ordered to level 2.
void CGroundScreen::OnCarParkLevel(CControlWnd* control) {
    auto* square = static_cast<CButtonWnd*>(control);
    uint8_t* slot = stadium->works[1];
    const int k = square->controlId - kIdFirstCarParkSquare;
    if (square->IsChecked() && k >= 0 && k < 4) {
        slot[0] = uint8_t(k + 3);
        slot[1] = uint8_t(stadium->carParks[k] + 1);
        // One car-park order at a time: the other parks' squares go out.
        if (improvementsPage)
            for (int i = 0; i < 4; ++i) {
                // The parks share slot 1, so the new order has already replaced any other one;
                // unchecking the other squares makes the page agree with the slot. The square just
                // clicked is skipped because it has to stay checked.
                if (i == k) continue;
                CControlWnd* panel = improvementsPage->FindChildById(kIdFirstCarParkPanel + i);
                CControlWnd* other = panel ? panel->FindChildById(kIdFirstCarParkSquare + i) : nullptr;
                if (other) static_cast<CButtonWnd*>(other)->SetChecked(false);
            }
    } else {
        slot[0] = 0;
    }
    slot[2] = 0;
    stadium->worksTotals[1] = 0;
    ShowTotal();
}

// Only the option layer is cleared, so the section with its list of items stays up while the
// levels change.
void CGroundScreen::OnFacilityItem(CControlWnd* control) {
    if (!improvementsPage) return;
    ClearLayer(kOptionLayer);
    improvementsPage->ShowLevelOptions(control->controlId);
}

// Common end of the nine level handlers, which supply the works kind and the first id of its
// options. Kinds 7..11 go to slot 2 and 12..15 to slot 3, so one facility and one service can be
// on order together, but a second facility replaces the first. Checking 492 arrives with kind 14
// and first id 490 and stores kind 14, level 2, in slot 3.
void CGroundScreen::OnLevelOption(CControlWnd* control, uint32_t kind, int firstId) {
    auto* option = static_cast<CButtonWnd*>(control);
    const int slotIndex = kind <= 11 ? 2 : 3;
    uint8_t* slot = stadium->works[slotIndex];
    if (option->IsChecked()) {
        slot[0] = uint8_t(kind);
        slot[1] = uint8_t(option->controlId - firstId);
    } else {
        // The level is zeroed too because both values go on to ShowOrderPrice below.
        slot[0] = slot[1] = 0;
    }
    slot[2] = 0;
    stadium->worksTotals[slotIndex] = 0;
    if (improvementsPage) improvementsPage->ShowOrderPrice(slot[0], slot[1]);
}

// ---- drawing ----

void CGroundScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    dc.DrawFrame(Box(10, 67, 273, 400), 2, kBlack, 256);
    // Box takes a position and a size, CGfxRect two corners: 10 + 273 = 283 and 67 + 400 = 467, so
    // both calls outline the same area. A change to one must be made to the other.
    dc.DrawFrameSteps(CGfxRect(10, 67, 283, 467), 33, 99);
    dc.FillRectColour(Box(297, 71, 324, 319), kBlack, 256);
    dc.DrawFrameSteps(CGfxRect(297, 71, 621, 390), 33, 99);
    // Drawn last, over the black ground, and left out when the image has no pixels.
    if (stadiumPicture.HasPixels())
        dc.Blit(CGfxRect::FromPointSize({299, 148}, stadiumPicture.Size()), stadiumPicture, 0, 0);
}

// Paints the bands and row backgrounds first, so a panel without a club still looks complete, then
// adds the name and the three rows of text.
void CGroundInfoPanel::Draw(CDrawContext& dc) {
    const CTeam* club = reinterpret_cast<const CTeam*>(dataWord);
    dc.FillRectColour(Box(0, 0, 320, 18), CGfxColour(0, 93, 0), 256);
    dc.FillRectColour(Box(0, 18, 320, 55), kWhite, 256);
    static const CGfxColour kMarks[3] = {CGfxColour(99, 121, 140), CGfxColour(82, 101, 123), CGfxColour(57, 81, 99)};
    static const CGfxColour kLabels[3] = {CGfxColour(203, 223, 247), CGfxColour(181, 203, 222),
                                          CGfxColour(165, 182, 206)};
    for (int i = 0; i < 3; ++i) {
        // Gives 21, 38 and 55, the same tops as the text rectangles further down; each row is 15
        // high with a gap of 2.
        const int y = 21 + 17 * i;
        dc.FillRectColour(Box(6, y, 4, 15), kMarks[i], 256);
        dc.FillRectColour(Box(13, y, 96, 15), kLabels[i], 256);
        dc.FillRectColour(Box(111, y, 196, 15), kMarks[i], 256);
    }
    if (!club) return;
    // With neither alignment flag set the club's name is centred; the rows below it are set to the
    // left.
    dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight);
    dc.DrawText(club->name ? club->name : "", CGfxRect(0, 0, 320, 18), 256);
    dc.flags = (dc.flags & ~uint32_t(kStyleStyledText)) | kStyleAlignLeft;
    dc.SelectFont("DerIdu8");
    dc.SetTextColour(CGfxColour(82, 100, 123));
    dc.DrawTextPlain("CAPACITY", CGfxRect(17, 21, 109, 36), 256);
    dc.DrawTextPlain("CAR PARK", CGfxRect(17, 38, 109, 53), 256);
    dc.DrawTextPlain("PITCH", CGfxRect(17, 55, 109, 70), 256);
    const CStadium* s = club->stadium.get();
    if (!s) return;
    dc.SetTextColour(CGfxColour(206, 223, 247));
    char text[128], seats[48], standing[48];
    FormatPlaces(seats, sizeof seats, s->seats, " seats");
    // A ground with seats only shows just the seats, without a zero for standing places. Two parts
    // of at most 47 characters and the separator fit into the 128 of text.
    if (s->standingPlaces) {
        FormatPlaces(standing, sizeof standing, s->standingPlaces, " standing");
        std::snprintf(text, sizeof text, "%s, %s", seats, standing);
    } else {
        std::snprintf(text, sizeof text, "%s", seats);
    }
    dc.DrawTextPlain(text, CGfxRect(115, 21, 307, 36), 256);
    // The buffer can be used again here because the capacity line has already been drawn.
    FormatPlaces(text, sizeof text, s->GetCarParkCapacity(), " spaces");
    dc.DrawTextPlain(text, CGfxRect(115, 38, 307, 53), 256);
    dc.DrawTextPlain(GetPitchStateName(s->GetPitchStage()), CGfxRect(115, 55, 307, 70), 256);
}
