// The preseason friendlies screen.
#include "screens/transfers/preseason.h"

#include <cstring>
#include <string>
#include <tuple>
#include <algorithm>

#include "frame/screen_seam.h"
#include "screens/common/screen_dialogs.h"
#include "world/countries.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/team.h"
#include "world/world.h"

namespace {
// Control ids beside the foreign market's.
enum : int { kIdDelete = 906, kIdSkip = 1 };

// Lets a manager settle four friendly dates one after another, on top of the foreign market's map
// and crest grid. currentSlot is the state everything follows: slots below it are decided, the
// slot at it is open, and 4 means that all are done. A crest click or a skip goes through
// DecideCurrent, which moves on by one, and OnDelete moves back by one. Both rebuild the grid,
// because the clubs that IsTeamExcluded rules out depend on the current slot and its date.
// OnContinue copies the results to the page that was passed to Open.
const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0);

const CEventMapEntry kPreseasonEntries[] = {
    {kEventClick, kScreenContinue, kScreenContinue, VD_EVENT_HANDLER(CPreseasonScreen::OnContinue), 0},
    {kEventClick, kIdDelete, kIdDelete, VD_EVENT_HANDLER(CPreseasonScreen::OnDelete), 0},
    {kEventClick, kIdSkip, kIdSkip, VD_EVENT_HANDLER(CPreseasonScreen::OnSkip), 0},
    {kEventClick, kIdFirstCrest, kIdFirstCrest + 30, VD_EVENT_HANDLER(CPreseasonScreen::OnOpponentButton), 0},
    {0, 0, 0, nullptr, 0},
};

// Leaves alone a control that doesn't exist or already has the wanted state, so callers can ask
// for a state without checking first.
void SetEnabled(CControlWnd& c, bool on) {
    if (c.IsAlive() && c.IsEnabled() != on) c.Enable(on, true);
}

}  // namespace

CPreseasonScreen::~CPreseasonScreen() {
    // Destroys just the controls this class adds; the base destructor runs afterwards for the
    // inherited part.
    for (auto& s : slots) s.Destroy();
    for (auto& s : sheets) s.Destroy();
    for (auto& b : divisionButtons) b.Destroy();
    skipButton.Destroy();
    deleteButton.Destroy();
    continueButton.Destroy();
    leagueLabel.Destroy();
    modeLabel.Destroy();
}

const CEventMap* CPreseasonScreen::GetEventMap() const {
    // The base map is linked in so that flags, tabs and the other inherited controls keep their
    // handlers. The call must stay qualified: a plain GetEventMap() would enter this function
    // again while its static is still being initialised.
    static const CEventMap map = {CForeignMarketScreen::GetEventMap(), kPreseasonEntries};
    return &map;
}

int CPreseasonScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    auto* page = static_cast<CPreseasonPage*>(data);
    if (!page || !OpenForManager(parentWnd, page->managerIndex, page->count, page->opponents, page->dates)) return 0;
    // The pointer is kept for OnContinue to write to, so the page must outlive the screen. It
    // stays null when OpenForManager is called directly.
    page_ = page;
    for (int j = 0; j < kSlots; ++j) SetFriendlyDate(j, page->friendlyDates[j]);
    // OpenForManager has already built the grid, but with blank dates on the sheets.
    // IsTeamExcluded compares bookings with those dates, so the grid is built again now that they
    // are set.
    BuildTeamGrid();
    TraceShown(kScreenId);
    return 1;
}

int CPreseasonScreen::OpenForManager(CControlWnd* parentWnd, int manager, int count, const uint16_t* opponents,
                                     const CDate* dates) {
    managerIndex = manager;
    CManager* m = manager >= 0 ? g_managers.Get(uint32_t(manager)) : nullptr;
    // Fails for an unknown manager and for one without a club, before any window is created.
    if (!m || m->club == kNoTeam || m->club == 0) return 0;
    CTeam* team = g_world.GetTeam(m->club);
    if (!team || !Create(parentWnd, kScreenId, team)) return 0;
    league = nullptr;

    // From here on ok carries the first failure: && then skips the remaining Create calls, and the
    // single test after the last control returns 0.
    bool ok = caption.Create(this, CGfxRect::FromSize(150, 16, 350, 27), "", kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack);
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    for (auto [label, rect, text, id] :
         {std::tuple{&modeLabel, CGfxRect::FromSize(26, 8, 120, 18), g_dedArudoviLeague ? "DedArudovi" : "Manager", 108},
          std::tuple{&leagueLabel, CGfxRect::FromSize(40, 21, 70, 18), "League", 109}}) {
        ok = ok && label->Create(this, rect, text, kStyleTransparent | kStyleAlignLeft, id, kWhite, CGfxColour::Inherit());
        label->SetFont("DerIdu10");
        label->effectParams[1] = 48;
        label->SetTextMargin(0);
    }
    const CGfxColour tabText(255, 223, 0), tabFace(206, 121, 0);
    ok = ok && europeTab.Create(this, CGfxRect::FromSize(3, 78, 21, 112), "EUROPE", kStyleRadio | kStyleToggle, kIdEurope, tabText, tabFace);
    ok = ok && americaTab.Create(this, CGfxRect::FromSize(3, 190, 21, 112), "S. AMERICA", kStyleRadio, kIdSouthAmerica, tabText,
                                 tabFace);
    for (CTextButtonWnd* tab : {&europeTab, &americaTab}) {
        tab->textLayoutFlags = 1;  // the caption runs down the tab
        tab->style &= ~kStyleHoverColours;
    }
    europeTab.SetChecked(true);
    ok = ok && mapPanel.Create(this, CGfxRect::FromSize(27, 80, 300, 220), "", 0, 0, kWhite, kBlack);
    ok = ok && countryLine.Create(this, CGfxRect::FromSize(7, 304, 322, 22), "", 0, 0, kWhite, kBlack);
    countryLine.SetFont("DerIdu12");
    const char* home = g_countries.GetName(kHomeCountry);
    ok = ok && frame.Create(this, CGfxRect::FromSize(8, 336, 321, 130), home ? home : "", 0, 0, kWhite,
                            CGfxColour::Inherit());
    frame.SetFont("DerIdu10");
    ok = ok && teamNameLine.Create(&frame, CGfxRect::FromSize(10, 108, 301, 20), "", 0, 0, CGfxColour(123, 121, 165),
                                   kWhite);
    teamNameLine.SetFont("DerIdu10");
    for (int k = 0; k < kSlots; ++k) {
        ok = ok && sheets[k].Create(this, CGfxRect::FromSize(333, 77 + 58 * k, 40, 47), "", kStyleTransparent, 0,
                                    CGfxColour::Inherit(), CGfxColour::Inherit());
        sheets[k].LoadStateImage("img\\galdern\\pretemp\\hoja_calendario.bmp", 0, 16, 50, 0);
        sheets[k].date = CDate(0, 0, 0);
        ok = ok && slots[k].Create(this, CGfxRect::FromSize(379, 78 + 58 * k, 252, 49), "", 0, 0,
                                   CGfxColour::Inherit(), CGfxColour::Inherit());
        slots[k].slotNumber = k + 1;
        // Slots are decided in order, so just the first starts as current and the others are
        // disabled until DecideCurrent reaches them.
        slots[k].current = k == 0 ? 1 : 0;
        slots[k].opponentId = slots[k].venueId = 0;
        if (k > 0) slots[k].Enable(false, false);
    }
    currentSlot = 0;
    ok = ok && skipButton.Create(this, CGfxRect::FromSize(503, 333, 112, 25), "SKIP", 0, kIdSkip, CGfxColour(220, 240, 255),
                                 CGfxColour(200, 220, 240));
    ok = ok && deleteButton.Create(this, CGfxRect::FromSize(383, 440, 112, 25), "DELETE", 0, kIdDelete,
                                   CGfxColour(255, 31, 0), CGfxColour(255, 31, 0));
    deleteButton.LoadStateImage("recursos\\iconos\\seleccion\\borra.bmp", 0, 0, 50, 0);
    ok = ok && continueButton.Create(this, CGfxRect::FromSize(503, 440, 112, 25), "CONTINUE", 0, kScreenContinue,
                                     CGfxColour(255, 225, 0), CGfxColour(140, 140, 180));
    if (!ok) return 0;

    // The two lists run in parallel: entry k is a club and the date on which it is already booked.
    // They are copied, so the caller's arrays needn't outlive this call. With a count of 0 or less
    // both stay empty and null pointers are accepted.
    bookedOpponents.clear();
    bookedDates.clear();
    if (count > 0) {
        if (!opponents || !dates) return 0;
        bookedOpponents.assign(opponents, opponents + count);
        bookedDates.assign(dates, dates + count);
    }
    if (bookedOpponents.size() != bookedDates.size() || int(bookedOpponents.size()) != std::max(count, 0)) return 0;

    // The selection has to be set before the flag, division and grid builders below run, since
    // they work from it.
    competitionIndex = groupIndex = 0;
    region = 1;
    gridSelector = kHomeCountry;
    SetFont("DerIdu14");
    deleteButton.Enable(false, false);
    continueButton.Enable(false, false);
    highlight.LoadImage("recursos\\iconos\\seleccion\\over.bmp", 0, -1);
    const char* shortName = g_world.GetTeamName(m->club);
    caption.SetCaption((std::string("Preseason for ") + (shortName ? shortName : "")).c_str(), false);

    BuildFlagButtons();
    UpdateGroupButtons();
    BuildTeamGrid();
    return 1;
}

// Changes and redraws just the sheet. A caller that alters the current slot's date must also
// rebuild the grid, as Open does.
void CPreseasonScreen::SetFriendlyDate(int j, const CDate& date) {
    if (j < 0 || j >= kSlots) return;
    sheets[j].date = date;
    sheets[j].Redraw(false);
}

void CPreseasonScreen::UpdateGroupButtons() {
    static const char* const kNames[4] = {"GALDERN", "FIRST", "SECOND", "THIRD"};
    static const CGfxPoint kAt[4] = {{383, 370}, {503, 370}, {383, 403}, {503, 403}};
    // The division buttons belong to the home country; for another country they are removed and
    // the indexes are left alone.
    if (gridSelector != kHomeCountry) {
        for (auto& b : divisionButtons) b.Destroy();
        return;
    }
    competitionIndex = groupIndex = 0;
    for (int d = 0; d < 4; ++d) {
        CTextButtonWnd& b = divisionButtons[d];
        // The buttons may still exist from an earlier call, so each is destroyed before it is
        // created again.
        b.Destroy();
        if (!b.Create(this, CGfxRect::FromSize(kAt[d].x, kAt[d].y, 112, 25), kNames[d], kStyleRadio, kIdFirstLeague + d,
                      CGfxColour(255, 255, 0), CGfxColour(160, 160, 120)))
            continue;
        // The division goes in the high 16 bits and the low 16 stay zero: division 2 gives 131072.
        // Division 0 is checked to match the indexes reset above.
        b.dataWord = intptr_t(d) * 65536;
        if (d == 0) b.SetChecked(true);
    }
}

bool CPreseasonScreen::IsTeamExcluded(uint32_t teamId) {
    // Taken by an earlier manager on the date being decided.
    if (currentSlot < kSlots)
        for (size_t k = 0; k < bookedOpponents.size(); ++k)
            if (bookedOpponents[k] == teamId && bookedDates[k] == sheets[currentSlot].date) return true;
    // A rival can be met once. With currentSlot at 2, the opponents of slots 0 and 1 are ruled
    // out.
    for (int j = 0; j < currentSlot && j < kSlots; ++j)
        if (slots[j].opponentId == teamId) return true;
    // Rules out the club of every manager in the game, this one's own included.
    for (uint32_t i = 0; i < g_managers.Size(); ++i)
        if (g_managers.data[i].club == teamId) return true;
    return false;
}

void CPreseasonScreen::Rebuild() {
    BuildTeamGrid();
    frame.Redraw(false);
}

// Callers must make sure that currentSlot is below kSlots, as it indexes slots unchecked here. An
// opponent of 0 records a date without a match and disables its slot. After the fourth decision no
// slot is current, so skipping is turned off and continuing is turned on.
void CPreseasonScreen::DecideCurrent(uint16_t opponent, uint16_t venue) {
    if (currentSlot == 0 && !deleteButton.IsEnabled()) SetEnabled(deleteButton, true);
    CFriendlySlotWnd& slot = slots[currentSlot];
    slot.current = 0;
    slot.opponentId = opponent;
    slot.venueId = venue;
    if (!opponent) SetEnabled(slot, false);
    slot.Redraw(false);
    ++currentSlot;
    if (currentSlot < kSlots) {
        slots[currentSlot].current = 1;
        SetEnabled(slots[currentSlot], true);
    } else {
        SetEnabled(skipButton, false);
        SetEnabled(continueButton, true);
    }
    Rebuild();
}

void CPreseasonScreen::OnOpponentButton(CControlWnd* control) {
    if (!control || currentSlot >= kSlots) return;
    const uint16_t rival = uint16_t(control->dataWord);
    if (!rival) return;
    CTeam* own = Club();
    CTeam* other = g_world.GetTeam(rival);
    const uint32_t ownLevel = own ? own->GetAverageLevel() : 0, otherLevel = other ? other->GetAverageLevel() : 0;
    // The stronger squad hosts; an equal one is visited.
    const uint16_t venue = ownLevel > otherLevel && own ? uint16_t(own->teamId) : rival;
    DecideCurrent(rival, venue);
}

void CPreseasonScreen::OnSkip(CControlWnd*) {
    if (currentSlot >= kSlots) return;
    DecideCurrent(0, 0);
}

void CPreseasonScreen::OnDelete(CControlWnd*) {
    if (currentSlot == 0) return;
    // After four decisions currentSlot is 4 and there is no open slot to close.
    if (currentSlot < kSlots) {
        slots[currentSlot].current = 0;
        SetEnabled(slots[currentSlot], false);
        slots[currentSlot].Redraw(false);
    }
    // Steps back to the last decision and reopens it. With currentSlot at 2, slot 2 is closed and
    // slot 1 becomes current again. It has to be enabled explicitly, because a skipped slot was
    // disabled.
    --currentSlot;
    CFriendlySlotWnd& slot = slots[currentSlot];
    slot.opponentId = slot.venueId = 0;
    slot.current = 1;
    SetEnabled(slot, true);
    slot.Redraw(false);
    if (currentSlot == 0) SetEnabled(deleteButton, false);
    SetEnabled(skipButton, true);
    SetEnabled(continueButton, false);
    Rebuild();
}

void CPreseasonScreen::OnContinue(CControlWnd*) {
    // The competition reads the four decisions back from the page.
    if (page_)
        for (int j = 0; j < kSlots; ++j) {
            page_->opponentId[j] = slots[j].opponentId;
            page_->venueId[j] = slots[j].venueId;
        }
    // The results must be on the page before the modal run ends.
    EndModal(kScreenContinue);
}

void CPreseasonScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    // These rectangles repeat the positions given in OpenForManager and must move with them. The
    // frame lies 2 pixels outside the map panel, and the slots are 58 apart.
    dc.DrawFrame(CGfxRect(25, 78, 329, 302), 2, kBlack);
    dc.DrawDropShadow(CGfxRect(25, 78, 329, 302), 33, 99);
    dc.DrawDropShadow(CGfxRect(8, 336, 329, 466), 33, 99);
    dc.DrawDropShadow(CGfxRect(7, 304, 329, 326), 33, 99);
    for (int k = 0; k < kSlots; ++k) {
        dc.DrawDropShadow(CGfxRect(333, 80 + 58 * k, 373, 124 + 58 * k), 33, 99);
        dc.DrawDropShadow(CGfxRect(379, 78 + 58 * k, 631, 127 + 58 * k), 33, 99);
    }
}
