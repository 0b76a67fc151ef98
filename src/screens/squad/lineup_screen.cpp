// The line-up screen: swaps, substitutions, the exit checks and the card.
#include "screens/squad/lineup_screen.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "competitions/competition.h"
#include "core/exception.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/common/playerdialogs.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "world/gameglobals.h"
#include "world/player.h"
#include "world/playerlinks.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// File-local colours used by the controls and headings below; kInherit is passed wherever a
// control gets no text or face colour of its own.
const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);
const CGfxColour kYellow(255, 255, 0);
const CGfxColour kLilac(160, 160, 200);
const CGfxColour kInherit = CGfxColour::Inherit();

// Control ids; TRAINING and INJURIES carry the ids of the screens they open.
enum : int {
    kScreenTraining = 932, kScreenInjuries = 933, kIdParameters = 300, kIdRating = 301, kIdScrollBar = 305,
    kIdUndo = 600, kIdArrow = 105,
};
constexpr int kStarterRow = CLineUpScreen::kStarterRow, kBenchRow = CLineUpScreen::kBenchRow,
              kReserveRow = CLineUpScreen::kReserveRow, kNumberOffset = CLineUpScreen::kNumberOffset;

// Both ends of an id range are included, which is why a single control repeats its id. The click
// ranges for starters, bench and reserves share one handler, since OnRowClick finds the row by
// address and not by id. Enter and leave use one wide range from the first starter to the last
// reserve, and RowIndexOf drops any control in it that is not a row. The all-zero entry ends the
// table.
const CEventMapEntry kEntries[] = {
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CLineUpScreen::OnLeave), 0},
    {kEventClick, kScreenTactics, kScreenTactics, VD_EVENT_HANDLER(CLineUpScreen::OnLeave), 0},
    {kEventClick, kScreenTraining, kScreenInjuries, VD_EVENT_HANDLER(CLineUpScreen::OnLeave), 0},
    {kEventClick, kScreenStatistics, kScreenStatistics, VD_EVENT_HANDLER(CLineUpScreen::OnLeave), 0},
    {kEventClick, kIdParameters, kIdParameters, VD_EVENT_HANDLER(CLineUpScreen::OnParameters), 0},
    {kEventClick, kIdRating, kIdRating, VD_EVENT_HANDLER(CLineUpScreen::OnRating), 0},
    {kEventClick, kStarterRow, kStarterRow + 11, VD_EVENT_HANDLER(CLineUpScreen::OnRowClick), 0},
    {kEventClick, kBenchRow, kBenchRow + 9, VD_EVENT_HANDLER(CLineUpScreen::OnRowClick), 0},
    {kEventClick, kReserveRow, kReserveRow + 9, VD_EVENT_HANDLER(CLineUpScreen::OnRowClick), 0},
    {kEventClick, kIdUndo, kIdUndo, VD_EVENT_HANDLER(CLineUpScreen::OnUndo), 0},
    {kEventClick, kStarterRow + kNumberOffset, kStarterRow + kNumberOffset + 11, VD_EVENT_HANDLER(CLineUpScreen::OnNumberClick), 0},
    {kEventClick, kBenchRow + kNumberOffset, kBenchRow + kNumberOffset + 9, VD_EVENT_HANDLER(CLineUpScreen::OnNumberClick), 0},
    {kEventClick, kReserveRow + kNumberOffset, kReserveRow + kNumberOffset + 9, VD_EVENT_HANDLER(CLineUpScreen::OnNumberClick), 0},
    {kEventBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CLineUpScreen::OnScroll), 0},
    {kEventForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CLineUpScreen::OnScroll), 0},
    {kEventPageBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CLineUpScreen::OnScroll), 0},
    {kEventPageForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CLineUpScreen::OnScroll), 0},
    {kEventThumb, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CLineUpScreen::OnScroll), 0},
    {kEventEnter, kStarterRow, kReserveRow + 9, VD_EVENT_HANDLER(CLineUpScreen::OnRowEnter), 0},
    {kEventLeave, kStarterRow, kReserveRow + 9, VD_EVENT_HANDLER(CLineUpScreen::OnRowLeave), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CGameScreen::RootEventMap(), kEntries};

// Open uses these by index, so the order matters: 0 to 2 are the plain number cards for starters,
// bench and reserves, 3 to 5 their lit versions, 6 and 7 the green attack and defence markers, 8
// and 9 the white ones.
const char* const kImages[10] = {"fichatit", "fichaconv", "fichanoconv", "fichatit2", "fichaconv2",
                                 "fichanoconv2", "averde", "dverde", "ablanco", "dblanco"};

// Used only when there is no current competition to supply its own wording; see CanSwap.
const char* const kNonEuMessage =
    "Your team already has aligned four players from outside the EU,\nwhich is the maximum allowed. You can not "
    "align more.";

void Notice(const char* text) { ShowMessageBox(g_displayWnd, "VARDOLIN 98", text, 0x1001); }

// Bench and reserve rows are created only for numbers that have a holder, so callers may pass a
// control that does not exist; it is skipped here. A control already in the wanted state is left
// alone, which also saves its redraw.
void SetEnabled(CControlWnd& c, bool on, bool redraw) {
    if (c.IsAlive() && c.IsEnabled() != on) c.Enable(on, redraw);
}

// Tactic space to the 148 x 88 mini-pitch (signed, truncated).
int PitchX(int32_t v) { return int(v * 148 / 318); }
// Multiplying before dividing keeps the precision: 99 gives 99 * 88 / 198 = 44. Negative values
// truncate towards zero, so -5 gives -2 and not -3.
int PitchY(int32_t v) { return int(v * 88 / 198); }

void Heading(CDrawContext& dc, const char* text, int left, int top, int right, int bottom, CGfxColour c) {
    dc.SetTextColour(c);
    dc.DrawText(text, CGfxRect(left, top, right, bottom), 256);
}

}  // namespace

// ---- list and card ----

void CLineUpListWnd::Draw(CDrawContext& dc) {
    // The layout below depends on benchSize, so nothing is painted until Open has stored it and
    // set ready.
    if (!ready) return;
    CPlayerIconsWnd::Draw(dc);
    if (CSurface* ball = GetStateImage(0); ball && ball->HasPixels()) {
        // One ball stands beside each of the two lower headings. The second moves down 16 pixels
        // per bench row: with a bench of 5 it is drawn at y = 300, next to the RESERVES heading at
        // 306.
        for (const int y : {198, 220 + 16 * benchSize})
            dc.DrawSprite(16, 0, 0, CGfxRect::FromPointSize({84, y}, ball->Size()), *ball, nullptr, {0, 0}, 256);
    }
    const CGfxColour bars(100, 100, 140);
    Heading(dc, "N.", 25, 5, 48, 17, CGfxColour(0, 0, 128));
    Heading(dc, "EN", 166, 5, 191, 17, CGfxColour(150, 0, 0));
    Heading(dc, "SP", 191, 5, 216, 17, bars);
    Heading(dc, "ST", 216, 5, 241, 17, bars);
    Heading(dc, "AG", 240, 5, 265, 17, bars);
    Heading(dc, "QU", 266, 5, 291, 17, bars);
    Heading(dc, "FI", 293, 5, 318, 17, CGfxColour(42, 95, 170));
    Heading(dc, "MO", 317, 5, 342, 17, CGfxColour(80, 110, 5));
    Heading(dc, "AV", 342, 5, 367, 17, CGfxColour(212, 95, 0));
    Heading(dc, "ROL", 364, 5, 396, 17, kBlack);
    Heading(dc, "PLAYER", 63, 5, 151, 17, kBlack);
    Heading(dc, "POS", 394, 5, 428, 17, CGfxColour(128, 128, 128));
    Heading(dc, "SUBSTITUTES", 103, 204, 341, 216, kBlack);
    Heading(dc, "RESERVES", 104, 226 + 16 * benchSize, 372, 238 + 16 * benchSize, kBlack);
}

// Fills the lower part of the card after the base class has painted the player: a black bar at y =
// 89 and the pitch picture right under it at 93. The zone and the tactic markers are not painted
// here; they are child windows placed over the picture by Open.
void CLineUpCardWnd::Draw(CDrawContext& dc) {
    CPlayerCardWnd::Draw(dc);
    dc.FillRectColour(CGfxRect::FromSize(2, 89, Width() - 4, 4), kBlack, 256);
    if (CSurface* pitch = GetStateImage(0); pitch && pitch->HasPixels())
        dc.Blit(CGfxRect::FromPointSize({2, 93}, pitch->Size()), *pitch, 0, 0);
}

// ---- the screen ----

CLineUpScreen::~CLineUpScreen() { Destroy(); }

const CEventMap* CLineUpScreen::GetEventMap() const { return &kMap; }

// The clamp keeps bench rows inside their share of the row array and keeps reserveRows, which is
// kMaxBench less this value, from going negative. Without a match the bench has 5 places.
int CLineUpScreen::BenchSizeOf(const CMatch* match) {
    return match ? std::clamp(int(match->substitutesNamed), 0, kMaxBench) : 5;
}

// A player's place is his squad number: 1 to 11 start, the next benchSize numbers are the bench,
// and the rest are reserves. Numbers outside 1 to 255 have no holder and give null, so callers can
// run past the end of the squad.
CPlayer* CLineUpScreen::Holder(int n) const { return n > 0 && n < 256 ? Club()->FindPlayerBySquadNumber(uint32_t(n)) : nullptr; }

// A player without a statistics record for the current match counts as not having played, as does
// everyone when there is no match.
bool CLineUpScreen::PlayedThisMatch(const CPlayer* p) const {
    if (!p || !g_currentMatch) return false;
    const CMatchPlayerStats* s = g_currentMatch->FindPlayerStats(p->id);
    return s && s->appearances != 0;
}

// Tells whether a bench row may be clicked. Outside a match any player will do. During one there
// must be a substitution left, his status must be 0 and he must not have appeared yet, which also
// keeps out a player who was already taken off.
bool CLineUpScreen::BenchRowOpen(const CPlayer* p) const {
    if (!p) return false;
    if (!InMatch()) return true;
    return substitutionsLeft != 0 && p->GetStatus() == 0 && !PlayedThisMatch(p);
}

// The index found here is also the index into numbers, and for the first 11 rows into the tactic
// positions and the markers. Rows 0 to 10 are starters, the bench starts at 11 and the reserves
// start at 20 whatever the bench size.
int CLineUpScreen::RowIndexOf(const CControlWnd* control) const {
    for (int k = 0; k < kRows; ++k)
        if (control == &rows[k]) return k;
    return -1;
}

// Builds the screen from the squad numbers as they stand and returns 0 as soon as a required
// control cannot be made. It also records the starting state, substitutionsAtOpening and the
// snapshot of who held each starting and bench number, which OnUndo restores and WriteBack
// compares against.
int CLineUpScreen::Open(CControlWnd* parentWnd, void* data, int32_t arg) {
    if (!Create(parentWnd, kId, data)) return 0;
    CTeam* club = Club();
    if (!club) return 0;
    argument = arg;
    nextArgument = arg;
    const bool home = !g_currentMatch || g_currentMatch->homeTeamId == club->teamId;
    if (InMatch() && g_currentMatch)
        substitutionsLeft = home ? g_currentMatch->homeSubstitutionsLeft : g_currentMatch->awaySubstitutionsLeft;
    // OnUndo goes back to this count, so it must be taken before any swap can lower
    // substitutionsLeft.
    substitutionsAtOpening = substitutionsLeft;
    benchSize = BenchSizeOf(g_currentMatch);
    // Bench and reserves share kMaxBench rows: each extra bench place takes one visible reserve
    // row away.
    reserveRows = kMaxBench - benchSize;
    SetFont("DerIdu10");
    SetHelpPage("KALDEXA\\kx5malin.htm");

    ratingPanel.LoadStars("RECURSOS\\iconos\\stareqon.bmp", "RECURSOS\\iconos\\stareqon-off.bmp");
    card.LoadStars("RECURSOS\\iconos\\starparon.bmp", "RECURSOS\\iconos\\starparon-off.bmp");
    char path[96];
    // Loaded before the rows are built, because the number cards and markers are given the
    // addresses of these surfaces.
    for (int k = 0; k < 10; ++k) {
        std::snprintf(path, sizeof path, "recursos\\iconos\\alineacion\\%s.bmp", kImages[k]);
        images[k].LoadImage(path, 0, -1);
    }

    if (!caption.Create(this, CGfxRect::FromSize(150, 16, 297, 27), "LINE-UP", kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack)) return 0;
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    const CGfxColour iconText(85, 159, 255);
    // TRAINING, INJURIES and STATISTICS exist only outside a match. During a match UNDO stands in
    // the place of the first of them, so OnUndo can only be reached then.
    if (!InMatch()) {
        const struct {
            CIconButtonWnd& button;
            int y, id;
            const char* text;
            const char* icon;
        } icons[3] = {{trainingButton, 350, kScreenTraining, "TRAINING", "entre"},
                      {injuriesButton, 380, kScreenInjuries, "INJURIES", "lesio"},
                      {statisticsButton, 410, kScreenStatistics, "STATISTICS", "estad"}};
        for (const auto& b : icons) {
            if (!b.button.Create(this, CGfxRect::FromSize(478, b.y, 152, 25), b.text, kStyleAlignRight, b.id, iconText, kLilac))
                return 0;
            b.button.SetFont("DerIdu8");
            std::snprintf(path, sizeof path, "recursos\\iconos\\alineacion\\%s.bmp", b.icon);
            b.button.LoadStateImage(path, 0, 0, 50, 0);
        }
    } else if (!undoButton.Create(this, CGfxRect::FromSize(478, 350, 152, 25), "UNDO", 0, kIdUndo, kYellow, kLilac)) {
        return 0;
    }
    if (!tacticsButton.Create(this, CGfxRect::FromSize(478, 442, 72, 25), "TACTICS", 0, kScreenTactics, kYellow, kLilac) ||
        !returnButton.Create(this, CGfxRect::FromSize(558, 442, 72, 25), "RETURN", 0, kScreenManagerMenu, kYellow, kLilac) ||
        !parametersButton.Create(this, CGfxRect::FromSize(487, 69, 134, 21), "PARAMETERS", kStyleRadio | kStyleToggle, kIdParameters, kYellow,
                                 kLilac) ||
        !ratingButton.Create(this, CGfxRect::FromSize(487, 93, 134, 21), "RATING", kStyleRadio, kIdRating, kYellow, kLilac))
        return 0;
    (g_showParameters ? parametersButton : ratingButton).SetChecked(true);
    // The two heights must match those in OnParameters and OnRating, which move the arrow between
    // the same places: 71 beside PARAMETERS and 95 beside RATING.
    if (!arrow.Create(this, CGfxRect::FromSize(471, g_showParameters ? 71 : 95, 9, 17), "", kStyleTransparent, kIdArrow, kInherit,
                      kInherit))
        return 0;
    arrow.LoadStateImage("recursos\\iconos\\alineacion\\flecha.bmp", 0, 32, 50, 0);
    matchLabel.Create(this, 0);
    dateLabel.Create(this, 447, 0);
    banner.Create(this, int16_t(club->teamId));

    if (!ratingPanel.Create(this, CGfxRect::FromSize(477, 119, 154, 32), "", kStyleTransparent, 0, kInherit, kInherit)) return 0;
    ratingPanel.SetFont("DerIdu10");
    ratingPanel.SetTeam(club);
    if (CTeamHandle* handle = g_world.GetTeamHandle(club->teamId))
        if (CSurface* crest = handle->GetTinyCrest()) ratingPanel.SetStateImage(crest, 0, 0, 50, 0);
    if (!card.Create(this, CGfxRect::FromSize(476, 155, 156, 187), "", 0, 0, kInherit, kInherit)) return 0;
    card.SetFont("DerIdu10");
    card.LoadStateImage("recursos\\iconos\\alineacion\\campo.bmp", 0, 0, 50, 0);
    card.SetPlayer(nullptr);
    card.painted = 1;
    if (!list.Create(this, CGfxRect(7, 67, 465, 467))) return 0;
    list.SetFont("DerIdu10");
    list.LoadStateImage("recursos\\iconos\\alineacion\\balon.bmp", 0, 0, 50, 0);
    // Set before ready, because the list's Draw computes its lower headings from it.
    list.benchSize = benchSize;
    list.ready = 1;
    // The pitch is a child of the card, and the zone and markers are children of the pitch, so the
    // results of PitchX and PitchY can be used directly as their positions. The zone has an empty
    // rectangle until OnRowEnter gives it one.
    if (!miniPitch.Create(&card, CGfxRect::FromSize(6, 96, 148, 88), "", kStyleTransparent, 0, kInherit, kInherit)) return 0;
    if (!zone.Create(&miniPitch, CGfxRect(0, 0, 0, 0), "", kStyleTransparent, 0, kInherit, kInherit)) return 0;
    zone.SetMode(0);

    // Creates row k as a child of the list and hands it its player, who may be null for a starting
    // place nobody holds. A false result makes Open fail.
    auto makeRow = [&](int k, const CGfxRect& r, int id, CGfxColour text, CGfxColour face, CPlayer* p) {
        CLineUpRowWnd& row = rows[k];
        if (!row.Create(&list, r, "", kStyleHoverColours, id, text, face)) return false;
        row.SetFont("DerIdu8");
        row.SetPlayer(p);
        row.fresh = 1;
        row.painted = 1;  // the rows show their players at once
        return true;
    };
    // Number card k belongs to row k, and OnNumberClick relies on that pairing. The plain picture
    // serves state 0 and the lit one states 1 and 3.
    auto makeNumber = [&](int k, const CGfxRect& r, int id, int plain, int lit) {
        CButtonWnd& b = numbers[k];
        if (!b.Create(&list, r, "", 0, id, kWhite, kWhite)) return false;
        b.SetStateImage(&images[plain], 0, 0, 50, 0);
        b.SetStateImage(&images[lit], 1, 0, 50, 0);
        b.SetStateImage(&images[lit], 3, 0, 50, 0);
        b.stateLevels[3] = 128;
        return true;
    };
    // All 11 starter rows are made even when nobody holds the number, so code that works on rows 0
    // to 10 always finds them. Rows are 16 pixels apart: the first is at y = 19 and the last at
    // 179.
    for (int i = 0; i < 11; ++i) {
        const int y = 21 + 16 * i;
        CPlayer* p = Holder(i + 1);
        snapshot[i] = p;
        if (!makeRow(i, CGfxRect::FromSize(21, y - 2, 411, 16), kStarterRow + i, CGfxColour(128, 128, 128),
                     CGfxColour(247, 243, 247), p) ||
            !makeNumber(i, CGfxRect::FromSize(5, y, 15, 13), kStarterRow + kNumberOffset + i, 0, 3))
            return 0;
        // Replaces the face colour just passed to makeRow with the one for the tactic position.
        SetStarterRowColour(i);
        const CTacticPosition& t = club->tactic[i];
        struct Marker {
            CControlWnd& c;
            int32_t x, y;
            int white, green;
        } markers[2] = {{attackMarkers[i], t.v[CTacticPosition::kAttackX], t.v[CTacticPosition::kAttackY], 8, 6},
                        {defenceMarkers[i], t.v[CTacticPosition::kDefenceX], t.v[CTacticPosition::kDefenceY], 9, 7}};
        for (const Marker& m : markers) {
            if (!m.c.Create(&miniPitch, CGfxRect::FromSize(PitchX(m.x), PitchY(m.y), 10, 10), "", kStyleTransparent, 0, kInherit,
                            kInherit))
                return 0;
            m.c.SetStateImage(&images[m.white], 0, 0, 50, 0);
            m.c.SetStateImage(&images[m.green], 4, 16, 50, 0);
            m.c.stateLevels[4] = 256;
            // Markers start disabled; OnRowEnter enables the pair of the starter under the pointer
            // and OnRowLeave disables it again.
            m.c.Enable(false, false);
        }
    }
    // Bench and reserve rows, with their number cards, stand only where a
    // player holds the number.
    for (int i = 0; i < benchSize; ++i) {
        CPlayer* p = Holder(12 + i);
        // Stored even when null: WriteBack skips an empty entry and OnUndo leaves its row without
        // a player.
        snapshot[11 + i] = p;
        if (!p) continue;
        if (!makeRow(11 + i, CGfxRect::FromSize(21, 218 + 16 * i, 411, 16), kBenchRow + i, CGfxColour(120, 120, 160),
                     CGfxColour(212, 223, 255), p) ||
            !makeNumber(11 + i, CGfxRect::FromSize(5, 220 + 16 * i, 15, 13), kBenchRow + kNumberOffset + i, 1, 4))
            return 0;
        if (!BenchRowOpen(p)) rows[11 + i].Enable(false, false);
    }
    // The first reserve row follows the bench and its heading. With a bench of 5 the bench rows
    // end at 218 + 80 = 298, the heading takes 306 to 318 and the reserves start at 20 * 16 = 320.
    const int top = (benchSize + 15) * 16;
    const CGfxColour barColour(120, 140, 160);
    // The minimum of 39 keeps the bar usable with few reserve rows: 2 rows would give only 30,
    // while 4 give 62. The screen still opens if the bar cannot be made.
    if (scrollBar.Create(&list, CGfxRect::FromSize(436, top + 1, 16, std::max(39, reserveRows * 16 - 2)), "", 0, kIdScrollBar,
                         barColour, barColour)) {
        CScrollBarPartWnd& back = scrollBar.Part(CScrollBarWnd::kBackArrow);
        back.LoadStateImage("recursos\\iconos\\arrowupoff.bmp", 0, 0, 50, 0);
        back.LoadStateImage("recursos\\iconos\\arrowupon.bmp", 3, 0, 50, -1);
        CScrollBarPartWnd& forward = scrollBar.Part(CScrollBarWnd::kForwardArrow);
        forward.LoadStateImage("recursos\\iconos\\arrowdownoff.bmp", 0, 0, 50, 0);
        forward.LoadStateImage("recursos\\iconos\\arrowdownon.bmp", 3, 0, 50, -1);
    }
    // The first value is the number of players beyond line-up and bench: a squad of 25 with a
    // bench of 5 gives 9. A squad too small to have reserves gives 0 and not a negative range.
    scrollBar.SetRange(std::max(0, int(club->squadCount) - 11 - benchSize), reserveRows, 1, reserveRows);
    for (int i = 0; i < reserveRows; ++i) {
        const int y = top + 16 * i;
        // Same numbering as FillReserves at scroll position 0: with a bench of 5 the first reserve
        // holds number 17.
        CPlayer* p = Holder(benchSize + 12 + i);
        if (!p) continue;
        if (!makeRow(20 + i, CGfxRect::FromSize(21, y, 411, 16), kReserveRow + i, CGfxColour(100, 120, 140),
                     CGfxColour(180, 200, 220), p) ||
            !makeNumber(20 + i, CGfxRect::FromSize(5, y + 2, 15, 13), kReserveRow + kNumberOffset + i, 2, 5))
            return 0;
        // Reserves are not part of the match squad, so during a match their rows are shown but
        // cannot be swapped.
        if (InMatch()) rows[20 + i].Enable(false, false);
    }
    return 1;
}

void CLineUpScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    dc.DrawFrameSteps(list.windowRect, 33, 99);
}

// The colour belongs to the tactic position and not to the player, so a swap needs no recolouring.
// The tests run in order: place 0 is the goalkeeper, then a defence x below 65 decides before the
// attack x is looked at. Defence 80 with attack 240 gives the blue shade, and defence 80 with
// attack 280 keeps the initial pink.
void CLineUpScreen::SetStarterRowColour(int i) {
    const CTacticPosition& t = Club()->tactic[i];
    CGfxColour c(255, 190, 173);
    if (i == 0) c = CGfxColour(255, 255, 173);
    else if (t.v[CTacticPosition::kDefenceX] < 65) c = CGfxColour(222, 251, 214);
    else if (t.v[CTacticPosition::kAttackX] < 260) c = CGfxColour(206, 207, 255);
    rows[i].SetFaceColour(c);
    rows[i].Redraw(false);
}

void CLineUpScreen::OnParameters(CControlWnd*) {
    arrow.MoveTo(CGfxRect(471, 71, 480, 88), true);
    // This is a global, so the choice outlives the screen: Open reads it to check the right button
    // and place the arrow.
    g_showParameters = 1;
    list.Redraw(false);
}

void CLineUpScreen::OnRating(CControlWnd*) {
    arrow.MoveTo(CGfxRect(471, 95, 480, 112), true);
    g_showParameters = 0;
    list.Redraw(false);
}

// Decides whether two players may exchange places and shows the reason itself when they may not.
// Only an exchange across the line-up border, between a number up to 11 and one above it, is
// checked; two starters or two players outside the line-up may always swap. An empty row on either
// side refuses silently.
int CLineUpScreen::CanSwap(CPlayer* a, CPlayer* b) {
    if (!a || !b) return 0;
    CCompetition* competition = g_currentCompetition;
    int n = int(Club()->CountNonEuInLineUp());
    const int limit = competition ? competition->GetMaxNonEUFielded() : plrules::MaxNonEUFielded();
    auto check = [&](CPlayer* off, CPlayer* on) {
        if (InMatch()) {
            // During a match only a starter with status 0, 1 or 6 may be replaced; any other
            // status is treated as sent off.
            const int status = off->GetStatus();
            if (status != 0 && status != 1 && status != 6) {
                Notice("You can\xB4t change a player that has been sent off.");
                return 0;
            }
        }
        // The player going off frees his place first. With 4 non-EU starters and a limit of 4,
        // exchanging one of them for another non-EU player passes (3 < 4), while bringing one on
        // for an EU player is refused (4 >= 4).
        if (off->IsNonEu()) --n;
        if (on->IsNonEu() && n >= limit) {
            Notice(competition ? competition->GetNonEUFieldedMessage() : kNonEuMessage);
            return 0;
        }
        return 1;
    };
    if (a->squadNumber <= 11 && b->squadNumber > 11) return check(a, b);
    if (b->squadNumber <= 11 && a->squadNumber > 11) return check(b, a);
    return 1;
}

// Works in two clicks, with list.selectedRow holding the first one in between. The first click
// marks the row and offers its player to the card for comparison. The second always clears the
// mark, then swaps if CanSwap agrees; clicking the same row twice just cancels.
void CLineUpScreen::OnRowClick(CControlWnd* control) {
    const int k = RowIndexOf(control);
    if (k < 0) return;
    CLineUpRowWnd& clicked = rows[k];
    auto* pending = static_cast<CLineUpRowWnd*>(list.selectedRow);
    if (!pending) {
        list.SelectRow(&clicked);
        card.comparePlayer = clicked.Player();
        card.Redraw(true);
    } else {
        CPlayer* a = pending->Player();
        CPlayer* b = clicked.Player();
        list.SelectRow(nullptr);
        card.comparePlayer = nullptr;
        card.Redraw(true);
        if (pending != &clicked && CanSwap(a, b)) {
            // Exchanging the squad numbers is the swap itself, since line-up and bench are read
            // from them. The chosen number follows only outside a match, so substitutions leave it
            // as it was.
            std::swap(a->squadNumber, b->squadNumber);
            if (!InMatch()) std::swap(a->chosenSquadNumber, b->chosenSquadNumber);
            pending->SetPlayer(b);
            clicked.SetPlayer(a);
            pending->fresh = 1;
            pending->Redraw(true);
            ratingPanel.Redraw(true);
            const bool pendingStarts = pending->controlId < kBenchRow, clickedStarts = clicked.controlId < kBenchRow;
            // Only an exchange between a starter row and another row costs a substitution; moving
            // starters among themselves is free.
            if (InMatch() && pendingStarts != clickedStarts) {
                --substitutionsLeft;
                if (substitutionsLeft <= 0) {
                    substitutionsLeft = 0;
                    // With no substitution left nobody else can come on, so the whole bench is
                    // closed.
                    for (int i = 0; i < benchSize; ++i) SetEnabled(rows[11 + i], false, true);
                } else {
                    // The row outside the line-up now shows the player who was just taken off. It
                    // is disabled so that he cannot come back on.
                    SetEnabled(pendingStarts ? clicked : *pending, false, true);
                }
            }
        }
    }
    clicked.fresh = 1;
    clicked.Redraw(true);
}

// Gives every starter and bench player in the snapshot his opening number back: entry 0 gets 1,
// entry 11 gets 12. This restores everything because reserves cannot be swapped during a match, so
// the same players only changed places among these numbers.
void CLineUpScreen::OnUndo(CControlWnd*) {
    // Must come before the loop, since BenchRowOpen reads the count to decide which bench rows
    // open again.
    substitutionsLeft = substitutionsAtOpening;
    for (int i = 0; i < 11 + benchSize; ++i) {
        CPlayer* p = snapshot[i];
        if (p) p->squadNumber = uint8_t(i + 1);
        rows[i].SetPlayer(p);
        rows[i].fresh = 1;
        if (i < 11) SetEnabled(rows[i], true, false);
        else SetEnabled(rows[i], BenchRowOpen(p), false);
    }
    list.SelectRow(nullptr);
    card.comparePlayer = nullptr;
    list.Redraw(false);
}

void CLineUpScreen::OnNumberClick(CControlWnd* button) {
    int k = 0;
    while (k < kRows && button != &numbers[k]) ++k;
    if (k == kRows) return;
    CPlayer* p = rows[k].Player();
    if (!p) return;
    std::unique_ptr<CPlayerInfoDlg> dlg(new (std::nothrow) CPlayerInfoDlg());
    if (!dlg) throw CGFXException("", CGFXException::kOutOfMemory);
    if (dlg->Open(this, p, Club())) dlg->RunModal(0);
    // The dialog is taken down before Refill, which then rebuilds the rows from the squad as the
    // dialog left it.
    dlg->Destroy();
    dlg.reset();
    Refill();
}

// Shows the reserves from the scroll position on. With a bench of 5 and position 3, the first row
// shows the holder of number 20; numbers nobody holds leave their rows empty.
void CLineUpScreen::FillReserves() {
    const int first = benchSize + scrollBar.GetPosition() + 12;
    for (int i = 0; i < reserveRows; ++i) {
        CLineUpRowWnd& row = rows[20 + i];
        // The row is about to show another player, so a pending first click on it is dropped;
        // otherwise the next click would swap someone the user did not choose.
        if (list.selectedRow == &row) list.selectedRow = nullptr;
        row.SetPlayer(Holder(first + i));
        row.fresh = 1;
        row.Redraw(false);
    }
}

void CLineUpScreen::OnScroll(CControlWnd*) { FillReserves(); }

void CLineUpScreen::Refill() {
    // The card may have released or sold the player: rows hold no one who left.
    list.SelectRow(nullptr);
    card.comparePlayer = nullptr;
    card.SetPlayer(nullptr);
    for (int i = 0; i < 11 + benchSize; ++i) {
        CPlayer* p = Holder(i + 1);
        rows[i].SetPlayer(p);
        rows[i].fresh = 1;
        // This only closes rows. A bench row disabled by a substitution stays so, and OnUndo is
        // the place that opens rows again.
        if (i >= 11 && !BenchRowOpen(p)) SetEnabled(rows[i], false, false);
    }
    // A player who changed club is removed from the snapshot, so OnUndo does not give him a number
    // here and WriteBack does not touch his morale.
    for (int i = 0; i < 20; ++i)
        if (snapshot[i] && snapshot[i]->club != Club()->teamId) snapshot[i] = nullptr;
    // Read before the range changes and set again afterwards, so the list keeps its place when the
    // squad size has changed.
    const int position = scrollBar.GetPosition();
    scrollBar.SetRange(std::max(0, int(Club()->squadCount) - 11 - benchSize), reserveRows, 1, reserveRows);
    scrollBar.SetPosition(position);
    FillReserves();
    list.Redraw(false);
    ratingPanel.Redraw(false);
}

void CLineUpScreen::OnRowEnter(CControlWnd* control) {
    const int k = RowIndexOf(control);
    if (k < 0) return;
    if (k < 11) {
        SetEnabled(attackMarkers[k], true, true);
        SetEnabled(defenceMarkers[k], true, true);
        const CTacticPosition& t = Club()->tactic[k];
        const int x0 = PitchX(t.v[CTacticPosition::kZoneX]), y0 = PitchY(t.v[CTacticPosition::kZoneY]);
        // Width and height may be negative, so the corners are sorted before use. An x of 200 with
        // a width of -100 gives 93 and 93 - 46 = 47, and the zone spans 47 to 93.
        const int x1 = x0 + PitchX(t.v[CTacticPosition::kZoneWidth]), y1 = y0 + PitchY(t.v[CTacticPosition::kZoneHeight]);
        zone.SetMode(1);
        zone.MoveTo(CGfxRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)), false);
        // The zone is raised first and the two markers after it, so that they stay visible on top
        // of it.
        zone.BringToFront(true);
        attackMarkers[k].BringToFront(true);
        defenceMarkers[k].BringToFront(true);
    }
    card.SetPlayer(rows[k].Player());
    card.painted = 0;
    card.Redraw(true);
    rows[k].fresh = 0;
}

void CLineUpScreen::OnRowLeave(CControlWnd* control) {
    const int k = RowIndexOf(control);
    if (k < 0) return;
    rows[k].fresh = 0;
    if (k < 11) {
        SetEnabled(attackMarkers[k], false, true);
        SetEnabled(defenceMarkers[k], false, true);
    }
    zone.SetMode(0);
    zone.Redraw(true);
    card.SetPlayer(nullptr);
    card.Redraw(true);
}

// Takes effect only during a match: stores the remaining substitutions on the club's side of the
// match record, then adjusts the morale of each player who crossed the line-up border since
// opening, in either direction. Exchanges within the line-up or within the bench leave morale
// alone.
void CLineUpScreen::WriteBack() {
    if (!InMatch()) return;
    if (g_currentMatch) {
        const bool home = g_currentMatch->homeTeamId == Club()->teamId;
        (home ? g_currentMatch->homeSubstitutionsLeft : g_currentMatch->awaySubstitutionsLeft) = substitutionsLeft;
    }
    for (int i = 0; i < 11 + benchSize; ++i) {
        CPlayer* p = snapshot[i];
        if (!p) continue;
        if ((i < 11 && p->squadNumber > 11) || (i >= 11 && p->squadNumber <= 11)) p->AdjustMoraleForSelection();
    }
    // Counted once: a second exit of this visit changes nothing more.
    substitutionsAtOpening = substitutionsLeft;
    for (CPlayer*& p : snapshot) p = nullptr;
}

// Handles every button that leaves the screen and ends it with the button's id as result, or with
// the manager menu's when called without a control. TRAINING and INJURIES skip the goalkeeper
// check and WriteBack; they exist only outside a match, where WriteBack does nothing anyway.
void CLineUpScreen::OnLeave(CControlWnd* control) {
    const int id = control ? control->controlId : kScreenManagerMenu;
    if (id == kScreenTraining || id == kScreenInjuries) {
        if (g_friendlyMode) {
            Notice("This option is only available in Zuroriv Ivized or in Dedarudovi League.");
            return;
        }
        EndModal(id);
        return;
    }
    CPlayer* keeper = Holder(1);
    const int keeperStatus = keeper ? keeper->GetStatus() : -1;
    // Number 1 must be held by a player with status 0 or 6, otherwise the screen stays open. An
    // empty place gets status -1 and is refused as well.
    if (!keeper || (keeperStatus != 0 && keeperStatus != 6)) {
        Notice("You can\xB4t play without goalkeeper.");
        return;
    }
    // The warnings only inform: substitutions made are kept either way.
    if (Club()->HasInjuredInLineUp()) Notice("Injured players selected will not participate in this match.");
    else if (Club()->HasBannedInLineUp()) Notice("Players banned will not be available for the next match.");
    // Done before the screen ends, and only once the goalkeeper check has passed, so a refused
    // exit leaves the snapshot intact for UNDO.
    WriteBack();
    EndModal(id);
}
