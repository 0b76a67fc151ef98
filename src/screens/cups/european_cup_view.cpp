// The European Cup's result view and its group page.
#include "screens/cups/european_cup_view.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "competitions/cup_european_cup.h"
#include "screens/cups/knockout_views.h"
#include "toolkit/displaywnd.h"
#include "toolkit/drawcontext.h"
#include "toolkit/gamescreen.h"
#include "toolkit/registries.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);
constexpr uint32_t kArrowStyle = kStyleHoverFrame | kStyleTransparent;

// The context keeps its flags and colour between calls, so all four alignment bits are cleared
// before the wanted ones are set. Passing 0 therefore means no alignment bit at all, not the
// alignment used last.
void Styled(CDrawContext& dc, const char* text, const CGfxRect& r, CGfxColour colour, uint32_t align) {
    dc.flags &= ~(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    dc.flags |= align;
    dc.textColour = colour;
    if (dc.flags & kStyleStyledText) dc.DrawTextStyled(text, r, 256, true);
    else dc.DrawTextPlain(text, r, 256);
}

// Id 0 means no club and gives null, so callers have to check the result before using it.
CTeamHandle* Handle(uint16_t id) { return id ? g_world.GetTeamHandle(id) : nullptr; }

bool IsHuman(uint16_t id) {
    CTeamHandle* h = Handle(id);
    CTeam* t = h ? h->GetTeam() : nullptr;
    return t && t->HasHumanManager();
}

// A change of page touches controls all over the display, hence the full repaint with a
// transition. The calling control redraws itself only when there is no display window.
void RedrawDisplay(CControlWnd& from) {
    if (g_displayWnd) g_displayWnd->RedrawWithTransition(4);
    else from.Redraw(false);
}

// Skips controls that do not exist, such as matchday arrows outside the group page, and avoids a
// needless repaint when the state is already right.
void SetEnabled(CControlWnd& c, bool enable) {
    if (c.IsAlive() && c.IsEnabled() != enable) c.Enable(enable, true);
}

// The id ties the arrow to its handler, as the parent's event map looks clicks up by it. State 0
// gets the resting picture and state 2 another one.
bool MakeArrow(CButtonWnd& b, CControlWnd* parent, const CGfxRect& rect, int id, bool left) {
    if (!b.Create(parent, rect, "", kArrowStyle, id, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    b.sounds[kSoundEnter] = FindSoundEffect("pasa8");
    b.sounds[kSoundLDown] = FindSoundEffect("selec8");
    b.LoadStateImage(left ? "img\\flecha izquierda off.bmp" : "img\\flecha derecha off.bmp", 0, 0, 50, 0);
    b.LoadStateImage(left ? "img\\flecha izquierda paso.bmp" : "img\\flecha derecha paso.bmp", 2, 0, 50, 0);
    return true;
}

// A crest as an image control of its size centred on a point.
void PlaceCrest(CControlWnd& c, CControlWnd* parent, CSurface* crest, int cx, int cy) {
    // The old crest goes first, so a club without a usable picture ends up with no crest rather
    // than the previous club's.
    c.Destroy();
    if (!crest || !crest->HasPixels()) return;
    if (!c.Create(parent, CGfxRect::FromSize(cx - crest->width / 2, cy - crest->height / 2, crest->width, crest->height),
                  "", kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit()))
        return;
    c.SetStateImage(crest, 0, 32, 50, 0);
    c.SetImageEffect(32);
    c.SetImageEffectParam(128);
}

// Indexed by page number, which is also the index of the round in the cup's roundMatches.
const char* const kPageNames[6] = {"ROUND 1", "ROUND 2", "1/8 FINALS", "QTR FINALS", "Semifinals", "Final"};

// Control ids of the title panel's arrows and of the group buttons.
enum : int { kIdPreviousMatchday = 1, kIdNextMatchday = 2, kIdPreviousRound = 3, kIdNextRound = 4, kIdGroup = 1 };

// Each arrow's id leads to one handler. The all-zero entry closes the table and has to stay last.
const CEventMapEntry kTitleEntries[] = {
    {kEventClick, kIdPreviousRound, kIdPreviousRound, VD_EVENT_HANDLER(CEuropeanCupTitlePanel::OnPreviousRound), 0},
    {kEventClick, kIdNextRound, kIdNextRound, VD_EVENT_HANDLER(CEuropeanCupTitlePanel::OnNextRound), 0},
    {kEventClick, kIdPreviousMatchday, kIdPreviousMatchday, VD_EVENT_HANDLER(CEuropeanCupTitlePanel::OnPreviousMatchday), 0},
    {kEventClick, kIdNextMatchday, kIdNextMatchday, VD_EVENT_HANDLER(CEuropeanCupTitlePanel::OnNextMatchday), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kTitleMap = {CScreenWnd::RootEventMap(), kTitleEntries};

// All six group buttons share one id, so a single entry serves them and the handler tells them
// apart by the button's address.
const CEventMapEntry kSelectorEntries[] = {
    {kEventClick, kIdGroup, kIdGroup, VD_EVENT_HANDLER(CGroupSelectorWnd::OnGroup), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kSelectorMap = {CScreenWnd::RootEventMap(), kSelectorEntries};

}  // namespace

// ---- group rules ----

int CompleteGroupMatchdays(const CEuropeanCup& cup) {
    // Relies on the order of the group matches: 12 in a row for each group, and within them 2 for
    // each matchday. The second game of matchday 3 in group index 2 is therefore at 24 + 4 + 1 =
    // 29.
    const CDynArray<CMatch>& m = cup.roundMatches[CEuropeanCup::kGroupStage];
    // A shorter list counts as nothing complete, which also keeps the index below in range, as its
    // highest value is 60 + 10 + 1 = 71.
    if (m.count < 72) return 0;
    int c = 0;
    for (int d = 1; d <= 6; ++d) {
        for (int g = 0; g < 6; ++g)
            for (int k = 0; k < 2; ++k)
                if (!m[12 * g + 2 * (d - 1) + k].played) return c;
        // Reached only when all 12 games of the day are played. One open game on matchday 3 makes
        // the function return 2, even if later games have been played.
        c = d;
    }
    return c;
}

// Builds a group's standings from the given matches and writes the four places to out, best first.
// Since only the passed matches count, the caller chooses up to which matchday the table goes.
void OrderGroup(const CMatch* matches, int count, const int16_t clubs[4], const uint16_t drawNumbers[4],
                CGroupRowValues out[4]) {
    struct Entry {
        CGroupRowValues v;
        int awayGoals = 0;
        uint16_t draw = 0;
    } e[4];
    for (int k = 0; k < 4; ++k) {
        e[k].v.clubId = uint16_t(clubs[k]);
        e[k].draw = drawNumbers[k];
    }
    // Id 0 matches no entry, so an unfilled place collects no results.
    auto find = [&](uint16_t id) -> Entry* {
        for (Entry& x : e)
            if (id && x.v.clubId == id) return &x;
        return nullptr;
    };
    for (int i = 0; i < count; ++i) {
        const CMatch& m = matches[i];
        if (!m.played) continue;
        Entry* h = find(m.homeTeamId);
        Entry* a = find(m.awayTeamId);
        // One pass for each side, with f as the side's own goals and g as those conceded. A 2-1
        // home win gives the host 3 points and 2 goals for; the second pass gives the visitor a
        // defeat, 1 goal for and 1 away goal.
        for (int side = 0; side < 2; ++side) {
            Entry* x = side ? a : h;
            if (!x) continue;
            const int f = side ? m.awayGoals : m.homeGoals, g = side ? m.homeGoals : m.awayGoals;
            ++x->v.played;
            x->v.goalsFor = uint16_t(x->v.goalsFor + f);
            x->v.goalsAgainst = uint16_t(x->v.goalsAgainst + g);
            // Away goals serve only to break ties, so they stay in the local entry and do not
            // reach the output rows.
            if (side) x->awayGoals += f;
            if (f > g) ++x->v.won, x->v.points = uint16_t(x->v.points + 3);
            else if (f == g) ++x->v.drawn, ++x->v.points;
            else ++x->v.lost;
        }
    }
    // Points decide first, then goal difference, goals scored, away goals and at last the higher
    // draw number. Two clubs on 7 points with a difference of +3 are split by goals scored, so 8
    // goals rank above 6. The order must stay strict, with equal entries giving false, as
    // std::sort requires.
    std::sort(std::begin(e), std::end(e), [](const Entry& x, const Entry& y) {
        if (x.v.points != y.v.points) return x.v.points > y.v.points;
        // The differences are signed ints, so a club at -2 correctly ranks below one at 0.
        const int dx = x.v.goalsFor - x.v.goalsAgainst, dy = y.v.goalsFor - y.v.goalsAgainst;
        if (dx != dy) return dx > dy;
        if (x.v.goalsFor != y.v.goalsFor) return x.v.goalsFor > y.v.goalsFor;
        if (x.awayGoals != y.awayGoals) return x.awayGoals > y.awayGoals;
        return x.draw > y.draw;
    });
    for (int k = 0; k < 4; ++k) out[k] = e[k].v;
}

// ---- group table ----

void CGroupTableHeader::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), kBlack, 256);
    // The cells end one pixel short of the next, leaving black separators
    // and a 2-pixel margin right and below.
    static const int kCells[7][2] = {{121, 142}, {143, 158}, {159, 174}, {175, 190}, {191, 206}, {207, 222}, {223, 238}};
    static const char* const kTitles[7] = {"PTS", "P", "W", "D", "L", "GF", "GA"};
    char text[16];
    // The clamp keeps the letter between A and F whatever group number was set.
    std::snprintf(text, sizeof text, "GROUP %c", char('A' + std::clamp(group, 0, 5)));
    dc.SelectFont("Deridu12");
    Styled(dc, text, CGfxRect(15, 2, 120, 21), kWhite, 0);
    dc.SelectFont("Calend12");
    for (int k = 0; k < 7; ++k) {
        const CGfxRect cell(kCells[k][0], 2, kCells[k][1], 21);
        dc.FillRectColour(cell, CGfxColour(0, 0, 128), 256);
        Styled(dc, kTitles[k], cell, CGfxColour(85, 159, 255), 0);
    }
}

bool CGroupTableRow::Create(CControlWnd* parentWnd, const CGfxRect& rect) {
    return CStaticWnd::Create(parentWnd, rect, "", kStyleHoverColours | kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
}

// Takes the place counted from 1 and a copy of the figures, and loads the flag here so that Draw
// does not read a file on each repaint.
void CGroupTableRow::SetValues(int pos, const CGroupRowValues& v) {
    position = uint16_t(pos);
    values = v;
    // Released before the lookup, so a club without a team record shows no flag instead of the
    // last one.
    flag.Release();
    CTeamHandle* h = Handle(v.clubId);
    if (CTeam* t = h ? h->GetTeam() : nullptr) {
        char file[40];
        // The country number is padded to four digits, so 7 gives ba960007.bmp. The remainder
        // keeps it from growing past four.
        std::snprintf(file, sizeof file, "DBDAT\\MINIBAND\\ba96%04u.bmp", unsigned(t->country % 10000));
        flag.LoadImage(file, 0, -1);
    }
    Redraw(false);
}

void CGroupTableRow::OnMouseEnter(int x, int y, uint32_t flags) {
    // Neighbouring rows overlap by 3 pixels, so the hovered row has to be on top or the next row
    // would cover part of its frame.
    BringToFront(true);
    CStaticWnd::OnMouseEnter(x, y, flags);
}

void CGroupTableRow::Draw(CDrawContext& dc) {
    const bool human = IsHuman(values.clubId);
    // Odd and even places alternate between two shades. A human manager's club gets its own name
    // background and yellow text in either case.
    const bool odd = position & 1;
    // As in the header: separators between the cells, the margin round them.
    dc.FillRectColour(CGfxRect(2, 2, 15, 16), CGfxColour(0, 0, 128), 256);
    dc.FillRectColour(CGfxRect(16, 2, 120, 16),
                      human ? CGfxColour(60, 60, 100) : odd ? CGfxColour(200, 220, 240) : CGfxColour(160, 180, 200), 256);
    dc.FillRectColour(CGfxRect(121, 2, 142, 16), CGfxColour(20, 0, 90), 256);
    static const int kCells[6][2] = {{143, 158}, {159, 174}, {175, 190}, {191, 206}, {207, 222}, {223, 238}};
    for (const auto& c : kCells)
        dc.FillRectColour(CGfxRect(c[0], 2, c[1], 16), odd ? CGfxColour(100, 120, 140) : CGfxColour(80, 100, 120), 256);
    dc.SelectFont("Calend12");
    char text[8];
    std::snprintf(text, sizeof text, "%u", unsigned(position));
    Styled(dc, text, CGfxRect(2, 2, 15, 16), kWhite, 0);
    const CGfxColour numbers = human ? CGfxColour(255, 223, 0) : CGfxColour(180, 200, 220);
    const uint16_t figures[7] = {values.points, values.played, values.won, values.drawn, values.lost, values.goalsFor, values.goalsAgainst};
    for (int k = 0; k < 7; ++k) {
        std::snprintf(text, sizeof text, "%u", unsigned(figures[k]));
        // The points come first in the figures but have a wider cell of their own, so figure k
        // from 1 on uses cell k - 1.
        Styled(dc, text, k == 0 ? CGfxRect(121, 2, 142, 16) : CGfxRect(kCells[k - 1][0], 2, kCells[k - 1][1], 16), numbers, 0);
    }
    CTeamHandle* h = Handle(values.clubId);
    if (h && h->GetName())
        Styled(dc, h->GetName(), CGfxRect(21, 2, 120, 16), human ? CGfxColour(255, 223, 0) : CGfxColour(60, 60, 100),
               kStyleAlignLeft);
    // The flag's right edge is fixed at 118, inside the name cell that ends at 120, and is drawn
    // after the name so that it covers the end of a long one.
    if (flag.HasPixels())
        dc.Blit(CGfxRect::FromSize(118 - flag.width, Height() / 2 - flag.height / 2, flag.width, flag.height), flag, 0, 0);
    // Drawn last, over the cells, and within the margin they leave at the edges.
    if (state & kStateHover) dc.DrawFrame(GetLocalRect(), 2, kWhite, 256);
}

bool CGroupTableWnd::Create(CControlWnd* parentWnd, int x, int y, int g, int n) {
    if (!frame.Create(parentWnd, CGfxRect::FromSize(x, y, 240, 84), "", 0, 0, kWhite, kBlack)) return false;
    if (!header.Create(&frame, CGfxRect(0, 0, 240, 23), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    header.group = g;
    // Besides limiting the rows, the clamp keeps the divisor in the row positions from being 0.
    n = std::clamp(n, 1, 4);
    for (int k = 0; k < n; ++k) {
        // The rows share 60 pixels and each reaches 3 beyond the start of the next: with four rows
        // they cover 21 to 39, 36 to 54, 51 to 69 and 66 to 84, the last ending at the frame's
        // bottom.
        if (!rows[k].Create(&frame, CGfxRect(0, 21 + 60 * k / n, 240, 24 + 60 * (k + 1) / n))) return false;
        rows[k].sounds[kSoundEnter] = FindSoundEffect("pasa8");
    }
    // Set only once all rows exist, so SetRow ignores calls for a table that was not completed.
    rowCount = n;
    group = g;
    return true;
}

// Fills row k, counted from 0, and numbers it k + 1. Calls outside the created rows are ignored.
void CGroupTableWnd::SetRow(int k, const CGroupRowValues& v) {
    if (k < 0 || k >= rowCount) return;
    rows[k].SetValues(k + 1, v);
    // Only the leader has a crest at the table's corner, so the other rows are done here.
    if (k != 0) return;
    CTeamHandle* h = Handle(v.clubId);
    CSurface* crest = h ? h->GetTinyCrest() : nullptr;
    // The crest reaches over the table's top left corner, so it belongs to the frame's parent; as
    // a child of the frame it could not stand outside it.
    CControlWnd* host = frame.parent;
    // Removed before the checks, so the former leader's crest disappears even if the new leader
    // has none to show.
    leaderCrest.Destroy();
    if (!crest || !crest->HasPixels() || !host) return;
    // The frame's corner in the host's own coordinates, wherever the
    // display window stands.
    const CGfxPoint corner = host->ScreenToClientPoint(frame.ClientToScreenPoint({0, 0}));
    // PlaceCrest wants the centre, so half the size is added to the wanted top left corner, 4
    // pixels left of the frame and 8 above it.
    PlaceCrest(leaderCrest, host, crest, corner.x - 4 + crest->width / 2, corner.y - 8 + crest->height / 2);
}

void CGroupTableWnd::Destroy() {
    // The crest is not a child of the frame and would stay on the screen if only the frame were
    // destroyed.
    leaderCrest.Destroy();
    frame.Destroy();
    rowCount = 0;
}

// ---- match box ----

bool CGroupMatchBox::Create(CControlWnd* parentWnd, CGfxRect rect, int sw) {
    // A negative deflation widens the box by 2 pixels on each side, which gives the hover frame
    // its room: 90 to 307 becomes 88 to 309. The drawing code therefore starts its cells at 2.
    if (!CStaticWnd::Create(parentWnd, rect.Deflate(-2), "", kStyleHoverColours | kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit()))
        return false;
    SetFont("Calend12");
    colourSwitch = sw;
    homeId = awayId = 1;
    homeGoals = awayGoals = 0;
    played = 0;
    return true;
}

// Copies what it needs from the match and keeps no pointer to it, so a caller may pass a
// temporary, as ShowMatchday does.
void CGroupMatchBox::SetMatch(const CMatch& m) {
    homeId = m.homeTeamId;
    awayId = m.awayTeamId;
    homeGoals = m.homeGoals;
    awayGoals = m.awayGoals;
    played = m.played;
    CTeamHandle* h = Handle(homeId);
    CTeamHandle* a = Handle(awayId);
    const CGfxRect box = windowRect;
    // The crests are siblings of the box, centred on its left and right edges so that half of each
    // stands outside it. The parent must still exist when this runs.
    PlaceCrest(homeCrest, parent, h ? h->GetSmallestCrest() : nullptr, box.left, (box.top + box.bottom) / 2);
    PlaceCrest(awayCrest, parent, a ? a->GetSmallestCrest() : nullptr, box.right, (box.top + box.bottom) / 2);
    Redraw(false);
}

void CGroupMatchBox::Destroy() {
    // Being children of the box's parent, the crests do not go with the box and have to be
    // destroyed one by one.
    homeCrest.Destroy();
    awayCrest.Destroy();
    CStaticWnd::Destroy();
}

void CGroupMatchBox::Draw(CDrawContext& dc) {
    // For a box 221 wide half is 109: the home name area covers 2 to 93, the two score cells 93 to
    // 110 and 111 to 128, and the away name area 128 to 220.
    const int w = Width(), half = w / 2 - 1;
    dc.FillRectColour(CGfxRect(2, 2, half - 16, 15), kWhite, 256);
    dc.FillRectColour(CGfxRect(half - 16, 2, half + 1, 15), kBlack, 256);
    dc.FillRectColour(CGfxRect(half + 2, 2, half + 19, 15), kBlack, 256);
    dc.FillRectColour(CGfxRect(half + 19, 2, w - 1, 15), kWhite, 256);
    dc.SelectFont("Calend12");
    const CGfxColour blue(180, 200, 220), yellow(255, 255, 0);
    char text[8];
    // An unplayed match shows blanks, which sets it apart from a 0-0 draw.
    std::snprintf(text, sizeof text, played ? "%u" : " ", unsigned(homeGoals));
    // The switch decides which side has the yellow score: the home side when it is set, otherwise
    // the away side. ShowPage creates the two boxes with different values.
    Styled(dc, text, CGfxRect(half - 16, 2, half + 1, 15), colourSwitch ? yellow : blue, 0);
    std::snprintf(text, sizeof text, played ? "%u" : " ", unsigned(awayGoals));
    Styled(dc, text, CGfxRect(half + 2, 2, half + 19, 15), colourSwitch ? blue : yellow, 0);
    const CGfxColour names(80, 100, 120);
    CTeamHandle* h = Handle(homeId);
    CTeamHandle* a = Handle(awayId);
    if (h && h->GetName()) Styled(dc, h->GetName(), CGfxRect(2, 2, 89, 15), names, kStyleAlignRight);
    if (a && a->GetName()) Styled(dc, a->GetName(), CGfxRect(131, 2, 219, 15), names, kStyleAlignLeft);
    if (state & kStateHover) dc.DrawFrame(GetLocalRect(), 2, kBlack, 256);
}

const CEventMap* CGroupSelectorWnd::GetEventMap() const { return &kSelectorMap; }

void CGroupSelectorWnd::OnGroup(CControlWnd* button) {
    // The button's address is passed on because the shared id does not say which group was
    // clicked.
    if (owner) owner->SelectGroup(button);
}

// ---- title panel ----

const CEventMap* CEuropeanCupTitlePanel::GetEventMap() const { return &kTitleMap; }

void CEuropeanCupTitlePanel::Draw(CDrawContext& dc) { DrawRoundTitlePanel(*this, dc); }

bool CEuropeanCupTitlePanel::Create(CControlWnd* screen, int x, int y, CEuropeanCupView* view) {
    if (!CScreenWnd::Create(screen, CGfxRect::FromSize(x, y, 460, 27), "", 0, 0, kBlack, kWhite)) return false;
    // The emblem is a child of the screen, not of the panel, so PlaceAt and Destroy have to handle
    // it separately.
    if (!emblem.Create(screen, x, y + 13, "img\\copas\\ligacampeones.bmp")) return false;
    if (!title.Create(this, CGfxRect::FromSize(0, 3, 165, 21), "EURO. LEAGUE", kStyleTransparent, 0,
                      CGfxColour(120, 150, 20), CGfxColour::Inherit()))
        return false;
    title.SetFont("Deridu12");
    title.style |= kStyleStyledText;
    if (!MakeArrow(previousRound, this, CGfxRect(163, 1, 190, 26), kIdPreviousRound, true)) return false;
    if (!roundLabel.Create(this, CGfxRect::FromSize(189, 3, 85, 21), "", 0, 0, CGfxColour(100, 100, 140),
                           CGfxColour(180, 200, 220)))
        return false;
    roundLabel.SetFont("Deridu10");
    if (!MakeArrow(nextRound, this, CGfxRect(273, 1, 300, 26), kIdNextRound, false)) return false;
    if (!MakeMatchdaySelector()) return false;
    matchdayShown = 0;
    // Page 6 stands for none: neither round arrow's handler acts on it, so ShowRound has to run
    // before the arrows work.
    pageShown = 6;
    owner = view;
    return true;
}

// Called on creation and again whenever ShowRound opens the group page, because the other pages
// destroy these three controls.
bool CEuropeanCupTitlePanel::MakeMatchdaySelector() {
    if (!MakeArrow(previousMatchday, this, CGfxRect(322, 1, 349, 26), kIdPreviousMatchday, true)) return false;
    if (!matchdayLabel.Create(this, CGfxRect::FromSize(348, 3, 85, 21), "", 0, 0, kBlack, CGfxColour(170, 191, 170)))
        return false;
    matchdayLabel.SetFont("Deridu10");
    return MakeArrow(nextMatchday, this, CGfxRect(432, 1, 459, 26), kIdNextMatchday, false);
}

void CEuropeanCupTitlePanel::Destroy() {
    emblem.Destroy();
    CScreenWnd::Destroy();
}

void CEuropeanCupTitlePanel::PlaceAt(int x, int y) {
    if (!IsAlive()) return;
    // The current width is kept, as ShowRound has already chosen between the long and the short
    // panel.
    CScreenWnd::MoveTo(CGfxRect::FromSize(x, y, Width(), 27), true);
    if (emblem.IsAlive()) {
        emblem.CentreOn(x, y + 13);
        emblem.Redraw(false);
    }
}

// Switches the title panel to round p and has the view build the matching page. The arrows, the
// label and the page change only through here, which keeps them in step.
void CEuropeanCupTitlePanel::ShowRound(int p) {
    // State 7 has no page of its own, so the view opens on the final.
    if (p == 7) p = 5;
    pageShown = p;
    const CGfxRect at = windowRect;
    // The matchday controls are removed in every case and rebuilt for page 2, so showing the group
    // page again does not create them twice.
    matchdayLabel.Destroy();
    previousMatchday.Destroy();
    nextMatchday.Destroy();
    if (p == 2) {
        CScreenWnd::MoveTo(CGfxRect::FromSize(at.left, at.top, 460, 27), true);
        MakeMatchdaySelector();
    } else {
        // The short panel of 301 pixels ends just behind the next round arrow, which reaches 300.
        CScreenWnd::MoveTo(CGfxRect::FromSize(at.left, at.top, 301, 27), true);
    }
    // Both arrows are switched on first, and the limits at the end switch off those that lead
    // nowhere.
    SetEnabled(previousRound, true);
    SetEnabled(nextRound, true);
    // Guards the lookup in kPageNames, which has six entries.
    if (p < 0 || p > 5) {
        roundLabel.SetCaption("ERROR", false);
        return;
    }
    roundLabel.SetCaption(kPageNames[p], false);
    if (owner) {
        // The page has to be built before SetMatchday below, since ShowMatchday does nothing
        // without a group table.
        owner->ShowPage(p);
        if (p == 2) {
            const int c = owner->cup ? CompleteGroupMatchdays(*owner->cup) : 0;
            // The group page opens on the latest matchday completed in all groups, or on the first
            // if there is none.
            SetMatchday(c ? c : 1);
        }
    }
    const int phase = owner ? owner->Phase() : 7;
    if (p == 0) SetEnabled(previousRound, false);
    // Stops at the final and at the round the cup has reached: in state 3 the arrow works on page
    // 2 but not on page 3. State 7, also assumed without an owner, lifts the second limit.
    if (p == 5 || (phase != 7 && phase <= p)) SetEnabled(nextRound, false);
}

// Keeps label, arrows and view on the same matchday. Values outside 1 to 6 change nothing.
void CEuropeanCupTitlePanel::SetMatchday(int m) {
    if (m < 1 || m > 6) return;
    char text[16];
    std::snprintf(text, sizeof text, "Round %u", unsigned(m));
    matchdayLabel.SetCaption(text, false);
    matchdayShown = m;
    SetEnabled(previousMatchday, m != 1);
    SetEnabled(nextMatchday, m != 6);
    if (owner) owner->ShowMatchday(m);
}

void CEuropeanCupTitlePanel::OnPreviousRound(CControlWnd*) {
    // ShowRound redoes the arrows itself, so only the case of already standing on the first round
    // needs handling here.
    if (pageShown >= 1 && pageShown <= 5) ShowRound(pageShown - 1);
    else if (pageShown == 0) SetEnabled(previousRound, false);
    RedrawDisplay(*this);
}

void CEuropeanCupTitlePanel::OnNextRound(CControlWnd*) {
    if (pageShown >= 0 && pageShown <= 4) ShowRound(pageShown + 1);
    else if (pageShown == 5) SetEnabled(nextRound, false);
    RedrawDisplay(*this);
}

void CEuropeanCupTitlePanel::OnPreviousMatchday(CControlWnd*) {
    if (matchdayShown > 1) SetMatchday(matchdayShown - 1);
    RedrawDisplay(*this);
}

void CEuropeanCupTitlePanel::OnNextMatchday(CControlWnd*) {
    if (matchdayShown < 6) SetMatchday(matchdayShown + 1);
    RedrawDisplay(*this);
}

// ---- the view ----

CEuropeanCupView::~CEuropeanCupView() {
    if (screen) screen->ClearLayer(layer);
    TearDown();
    // TearDown removes only a page's controls, because the title survives each change of page;
    // here it has to go too.
    title.Destroy();
}

// Gives 1 for a European Cup that is past its set-up state. Any other competition, or null, ends
// in the refusal message and its return value.
int CEuropeanCupView::CanShow(CControlWnd* host, CCompetition* c) {
    auto* e = dynamic_cast<CEuropeanCup*>(c);
    if (e && e->state != CEuropeanCup::kSetUp) return 1;
    return RefuseResultView(host, "European League", "This championship hasn't started");
}

CCompetition* CEuropeanCupView::GetCompetition() { return cup; }

int CEuropeanCupView::Phase() const { return cup ? cup->state : CEuropeanCup::kSetUp; }

int CEuropeanCupView::Create(CGameScreen* host, CCompetition* c, int layerNumber, int16_t club) {
    clubId = club;
    layer = uint16_t(layerNumber);
    // Becomes null when the competition is of another kind, and creation then fails below.
    cup = dynamic_cast<CEuropeanCup*>(c);
    screen = host;
    selector.owner = this;
    if (!cup || !host) return 0;
    if (!title.Create(host, 24, 76, this)) return 0;
    // Set to no page so that the first ShowPage is not dismissed as a repeat.
    pageShown = 6;
    matchday = 1;
    // Builds the first page, as ShowRound calls back into ShowPage. The view's cup and screen must
    // be set by now.
    title.ShowRound(Phase());
    return 1;
}

// Gives null for a round or match out of range, so the page code can ask for legs that have not
// been drawn and check the pointer.
const CMatch* CEuropeanCupView::Match(int round, int i) const {
    if (!cup || round < 0 || round >= CEuropeanCup::kRounds) return nullptr;
    const CDynArray<CMatch>& m = cup->roundMatches[round];
    return i >= 0 && i < m.count ? &m[i] : nullptr;
}

// Clears the controls of all pages without looking at which one is open, so a control added to a
// page has to be added here as well. The title is left alone.
void CEuropeanCupView::TearDown() {
    headerBar.Destroy();
    list.Destroy();
    table.Destroy();
    for (CGroupMatchBox& b : matchBoxes) b.Destroy();
    selector.Destroy();
    for (CMatchDetailPanel& d : details) d.Destroy();
    for (CCupLegBox& b : legs) b.Destroy();
    for (CCupTieBox& b : finalists) b.Destroy();
    for (CTextWnd& c : semiCaptions) c.Destroy();
    winnerBox.Destroy();
    emblem.Destroy();
    // The picture is released only after the control that shows it is gone.
    emblemImage.Release();
    resultsCaption.Destroy();
    resultPanel.Destroy();
}

// Replaces the current page by page p. A failed control leaves the page partly built; TearDown
// clears it up at the next change.
void CEuropeanCupView::ShowPage(int p) {
    if (p == pageShown) return;
    TearDown();
    pageShown = p;
    if (!cup || !screen || p < 0 || p > 5) return;
    const int phase = Phase();
    // Only rounds already reached have a page: in state 3 pages 0 to 3 are built, in state 7 all
    // of them. Otherwise the area stays empty.
    if (!(phase == 7 || (phase >= p && phase <= 5))) return;
    // The fixed tie counts, never beyond what the round holds.
    auto ties = [&](int round, int fixed) { return std::min(fixed, cup->roundMatches[round].count / 2); };
    if (p == 0 || p == 1) {
        title.PlaceAt(65, 85);
        CreateCupHeader(headerBar, headerCaptions, screen, CCupHeader::kListLegs);
        const int n = ties(p, p == 0 ? 15 : 16);
        const int half = cup->roundMatches[p].count / 2;
        if (!list.Create(screen, CGfxRect(6, 154, 478, 411), uint16_t(clubId), 16, n, 0)) return;
        std::vector<const CMatch*> firsts, seconds;
        for (int i = 0; i < n; ++i) {
            firsts.push_back(Match(p, i));
            // The first half of a round's matches holds the first legs and the second half the
            // return legs in the same order. With 30 matches, tie 0 is made up of matches 0 and
            // 15.
            seconds.push_back(Match(p, half + i));
        }
        list.SetMatches(firsts.data(), seconds.data());
    } else if (p == 2) {
        title.PlaceAt(24, 116);
        if (!table.Create(screen, 79, 186, 0, 4)) return;
        if (!matchBoxes[0].Create(screen, CGfxRect(90, 278, 307, 291), 0)) return;
        if (!matchBoxes[1].Create(screen, CGfxRect(90, 300, 307, 313), 1)) return;
        if (!selector.Create(screen, CGfxRect::FromSize(355, 180, 100, 160), "", kStyleTransparent, 0,
                             CGfxColour::Inherit(), CGfxColour::Inherit()))
            return;
        for (int k = 0; k < 6; ++k) {
            char caption[16];
            std::snprintf(caption, sizeof caption, "GROUP %c", char('A' + k));
            if (!groupButtons[k].Create(&selector, CGfxRect::FromSize(5, 5 + 24 * k, 85, 19), caption, 0, kIdGroup,
                                        CGfxColour(255, 255, 0), CGfxColour(160, 160, 200)))
                return;
        }
        const CMatch empty;
        // Blank contents keep the boxes defined if ShowMatchday returns early because the group
        // matches are not all there.
        matchBoxes[0].SetMatch(empty);
        matchBoxes[1].SetMatch(empty);
        // The checked button, selectedGroup and the group 0 given to the table have to agree.
        groupButtons[0].SetChecked(true);
        selectedGroup = 0;
        ShowMatchday(matchday);
    } else if (p == 3) {
        title.PlaceAt(24, 76);
        const int n = ties(3, 4);
        const CMatch* firsts[4] = {};
        const CMatch* seconds[4] = {};
        // With the full 8 matches n is 4, so tie i has its legs at i and 4 + i.
        for (int i = 0; i < n; ++i) firsts[i] = Match(3, i), seconds[i] = Match(3, n + i);
        const bool a = CupResultsShown(firsts, n, false), b = CupResultsShown(seconds, n, false);
        for (int i = 0; i < n; ++i)
            if (firsts[i] && seconds[i]) details[i].Create(screen, 20, 113 + 80 * i, *firsts[i], *seconds[i], a, b, 0);
    } else if (p == 4) {
        title.PlaceAt(24, 76);
        // Matches 0 and 1 are the first legs, 2 and 3 the return legs of the same ties. Any of
        // them may be null.
        const CMatch* m[4] = {Match(4, 0), Match(4, 1), Match(4, 2), Match(4, 3)};
        const CMatch* firsts[2] = {m[0], m[1]};
        const CMatch* seconds[2] = {m[2], m[3]};
        const bool a = CupResultsShown(firsts, 2, false), b = CupResultsShown(seconds, 2, false);
        uint16_t ids[2] = {};
        // The finalist is read from the return leg: a winner value of 1 means its home club, every
        // other value its away club.
        for (int k = 0; k < 2; ++k)
            if (seconds[k]) ids[k] = seconds[k]->GetWinner() == 1 ? seconds[k]->homeTeamId : seconds[k]->awayTeamId;
        static const char* const kHeaders[4] = {"1ST LEG", "1ST LEG", "2ND LEG", "2ND LEG"};
        BuildCupSemiPage(screen, legs, finalists, semiCaptions, m, kHeaders, a, b, true, ids);
    } else {
        title.PlaceAt(24, 76);
        CreateCupCaption(resultsCaption, screen, CGfxRect::FromSize(165, 127, 180, 20), "RESULTS");
        const CMatch* final = Match(5, 0);
        const bool played = final && final->played;
        // Until the final is played the box gets club 0, whatever the cup's winner field holds.
        CreateCupWinnerBox(winnerBox, screen, played ? uint16_t(cup->winner) : 0, played ? final->shootoutHeld != 0 : 0);
        CreateCupEmblem(emblem, emblemImage, screen, 68, 233, "img\\copas\\ligacampeones big.bmp", 16);
        if (final) BuildCupResultPanel(resultPanel, screen, final);
    }
}

void CEuropeanCupView::ShowMatchday(int m) {
    // Stored before the checks, so a group page built later opens on this matchday.
    matchday = m;
    if (!cup || !table.frame.IsAlive()) return;
    const CDynArray<CMatch>& all = cup->roundMatches[CEuropeanCup::kGroupStage];
    const int g = std::clamp(selectedGroup, 0, 5);
    if (all.count < 72 || m < 1 || m > 6) return;
    const int c = CompleteGroupMatchdays(*cup);
    // The table counts complete matchdays only. If matchday 4 is chosen and 3 are complete, the
    // boxes show the games of day 4 while the table stands as after day 3.
    const int n = std::min(m, c);
    for (int k = 0; k < 2; ++k) {
        CMatch shown = all[12 * g + 2 * (m - 1) + k];
        // Results of a matchday still in progress are held back until it is complete in all
        // groups. The flag is cleared on a local copy, so the cup's record is not touched.
        if (m > c) shown.played = 0;
        matchBoxes[k].SetMatch(shown);
    }
    const int16_t* clubs = cup->groups[g];
    CGroupRowValues rows[4];
    if (n > 0) {
        uint16_t draws[4];
        for (int k = 0; k < 4; ++k) draws[k] = cup->DrawNumberOf(clubs[k]);
        // A group's matches lie in matchday order, so its first 2 * n are exactly those of
        // matchdays 1 to n.
        OrderGroup(&all[12 * g], 2 * n, clubs, draws, rows);
    } else {
        // With no complete matchday there is nothing to rank, and the clubs keep their order in
        // the group.
        for (int k = 0; k < 4; ++k) rows[k].clubId = uint16_t(clubs[k]);
    }
    for (int k = 0; k < 4; ++k) table.SetRow(k, rows[k]);
}

void CEuropeanCupView::SelectGroup(CControlWnd* button) {
    int index = -1;
    for (int k = 0; k < 6; ++k) {
        if (&groupButtons[k] == button) index = k;
        // All buttons are unchecked during the search, and the chosen one is checked again
        // afterwards, so at most one stays marked.
        groupButtons[k].SetChecked(false);
    }
    if (index < 0) return;
    selectedGroup = index;
    table.header.group = index;
    table.header.Redraw(false);
    groupButtons[index].SetChecked(true);
    // The matchday is kept when the group changes, so groups can be compared on the same day.
    ShowMatchday(matchday);
}
