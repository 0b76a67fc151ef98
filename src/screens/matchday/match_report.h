#pragma once
// The break and report screen of a match a human manager follows: the score,
// the possession split, the bookings and goals of each side, the gate and
// sponsorship figures, the man of the match and the shoot-out's winner. Its
// buttons open either club's line-up, tactics or statistics and resume.
#include <cstdint>

#include "screens/common/labels.h"
#include "screens/matchday/incident_lists.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"

// The mode's title (0..7); "" for any other.
const char* MatchReportTitle(int mode);
// The shown split of the possession counters: home percentage, the away one
// being 100 minus it. Rounded halves up, then corrected at random to 100.
int SplitPossession(const CMatch& match);

class CMatchReportScreen : public CGameScreen {
public:
    static constexpr int kId = 942;
    ~CMatchReportScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t mode) override;
    const CEventMap* GetEventMap() const override;

    void ShowHomeBookings(int first) { ShowBookings(0, first); }
    void ShowAwayBookings(int first) { ShowBookings(1, first); }
    void ShowHomeGoals(int first) { ShowGoals(0, first); }
    void ShowAwayGoals(int first) { ShowGoals(1, first); }
    void ShowBookings(int side, int first);
    void ShowGoals(int side, int first);
    void OnListScroll(CControlWnd* bar);

    void OnHomeLineUp(CControlWnd*) { End(1, 923); }
    void OnAwayLineUp(CControlWnd*) { End(2, 923); }
    void OnHomeTactics(CControlWnd*) { End(1, 924); }
    void OnAwayTactics(CControlWnd*) { End(2, 924); }
    void OnHomeStatistics(CControlWnd*) { End(1, 943); }
    void OnAwayStatistics(CControlWnd*) { End(2, 943); }
    void OnContinue(CControlWnd*) { End(0, 918); }

    // The label made on the screen (its layer owns it).
    CTextWnd* Label(const CGfxRect& rect, const char* text, uint32_t style, CGfxColour textColour,
                    CGfxColour face, const char* font);
    CControlWnd* Panel(const CGfxRect& rect, CGfxColour colour);
    CControlWnd* Icon(const CGfxRect& rect, const char* image, uint16_t flags);

    const CMatch* match = nullptr;
    int mode = 0;
    CReportLists lists;
    // Rows: home bookings, home goals, away bookings, away goals; seven each.
    CMatchReportRowWnd rows[4][7];
    CScrollBarWnd bars[4];
    CTextWnd* title = nullptr;
    CTextWnd* score[2] = {nullptr, nullptr};
    CTextWnd* homePercent = nullptr;
    CTextWnd* awayPercent = nullptr;
    CTextWnd* fouls[2] = {nullptr, nullptr};
    CTextWnd* stadiumName = nullptr;
    CTextWnd* manOfTheMatch = nullptr;
    CTextWnd* penaltyLine = nullptr;
    CContinueButtonWnd continueButton;
    CTextButtonWnd lineUp[2], tactics[2], statistics[2];
    CMatchLabelWnd matchLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CSurface crests[2];
    CSurface* photo = nullptr;

private:
    void End(int word, int answer) {
        nextArgument = word;
        EndModal(answer);
    }
};
