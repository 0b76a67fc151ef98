// The transfer market screen, its rows and its player strip.
#include "screens/transfers/market.h"

#include <cstdio>

#include "competitions/competition.h"
#include "frame/date.h"
#include "frame/format.h"
#include "screens/common/carddraw.h"
#include "screens/common/playercard.h"
#include "screens/common/playerdialogs.h"
#include "screens/common/screen_dialogs.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

using namespace carddraw;

// Shows the transfer list in 18 fixed rows, split 3 + 5 + 5 + 5 among four position groups that
// scroll separately. Open builds the controls and fills the rows from g_transferList; OnScroll
// later refills the rows of one group without creating any control. Rows, card buttons and scroll
// bars are tied together by index: a control id minus the first id of its kind gives the row or
// the group. Entering a row hands its player to the strip, while clicks open the player's card or
// an offer dialog. The navigation buttons end the modal run with the id of the screen to go to.
const int g_transferGroupRows[4] = {3, 5, 5, 5};
// Coordinates are relative to listPanel, the parent of the rows. A group's rows must end above the
// next origin: group 0 starts at 19 and its 3 rows of 16 end at 67, clear of group 1 at 84.
const CGfxPoint g_transferGroupOrigins[4] = {{21, 19}, {21, 84}, {21, 180}, {21, 276}};

namespace {
// Control ids: a row and its card button go by the row, a scroll bar by
// its group, from the first id on.
enum : int { kIdFirstRow = 100, kIdLastRow = 118, kIdFirstCard = 200, kIdLastCard = 218, kIdFirstBar = 300, kIdLastBar = 303 };

const char* const kGroupTitles[4] = {"KEEPER", "DEFENDER", "MIDFIELDER", "FORWARD"};
const int kGroupTitleY[4] = {6, 71, 166, 262};

// Each entry covers a range of control ids, so one handler serves all the rows, cards or bars and
// works out the index from the id. The navigation buttons use the id of their target screen as
// control id. The five scroll events share OnScroll, which asks the bar for its position and so
// needn't know which event came.
const CEventMapEntry kMarketEntries[] = {
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CGameScreen::EndModalReturnToMenu), 0},
    {kEventClick, kScreenForeignMarket, kScreenForeignMarket, VD_EVENT_HANDLER(CTransferMarketScreen::OnOffers), 0},
    {kEventClick, kScreenScoutSearch, kScreenScoutSearch, VD_EVENT_HANDLER(CTransferMarketScreen::OnScout), 0},
    {kEventClick, kScreenCurrentOffers, kScreenCurrentOffers, VD_EVENT_HANDLER(CTransferMarketScreen::OnCurrentOffers),
     0},
    {kEventClick, kIdFirstCard, kIdLastCard, VD_EVENT_HANDLER(CTransferMarketScreen::OnPlayerCard), 0},
    {kEventClick, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CTransferMarketScreen::OnPlayerRow), 0},
    {kEventEnter, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CTransferMarketScreen::OnRowEnter), 0},
    {kEventLeave, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CTransferMarketScreen::OnRowLeave), 0},
    {kEventBack, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CTransferMarketScreen::OnScroll), 0},
    {kEventForward, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CTransferMarketScreen::OnScroll), 0},
    {kEventPageBack, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CTransferMarketScreen::OnScroll), 0},
    {kEventPageForward, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CTransferMarketScreen::OnScroll), 0},
    {kEventThumb, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CTransferMarketScreen::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};

// The first row index (0..17) of a group.
int FirstRowOf(int group) {
    // Sums the rows of the groups before this one: group 2 gives 3 + 5 = 8.
    int k = 0;
    for (int g = 0; g < group; ++g) k += g_transferGroupRows[g];
    return k;
}

// Takes off each group's rows until the rest fits: row 9 becomes 6 after group 0 and 1 after group
// 1, so it lies in group 2. Rows from 18 on give -1. A negative k would come out as group 0, so
// the caller has to rule it out first.
int GroupOfRow(int k) {
    for (int g = 0; g < 4; ++g) {
        if (k < g_transferGroupRows[g]) return g;
        k -= g_transferGroupRows[g];
    }
    return -1;
}

}  // namespace

// ---- the panel ----

void CTransferListPanelWnd::Draw(CDrawContext& dc) {
    CPlayerIconsWnd::Draw(dc);
    for (int g = 0; g < 4; ++g)
        Text(dc, kGroupTitles[g], CGfxRect(42, kGroupTitleY[g], 221, kGroupTitleY[g] + 12), CGfxColour(0, 0, 128), kStyleAlignLeft);
    Text(dc, "WAGE", CGfxRect::FromSize(342, 6, 71, 12), CGfxColour(148, 0, 0), 0, "DerIdu10");
    Text(dc, "YEARS", CGfxRect::FromSize(412, 6, 51, 12), CGfxColour(41, 60, 173), 0, "DerIdu10");
    Text(dc, "AV", CGfxRect::FromSize(222, 6, 26, 12), CGfxColour(214, 60, 0), 0, "DerIdu8");
    Text(dc, "MO", CGfxRect::FromSize(247, 6, 26, 12), CGfxColour(74, 109, 173), 0, "DerIdu8");
    Text(dc, "CLUB FEE", CGfxRect::FromSize(272, 6, 71, 12), CGfxColour(214, 0, 0), 0, "DerIdu8");
}

// ---- the screen ----

CTransferMarketScreen::~CTransferMarketScreen() {
    // The controls go roughly in reverse order of creation. Rows, cards and scroll bars are
    // children of listPanel, so the panel is destroyed last.
    strip.Destroy();
    for (int k = 17; k >= 0; --k) {
        cardButtons[k].Destroy();
        rows[k].Destroy();
    }
    for (int g = 3; g >= 0; --g) scrollBars[g].Destroy();
    dateLabel.Destroy();
    banner.Destroy();
    teamLabel.Destroy();
    currentOffersButton.Destroy();
    scoutButton.Destroy();
    offersButton.Destroy();
    returnButton.Destroy();
    listPanel.Destroy();
}

const CEventMap* CTransferMarketScreen::GetEventMap() const {
    // Static because the caller gets a pointer that has to stay valid after the return.
    static const CEventMap map = {CScreenWnd::RootEventMap(), kMarketEntries};
    return &map;
}

int CTransferMarketScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!data || !Create(parentWnd, kScreenTransferMarket, data)) return 0;
    CTeam* club = Club();
    league = LeagueOfClub(*club);
    SetFont("DerIdu12");
    SetHelpPage("KALDEXA\\kx5mafic.htm");
    // The art has to be loaded before the loop below dresses the scroll arrows and card buttons
    // with it.
    art.Load();

    listPanel.Create(this, CGfxRect(8, 72, 498, 435));
    listPanel.SetFont("DerIdu10");
    listPanel.dataWord = 0;
    listPanel.league = league;

    const CGfxColour yellow(255, 223, 0), lilac(165, 162, 206);
    returnButton.Create(this, CGfxRect::FromSize(512, 440, 112, 25), "RETURN", 0, kScreenManagerMenu, CGfxColour(140, 140, 180),
                        CGfxColour(160, 160, 200));
    offersButton.Create(this, CGfxRect::FromSize(512, 360, 112, 25), "OFFERS", 0, kScreenForeignMarket, yellow, lilac);
    offersButton.LoadStateImage("recursos\\iconos\\fichar\\ofertas.bmp", 0, 0, 50, 0);
    scoutButton.Create(this, CGfxRect::FromSize(512, 323, 112, 25), "SCOUT", 0, kScreenScoutSearch, yellow, lilac);
    scoutButton.LoadStateImage("recursos\\iconos\\fichar\\secretario.bmp", 0, 0, 50, 0);
    currentOffersButton.Create(this, CGfxRect::FromSize(512, 286, 112, 25), "CURRENT OFFERS", 0, kScreenCurrentOffers,
                               yellow, lilac);
    caption.Create(this, CGfxRect::FromSize(150, 16, 297, 27), "TRANSFER MARKET", kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack);
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    strip.Create(this, CGfxRect::FromSize(8, 440, 490, 26), "", 0, 0, kBlack, CGfxColour::Inherit());
    strip.SetFont("DerIdu8");
    teamLabel.Create(this, club->teamId, 0);
    banner.Create(this, club->teamId);
    dateLabel.Create(this, 447, 0);

    for (int g = 0; g < 4; ++g) {
        const int n = g_transferGroupRows[g];
        const CGfxPoint o = g_transferGroupOrigins[g];
        const int count = int(g_transferList.CountInPosition(g));
        CScrollBarWnd& bar = scrollBars[g];
        const CGfxColour barColour(120, 140, 160);
        if (bar.Create(&listPanel, CGfxRect::FromSize(o.x + 446, o.y + 1, 16, 16 * n - 2), "", 0, kIdFirstBar + g, barColour,
                       barColour)) {
            // The bar gets the full length of the group's list and the number of rows on view, so
            // both must agree with what OnScroll reads.
            bar.SetRange(count, n, 1, n);
            art.DressArrows(bar);
        }
        const int first = FirstRowOf(g);
        for (int i = 0; i < n; ++i) {
            const int k = first + i;
            CTransferRowWnd& row = rows[k];
            row.Create(&listPanel, CGfxRect::FromSize(o.x, o.y + 16 * i, 443, 16), "", kStyleHoverColours, kIdFirstRow + k,
                       CGfxColour::Inherit(), CGfxColour::Inherit());
            row.SetFont("DerIdu8");
            // A row without a player at opening is disabled and gets no card button. That holds
            // while scrolling too: empty rows occur just when the group has fewer players than
            // rows, and then the whole list is already on view. With 2 keepers, rows 0 and 1 are
            // filled and row 2 is disabled.
            if (i < count) {
                row.SetPlayer(g_transferList.GetNthInPosition(g, uint32_t(i)));
                CButtonWnd& card = cardButtons[k];
                if (card.Create(&listPanel, CGfxRect::FromSize(o.x - 17, o.y + 16 * i + 2, 15, 13), "", 0, kIdFirstCard + k,
                                kBlack, kWhite)) {
                    art.DressCard(card);
                }
            } else {
                row.SetPlayer(nullptr);
                row.Enable(false, true);
            }
        }
    }
    TraceShown(kScreenTransferMarket);
    return 1;
}

void CTransferMarketScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    dc.DrawDropShadow(CGfxRect(8, 72, 498, 435), 33, 99);
    dc.DrawDropShadow(CGfxRect(8, 440, 498, 466), 33, 99);
}

void CTransferMarketScreen::OnOffers(CControlWnd*) { EndModal(kScreenForeignMarket); }
void CTransferMarketScreen::OnScout(CControlWnd*) { EndModal(kScreenScoutSearch); }
void CTransferMarketScreen::OnCurrentOffers(CControlWnd*) { EndModal(kScreenCurrentOffers); }

void CTransferMarketScreen::OnScroll(CControlWnd* control) {
    // A missing control gives -1, which the range check below turns away together with foreign
    // ids.
    const int g = control ? control->controlId - kIdFirstBar : -1;
    if (g < 0 || g > 3) return;
    const int p = scrollBars[g].GetPosition();
    const int first = FirstRowOf(g);
    for (int i = 0; i < g_transferGroupRows[g]; ++i) {
        // The bar's position is the list index shown in the group's first row. At position 2 in
        // group 1, rows 3 to 7 show players 2 to 6. The card buttons need no update, since
        // OnPlayerCard looks the player up in the row when clicked.
        rows[first + i].SetPlayer(g_transferList.GetNthInPosition(g, uint32_t(p + i)));
        rows[first + i].Redraw(false);
    }
}

void CTransferMarketScreen::OnRowEnter(CControlWnd* control) {
    auto* row = dynamic_cast<CTransferRowWnd*>(control);
    // An empty row leaves the strip as it is.
    if (!row || !row->Player()) return;
    strip.dataWord = row->dataWord;
    strip.Redraw(true);
}

void CTransferMarketScreen::OnRowLeave(CControlWnd*) {
    // A data word of 0 means that the strip names nobody; the test saves a redraw when it is
    // already empty.
    if (!strip.dataWord) return;
    strip.dataWord = 0;
    strip.Redraw(false);
}

void CTransferMarketScreen::OnPlayerCard(CControlWnd* control) {
    const int k = control ? control->controlId - kIdFirstCard : -1;
    // The id range in the event map reaches one past the last row, so k can be 18; the bounds are
    // checked before rows[k] is read.
    if (k < 0 || k >= 18 || GroupOfRow(k) < 0) return;
    CPlayer* p = rows[k].Player();
    if (!p) return;
    CPlayerInfoDlg card;
    if (card.Open(this, p, Club())) card.RunModal(0);
}

void CTransferMarketScreen::OnPlayerRow(CControlWnd* control) {
    auto* row = dynamic_cast<CTransferRowWnd*>(control);
    CPlayer* p = row ? row->Player() : nullptr;
    if (!p) return;
    // A null result means the club may bid. Otherwise the text is the reason, which is shown in
    // place of the offer dialog.
    if (const char* refusal = TransferRefusal(*p, *Club(), league, true)) {
        TellRefusal(refusal);
        return;
    }
    CTransferOfferDlg offer;
    if (offer.Open(this, p, Club())) offer.RunModal(0);
}
