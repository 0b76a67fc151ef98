// The cup views' widgets and the rules their pages follow.
#include "screens/cups/cup_widgets.h"

#include <cstdio>

#include "core/exception.h"
#include "toolkit/displaywnd.h"
#include "toolkit/drawcontext.h"
#include "toolkit/font.h"
#include "toolkit/registries.h"
#include "world/countries.h"
#include "world/manager.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);
constexpr uint32_t kArrowStyle = kStyleHoverFrame | kStyleTransparent;
constexpr uint32_t kLineStyle = kStyleTransparent | kStyleAlignLeft;

// Writes at most n bytes with the closing zero. The 8-byte buffers used below hold seven digits,
// and a longer figure is cut instead of running over.
void Number(char* out, size_t n, unsigned v) { std::snprintf(out, n, "%u", v); }

void Styled(CDrawContext& dc, const char* text, const CGfxRect& r) {
    if (dc.flags & kStyleStyledText) dc.DrawTextStyled(text, r, 256, true);
    else dc.DrawTextPlain(text, r, 256);
}

// Clears the four alignment bits before setting the new ones, so the alignment of the text drawn
// before cannot mix with this one. Passing 0 leaves none of them set.
void Align(CDrawContext& dc, uint32_t flags) {
    dc.flags &= ~(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    dc.flags |= flags;
}

// The alignment and the colour stay in the drawing context afterwards. Code that draws text
// through this function sets both anew with each call, so it does not depend on what was drawn
// before.
void Text(CDrawContext& dc, const char* text, const CGfxRect& r, CGfxColour colour, uint32_t align) {
    Align(dc, align);
    dc.textColour = colour;
    Styled(dc, text, r);
}

// Id 0 means that no club is known yet. It gives null here, which the callers turn into an empty
// name or a missing crest.
CTeamHandle* Handle(uint16_t id) { return id ? g_world.GetTeamHandle(id) : nullptr; }

// The relief mask a crest is blended through: the crest's mask, embossed.
// The board rows and the match panels soften the mask's edges first; the
// one-match cups' result panel embosses the plain mask.
void MakeRelief(CSurface* crest, CSurface& out, bool softened = true) {
    // Emptied first, so that each early return below leaves a surface without pixels. BlendCrest
    // takes that as "nothing to draw", and a crest that changed cannot keep the old relief.
    out.Release();
    if (!crest || !crest->HasPixels()) return;
    CSurface mask;
    if (!mask.MakeMask(*crest, 256)) return;
    if (softened) mask.SoftenEdges(256);
    if (!out.Emboss(mask, 32, 128, 256)) out.Release();
}

// cx and cy are the crest's centre, halved in whole numbers: a crest 24 wide at cx 14 starts at 2.
// Both the crest and its relief need pixels, so a relief that failed hides the crest too.
void BlendCrest(CDrawContext& dc, CSurface* crest, const CSurface& relief, int cx, int cy) {
    if (!crest || !crest->HasPixels() || !relief.HasPixels()) return;
    dc.BlendMasked(CGfxRect::FromSize(cx - crest->width / 2, cy - crest->height / 2, crest->width, crest->height), relief,
                   {0, 0}, *crest, {0, 0});
}

// The club's country's small flag in a black-outlined 32 x 22 box.
void DrawFlag(CDrawContext& dc, uint16_t teamId, int x, int y) {
    CTeamHandle* h = Handle(teamId);
    CTeam* team = h ? h->GetTeam() : nullptr;
    if (!team) return;
    CSurface* flag = g_countries.GetSmallFlag(int32_t(team->country));
    // The box is drawn even when the country has no flag picture, but not when the club has no
    // team record. The flag is stretched to 30 x 20, which leaves the one-pixel outline free.
    dc.DrawRectOutline(CGfxRect::FromSize(x, y, 32, 22), kBlack, 256);
    if (flag && flag->HasPixels()) dc.StretchBlit(CGfxRect::FromSize(x + 1, y + 1, 30, 20), *flag,
                                                  CGfxRect(0, 0, flag->width, flag->height));
}

// False for id 0 and for a club without a team record, so rows whose clubs are still unknown keep
// their normal colours.
bool IsHuman(uint16_t teamId) {
    CTeamHandle* h = Handle(teamId);
    CTeam* team = h ? h->GetTeam() : nullptr;
    return team && team->HasHumanManager();
}

// Home figure, "-" and away figure in a cell, the figures on either side of
// its middle.
void DrawScore(CDrawContext& dc, int left, int right, int top, int bottom, unsigned home, unsigned away,
               CGfxColour homeColour, CGfxColour awayColour, CGfxColour dash) {
    char text[8];
    // Five pixels are kept free on both sides of the middle for the dash. A cell from 305 to 359
    // has its middle at 332, so the home figure ends at 327 and the away figure starts at 337.
    const int centre = (left + right) / 2;
    Number(text, sizeof text, home);
    Text(dc, text, CGfxRect(left, top, centre - 5, bottom), homeColour, kStyleAlignRight);
    Text(dc, "-", CGfxRect(left, top, right, bottom), dash, 0);
    Number(text, sizeof text, away);
    Text(dc, text, CGfxRect(centre + 5, top, right, bottom), awayColour, kStyleAlignLeft);
}

// Does nothing for a control that was not created or is already in the wanted state, so ShowRound
// may call it freely.
void SetEnabled(CControlWnd& c, bool enable) {
    if (c.IsAlive() && c.IsEnabled() != enable) c.Enable(enable, true);
}

// Control ids of the round title's arrows and of a round page's scroll bar.
enum : int { kIdRoundScrollBar = 1, kIdPrevRound = 3, kIdNextRound = 4 };

// Fails just when the button itself cannot be created. The results of the sound and picture loads
// are not looked at, so a missing picture does not stop the panel.
bool MakeArrow(CButtonWnd& b, CControlWnd* parent, const CGfxRect& rect, int id, bool left) {
    if (!b.Create(parent, rect, "", kArrowStyle, id, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    b.sounds[kSoundEnter] = FindSoundEffect("pasa8");
    b.sounds[kSoundLDown] = FindSoundEffect("selec8");
    b.LoadStateImage(left ? "img\\flecha izquierda off.bmp" : "img\\flecha derecha off.bmp", 0, 0, 50, 0);
    b.LoadStateImage(left ? "img\\flecha izquierda paso.bmp" : "img\\flecha derecha paso.bmp", 2, 0, 50, 0);
    return true;
}

// An image control of the picture's size centred on a point.
bool CreateImageControl(CControlWnd& c, CControlWnd* parent, CSurface* image, int cx, int cy, int effect) {
    // Without a picture there is no size to give the control, so none is created and the caller
    // gets false. Callers for which the picture is decoration ignore that answer.
    if (!image || !image->HasPixels()) return false;
    // The halves are whole numbers: a picture 25 wide centred on 30 starts at 18.
    if (!c.Create(parent, CGfxRect::FromSize(cx - image->width / 2, cy - image->height / 2, image->width, image->height),
                  "", kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit()))
        return false;
    c.SetStateImage(image, 0, 32, 50, 0);
    c.SetImageEffect(uint8_t(effect));
    c.SetImageEffectParam(128);
    return true;
}

// Both arrows send the same click event, and the control id decides which handler gets it. The two
// id columns are the ends of a range, here a single id each. The row of zeros closes the table.
const CEventMapEntry kTitleEntries[] = {
    {kEventClick, kIdPrevRound, kIdPrevRound, VD_EVENT_HANDLER(CRoundTitlePanel::OnPrevRound), 0},
    {kEventClick, kIdNextRound, kIdNextRound, VD_EVENT_HANDLER(CRoundTitlePanel::OnNextRound), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kTitleMap = {CScreenWnd::RootEventMap(), kTitleEntries};

// The five scroll events share one handler, because OnScroll reads the new position from the bar
// and does not need to know how it was moved.
const CEventMapEntry kRoundPageEntries[] = {
    {kEventBack, kIdRoundScrollBar, kIdRoundScrollBar, VD_EVENT_HANDLER(CCupRoundPage::OnScroll), 0},
    {kEventForward, kIdRoundScrollBar, kIdRoundScrollBar, VD_EVENT_HANDLER(CCupRoundPage::OnScroll), 0},
    {kEventPageBack, kIdRoundScrollBar, kIdRoundScrollBar, VD_EVENT_HANDLER(CCupRoundPage::OnScroll), 0},
    {kEventPageForward, kIdRoundScrollBar, kIdRoundScrollBar, VD_EVENT_HANDLER(CCupRoundPage::OnScroll), 0},
    {kEventThumb, kIdRoundScrollBar, kIdRoundScrollBar, VD_EVENT_HANDLER(CCupRoundPage::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kRoundPageMap = {CScreenWnd::RootEventMap(), kRoundPageEntries};

// Stepping to another round lets the owner change its page through SetRound, so the whole display
// is redrawn and not just the title panel. Without a display window the given control redraws
// itself.
void RedrawDisplay(CControlWnd& from) {
    if (g_displayWnd) g_displayWnd->RedrawWithTransition(4);
    else from.Redraw(false);
}

// The cells of a list or board row: x of the first cell and the three
// cells' left edges (mode 0) or the two (mode 1).
struct RowCells {
    // R is where the names' area ends and the figure cells begin. In mode 1 it equals middle, and
    // first is not used.
    int R, first, middle, last, right;
};
// The cells are counted back from the last pixel column. A row 470 wide has w = 469 and its cells
// at 305, 360 and 415. R is then 305 in mode 0 and 360 in mode 1, where the names get the room of
// the missing cell.
RowCells CellsOf(int width, int mode) {
    const int w = width - 1;
    return {mode == 0 ? w - 164 : w - 109, w - 164, w - 109, w - 54, w};
}

// Names and figures of a tie row in its colours. The names may have their
// own text colour (a board row of a human club swaps its names' colours);
// the figures keep the row's, so that they stay readable on the cells.
void DrawTieFigures(CDrawContext& dc, const RowCells& c, int h, int mode, const CMatch& first, const CMatch& second,
                    CGfxColour namesText, CGfxColour text, CGfxColour winnerText, int split, int homeLeft, int awayRight) {
    // When CupSecondOf gives null, the tie is treated as a single match: no second score and no
    // aggregate are drawn.
    const CMatch* second2 = CupSecondOf(&second);
    const int winner = CupTieWinner(first, second2, mode);
    // Colours belong to a club and not to a side of the score. Club 1 is the home club of the
    // first match and club 2 its away club, and the winner's colour replaces the swapped colour of
    // a human club as well.
    const CGfxColour firstClub = winner == 1 ? winnerText : text, secondClub = winner == 2 ? winnerText : text;
    const CGfxColour firstName = winner == 1 ? winnerText : namesText, secondName = winner == 2 ? winnerText : namesText;
    dc.SelectFont("Deridu10");
    if (first.homeTeamId) Text(dc, CupTeamName(first.homeTeamId), CGfxRect(homeLeft, 0, split - 5, h), firstName, kStyleAlignRight);
    if (first.awayTeamId) Text(dc, CupTeamName(first.awayTeamId), CGfxRect(split + 6, 0, awayRight, h), secondName, kStyleAlignLeft);
    // With two cells the scores move one place to the right: the result goes into the middle cell
    // and the replay into the last, where mode 0 has the aggregate.
    const int firstCell = mode == 0 ? c.first : c.middle;
    const int secondCell = mode == 0 ? c.middle : c.last;
    if (first.played)
        DrawScore(dc, firstCell, firstCell + 54, 0, h, first.homeGoals, first.awayGoals, firstClub, secondClub, text);
    // The clubs have changed grounds in the second match, so its home figure belongs to club 2.
    // The two colours are passed the other way round to keep each club in its own.
    if (second2 && second.played)
        DrawScore(dc, secondCell, secondCell + 54, 0, h, second.homeGoals, second.awayGoals, secondClub, firstClub, text);
    // Each club's goals are its home goals in one leg plus its away goals in the other. After 2-1
    // and then 0-1, club 1 has 2 + 1 = 3 and club 2 has 1 + 0 = 1, shown as 3-1.
    if (mode == 0 && second2 && CupTieDecided(first, second2))
        DrawScore(dc, c.last, c.right, 0, h, unsigned(first.homeGoals + second.awayGoals),
                  unsigned(first.awayGoals + second.homeGoals), firstClub, secondClub, text);
}

}  // namespace

// ---- rules ----

bool CupRoundReached(int round, int state, int lastRound, int finishedState) {
    // A state between lastRound and finishedState reaches no round. With lastRound 5 and
    // finishedState 7, state 3 reaches the rounds up to 3, state 6 none, and state 7 the rounds up
    // to 7.
    return round <= state && (state <= lastRound || state == finishedState);
}

// All or nothing: one match still to be played hides the results of the whole set. Missing entries
// are passed over, so an empty set counts as shown.
bool CupResultsShown(const CMatch* const* matches, int count, bool teamTest) {
    for (int i = 0; i < count; ++i) {
        const CMatch* m = matches[i];
        if (!m || m->played) continue;
        // With teamTest an unplayed match holds the results back just when both its clubs are
        // known. An unused place, such as a replay nobody needs, is then no obstacle.
        if (!teamTest || (m->homeTeamId && m->awayTeamId)) return false;
    }
    return true;
}

// A tie without a second match is decided by the first one, otherwise both must have been played.
bool CupTieDecided(const CMatch& first, const CMatch* second) {
    return first.played && (!CupSecondOf(second) || second->played);
}

// Answers 1 for the home club of the first match, 2 for its away club and 0 while there is no
// winner. The answer names a club and not a side, which is why the second match's winner is turned
// round below.
int CupTieWinner(const CMatch& first, const CMatch* second, int mode) {
    second = CupSecondOf(second);
    if (!CupTieDecided(first, second)) return 0;
    if (!second) {
        const int w = first.GetWinner();
        return w == 1 ? 1 : w == 2 ? 2 : 0;
    }
    // In mode 1 the second match is a replay, which counts only when the first had no winner.
    if (mode == 1) {
        const int w = first.GetWinner();
        if (w) return w;
        // The replay is at the other ground: its home side is club 2 of the tie. A home win there
        // gives 2, and whatever else GetWinner answers gives 1.
        return second->GetWinner() == 1 ? 2 : 1;
    }
    // The second leg is played from the other ground.
    const int w = second->GetWinner();
    // The goals of the two legs are not added up here: GetWinner of the second leg speaks for the
    // tie. Its away side is club 1, so 2 becomes 1 and 1 becomes 2, and another answer stays 0.
    return w == 2 ? 1 : w == 1 ? 2 : 0;
}

// Answers an empty text, not null, for id 0, an unknown club, a club without a team record or a
// ground without a name, so the result can go straight into a caption.
const char* CupStadiumName(uint16_t teamId) {
    CTeamHandle* h = Handle(teamId);
    if (!h || !h->GetTeam()) return "";
    const char* name = h->GetStadiumName();
    return name ? name : "";
}

// Gives an empty text in place of null like CupStadiumName, but needs just the handle and not the
// team record.
const char* CupTeamName(uint16_t teamId) {
    CTeamHandle* h = Handle(teamId);
    const char* name = h ? h->GetName() : nullptr;
    return name ? name : "";
}

// ---- title panel ----

void DrawRoundTitlePanel(CControlWnd& panel, CDrawContext& dc) {
    // The base class is named on purpose. A plain panel.Draw would be a virtual call, and for a
    // CRoundTitlePanel it would come back here without end.
    panel.CControlWnd::Draw(dc);
    dc.DrawFrame(panel.GetLocalRect(), 2, kBlack, 255);
}

void CRoundTitlePanel::Draw(CDrawContext& dc) { DrawRoundTitlePanel(*this, dc); }

const CEventMap* CRoundTitlePanel::GetEventMap() const { return &kTitleMap; }

bool CRoundTitlePanel::Create(CControlWnd* parentWnd, int x, int y, CCupRoundsOwner* view, const char* titleText,
                              const char* emblemFile, const CCupRoundNames& names) {
    if (!CScreenWnd::Create(parentWnd, CGfxRect::FromSize(x, y, 364, 27), "", 0, 0, kBlack, kWhite)) return false;
    container = parentWnd;
    // The emblem is centred on the panel's left edge, so half of it lies outside. It is therefore
    // a child of the parent window, and MoveTo and Destroy have to look after it separately. A
    // picture that does not load leaves the panel without an emblem but does not make Create fail.
    if (emblemImage.LoadImage(emblemFile, 0, -1))
        CreateImageControl(emblem, parentWnd, &emblemImage, x, y + 13, 16);
    if (!title.Create(this, CGfxRect(0, 3, 226, 26), titleText, kStyleTransparent, 0, CGfxColour(100, 100, 140),
                      CGfxColour::Inherit()))
        return false;
    title.SetFont("Deridu12");
    title.style |= kStyleStyledText;
    if (!roundName.Create(this, CGfxRect(250, 3, 335, 24), "", 0, 0, CGfxColour(100, 100, 140), CGfxColour(180, 200, 220)))
        return false;
    roundName.SetFont("Deridu10");
    if (!MakeArrow(previous, this, CGfxRect(224, 1, 251, 26), kIdPrevRound, true)) return false;
    if (!MakeArrow(next, this, CGfxRect(334, 1, 361, 26), kIdNextRound, false)) return false;
    rounds = names;
    owner = view;
    // Lies outside first to last, so no round counts as shown yet. The page has to call ShowRound
    // before the arrows have a real round to step from.
    shownRound = names.last + 2;
    return true;
}

void CRoundTitlePanel::Destroy() {
    // The emblem belongs to the parent window, so destroying the panel alone would leave it on the
    // screen.
    emblem.Destroy();
    CScreenWnd::Destroy();
}

void CRoundTitlePanel::MoveTo(int x, int y) {
    if (!IsAlive()) return;
    CScreenWnd::MoveTo(CGfxRect::FromSize(x, y, 364, 27), true);
    // Keeps the emblem's centre at the panel's left edge, 13 pixels down, as Create placed it. The
    // two places must agree, or the emblem jumps at the first move.
    if (emblem.IsAlive())
        emblem.CControlWnd::MoveTo(CGfxRect::FromSize(x - emblem.Width() / 2, y + 13 - emblem.Height() / 2, emblem.Width(),
                                                      emblem.Height()),
                                   true);
}

// Shows round r in the title, tells the owner and sets the arrows. It runs both for the page's own
// choice and for a click on an arrow, so the arrows' state is settled here in one place.
void CRoundTitlePanel::ShowRound(int r) {
    // Both arrows are switched on first and the one that leads nowhere is switched off at the end.
    // Otherwise an arrow disabled on an earlier round would stay so.
    SetEnabled(previous, true);
    SetEnabled(next, true);
    const int s = owner ? owner->RoundState() : rounds.finished;
    // A finished cup has no page of its own and opens on its last round.
    if (r == rounds.finished) r = rounds.last;
    shownRound = r;
    if (r < rounds.first || r > rounds.last) {
        // The owner is told of a round out of range too, and both arrows stay on.
        roundName.SetCaption("ERROR", false);
        if (owner) owner->SetRound(r);
        return;
    }
    // The names start with the first round: with first = 3, round 5 takes names[2].
    roundName.SetCaption(rounds.names ? rounds.names[r - rounds.first] : "", false);
    if (owner) owner->SetRound(r);
    if (r == rounds.first) SetEnabled(previous, false);
    // Besides the last round, the round being played is the end of the way forward. With rounds 1
    // to 5 and the cup in round 3, the arrow is on while round 2 is shown and off from round 3. A
    // state outside first to last sets no such limit.
    if (r == rounds.last || (s >= rounds.first && s <= rounds.last && s <= r)) SetEnabled(next, false);
}

void CRoundTitlePanel::OnPrevRound(CControlWnd*) {
    // Stepping back stops at the first round, where a click just switches the arrow off.
    if (shownRound <= rounds.first) SetEnabled(previous, false);
    else ShowRound(shownRound - 1);
    RedrawDisplay(*this);
}

void CRoundTitlePanel::OnNextRound(CControlWnd*) {
    // The check is against the last round alone. That the round being played is not passed depends
    // on ShowRound having switched the arrow off.
    if (shownRound < rounds.last) ShowRound(shownRound + 1);
    else SetEnabled(next, false);
    RedrawDisplay(*this);
}

// ---- round list ----

bool CCupTieRow::Create(CControlWnd* parentWnd, const CGfxRect& rect, int m) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    mode = m;
    return true;
}

// The six colours are the names' background, the text, the winner's text and the backgrounds of
// the first, middle and last cell. The array must hold all six, as they are copied without a
// check.
void CCupTieRow::SetColours(const CGfxColour c[6]) {
    for (int i = 0; i < 6; ++i) colours[i] = c[i];
    Redraw(false);
}

void CCupTieRow::Draw(CDrawContext& dc) {
    const int h = Height();
    const RowCells c = CellsOf(Width(), mode);
    // The middle of the names' area. The divider fills the columns s and s + 1, and DrawTieFigures
    // keeps the names clear of it by ending at s - 5 and starting again at s + 6.
    const int s = c.R / 2;
    dc.FillRectColour(CGfxRect(0, 0, c.R, h), colours[0], 256);
    if (mode == 0) dc.FillRectColour(CGfxRect(c.first, 0, c.middle, h), colours[3], 256);
    dc.FillRectColour(CGfxRect(c.middle, 0, c.last, h), colours[4], 256);
    // right is the last pixel column and a rectangle's right edge is not part of it, hence the +
    // 1.
    dc.FillRectColour(CGfxRect(c.last, 0, c.right + 1, h), colours[5], 256);
    // The lines are drawn after the fills, which would cover them.
    for (int x : {s, s + 1, c.middle, c.last}) dc.DrawVLine({x, 0}, h, kBlack, 256);
    if (mode == 0)
        for (int x : {c.first - 1, c.first}) dc.DrawVLine({x, 0}, h, kBlack, 256);
    // The names and the figures get the same colour here. The board row is the one that passes two
    // different ones.
    DrawTieFigures(dc, c, h, mode, first, second, colours[1], colours[1], colours[2], s, 0, c.R - 1);
}

const CEventMap* CCupRoundPage::GetEventMap() const { return &kRoundPageMap; }

// Builds a page of v visible rows for t ties. The rectangle is a copy and is adjusted below: wider
// for a scroll bar when the ties do not fit, shorter when there are fewer ties than rows.
bool CCupRoundPage::Create(CControlWnd* parentWnd, CGfxRect rect, uint16_t team, int v, int t, int m) {
    mode = m;
    teamId = team;
    if (t < 0) t = 0;
    if (v < 1) v = 1;
    if (v < t) rect.right += 16;
    if (v > t) {
        // The row pitch is a sixteenth of the inner height, whatever v is. A page 258 high has a
        // pitch of 16, so 8 ties make it 8 * 16 + 2 = 130 high. With no ties it shrinks to 2
        // pixels and has no rows, and the division by visible below is not reached.
        rect.bottom = rect.top + t * ((rect.Height() - 2) / 16) + 2;
        v = t;
    }
    visible = v;
    total = t;
    // A second Create must not keep the rows and the match pointers of the page before.
    rows.clear();
    firsts.clear();
    seconds.clear();
    if (!CScreenWnd::Create(parentWnd, rect, "", 0, 0, kBlack, kBlack)) return false;
    const int width = Width(), height = Height();
    const bool bar = visible < total;
    if (bar) {
        if (!scrollBar.Create(this, CGfxRect::FromSize(width - 16, 2, 14, height - 4), "", 0, kIdRoundScrollBar, CGfxColour::Inherit(),
                              CGfxColour::Inherit()))
            return false;
        scrollBar.SetRange(total, visible, 1, v - 1);
        scrollBar.SetPosition(0);
        CScrollBarPartWnd& up = scrollBar.Part(CScrollBarWnd::kBackArrow);
        CScrollBarPartWnd& down = scrollBar.Part(CScrollBarWnd::kForwardArrow);
        up.LoadStateImage("img\\flecha arriba off.bmp", 0, 0, 50, 0);
        up.LoadStateImage("img\\flecha arriba paso.bmp", 2, 0, 50, 0);
        down.LoadStateImage("img\\flecha abajo off.bmp", 0, 0, 50, 0);
        down.LoadStateImage("img\\flecha abajo paso.bmp", 2, 0, 50, 0);
        up.style |= kArrowStyle;
        down.style |= kArrowStyle;
        scrollBar.Part(CScrollBarWnd::kPageBack).SetFaceColour(CGfxColour(180, 200, 220));
        scrollBar.Part(CScrollBarWnd::kPageForward).SetFaceColour(CGfxColour(180, 200, 220));
        scrollBar.Part(CScrollBarWnd::kThumb).SetFaceColour(CGfxColour(120, 140, 160));
    }
    bool ok = true;
    // The lists start out pointing at the empty match, so ShowFrom can follow each pointer without
    // a null test. Running out of memory is passed on as the toolkit's own exception.
    try {
        rows.reserve(size_t(visible));
        firsts.assign(size_t(total), &empty);
        seconds.assign(size_t(total), &empty);
    } catch (const std::bad_alloc&) {
        throw CGFXException("", CGFXException::kOutOfMemory);
    }
    // The bar begins at width - 16, so ending the rows at width - 20 leaves a gap of 4 pixels
    // before it.
    const int right = bar ? width - 20 : width - 2;
    for (int i = 0; i < visible; ++i) {
        auto row = std::make_unique<CCupTieRow>();
        // Multiplying before dividing spreads the rounding over the rows: 100 pixels for 3 rows
        // give tops at 0, 33 and 66, and no strip is left over at the end. The - 1 leaves a line
        // of the black page between two rows.
        const int top = i * (height - 2) / visible, bottom = (i + 1) * (height - 2) / visible - 1;
        if (row->Create(this, CGfxRect(2, top, right, bottom), mode)) row->SetFont("Deridu10");
        else ok = false;
        rows.push_back(std::move(row));
    }
    // One failed row makes the whole page fail, and the rows already made are dropped so that no
    // half page remains.
    if (!ok) {
        rows.clear();
        firsts.clear();
        seconds.clear();
        return false;
    }
    return true;
}

// Both lists need an entry for each of the page's ties, though a whole list or a single entry may
// be null. The page keeps the pointers for scrolling, so the matches must stay in place until the
// next SetMatches or Destroy. The scroll position is kept when another round's matches come in.
void CCupRoundPage::SetMatches(const CMatch* const* f, const CMatch* const* s) {
    for (int i = 0; i < total && i < int(firsts.size()); ++i) {
        firsts[size_t(i)] = f && f[i] ? f[i] : &empty;
        seconds[size_t(i)] = s && s[i] ? s[i] : &empty;
    }
    ShowFrom(scrollBar.IsAlive() ? scrollBar.GetPosition() : 0);
}

// Fills the visible rows with the ties from number p on. SetMatches and the scroll bar both end up
// here.
void CCupRoundPage::ShowFrom(int p) {
    static const CGfxColour kEven[6] = {{120, 140, 160}, {42, 63, 85}, {255, 223, 0}, {160, 160, 200}, {160, 160, 200}, {140, 140, 180}};
    static const CGfxColour kOdd[6] = {{100, 120, 140}, {42, 63, 85}, {255, 223, 0}, {120, 120, 160}, {120, 120, 160}, {100, 100, 140}};
    static const CGfxColour kMarked[6] = {{60, 80, 100}, {140, 160, 180}, {255, 223, 0}, {59, 85, 130}, {59, 85, 130}, {30, 52, 98}};
    // Nothing can be shown before Create has filled the lists, and a failed Create empties them
    // again.
    if (int(firsts.size()) < total || int(seconds.size()) < total) return;
    // Judged over the whole round and not over the rows in view, so that scrolling cannot make
    // results appear or vanish.
    const bool showFirst = CupResultsShown(firsts.data(), total, true);
    const bool showSecond = CupResultsShown(seconds.data(), total, true);
    for (int i = 0; i < int(rows.size()); ++i) {
        const int k = p + i;
        if (k < 0 || k >= total || !rows[size_t(i)]->IsAlive()) continue;
        CCupTieRow& row = *rows[size_t(i)];
        // The row gets its own copy of the match. Clearing played below hides the score in the row
        // and leaves the game's match as it was.
        row.first = *firsts[size_t(k)];
        row.second = *seconds[size_t(k)];
        if (!showFirst) row.first.played = 0;
        if (!showSecond) row.second.played = 0;
        // Without the first test a page made for no club, id 0, would mark the ties whose clubs
        // are not known yet.
        const bool marked = teamId && (row.first.homeTeamId == teamId || row.first.awayTeamId == teamId);
        // The stripe follows the tie's number and not the row's, so a tie keeps its colour while
        // the list scrolls. SetColours also redraws the row with its new match.
        row.SetColours(marked ? kMarked : (k & 1) ? kOdd : kEven);
    }
}

void CCupRoundPage::OnScroll(CControlWnd*) { ShowFrom(scrollBar.GetPosition()); }

void CCupRoundPage::Destroy() {
    rows.clear();
    firsts.clear();
    seconds.clear();
    CScreenWnd::Destroy();
}

// ---- tie board ----

bool CCupBoardRow::Create(CControlWnd* parentWnd, const CGfxRect& rect, int m) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    mode = m;
    return true;
}

// The seven colours are the crest boxes, the names' background, the text, the winner's text and
// the three cells. Unlike the list row's method this one does not redraw, which SetMatches does
// later.
void CCupBoardRow::SetColours(const CGfxColour c[7]) {
    for (int i = 0; i < 7; ++i) colours[i] = c[i];
}

// The reliefs are made here once and kept for Draw, since building a mask for each repaint would
// be waste. The method has to run again whenever the row's clubs change, and a club without a
// crest empties its relief.
void CCupBoardRow::SetTeams(uint16_t home, uint16_t away) {
    CTeamHandle* h = Handle(home);
    CTeamHandle* a = Handle(away);
    homeCrest = h ? h->GetSmallestCrest() : nullptr;
    awayCrest = a ? a->GetSmallestCrest() : nullptr;
    MakeRelief(homeCrest, homeMask);
    MakeRelief(awayCrest, awayMask);
}

void CCupBoardRow::Draw(CDrawContext& dc) {
    const int h = Height();
    const RowCells c = CellsOf(Width(), mode);
    // The middle of the names' area between the two crest boxes. A row 470 wide in mode 0 has R =
    // 305 and G = 151, so the names' boxes run from 30 to 152 and from 153 to 274.
    const int G = (c.R - 2) / 2;
    CGfxColour namesFill = colours[1], namesText = colours[2];
    // A human manager's tie stands out by swapped names colours. The figures keep colours[2],
    // because their cells are not swapped.
    if (IsHuman(first.homeTeamId) || IsHuman(first.awayTeamId)) std::swap(namesFill, namesText);
    // This fill stays visible in the one-pixel gaps between the boxes below and makes the dividing
    // lines.
    dc.FillRectColour(GetLocalRect(), dc.faceColour, 256);
    dc.FillRectColour(CGfxRect(1, 0, 29, h), colours[0], 256);
    dc.FillRectColour(CGfxRect(30, 0, G + 1, h), namesFill, 256);
    dc.FillRectColour(CGfxRect(G + 2, 0, c.R - 31, h), namesFill, 256);
    dc.FillRectColour(CGfxRect(c.R - 30, 0, c.R - 1, h), colours[0], 256);
    if (mode == 0) dc.FillRectColour(CGfxRect(c.first, 0, c.middle - 1, h), colours[4], 256);
    dc.FillRectColour(CGfxRect(c.middle, 0, c.last - 1, h), colours[5], 256);
    dc.FillRectColour(CGfxRect(c.last, 0, c.right + 1, h), colours[6], 256);
    BlendCrest(dc, homeCrest, homeMask, 14, h / 2);
    // The middle of the right-hand crest box: with R = 305 it is (275 + 303) / 2 = 289.
    BlendCrest(dc, awayCrest, awayMask, (c.R - 30 + c.R - 2) / 2, h / 2);
    // Home name right-aligned from 29 up to G - 5, the away name from G + 6.
    DrawTieFigures(dc, c, h, mode, first, second, namesText, colours[2], colours[3], G, 29, c.R - 31);
}

// Lays out eight rows 24 pixels high at a pitch of 30, from 11 to 35 up to 221 to 245, inside the
// 257 pixels of the board.
bool CCupTieBoard::Create(CControlWnd* parentWnd, int x, int y, int m) {
    mode = m;
    if (!CScreenWnd::Create(parentWnd, CGfxRect::FromSize(x, y, 488, 257), "", 0, 0, kBlack, kBlack)) return false;
    bool ok = true;
    for (int i = 0; i < 8; ++i)
        if (!rows[i].Create(this, CGfxRect(8, 11 + 30 * i, 478, 35 + 30 * i), mode)) ok = false;
    if (!ok) return false;
    static const CGfxColour kColours[7] = {{140, 160, 180}, {100, 120, 140}, {42, 63, 85},   {255, 223, 0},
                                           {120, 120, 160}, {120, 120, 160}, {100, 100, 140}};
    for (CCupBoardRow& r : rows) r.SetColours(kColours);
    // The empty match stands in for a missing one, so the pointers can be followed without a null
    // test.
    for (int i = 0; i < 8; ++i) firsts[i] = seconds[i] = &empty;
    return true;
}

// Both arrays must exist and have eight entries, but an entry may be null. The first loop has to
// finish before the second starts, because a single unplayed match hides that leg's results on the
// whole board.
void CCupTieBoard::SetMatches(const CMatch* const f[8], const CMatch* const s[8]) {
    bool showFirst = true, showSecond = true;
    for (int i = 0; i < 8; ++i) {
        firsts[i] = f[i] ? f[i] : &empty;
        seconds[i] = s[i] ? s[i] : &empty;
        // There is no test for known clubs here, unlike in the round list, so an unplayed first
        // match counts even when its place is still empty.
        if (!firsts[i]->played) showFirst = false;
        const CMatch& b = *seconds[i];
        // In mode 1 a replay without two clubs is one that is not needed, and it does not hold the
        // others back. In mode 0 each second leg has to be played.
        if (!b.played && (mode == 0 || (b.homeTeamId && b.awayTeamId))) showSecond = false;
    }
    for (int i = 0; i < 8; ++i) {
        CCupBoardRow& row = rows[i];
        // Copies again, so that a hidden result is cleared in the row and not in the game's match.
        row.first = *firsts[i];
        row.second = *seconds[i];
        if (!showFirst) row.first.played = 0;
        if (!showSecond) row.second.played = 0;
        row.SetTeams(row.first.homeTeamId, row.first.awayTeamId);
        row.Redraw(false);
    }
}

// The white ground and the frame. The rows are child controls with their own Draw.
void CCupTieBoard::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), kWhite, 256);
    dc.DrawFrame(GetLocalRect(), 2, kBlack, 256);
}

// ---- detail panel ----

bool CMatchDetailPanel::Create(CControlWnd* parentWnd, int x, int y, const CMatch& a, const CMatch& b, int showFirst,
                               int showSecond, int m) {
    mode = m;
    if (!CControlWnd::Create(parentWnd, CGfxRect::FromSize(x, y, 458, 72), "", 0, 0, CGfxColour::Inherit(),
                             CGfxColour::Inherit()))
        return false;
    CTeamHandle* h = Handle(a.homeTeamId);
    CTeamHandle* w = Handle(a.awayTeamId);
    homeCrest = h ? h->GetSmallCrest() : nullptr;
    awayCrest = w ? w->GetSmallCrest() : nullptr;
    MakeRelief(homeCrest, homeRelief);
    MakeRelief(awayCrest, awayRelief);
    // Draw puts arrowRight at the left end of the winner's name box and arrowLeft at its right
    // end, so the pictures point inwards from both sides.
    arrowRight.LoadImage("img\\resultados\\uefa\\gana izquierda.BMP", 0, -1);
    arrowLeft.LoadImage("img\\resultados\\uefa\\gana derecha.BMP", 0, -1);
    quarterArrow.LoadImage("img\\resultados\\uefa\\flecha cuartos.BMP", 0, -1);
    first = a;
    second = b;
    // The flags act on the panel's own copies. Winner reads those copies too, so a hidden first
    // result also leaves the panel without a winner's colours and arrows.
    first.played = showFirst ? a.played : 0;
    second.played = showSecond ? b.played : 0;
    return true;
}

int CMatchDetailPanel::Winner() const { return CupTieWinner(first, &second, mode); }

void CMatchDetailPanel::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), kWhite, 256);
    dc.DrawFrame(GetLocalRect(), 2, kBlack, 256);
    BlendCrest(dc, homeCrest, homeRelief, 30, 40);
    BlendCrest(dc, awayCrest, awayRelief, 427, 40);
    // A black bar behind flags and names: the flags fill 62 to 94 and 364 to 396, the names' boxes
    // what lies between, and the bar shows through as their border.
    dc.FillRectColour(CGfxRect(62, 6, 396, 28), kBlack, 256);
    DrawFlag(dc, first.homeTeamId, 62, 6);
    DrawFlag(dc, first.awayTeamId, 364, 6);

    const int winner = Winner();
    const bool human = IsHuman(first.homeTeamId) || IsHuman(first.awayTeamId);
    const CGfxColour plainText(60, 80, 100), plainFill(180, 200, 220), winText(255, 223, 0), winFill(42, 95, 170);
    dc.SelectFont("Deridu10");
    for (int side = 0; side < 2; ++side) {
        // The winner's colours come before the human manager's swap, so a human club that won
        // looks like any other winner, and the loser beside it gets the swapped colours.
        CGfxColour text = plainText, fill = plainFill;
        if (winner == side + 1) {
            text = winText;
            fill = winFill;
        } else if (human) {
            std::swap(text, fill);
        }
        dc.FillRectColour(CGfxRect::FromSize(side ? 230 : 94, 7, 134, 20), fill, 256);
        const uint16_t id = side ? first.awayTeamId : first.homeTeamId;
        if (id) Text(dc, CupTeamName(id), side ? CGfxRect(235, 7, 364, 27) : CGfxRect(94, 7, 223, 27), text, 0);
    }

    // A column of the result table: its heading, left edge and width, then the backgrounds of the
    // heading and of the score below it.
    struct Cell {
        const char* label;
        int x, w;
        CGfxColour upper, lower;
    };
    static const Cell kLegs[3] = {{"1ST LEG", 62, 95, {140, 160, 180}, {80, 100, 120}},
                                  {"2ND LEG", 172, 93, {140, 160, 180}, {80, 100, 120}},
                                  {"AGGR.", 289, 107, {42, 95, 170}, {20, 0, 90}}};
    static const Cell kReplay[2] = {{"RES.", 114, 95, {140, 160, 180}, {80, 100, 120}},
                                    {"REPLAY", 250, 93, {120, 140, 160}, {60, 80, 100}}};
    const Cell* cells = mode == 0 ? kLegs : kReplay;
    const int n = mode == 0 ? 3 : 2;
    // The grey bar joins the first two columns. It fills the gap from 62 + 95 = 157 to 172 for two
    // legs, and from 114 + 95 = 209 to 250 for a replay, so it has to change with the tables
    // above.
    if (mode == 0) dc.FillRectColour(CGfxRect::FromSize(157, 41, 15, 13), CGfxColour(192, 192, 192), 256);
    else dc.FillRectColour(CGfxRect::FromSize(209, 41, 41, 13), CGfxColour(192, 192, 192), 256);
    const CGfxColour firstClub = winner == 1 ? winText : kWhite, secondClub = winner == 2 ? winText : kWhite;
    for (int k = 0; k < n; ++k) {
        const Cell& c = cells[k];
        dc.FillRectColour(CGfxRect::FromSize(c.x, 32, c.w, 31), kBlack, 256);
        dc.FillRectColour(CGfxRect(c.x + 1, 33, c.x + c.w - 1, 47), c.upper, 256);
        dc.FillRectColour(CGfxRect(c.x + 1, 48, c.x + c.w - 1, 62), c.lower, 256);
        Text(dc, c.label, CGfxRect(c.x + 1, 33, c.x + c.w - 1, 47), kWhite, 0);
        const CGfxRect lower(c.x + 1, 48, c.x + c.w - 1, 62);
        // Columns 0 and 1 are the two matches and column 2 the aggregate, which mode 1 never
        // reaches because n is 2 there.
        if (k == 0 && first.played)
            DrawScore(dc, lower.left, lower.right, lower.top, lower.bottom, first.homeGoals, first.awayGoals, firstClub,
                      secondClub, kWhite);
        // The clubs' colours change places as in the rows, the second match being at the other
        // ground. In mode 1 the score also needs a replay that CupSecondOf accepts.
        if (k == 1 && second.played && (mode == 0 || CupSecondOf(&second)))
            DrawScore(dc, lower.left, lower.right, lower.top, lower.bottom, second.homeGoals, second.awayGoals, secondClub,
                      firstClub, kWhite);
        if (k == 2 && first.played && second.played)
            DrawScore(dc, lower.left, lower.right, lower.top, lower.bottom, unsigned(first.homeGoals + second.awayGoals),
                      unsigned(first.awayGoals + second.homeGoals), firstClub, secondClub, kWhite);
    }
    // A picture that did not load has no pixels and is left out.
    auto arrow = [&](const CSurface& s, int x, int y) {
        if (s.HasPixels()) dc.DrawSprite(0x10, 0, 0, CGfxRect::FromSize(x, y, s.width, s.height), s, nullptr, {0, 0}, 256);
    };
    // The arrows stand just inside the two ends of the winner's name box: 95 and 222 in the box
    // from 94 to 228, or 231 and 358 in the one from 230 to 364.
    if (winner == 1) {
        arrow(arrowRight, 95, 12);
        arrow(arrowLeft, 222, 12);
    } else if (winner == 2) {
        arrow(arrowRight, 231, 12);
        arrow(arrowLeft, 358, 12);
    }
    // Sits between the second leg's column, which ends at 172 + 93 = 265, and the aggregate at
    // 289.
    if (mode == 0) arrow(quarterArrow, 265, 38);
}

// ---- leg box ----

const CCupBoxColours kCupBlueBox = {{42, 63, 170}, {127, 191, 255}, {42, 63, 170}, {255, 255, 255},
                                    {200, 220, 240}, {42, 95, 170}, {117, 147, 187}};
const CCupBoxColours kCupGreenBox = {{80, 110, 5}, {180, 210, 50}, {80, 110, 5}, {255, 255, 255},
                                     {192, 227, 192}, {80, 110, 5}, {61, 191, 82}};

// Builds the box from child controls: the title bar, the stadium's line with its icon, and a name
// line with a goals cell for each club. The crests are missing here because Fill makes them for
// the match it gets. A missing stadium icon is no failure.
bool CCupLegBox::Create(CControlWnd* parentWnd, int x, int y) {
    if (!CControlWnd::Create(parentWnd, CGfxRect::FromSize(x, y, 219, 82), "", 0, 0, kBlack, kBlack)) return false;
    SetFont("Deridu10");
    const CGfxColour inherit = CGfxColour::Inherit();
    if (!titleBar.Create(this, CGfxRect::FromSize(2, 2, 215, 17), "", 0, 0, inherit, inherit)) return false;
    if (!stadiumLine.Create(this, CGfxRect::FromSize(23, 19, 194, 19), "", kLineStyle, 0, inherit, inherit)) return false;
    if (stadiumImage.LoadImage("img\\iconillo estadio.bmp", 0, -1))
        CreateImageControl(stadiumIcon, this, &stadiumImage, 11, 28, 0);
    for (CTextWnd* line : {&homeName, &awayName}) {
        if (!line->Create(this, CGfxRect::FromSize(2, line == &homeName ? 38 : 60, 177, 20), "", kStyleAlignLeft, 0,
                          inherit, inherit))
            return false;
        // The margin keeps the name clear of the crest that Fill centres at 11 on the same line.
        line->SetTextMargin(22);
    }
    for (CTextWnd* cell : {&homeGoals, &awayGoals}) {
        if (!cell->Create(this, CGfxRect::FromSize(181, cell == &homeGoals ? 38 : 60, 36, 20), "", 0, 0, inherit, inherit))
            return false;
        cell->SetFont("Deridu10");
    }
    return true;
}

void CCupLegBox::SetColours(const CCupBoxColours& c) {
    titleBar.SetFaceColour(c.barFace);
    titleBar.SetTextColour(c.barText);
    for (CTextWnd* g : {&homeGoals, &awayGoals}) {
        g->SetFaceColour(c.goalsFace);
        g->SetTextColour(c.goalsText);
    }
    for (CTextWnd* n : {&homeName, &awayName}) {
        n->SetFaceColour(c.namesFace);
        n->SetTextColour(c.namesText);
    }
    stadiumLine.SetTextColour(c.stadiumText);
    Redraw(false);
}

// Can be called again for another match. A null match, or a club with id 0, leaves its line blank,
// while the header and the stadium are set in either case.
void CCupLegBox::Fill(const CMatch* m, const char* header, const char* stadium, bool showGoals) {
    char text[8];
    // Pairs the match's figures with the controls that show them, so that one loop serves both
    // clubs. The controls are held as references and the loop changes the real ones. The crest
    // heights 48 and 70 are the middles of the 20-pixel lines at 38 and 60.
    const struct {
        uint16_t id;
        unsigned goals;
        CControlWnd& crest;
        CTextWnd& name;
        CTextWnd& cell;
        int cy;
    } sides[2] = {{m ? m->homeTeamId : uint16_t(0), m ? m->homeGoals : 0u, homeCrest, homeName, homeGoals, 48},
                  {m ? m->awayTeamId : uint16_t(0), m ? m->awayGoals : 0u, awayCrest, awayName, awayGoals, 70}};
    for (const auto& s : sides) {
        // Cleared before the id is tested, so that a club that is no longer known does not leave
        // its old crest and name behind.
        s.crest.Destroy();
        s.name.SetCaption("", false);
        s.cell.SetCaption("", false);
        if (!s.id) continue;
        CTeamHandle* h = Handle(s.id);
        if (CreateImageControl(s.crest, this, h ? h->GetSmallestCrest() : nullptr, 11, s.cy, 32)) s.crest.Redraw(false);
        s.name.SetCaption(CupTeamName(s.id), false);
        // With the goals hidden the cells stay blank, so a match to come does not look like 0-0.
        if (showGoals) {
            Number(text, sizeof text, s.goals);
            s.cell.SetCaption(text, false);
        }
    }
    titleBar.SetCaption(header, false);
    stadiumLine.SetCaption(stadium ? stadium : "", false);
}

void CCupLegBox::Destroy() {
    stadiumImage.Release();
    CControlWnd::Destroy();
}

// ---- finalist box ----

bool CCupTieBox::Create(CControlWnd* parentWnd, int x, int y, CGfxColour textColour) {
    if (!CControlWnd::Create(parentWnd, CGfxRect::FromSize(x, y, 201, 53), "", 0, 0, kBlack, kBlack)) return false;
    SetFont("Deridu10");
    if (!titleBar.Create(this, CGfxRect::FromSize(2, 2, 197, 13), "", 0, 0, kWhite, kBlack)) return false;
    if (!body.Create(this, CGfxRect::FromSize(2, 15, 197, 36), "", 0, 0, kBlack, kWhite)) return false;
    // The two text lines are children of the box and not of the white body they lie over. They
    // start at 39 to leave room for the crest that Fill centres at 16.
    if (!firstLine.Create(this, CGfxRect::FromSize(39, 17, 161, 15), "", kLineStyle, 0, textColour, CGfxColour::Inherit()))
        return false;
    if (!secondLine.Create(this, CGfxRect::FromSize(39, 30, 161, 15), "", kLineStyle, 0, textColour, CGfxColour::Inherit()))
        return false;
    return true;
}

// With id 0 just the header and the second line are set, and the name and crest from an earlier
// call stay.
void CCupTieBox::Fill(const char* header, uint16_t teamId) {
    titleBar.SetCaption(header, false);
    if (teamId) {
        firstLine.SetCaption(CupTeamName(teamId), false);
        // The old crest control goes before a new one is made in its place. A club without a crest
        // then ends up with none and not with the previous club's.
        crest.Destroy();
        CTeamHandle* h = Handle(teamId);
        CreateImageControl(crest, this, h ? h->GetTinyCrest() : nullptr, 16, 32, 32);
    }
    secondLine.SetCaption("", false);
}

void CCupTieBox::Destroy() { CControlWnd::Destroy(); }

// ---- final panel ----

const CGfxColour kFinalPanelColours[11] = {{50, 70, 0},     {100, 130, 10},  {17, 90, 34},  {200, 220, 240},
                                           {80, 100, 120},  {200, 220, 240}, {80, 100, 120}, {42, 63, 170},
                                           {255, 255, 255}, {42, 63, 170},   {255, 255, 255}};

// Eleven colours are read: the title bar, the word STADIUM, the stadium's name, then a background
// and a text colour each for the home name, the away name, the home goals and the away goals.
void CFinalMatchesPanel::SetColours(const CGfxColour c[11]) {
    for (int i = 0; i < 11; ++i) colours[i] = c[i];
    Redraw(false);
}

void CFinalMatchesPanel::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), kWhite, 256);
    dc.DrawFrame(GetLocalRect(), 2, kBlack, 256);
    dc.SelectFont("Deridu10");
    const char* titles[2] = {mode == 1 ? "MATCH RESULT" : "1ST LEG MATCH", mode == 1 ? "REPLAY RESULT" : "2ND LEG MATCH"};
    for (int b = 0; b < 2; ++b) {
        // The second match uses the same layout 112 pixels lower, so a change to one block moves
        // both.
        const int dy = 112 * b;
        dc.SelectFont("Deridu10");
        dc.FillRectColour(CGfxRect::FromSize(2, 8 + dy, 223, 12), colours[0], 256);
        Text(dc, titles[b], CGfxRect::FromSize(2, 8 + dy, 223, 12), kWhite, 0);
        const CMatch* m = b ? secondMatch : firstMatch;
        // The heading stays when there is no match, and the rest of the block is left white.
        if (!m) continue;
        const char* stadium = b ? secondStadium : firstStadium;
        dc.SelectFont("Deridu12");
        // The ground is named once both clubs are known, while the boxes for names and goals are
        // drawn in either case.
        if (m->homeTeamId && m->awayTeamId) {
            Text(dc, "STADIUM", CGfxRect(0, 25 + dy, 227, 38 + dy), colours[1], 0);
            Text(dc, stadium ? stadium : "", CGfxRect(0, 37 + dy, 227, 50 + dy), colours[2], 0);
        }
        dc.FillRectColour(CGfxRect::FromSize(5, 52 + dy, 217, 46), kBlack, 256);
        const bool show = b ? showSecond : showFirst;
        for (int side = 0; side < 2; ++side) {
            const int y = 54 + 22 * side + dy;
            const uint16_t id = side ? m->awayTeamId : m->homeTeamId;
            dc.FillRectColour(CGfxRect::FromSize(7, y, 175, 20), colours[side ? 5 : 3], 256);
            dc.FillRectColour(CGfxRect::FromSize(184, y, 36, 20), colours[side ? 9 : 7], 256);
            if (id) {
                CTeamHandle* h = Handle(id);
                CSurface* crest = h ? h->GetSmallestCrest() : nullptr;
                // Built anew at each repaint, because the panel reads its clubs from the match
                // pointers while drawing and keeps no crest of its own.
                CSurface relief;
                MakeRelief(crest, relief);
                BlendCrest(dc, crest, relief, 19, y + 10);
                // Selected again because the goals of the club before have left the larger font in
                // the drawing context.
                dc.SelectFont("Deridu12");
                Text(dc, CupTeamName(id), CGfxRect(33, y, 182, y + 20), colours[side ? 6 : 4], kStyleAlignLeft);
            }
            if (show) {
                char text[8];
                Number(text, sizeof text, side ? m->awayGoals : m->homeGoals);
                dc.SelectFont("Deridu14");
                Text(dc, text, CGfxRect::FromSize(184, y, 36, 20), colours[side ? 10 : 8], 0);
            }
        }
    }
}

// ---- winner box ----

void CWinnerBox::Create(CControlWnd* parentWnd, int x, int bottom, uint16_t teamId, CGfxColour face,
                        CGfxColour nameColour, CGfxColour titleColour, CGfxColour managerColour, int onPenalties) {
    parent = parentWnd;
    // bottom is the box's last pixel row: with 415 the box covers the rows 354 to 415. Without the
    // box there is nothing to hold the lines, so the method stops. Later parts can fail one by
    // one, each skipping just its own font or picture.
    if (!box.Create(parentWnd, CGfxRect::FromSize(x, bottom - 61, 412, 62), "", 0, 0, kBlack, kBlack)) return;
    inner.Create(&box, CGfxRect::FromSize(2, 2, 408, 58), "", 0, 0, kBlack, kWhite);
    if (winnerLine.Create(&box, CGfxRect::FromSize(52, 2, 312, 20), onPenalties ? "WINNER (on penalties)" : "WINNER",
                          kLineStyle, 0, titleColour, CGfxColour::Inherit()))
        winnerLine.SetFont("Deridu14");
    if (secondTitle.Create(&box, CGfxRect::FromSize(210, 6, 184, 13), "", kLineStyle, 0, titleColour, CGfxColour::Inherit()))
        secondTitle.SetFont("Deridu12");
    if (nameLine.Create(&box, CGfxRect::FromSize(23, 26, 378, 17), teamId ? CupTeamName(teamId) : "", 0, 0, nameColour,
                        face))
        nameLine.SetFont("Deridu14");
    const char* manager = "";
    // The first manager in the list whose club is the winner gives the name. When none has that
    // club the line stays empty, and without a club the list is not searched.
    if (teamId)
        for (uint32_t i = 0; i < g_managers.Size(); ++i)
            if (g_managers.Get(i)->club == teamId) {
                manager = g_managers.Get(i)->name;
                break;
            }
    if (managerLine.Create(&box, CGfxRect::FromSize(53, 44, 344, 13), manager, kLineStyle, 0, managerColour,
                           CGfxColour::Inherit()))
        managerLine.SetFont("Deridu12");
    if (ball.Create(&box, CGfxRect::FromSize(4, 5, 44, 44), "", kStyleTransparent, 0, CGfxColour::Inherit(),
                    CGfxColour::Inherit()))
        ball.LoadStateImage("img\\resultados\\final\\balon.bmp", 0, 32, 50, 0);
    // The laurel reaches from x + 359 to x + 475, past the box's right edge at x + 412, and starts
    // above its top. It is therefore a child of the parent window.
    if (laurel.Create(parentWnd, CGfxRect::FromSize(x + 359, bottom - 105, 116, 116), "", kStyleTransparent, 0,
                      CGfxColour::Inherit(), CGfxColour::Inherit())) {
        laurel.LoadStateImage("img\\resultados\\final\\laurel.bmp", 0, 32, 50, 0);
        CTeamHandle* h = Handle(teamId);
        // The crest is a child of the laurel, so its centre is given in the laurel's own
        // coordinates.
        if (h) CreateImageControl(crest, &laurel, h->GetSmallCrest(), 53, 51, 32);
    }
}

void CWinnerBox::Destroy() {
    // From the inside out: the crest lies in the laurel and has to go before it. The laurel needs
    // its own call because it is no child of the box.
    crest.Destroy();
    laurel.Destroy();
    box.Destroy();
}

void CreateCupWinnerBox(CWinnerBox& box, CControlWnd* parent, uint16_t teamId, int onPenalties) {
    box.Create(parent, 12, 415, teamId, CGfxColour(200, 220, 240), CGfxColour(42, 63, 170), CGfxColour(30, 52, 98),
               CGfxColour(42, 95, 170), onPenalties);
}

// ---- one-match result panel ----

const CGfxColour kResultPanelColours[10] = {{100, 130, 10},  {17, 90, 34}, {200, 220, 240}, {80, 100, 120},  {200, 220, 240},
                                            {80, 100, 120},  {42, 63, 170}, {255, 255, 255}, {42, 63, 170}, {255, 255, 255}};

// Ten colours, in the final panel's order without its title bar: the word STADIUM, the stadium's
// name, then background and text for the home name, the away name, the home goals and the away
// goals.
void CMatchResultPanel::SetValues(const CGfxColour c[10]) {
    for (int i = 0; i < 10; ++i) colours[i] = c[i];
    Redraw(false);
}

void CMatchResultPanel::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), kWhite, 256);
    dc.DrawFrame(GetLocalRect(), 2, kBlack, 256);
    dc.SelectFont("Deridu12");
    // A null stadium leaves out the heading as well as the name.
    if (stadium) {
        Text(dc, "STADIUM", CGfxRect(6, 71, 206, 84), colours[0], 0);
        Text(dc, stadium, CGfxRect(0, 84, 212, 99), colours[1], 0);
    }
    if (!match) return;
    for (int side = 0; side < 2; ++side) {
        const uint16_t id = side ? match->awayTeamId : match->homeTeamId;
        // A club not known yet leaves its whole half white, boxes included, unlike in the final
        // panel.
        if (!id) continue;
        const int dy = 31 * side;
        dc.FillRectColour(CGfxRect::FromSize(11, 110 + dy, 197, 24), kBlack, 256);
        dc.FillRectColour(CGfxRect::FromSize(13, 112 + dy, 155, 20), colours[side ? 4 : 2], 256);
        dc.FillRectColour(CGfxRect::FromSize(170, 112 + dy, 36, 20), colours[side ? 8 : 6], 256);
        dc.SelectFont("Deridu12");
        Text(dc, CupTeamName(id), CGfxRect(18, 112 + dy, 168, 132 + dy), colours[side ? 5 : 3], kStyleAlignLeft);
        if (showResult) {
            char text[8];
            Number(text, sizeof text, side ? match->awayGoals : match->homeGoals);
            dc.SelectFont("Deridu14");
            Text(dc, text, CGfxRect(170, 112 + dy, 206, 132 + dy), colours[side ? 9 : 7], 0);
        }
        CTeamHandle* h = Handle(id);
        CSurface* crest = h ? h->GetSmallCrest() : nullptr;
        CSurface relief;
        MakeRelief(crest, relief, false);
        // The crests stand side by side at the top, at 33 and 193, while the names and goals below
        // are stacked 31 pixels apart.
        BlendCrest(dc, crest, relief, side ? 193 : 33, 32);
        if (h && h->GetTeam()) DrawFlag(dc, id, side ? 132 : 61, 7);
    }
}

// ---- page helpers ----

bool CreateCupEmblem(CControlWnd& control, CSurface& image, CControlWnd* parentWnd, int cx, int cy, const char* file,
                     int effect) {
    // The picture is loaded into the caller's surface, and the control is made from it. With no
    // file there is no control, and the answer is false.
    if (!image.LoadImage(file, 0, -1)) return false;
    return CreateImageControl(control, parentWnd, &image, cx, cy, effect);
}

bool CreateCupCaption(CTextWnd& caption, CControlWnd* parentWnd, const CGfxRect& rect, const char* text) {
    if (!caption.Create(parentWnd, rect, text, 0, 0, kWhite, kBlack)) return false;
    caption.SetFont("Deridu14");
    return true;
}

void CreateCupHeader(CValueWnd& bar, CTextWnd captions[5], CControlWnd* parentWnd, CCupHeader kind) {
    struct Caption {
        const char* text;
        int x, w;
    };
    // x and width of each heading within the bar. The list's columns at 305, 360 and 415 are those
    // CellsOf gives for a row 470 wide, so headings and cells must be changed together.
    static const Caption kListReplay[] = {{"MATCHES", 0, 305}, {"RES.", 360, 55}, {"REPLAY", 415, 57}};
    static const Caption kListLegs[] = {{"MATCHES", 0, 305}, {"1ST LEG", 305, 55}, {"2ND LEG", 360, 55}, {"AGGR.", 415, 57}};
    static const Caption kBoardReplay[] = {{"MATCHES", 0, 312}, {"RES.", 367, 57}, {"REPLAY", 423, 57}};
    static const Caption kBoardLegs[] = {{"MATCHES", 0, 312}, {"1ST LEG", 312, 57}, {"2ND LEG", 367, 57}, {"AGGR.", 423, 57}};
    // The values for a list with a replay. The switch below changes what differs for the other
    // kinds, which is why that case has nothing to do.
    const Caption* list = kListReplay;
    int n = 3, w = 472, h = 29;
    switch (kind) {
        case CCupHeader::kListReplay: break;
        case CCupHeader::kListLegs: list = kListLegs, n = 4; break;
        case CCupHeader::kBoardReplay: list = kBoardReplay, w = 488, h = 19; break;
        case CCupHeader::kBoardLegs: list = kBoardLegs, n = 4, w = 488, h = 19; break;
    }
    if (!bar.Create(parentWnd, CGfxRect::FromSize(6, 125, w, h), kBlack, CGfxColour(0, 0, 160), CGfxColour(1, 0, 0), 0, true))
        return;
    bar.SetFont("Deridu10");
    // Creates the first n captions and leaves the others of the five untouched: a replay header
    // has three, a header for two legs four.
    for (int i = 0; i < n; ++i) {
        if (!captions[i].Create(&bar, CGfxRect::FromSize(list[i].x, 0, list[i].w, h), list[i].text, kStyleTransparent, 0,
                                kWhite, CGfxColour::Inherit()))
            return;
        // The heading over the names has the larger font, those over the narrow figure columns the
        // smaller one.
        captions[i].SetFont(i ? "Deridu8" : "Deridu10");
    }
}
