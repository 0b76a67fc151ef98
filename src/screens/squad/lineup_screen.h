#pragma once
// The line-up screen (923): starters, bench and reserves are the players'
// squad numbers, swapped by two clicks; in a match the same screen makes the
// substitutions within the match's limit.
#include <cstdint>

#include "screens/common/labels.h"
#include "screens/common/lineup_widgets.h"
#include "screens/common/playerlist.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"

class CPlayer;
class CTeam;

// The list box: headings, the ball marks, and the row chosen first for a
// swap (its selected row).
class CLineUpListWnd : public CPlayerIconsWnd {
public:
    void Draw(CDrawContext& dc) override;
    int ready = 0;
    int benchSize = 5;
};

// The card with the hovered and the chosen player, over the pitch picture.
class CLineUpCardWnd : public CPlayerCardWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CLineUpScreen : public CGameScreen {
public:
    static constexpr int kId = 923;
    static constexpr int kMaxBench = 9;
    static constexpr int kRows = 11 + 9 + 9;
    // Ids of the three blocks' first row and number button.
    static constexpr int kStarterRow = 400, kBenchRow = 430, kReserveRow = 460;
    static constexpr int kNumberOffset = 100;

    ~CLineUpScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    CTeam* Club() const { return static_cast<CTeam*>(screenData); }
    bool InMatch() const { return argument != 0; }

    // The bench size of the current match (5 without one), kept to 0..9.
    static int BenchSizeOf(const class CMatch* match);

    void OnLeave(CControlWnd* control);
    void OnParameters(CControlWnd*);
    void OnRating(CControlWnd*);
    void OnRowClick(CControlWnd* row);
    void OnUndo(CControlWnd*);
    void OnNumberClick(CControlWnd* button);
    void OnScroll(CControlWnd*);
    void OnRowEnter(CControlWnd* row);
    void OnRowLeave(CControlWnd* row);

    // 1 when a and b may exchange their numbers (messages on refusal).
    int CanSwap(CPlayer* a, CPlayer* b);
    // Row k of the screen: 0-10 starters, 11-19 bench, 20-28 reserves.
    CLineUpRowWnd& Row(int k) { return rows[k]; }
    int RowIndexOf(const CControlWnd* control) const;

    int32_t argument = 0;
    int substitutionsLeft = 0;
    int substitutionsAtOpening = 0;
    int benchSize = 5;
    int reserveRows = 4;
    CPlayer* snapshot[20] = {};

    CIconButtonWnd trainingButton, injuriesButton, statisticsButton;
    CTextButtonWnd parametersButton, ratingButton, tacticsButton, returnButton, undoButton;
    CMatchLabelWnd matchLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CTeamRatingWnd ratingPanel;
    CLineUpCardWnd card;
    CLineUpListWnd list;
    CButtonWnd numbers[kRows];
    CLineUpRowWnd rows[kRows];
    CScrollBarWnd scrollBar;
    CControlWnd arrow;
    CControlWnd attackMarkers[11], defenceMarkers[11];
    CMiniPitchWnd miniPitch;
    CZoneOverlayWnd zone;
    CSurface images[10];

private:
    bool PlayedThisMatch(const CPlayer* p) const;
    bool BenchRowOpen(const CPlayer* p) const;
    void SetStarterRowColour(int i);
    void FillReserves();
    // Every row again from the squad numbers (after a player left the club).
    void Refill();
    void WriteBack();
    CPlayer* Holder(int n) const;
};
