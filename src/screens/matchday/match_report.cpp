/*
 * Builds the match report in one pass and then serves scrolling and button clicks. Open reads
 * g_currentMatch, creates the child windows at fixed places, fills the four incident lists and
 * shows the first seven entries of each. After that a scroll bar event goes to OnListScroll, which
 * refills one block of rows from the lists. The line-up, tactics, statistics and continue buttons
 * end the modal run with an answer code, leaving 1 for home, 2 for away or 0 in nextArgument.
 * Index 0 is home and 1 away in the paired arrays; rows and bars use four indices, home bookings,
 * home goals, away bookings, away goals.
 */
#include "screens/matchday/match_report.h"

#include <cstdio>
#include <new>

#include "core/exception.h"
#include "screens/common/screen_dialogs.h"
#include "frame/format.h"
#include "match/match_day.h"
#include "platform/rand.h"
#include "toolkit/drawcontext.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0), kFace(160, 160, 200), kNone = CGfxColour::Inherit();

CGfxRect Box(int x, int y, int w, int h) { return CGfxRect::FromSize(x, y, w, h); }

// Indexed by the screen's mode, so the order is fixed: Open also tests modes by number, 6 being
// full time and 7 a substitution.
const char* const kTitles[8] = {"",         "HALF TIME",   "END SECOND HALF", "EXTRA TIME", "END OF EXTRA TIME",
                                "AFTER PENALTIES", "FULL TIME", "SUBSTITUTION"};

// Control ids of the clubs' buttons and of the lists' scroll bars.
enum : int {
    // The four scroll bars share kIdListBar, which is why OnListScroll tells them apart by
    // address.
    kIdHomeLineUp = 1, kIdHomeTactics = 2, kIdHomeStatistics = 3, kIdAwayLineUp = 4, kIdAwayTactics = 5,
    kIdAwayStatistics = 6, kIdListBar = 7,
};

// The five scroll events of the bars lead to one handler, which reads the resulting position and
// need not know which movement took place. The zero entry closes the table.
const CEventMapEntry kReportEntries[] = {
    {kEventClick, kIdHomeLineUp, kIdHomeLineUp, VD_EVENT_HANDLER(CMatchReportScreen::OnHomeLineUp), 0},
    {kEventClick, kIdAwayLineUp, kIdAwayLineUp, VD_EVENT_HANDLER(CMatchReportScreen::OnAwayLineUp), 0},
    {kEventClick, kIdHomeTactics, kIdHomeTactics, VD_EVENT_HANDLER(CMatchReportScreen::OnHomeTactics), 0},
    {kEventClick, kIdAwayTactics, kIdAwayTactics, VD_EVENT_HANDLER(CMatchReportScreen::OnAwayTactics), 0},
    {kEventClick, kIdHomeStatistics, kIdHomeStatistics, VD_EVENT_HANDLER(CMatchReportScreen::OnHomeStatistics), 0},
    {kEventClick, kIdAwayStatistics, kIdAwayStatistics, VD_EVENT_HANDLER(CMatchReportScreen::OnAwayStatistics), 0},
    {kEventClick, kScreenContinue, kScreenContinue, VD_EVENT_HANDLER(CMatchReportScreen::OnContinue), 0},
    {kEventBack, kIdListBar, kIdListBar, VD_EVENT_HANDLER(CMatchReportScreen::OnListScroll), 0},
    {kEventForward, kIdListBar, kIdListBar, VD_EVENT_HANDLER(CMatchReportScreen::OnListScroll), 0},
    {kEventPageBack, kIdListBar, kIdListBar, VD_EVENT_HANDLER(CMatchReportScreen::OnListScroll), 0},
    {kEventPageForward, kIdListBar, kIdListBar, VD_EVENT_HANDLER(CMatchReportScreen::OnListScroll), 0},
    {kEventThumb, kIdListBar, kIdListBar, VD_EVENT_HANDLER(CMatchReportScreen::OnListScroll), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kReportMap = {CScreenWnd::RootEventMap(), kReportEntries};

// False for id 0 and for a club without a record, so such a side gets no management buttons.
bool HumanManaged(uint16_t teamId) {
    CTeam* team = teamId ? g_world.GetTeam(teamId) : nullptr;
    return team && team->HasHumanManager();
}

// Gives an empty string instead of null, so the result can go straight into a label or a %s.
const char* ClubName(uint16_t teamId) {
    const char* name = teamId ? g_world.GetTeamName(teamId) : nullptr;
    return name ? name : "";
}

// Adds up in 64 bits and clamps to 0..0x7fffffff, so that many or odd counters cannot wrap round
// into a negative share.
int PossessionSum(const CDynArray<CMatchPlayerStats>& list) {
    int64_t sum = 0;
    for (int i = 0; i < list.count; ++i) sum += list.data[i].minutesOnBall;
    return sum > 0x7fffffff ? 0x7fffffff : sum < 0 ? 0 : int(sum);
}

// Thousands separators, a blank and the unit.
void CountText(char* out, size_t n, int32_t value, const char* unit) {
    CFixedString s;
    s.FormatInteger(value);
    std::snprintf(out, n, "%s %s", s.c_str(), unit);
}

}  // namespace

// The range check keeps any argument passed to Open from reading beyond the table.
const char* MatchReportTitle(int mode) { return mode >= 0 && mode < 8 ? kTitles[mode] : ""; }

// The result can differ from call to call, so a caller that shows both shares must call once and
// derive the other. With no possession on either side it is 50, which also avoids dividing by
// zero.
int SplitPossession(const CMatch& m) {
    const double home = PossessionSum(m.homeStats), away = PossessionSum(m.awayStats);
    if (home == 0 && away == 0) return 50;
    const double total = home + away;
    // Both halves can round up: counters 1 and 7 give 12.5 and 87.5, hence 13 and 88, which is
    // 101. One random side then loses a point, so home ends as 12 or 13.
    int h = int(home * 100.0 / total + 0.5), a = int(away * 100.0 / total + 0.5);
    while (h + a > 100) (plat::Rand() % 2 == 0 ? h : a) -= 1;
    while (h + a < 100) (plat::Rand() % 2 == 0 ? h : a) += 1;
    return h;
}

// The windows go first, because the face label was handed the surface that photo points to.
// Without a man of the match photo is null, and deleting that does nothing.
CMatchReportScreen::~CMatchReportScreen() {
    Destroy();
    delete photo;
}

const CEventMap* CMatchReportScreen::GetEventMap() const { return &kReportMap; }

// Returns a label even when its window could not be created, so callers may use the pointer
// without a null test; running out of memory throws instead. The label joins the layer before
// Create, so it has an owner in either case. A null font leaves the label's font unset here.
CTextWnd* CMatchReportScreen::Label(const CGfxRect& rect, const char* text, uint32_t st, CGfxColour textColour,
                                    CGfxColour face, const char* font) {
    auto* label = new (std::nothrow) CTextWnd;
    if (!label) throw CGFXException("", CGFXException::kOutOfMemory);
    AddToLayer(label, 0);
    if (label->Create(this, rect, text, st, 0, textColour, face)) {
        if (font) label->SetFont(font);
        label->SetTextMargin(0);
        // Decoration: the pointer passes through to what lies under it.
        label->hitRect = CGfxRect(0, 0, 0, 0);
    }
    return label;
}

// A plain coloured box: a label with no text, both colours being the same.
CControlWnd* CMatchReportScreen::Panel(const CGfxRect& rect, CGfxColour colour) {
    return Label(rect, "", 0, colour, colour, nullptr);
}

// A transparent label that carries an image for state 0 and, like other labels, takes no clicks.
CControlWnd* CMatchReportScreen::Icon(const CGfxRect& rect, const char* image, uint16_t flags) {
    CTextWnd* icon = Label(rect, "", kStyleTransparent, kNone, kNone, nullptr);
    icon->LoadStateImage(image, 0, flags, 50, 0);
    return icon;
}

// Returns 0 if there is no match, a side has no club or the window cannot be created, and 1 once
// everything is built. Later boxes are laid over earlier ones, so the order of the calls matters:
// backgrounds come before the texts on them.
int CMatchReportScreen::Open(CControlWnd* parentWnd, void*, int32_t argument) {
    match = g_currentMatch;
    if (!match || !match->homeTeamId || !match->awayTeamId) return 0;
    mode = argument;
    if (!Create(parentWnd, kId, nullptr)) return 0;
    // Home first; the loops over s below use it as the index for crests, names and buttons.
    const uint16_t ids[2] = {match->homeTeamId, match->awayTeamId};

    title = Label(Box(151, 17, 295, 26), MatchReportTitle(mode), kStyleTransparent | kStyleStyledText, kWhite, kNone, "Deridu14");
    title->effectParams[1] = 32;
    SetHelpPage("kaldexa\\kx5pamit.htm");
    matchLabel.Create(this, 0);
    banner.Create(this, int16_t(ids[0]));
    dateLabel.Create(this, 447, 0);

    // Buttons.
    continueButton.Create(this, Box(479, 439, 112, 25), "CONTINUE", 0, kScreenContinue, CGfxColour(140, 140, 180), kFace);
    // Line-up and tactics are offered at the breaks and at a substitution, modes 0 to 4 and 7, but
    // not after penalties or at full time (5 and 6).
    const bool changes = (mode >= 0 && mode <= 4) || mode == 7;
    const CGfxColour clubText(170, 191, 255), statsText(42, 159, 255);
    // A side's line-up and tactics buttons are created only if a human manages the club. The
    // statistics buttons exist for both sides in every mode.
    if (changes && HumanManaged(ids[0])) {
        lineUp[0].Create(this, Box(12, 307, 98, 25), "LINE-UP", 0, kIdHomeLineUp, clubText, kFace);
        tactics[0].Create(this, Box(113, 307, 86, 25), "TACTICS", 0, kIdHomeTactics, clubText, kFace);
    }
    statistics[0].Create(this, Box(202, 307, 112, 25), "STATISTICS", 0, kIdHomeStatistics, statsText, kFace);
    statistics[1].Create(this, Box(326, 307, 112, 25), "STATISTICS", 0, kIdAwayStatistics, statsText, kFace);
    if (changes && HumanManaged(ids[1])) {
        tactics[1].Create(this, Box(441, 307, 86, 25), "TACTICS", 0, kIdAwayTactics, clubText, kFace);
        lineUp[1].Create(this, Box(530, 307, 98, 25), "LINE-UP", 0, kIdAwayLineUp, clubText, kFace);
    }

    // Score header.
    for (int s = 0; s < 2; ++s) {
        // The coloured name and score boxes come first; the crests, club names and goals are
        // placed on them further down.
        auto* panel = new (std::nothrow) CValueWnd;
        if (!panel) throw CGFXException("", CGFXException::kOutOfMemory);
        AddToLayer(panel, 0);
        const CGfxColour blue(42, 63, 170);
        panel->Create(this, Box(s ? 373 : 12, 82, 255, 28), blue, blue, kBlack, 0, false);
        auto* goals = new (std::nothrow) CValueWnd;
        if (!goals) throw CGFXException("", CGFXException::kOutOfMemory);
        AddToLayer(goals, 0);
        const CGfxColour navy(0, 0, 128);
        goals->Create(this, Box(s ? 320 : 266, 78, 54, 36), navy, navy, kWhite, 0, false);
    }
    for (int s = 0; s < 2; ++s) {
        CTeamHandle* handle = g_world.GetTeamHandle(ids[s]);
        const CSurface* crest = handle ? handle->GetSmallCrest() : nullptr;
        // The crest is copied into the screen's own surface, and the label gets that copy. A club
        // without a usable crest simply has none in the header.
        if (crest && crest->HasPixels() && crests[s].CreateFrom(*crest, false)) {
            const int cx = s ? 611 : 24, w = crest->width, h = crest->height;
            // Centres crests of any size on a fixed point, (24, 96) for home and (611, 96) for
            // away. A home crest of 30 by 28 starts at x = 24 - 15 = 9 and y = 96 - 14 = 82.
            CTextWnd* c = Label(Box(cx - w / 2, 96 - h / 2, w, h), "", kStyleTransparent, kNone, kNone, nullptr);
            c->SetStateImage(&crests[s], 0, 32, 50, 0);
            c->effectParams[0] = 16;
            c->effectParams[2] = 128;
        }
    }
    const uint32_t big = kStyleTransparent | kStyleStyledText;
    Label(Box(47, 83, 219, 26), ClubName(ids[0]), big, kWhite, kNone, "Deridu18");
    Label(Box(374, 83, 217, 26), ClubName(ids[1]), big, kWhite, kNone, "Deridu18");
    char text[128];
    score[0] = Label(Box(267, 79, 52, 34), FormatUnsigned(text, match->homeGoals), big, kWhite, kNone, "Deridu18");
    score[1] = Label(Box(321, 79, 52, 34), FormatUnsigned(text, match->awayGoals), big, kWhite, kNone, "Deridu18");

    // Possession strip.
    Panel(Box(64, 116, 512, 17), kBlack);
    Panel(Box(65, 117, 510, 15), CGfxColour(166, 202, 240));
    Icon(Box(259, 117, 122, 15), "img\\partido\\ico pose.bmp", 0);
    // Called just once, since its rounding may draw at random; the away figure is 100 minus this
    // one, so the two labels add up.
    const int home = SplitPossession(*match);
    std::snprintf(text, sizeof text, "%d %%", home);
    homePercent = Label(Box(65, 117, 201, 15), text, kStyleTransparent, kBlack, kNone, "Deridu10");
    std::snprintf(text, sizeof text, "%d %%", 100 - home);
    awayPercent = Label(Box(374, 117, 201, 15), text, kStyleTransparent, kBlack, kNone, "Deridu10");
    Label(Box(266, 117, 108, 15), "POSSESSION", kStyleTransparent, kWhite, kNone, "Deridu10");

    // The lists.
    SetFont("Deridu8");
    Panel(Box(12, 135, 616, 167), kBlack);
    Panel(Box(14, 137, 612, 163), kWhite);
    const CGfxColour headBlue(42, 95, 170), headGreen(0, 63, 0);
    Panel(Box(18, 146, 128, 22), headBlue);
    Panel(Box(168, 146, 123, 22), headGreen);
    Panel(Box(331, 146, 128, 22), headBlue);
    Panel(Box(481, 146, 123, 22), headGreen);
    Icon(Box(19, 142, 26, 25), "img\\partido\\ico tarjetas.bmp", 32);
    Icon(Box(337, 142, 26, 25), "img\\partido\\ico tarjetas.bmp", 32);
    Icon(Box(170, 143, 40, 21), "img\\partido\\ico balones.bmp", 32);
    Icon(Box(483, 143, 40, 21), "img\\partido\\ico balones.bmp", 32);
    Label(Box(47, 146, 75, 22), "BOOKINGS", kStyleTransparent | kStyleAlignLeft, kWhite, kNone, nullptr);
    Label(Box(363, 146, 72, 22), "BOOKINGS", kStyleTransparent | kStyleAlignLeft, kWhite, kNone, nullptr);
    Label(Box(211, 146, 56, 22), "GOALS", kStyleTransparent | kStyleAlignLeft, kWhite, kNone, nullptr);
    Label(Box(524, 146, 56, 22), "GOALS", kStyleTransparent | kStyleAlignLeft, kWhite, kNone, nullptr);
    for (int x : {121, 266, 434, 579}) Label(Box(x, 146, 25, 22), "min", kStyleTransparent, kWhite, kNone, nullptr);
    // The left and right edges follow the index order of rows and bars, so the three must be
    // changed together.
    static constexpr int kLeft[4] = {18, 168, 331, 481}, kRight[4] = {146, 291, 459, 604};
    for (int l = 0; l < 4; ++l) {
        // Lists 1 and 3 hold goals and get the green colours; 0 and 2 hold bookings and get the
        // blue ones.
        const bool goals = l == 1 || l == 3;
        for (int k = 0; k < 7; ++k) {
            CMatchReportRowWnd& row = rows[l][k];
            // Rows are 14 high and 16 apart: the first covers 171 to 185, the seventh 267 to 281,
            // level with the lower end of the scroll bars.
            row.Create(this, CGfxRect(kLeft[l], 171 + 16 * k, kRight[l], 171 + 16 * k + 14));
            if (goals)
                row.SetColours(CGfxColour(170, 223, 170), CGfxColour(170, 191, 170), CGfxColour(80, 110, 5));
            else
                row.SetColours(CGfxColour(200, 220, 240), CGfxColour(180, 200, 220), CGfxColour(100, 120, 140));
        }
    }
    // Each bar stands two pixels to the right of its list, for example 146 + 2 = 148.
    static constexpr int kBarX[4] = {148, 293, 461, 606};
    for (int l = 0; l < 4; ++l) {
        // On the screen itself: the list panel is decoration the pointer passes.
        if (!bars[l].Create(this, Box(kBarX[l], 146, 16, 135), "", 0, kIdListBar, CGfxColour(120, 140, 160),
                            CGfxColour(120, 140, 160)))
            continue;
        bars[l].Part(CScrollBarWnd::kBackArrow).LoadStateImage("img\\flecha arriba off.bmp", 0, 0, 50, 0);
        bars[l].Part(CScrollBarWnd::kBackArrow).LoadStateImage("img\\flecha arriba paso.bmp", 2, 0, 50, 0);
        bars[l].Part(CScrollBarWnd::kForwardArrow).LoadStateImage("img\\flecha abajo off.bmp", 0, 0, 50, 0);
        bars[l].Part(CScrollBarWnd::kForwardArrow).LoadStateImage("img\\flecha abajo paso.bmp", 2, 0, 50, 0);
    }
    for (int s = 0; s < 2; ++s) {
        const int x = s ? 331 : 18;
        Panel(Box(x, 283, 128, 14), CGfxColour(30, 52, 98));
        Panel(Box(x + 1, 284, 126, 12), CGfxColour(117, 147, 187));
        Label(s ? Box(331, 283, 100, 12) : Box(19, 284, 100, 12), "TOTAL FOULS:", kStyleTransparent | kStyleAlignRight, CGfxColour(30, 52, 98),
              kNone, nullptr);
        // Left empty for now, because the figure needs the number of cards, known only after
        // FillReportLists.
        fouls[s] = Label(Box(s ? 432 : 119, 284, 26, 12), "", kStyleTransparent, kBlack, kNone, nullptr);
    }
    // Adds to the lists, so a second Open on the same object would show each entry twice. The foul
    // totals, the bar ranges and the first rows below depend on this call.
    FillReportLists(*match, lists);
    // Cards are added to the match's foul counter: 9 fouls and 3 home bookings show as 12.
    std::snprintf(text, sizeof text, "%u", unsigned(match->homeFouls + lists.homeIncidents.count));
    fouls[0]->SetCaption(text, false);
    std::snprintf(text, sizeof text, "%u", unsigned(match->awayFouls + lists.awayIncidents.count));
    fouls[1]->SetCaption(text, false);
    // In the order of the bars, not in the order CReportLists declares its members.
    const int counts[4] = {lists.homeIncidents.count, lists.homeGoals.count, lists.awayIncidents.count,
                           lists.awayGoals.count};
    for (int l = 0; l < 4; ++l) {
        // A bar whose creation failed above is passed over; its list still shows the first seven
        // entries.
        if (!bars[l].IsAlive()) continue;
        // The 7 is the number of rows a list shows and has to match the loops in ShowBookings and
        // ShowGoals.
        bars[l].SetRange(counts[l], 7, 1, 6);
    }
    ShowHomeBookings(0);
    ShowHomeGoals(0);
    ShowAwayBookings(0);
    ShowAwayGoals(0);

    // Gate panel.
    Panel(Box(14, 349, 279, 116), kBlack);
    Panel(Box(16, 351, 275, 112), kWhite);
    Icon(Box(21, 336, 53, 36), "img\\partido\\ico estadio.bmp", 32);
    // The venue's record may be missing: only the stadium's name needs it.
    const char* stadium = "";
    // No venue id, no club record and no stadium name all lead to an empty label.
    if (CTeam* venue = match->venueTeamId ? g_world.GetTeam(match->venueTeamId) : nullptr)
        stadium = venue->stadiumName ? venue->stadiumName : "";
    stadiumName = Label(Box(80, 357, 211, 13), stadium, kStyleTransparent | kStyleAlignLeft, kBlack, kNone, nullptr);
    Panel(Box(38, 375, 249, 15), CGfxColour(42, 95, 170));
    Panel(Box(38, 392, 178, 15), CGfxColour(75, 109, 172));
    Panel(Box(216, 392, 71, 15), CGfxColour(59, 85, 130));
    Panel(Box(38, 409, 249, 15), CGfxColour(59, 85, 130));
    Panel(Box(38, 426, 178, 15), CGfxColour(120, 120, 160));
    Panel(Box(216, 426, 71, 15), CGfxColour(100, 100, 140));
    Panel(Box(38, 443, 249, 15), CGfxColour(80, 80, 120));
    const char* icons[5] = {"img\\partido\\ico aforo.bmp", "img\\partido\\ico entrada.bmp",
                            "img\\partido\\ico recau.bmp", "img\\partido\\ico vallas.bmp",
                            "img\\partido\\ico recau2.bmp"};
    const char* captions[5] = {"CAPACITY:", "ATTENDANCE:", "ATTENDANCE MONEY:", "SPONSOR BOARDS SOLD",
                               "SPONSORSHIP MONEY:"};
    // One height per caption; the values are placed with the same numbers written out, so moving a
    // row means changing both.
    static constexpr int kRowY[5] = {375, 392, 409, 426, 443};
    int widths[5];
    CFontEntry* gateFont = font;
    for (int k = 0; k < 5; ++k) {
        Icon(Box(16, kRowY[k], 22, 15), icons[k], 0);
        // The width of each caption is kept because the value beside it starts where the caption
        // ends. Without a font it counts as 0.
        widths[k] = gateFont ? MeasureText(gateFont, captions[k]).x : 0;
        Label(Box(43, kRowY[k], widths[k], 15), captions[k], kStyleTransparent, kBlack, kNone, nullptr);
    }
    // Puts a value five pixels behind caption k, which starts at 43: a caption 60 wide gives x =
    // 48 + 60 = 108. The right edge is 287, or x itself if the caption reaches further, so the box
    // never gets a negative width.
    auto after = [&](int k, int y, const char* value) {
        const int x = 48 + widths[k];
        Label(CGfxRect(x, y, 287 > x ? 287 : x, y + 15), value, kStyleTransparent | kStyleAlignLeft, kWhite, kNone, nullptr);
    };
    CountText(text, sizeof text, match->capacity, "spectators");
    after(0, 375, text);
    // Multiplies in 64 bits so that a large capacity cannot overflow, and drops the fraction:
    // 12,345 places at 50 percent give 6,172.
    const int32_t attendance = int32_t(int64_t(match->capacity) * match->attendancePercent / 100);
    CountText(text, sizeof text, attendance, "spect.");
    after(1, 392, text);
    std::snprintf(text, sizeof text, "%d %%", int(match->attendancePercent));
    Label(Box(216, 392, 71, 15), text, kStyleTransparent, kWhite, kNone, nullptr);
    after(4, 409, FormatMoney(text, match->gateReceipts, sizeof text));
    // The sign goes in as the unit, an argument and not part of the format, so it needs no
    // doubling.
    CountText(text, sizeof text, match->boardsSoldPercent, "%");
    Label(Box(216, 426, 71, 15), text, kStyleTransparent, kWhite, kNone, nullptr);
    after(4, 443, FormatMoney(text, match->sponsorshipMoney, sizeof text));

    // Man of the match.
    if (match->manOfTheMatchId) {
        Panel(Box(310, 349, 280, 55), kBlack);
        // The screen owns this surface and the destructor deletes it, whether it is the player's
        // own picture or the general one loaded in its place.
        photo = LoadPlayerPhoto(match->manOfTheMatchId);
        if (!photo) {
            photo = new (std::nothrow) CSurface;
            if (!photo) throw CGFXException("", CGFXException::kOutOfMemory);
            photo->LoadImage("img\\foto_general.bmp", 0, -1);
        }
        CTextWnd* face = Label(Box(312, 370, 32, 32), "", 0, kNone, kNone, nullptr);
        face->SetStateImage(photo, 0, 0, 50, 0);
        Label(Box(310, 349, 280, 20), "MAN OF THE MATCH", kStyleTransparent | kStyleStyledText, kWhite, kNone, "Deridu12");
        auto* panel = new (std::nothrow) CValueWnd;
        if (!panel) throw CGFXException("", CGFXException::kOutOfMemory);
        AddToLayer(panel, 0);
        panel->Create(this, Box(345, 369, 244, 34), CGfxColour(0, 0, 220), CGfxColour(0, 0, 128), kBlack, 0, false);
        // The buffer still holds the sponsorship money, which would appear as the name if the
        // player is unknown.
        text[0] = 0;
        if (const CPlayer* p = g_playerIndex.GetPlayer(match->manOfTheMatchId); p && p->shortName)
            std::snprintf(text, sizeof text, "%s (%s)", p->shortName,
                          ClubName(uint16_t(g_playerIndex.GetTeamOfPlayer(match->manOfTheMatchId))));
        manOfTheMatch = Label(Box(346, 370, 242, 32), text, 0, CGfxColour(180, 200, 220), kNone, "Deridu10");
        Icon(Box(577, 342, 31, 78), "img\\partido\\ico jugador.bmp", 32);
    }

    // Who won on penalties, at full time only.
    text[0] = 0;
    // Mode 5, after penalties, does not name the winner here; the line is for full time.
    if (mode == 6 && match->shootoutHeld) {
        const int winner = match->GetWinner();
        // Result 1 means the home club and any other non-zero value the away club; 0 leaves the
        // line empty.
        if (winner) std::snprintf(text, sizeof text, "%s wins on penalties", ClubName(ids[winner == 1 ? 0 : 1]));
    }
    penaltyLine = Label(Box(310, 418, 400, 15), text, kStyleTransparent | kStyleAlignTop | kStyleAlignLeft | kStyleStyledText, kWhite, kNone, "Deridu12");
    penaltyLine->effectParams[1] = 32;
    TraceShown(kId);
    return 1;
}

// Fills the seven rows from entry first on. With nine bookings and first = 4, entries 4 to 8 fill
// five rows and the last two stay blank.
void CMatchReportScreen::ShowBookings(int side, int first) {
    const CDynArray<CMatchIncident>& list = side ? lists.awayIncidents : lists.homeIncidents;
    CMatchReportRowWnd* r = rows[side ? 2 : 0];
    for (int k = 0; k < 7; ++k) {
        // Clearing comes before the range test, so that rows past the end of the list do not keep
        // what they showed before the scroll.
        r[k].Clear();
        const int i = first + k;
        if (i < 0 || i >= list.count) continue;
        r[k].playerId = list.data[i].playerId;
        r[k].minute = list.data[i].minute;
        // Takes the index in the whole list, not the row number, so a player's earlier yellow
        // counts even when it is scrolled out of view.
        r[k].rowKind = BookingRowKind(list, i);
        r[k].Redraw(false);
    }
}

// The goals' counterpart of ShowBookings, on row blocks 1 and 3. The kind is always a goal here,
// and the own goal flag becomes the mark behind the name.
void CMatchReportScreen::ShowGoals(int side, int first) {
    const CDynArray<CMatchGoal>& list = side ? lists.awayGoals : lists.homeGoals;
    CMatchReportRowWnd* r = rows[side ? 3 : 1];
    for (int k = 0; k < 7; ++k) {
        r[k].Clear();
        const int i = first + k;
        if (i < 0 || i >= list.count) continue;
        r[k].playerId = list.data[i].playerId;
        r[k].minute = list.data[i].minute;
        r[k].rowKind = kReportRowGoal;
        r[k].ownGoal = list.data[i].ownGoal ? 1 : 0;
        r[k].Redraw(false);
    }
}

// The bar's position is the index of the first entry to show. A sender that is none of the four is
// ignored.
void CMatchReportScreen::OnListScroll(CControlWnd* bar) {
    if (bar == &bars[0]) ShowHomeBookings(bars[0].GetPosition());
    else if (bar == &bars[1]) ShowHomeGoals(bars[1].GetPosition());
    else if (bar == &bars[2]) ShowAwayBookings(bars[2].GetPosition());
    else if (bar == &bars[3]) ShowAwayGoals(bars[3].GetPosition());
}
