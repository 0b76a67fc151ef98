#pragma once
// The cup views' widgets: the round title panel with its arrows, the rules
// that decide which rounds have a page and when results may be shown, the
// round list and the eight-tie board, and the boxes and panels of the last
// rounds (tie detail, leg box, finalist box, final panel, winner box, the
// one-match result panel).
#include <cstdint>
#include <memory>
#include <vector>

#include "match/match_record.h"
#include "toolkit/buttons.h"
#include "toolkit/scrollbar.h"
#include "toolkit/screen.h"
#include "toolkit/surface.h"

// ---- rules ----

// A round has a page once the cup has reached it: the round is at or before
// the round in progress, or the cup is over.
bool CupRoundReached(int round, int state, int lastRound, int finishedState);
// Results are shown all at once: false while some match (with teamTest,
// only one whose two clubs are set) is unplayed.
bool CupResultsShown(const CMatch* const* matches, int count, bool teamTest);
// Whether the tie is over: the first match played and the second, when it
// has both clubs, played too.
bool CupTieDecided(const CMatch& first, const CMatch* second);
// The tie's winner: 1 the first club (home in the first match), 2 the
// second, 0 none yet. In a single-match round (replay mode) a level
// first match leaves it to the replay, any other replay answer naming the
// first club.
int CupTieWinner(const CMatch& first, const CMatch* second, int mode);
// A second match that exists: both its clubs set.
inline const CMatch* CupSecondOf(const CMatch* second) {
    return second && second->homeTeamId && second->awayTeamId ? second : nullptr;
}
// The stadium of the club's ground; empty when the club has no record.
const char* CupStadiumName(uint16_t teamId);
// The club's short name; empty for none.
const char* CupTeamName(uint16_t teamId);

// ---- title panel ----

class CCupRoundsOwner {
public:
    virtual ~CCupRoundsOwner() = default;
    virtual int RoundState() = 0;
    virtual void SetRound(int round) = 0;
};

struct CCupRoundNames {
    int first, last;           // the rounds the arrows step through
    int finished;              // the state that shows the last round
    const char* const* names;  // names[r - first]
};

// Every cup's round title panel: the plain control drawing with a 2-pixel
// black frame round it.
void DrawRoundTitlePanel(CControlWnd& panel, CDrawContext& dc);

class CRoundTitlePanel : public CScreenWnd {
public:
    using CScreenWnd::Create;
    bool Create(CControlWnd* container, int x, int y, CCupRoundsOwner* view, const char* title, const char* emblemFile,
                const CCupRoundNames& rounds);
    void ShowRound(int round);
    using CScreenWnd::MoveTo;
    void MoveTo(int x, int y);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnPrevRound(CControlWnd*);
    void OnNextRound(CControlWnd*);
    void Destroy() override;

    CControlWnd emblem;
    CSurface emblemImage;
    CTextWnd title;
    CTextWnd roundName;
    CButtonWnd previous, next;
    CControlWnd* container = nullptr;
    CCupRoundsOwner* owner = nullptr;
    CCupRoundNames rounds{0, 0, 0, nullptr};
    int shownRound = -1;
};

// ---- round list ----

class CCupTieRow : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, int mode);
    void SetColours(const CGfxColour colours[6]);
    void Draw(CDrawContext& dc) override;

    int mode = 0;
    CGfxColour colours[6];  // names fill, text, winner, first, middle, last cell
    CMatch first, second;
};

class CCupRoundPage : public CScreenWnd {
public:
    using CScreenWnd::Create;
    bool Create(CControlWnd* parent, CGfxRect rect, uint16_t teamId, int visibleRows, int totalTies, int mode);
    void SetMatches(const CMatch* const* firsts, const CMatch* const* seconds);
    void ShowFrom(int first);
    void OnScroll(CControlWnd*);
    void Destroy() override;
    const CEventMap* GetEventMap() const override;

    int mode = 0;
    uint16_t teamId = 0;
    int visible = 0, total = 0;
    std::vector<std::unique_ptr<CCupTieRow>> rows;
    std::vector<const CMatch*> firsts, seconds;
    CMatch empty;
    CScrollBarWnd scrollBar;
};

// ---- tie board ----

class CCupBoardRow : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, int mode);
    void SetColours(const CGfxColour colours[7]);
    void SetTeams(uint16_t home, uint16_t away);
    void Draw(CDrawContext& dc) override;

    int mode = 0;
    CGfxColour colours[7];  // crest column, names fill, text, winner, first, middle, last cell
    CMatch first, second;
    CSurface* homeCrest = nullptr;
    CSurface* awayCrest = nullptr;
    CSurface homeMask, awayMask;
};

class CCupTieBoard : public CScreenWnd {
public:
    using CScreenWnd::Create;
    bool Create(CControlWnd* parent, int x, int y, int mode);
    void SetMatches(const CMatch* const firsts[8], const CMatch* const seconds[8]);
    void Draw(CDrawContext& dc) override;

    int mode = 0;
    CCupBoardRow rows[8];
    const CMatch* firsts[8] = {};
    const CMatch* seconds[8] = {};
    CMatch empty;
};

// ---- the last rounds' widgets ----

class CMatchDetailPanel : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, int x, int y, const CMatch& firstMatch, const CMatch& secondMatch, int showFirst,
                int showSecond, int mode);
    void Draw(CDrawContext& dc) override;
    int Winner() const;

    int mode = 1;
    CSurface* homeCrest = nullptr;
    CSurface* awayCrest = nullptr;
    CSurface homeRelief, awayRelief;
    CSurface arrowRight, arrowLeft, quarterArrow;
    CMatch first, second;
};

struct CCupBoxColours {
    CGfxColour barFace, barText, goalsFace, goalsText, namesFace, namesText, stadiumText;
};
extern const CCupBoxColours kCupBlueBox, kCupGreenBox;

class CCupLegBox : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, int x, int y);
    void SetColours(const CCupBoxColours& c);
    // The leg's clubs, crests and stadium; goals when shown.
    void Fill(const CMatch* match, const char* header, const char* stadium, bool showGoals);
    void Destroy() override;

    CTextWnd titleBar, stadiumLine, homeName, awayName, homeGoals, awayGoals;
    CControlWnd stadiumIcon, homeCrest, awayCrest;
    CSurface stadiumImage;
};

class CCupTieBox : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, int x, int y, CGfxColour textColour);
    // The header; the club's name and tiny crest when it is given.
    void Fill(const char* header, uint16_t teamId);
    void Destroy() override;

    CTextWnd titleBar, firstLine, secondLine;
    CControlWnd crest, body;
};

class CFinalMatchesPanel : public CControlWnd {
public:
    using CControlWnd::Create;
    void SetColours(const CGfxColour colours[11]);
    void Draw(CDrawContext& dc) override;

    int mode = 1;
    int showFirst = 0, showSecond = 0;
    const CMatch* firstMatch = nullptr;
    const CMatch* secondMatch = nullptr;
    const char* firstStadium = nullptr;
    const char* secondStadium = nullptr;
    CGfxColour colours[11];
};
// The eleven colours every final panel takes.
extern const CGfxColour kFinalPanelColours[11];

class CWinnerBox {
public:
    void Create(CControlWnd* parent, int x, int bottom, uint16_t teamId, CGfxColour face, CGfxColour nameColour,
                CGfxColour titleColour, CGfxColour managerColour, int onPenalties);
    void Destroy();

    CControlWnd* parent = nullptr;
    CControlWnd box, inner, ball, laurel, crest;
    CTextWnd winnerLine, nameLine, managerLine, secondTitle;
};
// The boxes' winner box with the colours every cup gives it.
void CreateCupWinnerBox(CWinnerBox& box, CControlWnd* parent, uint16_t teamId, int onPenalties);

class CMatchResultPanel : public CControlWnd {
public:
    using CControlWnd::Create;
    void SetValues(const CGfxColour colours[10]);
    void Draw(CDrawContext& dc) override;

    int showResult = 0;
    const CMatch* match = nullptr;
    const char* stadium = nullptr;
    CGfxColour colours[10];
};
// The ten colours of every one-match result panel.
extern const CGfxColour kResultPanelColours[10];

// ---- page helpers ----

// A large emblem centred on a point; false when it cannot be had.
bool CreateCupEmblem(CControlWnd& control, CSurface& image, CControlWnd* parent, int cx, int cy, const char* file,
                     int effect);
// A caption of the pages: white on black, "Deridu14".
bool CreateCupCaption(CTextWnd& caption, CControlWnd* parent, const CGfxRect& rect, const char* text);
// The column headers above a list or board.
enum class CCupHeader { kListReplay, kListLegs, kBoardReplay, kBoardLegs };
void CreateCupHeader(CValueWnd& bar, CTextWnd captions[5], CControlWnd* parent, CCupHeader kind);
