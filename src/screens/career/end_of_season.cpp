// The end-of-season and end-of-game screens and their trophy panels.
#include "screens/career/end_of_season.h"

#include <cstdio>
#include <new>

#include "competitions/competition.h"
#include "core/exception.h"
#include "core/memory.h"
#include "frame/date.h"
#include "frame/format.h"
#include "world/competitionlink.h"
#include "world/finance.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/savedgame.h"
#include "world/team.h"
#include "world/world.h"

// Builds the two closing screens and the panel each one owns. Open makes the screen through
// OpenBase, then creates a panel around a club or a manager; CreatePanel keeps that record as an
// untyped pointer, which Club() or Manager() casts back whenever the panel is drawn. The season
// panel turns the club's results into a verdict text and works out its trophies afresh on each
// draw, while the game panel counts its titles once, at creation. A trophy index selects the
// image, the competition and the title counter alike, so the tables here must stay in the same
// order. CONTINUE destroys the panel and ends the modal screen.
const int kTrophyCompetition[kTrophyCount] = {0, 4, 5, 6, 10, 7, 8, 9, 11};
// Slot n shows trophy kEndOfGameDrawOrder[n], so the values must stay a permutation of 0 to 8 or a
// trophy would be drawn twice and another left out.
const int kEndOfGameDrawOrder[kTrophyCount] = {0, 1, 2, 3, 5, 6, 7, 4, 8};

namespace {
const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);
const CGfxColour kSettings(60, 80, 100);

// Indexed like kTrophyCompetition: entry 4, the European Supercup picture, belongs to competition
// 10.
const char* const kTrophyFiles[kTrophyCount] = {
    "img\\galdern\\copas\\league.bmp",     "img\\galdern\\copas\\facup.bmp",   "img\\galdern\\copas\\cocacola.bmp",
    "img\\galdern\\copas\\charity.bmp",    "img\\copas\\supercopa_europa.bmp", "img\\copas\\uefa.bmp",
    "img\\copas\\recopa.bmp",              "img\\copas\\ligacampeones.bmp",    "img\\copas\\intercontinental.bmp",
};

// The game level's name, from its three flags.
const char* LevelName() { return GetLevelName(g_accountantLevel, g_autoContractRenewal, g_trainerLevel); }

// The unsigned parameter turns a negative number into a huge one, so a single comparison rejects
// both ends of the range. An entry in range may still be null, and callers test for that.
CCompetition* Competition(uint32_t id) { return id < uint32_t(kNumCompetitions) ? g_competitions[id] : nullptr; }

// Formats with up to two strings; a format that uses fewer ignores the rest. Each piece is cut at
// 511 characters, and neither string may be null, which is why VerdictText swaps missing names for
// "".
void Append(std::string& out, const char* format, const char* a = "", const char* b = "") {
    char piece[512];
    std::snprintf(piece, sizeof piece, format, a, b);
    out += piece;
}

// Draws at the image's own size with its top left corner at (x, y); an image without pixels is
// skipped.
void DrawTrophy(CDrawContext& dc, const CSurface& image, int x, int y) {
    if (image.HasPixels()) dc.DrawSprite(0x10, 64, 255, CGfxRect::FromPointSize({x, y}, image.Size()), image, nullptr, {0, 0}, 256);
}

struct Cup {
    int competition;
    const char* won;
    const char* runnerUp;
};
// These are competition numbers, not trophy indices, and their order is the order of the sentences
// in the verdict. The league is absent because the verdict tells its result by position.
const Cup kCups[8] = {
    {4, "\nYou have also won the F.A. Cup.\n", "\nYou finished runner up in the F.A. Cup.\n"},
    {6, "\nYou have also won the Charity Shield.\n", "\nYou finished runner up in the Charity Shield.\n"},
    {5, "\nYou have also won the Coca Cola Cup.\n", "\nYou finished runner up in the Coca Cola Cup.\n"},
    {9, "\nYou have also won the European Cup.\n", "\nYou finished runner up in the European Cup.\n"},
    {8, "\nYou have also won the Cup Winner's Cup.\n", "\nYou finished runner up in the Cup Winner's Cup.\n"},
    {7, "\nYou have also won the U.E.F.A. Cup.\n", "\nYou finished runner up in the U.E.F.A. Cup.\n"},
    {10, "\nYou have also won the European Supercup.\n", "\nYou finished runner up in the European Supercup.\n"},
    {11, "\nYou have also won the Intercontinental Cup.\n", "\nYou finished runner up in the Intercontinental Cup.\n"},
};

// The click is matched by the control id kScreenContinue, the same id OpenBase gives the CONTINUE
// button; the two must change together.
const CEventMapEntry kSeasonEndEntries[] = {
    {kEventClick, kScreenContinue, kScreenContinue, VD_EVENT_HANDLER(CSeasonEndScreenBase::OnContinue), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kSeasonEndMap = {CScreenWnd::RootEventMap(), kSeasonEndEntries};

// Both Draw methods use coordinates inside this 369 by 371 panel. Their bottom strips end at y 369
// (322 + 47 and 337 + 32), which leaves the two-pixel frame free.
const CGfxRect kPanelRect = CGfxRect::FromSize(105, 74, 369, 371);
}  // namespace

// Puts the verdict together in reading order: objective, starting and final position, the
// directors' mood, the bonus, then the cups. A club without a valid competition still gets its
// text, with the league and objective names left empty.
static std::string VerdictText(CTeam& club) {
    std::string out;
    CCompetition* league = Competition(club.competition);
    const char* clubName = club.name ? club.name : "";
    Append(out, "As manager %s%s, you have ", ClubArticle(0, 1), clubName);
    if (!club.IsObjectiveMet()) out += "not ";
    out += "achieved the objective you have been signed to ";
    const char* objective = league ? league->GetObjectiveName(int(club.objective)) : nullptr;
    Append(out, "(%s).\n\n", objective ? objective : "");
    const char* leagueName = league ? league->GetName() : "";
    if (!leagueName) leagueName = "";
    char ordinal[32];
    const int32_t start = club.leaguePositionAtStart;
    // Positions count from zero: 0 is the champion, 1 the runner up, and from 2 on the text needs
    // position + 1, so a stored 4 is written as the ordinal of 5.
    if (start == 0) {
        Append(out, "You began the season as Champion of %s and ", leagueName);
    } else if (start == 1) {
        Append(out, "You began the season as %s runner up and ", leagueName);
    } else {
        FormatOrdinal(ordinal, uint32_t(start) + 1);
        Append(out, "You began the season in the %s position of %s and ", ordinal, leagueName);
    }
    // The final position is asked of the club now, on the same zero-based scale as the stored
    // starting one.
    const int end = club.GetLeaguePosition();
    if (end == 0) {
        out += "have finished as the Champion.\n\n";
    } else if (end == 1) {
        out += "have finished as runner up.\n\n";
    } else {
        FormatOrdinal(ordinal, uint32_t(end) + 1);
        Append(out, "have finished in the %s position.\n\n", ordinal);
    }
    // This is a separate test from IsObjectiveMet above, so the mood is not derived from the "not"
    // in the first sentence.
    out += "The directors are ";
    out += club.IsObjectiveAcceptable() == 1 ? "pleased" : "disappointed";
    out += " with the results.\n";
    CSeasonRecord record;
    WorldCompetitions().GetSeasonRecord(int(club.teamId), record);
    // These two fields are set after GetSeasonRecord, so its filling of the record cannot
    // overwrite them, and before GetSeasonBonus, which is given the finished record.
    record.competition = club.competition;
    record.objectiveMet = club.IsObjectiveMet();
    const double bonus = club.GetSeasonBonus(record);
    // A bonus of zero or less leaves the sentence out.
    if (bonus > 0) {
        char money[64];
        FormatMoney(money, bonus, sizeof money);
        Append(out, "You receive a bonus of %s for last year.\n", money);
    }
    for (const Cup& cup : kCups) {
        CCompetition* c = Competition(uint32_t(cup.competition));
        if (!c) continue;
        // Team ids are compared in 16 bits.
        const uint16_t id = uint16_t(club.teamId);
        // The winner is tested first, so a club gets at most one sentence for each cup.
        if (uint16_t(c->GetWinner()) == id) out += cup.won;
        else if (uint16_t(c->GetRunnerUp()) == id) out += cup.runnerUp;
    }
    return out;
}

// The wrapper encloses the whole assembly because the string grows piece by piece and any append
// may need memory.
std::string BuildVerdictText(CTeam& club) {
    return OrOutOfMemory([&] { return VerdictText(club); });
}

// ---- the panels ----

void CTrophyPanelWnd::LoadTrophyImages() {
    for (int i = 0; i < kTrophyCount; ++i) trophies[i].LoadImage(kTrophyFiles[i]);
}

// The record is kept, not owned, and its type is lost here: CEndOfSeasonPanel must pass a CTeam
// and CEndOfGamePanel a CManager, since their accessors cast it back unchecked.
bool CTrophyPanelWnd::CreatePanel(CControlWnd* screen, void* record, const char* picture, const CGfxRect& pageRect,
                                  const char* font, int scrollBarWidth, const char* text, bool arrows) {
    if (!CControlWnd::Create(screen, kPanelRect, "", kStyleStyledText, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) {
        // With the record cleared, Club() and Manager() return null and the panel's methods take
        // their paths for no record.
        data = nullptr;
        return false;
    }
    data = record;
    // The picture goes into state 0, where both Draw methods fetch it with GetStateImage(0).
    LoadStateImage(picture, 0, 0, 50, 0);
    LoadTrophyImages();
    page.Create(this, pageRect, "", 0, 0, kBlack, kWhite);
    page.view.SetFonts(font, font, font, font);
    page.view.LayoutScrollBar(scrollBarWidth);
    // The arrow parts are touched only while the scroll bar is alive; the end-of-game page asks
    // for width 0 and no arrows.
    if (arrows && page.view.scrollBar.alive) {
        CScrollBarPartWnd& up = page.view.scrollBar.Part(CScrollBarWnd::kBackArrow);
        up.LoadStateImage("recursos\\iconos\\arrowupoff.bmp", 0, 0, 50, 0);
        up.LoadStateImage("recursos\\iconos\\arrowupon.bmp", 3, 0, 50, 0);
        CScrollBarPartWnd& down = page.view.scrollBar.Part(CScrollBarWnd::kForwardArrow);
        down.LoadStateImage("recursos\\iconos\\arrowdownoff.bmp", 0, 0, 50, 0);
        down.LoadStateImage("recursos\\iconos\\arrowdownon.bmp", 3, 0, 50, 0);
    }
    page.view.SetText(text, 0, false, 0);
    return true;
}

bool CEndOfSeasonPanel::Create(CControlWnd* screen, CTeam* club) {
    // The local string keeps the characters behind c_str() valid throughout CreatePanel. A null
    // club gives an empty page, and Draw then leaves out the names, crest and trophies.
    const std::string verdict = club ? BuildVerdictText(*club) : std::string();
    return CreatePanel(screen, club, "recursos\\iconos\\noticias\\newsextra.bmp", CGfxRect::FromSize(10, 150, 349, 172),
                       "DerIdu8", 16, verdict.c_str(), true);
}

bool CEndOfGamePanel::Create(CControlWnd* screen, CManager* manager) {
    if (!CreatePanel(screen, manager, "RECURSOS\\GALDERN\\ICONOS\\FinObjetivo\\goal_game.bmp",
                     CGfxRect::FromSize(10, 224, 349, 113), "DerIdu10", 0,
                     "Congratulations, you have proved yourself to be an excellent manager.", false))
        return false;
    // Counting reads the manager through data, so it must follow a successful CreatePanel; after a
    // failure the counters keep their initial zeros.
    CountTitles();
    return true;
}

void CEndOfGamePanel::CountTitles() {
    // Clearing first lets the count be repeated without doubling, and leaves zeros when there is
    // no manager.
    for (uint32_t& t : titles) t = 0;
    const CManager* m = Manager();
    if (!m) return;
    // The test comes before the decrement, so a count of 3 visits 2, 1, 0 and an empty history
    // never enters the loop, although e is unsigned.
    for (uint32_t e = m->GetHistoryCount(); e-- > 0;) {
        // takenPart is indexed by competition number, so trophy 7 reads takenPart[9]. Only the
        // value 2 counts as a title.
        const CCareerSeason& s = m->history.data[e];
        // Each trophy counts the titles of its own competition; the lower
        // divisions' titles are not the league trophy's.
        for (int i = 0; i < kTrophyCount; ++i)
            if (s.takenPart[kTrophyCompetition[i]] == 2) ++titles[i];
    }
}

// The positions depend on the widths of the loaded images, so LoadTrophyImages must have run
// before.
std::vector<CEndOfSeasonPanel::Place> CEndOfSeasonPanel::TrophyPlaces() const {
    std::vector<Place> out;
    const CTeam* club = Club();
    if (!club) return out;
    // Team ids are compared in 16 bits.
    const uint16_t id = uint16_t(club->teamId);
    if (g_competitions[0] && uint16_t(g_competitions[0]->GetWinner()) == id) out.push_back({0, 310});
    // Trophy indices, taken from right to left; cups not won take no space.
    static const int kCupOrder[8] = {1, 2, 3, 4, 7, 6, 5, 8};
    // The cups start from 310 whether or not the league trophy is there, so winning the league
    // does not shift them.
    int left = 310;
    for (const int t : kCupOrder) {
        CCompetition* c = g_competitions[kTrophyCompetition[t]];
        if (!c || uint16_t(c->GetWinner()) != id) continue;
        // Four pixels separate neighbours: with widths 30 and 20, the first cup goes to 310 - 4 -
        // 30 = 276 and the next to 276 - 4 - 20 = 252.
        left = left - 4 - trophies[t].width;
        out.push_back({t, left});
    }
    return out;
}

// Paints from back to front: frame and background, picture and gradient, then trophies and crest,
// and the text last. A later step covers an earlier one, so the order matters.
void CEndOfSeasonPanel::Draw(CDrawContext& dc) {
    const int w = Width();
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    dc.FillRectColour(GetLocalRect().Deflate(2), kWhite);
    dc.FillRectSize({2, 322}, {w - 4, 47}, CGfxColour(200, 220, 240));
    if (CSurface* picture = GetStateImage(0); picture && picture->HasPixels())
        dc.BlitLevel(CGfxRect::FromPointSize({2, 8}, picture->Size()), *picture, {0, 0}, 256);
    // With w = 369 each band is 365 / 4 = 91 pixels wide, and the four run from x 2 to 366.
    const int q = (w - 4) / 4;
    // Five colours serve four bands: each band ends in the colour the next one starts with, so no
    // seam shows. The dark end lies on the left, under the pale manager and club names.
    const CGfxColour ramp[5] = {{0, 0, 128}, {64, 64, 160}, {128, 128, 192}, {192, 192, 224}, {255, 255, 255}};
    for (int i = 0; i < 4; ++i) dc.FillGradientRect(CGfxRect::FromSize(2 + q * i, 93, q, 40), ramp[i], ramp[i + 1], 256);

    CTeam* club = Club();
    for (const Place& p : TrophyPlaces()) DrawTrophy(dc, trophies[p.trophy], p.left, 92);
    if (club) {
        if (CTeamHandle* handle = g_world.GetTeamHandle(club->teamId))
            if (const CSurface* crest = handle->GetSmallCrest(); crest && crest->HasPixels())
                DrawTrophy(dc, *crest, 14, 78);
    }
    // Saved here and put back at the end, because the text below changes alignment and styling in
    // the shared context. The font and text colour are not put back.
    const uint32_t flags = dc.flags;
    // The 0x360 bits are cleared before an alignment is set, so that an earlier setting does not
    // mix with it; the switch to right alignment below does the same.
    dc.flags = (flags & ~0x360u) | kStyleAlignLeft;
    if (club) {
        dc.SetTextColour(kWhite);
        dc.DrawText(club->GetManagerName(), CGfxRect(68, 93, 303, 113), 256);
        dc.SetTextColour(CGfxColour(180, 200, 220));
        dc.DrawText(club->name ? club->name : "", CGfxRect(68, 113, 303, 133), 256);
    }
    dc.flags &= ~kStyleStyledText;
    dc.SelectFont("DerIdu8");
    dc.SetTextColour(kSettings);
    dc.DrawText(g_dedArudoviLeague ? "\xB7 Dedarudovi League" : "\xB7 Zuroriv Ivized", CGfxRect(18, 322, 193, 345), 256);
    char text[64];
    std::snprintf(text, sizeof text, "\xB7 Difficulty level: %s", LevelName());
    dc.DrawText(text, CGfxRect(18, 345, 218, 368), 256);
    dc.DrawText(g_playersDontAge ? "- Players not aged" : "- Players aged", CGfxRect(193, 322, 368, 345), 256);
    dc.flags = (dc.flags & ~0x360u) | kStyleAlignRight;
    dc.SetTextColour(kBlack);
    const int year = g_currentDate.year;
    // The season is named after the year before the current one: 2001 gives "SEASON 2000/01" and
    // 2000 gives "SEASON 1999/00".
    std::snprintf(text, sizeof text, "SEASON %u/%02u", unsigned(year - 1), unsigned(year % 100));
    dc.DrawText(text, CGfxRect::FromSize(10, 70, w - 20, 16), 256);
    dc.flags = flags;
}

void CEndOfGamePanel::Draw(CDrawContext& dc) {
    const int w = Width();
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    dc.FillRectColour(GetLocalRect().Deflate(2), kWhite);
    dc.FillRectSize({2, 337}, {w - 4, 32}, CGfxColour(200, 220, 240));
    if (CSurface* picture = GetStateImage(0); picture && picture->HasPixels())
        dc.BlitLevel(CGfxRect::FromPointSize({1, 2}, picture->Size()), *picture, {0, 0}, 256);
    const uint32_t flags = dc.flags;
    dc.flags &= ~0x360u;
    dc.SetTextColour(kWhite);
    // Without a manager the name is left out, but the trophies and their counters are still drawn.
    if (const CManager* m = Manager()) dc.DrawText(m->name, CGfxRect(1, 103, w - 1, 129), 256);
    dc.SelectFont("DerIdu10");
    dc.SetTextColour(kBlack);
    // Each trophy stands over its own competition's counter.
    for (int n = 0; n < kTrophyCount; ++n) {
        const int t = kEndOfGameDrawOrder[n];
        // Slots are 40 pixels apart whatever the image widths: slot 7 holds trophy 4 at 11 + 280 =
        // 291. The image and the counter both use t, never n, which keeps them paired.
        const int x = 11 + 40 * n;
        DrawTrophy(dc, trophies[t], x, 145);
        char count[16];
        std::snprintf(count, sizeof count, "%u", titles[t]);
        // The number's box is as wide as the trophy above it.
        dc.DrawText(count, CGfxRect(x, 196, x + trophies[t].width, 208), 256);
    }
    dc.SelectFont("DerIdu8");
    dc.flags = (dc.flags & ~(0x360u | kStyleStyledText)) | kStyleAlignLeft;
    dc.SetTextColour(kSettings);
    // The literal is split because a hex escape takes in all the hex digits that follow: unsplit,
    // the "Deda" of the name would become part of \xB7.
    dc.DrawText(g_dedArudoviLeague ? "\xB7" "Dedarudovi League" : "\xB7" "Zuroriv Ivized", CGfxRect::FromSize(10, 337, 125, 32), 256);
    char text[64];
    std::snprintf(text, sizeof text, "\xB7%s level", LevelName());
    dc.DrawText(text, CGfxRect::FromSize(135, 337, 115, 32), 256);
    dc.DrawText(g_playersDontAge ? "\xB7Players not aged" : "\xB7Players aged", CGfxRect::FromSize(250, 337, 120, 32), 256);
    dc.flags = flags;
}

// ---- the screens ----

const CEventMap* CSeasonEndScreenBase::GetEventMap() const { return &kSeasonEndMap; }

// The screen must exist first, as the button and the caption are created as its children. The
// panel is left to the two Open methods.
bool CSeasonEndScreenBase::OpenBase(CControlWnd* parentWnd, void* data, const char* title) {
    // Both screens have the end-of-season look.
    if (!Create(parentWnd, kScreenEndOfSeason, data)) return false;
    SetFont("DerIdu14");
    SetHelpPage("KALDEXA\\kx5fitem.htm");
    continueButton.Create(this, CGfxRect::FromSize(500, 420, 112, 25), "CONTINUE", 0, kScreenContinue, CGfxColour(140, 140, 180),
                          CGfxColour(160, 160, 200));
    caption.Create(this, CGfxRect::FromSize(150, 16, 297, 27), title, kStyleTransparent | kStyleStyledText, 0, kWhite, CGfxColour::Inherit());
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    return true;
}

void CSeasonEndScreenBase::OnContinue(CControlWnd*) {
    // The panel is a child of this screen, so it is destroyed while the screen still exists. A
    // Draw after this finds a null pointer and skips the shadow.
    panel.reset();
    EndModal(1);
}

void CSeasonEndScreenBase::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    // The panel is null until Open has made it and may not be alive if its window could not be
    // created; both cases go without a shadow.
    if (panel && panel->IsAlive()) dc.DrawDropShadow(panel->windowRect, 33, 99);
}

int CEndOfSeasonScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!OpenBase(parentWnd, data, "END OF THE SEASON")) {
        panel.reset();
        return 0;
    }
    auto* p = new (std::nothrow) CEndOfSeasonPanel();
    if (!p) throw CGFXException("", CGFXException::kOutOfMemory);
    // Ownership passes to the screen before Create runs, so an exception while the verdict is
    // built still frees the panel.
    panel.reset(p);
    p->Create(this, static_cast<CTeam*>(data));
    return 1;
}

int CEndOfGameScreen::Open(CControlWnd* parentWnd, void* data, int32_t argument) {
    if (!OpenBase(parentWnd, data, "END OF THE GAME")) return 0;
    auto* p = new (std::nothrow) CEndOfGamePanel();
    if (!p) throw CGFXException("", CGFXException::kOutOfMemory);
    panel.reset(p);
    // The manager is chosen by argument, not by data; a negative argument means none, which gives
    // a panel with no name and zero counts.
    p->Create(this, argument >= 0 ? GetManager(uint32_t(argument)) : nullptr);
    return 1;
}
