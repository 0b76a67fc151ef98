// The offers for one of the manager's players, and a loan request.
#include "screens/common/offerdialogs.h"

#include <cstdio>

#include "frame/format.h"
#include "screens/common/carddraw.h"
#include "toolkit/displaywnd.h"
#include "toolkit/gamescreen.h"
#include "toolkit/messagebox.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

using namespace carddraw;

namespace {

// Runs two modal cards on top of the player card: one lists the clubs bidding for a player and
// lets the manager accept or refuse each bid, the other puts a single loan request to him. The
// offers dialog copies the bids into parallel arrays when it opens; the scroll bar's position
// links those arrays to five reusable switches and to the list beside them. Decisions take effect
// only on OK, when the refused bids are cancelled. The loan dialog merely returns the answer.
const CGfxColour kYellow(255, 223, 0);

// Control ids of the club offers and the loan request dialogs.
enum : int {
    kIdFirstDecision = 300, kIdLastDecision = 305, kIdOffersOk = 224, kIdOffersBar = 225, kIdAccept = 222,
    kIdRefuse = 223,
};

// The scroll events can share one handler because OnScroll reads the bar's position and ignores
// which event came. The zero row ends the table.
const CEventMapEntry kOffersEntries[] = {
    {kEventClick, kIdFirstDecision, kIdLastDecision, VD_EVENT_HANDLER(CClubOffersDlg::OnToggleDecision), 0},
    {kEventClick, kIdOffersOk, kIdOffersOk, VD_EVENT_HANDLER(CClubOffersDlg::OnOk), 0},
    {kEventBack, kIdOffersBar, kIdOffersBar, VD_EVENT_HANDLER(CClubOffersDlg::OnScroll), 0},
    {kEventForward, kIdOffersBar, kIdOffersBar, VD_EVENT_HANDLER(CClubOffersDlg::OnScroll), 0},
    {kEventPageBack, kIdOffersBar, kIdOffersBar, VD_EVENT_HANDLER(CClubOffersDlg::OnScroll), 0},
    {kEventPageForward, kIdOffersBar, kIdOffersBar, VD_EVENT_HANDLER(CClubOffersDlg::OnScroll), 0},
    {kEventThumb, kIdOffersBar, kIdOffersBar, VD_EVENT_HANDLER(CClubOffersDlg::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};

const CEventMapEntry kLoanEntries[] = {
    {kEventClick, kIdRefuse, kIdRefuse, VD_EVENT_HANDLER(CLoanRequestDlg::OnRefuse), 0},
    {kEventClick, kIdAccept, kIdAccept, VD_EVENT_HANDLER(CLoanRequestDlg::OnAccept), 0},
    {0, 0, 0, nullptr, 0},
};

void ScrollArrows(CScrollBarWnd& bar) {
    CScrollBarPartWnd& forward = bar.Part(CScrollBarWnd::kForwardArrow);
    forward.LoadStateImage("recursos\\iconos\\arrowdownoff.bmp", 0, 0, 50, 0);
    forward.LoadStateImage("recursos\\iconos\\arrowdownon.bmp", 3, 0, 50, 0);
    CScrollBarPartWnd& back = bar.Part(CScrollBarWnd::kBackArrow);
    back.LoadStateImage("recursos\\iconos\\arrowupoff.bmp", 0, 0, 50, 0);
    back.LoadStateImage("recursos\\iconos\\arrowupon.bmp", 3, 0, 50, 0);
}

// The title band, the body, the name strip and the photo of both dialogs.
void DrawBandedCard(CDrawContext& dc, const CPlayerCardDlg& d, const char* title, int stripY, int photoY) {
    // The white fill covers the whole card inside its frame, so it has to come before the band,
    // the strip and the photo. The two dialogs differ only in title and in the heights passed for
    // strip and photo.
    const CGfxRect r = d.GetLocalRect();
    dc.DrawFrame(r, 2, kBlack);
    dc.FillRectColour(r.Deflate(2), kWhite, 256);
    const CGfxRect band(2, 2, r.right - 2, 23);
    DrawStripedBar(dc, band, CGfxColour(0, 60, 0), CGfxColour(16, 125, 41));
    Text(dc, title, band, kWhite, 0, "DerIdu10");
    dc.FillRectColour(CGfxRect::FromSize(24, stripY, 381, 19), CGfxColour(0, 0, 132), 256);
    Picture(dc, &d.gradient, 405, stripY);
    if (d.photo && d.photo->HasPixels()) {
        Picture(dc, d.photo, 8, photoY);
        // The shadow is sized for a photo of 32 x 32 and is left out together with a missing
        // photo.
        dc.DrawDropShadow(CGfxRect(8, photoY, 40, photoY + 32), 33, 99);
    }
    if (d.player && d.player->fullName)
        ShadowedText(dc, d.player->fullName, CGfxRect(49, stripY, 399, stripY + 19), kWhite);
}

}  // namespace

// ---- offers ----

CClubOffersDlg::~CClubOffersDlg() {
    // A destructor's body runs before the members and the base go, so the child controls are taken
    // down while the dialog is still whole.
    offersOk.Destroy();
    for (int k = 4; k >= 0; --k) switches[k].Destroy();
    contractPanel.Destroy();
    scrollBar.Destroy();
    list.Destroy();
}

const CEventMap* CClubOffersDlg::GetEventMap() const {
    // The map links to the player card's own map, which keeps the base dialog's events in reach.
    static const CEventMap map = {CPlayerCardDlg::GetEventMap(), kOffersEntries};
    return &map;
}

int CClubOffersDlg::Open(CControlWnd* parentWnd, CPlayer* p, CTeam* team) {
    if (!p || !team) return 0;
    const int n = p->offers.count;
    // The arrays are sized for every offer, but only the first count entries are filled; the rest
    // stay 0 and must not be read as bids.
    clubIds.assign(size_t(n), 0);
    amounts.assign(size_t(n), 0.0f);
    count = 0;
    for (int i = 0; i < n; ++i) {
        const COffer& o = p->offers[i];
        const uint32_t from = o.contract.club;
        // Records without a club, or from the club passed in, are no outside bids and are passed
        // over.
        if (from == 0 || from == team->teamId) continue;
        // Only a positive amount becomes a row. With five records, one from the player's own club
        // and one with amount 0, count ends at 3 and the fourth club is merely announced as
        // negotiating.
        if (o.amount > 0) {
            clubIds[size_t(count)] = int(from);
            amounts[size_t(count)] = o.amount;
            ++count;
        } else if (CTeam* other = g_world.GetTeam(from)) {
            char text[256];
            std::snprintf(text, sizeof text, "%s is negotiating with %s%s.", p->shortName ? p->shortName : "",
                          ClubArticle(0, 0), other->name ? other->name : "");
            // These messages appear during the scan, before the dialog exists, so the manager can
            // see them even when no bid is left and Open returns 0.
            ShowMessageBox(nullptr, g_displayCaption, text, 0x1001);
        }
    }
    if (count == 0) return 0;
    // Zero means refuse, which agrees with the caption the switches start with. A bid the manager
    // never touches is therefore refused on OK.
    decisions.assign(size_t(count), 0);
    // The base card must be open before the controls below are created as its children.
    if (!CPlayerCardDlg::Open(parentWnd, p, team)) return 0;
    MoveTo(CGfxRect(98, 5, 541, 474), true);
    banner.Destroy();
    CreateStatusPanels(CGfxRect(18, 60, 230, 223), CGfxRect(240, 67, 435, 215));
    contractPanel.Create(this, CGfxRect::FromSize(14, 223, 421, 104), p);
    for (int k = 0; k < 5; ++k) {
        CTextButtonWnd& s = switches[k];
        // The switches line up with the list rows: the list starts at 364 and its row k at 1 + 14
        // * k, so for k = 2 both stand at 393.
        if (!s.Create(this, CGfxRect::FromSize(350, 365 + 14 * k, 87, 13), "REFUSE", kStyleToggle, kIdFirstDecision + k,
                      CGfxColour(255, 255, 0), CGfxColour(214, 158, 0)))
            continue;
        s.SetFont("DerIdu8");
        // With three bids the fourth and fifth switches have no row behind them and are disabled.
        if (k >= count) s.Enable(false, false);
    }
    offersOk.Create(this, CGfxRect::FromSize(350, 439, 87, 25), "OK", 0, kIdOffersOk, kYellow, CGfxColour(255, 0, 0));
    if (scrollBar.Create(this, CGfxRect::FromSize(15, 364, 16, 71), "", 0, kIdOffersBar, CGfxColour(120, 140, 160),
                         CGfxColour(120, 140, 160))) {
        scrollBar.SetRange(count, 5, 1, 5);
        ScrollArrows(scrollBar);
    }
    // Set before Create, since the list paints nothing while it has no dialog.
    list.dialog = this;
    list.Create(this, CGfxRect::FromSize(33, 364, 316, 71), "", 0, 0, CGfxColour(128, 128, 128), CGfxColour::Inherit());
    list.SetFont("DerIdu8");
    return 1;
}

void CClubOffersDlg::OnToggleDecision(CControlWnd* control) {
    auto* s = dynamic_cast<CTextButtonWnd*>(control);
    if (!s) return;
    // The switch id gives the visible line and the bar the offset: at position 2, id 301 means row
    // 3. The range check below guards the decisions array.
    const int row = scrollBar.GetPosition() + (control->controlId - kIdFirstDecision);
    if (row < 0 || row >= count) return;
    // The decision is stored by row, not in the switch, because the same switch serves another bid
    // after scrolling.
    decisions[size_t(row)] = s->IsChecked() ? 1 : 0;
    s->SetCaption(s->IsChecked() ? "ACCEPT" : "REFUSE", true);
}

void CClubOffersDlg::OnScroll(CControlWnd*) {
    const int position = scrollBar.GetPosition();
    for (int k = 0; k < 5; ++k) {
        CTextButtonWnd& s = switches[k];
        const int row = position + k;
        // Each switch takes over the stored decision of the row now beside it; past the last bid
        // it is disabled. The enabled state is changed only where it differs.
        if (row < count) {
            if (!s.IsEnabled()) s.Enable(true, false);
            const bool accept = decisions[size_t(row)] != 0;
            s.SetChecked(accept);
            s.SetCaption(accept ? "ACCEPT" : "REFUSE", false);
        } else if (s.IsEnabled()) {
            s.Enable(false, true);
        }
    }
    // The list reads the same scroll position when it draws, so it must be repainted to stay level
    // with the switches.
    list.Redraw(false);
}

void CClubOffersDlg::OnOk(CControlWnd*) {
    // The loop walks the dialog's own copies, so it doesn't depend on the player's offer list
    // while CancelOffer works on it.
    for (int i = 0; i < count; ++i) {
        // An accepted bid is simply left standing on the player; nothing is signed or paid here.
        if (decisions[size_t(i)]) continue;
        if (clubIds[size_t(i)] != 0) {
            // A club that can't be found gets no message, but its offer is cancelled all the same.
            if (CTeam* other = g_world.GetTeam(uint32_t(clubIds[size_t(i)]))) {
                char text[256];
                std::snprintf(text, sizeof text, "%s%s has rejected your offer for %s.", ClubArticle(1, 0),
                              club->name ? club->name : "", player->shortName ? player->shortName : "");
                other->AddMessage(text);
            }
        }
        player->CancelOffer(uint32_t(clubIds[size_t(i)]), amounts[size_t(i)]);
    }
    // The result is 0 whatever was decided; the outcome lies in the offers still on the player.
    EndModal(0);
}

void CClubOffersListWnd::Draw(CDrawContext& dc) {
    if (!dialog) return;
    const int position = dialog->scrollBar.GetPosition();
    for (int k = 0; k < 5; ++k) {
        const int y = 1 + 14 * k;
        dc.DrawHLine({1, y - 1}, Width() - 2, CGfxColour(128, 128, 128), 256);
        const int row = position + k;
        // The separator above is drawn for empty lines too, so the list keeps its five-line grid.
        if (row >= dialog->count) continue;
        const uint32_t from = uint32_t(dialog->clubIds[size_t(row)]);
        CTeamHandle* h = g_world.GetTeamHandle(from);
        const CTeam* team = h ? h->GetTeam() : nullptr;
        if (team) PictureIn(dc, g_countries.GetFlag(int32_t(team->country)), CGfxRect(3, y + 1, 24, y + 13));
        // Without a handle the name stays blank, but the amount is still shown so the row can be
        // judged.
        ShadowedText(dc, h && h->GetName() ? h->GetName() : "", CGfxRect(25, y, 175, y + 13), CGfxColour(30, 52, 98));
        char money[256];
        Text(dc, FormatMoney(money, dialog->amounts[size_t(row)]), CGfxRect::FromSize(175, y, 130, 13),
             CGfxColour(85, 0, 0), kStyleAlignRight);
    }
}

void CClubOffersDlg::Draw(CDrawContext& dc) {
    DrawBandedCard(dc, *this, "TEAM OFFER", 41, 34);
    dc.FillRectColour(CGfxRect::FromSize(2, 331, Width() - 4, 17), CGfxColour(0, 0, 190), 256);
    Text(dc, "CLUB OFFERS", CGfxRect::FromSize(2, 331, Width() - 4, 17), kWhite, 0, "DerIdu10");
    Text(dc, "CLUB", CGfxRect::FromSize(58, 350, 150, 12), CGfxColour(30, 52, 98), 0, "DerIdu10");
    Text(dc, "OFFER", CGfxRect::FromSize(208, 350, 130, 12), CGfxColour(85, 0, 0), kStyleAlignRight, "DerIdu10");
}

// ---- loan request ----

char* LoanRequestText(const char* name, int weeks, float fee, char* buffer, size_t size) {
    // The fee is tested before the length. A fee of 1,000,000 or more gives the wording that ends
    // in "player of", to which Draw adds the sum. Otherwise 1 week reads "1 week for", 4 read "4
    // weeks for", and from 12 weeks on no length is named.
    if (fee >= 1000000.0f)
        std::snprintf(buffer, size, "%s%s has made a loan offer\nfor the player of", ClubArticle(1, 0), name);
    else if (weeks < 12)
        std::snprintf(buffer, size, "%s%s has made a loan offer of %u week%s for", ClubArticle(1, 0), name,
                      unsigned(weeks), weeks > 1 ? "s" : "");
    else
        std::snprintf(buffer, size, "%s%s has made a loan offer\nfor", ClubArticle(1, 0), name);
    return buffer;
}

CLoanRequestDlg::~CLoanRequestDlg() {
    refuseButton.Destroy();
    acceptButton.Destroy();
    contractPanel.Destroy();
}

const CEventMap* CLoanRequestDlg::GetEventMap() const {
    static const CEventMap map = {CPlayerCardDlg::GetEventMap(), kLoanEntries};
    return &map;
}

int CLoanRequestDlg::Open(CControlWnd* parentWnd, CPlayer* p, CTeam* team) {
    if (!CPlayerCardDlg::Open(parentWnd, p, team)) return 0;
    requestClub = p->loanRequestClub;
    weeks = p->loanRequestLength;
    // Only requests of 12 weeks or more carry a fee, taken from the club's valuation of the
    // player. An 8-week request gets 0 and so always falls into the wording that names the weeks.
    loanFee = weeks >= 12 ? team->GetPlayerValue(p) : 0.0f;
    MoveTo(CGfxRect(100, 42, 539, 437), true);
    banner.Destroy();
    CreateStatusPanels(CGfxRect(18, 94, 230, 257), CGfxRect(240, 102, 435, 250));
    contractPanel.Create(this, CGfxRect::FromSize(14, 258, 421, 104), p);
    acceptButton.Create(this, CGfxRect::FromSize(205, 365, 103, 25), "ACCEPT", 0, kIdAccept, kYellow, CGfxColour(0, 158, 0));
    refuseButton.Create(this, CGfxRect::FromSize(325, 365, 103, 25), "REFUSE", 0, kIdRefuse, kYellow, CGfxColour(214, 0, 0));
    return 1;
}

// The answer is only the modal result, 1 for accept and 0 for refuse; the player and his request
// fields are left unchanged.
void CLoanRequestDlg::OnAccept(CControlWnd*) { EndModal(1); }
void CLoanRequestDlg::OnRefuse(CControlWnd*) { EndModal(0); }

void CLoanRequestDlg::Draw(CDrawContext& dc) {
    DrawBandedCard(dc, *this, "LOAN PLAYER", 75, 69);
    CTeamHandle* h = g_world.GetTeamHandle(uint32_t(requestClub));
    if (h) Crest(dc, h->GetTinyCrest(), 410, 28, 50, 100);
    const char* name = h && h->GetName() ? h->GetName() : "";
    char text[256];
    const CGfxRect rect(15, 28, 380, 62);
    // This limit must match the one in LoanRequestText. The sentence is put together from three
    // pieces: the text up to "player of", the sum in red beside it on the second line, and "for"
    // at the bottom left. With different limits the sum would be missing or stand next to the
    // wrong wording.
    if (loanFee >= 1000000.0f) {
        Money(dc, loanFee, CGfxRect(132, 45, 302, 57), CGfxColour(255, 0, 0), "DerIdu10");
        Text(dc, "for", rect, kBlack, kStyleAlignLeft | kStyleAlignBottom, "DerIdu10");
    }
    LoanRequestText(name, weeks, loanFee, text, sizeof text);
    Text(dc, text, rect, kBlack, 0, "DerIdu10");
}
