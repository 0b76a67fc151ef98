#pragma once
// Two modal pop-ups listing league matches one row per match: a club's
// matches behind one of its table figures, and a player's goals. The caller
// makes, fills, runs and deletes them; the lists stay the caller's.
#include <cstdint>

#include "frame/date.h"
#include "screens/common/competition_controls.h"
#include "toolkit/screen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"

class CMatch;

class CTeamMatchRowWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    const CMatch* match = nullptr;
    int32_t week = 0;
};

class CTeamMatchesPopup : public CScreenWnd {
public:
    static constexpr int kRows = 11;
    using CScreenWnd::Create;
    bool Create(CControlWnd* parent, uint16_t clubId, const char* barCaption, CGfxColour barFace, CGfxColour barText,
                int32_t week, const CDate& tableDate);
    void SetMatches(CMatch* const* matches, const int32_t* weeks, int count);
    void FillRows(int first);
    const CEventMap* GetEventMap() const override;
    void Draw(CDrawContext& dc) override;
    void OnScroll(CControlWnd*);
    void OnReturn(CControlWnd*) { EndModal(0); }

    COutlinedBoxWnd inner, bar, dataBox;
    CTextWnd title, barLabel;
    CTextWnd headers[3];
    CTextWnd dataLabel;
    CBlueTextButtonWnd returnButton;
    CTeamMatchRowWnd rows[kRows];
    CScrollBarWnd scrollBar;
    CMatch* const* matches = nullptr;
    const int32_t* weeks = nullptr;
    int32_t count = 0;
    CDate tableDate;
};

// The "Data up to" text: the table's date when it has one, else its week.
void FormatDataUpTo(char* out, size_t size, int32_t week, const CDate& tableDate);

class CPlayerGoalRowWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    const CMatch* match = nullptr;
    int32_t week = 0;
    int32_t minute = 0;
};

class CPlayerGoalsPopup : public CScreenWnd {
public:
    static constexpr int kRows = 12;
    using CScreenWnd::Create;
    bool Create(CControlWnd* parent, uint16_t clubId, const char* title, int32_t shownWeek);
    void SetGoals(CMatch* const* matches, const int32_t* weeks, const int32_t* minutes, int count);
    void FillRows(int first);
    const CEventMap* GetEventMap() const override;
    void Draw(CDrawContext& dc) override;
    void OnScroll(CControlWnd*);
    void OnReturn(CControlWnd*) { EndModal(0); }

    CBlueTextButtonWnd returnButton;
    CPlayerGoalRowWnd rows[kRows];
    CScrollBarWnd scrollBar;
    CMatch* const* matches = nullptr;
    const int32_t* weeks = nullptr;
    const int32_t* minutes = nullptr;
    int32_t count = 0;
    int32_t shownWeek = 0;
};
