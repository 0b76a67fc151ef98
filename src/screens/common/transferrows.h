#pragma once
// The rows of players for sale that the market and the scout's results
// list, the strip naming the player under the pointer, and the refusals
// checked before an offer dialog opens.
#include <cstdint>

#include "screens/common/playerlist.h"
#include "toolkit/buttons.h"
#include "toolkit/surface.h"

class CCompetition;
class CPlayer;
class CScoutSearch;
class CScrollBarWnd;
class CTeam;

// The white panel of such rows; it owns the icons they draw and the league
// whose non-EU rule picks the flags.
class CTransferRowsPanelWnd : public CPlayerIconsWnd {
public:
    CCompetition* league = nullptr;
};

// One player for sale (the data word); nothing without one. A child of a
// CTransferRowsPanelWnd.
class CTransferRowWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    void SetPlayer(CPlayer* p) { dataWord = reinterpret_cast<intptr_t>(p); }
};

// The player under the pointer with his club.
class CPlayerStripWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
};

// The pictures the market and the scout screens dress their lists with:
// the card button before each row and the scroll bars' arrows.
struct CTransferRowArt {
    CSurface card, cardLit, upOn, upOff, downOn, downOff;
    void Load();
    void DressCard(CButtonWnd& button);
    void DressArrows(CScrollBarWnd& bar);
};

// A scout's results panel before its rows: the caption without a search,
// the searching text while weeks are left. True when the rows may follow.
bool DrawScoutPanelState(CDrawContext& dc, CControlWnd& panel, const CScoutSearch* search, const char* searching);

// The market's three refusals; the message to show, or null when the
// dialog may open. ownCheck is off where the own club cannot be chosen.
const char* TransferRefusal(const CPlayer& player, const CTeam& club, CCompetition* league, bool ownCheck);
// The league of a club: its division's competition, or null.
CCompetition* LeagueOfClub(const CTeam& club);
// A refusal in the game's message box.
void TellRefusal(const char* text);
