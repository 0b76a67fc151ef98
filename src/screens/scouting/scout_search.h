#pragma once
// The scout's screen: the criteria form above, the players his last search
// found below with the strip naming the one under the pointer; a found
// player can be bid for or looked at on his card.
#include <cstdint>

#include "screens/common/labels.h"
#include "screens/common/transferrows.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"
#include "world/scoutsearch.h"

class CStaff;
class CTeam;
class CScoutSearchScreen;

enum : int { kScreenScout = 939, kScreenTransfersBack = 926 };

// What a scout of his level may be asked for; "divisions" is 0 (none), 1
// (the club's own league only) or 4 (all four). Level 0 is treated as the
// best, as is no table entry for it.
struct CScoutCriteriaRights {
    bool age = false, quality = false, position = false, price = false, role = false;
    int divisions = 0;
    bool eu = false, nonEu = false, withoutTeam = false;
};
CScoutCriteriaRights ScoutCriteriaRights(const CStaff* scout);
// Enabled or disabled once, however often asked (Enable is counted).
void ScoutSetEnabled(CControlWnd& control, bool enabled, bool redraw = true);
// 2, 3 or 4 weeks, whatever the scout.
int ScoutSearchWeeks();

// The form: five criteria with their arrows and names, seven region toggles
// and SEARCH. It edits its own copy of the club's search.
class CSearchCriteriaPanel : public CScreenWnd {
public:
    // Criteria in the order of their controls: toggle 302 + 3k, right arrow
    // 303 + 3k, left arrow 304 + 3k.
    enum : int { kAge, kQuality, kPosition, kRole, kPrice, kCriteria };
    static constexpr uint8_t kHighest[kCriteria] = {4, 6, 3, 17, 9};

    ~CSearchCriteriaPanel() override;
    using CScreenWnd::Create;
    int Create(CScoutSearchScreen* owner, CTeam* club);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnSearch(CControlWnd* control);
    void OnCriterion(CControlWnd* control);
    void OnDivision(CControlWnd* control);
    void OnRegion(CControlWnd* control);

    uint8_t& Value(int k);
    // At least one criterion and one region chosen.
    bool CanSearch() const;

    CScoutSearchScreen* owner = nullptr;
    CTeam* club = nullptr;
    CStaff* scout = nullptr;
    CTransferScoutSearch work;
    CSurface toggleOn, toggleOff, arrowRight, arrowLeft, picture;
    CSurface star, starOff, starMask, starOffMask;
    CIconButtonWnd searchButton;
    CButtonWnd toggles[kCriteria], rightArrows[kCriteria], leftArrows[kCriteria];
    CTextWnd values[kCriteria];
    CButtonWnd divisionToggles[4];
    CButtonWnd regionToggles[3];  // EU, non-EU, without team

private:
    void ShowValue(int k, bool now);
    void SetArrows(int k, bool enabled);
};

// The white panel of the found players, or the message of a running search.
class CScoutFoundPanel : public CTransferRowsPanelWnd {
public:
    void Draw(CDrawContext& dc) override;
    const CScoutSearch* search = nullptr;
};

class CScoutSearchScreen : public CGameScreen {
public:
    static constexpr int kRows = 8;

    ~CScoutSearchScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnReturn(CControlWnd* control);
    void OnCardButton(CControlWnd* control);
    void OnFoundPlayer(CControlWnd* control);
    void OnRowEnter(CControlWnd* control);
    void OnRowLeave(CControlWnd* control);
    void OnScroll(CControlWnd* control);
    // The form's SEARCH: the club's new search from the form's copy.
    void StartSearch();

    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    CCompetition* league = nullptr;
    CSearchCriteriaPanel criteria;
    CScoutFoundPanel foundPanel;
    CTextWnd foundTitle;
    CReturnButtonWnd returnButton;
    CPlayerStripWnd strip;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CScrollBarWnd scrollBar;
    CTransferRowWnd rows[kRows];
    CButtonWnd cardButtons[kRows];
    CTransferRowArt art;

private:
    void CreateFoundList();
    void DestroyFoundList();
};
