#pragma once
// The results browser's view of the European Cup: the two qualifying
// rounds, the group stage (six groups of four with a table, one matchday's
// matches and a matchday selector), the quarter-finals, the semi-finals
// and the final.
#include <cstdint>

#include "screens/common/competition_controls.h"
#include "screens/common/result_view.h"
#include "screens/cups/cup_widgets.h"
#include "toolkit/widgets.h"

class CEuropeanCup;
class CGameScreen;
class CEuropeanCupView;

// ---- group stage rules ----

struct CGroupRowValues {
    uint16_t clubId = 0, points = 0, played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
};
// Matchdays complete in every group: both matches of each day played, from
// day 1 up to the first day that is not.
int CompleteGroupMatchdays(const CEuropeanCup& cup);
// The group's four clubs in table order over its first `count` matches:
// points, goal difference, goals, away goals, then the greater draw number.
void OrderGroup(const CMatch* matches, int count, const int16_t clubs[4], const uint16_t drawNumbers[4],
                CGroupRowValues out[4]);

// ---- group page widgets ----

class CGroupTableHeader : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    int group = 0;
};

class CGroupTableRow : public CStaticWnd {
public:
    using CStaticWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect);
    void SetValues(int position, const CGroupRowValues& values);
    void OnMouseEnter(int x, int y, uint32_t flags) override;
    void Draw(CDrawContext& dc) override;

    uint16_t position = 0;
    CGroupRowValues values;
    CSurface flag;
};

// The group table (the standings class of the competitions has the plain name).
class CGroupTableWnd {
public:
    bool Create(CControlWnd* parent, int x, int y, int group, int rows);
    void SetRow(int k, const CGroupRowValues& values);
    void Destroy();

    CControlWnd frame;
    CControlWnd leaderCrest;
    CGroupTableHeader header;
    CGroupTableRow rows[4];
    int group = 0;
    int rowCount = 0;
};

class CGroupMatchBox : public CStaticWnd {
public:
    using CStaticWnd::Create;
    bool Create(CControlWnd* parent, CGfxRect rect, int colourSwitch);
    void SetMatch(const CMatch& m);
    void Destroy() override;
    void Draw(CDrawContext& dc) override;

    uint16_t homeId = 1, awayId = 1;
    uint8_t homeGoals = 0, awayGoals = 0;
    int32_t played = 0;
    int32_t colourSwitch = 0;
    CControlWnd homeCrest, awayCrest;
};

class CGroupSelectorWnd : public CScreenWnd {
public:
    const CEventMap* GetEventMap() const override;
    void OnGroup(CControlWnd* button);
    CEuropeanCupView* owner = nullptr;
};

class CEuropeanCupTitlePanel : public CScreenWnd {
public:
    using CScreenWnd::Create;
    bool Create(CControlWnd* screen, int x, int y, CEuropeanCupView* owner);
    void PlaceAt(int x, int y);
    void ShowRound(int page);
    void SetMatchday(int matchday);
    void Destroy() override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnPreviousRound(CControlWnd*);
    void OnNextRound(CControlWnd*);
    void OnPreviousMatchday(CControlWnd*);
    void OnNextMatchday(CControlWnd*);

    int matchdayShown = 0;
    int pageShown = 6;
    CEuropeanCupView* owner = nullptr;
    CShadowImageWnd emblem;
    CTextWnd title, roundLabel, matchdayLabel;
    CButtonWnd previousMatchday, nextMatchday, previousRound, nextRound;

private:
    bool MakeMatchdaySelector();
};

class CEuropeanCupView : public CResultView {
public:
    ~CEuropeanCupView() override;
    int CanShow(CControlWnd* screen, CCompetition* competition) override;
    int Create(CGameScreen* screen, CCompetition* competition, int layer, int16_t clubId) override;
    CCompetition* GetCompetition() override;
    int Phase() const;
    void ShowPage(int page);
    void ShowMatchday(int matchday);
    void SelectGroup(CControlWnd* button);

    CEuropeanCup* cup = nullptr;
    int pageShown = 6;
    int matchday = 1;
    int selectedGroup = 0;
    CGroupSelectorWnd selector;
    CEuropeanCupTitlePanel title;
    CCupRoundPage list;
    CValueWnd headerBar;
    CTextWnd headerCaptions[5];
    CGroupTableWnd table;
    CGroupMatchBox matchBoxes[2];
    CTextButtonWnd groupButtons[6];
    CMatchDetailPanel details[4];
    CCupLegBox legs[4];
    CCupTieBox finalists[2];
    CTextWnd semiCaptions[2];
    CWinnerBox winnerBox;
    CControlWnd emblem;
    CSurface emblemImage;
    CTextWnd resultsCaption;
    CMatchResultPanel resultPanel;
    CGameScreen* screen = nullptr;
    uint16_t layer = 0;
    int16_t clubId = 0;

private:
    void TearDown();
    const CMatch* Match(int round, int i) const;
};
