#pragma once
// The manager menu: the hub of a human manager's turn. On entry it settles
// what happened to the club since he last looked (sacking, fines, TV money,
// messages, offers and loan requests); CONTINUE checks the line-up and ends
// the turn.
#include <cstdint>
#include <vector>

#include "screens/common/labels.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CTeam;
class CPlayer;
class CDate;

// A name on the next-match panel: centred in its box in the first of its
// fonts that fits the room (the box less what a crest covers of it); a name
// too wide even in the last is cut at the box.
struct CNextMatchName {
    const char* text;
    CGfxRect box;
    int room;
    const char* font;
    bool home;  // drawn in the home line's colour
};

// The next match: both clubs with their crests, managers and tags.
class CNextMatchPanelWnd : public CControlWnd {
public:
    ~CNextMatchPanelWnd() override { arrow.Release(); }
    void Draw(CDrawContext& dc) override;
    // The clubs' and the managers' names as drawn.
    std::vector<CNextMatchName> Names() const;

    CTeam* home = nullptr;
    CTeam* away = nullptr;
    CTeam* club = nullptr;
    CSurface arrow;
};

class CManagerMenuScreen : public CGameScreen {
public:
    ~CManagerMenuScreen() override { trainerPiece.Release(); }
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Show() override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnExit(CControlWnd*);
    void OnContinue(CControlWnd*);
    void OnSaveGame(CControlWnd*);
    void OnNews(CControlWnd*);
    void OnMenuButton(CControlWnd* control);

    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    CSurface trainerPiece;
    CNextMatchPanelWnd panel;
    CButtonWnd captions[12];
    CButtonWnd icons[12];
    CIconButtonWnd exitButton, saveButton, newsButton;
    CContinueButtonWnd continueButton;
    CTextWnd sections[4];
    CDateLabelWnd dateLabel;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
};

// The entry checks and CONTINUE's rules, apart from the screen.
// 0 the manager stays; 1 the finances, 2 the directors, 3 the squad size.
int HubSackingReason(const CTeam& club);
extern const char* const g_hubSackMessages[4];
// From 21 March to 29 June other clubs' offers and loan requests lapse.
bool IsTransferMarketClosed(const CDate& date);
// More than one pending offer, or one from another club.
bool HasOfferFromOtherClub(const CPlayer& player, uint32_t clubId);
// 0 the line-up can play; 1 too many non-EU players fielded; 2 an
// unavailable line-up player with an available reserve.
int ContinueRefusal(const CTeam& club);
// Whether the menu entry is refused at the Trainer level.
bool IsTrainerLevelAutomatic(int id);
// "PL n" for a human-managed club, else "CPU".
void FormatManagerTag(const CTeam* team, char* out, int size);
// Shows each of the club's messages in order, then clears them.
void ShowClubMessages(CControlWnd* parent, CTeam& club);
