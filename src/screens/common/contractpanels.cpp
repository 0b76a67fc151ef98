// The contract panel and the two contract offer editors.
#include "screens/common/contractpanels.h"

#include <cstdio>

#include "frame/format.h"
#include "screens/common/carddraw.h"
#include "world/gameglobals.h"
#include "world/player.h"
#include "world/team.h"

using namespace carddraw;

namespace {

const CGfxColour kPanelGrey(222, 223, 222);
const CGfxColour kClauseOff(148, 146, 148);
// One million is the wage and bid a foreign offer starts from, the point at which the down arrows
// stop working, and both the first value and the step of the scoring bonus.
constexpr float kMoneyFloor = 1000000.0f;

// The order is shared with the boxes array and with the box ids counted from kIdBoxRelegation, so
// the three must change together.
const char* const kClauseNames[4] = {"Free if relegated", "Matches to renew", "Scoring bonus", "House and car"};

// The button is given the address of the image, so the panel's arrow surfaces must live as long as
// the buttons.
void MakeArrow(CButtonWnd& b, CControlWnd* parent, int x, int y, int id, CSurface& image) {
    if (!b.Create(parent, CGfxRect::FromSize(x, y, 14, 14), "", 0, id, CGfxColour::Inherit(), CGfxColour::Inherit()))
        return;
    b.SetStateImage(&image, 0, 0, 50, 0);
    b.stateLevels[3] = 128;
}

void MakeBox(CButtonWnd& b, CControlWnd* parent, int x, int y, int id, CSurface& check) {
    if (!b.Create(parent, CGfxRect::FromSize(x, y, 9, 9), "", kStyleToggle, id, CGfxColour(0, 0, 0), kWhite)) return;
    b.SetStateImage(&check, 2, 0, 50, 0);
}

// Usable on a control that was never made, and does nothing when the state is already right, which
// saves a repaint.
void SetEnabled(CControlWnd& c, bool on) {
    if (c.IsAlive() && c.IsEnabled() != on) c.Enable(on, true);
}

}  // namespace

// The step depends on the value before the change, so up and down differ at a band's edge: 9
// million goes up to 10 million, but 10 million goes down by 2 to 8 million.
float ContractMoneyStep(float value) {
    if (value < 10000000.0f) return 1000000.0f;
    if (value < 50000000.0f) return 2000000.0f;
    return 5000000.0f;
}

// ---- the read-only panel ----

void ContractYearsTexts(const CPlayer& p, char* years, char* left, size_t size) {
    const CContract& c = p.contract;
    // 255 seasons stands for a contract without a length and shows as a dash. MakeOffer turns the
    // same value into one season, since an offer needs a real number.
    if (c.seasons == 255) {
        std::snprintf(years, size, "-");
        std::snprintf(left, size, "-");
    } else if (const CContract* loan = p.nextContract.get()) {
        // With a further contract attached, both lengths are shown side by side: three seasons and
        // a loan of one read "3 + 1".
        std::snprintf(years, size, "%u + %u", unsigned(c.seasons), unsigned(loan->seasons));
        std::snprintf(left, size, "%u + %u", unsigned(c.seasonsLeft), unsigned(loan->seasonsLeft));
    } else {
        std::snprintf(years, size, "%u", unsigned(c.seasons));
        std::snprintf(left, size, "%u", unsigned(c.seasonsLeft));
    }
}

bool CContractPanel::Create(CControlWnd* parentWnd, const CGfxRect& rect, CPlayer* p) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    // Only the pointer is kept, so the player must outlive the panel, and a repaint shows the
    // contract as it is by then.
    dataWord = reinterpret_cast<intptr_t>(p);
    SetFont("DerIdu8");
    return true;
}

// Draws the empty form first and then the player's figures over it, with fixed positions for a
// panel of 421 by 104.
void CContractPanel::Draw(CDrawContext& dc) {
    dc.DrawRectOutline(CGfxRect(0, 0, 421, 104), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(1, 1, 22, 102), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(23, 1, 397, 102), kPanelGrey, 256);
    FramedBox(dc, CGfxRect::FromSize(43, 20, 147, 14), CGfxColour(214, 60, 0));
    FramedBox(dc, CGfxRect::FromSize(43, 50, 147, 14), CGfxColour(41, 60, 173));
    FramedBox(dc, CGfxRect::FromSize(43, 82, 58, 14), CGfxColour(82, 109, 0));
    FramedBox(dc, CGfxRect::FromSize(139, 82, 38, 14), CGfxColour(41, 93, 62));
    Text(dc, "CLUB FEE", CGfxRect(23, 4, 218, 19), CGfxColour(82, 0, 0));
    Text(dc, "YEARLY WAGE", CGfxRect(23, 36, 218, 51), CGfxColour(24, 52, 99));
    Text(dc, "YEARS", CGfxRect(43, 67, 101, 82), CGfxColour(49, 69, 0));
    Text(dc, "LEFT", CGfxRect(130, 67, 186, 82), CGfxColour(41, 93, 82));
    Text(dc, "CLAUSES:", CGfxRect(220, 3, 380, 16), CGfxColour(0, 0, 132));
    VerticalTitle(dc, "CONTRACT", CGfxRect(1, 1, 23, 103), kWhite, "DerIdu10");
    const CPlayer* p = Player();
    // Without a player the frames and headings stay as an empty form.
    if (!p) return;
    const CContract& c = p->contract;
    Money(dc, c.clubFee, CGfxRect(44, 21, 189, 33), CGfxColour(255, 223, 0));
    Money(dc, c.yearlyWage, CGfxRect(44, 51, 189, 63), CGfxColour(181, 203, 222));
    char years[32], left[32];
    ContractYearsTexts(*p, years, left, sizeof years);
    Text(dc, years, CGfxRect(44, 83, 100, 95), CGfxColour(206, 231, 57));
    Text(dc, left, CGfxRect(140, 83, 176, 95), CGfxColour(41, 190, 82));

    // Draws one clause's box and returns the colour for its name, so box and text can't disagree.
    // A set clause is three nested squares of 11, 9 and 7 pixels; an unset one is only a grey
    // outline.
    auto clause = [&dc](int y, bool set) {
        if (set) {
            dc.DrawRectOutline(CGfxRect::FromSize(215, y, 11, 11), kBlack, 256);
            dc.FillRectColour(CGfxRect::FromSize(216, y + 1, 9, 9), kWhite, 256);
            dc.FillRectColour(CGfxRect::FromSize(217, y + 2, 7, 7), CGfxColour(255, 28, 0), 256);
        } else {
            dc.DrawRectOutline(CGfxRect::FromSize(215, y, 11, 11), kClauseOff, 256);
        }
        return set ? kBlack : kClauseOff;
    };
    char text[256];
    CGfxColour colour = clause(16, c.freeIfRelegated != 0);
    ShadowedText(dc, kClauseNames[0], CGfxRect(230, 15, 420, 28), colour);
    colour = clause(30, c.matchesToRenew != 0);
    // A set renewal clause gets a second line with the matches played so far. That is why the next
    // box is 29 pixels down, while the first two are only 14 apart.
    if (c.matchesToRenew) {
        std::snprintf(text, sizeof text, "%s (%u)", kClauseNames[1], unsigned(c.matchesToRenew));
        ShadowedText(dc, text, CGfxRect(230, 29, 420, 42), colour);
        std::snprintf(text, sizeof text, "Matches played: %u", unsigned(c.matchesPlayed));
        ShadowedText(dc, text, CGfxRect(230, 40, 420, 53), colour);
    } else {
        ShadowedText(dc, kClauseNames[1], CGfxRect(230, 29, 420, 42), colour);
    }
    colour = clause(59, c.scoringBonus != 0.0f);
    // Laid out like the renewal clause: the bonus stands in brackets after the name and the goals
    // go on a line below.
    if (c.scoringBonus != 0.0f) {
        char money[256];
        std::snprintf(text, sizeof text, "%s (%s)", kClauseNames[2], FormatMoney(money, c.scoringBonus));
        ShadowedText(dc, text, CGfxRect(230, 58, 420, 71), colour);
        std::snprintf(text, sizeof text, "Goals: %u", unsigned(c.bonusGoals));
        ShadowedText(dc, text, CGfxRect(230, 69, 420, 82), colour);
    } else {
        ShadowedText(dc, kClauseNames[2], CGfxRect(230, 58, 414, 71), colour);
    }
    colour = clause(88, c.houseAndCar != 0);
    ShadowedText(dc, kClauseNames[3], CGfxRect(230, 87, 420, 100), colour);
}

// ---- the editors ----

CContractOfferPanel::~CContractOfferPanel() { Destroy(); }

// Takes the child controls down before the panel's own window. It also runs from the destructor,
// possibly after an earlier call, so it has to stay harmless when repeated.
void CContractOfferPanel::Destroy() {
    for (CControlWnd* c : {static_cast<CControlWnd*>(&amountLabel), static_cast<CControlWnd*>(&bonusLabel),
                           static_cast<CControlWnd*>(&matchesLabel), static_cast<CControlWnd*>(&yearsLabel),
                           static_cast<CControlWnd*>(&wageLabel), static_cast<CControlWnd*>(&feeLabel)})
        c->Destroy();
    for (int i = 3; i >= 0; --i) boxes[i].Destroy();
    for (CButtonWnd* b : {&matchesDown, &matchesUp, &yearsDown, &yearsUp}) b->Destroy();
    for (CRepeatButtonWnd* b : {&amountDown, &amountUp, &bonusDown, &bonusUp, &wageDown, &wageUp}) b->Destroy();
    offerButton.Destroy();
    cancelButton.Destroy();
    CControlWnd::Destroy();
}

// Fills a fresh offer that the arrows and boxes then edit; the player's own contract is not
// touched. Both pointers must be valid, which the two Create methods check first.
bool CContractOfferPanel::MakeOffer(CPlayer* p, CTeam* club, bool foreign) {
    offer = std::make_unique<COffer>();
    // An offer abroad starts from fixed figures and one season, keeping only the club fee from the
    // present contract.
    if (foreign) {
        offer->amount = kMoneyFloor;
        offer->contract.clubFee = p->contract.clubFee;
        offer->contract.yearlyWage = kMoneyFloor;
        offer->contract.seasons = offer->contract.seasonsLeft = 1;
    } else {
        // At home the present terms are the starting point, clauses included, but the matches
        // already played don't count towards the new contract.
        offer->CopyFrom(p->contract);
        offer->contract.matchesPlayed = 0;
        if (offer->contract.seasons == 255) offer->contract.seasons = offer->contract.seasonsLeft = 1;
    }
    // The copied contract still names the player's present club, so this must come after the copy.
    offer->contract.club = uint16_t(club->teamId);
    return true;
}

void CContractOfferPanel::SetMoneyLabel(CTextWnd& label, float value) {
    char buffer[256];
    label.SetCaption(FormatMoney(buffer, value), false);
}

void CContractOfferPanel::SetNumberLabel(CTextWnd& label, uint32_t value) {
    char buffer[256];
    label.SetCaption(FormatUnsigned(buffer, value), false);
}

// Makes the controls for both editors and fills them from the offer, so MakeOffer must have run.
// rowShift moves the contract rows down to leave room for the bid row, and Draw must pass the same
// shift to DrawFrames or the controls leave their frames.
void CContractOfferPanel::Build(const Layout& l) {
    const int s = l.rowShift;
    shift_ = s;
    SetFont("DerIdu8");
    // The images are loaded before the buttons that are given their addresses.
    rightArrow.LoadImage("RECURSOS\\ICONOS\\FLECHAR14.BMP", 0, -1);
    leftArrow.LoadImage("RECURSOS\\ICONOS\\FLECHAL14.BMP", 0, -1);
    checkMark.LoadImage("RECURSOS\\ICONOS\\X9.BMP", 0, -1);
    const CGfxColour yellow(255, 223, 0);
    if (l.withAmount) {
        cancelButton.Create(this, CGfxRect::FromSize(4, 148, 104, 25), "CANCEL", 0, kIdOfferCancel, yellow,
                            CGfxColour(255, 28, 0));
        offerButton.Create(this, CGfxRect::FromSize(269, 148, 144, 25), "OFFER", 0, kIdOfferMake, yellow, kWhite);
        MakeArrow(amountDown, this, 29, 20, kIdAmountDown, leftArrow);
        MakeArrow(amountUp, this, 192, 20, kIdAmountUp, rightArrow);
    } else {
        cancelButton.Create(this, CGfxRect::FromSize(152, 111, 104, 25), "CANCEL", 0, kIdOfferCancel, yellow,
                            CGfxColour(255, 28, 0));
        offerButton.Create(this, CGfxRect::FromSize(269, 111, 144, 25), "OFFER", 0, kIdOfferMake, yellow, kWhite);
    }
    MakeArrow(wageUp, this, 192, 50 + s, kIdWageUp, rightArrow);
    MakeArrow(wageDown, this, 29, 50 + s, kIdWageDown, leftArrow);
    // Without these arrows the length stays as the offer set it; the years label is still made
    // below.
    if (l.yearsArrows) {
        MakeArrow(yearsUp, this, 103, 82 + s, kIdYearsUp, rightArrow);
        MakeArrow(yearsDown, this, 29, 82 + s, kIdYearsDown, leftArrow);
    }
    MakeArrow(matchesUp, this, 290, 34 + s, kIdMatchesUp, rightArrow);
    MakeArrow(matchesDown, this, 236, 34 + s, kIdMatchesDown, leftArrow);
    MakeArrow(bonusUp, this, 370, 68 + s, kIdBonusUp, rightArrow);
    MakeArrow(bonusDown, this, 236, 68 + s, kIdBonusDown, leftArrow);
    // Off until there is a bonus to change: ApplyClauseStates or a tick in the bonus box turns
    // them on.
    bonusUp.Enable(false, false);
    bonusDown.Enable(false, false);
    // One pixel below and right of the 11-pixel outlines in DrawFrames, so each 9-pixel box sits
    // inside its black edge.
    const int boxY[4] = {6, 22, 55, 88};
    for (int i = 0; i < 4; ++i) MakeBox(boxes[i], this, 216, boxY[i] + s, kIdBoxRelegation + i, checkMark);
    const COffer& o = *offer;
    // Only the two plain clauses are set here. The other two also have arrows and a number, and
    // ApplyClauseStates deals with them.
    if (o.contract.freeIfRelegated) boxes[0].SetChecked(true);
    if (o.contract.houseAndCar) boxes[3].SetChecked(true);
    if (l.withAmount) {
        amountLabel.Create(this, CGfxRect::FromSize(45, 21, 145, 12), "", 0, 0, yellow, CGfxColour(214, 0, 0));
        SetMoneyLabel(amountLabel, o.amount);
    }
    feeLabel.Create(this, CGfxRect::FromSize(45, 21 + s, 145, 12), "", 0, 0, yellow, CGfxColour(214, 60, 0));
    SetMoneyLabel(feeLabel, o.contract.clubFee);
    wageLabel.Create(this, CGfxRect::FromSize(45, 51 + s, 145, 12), "", 0, 0, CGfxColour(181, 203, 222),
                     CGfxColour(41, 60, 173));
    SetMoneyLabel(wageLabel, o.contract.yearlyWage);
    yearsLabel.Create(this, CGfxRect::FromSize(45, 83 + s, 56, 12), "", 0, 0, CGfxColour(206, 231, 57),
                      CGfxColour(82, 109, 0));
    SetNumberLabel(yearsLabel, o.contract.seasons);
    // Both labels start empty and get a number only while their clause is on.
    matchesLabel.Create(this, CGfxRect::FromSize(252, 35 + s, 36, 12), "", 0, 0, kBlack, CGfxColour(132, 130, 132));
    bonusLabel.Create(this, CGfxRect::FromSize(252, 69 + s, 116, 12), "", 0, 0, kBlack, CGfxColour(132, 130, 132));
}

// Brings the renewal and bonus controls into line with the offer. It must follow Build, which
// makes them, and any change to the offer's length, which decides whether the renewal box can be
// used.
void CContractOfferPanel::ApplyClauseStates(CPlayer* p, bool bonusOnlyForForwards) {
    CContract& c = offer->contract;
    if (c.matchesToRenew) {
        boxes[1].SetChecked(true);
        SetNumberLabel(matchesLabel, c.matchesToRenew);
    } else {
        // An offer of several seasons can't have the renewal clause, so its box is disabled. With
        // one season the box stays usable and only the arrows wait for a tick.
        if (c.seasons > 1) boxes[1].Enable(false, false);
        matchesUp.Enable(false, false);
        matchesDown.Enable(false, false);
    }
    // The cast drops the fraction, so a bonus below 1 counts as none.
    if (int64_t(c.scoringBonus) != 0) {
        boxes[2].SetChecked(true);
        SetMoneyLabel(bonusLabel, c.scoringBonus);
        bonusUp.Enable(true, false);
        bonusDown.Enable(true, false);
    } else if (bonusOnlyForForwards && p->positionGroup != 3) {
        // Closes the clause to players outside position group 3. Because this is the else branch,
        // a player who already has a bonus keeps it and can still change it.
        boxes[2].Enable(false, false);
    }
}

// Returns 0 before any window is made if the player or club is missing. The order matters after
// that: Build reads the offer, and the clause states need Build's controls.
int CContractOfferPanel::Create(CControlWnd* dialog, const CGfxRect& rect, CPlayer* p, CTeam* club) {
    if (!p || !club) return 0;
    if (!CControlWnd::Create(dialog, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return 0;
    MakeOffer(p, club, false);
    Build({0, false, true});
    ApplyClauseStates(p, false);
    return 1;
}

// Changes the offer first and then writes the label from it, as the other arrow methods do, so the
// number shown is the one that will be offered. There is no upper limit here.
bool CContractOfferPanel::WageUp() {
    if (!offer) return false;
    float& w = offer->contract.yearlyWage;
    w += ContractMoneyStep(w);
    SetMoneyLabel(wageLabel, w);
    wageLabel.Redraw(false);
    return true;
}

bool CContractOfferPanel::WageDown() {
    if (!offer) return false;
    float& w = offer->contract.yearlyWage;
    // A wage at or below one million stays put, and false tells the caller that nothing changed.
    if (!(w > kMoneyFloor)) return false;
    w -= ContractMoneyStep(w);
    SetMoneyLabel(wageLabel, w);
    wageLabel.Redraw(false);
    return true;
}

bool CContractOfferPanel::AmountUp() {
    if (!offer) return false;
    offer->amount += ContractMoneyStep(offer->amount);
    SetMoneyLabel(amountLabel, offer->amount);
    amountLabel.Redraw(false);
    return true;
}

bool CContractOfferPanel::AmountDown() {
    // A bid of 0, as set for a player without a club to pay, also fails this test and can't be
    // lowered.
    if (!offer || !(offer->amount > kMoneyFloor)) return false;
    offer->amount -= ContractMoneyStep(offer->amount);
    SetMoneyLabel(amountLabel, offer->amount);
    amountLabel.Redraw(false);
    return true;
}

bool CContractOfferPanel::YearsUp() {
    if (!offer) return false;
    CContract& c = offer->contract;
    // Five seasons is the longest contract that can be offered.
    if (c.seasons >= 5) return false;
    ++c.seasons;
    // A new contract has its whole length still to run, so the two counts move together.
    c.seasonsLeft = c.seasons;
    // A contract of two years or more has no renewal clause.
    c.matchesToRenew = 0;
    // The box, arrows and label follow the cleared clause at once; otherwise the panel would still
    // show a renewal that the offer no longer holds.
    boxes[1].SetChecked(false);
    SetEnabled(boxes[1], false);
    SetEnabled(matchesUp, false);
    SetEnabled(matchesDown, false);
    matchesLabel.SetCaption("", false);
    matchesLabel.Redraw(false);
    SetNumberLabel(yearsLabel, c.seasons);
    yearsLabel.Redraw(false);
    Redraw(false);
    return true;
}

bool CContractOfferPanel::YearsDown() {
    if (!offer) return false;
    CContract& c = offer->contract;
    if (c.seasons <= 1) return false;
    --c.seasons;
    c.seasonsLeft = c.seasons;
    // Back at one season the renewal clause is allowed again and comes switched on with 20
    // matches, whatever number stood there before YearsUp cleared it. Going from 3 to 2 leaves it
    // off.
    if (c.seasons == 1) {
        c.matchesToRenew = 20;
        SetEnabled(boxes[1], true);
        boxes[1].SetChecked(true);
        SetEnabled(matchesUp, true);
        SetEnabled(matchesDown, true);
        SetNumberLabel(matchesLabel, 20);
        matchesLabel.Redraw(false);
    }
    SetNumberLabel(yearsLabel, c.seasons);
    yearsLabel.Redraw(false);
    Redraw(false);
    return true;
}

bool CContractOfferPanel::MatchesUp() {
    // The clause can ask for at most 52 matches.
    if (!offer || offer->contract.matchesToRenew >= 52) return false;
    SetNumberLabel(matchesLabel, ++offer->contract.matchesToRenew);
    matchesLabel.Redraw(false);
    return true;
}

bool CContractOfferPanel::MatchesDown() {
    // Refusing at 0 keeps the decrement from going below it.
    if (!offer || offer->contract.matchesToRenew == 0) return false;
    SetNumberLabel(matchesLabel, --offer->contract.matchesToRenew);
    matchesLabel.Redraw(false);
    return true;
}

bool CContractOfferPanel::BonusUp() {
    if (!offer) return false;
    // The bonus moves by a flat million at any height, unlike the wage and the bid with their
    // growing steps.
    offer->contract.scoringBonus += kMoneyFloor;
    SetMoneyLabel(bonusLabel, offer->contract.scoringBonus);
    bonusLabel.Redraw(false);
    return true;
}

bool CContractOfferPanel::BonusDown() {
    // The arrow stops at one million instead of reaching 0; removing the bonus is left to its box.
    if (!offer || !(offer->contract.scoringBonus > kMoneyFloor)) return false;
    offer->contract.scoringBonus -= kMoneyFloor;
    SetMoneyLabel(bonusLabel, offer->contract.scoringBonus);
    bonusLabel.Redraw(false);
    return true;
}

// Copies a clicked box into the offer. It reads the box's state, so it must be called after the
// box has toggled. Ids outside the four boxes are ignored.
void CContractOfferPanel::ClauseClicked(int id) {
    if (!offer || id < kIdBoxRelegation || id > kIdBoxHouse) return;
    CContract& c = offer->contract;
    // The range test above makes this index 0 to 3, provided the four box ids stay consecutive, as
    // Build hands them out.
    const bool on = boxes[id - kIdBoxRelegation].IsChecked();
    switch (id) {
    case kIdBoxRelegation:
        c.freeIfRelegated = on;
        break;
    case kIdBoxHouse:
        c.houseAndCar = on;
        break;
    case kIdBoxMatches:
        // A new tick starts at 20 matches, the same number YearsDown uses, and clearing the box
        // stores 0, which stands for no clause.
        c.matchesToRenew = on ? 20 : 0;
        if (on) SetNumberLabel(matchesLabel, 20);
        else matchesLabel.SetCaption("", false);
        SetEnabled(matchesUp, on);
        SetEnabled(matchesDown, on);
        matchesLabel.Redraw(false);
        break;
    case kIdBoxBonus:
        // A new tick starts at the lowest bonus, one million, and clearing the box puts the bonus
        // back to none.
        c.scoringBonus = on ? kMoneyFloor : 0.0f;
        if (on) SetMoneyLabel(bonusLabel, kMoneyFloor);
        else bonusLabel.SetCaption("", false);
        SetEnabled(bonusUp, on);
        SetEnabled(bonusDown, on);
        bonusLabel.Redraw(false);
        break;
    }
    Redraw(false);
}

// Shared by both editors: s is the shift of the contract rows and height that of the whole panel.
// It paints only frames and headings; the values are in the child labels.
void CContractOfferPanel::DrawFrames(CDrawContext& dc, int s, int height, bool withAmount) {
    dc.DrawRectOutline(CGfxRect(0, 0, 421, height), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(1, 1, 22, height - 2), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(23, 1, 397, height - 2), kPanelGrey, 256);
    if (withAmount) dc.DrawRectOutline(CGfxRect::FromSize(44, 20, 147, 14), kBlack, 256);
    // Each frame is one pixel larger on every side than the label Build puts in it, such as 147 by
    // 14 at (44, 20) around 145 by 12 at (45, 21).
    for (const CGfxRect& r : {CGfxRect::FromSize(44, 20 + s, 147, 14), CGfxRect::FromSize(44, 50 + s, 147, 14),
                              CGfxRect::FromSize(44, 82 + s, 58, 14), CGfxRect::FromSize(251, 34 + s, 38, 14),
                              CGfxRect::FromSize(251, 68 + s, 118, 14)})
        dc.DrawRectOutline(r, kBlack, 256);
    for (const int y : {5, 21, 54, 87}) dc.DrawRectOutline(CGfxRect::FromSize(215, y + s, 11, 11), kBlack, 256);
    if (withAmount) Text(dc, "CLUB OFFER", CGfxRect(23, 4, 218, 19), CGfxColour(173, 60, 82));
    Text(dc, "CLUB FEE", CGfxRect(23, 4 + s, 218, 19 + s), CGfxColour(82, 0, 0));
    Text(dc, "YEARLY WAGE", CGfxRect(23, 36 + s, 218, 51 + s), CGfxColour(24, 52, 99));
    Text(dc, "YEARS", CGfxRect(43, 67 + s, 101, 82 + s), CGfxColour(49, 69, 0));
    const int nameY[4] = {6, 20, 53, 87};
    for (int i = 0; i < 4; ++i) {
        // Only the renewal and bonus boxes are ever disabled by the panel, so only their names can
        // turn grey. This is why the methods that enable or disable them redraw the panel.
        const bool dim = (i == 1 || i == 2) && !boxes[i].IsEnabled();
        Text(dc, kClauseNames[i], CGfxRect(230, nameY[i] + s, 414, nameY[i] + s + 13), dim ? kClauseOff : kBlack, kStyleAlignLeft);
    }
    VerticalTitle(dc, "OFFER", CGfxRect(1, 1, 23, height - 1), CGfxColour(206, 169, 214), "DerIdu10");
}

void CContractOfferPanel::Draw(CDrawContext& dc) { DrawFrames(dc, 0, 104, false); }

// ---- the bid editor ----

int CTransferOfferPanel::Create(CControlWnd* dialog, const CGfxRect& rect, CPlayer* p, CTeam* club, int foreign) {
    // Extends the plain editor with a bid row and a loan button. The steps follow from each other:
    // the length is settled before Build shows it, and the bid is cleared after Build has made its
    // label and arrows.
    if (!p || !club) return 0;
    if (!CControlWnd::Create(dialog, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return 0;
    MakeOffer(p, club, foreign != 0);
    // An old player's contract runs for one season at a time, abroad too.
    const bool retiring = !g_playersDontAge && p->GetAge() >= p->GetRetirementAge();
    if (retiring) offer->contract.seasons = offer->contract.seasonsLeft = 1;
    // The contract rows move down 35 pixels to make room for the bid, and a retiring player gets
    // no year arrows, which holds the offer at one season.
    Build({35, true, !retiring});
    // The loan button appears only while the club has fewer than three players in its loanedOut
    // list.
    if (club->loanedOut.count < 3)
        loanButton.Create(this, CGfxRect::FromSize(117, 148, 144, 25), "LOAN PLAYER", 0, kIdLoanPlayer,
                          CGfxColour(255, 223, 0), CGfxColour(206, 223, 247));
    if (!foreign && p->contract.club > kTeamOutside) {
        // Nobody to pay for a free agent or a youth player.
        offer->amount = 0;
        // Build has already written the starting bid into the label, so it must be rewritten along
        // with the offer.
        SetMoneyLabel(amountLabel, 0);
        amountUp.Enable(false, false);
        amountDown.Enable(false, false);
    }
    // Unlike the plain editor, this one offers a new scoring bonus only to position group 3.
    ApplyClauseStates(p, true);
    return 1;
}

// The loan button goes first because the base version ends by destroying the window it stands on.
void CTransferOfferPanel::Destroy() {
    loanButton.Destroy();
    CContractOfferPanel::Destroy();
}

// 35 must match the row shift given to Build, and the height is the plain editor's 104 plus the
// same 35.
void CTransferOfferPanel::Draw(CDrawContext& dc) { DrawFrames(dc, 35, 139, true); }
