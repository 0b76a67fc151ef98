// The own player's, the bid and the youth player's cards, and the loan
// weeks pop-up.
#include "screens/common/playerdialogs.h"

#include <cstdio>
#include <tuple>

#include "screens/common/carddraw.h"
#include "toolkit/messagebox.h"
#include "world/gameglobals.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

using namespace carddraw;

namespace {

const CGfxColour kYellow(255, 223, 0);

// The loan weeks pop-up's buttons.
enum : int { kIdWeeksOk = 222, kIdWeeksCancel = 902 };

// Rows may cover a span of ids: the wage to bonus arrows, and the clause boxes to amount arrows,
// all reach OnEdit, which tells them apart by control id. Those ids must therefore stay contiguous
// and in order.
const CEventMapEntry kOwnEntries[] = {
    {kEventClick, kIdRenew, kIdRenew, VD_EVENT_HANDLER(COwnPlayerDlg::OnRenew), 0},
    {kEventClick, kIdTransfer, kIdTransfer, VD_EVENT_HANDLER(COwnPlayerDlg::OnTransfer), 0},
    {kEventClick, kIdSack, kIdSack, VD_EVENT_HANDLER(COwnPlayerDlg::OnSack), 0},
    {kEventClick, kIdOfferCancel, kIdOfferCancel, VD_EVENT_HANDLER(COwnPlayerDlg::OnCancelRenewal), 0},
    {kEventClick, kIdOfferMake, kIdOfferMake, VD_EVENT_HANDLER(COwnPlayerDlg::OnOfferRenewal), 0},
    {kEventClick, kIdWageUp, kIdBonusDown, VD_EVENT_HANDLER(COwnPlayerDlg::OnEdit), 0},
    {kEventClick, kIdBoxRelegation, kIdAmountDown, VD_EVENT_HANDLER(COwnPlayerDlg::OnEdit), 0},
    {0, 0, 0, nullptr, 0},
};

// The cancel and make ids also appear in kOwnEntries, to which this table's map is chained. The
// bid card depends on its own rows being found first, or its buttons would run the renewal
// handlers.
const CEventMapEntry kBidEntries[] = {
    {kEventClick, kIdOfferCancel, kIdOfferCancel, VD_EVENT_HANDLER(CTransferOfferDlg::OnCancel), 0},
    {kEventClick, kIdOfferMake, kIdOfferMake, VD_EVENT_HANDLER(CTransferOfferDlg::OnMakeOffer), 0},
    {kEventClick, kIdLoanPlayer, kIdLoanPlayer, VD_EVENT_HANDLER(CTransferOfferDlg::OnLoanPlayer), 0},
    {0, 0, 0, nullptr, 0},
};

// The arrows reuse the contract editor's year ids. They do not clash, since the pop-up is a window
// of its own whose map chains to the root map and not to a card's.
const CEventMapEntry kLoanWeeksEntries[] = {
    {kEventClick, kIdYearsDown, kIdYearsDown, VD_EVENT_HANDLER(CLoanWeeksDlg::OnWeeksDown), 0},
    {kEventClick, kIdYearsUp, kIdYearsUp, VD_EVENT_HANDLER(CLoanWeeksDlg::OnWeeksUp), 0},
    {kEventClick, kIdWeeksOk, kIdWeeksOk, VD_EVENT_HANDLER(CLoanWeeksDlg::OnOk), 0},
    {kEventClick, kIdWeeksCancel, kIdWeeksCancel, VD_EVENT_HANDLER(CLoanWeeksDlg::OnCancel), 0},
    {0, 0, 0, nullptr, 0},
};

const CEventMapEntry kYouthEntries[] = {
    {kEventClick, kIdTraining, kIdTraining, VD_EVENT_HANDLER(CYouthPlayerDlg::OnTraining), 0},
    {kEventClick, kIdSack, kIdSack, VD_EVENT_HANDLER(CYouthPlayerDlg::OnSack), 0},
    {kEventClick, kIdPromote, kIdPromote, VD_EVENT_HANDLER(CYouthPlayerDlg::OnPromote), 0},
    {kEventClick, kIdYouthCancel, kIdYouthCancel, VD_EVENT_HANDLER(CYouthPlayerDlg::OnCancel), 0},
    {0, 0, 0, nullptr, 0},
};

// Five open bids are the directors' limit.
constexpr uint32_t kMaxBids = 5;
// 1,000,000 pounds in the internal unit: what a house and a car cost.
constexpr float kHouseAndCarCost = 200000000.0f;

// Leaves alone a control whose window was not made and one already in the wanted state, so callers
// need no tests of their own.
void SetEnabled(CControlWnd& c, bool on) {
    if (c.IsAlive() && c.IsEnabled() != on) c.Enable(on, true);
}

void ShowBidLimit() {
    char text[256];
    // The number and the plural both come from kMaxBids, so the message follows the limit if it
    // changes; with 5 it says "5 offers".
    std::snprintf(text, sizeof text, "The Directors will only let you make %u offer%s\nto sign a player per week.",
                  unsigned(kMaxBids), kMaxBids == 1 ? "" : "s");
    ShowCardMessage(text, kMsgOk);
}

}  // namespace

bool YouthReachedPotential(const CPlayer& p) {
    // What a youth grows towards are the values he came with.
    return p.speed >= p.base[0] && p.stamina >= p.base[1] && p.aggression >= p.base[2] && p.quality >= p.base[3];
}

// ---- own player ----

COwnPlayerDlg::COwnPlayerDlg() = default;

COwnPlayerDlg::~COwnPlayerDlg() {
    // The children go while the card's window still exists; the base destructor destroys that
    // afterwards.
    offerPanel.reset();
    contractPanel.Destroy();
    sackButton.Destroy();
    transferButton.Destroy();
    renewButton.Destroy();
}

const CEventMap* COwnPlayerDlg::GetEventMap() const {
    // The map is built on the first call and shared by all cards of the class. The base call must
    // stay qualified, because a plain GetEventMap() would be virtual and come back here.
    static const CEventMap map = {CPlayerCardDlg::GetEventMap(), kOwnEntries};
    return &map;
}

int COwnPlayerDlg::Open(CControlWnd* parentWnd, CPlayer* p, CTeam* team) {
    if (!CPlayerCardDlg::Open(parentWnd, p, team)) return 0;
    AddInfoIcon();
    CreateStatusPanels(CGfxRect(64, 36, 276, 199), CGfxRect(286, 43, 481, 191));
    contractPanel.Create(this, CGfxRect::FromSize(60, 199, 421, 104), p);
    // Only the object is made here, not its window. Whether the panel is alive is what the
    // handlers below use to know if a renewal is being edited.
    offerPanel = std::make_unique<CContractOfferPanel>();
    renewButton.Create(this, CGfxRect::FromSize(85, 325, 104, 25), "RENEW", 0, kIdRenew, kYellow, kWhite);
    transferButton.Create(this, CGfxRect::FromSize(196, 325, 104, 25), "TRANSFER", 0, kIdTransfer, kYellow, kWhite);
    sackButton.Create(this, CGfxRect::FromSize(307, 325, 104, 25), "SACK", 0, kIdSack, kYellow, kWhite);
    okButton.Create(this, CGfxRect::FromSize(429, 325, 52, 25), "OK", 0, kIdCardOk, kYellow, kWhite);
    return 1;
}

void COwnPlayerDlg::Draw(CDrawContext& dc) {
    CPlayerCardDlg::Draw(dc);
    VerticalTitle(dc, "PLAYER INFORMATION", CGfxRect(2, 55, 60, 361), CGfxColour(214, 23, 0), "DerIdu14");
}

// The card keeps what lies under it, so a deferred Redraw would only put
// that back over it; the whole card is painted again at once instead.
void COwnPlayerDlg::RepaintCard() { Redraw(true); }

void COwnPlayerDlg::OnRenew(CControlWnd*) {
    // A second click on RENEW while the editor is open does nothing, so the terms being edited are
    // kept.
    if (!offerPanel || offerPanel->IsAlive()) return;
    // The editor takes y 45 to 185, over the area of the status panels, so these go first. Their
    // rectangles stay in the card for the way back.
    DestroyStatusPanels();
    offerPanel->Create(this, CGfxRect(60, 45, 481, 185), player, club);
    RepaintCard();
}

void COwnPlayerDlg::OnCancelRenewal(CControlWnd*) {
    if (!offerPanel || !offerPanel->IsAlive()) return;
    // Nobody takes the offer on this path, so it is freed before the panel's window closes.
    offerPanel->FreeOffer();
    offerPanel->Destroy();
    CreateStatusPanels(statusRect, attributesRect);
    RepaintCard();
}

void COwnPlayerDlg::OnOfferRenewal(CControlWnd*) {
    if (!offerPanel || !offerPanel->IsAlive()) return;
    // The player's list replaces an earlier renewal of the club and frees the record.
    if (COffer* o = offerPanel->TakeOffer()) player->AddOffer(o);
    // The editor closes and the panels return even when there was no offer to take. FreeOffer is
    // not called here, as the record has passed to the player.
    offerPanel->Destroy();
    CreateStatusPanels(statusRect, attributesRect);
    RepaintCard();
}

void COwnPlayerDlg::OnEdit(CControlWnd* control) {
    if (!control || !offerPanel || !offerPanel->IsAlive()) return;
    CContractOfferPanel& p = *offerPanel;
    // The arrows each have a method; any other id in the two spans is a clause box, and the panel
    // works out which one from the id.
    switch (control->controlId) {
    case kIdWageUp: p.WageUp(); break;
    case kIdWageDown: p.WageDown(); break;
    case kIdYearsUp: p.YearsUp(); break;
    case kIdYearsDown: p.YearsDown(); break;
    case kIdMatchesUp: p.MatchesUp(); break;
    case kIdMatchesDown: p.MatchesDown(); break;
    case kIdBonusUp: p.BonusUp(); break;
    case kIdBonusDown: p.BonusDown(); break;
    case kIdAmountUp: p.AmountUp(); break;
    case kIdAmountDown: p.AmountDown(); break;
    default: p.ClauseClicked(control->controlId); break;
    }
}

void COwnPlayerDlg::OnTransfer(CControlWnd*) {
    // The flag changes at once on the player, not when the card is closed with OK. The banner is
    // then refilled from the new value and redrawn.
    player->SetTransferListed(player->transferListed ? 0 : 1);
    UpdateBanner();
    banner.Redraw(false);
}

void COwnPlayerDlg::OnSack(CControlWnd*) {
    // A squad of 17 is the smallest from which a player can be sacked; with 16 the board refuses
    // before any question is asked.
    if (club->squadCount <= 16) {
        ShowCardMessage("The directors board will not let you sack this player.", kMsgOk);
        return;
    }
    // Any answer but Yes leaves the card open and the player in the squad.
    if (ShowCardMessage("Are You Sure ?\n\nIf you continue, you have to pay compensation.", kMsgYes | kMsgNo) !=
        int(kMsgYes))
        return;
    club->SackPlayer(player->id);
    // Ends with 0 where OK ends with 1, so the opener can tell the two apart.
    EndModal(0);
}

// ---- bids ----

const CEventMap* CTransferOfferDlg::GetEventMap() const {
    static const CEventMap map = {COwnPlayerDlg::GetEventMap(), kBidEntries};
    return &map;
}

int CTransferOfferDlg::Open(CControlWnd* parentWnd, CPlayer* p, CTeam* team) {
    // Calls the card base and not COwnPlayerDlg::Open, so the status panels and the RENEW,
    // TRANSFER and SACK buttons are not made on this card.
    if (!CPlayerCardDlg::Open(parentWnd, p, team)) return 0;
    contractPanel.Create(this, CGfxRect::FromSize(60, 45, 421, 104), p);
    auto panel = std::make_unique<CTransferOfferPanel>();
    // Created through its own type, because this Create takes a last argument the renewal panel's
    // does not: 0 here, 1 on the foreign card. Only then does it move into offerPanel.
    panel->Create(this, CGfxRect(60, 171, 481, 347), p, team, 0);
    offerPanel = std::move(panel);
    // The contract sits at the top here, ending at y 149, and the offer starts at 171; the banner
    // moves into the gap between them.
    banner.MoveTo(CGfxRect(60, 155, 481, 167), false);
    return 1;
}

void CTransferOfferDlg::Draw(CDrawContext& dc) {
    CPlayerCardDlg::Draw(dc);
    // The crest is that of the player's present club, not of the bidding club. A club without a
    // handle simply shows none.
    if (CTeamHandle* h = player ? g_world.GetTeamHandle(player->club) : nullptr) Crest(dc, h->GetSmallCrest(), 7, 5, 50, 100);
    // The title runs down to y 361, so it is drawn only on a card tall enough to hold it.
    if (Height() > 360)
        VerticalTitle(dc, "PLAYER INFORMATION", CGfxRect(2, 55, 60, 361), CGfxColour(214, 23, 0), "DerIdu14");
}

void CTransferOfferDlg::OnCancel(CControlWnd*) {
    if (offerPanel) offerPanel->FreeOffer();
    EndModal(1);
}

void CTransferOfferDlg::OnMakeOffer(CControlWnd*) {
    COffer* o = offerPanel ? offerPanel->Offer() : nullptr;
    if (!o) return;
    // The house and car count against the balance along with the fee: an amount of 300,000,000
    // with the clause needs 500,000,000 internal units. A need equal to the balance passes.
    const float needed = o->amount + kHouseAndCarCost * float(o->contract.houseAndCar ? 1 : 0);
    if (needed > club->GetWeekBalance(uint32_t(g_weekOfSeason))) {
        ShowCardMessage("You do not have enough money to make this offer.", kMsgOk);
        return;
    }
    // With five bids open the sixth is refused. Both refusals return with the card open and the
    // offer still in the panel, so the terms can be changed.
    if (club->bidCount >= kMaxBids) {
        ShowBidLimit();
        return;
    }
    // The offer leaves the panel only now, after every check, and passes to the club.
    club->AddOfferForPlayer(player, offerPanel->TakeOffer());
    EndModal(1);
}

void CTransferOfferDlg::OnLoanPlayer(CControlWnd*) {
    if (club->bidCount >= kMaxBids) {
        ShowBidLimit();
        return;
    }
    // A fifth loan is refused. This and the bid limit are tested before the weeks are asked for.
    if (club->loanedOut.count >= 4) {
        ShowCardMessage("You cannot loan any more players this season.", kMsgOk);
        return;
    }
    // Stays 0 if the pop-up cannot open, and cancelling gives 0 too, so one test covers both. The
    // block destroys the pop-up before the card goes on.
    int weeks = 0;
    {
        CLoanWeeksDlg ask;
        if (ask.Open(this)) weeks = ask.RunModal(0);
    }
    if (weeks <= 0) return;
    // The pop-up yields 4 to 12 weeks, which fits the narrow type. The loan request takes the
    // place of a purchase, so the offer still in the panel is freed next.
    player->AddLoanRequest(uint16_t(club->teamId), uint8_t(weeks));
    if (offerPanel) offerPanel->FreeOffer();
    EndModal(1);
}

int CForeignOfferDlg::Open(CControlWnd* parentWnd, CPlayer* p, CTeam* team) {
    if (!CPlayerCardDlg::Open(parentWnd, p, team)) return 0;
    MoveTo(CGfxRect(76, 49, 564, 431), true);
    AddInfoIcon();
    CreateStatusPanels(CGfxRect(64, 36, 276, 199), CGfxRect(286, 43, 481, 191));
    auto panel = std::make_unique<CTransferOfferPanel>();
    panel->Create(this, CGfxRect::FromSize(60, 201, 421, 176), p, team, 1);
    // The amount arrows are switched on after Create, since SetEnabled skips controls whose
    // windows do not exist yet.
    SetEnabled(panel->amountUp, true);
    SetEnabled(panel->amountDown, true);
    offerPanel = std::move(panel);
    // The offer panel fills y 201 to 377 here, which covers the banner's place at 306, so the
    // banner is removed.
    banner.Destroy();
    return 1;
}

void CForeignOfferDlg::Draw(CDrawContext& dc) {
    CPlayerCardDlg::Draw(dc);
    DrawInformationTitle(dc, 361);
}

// ---- loan weeks ----

CLoanWeeksDlg::~CLoanWeeksDlg() {
    // The pop-up is not built on the card base, so it has to destroy its own window, after its
    // children.
    okButton.Destroy();
    cancelButton.Destroy();
    weeksUp.Destroy();
    weeksDown.Destroy();
    weeksLabel.Destroy();
    Destroy();
}

const CEventMap* CLoanWeeksDlg::GetEventMap() const {
    static const CEventMap map = {CScreenWnd::RootEventMap(), kLoanWeeksEntries};
    return &map;
}

int CLoanWeeksDlg::Open(CControlWnd* parentWnd) {
    if (!parentWnd) return 0;
    // Centred in the parent: over a card of 488 by 363 the pop-up stands at x 146, y 128. The
    // parent's size is why a null parent is turned away first.
    const int x = (parentWnd->Width() - 196) / 2, y = (parentWnd->Height() - 106) / 2;
    if (!CScreenWnd::Create(parentWnd, CGfxRect::FromSize(x, y, 196, 106), "", kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kWhite, kWhite)) return 0;
    SetFont("Deridu10");
    weeksLabel.Create(this, CGfxRect::FromSize(76, 49, 43, 14), "4", 0, 0, kWhite, CGfxColour(0, 93, 0));
    // The data word holds the count and the caption only shows it. Both start at 4, the smallest
    // loan, and the arrow handlers change them together.
    weeksLabel.dataWord = 4;
    leftArrow.LoadImage("RECURSOS\\ICONOS\\FLECHAL14.BMP", 0, -1);
    rightArrow.LoadImage("RECURSOS\\ICONOS\\FLECHAR14.BMP", 0, -1);
    for (auto [button, x0, id, image] : {std::tuple{&weeksDown, 61, int(kIdYearsDown), &leftArrow},
                                         std::tuple{&weeksUp, 120, int(kIdYearsUp), &rightArrow}}) {
        // An arrow that cannot be created is skipped, and the pop-up still opens with the rest.
        // The pictures are members, so they last as long as the buttons that use them.
        if (!button->Create(this, CGfxRect::FromSize(x0, 49, 14, 14), "", 0, id, CGfxColour::Inherit(),
                            CGfxColour::Inherit()))
            continue;
        button->SetStateImage(image, 0, 0, 50, 0);
        button->stateLevels[3] = 128;
    }
    cancelButton.Create(this, CGfxRect::FromSize(20, 76, 84, 19), "CANCEL", 0, kIdWeeksCancel, kYellow, kWhite);
    okButton.Create(this, CGfxRect::FromSize(114, 76, 62, 19), "OK", 0, kIdWeeksOk, kYellow, kWhite);
    RedrawWithTransition(6);
    return 1;
}

void CLoanWeeksDlg::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.DrawFrame(r, 2, kBlack);
    dc.FillRectColour(r.Deflate(2), kWhite, 256);
    dc.FillRectColour(CGfxRect(2, 2, r.right - 2, 25), kBlack, 256);
    Text(dc, "LOAN PLAYER", CGfxRect(2, 2, r.right - 2, 25), kWhite);
    dc.DrawRectOutline(CGfxRect::FromSize(61, 36, 73, 28), CGfxColour(0, 93, 0), 256);
    Text(dc, "WEEKS", CGfxRect(60, 35, 133, 47), CGfxColour(0, 93, 0), 0, "Deridu8");
}

void CLoanWeeksDlg::OnWeeksDown(CControlWnd*) {
    // Stops at 4: from 5 the count goes down to 4, and at 4 a click changes nothing.
    if (weeksLabel.dataWord < 5) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(--weeksLabel.dataWord));
    weeksLabel.SetCaption(text, false);
}

void CLoanWeeksDlg::OnWeeksUp(CControlWnd*) {
    // Stops at 12: from 11 the count goes up to 12, and at 12 a click changes nothing.
    if (weeksLabel.dataWord > 11) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(++weeksLabel.dataWord));
    weeksLabel.SetCaption(text, false);
}

// The number of weeks is itself the modal result, which OnLoanPlayer reads. As the count starts at
// 4, it cannot be confused with the 0 of CANCEL.
void CLoanWeeksDlg::OnOk(CControlWnd*) { EndModal(Weeks()); }
void CLoanWeeksDlg::OnCancel(CControlWnd*) { EndModal(0); }

// ---- youth player ----

CYouthPlayerDlg::~CYouthPlayerDlg() {
    cancelButton.Destroy();
    promoteButton.Destroy();
    sackButton.Destroy();
    trainingButton.Destroy();
    contractPanel.Destroy();
}

const CEventMap* CYouthPlayerDlg::GetEventMap() const {
    static const CEventMap map = {CPlayerCardDlg::GetEventMap(), kYouthEntries};
    return &map;
}

int CYouthPlayerDlg::Open(CControlWnd* parentWnd, CPlayer* p, CTeam* team) {
    if (!CPlayerCardDlg::Open(parentWnd, p, team)) return 0;
    AddInfoIcon();
    CreateStatusPanels(CGfxRect(64, 36, 276, 199), CGfxRect(286, 43, 481, 191));
    contractPanel.Create(this, CGfxRect::FromSize(60, 199, 421, 104), p);
    trainingButton.Create(this, CGfxRect::FromSize(52, 329, 84, 25), "TRAINING", 0, kIdTraining, kYellow,
                          CGfxColour(0, 255, 0));
    // A place is free only while fewer youths are training than the manager's effect allows: with
    // an effect of 3, two in training leave the button enabled and three disable it. An effect of
    // 0 allows none.
    if (!(int(team->CountYouthsInTraining()) < team->GetYouthManagerEffect())) trainingButton.Enable(false, false);
    sackButton.Create(this, CGfxRect::FromSize(143, 329, 84, 25), "SACK", 0, kIdSack, kYellow, CGfxColour(165, 203, 247));
    promoteButton.Create(this, CGfxRect::FromSize(234, 329, 114, 25), "PROMOTE", 0, kIdPromote, kYellow, kYellow);
    if (!YouthReachedPotential(*p)) promoteButton.Enable(false, false);
    cancelButton.Create(this, CGfxRect::FromSize(370, 329, 106, 25), "CANCEL", 0, kIdYouthCancel, CGfxColour(255, 0, 0),
                        CGfxColour(160, 160, 200));
    cancelButton.LoadStateImage("recursos\\iconos\\seleccion\\borra.bmp", 0, 0, 50, 0);
    return 1;
}

void CYouthPlayerDlg::Draw(CDrawContext& dc) {
    CPlayerCardDlg::Draw(dc);
    DrawInformationTitle(dc, 361);
}

void CYouthPlayerDlg::OnTraining(CControlWnd*) {
    // Does not test the number of places itself; the limit is kept by the button that Open
    // disabled.
    player->training = 32;
    EndModal(1);
}

void CYouthPlayerDlg::OnSack(CControlWnd*) {
    // Unlike the senior player's card, this neither checks the squad's size nor asks for
    // confirmation. It also ends with 1, not 0, so the results of the two cards do not mean the
    // same.
    club->SackPlayer(player->id);
    EndModal(1);
}

void CYouthPlayerDlg::OnPromote(CControlWnd*) {
    // The potential is not tested again here; the handler relies on PROMOTE being disabled in Open
    // for a youth who is not ready.
    club->PromoteYouthPlayer(player->id);
    EndModal(1);
}

// Of this card's four buttons only CANCEL ends with 0, which tells the opener that nothing was
// done to the player.
void CYouthPlayerDlg::OnCancel(CControlWnd*) { EndModal(0); }
