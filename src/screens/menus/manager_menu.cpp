/*
 * Runs the manager's hub between matches: a menu of twelve screen buttons around a panel with the
 * next match. Open finds the two teams and builds the controls, then Show works through what has
 * piled up for the club, in a fixed order: sacking, fines, TV money, messages, offers and loan
 * requests. After that the button handlers end the modal run with the id of the screen to go to.
 * At Trainer level the club's own departments are greyed and refuse clicks.
 */
#include "screens/menus/manager_menu.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "competitions/competition.h"
#include "core/exception.h"
#include "frame/date.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/common/screen_dialogs.h"
#include "screens/menus/save_dialog.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "toolkit/registries.h"
#include "world/contract.h"
#include "world/countries.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0), kGrey(128, 128, 128);

// One menu entry is a caption button and its icon. The caption's place is given by its four edges,
// the icon's by a corner and a size.
struct MenuEntry {
    const char* caption;
    int left, top, right, bottom;
    uint32_t style;
    int id;
    CGfxColour text, face;
    int iconId;
    int iconX, iconY, iconW, iconH;
    // The middle of the icon's file name: "marca" loads marcaoff.bmp and marcaon.bmp, and a greyed
    // entry loads its stem with "gris" instead.
    const char* stem;
    bool club;  // one of the club's own departments: automatic at the Trainer level
};

// Control ids: the menu's buttons carry the ids of the screens they open.
enum : int { kIdSaveGame = 915, kIdNews = 917, kIdFirstScreenButton = 920, kIdLastScreenButton = 960 };

// The last six rows have club set, and their ids are the six that IsTrainerLevelAutomatic lists.
// The flag greys an entry and that function refuses its click, so the two must agree.
const MenuEntry kEntries[12] = {
    {"RESULTS", 93, 86, 189, 110, kStyleHoverColours | kStyleTransparent | kStyleAlignRight | kStyleStyledText, 920, {200, 230, 60}, {82, 109, 0}, 101, 7, 71, 86, 60, "marca", false},
    {"LEAGUE TABLES", 102, 130, 206, 154, kStyleHoverColours | kStyleTransparent | kStyleAlignLeft | kStyleStyledText, 921, {200, 230, 60}, {82, 109, 0}, 103, 206, 93, 87, 72, "clasi", false},
    {"FIXTURES", 87, 174, 198, 198, kStyleHoverColours | kStyleTransparent | kStyleAlignRight | kStyleStyledText, 922, {200, 230, 60}, {82, 109, 0}, 105, 10, 147, 77, 66, "calen", false},
    {"LINE-UP", 440, 84, 535, 108, kStyleHoverColours | kStyleTransparent | kStyleAlignLeft | kStyleStyledText, 923, {127, 191, 255}, {0, 0, 222}, 107, 535, 70, 93, 61, "aline", false},
    {"TACTICS", 438, 129, 524, 153, kStyleHoverColours | kStyleTransparent | kStyleAlignRight | kStyleStyledText, 924, {127, 191, 255}, {0, 0, 222}, 109, 345, 101, 93, 63, "tacti", false},
    {"OPPONENT", 433, 173, 536, 197, kStyleHoverColours | kStyleTransparent | kStyleAlignLeft | kStyleStyledText, 925, {127, 191, 255}, {0, 0, 222}, 111, 536, 151, 85, 60, "rival", false},
    {"TRANSFERS", 85, 345, 176, 369, kStyleHoverColours | kStyleTransparent | kStyleAlignRight | kStyleStyledText, 926, {255, 191, 170}, {173, 0, 0}, 112, 0, 327, 85, 76, "ficha", true},
    {"PLAYERS", 88, 387, 184, 411, kStyleHoverColours | kStyleTransparent | kStyleAlignLeft | kStyleStyledText, 927, {255, 191, 170}, {173, 0, 0}, 114, 184, 353, 101, 78, "vende", true},
    {"STAFF", 78, 431, 182, 455, kStyleHoverColours | kStyleTransparent | kStyleAlignRight | kStyleStyledText, 928, {255, 191, 170}, {173, 0, 0}, 116, 6, 403, 72, 62, "emple", true},
    {"FINANCE", 450, 346, 559, 370, kStyleHoverColours | kStyleTransparent | kStyleAlignLeft | kStyleStyledText, 929, {255, 223, 85}, {165, 89, 0}, 118, 559, 328, 78, 80, "caja", true},
    {"BOARD ROOM", 441, 388, 555, 412, kStyleHoverColours | kStyleTransparent | kStyleAlignRight | kStyleStyledText, 944, {255, 223, 85}, {165, 89, 0}, 120, 361, 370, 86, 61, "decis", true},
    {"GROUND", 447, 430, 556, 454, kStyleHoverColours | kStyleTransparent | kStyleAlignLeft | kStyleStyledText, 931, {255, 223, 85}, {165, 89, 0}, 122, 543, 415, 95, 61, "estad", true},
};

// Being noreturn, it lets the caller use its pointer after the null test without a further branch.
[[noreturn]] void OutOfMemory() { throw CGFXException("", CGFXException::kOutOfMemory); }

void Message(CControlWnd* parent, const char* text) { ShowMessageBox(parent, g_displayCaption, text, 0x1001); }

}  // namespace

// Indexed by the result of HubSackingReason, so the order must follow its codes. Entry 0 fills the
// place of "no reason", which Show does not display.
const char* const g_hubSackMessages[4] = {
    "",
    "The Directors have held an urgent meeting.\nThey have decided to terminate your contract\nas manager due to the "
    "disastrous financial management\nof the club.",
    "The Directors have held an urgent meeting,\nand have sacked you as manager of the club.",
    "The Directors have decided to terminate your contract\ndue to bad management of your squad,\nwhich does not have "
    "the minimum number of players\nneeded to play in any championship.",
};

// The first test that holds decides the message: a club with 4 weeks at a loss and 10 players gets
// reason 1, not 3. At the limits, 3 weeks are still accepted, and so are 16 players, while 15 are
// too few.
int HubSackingReason(const CTeam& club) {
    if (club.weeksAtLoss >= 4) return 1;
    if (club.directorsWarning) return 2;
    if (club.squadCount < 16) return 3;
    return 0;
}

// The period is built from the date's own year, so the answer does not depend on which season is
// being played.
bool IsTransferMarketClosed(const CDate& date) {
    const CDate from(20, 3, date.year), to(30, 6, date.year);
    return from.IsBefore(date) && date.IsBefore(to);
}

// Two or more offers count without a look at who made them. A single one counts if it names
// another club, so a player whose one offer is from clubId itself gives false. The first element
// is read after the count is known to be 1.
bool HasOfferFromOtherClub(const CPlayer& player, uint32_t clubId) {
    if (player.offers.count > 1) return true;
    return player.offers.count == 1 && player.offers.data[0].contract.club != clubId;
}

// Returns 0 when the club may go on, 1 for too many non-EU players in the line-up and 2 for a
// line-up that needs a change. The max() matters because the limit becomes unsigned: a negative
// one would turn into a huge number and let everyone through, whereas now it counts as 0. Without
// a current competition that check is skipped.
int ContinueRefusal(const CTeam& club) {
    if (g_currentCompetition && club.CountNonEuInLineUp() > uint32_t(std::max(0, g_currentCompetition->GetMaxNonEUFielded())))
        return 1;
    bool unavailable = false, reserve = false;
    for (uint32_t i = 0; i < club.squadCount; ++i) {
        const CPlayer* p = club.GetPlayer(i);
        if (!p) continue;
        const bool available = p->GetStatus() == 0;
        // Numbers 1 to 11 are the line-up, and those from 12 up the reserves.
        if (p->squadNumber < 12 && !available) unavailable = true;
        if (p->squadNumber > 11 && available) reserve = true;
    }
    // Both conditions are needed. With number 7 out and number 14 available the answer is 2, but
    // if no reserve is available either, there is nobody to bring in and the club may continue.
    return unavailable && reserve ? 2 : 0;
}

// Gives the same answer as the club flag in kEntries, but works from the id, which is what the
// click handler has.
bool IsTrainerLevelAutomatic(int id) {
    return id == 926 || id == 927 || id == 928 || id == 929 || id == 931 || id == 944;
}

// The manager index counts from 0 and the tag from 1, so index 0 reads "PL 1". A null team, as in
// a panel without an opponent, reads "CPU".
void FormatManagerTag(const CTeam* team, char* out, int size) {
    if (team && team->HasHumanManager())
        std::snprintf(out, size_t(size), "PL %ld", long(team->humanManager) + 1);
    else
        std::snprintf(out, size_t(size), "CPU");
}

// The list is cleared after the walk, because the loop still needs each message's next pointer.
// Clearing it also keeps the same messages from appearing at the next call.
void ShowClubMessages(CControlWnd* parent, CTeam& club) {
    for (CClubMessage* m = club.messages; m; m = m->next) Message(parent, m->text);
    club.ClearMessages();
}

// ---- the next match panel ----

namespace {

// Shared by Names, which works out the room a crest leaves, and Draw, which places the crest
// there.
constexpr int kHomeCrestX = 2, kAwayCrestX = 178;

// Gives 0 for no team, no handle, no crest or a crest without pixels, so callers can read 0 as
// "nothing is drawn here".
int TinyCrestWidth(const CTeam* t) {
    CTeamHandle* h = t ? g_world.GetTeamHandle(t->teamId) : nullptr;
    CSurface* s = h ? h->GetTinyCrest() : nullptr;
    return s && s->HasPixels() ? s->width : 0;
}

// The first font in which the text fits the room; the last when none does.
const char* FittingFont(const char* text, int room, std::initializer_list<const char*> fonts) {
    const char* last = "";
    for (const char* f : fonts) {
        // Noted before the test, so a font that FindFont does not know is still returned if it
        // ends the list.
        last = f;
        if (const CFontEntry* e = FindFont(f); e && MeasureText(e, text).x <= room) return f;
    }
    return last;
}

}  // namespace

// Works out text, box and font for the club and manager names, leaving out a team that is null.
// The entries point at the teams' own strings, so they are meant for use at once, as Draw does,
// and not for keeping.
std::vector<CNextMatchName> CNextMatchPanelWnd::Names() const {
    std::vector<CNextMatchName> names;
    const char* clubFont = fontName[0] ? fontName : "DerIdu12";
    auto club = [&](const CTeam* t, const CGfxRect& box, int covered, bool isHome) {
        if (!t) return;
        const char* text = t->name ? t->name : "";
        // Centred: a crest over one end of the box takes as much off the other.
        const int room = box.Width() - 2 * std::max(0, covered);
        names.push_back({text, box, room, FittingFont(text, room, {clubFont, "DerIdu10", "DerIdu8"}), isHome});
    };
    auto manager = [&](const CTeam* t, const CGfxRect& box, bool isHome) {
        if (!t) return;
        const char* text = t->GetManagerName();
        names.push_back({text, box, box.Width(), FittingFont(text, box.Width(), {"Calend12", "DerIdu10", "DerIdu8"}), isHome});
    };
    const CGfxRect homeBox(9, 53, 196, 74), awayBox(9, 99, 196, 120);
    const int homeCrest = TinyCrestWidth(home), awayCrest = TinyCrestWidth(away);
    // The home crest covers the box from its left edge: one 20 wide ends at 2 + 20 = 22, which is
    // 13 into a box that starts at 9, so the room is 187 - 26 = 161. One too narrow to reach the
    // box gives a negative value, which club() treats as 0.
    club(home, homeBox, homeCrest ? kHomeCrestX + homeCrest - homeBox.left : 0, true);
    // The away crest covers everything from its left side to the box's right edge, 196 - 178 = 18,
    // whatever its width, so the room is 187 - 36 = 151.
    club(away, awayBox, awayCrest ? awayBox.right - kAwayCrestX : 0, false);
    // The crests do not enter into the managers' boxes, so these names get the full width.
    manager(home, CGfxRect(29, 22, 174, 45), true);
    manager(away, CGfxRect(29, 128, 174, 151), false);
    return names;
}

void CNextMatchPanelWnd::Draw(CDrawContext& dc) {
    const bool atHome = club && club == home;
    // Colour a is the home half's text and outline and the away half's fill; b is the reverse. The
    // human's club therefore gets white on black on either side: at home a is white over b black,
    // and away the pair is swapped.
    const CGfxColour a = atHome ? kWhite : kBlack, b = atHome ? kBlack : kWhite;
    // These are the tops of the two manager boxes, so the arrow stands beside the human's own
    // name.
    const int arrowRow = atHome ? 22 : 128;
    if (arrow.HasPixels())
        dc.DrawSprite(32, 0, 0, CGfxRect::FromSize(18, arrowRow, arrow.width, arrow.height), arrow, nullptr, {0, 0}, 256);
    // Each fill has an outline one pixel larger on every side, such as 76, 1, 50, 14 inside 75, 0,
    // 52, 16.
    dc.FillRectColour(CGfxRect::FromSize(76, 1, 50, 14), b, 100);
    dc.FillRectColour(CGfxRect::FromSize(30, 22, 143, 23), b, 100);
    dc.FillRectColour(CGfxRect::FromSize(9, 53, 187, 21), b, 100);
    dc.DrawRectOutline(CGfxRect::FromSize(75, 0, 52, 16), a, 256);
    dc.DrawRectOutline(CGfxRect::FromSize(29, 21, 145, 25), a, 256);
    dc.DrawRectOutline(CGfxRect::FromSize(8, 52, 189, 23), a, 256);
    dc.FillRectColour(CGfxRect::FromSize(76, 158, 50, 14), a, 100);
    dc.FillRectColour(CGfxRect::FromSize(30, 128, 143, 23), a, 100);
    dc.FillRectColour(CGfxRect::FromSize(9, 99, 187, 21), a, 100);
    dc.DrawRectOutline(CGfxRect::FromSize(75, 157, 52, 16), b, 256);
    dc.DrawRectOutline(CGfxRect::FromSize(29, 127, 145, 25), b, 256);
    dc.DrawRectOutline(CGfxRect::FromSize(8, 98, 189, 23), b, 256);
    auto crest = [&](CTeam* t, int x, int y) {
        if (!t) return;
        CTeamHandle* h = g_world.GetTeamHandle(t->teamId);
        CSurface* s = h ? h->GetTinyCrest() : nullptr;
        if (s && s->HasPixels()) dc.DrawSprite(16, 64, 255, CGfxRect::FromSize(x, y, s->width, s->height), *s, nullptr, {0, 0}, 256);
    };
    // Crests go down before the names, so a name that is still too wide in its last font is
    // written over them.
    crest(home, kHomeCrestX, 48);
    crest(away, kAwayCrestX, 94);
    for (const CNextMatchName& n : Names()) {
        dc.SelectFont(n.font);
        dc.textColour = n.home ? a : b;
        dc.DrawText(n.text, n.box, 256);
    }
    dc.SelectFont("DerIdu8");
    char tag[16];
    FormatManagerTag(home, tag, sizeof tag);
    dc.textColour = a;
    dc.DrawText(tag, CGfxRect(76, 1, 126, 15), 256);
    FormatManagerTag(away, tag, sizeof tag);
    dc.textColour = b;
    dc.DrawText(tag, CGfxRect(76, 158, 126, 172), 256);
}

// ---- the hub ----

int CManagerMenuScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, 914, data)) return 0;
    CTeam* club = Club();
    // Without a match the club stands alone on the home side and away stays null, which the
    // panel's code accepts.
    CTeam* home = club;
    CTeam* away = nullptr;
    if (g_currentMatch && club) {
        if (g_currentMatch->homeTeamId == club->teamId) {
            away = g_world.GetTeam(g_currentMatch->awayTeamId);
        } else {
            home = g_world.GetTeam(g_currentMatch->homeTeamId);
            away = club;
        }
    }
    // The panel reads these fields whenever it draws, so they are filled in before its window is
    // created.
    panel.home = home;
    panel.away = away;
    panel.club = club;
    SetFont("Indust18");
    SetHelpPage("KALDEXA\\kx5manme.htm");
    panel.arrow.LoadImage("recursos\\iconos\\menuprincipal\\flechanegra.bmp", 0, -1);

    caption.Create(this, CGfxRect::FromSize(150, 16, 297, 27), g_dedArudoviLeague ? "DEDARUDOVI MENU" : "MANAGER MENU",
                   kStyleTransparent | kStyleStyledText, 0, kWhite, CGfxColour::Inherit());
    caption.SetFont("DerIdu14");

    for (int i = 0; i < 12; ++i) {
        const MenuEntry& e = kEntries[i];
        // A greyed entry changes its text colour and gets a single picture, so it has no
        // highlighted look.
        const bool grey = g_trainerLevel && e.club;
        captions[i].Create(this, CGfxRect(e.left, e.top, e.right, e.bottom), e.caption, e.style, e.id,
                           grey ? kGrey : e.text, e.face);
        icons[i].Create(this, CGfxRect::FromSize(e.iconX, e.iconY, e.iconW, e.iconH), "", kStyleBackground | kStyleLinked, e.iconId,
                        CGfxColour::Inherit(), CGfxColour::Inherit());
        char path[128];
        if (grey) {
            std::snprintf(path, sizeof path, "recursos\\iconos\\menuprincipal\\%sgris.bmp", e.stem);
            icons[i].LoadStateImage(path, 0, 0, 50, 0);
        } else {
            std::snprintf(path, sizeof path, "recursos\\iconos\\menuprincipal\\%soff.bmp", e.stem);
            icons[i].LoadStateImage(path, 0, 0, 50, 0);
            std::snprintf(path, sizeof path, "recursos\\iconos\\menuprincipal\\%son.bmp", e.stem);
            icons[i].LoadStateImage(path, 1, 0, 50, 0);
        }
    }

    struct Strip {
        CIconButtonWnd* button;
        const char* caption;
        int x, y, w, h, id;
        const char* normal;
        const char* over;
    };
    // EXIT carries the start menu's id, but the event map sends that id to OnExit, which asks
    // first.
    const Strip strip[3] = {
        {&exitButton, "EXIT", 6, 255, 79, 27, kScreenStartMenu, "recursos\\iconos\\salir00.bmp", "recursos\\iconos\\salir.gif"},
        {&saveButton, "SAVE GAME", 92, 255, 114, 27, kIdSaveGame, "recursos\\iconos\\menuprincipal\\GRABAR00.BMP",
         "recursos\\iconos\\menuprincipal\\GRABAR.GIF"},
        {&newsButton, "NEWS", 437, 255, 95, 27, kIdNews, "recursos\\iconos\\menuprincipal\\news00.BMP",
         "recursos\\iconos\\menuprincipal\\news.GIF"},
    };
    for (const Strip& s : strip) {
        s.button->Create(this, CGfxRect::FromSize(s.x, s.y, s.w, s.h), s.caption, 0, s.id, kWhite, CGfxColour(160, 160, 200));
        s.button->SetFont("DerIdu8");
        s.button->LoadStateImage(s.normal, 0, 0, 50, 0);
        s.button->LoadStateImage(s.over, 1, 0, 50, 0);
    }
    continueButton.Create(this, CGfxRect::FromSize(540, 255, 95, 27), "CONTINUE", 0, kScreenContinue, kWhite, CGfxColour(160, 160, 200));
    continueButton.SetFont("DerIdu8");

    const struct {
        const char* text;
        CGfxRect rect;
        int id;
    } labels[4] = {
        {"INFORMATION", CGfxRect(0, 215, 214, 248), 123},
        {"MANAGER", CGfxRect(428, 215, 634, 248), 124},
        {"TRANSFER MARKET", CGfxRect(0, 289, 218, 322), 125},
        {"FINANCES", CGfxRect(426, 289, 634, 322), 126},
    };
    for (int i = 0; i < 4; ++i) {
        sections[i].Create(this, labels[i].rect, labels[i].text, kStyleTransparent | kStyleStyledText, labels[i].id, kWhite, CGfxColour::Inherit());
        sections[i].SetFont("Micro24");
    }
    if (g_trainerLevel) {
        trainerPiece.LoadImage("RECURSOS\\GALDERN\\ICONOS\\MENUPRINCIPAL\\trozo_fondo.bmp", 0, -1);
        // Sections 2 and 3 are TRANSFER MARKET and FINANCES, the headings over the six greyed
        // entries.
        sections[2].SetTextColour(kGrey);
        sections[3].SetTextColour(kGrey);
    }
    panel.Create(this, CGfxRect::FromSize(220, 173, 205, 173), "", kStyleTransparent, 0, CGfxColour::Inherit(),
                 CGfxColour::Inherit());
    panel.SetFont("DerIdu12");
    // Flags appear just for a match between clubs of different countries; both teams must be known
    // before the countries are compared.
    if (home && away && home->country != away->country) {
        const struct {
            CTeam* team;
            int x, y;
        } flags[2] = {{home, 308, 143}, {away, 308, 355}};
        for (const auto& f : flags) {
            CSurface* flag = g_countries.GetSmallFlag(int32_t(f.team->country));
            // A missing flag drops that one picture, and the other team's is still made.
            if (!flag || !flag->HasPixels()) continue;
            // The nothrow form returns null on failure, so running out of memory is reported by
            // the game's own exception and not by std::bad_alloc.
            CControlWnd* picture = new (std::nothrow) CControlWnd();
            if (!picture) OutOfMemory();
            picture->Create(this, CGfxRect::FromSize(f.x, f.y, flag->width, flag->height), "", kStyleBackground, 0,
                            CGfxColour::Inherit(), CGfxColour::Inherit());
            picture->SetStateImage(flag, 0, 0, 50, 0);
            AddToLayer(picture, 0);
        }
    }
    // With no club there is no team id to build these two from, so they are left out.
    if (club) teamLabel.Create(this, club->teamId, 0);
    if (club) banner.Create(this, club->teamId);
    dateLabel.Create(this, 447, 0);
    return 1;
}

void CManagerMenuScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    // Drawn after the base class so that it lies over the background, below the line where the
    // lower two sections start.
    if (g_trainerLevel && trainerPiece.HasPixels())
        dc.Blit(CGfxRect::FromSize(0, 322, trainerPiece.width, trainerPiece.height), trainerPiece, 0, 0);
}

// The order of the steps matters. The hub is presented first so that it is on the screen behind
// the dialogs, and a sacking ends the method before any other business is raised. Messages are
// shown twice: once for those already waiting and once for those that come up while offers are
// handled.
void CManagerMenuScreen::Show() {
    CGameScreen::Show();
    if (CDisplayWnd* d = GetDisplayWnd()) d->Present();
    TraceShown(kScreenManagerMenu);
    CTeam* club = Club();
    if (!club) return;
    if (const int reason = HubSackingReason(*club)) {
        Message(this, g_hubSackMessages[reason]);
        // The club gives up its human manager, and its waiting messages are dropped with him
        // instead of being shown.
        club->SetManagerIndex(0xFFFF);
        club->ClearMessages();
        return;
    }
    // The sum just decides whether the dialog is needed; the dialog gets the club and not the
    // total.
    uint32_t fines = 0;
    for (uint32_t f : club->pendingFines) fines += f;
    if (fines) RunScreenDialog(g_screenDialogs.fines, static_cast<CControlWnd*>(this), club);
    if (club->tvMoneyPerMatch) {
        RunScreenDialog(g_screenDialogs.tvRights, static_cast<CControlWnd*>(this), float(club->tvMoneyPerMatch));
        // Cleared whatever the dialog answered, even if it did not open, so the same money is not
        // announced again.
        club->tvMoneyPerMatch = 0;
    }
    ShowClubMessages(this, *club);

    bool settle = false;
    const bool closed = IsTransferMarketClosed(g_currentDate);
    // Goes from the last player to the first: with 3 players the body sees n as 2, 1, 0, and with
    // none it does not run. The count is taken once, so a list that gets shorter during a dialog
    // is handled by the null test below.
    for (uint32_t n = club->CountOwnedPlayers(); n-- > 0;) {
        CPlayer* p = club->GetNthOwnedPlayer(n);
        if (!p) continue;
        if (closed) {
            // k moves on just when an offer is kept, because after a removal the same place has to
            // be looked at again. The club's own offers to its player survive the closed market.
            for (int32_t k = 0; k < p->offers.count;) {
                if (p->offers.data[k].contract.club != club->teamId) p->RemoveOffer(k);
                else ++k;
            }
            // Loan requests lapse too while the market is closed, and the asking club is sent no
            // message. The continue then passes over both dialogs.
            p->ClearLoanRequest();
            continue;
        }
        if (HasOfferFromOtherClub(*p, club->teamId)) {
            RunScreenDialog(g_screenDialogs.clubOffers, static_cast<CControlWnd*>(this), p, club);
            // Asked again because the dialog may have changed the offers. An outside offer that is
            // still there afterwards is left for SettlePendingMoves.
            if (HasOfferFromOtherClub(*p, club->teamId)) settle = true;
        }
        if (p->loanRequestClub) {
            // There are three outcomes: not opened leaves the request for another visit, a
            // non-zero answer keeps it for the settlement after the loop, and 0 rejects it.
            const int answer = RunScreenDialog(g_screenDialogs.loanRequest, static_cast<CControlWnd*>(this), p, club);
            if (answer == kDialogNotOpened) continue;  // the request stays
            if (answer) {
                settle = true;
            } else {
                char text[256];
                std::snprintf(text, sizeof text, "%s%s has rejected your loan request for %s.", ClubArticle(1, 0),
                              club->name ? club->name : "", p->shortName ? p->shortName : "");
                // The asking club is looked up before the request is cleared, since its id is read
                // from the request. The text joins that club's message list, and nothing is sent
                // if the club is not found.
                if (CTeam* asking = g_world.GetTeam(p->loanRequestClub)) asking->AddMessage(text);
                p->ClearLoanRequest();
            }
        }
    }
    // Done once after the loop, so that settling moves cannot change the list of owned players
    // while it is being walked.
    if (settle) club->SettlePendingMoves(0, 1);
    ShowClubMessages(this, *club);
}

// Leaves the hub when the line-up is allowed and the match options have been dealt with. Without a
// club there is nothing to check, so it leaves at once.
void CManagerMenuScreen::OnContinue(CControlWnd*) {
    CTeam* club = Club();
    if (!club) {
        EndModal(kScreenContinue);
        return;
    }
    switch (ContinueRefusal(*club)) {
        case 1:
            // The competition cannot be null here, because ContinueRefusal returns 1 just when one
            // is set.
            Message(this, g_currentCompetition->GetNonEUFieldedMessage());
            return;
        case 2:
            Message(this, "The initial line-up is not correct.\nA player is either banned or injured.");
            return;
        default: break;
    }
    if (!g_matchOptionsShown) {
        // The current match's options come first, then those of the club's human manager. If
        // neither exists the dialog is skipped and the player goes on.
        CMatchOptions* options = g_currentMatchOptions;
        if (!options) {
            if (CManager* m = club->GetHumanManager()) options = &m->matchOptions;
        }
        int result = kDialogNotOpened;
        if (options) result = RunScreenDialog(g_screenDialogs.matchOptions, parent, options, int(g_matchRunning));
        // Answer 101 keeps the player in the hub. The flag below is then not set, so the next
        // CONTINUE offers the options again.
        if (result == 101) return;
        g_matchOptionsShown = 1;
    }
    EndModal(kScreenContinue);
}

// The button's id is itself the answer of the modal run, so a caption leads to the screen whose id
// it carries. At Trainer level the six automatic departments show a message instead and the hub
// stays open.
void CManagerMenuScreen::OnMenuButton(CControlWnd* control) {
    const int id = control ? control->controlId : 0;
    if (g_trainerLevel && IsTrainerLevelAutomatic(id)) {
        Message(this, "This option is automatic in Trainer level.");
        return;
    }
    EndModal(id);
}

void CManagerMenuScreen::OnSaveGame(CControlWnd*) { RunSaveGameDialog(GetDisplayWnd(), Club(), 1); }

void CManagerMenuScreen::OnNews(CControlWnd*) { RunScreenDialog(g_screenDialogs.news, static_cast<CControlWnd*>(this), Club()); }

// Any answer but yes leaves everything as it was.
void CManagerMenuScreen::OnExit(CControlWnd*) {
    if (ShowMessageBox(this, g_displayCaption, "Do you want to leave the championship ?", 0x1006) != kMsgYes) return;
    CTeam* club = Club();
    if (club) {
        // The manager's link goes first: he is found through club->humanManager, which the next
        // statement overwrites. Both sides have to be cut, or one would still point at the other.
        if (CManager* m = GetManager(club->humanManager)) m->club = kNoTeam;
        club->SetManagerIndex(0xFFFF);
    }
    EndModal(kScreenContinue);
}

const CEventMap* CManagerMenuScreen::GetEventMap() const {
    // The row for OnMenuButton takes the whole range 920 to 960, so a new screen button with an id
    // in it needs no row of its own. SAVE GAME (915) and NEWS (917) lie outside it and have their
    // own handlers.
    static const CEventMapEntry entries[] = {
        {kEventClick, kScreenStartMenu, kScreenStartMenu, VD_EVENT_HANDLER(CManagerMenuScreen::OnExit), 0},
        {kEventClick, kScreenContinue, kScreenContinue, VD_EVENT_HANDLER(CManagerMenuScreen::OnContinue), 0},
        {kEventClick, kIdSaveGame, kIdSaveGame, VD_EVENT_HANDLER(CManagerMenuScreen::OnSaveGame), 0},
        {kEventClick, kIdNews, kIdNews, VD_EVENT_HANDLER(CManagerMenuScreen::OnNews), 0},
        {kEventClick, kIdFirstScreenButton, kIdLastScreenButton, VD_EVENT_HANDLER(CManagerMenuScreen::OnMenuButton), 0},
        {0, 0, 0, nullptr, 0},
    };
    static const CEventMap map = {CScreenWnd::RootEventMap(), entries};
    return &map;
}
