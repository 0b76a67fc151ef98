#pragma once
// The results browser's view of a division: the division's title banner,
// the "MATCHES ON" selector and the list of one round's matches. A round r
// is the division's table snapshot r - 1; its matches are those dated on
// that snapshot's date.
#include <cstdint>

#include "screens/common/competition_controls.h"
#include "screens/common/result_view.h"
#include "screens/league/league_widgets.h"

class CDivision;

class CLeagueResultView : public CResultView, public CRoundOwner {
public:
    // The division by its registry id (0..3), which names the banner.
    explicit CLeagueResultView(int divisionId);
    ~CLeagueResultView() override;

    int Create(CGameScreen* screen, CCompetition* competition, int layer, int16_t clubId) override;
    CCompetition* GetCompetition() override;
    CDate* GetRoundDate(CDate* out, int round) override;
    void SetRound(int round) override;
    int GetRound() const { return currentRound; }
    const char* Title() const;

    int divisionId;
    int32_t currentRound = 1;
    int16_t clubId = 0;
    CDivision* division = nullptr;
    CRoundSelectorWnd selector;
    CMatchListWnd results;
    CTitleBannerWnd* banner = nullptr;  // the screen's layer owns it
    CGameScreen* screen = nullptr;
    int16_t layer = 0;
};

// The thirteen colours of the round lists.
extern const CGfxColour kRoundListColours[13];

template <int Id>
class CDivisionResultView : public CLeagueResultView {
public:
    CDivisionResultView() : CLeagueResultView(Id) {}
};
using CGaldernResultView = CDivisionResultView<0>;
using CFirstDivisionResultView = CDivisionResultView<1>;
using CSecondDivisionResultView = CDivisionResultView<2>;
using CThirdDivisionResultView = CDivisionResultView<3>;
