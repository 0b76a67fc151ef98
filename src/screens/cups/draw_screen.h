#pragma once
// The cup draw: a cup's settled pairings (or its groups) revealed club by
// club while a drum turns and a hand brings out the balls of the human
// managers' clubs. The screen never changes the draw it shows.
#include <cstdint>
#include <memory>

#include "screens/cups/draw_widgets.h"
#include "toolkit/buttons.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/surface.h"
#include "toolkit/widgets.h"

class CMatch;

class CCupDrawScreen : public CGameScreen {
public:
    static constexpr int kScreenId = 936;
    static constexpr uint32_t kTimerId = 1;
    static constexpr int kListRows = 23;
    static constexpr int kMaxGroups = 6;

    ~CCupDrawScreen() override;
    // Opened with a CCupDrawPage: Run, then the page's titles.
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    // 1 when built and the animation started; 0 when no human-managed club
    // takes part or a control cannot be made.
    int Run(CControlWnd* parent, int competition, int teamCount, CMatch* firstLegs, CMatch* secondLegs,
            const int16_t* teams, int singleMatch);
    void SetTitles(const char* title, const char* subtitle);
    void ShowTieDetail(CMatch* match, int force, int showHome, int showAway, CMatch* second);
    void ScrollList(int first);
    void OnTimer(uint32_t id, int count) override;
    const CEventMap* GetEventMap() const override;

    void OnFinish(CControlWnd* control);
    void OnContinue(CControlWnd* control);
    void OnScroll(CControlWnd* control);

    bool GroupMode() const { return teams != nullptr; }
    int TieCount() const { return GroupMode() ? 0 : teamCount / 2; }
    bool Complete() const { return currentEntry >= (GroupMode() ? teamCount : TieCount()); }
    // The tie box of a tie in the fixed layouts (null in list and group modes).
    CDrawTieBox* Box(int tie);
    CDrawPairingRow* Row(int r) { return r >= 0 && r < rowCount ? &rows[size_t(r)] : nullptr; }

    CTextButtonWnd finishButton;
    CTextButtonWnd continueButton;

    int competition = 0;
    int teamCount = 0;
    int groupCount = 0;
    int singleMatch = 0;
    std::unique_ptr<CMatch*[]> firstLegs;
    std::unique_ptr<CMatch*[]> secondLegs;
    std::unique_ptr<uint16_t[]> teams;
    CDrawListHeader listHeader;
    CDrawGroupHeader groupHeaders[kMaxGroups];

    CTextWnd matchesCaption;
    CScrollBarWnd scrollBar;
    CTextWnd titleLine, subtitleLine;
    CTextWnd homeClubName, homeManagerName, awayClubName, awayManagerName;
    CTextWnd legCaptions[2];
    CTextWnd venueBars[2];
    CControlWnd homeCrest, awayCrest, homeArrow, awayArrow;

    int rowCount = 0;
    int listMode = 0;
    int listFirst = 0;
    std::unique_ptr<CDrawPairingRow[]> rows;
    CControlWnd listPanel;

    CControlWnd tiePanel;
    CControlWnd tieFrames[8];
    CDrawTieBox tieBoxes[16];
    CTextWnd semiCaptions[2];

    CControlWnd groupsPanel, groupsInner;
    CTextWnd groupsCaption;
    CDrawGroupRow groupRows[kMaxGroups * 4];
    CControlWnd groupFrames[kMaxGroups];

    CControlWnd cupPicture, drumBackground;
    CControlWnd drum, ball, hand;
    CTextWnd nameLabel;
    CSurface ballFrames[4], handFrames[8], drumFrames[12];

    // The animation.
    int skip = 0;
    int firstCall = 1;
    int drumFrame = -1;
    int drumPeriod = 1;
    int drumTicks = 0;
    int delay = -1;
    int slowing = 0;
    int currentEntry = -1;
    int currentSide = 0;
    int homeHuman = 0;
    int drawnHuman = 0;
    int ballPhase = -1;
    int handPhase = -1;
    const char* drawnName = nullptr;
    int labelLevel = 0;

private:
    void Pass(bool drawing, bool& shownOnce);
    void StepDrum(bool drawing);
    void StepBall(bool drawing);
    void StepHand(bool drawing);
    void PlaceClub(bool highlight);
    void Advance();
    void BuildKnockoutLayout();
    void BuildGroupLayout();
    void ShowImage(CControlWnd& control, CSurface& image, int x, int y, bool move);
    uint16_t DrawnClub() const;
};
