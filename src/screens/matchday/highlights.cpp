/*
 * Shows a followed match and keeps what it shows apart from the window. A kept state object
 * receives the match's clock, score, possession and events, stores them, and then tells the screen
 * to read them back if one is up. Build makes the window and its controls from that state, so the
 * window can be destroyed for the 3D view and made again with the same contents. State and screen
 * point at each other, and each destructor clears the other's pointer. Button handlers leave
 * through EndModal, with 0 to play on, 1 to replay, or the id of a screen to open.
 */
#include "screens/matchday/highlights.h"

#include <cstdio>
#include <new>

#include "core/exception.h"
#include "frame/format.h"
#include "screens/common/screen_dialogs.h"
#include "toolkit/displaywnd.h"
#include "toolkit/drawcontext.h"
#include "toolkit/messagebox.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0), kFace(160, 160, 200);
const CGfxColour kFoul(0, 95, 0), kTaken(0, 0, 190), kRed(170, 0, 0), kGoal(255, 0, 0), kGrey(100, 100, 100);

// Takes a width and a height, whereas the four-number CGfxRect constructor used further down takes
// the right and bottom edges.
CGfxRect Box(int x, int y, int w, int h) { return CGfxRect::FromSize(x, y, w, h); }

// Codes 1..32.
const CHighlightsEventRule kRules[32] = {
    {"Foul by %s (%s)", kFoul, false, false, false, -1},
    {"Free kick taken by %s", kTaken, true, true, false, -1},
    {"Yellow card: %s (%s)", kFoul, false, false, false, -1},
    {"%s (%s) sent off", kRed, false, false, false, -1},
    {"%s (%s) sent off", kRed, false, false, false, -1},
    {"%s (%s), injured", kRed, false, false, false, -1},
    {"Goal by %s (%s)", kGoal, false, false, false, -1},
    {"Goal by %s (%s) (o.g.)", kGoal, false, false, false, -1},
    {"Penalty conceded by %s (%s)", kFoul, false, false, false, -1},
    {"Penalty taken by %s", kTaken, true, true, false, -1},
    {"%s (%s) offside", CGfxColour(82, 0, 0), false, false, false, -1},
    {"Corner to %s", kFoul, false, false, false, -1},
    {"Corner taken by %s", kTaken, true, true, false, -1},
    {"Ball cleared by %s (%s)", kGrey, true, true, false, -1},
    {"Shot saved by %s (%s)", kGrey, true, true, false, -1},
    {"Cross by %s (%s)", kGrey, false, true, false, -1},
    {"Good run by %s (%s)", kGrey, false, true, false, -1},
    {"Bad challenge by %s (%s)", kGrey, false, true, false, -1},
    {"Good defending by %s (%s)", kGrey, false, true, false, -1},
    {"Good tackle by %s (%s)", kGrey, false, true, false, -1},
    {"Shot by %s (%s)", kGrey, false, true, false, -1},
    {"Header by %s (%s)", kGrey, false, true, false, -1},
    {"   Shot was way off target", kGrey, true, false, false, -1},
    {"   Shot was just wide", kGrey, true, false, false, -1},
    {"   Shot was just over", kGrey, true, false, false, -1},
    {"   Shot hit crossbar", kGrey, true, true, false, -1},
    {"   Shot rebounded off the post", kGrey, true, true, false, -1},
    {"Halftime", kBlack, false, false, true, 2},
    {"End of the second half", kBlack, false, false, true, 3},
    {"End of first half of extra time", kBlack, false, false, true, 4},
    {"End of second half of extra time", kBlack, false, false, true, 5},
    {"Full time", kBlack, false, true, true, 6},
};

// Indexed by CHighlightsState::period, so the order is fixed. The first press of the play button
// moves period from 0 to 1, and event codes 28 to 32 move it to 2 to 6.
const char* const kPeriodTitles[7] = {"KICK OFF",
                                      "FIRST HALF",
                                      "SECOND HALF",
                                      "FIRST HALF EXTRA TIME",
                                      "SECOND HALF EXTRA TIME",
                                      "PENALTIES",
                                      "FULL TIME"};

// Owns the single kept state. The function-local static is constructed on first use, and
// everything else, the page's sink included, borrows the pointer.
std::unique_ptr<CHighlightsState>& Kept() {
    static std::unique_ptr<CHighlightsState> state;
    return state;
}

// Gives an empty string, not null, for team 0 or a team without a name, so the result can go
// straight into a %s.
const char* ClubShortName(uint16_t teamId) {
    const char* name = teamId ? g_world.GetTeamName(teamId) : nullptr;
    return name ? name : "";
}

// Team 0 and an unknown team count as not human managed.
bool HumanManaged(uint16_t teamId) {
    CTeam* team = teamId ? g_world.GetTeam(teamId) : nullptr;
    return team && team->HasHumanManager();
}

// Control ids: the club buttons carry the ids of the screens they open.
enum : int { kIdEventsBar = 200, kIdPlay = 100, kIdReplay = 101 };

const CEventMapEntry kEventsEntries[] = {
    {kEventBack, kIdEventsBar, kIdEventsBar, VD_EVENT_HANDLER(CHighlightsEventsWnd::OnScroll), 0},
    {kEventForward, kIdEventsBar, kIdEventsBar, VD_EVENT_HANDLER(CHighlightsEventsWnd::OnScroll), 0},
    {kEventPageBack, kIdEventsBar, kIdEventsBar, VD_EVENT_HANDLER(CHighlightsEventsWnd::OnScroll), 0},
    {kEventPageForward, kIdEventsBar, kIdEventsBar, VD_EVENT_HANDLER(CHighlightsEventsWnd::OnScroll), 0},
    {kEventThumb, kIdEventsBar, kIdEventsBar, VD_EVENT_HANDLER(CHighlightsEventsWnd::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kEventsMap = {CScreenWnd::RootEventMap(), kEventsEntries};

// The line-up entry spans kScreenLineUp to kScreenTactics, so one entry serves both buttons. The
// zero entry ends the table.
const CEventMapEntry kScreenEntries[] = {
    {kEventClick, kScreenContinue, kScreenContinue, VD_EVENT_HANDLER(CHighlightsScreen::OnContinue), 0},
    {kEventClick, kScreenStartMenu, kScreenStartMenu, VD_EVENT_HANDLER(CHighlightsScreen::OnExit), 0},
    {kEventClick, kScreenLineUp, kScreenTactics, VD_EVENT_HANDLER(CHighlightsScreen::OnClubButton), 0},
    {kEventClick, kScreenMarkings, kScreenMarkings, VD_EVENT_HANDLER(CHighlightsScreen::OnClubButton), 0},
    {kEventClick, kScreenStatistics, kScreenStatistics, VD_EVENT_HANDLER(CHighlightsScreen::OnClubButton), 0},
    {kEventClick, kIdPlay, kIdPlay, VD_EVENT_HANDLER(CHighlightsScreen::OnKickOff), 0},
    {kEventClick, kIdReplay, kIdReplay, VD_EVENT_HANDLER(CHighlightsScreen::OnReplay), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kScreenMap = {CScreenWnd::RootEventMap(), kScreenEntries};

}  // namespace

// Codes count from 1 and the array from 0: code 1 reads kRules[0] and code 32 reads kRules[31].
// AddEvent relies on the null to drop other codes.
const CHighlightsEventRule* HighlightsEventRule(int code) {
    return code >= 1 && code <= 32 ? &kRules[code - 1] : nullptr;
}

const char* HighlightsPeriodTitle(int period) {
    return period >= 0 && period <= 6 ? kPeriodTitles[period] : nullptr;
}

// ---- the kept state ----

CHighlightsState::~CHighlightsState() {
    // A screen can outlive its state, for example when a new match replaces the kept one. With a
    // null state its setters and Draw return early.
    if (screen) screen->state = nullptr;
    if (hidden && hidden != screen) hidden->state = nullptr;
}

// The page's sink tells whether the match is the same: if it is the kept state, that state is
// returned with its lines and score; otherwise a fresh one replaces it.
CHighlightsState* HighlightsStateFor(CMatchScreenPage& page) {
    std::unique_ptr<CHighlightsState>& kept = Kept();
    // The test of kept comes first because a page without a sink would otherwise match an empty
    // kept pointer, and the caller would get null.
    if (kept && page.sink == kept.get()) return kept.get();
    auto* fresh = new (std::nothrow) CHighlightsState;
    if (!fresh) throw CGFXException("", CGFXException::kOutOfMemory);
    // This destroys the previous match's state, so pointers to it or to its lines end here.
    kept.reset(fresh);
    // Without a current match both ids stay 0, which the rest of the code treats as no club: no
    // name, no crest and no club buttons for a manager.
    if (g_currentMatch) {
        fresh->teamIds[0] = g_currentMatch->homeTeamId;
        fresh->teamIds[1] = g_currentMatch->awayTeamId;
    }
    page.sink = fresh;
    return fresh;
}

void ResetHighlightsState() { Kept().reset(); }

void CHighlightsState::Hide() {
    // The screen pointer is cleared first, so calls from the match now just store their values. A
    // second Hide finds it null and returns, leaving hidden as it was.
    CHighlightsScreen* up = screen;
    screen = nullptr;
    if (!up) return;
    hidden = up;
    // The transition has to run before Destroy, while there is still a window to draw.
    up->RedrawWithTransition(2);
    up->Destroy();
}

void CHighlightsState::Reopen() {
    // Taking the pointer out first makes a second call do nothing. The screen's Reopen goes
    // through Build, which sets the state's screen pointer again, so live updates resume from
    // there.
    CHighlightsScreen* down = hidden;
    hidden = nullptr;
    if (down && !down->IsAlive()) down->Reopen();
}

void CHighlightsState::SetClock(int matchMinute, int periodMinute) {
    // Values are stored before the screen is told, because its setters take no value and read the
    // state.
    clockMinute = matchMinute;
    clockValue = periodMinute;
    if (screen) screen->SetClock(true);
}

void CHighlightsState::SetScore(int homeGoals, int awayGoals) {
    homeScore = homeGoals;
    awayScore = awayGoals;
    if (screen) screen->SetScore(true);
}

void CHighlightsState::SetPossession(int homePercent) {
    // Clamped so that the bar stays within its frame: -5 becomes 0 and 130 becomes 100.
    possession = homePercent < 0 ? 0 : homePercent > 100 ? 100 : homePercent;
    if (screen) screen->SetPossession(true);
}

void CHighlightsState::AddLine(int minute, const char* text, CGfxColour colour) {
    CHighlightsLine line;
    line.minute = minute;
    // Text goes through %s so that a percent sign in a name is not read as a format. Anything past
    // 255 characters is cut.
    std::snprintf(line.text, sizeof line.text, "%s", text);
    line.colour = colour;
    // A growing vector may move its lines. The list window holds a pointer to the vector, not to a
    // line, so it still finds them.
    lines.push_back(line);
    if (screen) screen->events.Refresh(true);
}

// Turns an event code into a commentary line and sets up the next stop: restartPending and
// replayAvailable decide which buttons ShowButtons makes, and period decides the title.
void CHighlightsState::AddEvent(int code, int side, int playerId) {
    const char* player = "";
    const char* club = "";
    // Player 0 means nobody, and both names stay empty. A side other than 1 counts as home.
    if (playerId) {
        const CPlayer* p = g_playerIndex.GetPlayer(uint32_t(playerId));
        player = p && p->shortName ? p->shortName : "";
        club = ClubShortName(teamIds[side == 1 ? 1 : 0]);
    }
    // Both flags start on and the rule can only turn them off. An unknown code leaves them on and
    // adds no line.
    replayAvailable = 1;
    restartPending = 1;
    const CHighlightsEventRule* rule = HighlightsEventRule(code);
    if (!rule) return;
    // Code 12 has one %s and it names the club, so it must not get the player first. Other formats
    // with fewer than two %s ignore the surplus arguments, which C allows. Code 31 gets text only
    // when period is 4.
    char text[256] = "";
    // The formats are the game's own; names only fill them.
    if (code == 12)
        std::snprintf(text, sizeof text, rule->format, club);
    else if (code == 31 && period != 4)
        text[0] = 0;
    else
        std::snprintf(text, sizeof text, rule->format, player, club);
    // A free kick taken (code 2) clears restartPending and keeps the replay. Halftime (code 28)
    // does the reverse, and full time (code 32) clears both.
    if (rule->noRestart) restartPending = 0;
    if (rule->noReplay) replayAvailable = 0;
    // This must follow the formatting above, since code 31 tests the period that was running
    // before the event.
    if (rule->period >= 0) period = rule->period;
    // Code 31 outside period 4 stops here: flags and period have changed, but no line is added.
    if (!text[0]) return;
    if (screen) screen->SetPeriodTitle(true);
    // Minute 0 leaves the MIN column blank. At minute 37 a goal shows 37, while the "Shot hit
    // crossbar" line shows none.
    AddLine(rule->noMinute ? 0 : clockMinute, text, rule->colour);
}

// ---- the event list ----

bool CHighlightsEventsWnd::Create(CControlWnd* parentWnd, const std::vector<CHighlightsLine>* list) {
    // Borrowed from the state, which must outlive this window's use of it. It is set before
    // creation so that Refresh and Draw can already read it.
    lines = list;
    if (!CScreenWnd::Create(parentWnd, Box(151, 231, 336, 208), "", 0, 0, kWhite, kBlack)) return false;
    SetFont("DerIdu12");
    const CGfxColour c(120, 140, 160);
    // A missing bar does not fail the window, as Refresh and Draw both test bar.IsAlive. Its
    // height of 168 equals the twelve rows of 14 that Draw paints.
    if (bar.Create(this, Box(318, 38, 16, 168), "", 0, kIdEventsBar, c, c)) {
        bar.Part(CScrollBarWnd::kForwardArrow).LoadStateImage("recursos\\iconos\\arrowdownoff.bmp", 0, 0, 50, 0);
        bar.Part(CScrollBarWnd::kForwardArrow).LoadStateImage("recursos\\iconos\\arrowdownon.bmp", 3, 0, 50, 0);
        bar.Part(CScrollBarWnd::kBackArrow).LoadStateImage("recursos\\iconos\\arrowupoff.bmp", 0, 0, 50, 0);
        bar.Part(CScrollBarWnd::kBackArrow).LoadStateImage("recursos\\iconos\\arrowupon.bmp", 3, 0, 50, 0);
    }
    Refresh(false);
    return true;
}

void CHighlightsEventsWnd::Refresh(bool now) {
    const int count = lines ? int(lines->size()) : 0;
    if (bar.IsAlive()) {
        // Runs after each added line, so a new line brings the list back to its end even if the
        // user had scrolled up.
        bar.SetRange(count, 12, 1, 12);
        bar.SetPosition(count - 1);
    }
    Redraw(now);
}

const CEventMap* CHighlightsEventsWnd::GetEventMap() const { return &kEventsMap; }

void CHighlightsEventsWnd::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), faceColour, 256);
    dc.FillRectColour(Box(2, 22, 36, 15), CGfxColour(24, 52, 99), 256);
    dc.FillRectColour(Box(38, 22, 296, 15), CGfxColour(57, 85, 132), 256);
    dc.FillRectColour(Box(2, 38, 36, 168), CGfxColour(206, 223, 247), 256);
    dc.FillRectColour(Box(38, 38, 279, 168), kWhite, 256);
    // With neither alignment flag set, text is centred in its rectangle.
    dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight);
    dc.SetTextColour(textColour);
    dc.DrawText("EVENTS", CGfxRect(0, 0, 337, 22), 256);
    dc.SelectFont("DerIdu10");
    dc.SetTextColour(CGfxColour(165, 203, 247));
    dc.DrawText("MIN", CGfxRect(2, 22, 38, 37), 256);
    dc.DrawText("COMMENT", CGfxRect(38, 22, 335, 37), 256);
    if (!lines) return;
    dc.SelectFont("DerIdu8");
    // Without a scroll bar the list shows its oldest lines, from 0.
    const int first = bar.IsAlive() ? bar.GetPosition() : 0;
    for (int k = 0; k < 12 && first + k < int(lines->size()); ++k) {
        const CHighlightsLine& line = (*lines)[size_t(first + k)];
        // Row 0 starts at 38 and row 11 at 192, ending at 206, the bottom edge of the white area.
        const int y = 38 + 14 * k;
        dc.SetTextColour(line.colour);
        // Cleared again for each row, because the comment text of the row before left the
        // left-align flag set.
        dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight);
        if (line.minute) {
            char minute[16];
            dc.DrawText(FormatUnsigned(minute, uint32_t(line.minute)), CGfxRect(2, y, 38, y + 14), 256);
        }
        dc.flags |= kStyleAlignLeft;
        dc.DrawText(line.text, CGfxRect(48, y, 317, y + 14), 256);
    }
}

// ---- the screen ----

CHighlightsScreen::~CHighlightsScreen() {
    // Each pointer is cleared only if it still names this screen, since another screen may have
    // taken its place in the state.
    if (state && state->screen == this) state->screen = nullptr;
    if (state && state->hidden == this) state->hidden = nullptr;
    Destroy();
}

const CEventMap* CHighlightsScreen::GetEventMap() const { return &kScreenMap; }

int CHighlightsScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    // The caller must pass a CMatchScreenPage and keep it alive as long as the screen, because
    // Resume, Reopen and Tick read it later.
    page = static_cast<CMatchScreenPage*>(data);
    if (!Build(parentWnd)) return 0;
    TraceStop();
    return 1;
}

void CHighlightsScreen::Reopen() {
    // Uses the page remembered from Open, so a screen that was never opened fails in Build and
    // nothing is drawn.
    if (!g_displayWnd || !Build(g_displayWnd)) return;
    RedrawWithTransition(2);
    g_displayWnd->Present();
    RedrawWithTransition(4);
}

// Shared by Open and Reopen. It holds no match values of its own: the controls start empty and the
// setters at the end fill them from the state.
bool CHighlightsScreen::Build(CControlWnd* parentWnd) {
    if (!page || !g_currentMatch) return false;
    CTeam* home = g_world.GetTeam(g_currentMatch->homeTeamId);
    if (!Create(parentWnd, kId, home)) return false;
    // Attached only once the window exists, so a failed Create leaves the state without a screen.
    state = HighlightsStateFor(*page);
    state->screen = this;
    if (page->afterView) state->buttonsEnabled = 1;

    clock.Create(this, Box(279, 19, 82, 26), "", kStyleTransparent, 0, kWhite, CGfxColour::Inherit());
    clock.SetFont("Digital");
    periodTitle.Create(this, Box(100, 70, 440, 15), "", kStyleTransparent, 0, kWhite, CGfxColour::Inherit());
    periodTitle.SetFont("DerIdu12");
    // Throughout this class index 0 is the home club on the left and 1 the away club on the right.
    for (int s = 0; s < 2; ++s) {
        score[s].Create(this, Box(s ? 321 : 260, 99, 59, 35), "", kStyleStyledText, 0, kWhite, CGfxColour(0, 0, 132));
        score[s].SetFont("DerIdu18");
        percent[s].Create(this, Box(s ? 518 : 60, 185, 67, 17), "", kStyleTransparent | kStyleStyledText, 0, CGfxColour(181, 203, 222),
                          CGfxColour::Inherit());
        percent[s].SetFont("DerIdu14");
    }
    // The two bars and the marker start with empty rectangles; SetPossession below places them.
    bar[0].Create(this, CGfxRect(0, 0, 0, 0), "", 0, 0, kWhite, CGfxColour(82, 0, 0));
    bar[1].Create(this, CGfxRect(0, 0, 0, 0), "", 0, 0, kWhite, CGfxColour(0, 60, 0));
    marker.Create(this, CGfxRect(0, 0, 0, 0), "", kStyleTransparent, 0, kWhite, CGfxColour::Inherit());
    marker.LoadStateImage("RECURSOS\\ICONOS\\HIGHLIGHTS\\flecha.bmp", 0, 16, 50, 0);

    // Needs the state attached above, since the list reads its lines directly.
    events.Create(this, &state->lines);

    clockRight = false;  // the clock made anew is centred until minute 100
    SetClock(false);
    SetScore(true);
    SetPossession(false);
    SetPeriodTitle(false);
    ShowButtons(state->buttonsEnabled != 0);

    SetFont("DerIdu12");
    style |= kStyleStyledText;
    return true;
}

void CHighlightsScreen::TraceStop() const {
    // Play stands still until a click (not a pass between two stretches).
    if (page && page->show && state) TraceShown(state->period == 6 ? "955 full time" : "955");
}

void CHighlightsScreen::Show() {
    // Between two stretches of play the screen comes back without its wipe.
    if (page && !page->show) {
        Redraw(true);
        return;
    }
    CGameScreen::Show();
}

void CHighlightsScreen::Resume() {
    // Both are left over from the last run: passes would make Tick end the loop too early, and
    // nextArgument would still hold the side of the last club button.
    passes = 0;
    nextArgument = 0;
    if (!page || !state) return;
    if (page->afterView) state->buttonsEnabled = 1;
    // In a pass the buttons stay disabled; a stop shows them as the match left them.
    if (page->show || page->afterView) ShowButtons(state->buttonsEnabled != 0);
    if (page->show) CGameScreen::Show();
    TraceStop();
}

// Counts only while the page sets roundLimit. The first tick makes passes 1 and the second ends
// the loop with 0, the same result as the play button gives.
void CHighlightsScreen::Tick() {
    // One pass of the loop between two stretches of play.
    if (page && page->roundLimit && ++passes >= 2) EndModal(0);
}

void CHighlightsScreen::SetClock(bool now) {
    if (!state) return;
    char text[32];
    // Minute 7 gives "07:00" and minute 104 gives "104:00"; a negative minute shows as 00. The
    // seconds are fixed text.
    std::snprintf(text, sizeof text, "%02u:00", unsigned(state->clockMinute < 0 ? 0 : state->clockMinute));
    // Three digits switch the clock to right alignment. The flag makes this happen once per built
    // control, and the style is set before the caption so that the caption is drawn with it.
    if (state->clockMinute >= 100 && !clockRight) {
        clockRight = true;
        clock.style |= kStyleAlignRight;
    }
    clock.SetCaption(text, now);
}

void CHighlightsScreen::SetScore(bool now) {
    if (!state) return;
    char text[16];
    // The cast makes a negative score show as a huge number, so goals must be 0 or more.
    score[0].SetCaption(FormatUnsigned(text, uint32_t(state->homeScore)), now);
    score[1].SetCaption(FormatUnsigned(text, uint32_t(state->awayScore)), now);
}

void CHighlightsScreen::SetPossession(bool now) {
    if (!state) return;
    const int p = state->possession;
    // 327 is the width of the whole bar, from 156 to 483. At 50 percent c is 163: home fills 156
    // to 319, away 319 to 483, and the marker spans 313 to 325, centred on the border.
    const int c = p * 327 / 100;
    bar[0].MoveTo(CGfxRect(156, 184, 156 + c, 203), now);
    bar[1].MoveTo(CGfxRect(156 + c, 184, 483, 203), now);
    marker.MoveTo(CGfxRect(150 + c, 179, 162 + c, 209), now);
    char text[16];
    std::snprintf(text, sizeof text, "%d %%", p);
    percent[0].SetCaption(text, now);
    // Derived from the home share, so the two captions add up to 100.
    std::snprintf(text, sizeof text, "%d %%", 100 - p);
    percent[1].SetCaption(text, now);
}

void CHighlightsScreen::SetPeriodTitle(bool now) {
    const char* title = state ? HighlightsPeriodTitle(state->period) : nullptr;
    // A period outside 0 to 6 leaves the old title standing.
    if (title) periodTitle.SetCaption(title, now);
}

// Makes the whole set of buttons anew from the state's flags. Passing false removes all but the
// bottom one.
void CHighlightsScreen::ShowButtons(bool enabled) {
    if (!state) return;
    // Remembered so that Build and Resume can bring back the same set.
    state->buttonsEnabled = enabled ? 1 : 0;
    // After a cross (code 16) the stop offers CONTINUE and REPLAY but no club buttons. After
    // halftime it offers KICK OFF and the club buttons but no REPLAY.
    const bool changes = enabled && state->restartPending;
    const bool finished = enabled && state->period == 6;
    const bool resume = enabled && !finished;
    const bool replay = enabled && state->replayAvailable;

    // The same members are reused on each call, so the old window goes before a new one is
    // created, here and for the buttons below.
    bottomButton.Destroy();
    // When the buttons are disabled finished is false as well, so EXIT is made even then; CONTINUE
    // replaces it at full time.
    if (finished) {
        bottomButton.Create(this, Box(508, 445, 112, 27), "CONTINUE", 0, kScreenContinue, kWhite, kFace);
    } else if (bottomButton.CIconButtonWnd::Create(this, Box(508, 445, 112, 27), "EXIT", 0, kScreenStartMenu, kWhite, kFace)) {
        bottomButton.LoadStateImage("recursos\\iconos\\salir00.bmp", 0, 0, 50, 0);
        bottomButton.LoadStateImage("recursos\\iconos\\salir.gif", 1, 0, 50, 0);
    }
    playButton.Destroy();
    if (resume && playButton.Create(this, Box(265, 445, 112, 25), state->restartPending ? "KICK OFF" : "CONTINUE", 0,
                                    kIdPlay, CGfxColour(255, 223, 0), kFace)) {
        playButton.LoadStateImage("RECURSOS\\ICONOS\\HIGHLIGHTS\\kickoff00.bmp", 0, 0, 50, 0);
        playButton.LoadStateImage("RECURSOS\\ICONOS\\HIGHLIGHTS\\kickoff.gif", 1, 0, 50, 0);
    }
    replayButton.Destroy();
    if (replay && replayButton.Create(this, Box(20, 445, 112, 25), "REPLAY", 0, kIdReplay, CGfxColour(255, 0, 0), kFace)) {
        replayButton.LoadStateImage("RECURSOS\\ICONOS\\HIGHLIGHTS\\replay00.bmp", 0, 0, 50, 0);
        replayButton.LoadStateImage("RECURSOS\\ICONOS\\HIGHLIGHTS\\replay.gif", 1, 0, 50, 0);
    }
    for (int s = 0; s < 2; ++s) {
        const int x = s ? 496 : 16;
        lineUp[s].Destroy();
        tactics[s].Destroy();
        markings[s].Destroy();
        statistics[s].Destroy();
        // Line-up, tactics and man-to-man need a human manager and are withheld during penalties
        // (period 5). Statistics has neither condition and appears for both clubs.
        if (HumanManaged(state->teamIds[s]) && changes && state->period != 5) {
            if (lineUp[s].Create(this, Box(x, 231, 128, 29), "LINE-UP", 0, kScreenLineUp, CGfxColour(215, 190, 220), kFace))
                lineUp[s].LoadStateImage("recursos\\iconos\\tacticas\\ali.bmp", 0, 0, 50, 0);
            if (tactics[s].Create(this, Box(x, 285, 128, 29), "TACTICS", 0, kScreenTactics, CGfxColour(170, 193, 255), kFace))
                tactics[s].LoadStateImage("recursos\\iconos\\tacticas\\equipo.bmp", 0, 0, 50, 0);
            if (markings[s].Create(this, Box(x, 339, 128, 29), "MAN-TO-MAN", 0, kScreenMarkings, CGfxColour(255, 223, 0), kFace))
                markings[s].LoadStateImage("img\\opciones\\ico_marcajes.bmp", 0, 0, 50, 0);
        }
        if (changes) statistics[s].Create(this, Box(x, 393, 128, 29), "STATISTICS", 0, kScreenStatistics, CGfxColour(42, 159, 255), kFace);
        // The side travels with the button, and OnClubButton reads it back to tell which club was
        // meant.
        lineUp[s].dataWord = tactics[s].dataWord = markings[s].dataWord = statistics[s].dataWord = s;
    }
}

void CHighlightsScreen::OnExit(CControlWnd*) {
    // Any answer but yes leaves the loop running and the screen up.
    if (ShowMessageBox(g_displayWnd, g_displayCaption, "Do you want to leave the championship ?", 0x1006) == kMsgYes)
        EndModal(kScreenStartMenu);
}

void CHighlightsScreen::OnKickOff(CControlWnd*) {
    if (!state) return;
    // Just the first press of a match finds period 0, so the "Kick Off" line is added once. Later
    // presses go straight on.
    if (state->period == 0) {
        state->period = 1;
        SetPeriodTitle(true);
        state->AddLine(0, "Kick Off", kBlack);
    }
    ShowButtons(false);
    // These are the defaults for the next stop: if no event changes them, it offers REPLAY and
    // CONTINUE. ShowButtons(false) does not depend on them, so setting them after it is fine.
    state->replayAvailable = 1;
    state->restartPending = 0;
    Redraw(false);
    EndModal(0);
}

void CHighlightsScreen::OnClubButton(CControlWnd* control) {
    if (!control) return;
    // Set before the loop ends, because the control's id alone names the screen and not the club.
    nextArgument = int32_t(control->dataWord);
    EndModal(control->controlId);
}

void CHighlightsScreen::Draw(CDrawContext& dc) {
    // The base class paints first; names, caption and crests go on top of it.
    CGameScreen::Draw(dc);
    if (!state) return;
    dc.SelectFont("DerIdu18");
    dc.SetTextColour(kWhite);
    dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight);
    dc.DrawText(ClubShortName(state->teamIds[0]), CGfxRect(58, 98, 260, 135), 256);
    dc.DrawText(ClubShortName(state->teamIds[1]), CGfxRect(379, 98, 581, 135), 256);
    dc.SelectFont("DerIdu8");
    dc.DrawTextPlain("POSSESSION PERCENTAGE", CGfxRect(225, 157, 414, 168), 256);
    for (int s = 0; s < 2; ++s) {
        // A club without an id, a handle or a loaded crest is skipped, and its name is still drawn
        // above.
        CTeamHandle* handle = state->teamIds[s] ? g_world.GetTeamHandle(state->teamIds[s]) : nullptr;
        const CSurface* crest = handle ? handle->GetSmallCrest() : nullptr;
        if (crest && crest->HasPixels())
            dc.DrawSprite(16, 64, 255, CGfxRect::FromPointSize({s ? 580 : 13, 85}, crest->Size()), *crest, nullptr,
                          {0, 0}, 256);
    }
    if (g_currentMatchOptions && g_currentMatchOptions->mode == 3) {
        dc.FillRectColour(CGfxRect(0, 19, 200, 45), kWhite, 20);
        dc.SelectFont("DerIdu10");
        dc.DrawText("F1 - activates team changes", CGfxRect(0, 19, 200, 45), 256);
    }
}
