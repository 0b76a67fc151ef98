#pragma once
// The screen of a match that a human manager follows: clock, period, both
// clubs with the score, the possession bar and the commentary lines, with
// the buttons that play on, replay, open each club's screens or leave. The
// game's runner keeps one screen up across the passes of a match; what it
// shows lives in the match's CHighlightsState, which the match feeds while
// the screen is down (for the 3D view or a club's screen).
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/screen_seam.h"
#include "match/match_day.h"
#include "toolkit/gamescreen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"

class CHighlightsScreen;

struct CHighlightsLine {
    int minute = 0;  // 0 shows none
    char text[256] = {};
    CGfxColour colour;
};

// One event code's line: its text (a format over the player's and the
// club's names), colour and what it does to the screen's flags.
struct CHighlightsEventRule {
    const char* format;   // null: no line
    CGfxColour colour;
    bool noMinute;
    bool noRestart;
    bool noReplay;
    int period;           // the period it starts, -1 none
};
// The rule of a code 1..32; null for any other.
const CHighlightsEventRule* HighlightsEventRule(int code);
// "KICK OFF" .. "FULL TIME" for periods 0..6; null for another.
const char* HighlightsPeriodTitle(int period);

class CHighlightsState : public CMatchScreenSink {
public:
    ~CHighlightsState() override;
    void SetClock(int matchMinute, int periodMinute) override;
    void SetScore(int homeGoals, int awayGoals) override;
    void SetPossession(int homePercent) override;
    void AddEvent(int code, int side, int playerId) override;
    // The 3D view takes the display: the screen fades out and its window
    // goes; the screen object and what it shows stay.
    void Hide() override;
    // The 3D view is done: the hidden screen opens again over the display.
    void Reopen() override;
    void AddLine(int minute, const char* text, CGfxColour colour);

    uint16_t teamIds[2] = {0, 0};
    int clockMinute = 0, clockValue = 0;
    int possession = 50;
    int homeScore = 0, awayScore = 0;
    int period = 0;
    uint8_t buttonsEnabled = 1, replayAvailable = 0, restartPending = 1;
    std::vector<CHighlightsLine> lines;
    CHighlightsScreen* screen = nullptr;  // the one up, if any
    CHighlightsScreen* hidden = nullptr;  // the one the 3D view took down
};

// The state of the page's match: the one the page holds, or a new one for a
// new match (installed as the page's sink).
CHighlightsState* HighlightsStateFor(CMatchScreenPage& page);
// Drops the kept state (the game's reset).
void ResetHighlightsState();

class CHighlightsEventsWnd : public CScreenWnd {
public:
    using CScreenWnd::Create;
    bool Create(CControlWnd* parent, const std::vector<CHighlightsLine>* lines);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnScroll(CControlWnd*) { Redraw(true); }
    // The range again, scrolled to the newest lines.
    void Refresh(bool now);

    CScrollBarWnd bar;
    const std::vector<CHighlightsLine>* lines = nullptr;
};

class CHighlightsScreen : public CGameScreen {
public:
    static constexpr int kId = 955;
    ~CHighlightsScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Show() override;
    // Built again over the display window after the 3D view, faded in and
    // wiped in as a screen that opens.
    void Reopen();
    // The kept screen again for the next run of the same match: a pass
    // (its changes were drawn as they came) or a stop with its buttons.
    void Resume();
    void TraceStop() const;
    void Tick() override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void SetClock(bool now);
    void SetScore(bool now);
    void SetPossession(bool now);
    void SetPeriodTitle(bool now);
    void ShowButtons(bool enabled);

    void OnExit(CControlWnd*);
    void OnKickOff(CControlWnd*);
    void OnReplay(CControlWnd*) { EndModal(1); }
    void OnContinue(CControlWnd*) { EndModal(kScreenContinue); }
    void OnClubButton(CControlWnd* control);

    CMatchScreenPage* page = nullptr;
    CHighlightsState* state = nullptr;
    CIconButtonWnd replayButton, playButton;
    CContinueButtonWnd bottomButton;
    CIconButtonWnd lineUp[2], tactics[2], markings[2], statistics[2];
    CTextWnd clock, periodTitle, percent[2], score[2], marker, bar[2];
    CHighlightsEventsWnd events;
    bool clockRight = false;
    int passes = 0;

private:
    bool Build(CControlWnd* parent);
};
