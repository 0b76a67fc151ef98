/*
 * Declares result pages that are driven through the common CResultView interface: a view is
 * constructed without a competition and gets its screen, competition, layer and club in Create.
 * The two single-match views share COneMatchView and differ just in the spec their constructors
 * hand over. The play-off view is set up with a division number instead, and also implements
 * CCupRoundsOwner, through which its semi-final and final pages are switched. Controls and emblem
 * surfaces are held by value and so end with the view, while screen and competition are plain
 * pointers that start out null.
 */
#pragma once
// The results browser's views of the one-match cups (Charity Shield,
// Intercontinental Cup, the two-legged European Supercup) and of the three
// divisions' play-offs (two-legged semi-finals and a one-match final).
#include <cstdint>

#include "screens/common/result_view.h"
#include "screens/cups/cup_widgets.h"

class CGameScreen;
class COneMatchCup;
class CEuropeanSupercup;
class CPlayoffDivision;

struct COneMatchViewSpec {
    const char* title;
    const char* emblem;
};

// The Charity Shield and the Intercontinental Cup: one match and its winner.
class COneMatchView : public CResultView {
public:
    explicit COneMatchView(const COneMatchViewSpec& spec) : spec(spec) {}
    ~COneMatchView() override;
    int Create(CGameScreen* screen, CCompetition* competition, int layer, int16_t clubId) override;
    CCompetition* GetCompetition() override { return competition; }

    // Held by reference, so the spec must outlive the view; a temporary passed to the constructor
    // would leave it dangling.
    const COneMatchViewSpec& spec;
    CCompetition* competition = nullptr;
    CGameScreen* screen = nullptr;
    int16_t layer = 0, clubId = 0;
    CControlWnd titleStrip;
    CTextWnd titleLabel;
    CWinnerBox winnerBox;
    CControlWnd emblem;
    CSurface emblemImage;
    CTextWnd resultLabel;
    CMatchResultPanel resultPanel;
};

class CCharityShieldView : public COneMatchView {
public:
    CCharityShieldView();
};
class CIntercontinentalView : public COneMatchView {
public:
    CIntercontinentalView();
};

class CSuperCupView : public CResultView {
public:
    ~CSuperCupView() override;
    int Create(CGameScreen* screen, CCompetition* competition, int layer, int16_t clubId) override;
    CCompetition* GetCompetition() override { return competition; }

    CCompetition* competition = nullptr;
    CControlWnd titleStrip;
    CTextWnd titleLabel;
    CWinnerBox winnerBox;
    CControlWnd emblem;
    CSurface emblemImage;
    CFinalMatchesPanel legsPanel;
    CGameScreen* screen = nullptr;
    int16_t layer = 0, clubId = 0;
};

// A division's play-offs: "SEMIFINALS" (page 1) and "FINAL" (page 2).
class CPlayoffView : public CResultView, public CCupRoundsOwner {
public:
    explicit CPlayoffView(int divisionNumber) : divisionNumber(divisionNumber) {}
    ~CPlayoffView() override;
    int CanShow(CControlWnd* screen, CCompetition* competition) override;
    int Create(CGameScreen* screen, CCompetition* competition, int layer, int16_t clubId) override;
    CCompetition* GetCompetition() override;
    int RoundState() override;
    void SetRound(int page) override;
    const char* Title() const;
    const char* RefusalCaption() const;

    int divisionNumber;  // 1 First, 2 Second, 3 Third Division
    CPlayoffDivision* division = nullptr;
    int shownPage = 0;
    CRoundTitlePanel title;
    // Two semi-finals of two legs each give four boxes, while the final needs just the two
    // finalists.
    CCupLegBox legs[4];
    CCupTieBox finalists[2];
    CTextWnd semiCaptions[2];
    CWinnerBox winnerBox;
    CControlWnd emblem;
    CSurface emblemImage;
    CTextWnd resultsCaption;
    CMatchResultPanel finalPanel;
    CGameScreen* screen = nullptr;
    int layer = 0;
    int16_t clubId = 0;

private:
    void TearDown();
    const CMatch* Leg(bool second, int k) const;
    const CMatch* Final() const;
};

// Turns the division number into a type with a default constructor, because the registration names
// a view by its type alone and has no place for a constructor argument.
template <int Division>
class CDivisionPlayoffView : public CPlayoffView {
public:
    CDivisionPlayoffView() : CPlayoffView(Division) {}
};
using CFirstDivisionPlayoffView = CDivisionPlayoffView<1>;
using CSecondDivisionPlayoffView = CDivisionPlayoffView<2>;
using CThirdDivisionPlayoffView = CDivisionPlayoffView<3>;
