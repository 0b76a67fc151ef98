#pragma once
// The results browser's views of the knockout cups: the League Cup, the FA
// Cup, the UEFA Cup and the Cup Winners' Cup. One view shows one round at a
// time under its title panel: a scrolling list, the eight-tie board, the
// four quarter-final panels, the semi-finals' leg boxes and finalists, or
// the final with its winner.
#include <cstdint>

#include "screens/common/result_view.h"
#include "screens/cups/cup_widgets.h"

class CKnockoutCup;
class CEuropeanKnockoutCup;
class CGameScreen;

enum class CCupPageKind { kNone, kList, kBoard, kDetail, kSemi, kFinal };

struct CKnockoutViewSpec {
    const char* caption;  // of the refusal box
    const char* title;
    const char* emblem;
    const char* bigEmblem;
    int first, last;  // the view's rounds
    int finished;     // the state once the cup is decided
    int notStarted;
    const char* const* names;
    struct Page {
        CCupPageKind kind;
        int mode;
        int fixedTies;  // 0: as many as the round has
    } pages[8];
    int dataOffset;        // the cup's round of view round r is r - dataOffset
    bool replaySemis;      // "RESULT" and "REPLAY" boxes in place of the legs
    bool semiHomeStadium;  // the leg boxes name the home club's ground
    bool oneMatchFinal;    // the one-match panel in place of the final and replay
    const char* finalCaption;
    int penalties;  // 0 never, 1 the replay's shoot-out, 2 the final's
};

class CKnockoutCupView : public CResultView, public CCupRoundsOwner {
public:
    explicit CKnockoutCupView(const CKnockoutViewSpec& spec);
    ~CKnockoutCupView() override;

    int CanShow(CControlWnd* screen, CCompetition* competition) override;
    int Create(CGameScreen* screen, CCompetition* competition, int layer, int16_t clubId) override;
    CCompetition* GetCompetition() override { return competition; }
    int RoundState() override;
    void SetRound(int round) override;

    // The round's ties as the view reads them; 0 outside the cup's rounds.
    int TieCount(int round);
    const CMatch* FirstMatch(int round, int tie);
    const CMatch* SecondMatch(int round, int tie);
    uint16_t Finalist(int k);
    uint16_t Winner();

    const CKnockoutViewSpec& spec;
    CCompetition* competition = nullptr;
    CKnockoutCup* domestic = nullptr;
    CEuropeanKnockoutCup* european = nullptr;
    int shownRound;
    CRoundTitlePanel title;
    CCupRoundPage list;
    CCupTieBoard board;
    CMatchDetailPanel details[4];
    CCupLegBox legs[4];
    CCupTieBox finalists[2];
    CTextWnd semiCaptions[2];
    CWinnerBox winnerBox;
    CControlWnd emblem;
    CSurface emblemImage;
    CTextWnd finalCaption;
    CFinalMatchesPanel finalPanel;
    CMatchResultPanel resultPanel;
    CValueWnd headerBar;
    CTextWnd headerCaptions[5];
    CGameScreen* screen = nullptr;
    int layer = 0;
    int16_t clubId = 0;

private:
    void TearDown();
    void BuildList(int round, int mode);
    void BuildBoard(int round, int mode);
    void BuildDetail(int round, int mode);
    void BuildSemis(int round);
    void BuildFinal(int round);
    // Whether the round's first (or second) matches may show their results.
    bool Shown(int round, bool second, int count);
};

// The semi-final page every knockout view and the play-offs share: the
// four boxes (a null match makes none), the two finalist boxes and captions.
void BuildCupSemiPage(CControlWnd* host, CCupLegBox legs[4], CCupTieBox finalists[2], CTextWnd captions[2],
                      const CMatch* const matches[4], const char* const headers[4], bool showA, bool showB,
                      bool homeStadium, const uint16_t finalistIds[2]);
// The one-match result panel at its place, filled from the match.
void BuildCupResultPanel(CMatchResultPanel& panel, CControlWnd* host, const CMatch* match, int x = 137, int y = 155);

class CLeagueCupView : public CKnockoutCupView {
public:
    CLeagueCupView();
};
class CFACupView : public CKnockoutCupView {
public:
    CFACupView();
};
class CUefaCupView : public CKnockoutCupView {
public:
    CUefaCupView();
};
class CCupWinnersCupView : public CKnockoutCupView {
public:
    CCupWinnersCupView();
};
