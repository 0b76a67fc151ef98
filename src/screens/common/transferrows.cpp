// The rows of players for sale, the player strip and the market's refusals.
#include "screens/common/transferrows.h"

#include "competitions/competition.h"
#include "frame/date.h"
#include "screens/common/carddraw.h"
#include "screens/common/playercard.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "toolkit/scrollbar.h"
#include "world/scoutsearch.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

using namespace carddraw;

namespace {
const CGfxColour kGrey(128, 128, 128);
}  // namespace

void TellRefusal(const char* text) { ShowMessageBox(GetDisplayWnd(), g_displayCaption, text, 0x1001); }

CCompetition* LeagueOfClub(const CTeam& club) {
    // Just the competition numbers below 4 are looked up. Another club gets null, and
    // TransferRefusal then leaves out the non-EU rule.
    return club.competition < 4 ? g_competitions[club.competition] : nullptr;
}

// The checks run in a fixed order and the first that applies gives the message: closed market, own
// player, then the non-EU limit.
const char* TransferRefusal(const CPlayer& p, const CTeam& club, CCompetition* league, bool ownCheck) {
    if (!IsTransferWindowOpen(g_currentDate)) return "The transfer market is closed.\nYou cannot sign anyone until next season.";
    if (ownCheck && p.contract.club == club.teamId) return "This player is of your team.";
    // The count is of the players the club already has, so reaching the limit is enough to refuse:
    // with a limit of 3 and 3 in the team, a fourth is turned down. The cast is there because
    // IsNonEUPlayer takes a non-const pointer.
    if (league && league->IsNonEUPlayer(const_cast<CPlayer*>(&p)) &&
        int(club.CountNonEuPlayers()) >= league->GetMaxNonEUPlayers()) {
        const char* m = league->GetNonEUPlayersMessage();
        // Null means "allowed" to the caller, so a league without a message text still has to
        // answer with an empty string to refuse.
        return m ? m : "";
    }
    return nullptr;
}

// ---- a row ----

void CTransferRowWnd::Draw(CDrawContext& dc) {
    const CGfxRect local = GetLocalRect();
    const int h = local.Height();
    // Painted before the player is looked at, so that a row without one is a blank panel and keeps
    // nothing of an earlier player.
    dc.FillRectColour(local.Deflate(2), CGfxColour(247, 243, 247), 256);
    CPlayer* p = Player();
    if (!p) return;
    if (state & kStateHover) {
        dc.DrawFrame(local, 2, kBlack);
    } else {
        dc.DrawRectOutline(local, kWhite, 256);
        dc.DrawRectOutline(local.Deflate(1), kGrey, 256);
    }
    // The dividers stand one pixel before the cells below: the line at 201 closes the stars and
    // the first figure's cell starts at 202.
    for (const int x : {201, 226, 251, 321, 391, 416}) dc.DrawVLine({x, 2}, h - 4, kGrey, 256);
    const int seasons = p->GetContractSeasons();
    // 255 seasons stands for a contract without a season count. The seasons left are then not
    // asked for, and both cells show "-" further down.
    const int left = seasons < 255 ? p->GetContractSeasonsLeft() : 0;
    // The last cell is tinted when 0 or 1 seasons are left. It has to come before the figures,
    // which are drawn over it.
    if (seasons < 255 && left < 2) dc.FillRectColour(CGfxRect::FromSize(417, 2, 24, h - 4), CGfxColour(255, 255, 173), 256);
    // The icons and the league belong to the panel. Under a parent of another type the cast gives
    // null, and the row is drawn without stars and flag.
    const auto* panel = dynamic_cast<const CTransferRowsPanelWnd*>(parent);
    // A whole-number division, so a sum of 303 gives 75. The same value feeds the stars and the
    // first figure.
    const int average = p->GetQualitySum() / 4;
    if (panel && panel->star.HasPixels() && panel->starOff.HasPixels())
        DrawRatingIcons(dc, CGfxRect::FromSize(126, 3, panel->star.width, panel->star.height), {14, 0}, panel->star,
                        panel->starMask, panel->starOff, panel->starOffMask, CGfxRect(), average);
    if (panel && panel->league && panel->league->IsNonEUPlayer(p))
        PictureIn(dc, g_countries.GetFlag(p->nationality), CGfxRect(4, 3, 20, 14));
    auto cell = [h](int l, int r) { return CGfxRect(l, 2, r, h - 2); };
    Number(dc, average, cell(202, 226), CGfxColour(214, 60, 0), "DerIdu8");
    Number(dc, p->GetCurrentForm(), cell(227, 251), CGfxColour(74, 109, 173), "DerIdu8");
    Money(dc, p->contract.clubFee, cell(252, 321), CGfxColour(214, 0, 0), "Euro8");
    Money(dc, p->contract.yearlyWage, cell(322, 391), CGfxColour(148, 0, 0), "Euro8");
    const CGfxColour blue(41, 60, 173);
    if (seasons < 255) {
        Number(dc, seasons, cell(392, 416), blue, "DerIdu8");
        Number(dc, left, cell(417, 441), left < 2 ? CGfxColour(255, 28, 0) : blue, "DerIdu8");
    } else {
        Text(dc, "-", cell(392, 416), blue, 0, "DerIdu8");
        Text(dc, "-", cell(417, 441), blue, 0, "DerIdu8");
    }
    // The name's box runs from 21 to 124, between the flag, which ends at 20, and the stars, which
    // start at 126.
    Text(dc, p->shortName ? p->shortName : "", CGfxRect::FromSize(21, 2, 103, h - 4), kBlack, kStyleAlignLeft, "DerIdu8");
}

// ---- the strip ----

void CPlayerStripWnd::Draw(CDrawContext& dc) {
    const CGfxRect local = GetLocalRect();
    // f is the width of the text field and s the three fifths of it that the player's name gets,
    // the club taking the rest. A strip 380 wide has f = 300 and s = 180: the name runs from 29 to
    // 209, the club from 209 to 329.
    const int f = local.Width() - 80, s = (3 * f) / 5;
    dc.DrawFrame(local, 2, kBlack);
    dc.FillRectColour(local.Deflate(2), kWhite, 256);
    const CGfxColour frame(132, 130, 132);
    dc.DrawRectOutline(CGfxRect::FromSize(28, 6, f + 2, 14), frame, 256);
    dc.FillRectColour(CGfxRect::FromSize(29, 7, f, 12), CGfxColour(222, 223, 222), 256);
    dc.DrawVLine({29 + s, 7}, 12, frame, 256);
    const CPlayer* p = Player();
    if (!p) return;
    // Ids above kLastDatabaseTeam are not looked up for a handle, so such a player's strip has no
    // crest.
    CTeamHandle* h = p->club <= kLastDatabaseTeam ? g_world.GetTeamHandle(p->club) : nullptr;
    if (h) Crest(dc, h->GetSmallestCrest(), 6, 4, 0, 0);
    Text(dc, p->fullName ? p->fullName : "", CGfxRect(29, 7, 29 + s, 19), kBlack);
    // For kTeamOutside the club's name is kept with the player himself, not in the world's team
    // table.
    const char* clubName = p->club == kTeamOutside ? p->outsideClubName : g_world.GetTeamName(p->club);
    Text(dc, clubName ? clubName : "", CGfxRect(29 + s, 7, 29 + f, 19), kBlack);
}


void CTransferRowArt::Load() {
    card.LoadImage("recursos\\iconos\\alineacion\\fichatit.bmp", 0, -1);
    cardLit.LoadImage("recursos\\iconos\\alineacion\\fichatit2.bmp", 0, -1);
    upOn.LoadImage("RECURSOS\\iconos\\arrowupon.bmp", 0, -1);
    upOff.LoadImage("RECURSOS\\iconos\\arrowupoff.bmp", 0, -1);
    downOn.LoadImage("RECURSOS\\iconos\\arrowdownon.bmp", 0, -1);
    downOff.LoadImage("RECURSOS\\iconos\\arrowdownoff.bmp", 0, -1);
}

// States 1 and 3 share the lit picture, and the level of 128 is what this method sets differently
// for state 3.
void CTransferRowArt::DressCard(CButtonWnd& button) {
    button.SetStateImage(&card, 0, 0, 50, 0);
    button.SetStateImage(&cardLit, 1, 0, 50, 0);
    button.SetStateImage(&cardLit, 3, 0, 50, 0);
    button.stateLevels[3] = 128;
}

// The bars are vertical: the back arrow gets the up pictures and the forward arrow the down ones.
void CTransferRowArt::DressArrows(CScrollBarWnd& bar) {
    CScrollBarPartWnd& back = bar.Part(CScrollBarWnd::kBackArrow);
    back.SetStateImage(&upOff, 0, 0, 50, 0);
    back.SetStateImage(&upOn, 3, 0, 50, 0);
    CScrollBarPartWnd& forward = bar.Part(CScrollBarWnd::kForwardArrow);
    forward.SetStateImage(&downOff, 0, 0, 50, 0);
    forward.SetStateImage(&downOn, 3, 0, 50, 0);
}

bool DrawScoutPanelState(CDrawContext& dc, CControlWnd& panel, const CScoutSearch* search, const char* searching) {
    const CGfxRect local = panel.GetLocalRect().Deflate(4);
    if (!search) {
        Text(dc, panel.Caption(), local, kBlack, 0, "DerIdu10");
        return false;
    }
    // A search that still has weeks to run shows the searching text and holds the rows back.
    if (search->weeksLeft != 0) {
        Text(dc, searching, local, kBlack, 0, "DerIdu10");
        return false;
    }
    return true;
}
