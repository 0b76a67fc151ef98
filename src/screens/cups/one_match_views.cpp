// The one-match cups' views and the divisions' play-off views.
#include "screens/cups/one_match_views.h"

#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/divisions.h"
#include "screens/cups/knockout_views.h"
#include "toolkit/gamescreen.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);

const COneMatchViewSpec kCharity = {"CHARITY SHIELD", "img\\galdern\\copas\\charity big.bmp"};
const COneMatchViewSpec kIntercontinental = {"INTERCONTINENTAL CUP", "img\\copas\\intercontinental big.bmp"};

// The title strip and its label at the top of a one-match view.
void CreateTitle(CControlWnd& strip, CTextWnd& label, CControlWnd* host, const char* text) {
    if (!strip.Create(host, CGfxRect::FromSize(137, 84, 227, 27), "", 0, 0, kBlack, kBlack)) return;
    if (label.Create(&strip, CGfxRect::FromSize(2, 2, 223, 23), text, 0, 0, CGfxColour(80, 80, 120), kWhite))
        label.SetFont("Deridu10");
}

const CMatch& EmptyMatch() {
    static const CMatch empty;
    return empty;
}

}  // namespace

// ---- Charity Shield and Intercontinental Cup ----

CCharityShieldView::CCharityShieldView() : COneMatchView(kCharity) {}
CIntercontinentalView::CIntercontinentalView() : COneMatchView(kIntercontinental) {}

COneMatchView::~COneMatchView() {
    resultPanel.Destroy();
    resultLabel.Destroy();
    emblem.Destroy();
    winnerBox.Destroy();
    titleStrip.Destroy();
}

int COneMatchView::Create(CGameScreen* host, CCompetition* c, int layerNumber, int16_t club) {
    competition = c;
    layer = int16_t(layerNumber);
    clubId = club;
    screen = host;
    if (!host) return 0;
    auto* cup = dynamic_cast<COneMatchCup*>(c);
    // Until the cup sets up its final there is no match record to read.
    const CMatch* match = cup ? cup->match.get() : nullptr;
    CreateTitle(titleStrip, titleLabel, host, spec.title);
    CreateCupCaption(resultLabel, host, CGfxRect::FromSize(165, 127, 180, 20), "RESULT");
    const bool played = match && match->played;
    CreateCupWinnerBox(winnerBox, host, played ? uint16_t(c->GetWinner()) : 0, played ? match->shootoutHeld != 0 : 0);
    CreateCupEmblem(emblem, emblemImage, host, 68, 233, spec.emblem, 16);
    if (match) BuildCupResultPanel(resultPanel, host, match);
    return 1;
}

// ---- European Supercup ----

CSuperCupView::~CSuperCupView() {
    legsPanel.Destroy();
    emblem.Destroy();
    winnerBox.Destroy();
    titleStrip.Destroy();
}

int CSuperCupView::Create(CGameScreen* host, CCompetition* c, int layerNumber, int16_t club) {
    competition = c;
    layer = int16_t(layerNumber);
    clubId = club;
    screen = host;
    if (!host) return 0;
    auto* cup = dynamic_cast<CEuropeanSupercup*>(c);
    const CMatch* first = cup && cup->HaveMatches() ? &cup->matches[0] : nullptr;
    const CMatch* second = cup && cup->HaveMatches() ? &cup->matches[1] : nullptr;
    CreateTitle(titleStrip, titleLabel, host, "EUROPEAN SUPERCUP");
    const bool decided = first && second && first->played && second->played;
    CreateCupWinnerBox(winnerBox, host, decided ? uint16_t(c->GetWinner()) : 0, decided ? second->shootoutHeld != 0 : 0);
    CreateCupEmblem(emblem, emblemImage, host, 68, 233, "img\\copas\\supercopa_europa big.bmp", 16);
    if (!first) return 1;
    if (!legsPanel.Create(host, CGfxRect::FromSize(137, 124, 227, 216), "", 0, 0, CGfxColour::Inherit(),
                          CGfxColour::Inherit()))
        return 1;
    legsPanel.mode = 0;
    legsPanel.showFirst = first->played;
    legsPanel.showSecond = second->played;
    legsPanel.firstMatch = first;
    legsPanel.secondMatch = second;
    legsPanel.firstStadium = CupStadiumName(first->venueTeamId);
    legsPanel.secondStadium = CupStadiumName(second->venueTeamId);
    legsPanel.Redraw(false);
    legsPanel.SetColours(kFinalPanelColours);
    return 1;
}

// ---- play-offs ----

namespace {
const char* const kPlayoffPages[2] = {"SEMIFINALS", "FINAL"};
}

CPlayoffView::~CPlayoffView() {
    title.Destroy();
    if (screen) screen->ClearLayer(layer);
    TearDown();
}

const char* CPlayoffView::Title() const {
    static const char* const kTitles[3] = {"FIRST DIV. PLAY-OFFS", "SECOND DIV. PLAY-OFFS", "THIRD DIV. PLAY-OFFS"};
    return divisionNumber >= 1 && divisionNumber <= 3 ? kTitles[divisionNumber - 1] : "";
}

const char* CPlayoffView::RefusalCaption() const {
    static const char* const kCaptions[3] = {"FIRST DIVISION PLAY-OFFS", "SECOND DIVISION PLAY-OFFS",
                                             "THIRD DIVISION PLAY-OFFS"};
    return divisionNumber >= 1 && divisionNumber <= 3 ? kCaptions[divisionNumber - 1] : "";
}

int CPlayoffView::CanShow(CControlWnd* host, CCompetition* c) {
    auto* d = dynamic_cast<CPlayoffDivision*>(c);
    if (d && d->GetPlayoffState() != 0) return 1;
    return RefuseResultView(host, RefusalCaption(), "The Play-Offs haven't started");
}

CCompetition* CPlayoffView::GetCompetition() { return division; }

int CPlayoffView::RoundState() { return division ? division->GetPlayoffState() : 0; }

int CPlayoffView::Create(CGameScreen* host, CCompetition* c, int layerNumber, int16_t club) {
    clubId = club;
    division = dynamic_cast<CPlayoffDivision*>(c);
    screen = host;
    layer = layerNumber;
    if (!division || !host) return 0;
    const CCupRoundNames names{1, 2, 3, kPlayoffPages};
    if (!title.Create(host, 65, 85, this, Title(), "img\\galdern\\copas\\league.bmp", names)) return 0;
    shownPage = 0;
    title.ShowRound(RoundState());
    return 1;
}

const CMatch* CPlayoffView::Leg(bool second, int k) const {
    const CDynArray<CMatch>& legs = second ? division->secondLegs : division->firstLegs;
    return k < legs.count ? &legs[k] : nullptr;
}

const CMatch* CPlayoffView::Final() const { return division->finalMatch.count ? &division->finalMatch[0] : nullptr; }

void CPlayoffView::TearDown() {
    for (CCupLegBox& b : legs) b.Destroy();
    for (CCupTieBox& b : finalists) b.Destroy();
    for (CTextWnd& c : semiCaptions) c.Destroy();
    winnerBox.Destroy();
    emblem.Destroy();
    emblemImage.Release();
    resultsCaption.Destroy();
    finalPanel.Destroy();
}

void CPlayoffView::SetRound(int p) {
    if (p == shownPage) return;
    TearDown();
    shownPage = p;
    if (!division || !screen) return;
    const int s = RoundState();
    if (p == 1 && s >= 1 && s <= 3) {
        title.MoveTo(86, 84);
        const CMatch* firsts[2] = {Leg(false, 0), Leg(false, 1)};
        const CMatch* seconds[2] = {Leg(true, 0), Leg(true, 1)};
        const bool showA = CupResultsShown(firsts, 2, true), showB = CupResultsShown(seconds, 2, true);
        // A missing leg still gets its box, empty.
        const CMatch* boxes[4] = {firsts[0] ? firsts[0] : &EmptyMatch(), firsts[1] ? firsts[1] : &EmptyMatch(),
                                  seconds[0] ? seconds[0] : &EmptyMatch(), seconds[1] ? seconds[1] : &EmptyMatch()};
        static const char* const kHeaders[4] = {"1ST LEG", "1ST LEG", "2ND LEG", "2ND LEG"};
        const CMatch* final = Final();
        const uint16_t ids[2] = {final ? final->homeTeamId : uint16_t(0), final ? final->awayTeamId : uint16_t(0)};
        BuildCupSemiPage(screen, legs, finalists, semiCaptions, boxes, kHeaders, showA, showB, true, ids);
    } else if (p == 2 && (s == 2 || s == 3)) {
        CreateCupCaption(resultsCaption, screen, CGfxRect::FromSize(165, 127, 180, 20), "RESULTS");
        const CMatch* final = Final();
        uint16_t winner = 0;
        if (final && final->played) winner = final->GetWinner() == 1 ? final->homeTeamId : final->awayTeamId;
        CreateCupWinnerBox(winnerBox, screen, winner, 0);
        CreateCupEmblem(emblem, emblemImage, screen, 68, 233, "img\\galdern\\copas\\league big.bmp", 16);
        if (final) BuildCupResultPanel(finalPanel, screen, final);
    }
}
