#pragma once
// The rival viewer (925): the club the manager meets in the current match,
// with its crest, manager and rating, and as much of its line-up and
// formation as the club's assistant manager can tell: nothing without one,
// then the starters' names, all their figures, their positions beside the
// manager's own formation, their attack points, and their cards and zones.
#include <cstdint>

#include "screens/common/labels.h"
#include "screens/common/lineup_widgets.h"
#include "screens/common/playerlist.h"
#include "screens/tactics/tactics_screen.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CStaff;
class CTeam;

// The detail the assistant's level allows.
struct CRivalDetail {
    bool lineUp = false;       // the starters' rows
    bool fullRows = false;     // rows at full width, every column
    bool rowsReact = false;    // hovering shows the card and the zone
    bool defence = false;      // both sides' defence points, own attack points
    bool attack = false;       // the rival's attack points
    bool cardsAndZones = false;  // number buttons and the zone overlay
};
CRivalDetail RivalDetailFor(uint32_t assistantLevel);

// The assistant (data word, or 0) with his level as stars.
class CAssistantPanel : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    CSurface picture, starOn, starOff, starOnMask, starOffMask;
};

// The rival's list: the headings, or its caption over the whole box.
class CRivalListWnd : public CPlayerIconsWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class COpponentScreen : public CGameScreen {
public:
    static constexpr int kId = 925;
    static constexpr int kSlots = 11;

    ~COpponentScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    void OnReturn(CControlWnd*) { EndModal(kScreenManagerMenu); }
    void OnTactics(CControlWnd*) { EndModal(kScreenTactics); }
    void OnParameters(CControlWnd*);
    void OnRating(CControlWnd*);
    void OnNumberClick(CControlWnd* button);
    void OnRowEnter(CControlWnd* row);
    void OnRowLeave(CControlWnd* row);

    // The own club's point (x, y) of tactic space on the marker area, seen
    // from the other end.
    static CGfxPoint OwnPoint(int32_t x, int32_t y);

    int32_t argument = 0;
    CTeam* rival = nullptr;
    const CStaff* assistant = nullptr;
    uint32_t level = 0;
    const CTacticPosition* shown[kSlots] = {};

    CTextButtonWnd paramButton, ratingButton;
    CReturnButtonWnd returnButton;
    CIconButtonWnd tacticsButton;
    CMatchLabelWnd matchLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CTeamRatingWnd rating;
    CTextWnd clubName, managerName;
    CPlayerCardWnd card;
    CRivalListWnd list;
    CAssistantPanel assistantPanel;
    CButtonWnd numbers[kSlots];
    CLineUpRowWnd rows[kSlots];
    CControlWnd arrow;
    CTacticMarkerWnd defenceMarkers[kSlots];
    CTacticMarkerWnd attackMarkers[kSlots];
    CTextWnd ownAttack[kSlots];
    CTextWnd ownDefence[kSlots];
    CTacticPitchWnd pitch;
    CMiniPitchWnd area;
    CZoneOverlayWnd overlay;
    CSurface cardImage, cardImage2, attackGreen, defenceGreen, attackRed, defenceRed, ownArrow, ownBall;
};
