#pragma once
// The youth team: the club's youth players with their bars or rating, wage
// and years, its youth manager, the youth team scout's panel that sends him
// out for a talent, and the player he found.
#include <cstdint>

#include "screens/common/labels.h"
#include "screens/common/playerlist.h"
#include "screens/common/transferrows.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"
#include "world/scoutsearch.h"

class CStaff;
class CTeam;
class CYouthTeamScreen;

enum : int { kScreenYouthTeam = 941, kScreenSquadBack = 927 };

// The capabilities (bit n = flag n: handling, dribbling, tackling,
// heading, passing, shooting) a youth team scout's level lets him look
// for; none without a scout, all six for level 0 as for the best.
uint32_t YouthScoutCapabilities(const CStaff* scout);
// The weeks of a youth search by the scout's level: 50-55 at levels 1-2
// down to 30-35 at 9-10.
int YouthScoutWeeks(int level);

class CYouthScoutPanel : public CScreenWnd {
public:
    ~CYouthScoutPanel() override;
    using CScreenWnd::Create;
    int Create(CYouthTeamScreen* owner, CTeam* club);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnSearch(CControlWnd* control);
    void OnCapability(CControlWnd* control);
    bool AnyChosen() const;

    CYouthTeamScreen* owner = nullptr;
    CTeam* club = nullptr;
    CStaff* scout = nullptr;
    CYouthScoutSearch work;
    CSurface toggleOn, toggleOff, picture, star, starOff, starMask, starOffMask;
    CTextButtonWnd searchButton;
    CButtonWnd toggles[6];  // ids 400 + flag
};

// One youth player (the data word): bars or stars, rating, role, wage, years.
class CYouthRowWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    void SetPlayer(CPlayer* p) { dataWord = reinterpret_cast<intptr_t>(p); }
};

// The youth scout's find: rating, role, wage and age.
class CYouthFoundRowWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    void SetPlayer(CPlayer* p) { dataWord = reinterpret_cast<intptr_t>(p); }
};

class CYouthFoundPanel : public CPlayerIconsWnd {
public:
    void Draw(CDrawContext& dc) override;
    const CScoutSearch* search = nullptr;
};

class CYouthSquadPanel : public CPlayerIconsWnd {
public:
    void Draw(CDrawContext& dc) override;
    const CStaff* manager = nullptr;
    CSurface picture;
};

class CYouthTeamScreen : public CGameScreen {
public:
    static constexpr int kFoundRows = 6, kYouthRows = 10;

    ~CYouthTeamScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnReturn(CControlWnd* control);
    void OnParameters(CControlWnd* control);
    void OnRating(CControlWnd* control);
    void OnFoundPlayer(CControlWnd* control);
    void OnCardButton(CControlWnd* control);
    void OnYouthPlayer(CControlWnd* control);
    void OnRowEnter(CControlWnd* control);
    void OnRowLeave(CControlWnd* control);
    void OnFoundScroll(CControlWnd* control);
    void OnYouthScroll(CControlWnd* control);
    // The scout panel's SEARCH: the club's new youth search from its copy.
    void StartSearch();

    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    CControlWnd viewArrow;
    CYouthScoutPanel scoutPanel;
    CYouthFoundPanel foundPanel;
    CYouthSquadPanel squadPanel;
    CTextWnd foundTitle;
    CPlayerCardWnd card;
    CReturnButtonWnd returnButton;
    CTextButtonWnd parametersButton, ratingButton;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CScrollBarWnd foundBar, youthBar;
    CYouthFoundRowWnd foundRows[kFoundRows];
    CYouthRowWnd youthRows[kYouthRows];
    CButtonWnd cardButtons[kYouthRows];
    CTransferRowArt art;

private:
    void CreateFoundList();
    void DestroyFoundList();
    void PlaceViewArrow(bool parameters);
};
