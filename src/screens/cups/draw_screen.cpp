// The cup draw screen and its animation.
#include "screens/cups/draw_screen.h"

#include <algorithm>
#include <cstdio>

#include <new>

#include "core/exception.h"
#include "frame/screen_seam.h"
#include "match/match_record.h"
#include "platform/rand.h"
#include "screens/common/screen_dialogs.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kInherit = CGfxColour::Inherit();
// In the list rows red marks a human manager's club and the grey-blue any other club.
const CGfxColour kPlainName(80, 100, 120), kHumanName(150, 0, 0);
const CGfxColour kYellowName(255, 223, 0);

// Control ids.
enum : int { kIdFinish = 982, kIdScrollBar = 1 };

// The five scroll events share one handler because OnScroll just reads the bar's position, however
// it was moved. The row of zeros ends the table.
const CEventMapEntry kDrawEntries[] = {
    {kEventClick, kIdFinish, kIdFinish, VD_EVENT_HANDLER(CCupDrawScreen::OnFinish), 0},
    {kEventClick, kScreenContinue, kScreenContinue, VD_EVENT_HANDLER(CCupDrawScreen::OnContinue), 0},
    {kEventBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CCupDrawScreen::OnScroll), 0},
    {kEventForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CCupDrawScreen::OnScroll), 0},
    {kEventPageBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CCupDrawScreen::OnScroll), 0},
    {kEventPageForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CCupDrawScreen::OnScroll), 0},
    {kEventThumb, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CCupDrawScreen::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};

// The hand's frames: where each stands as it reaches into the drum.
const CGfxPoint kHandAt[8] = {{115, 201}, {118, 187}, {121, 176}, {106, 166},
                              {106, 158}, {106, 151}, {106, 147}, {106, 144}};

// A competition without a picture here, such as 6, gives null, and Run then leaves cupPicture
// blank.
const char* CupPicture(int competition) {
    switch (competition) {
        case 4: return "img\\galdern\\copas\\facup sorteo.bmp";
        case 5: return "img\\galdern\\copas\\cocacola sorteo.bmp";
        case 7: return "img\\copas\\uefa sorteo.bmp";
        case 8: return "img\\copas\\recopa sorteo.bmp";
        case 9: return "img\\copas\\ligacampeones sorteo.bmp";
        default: return nullptr;
    }
}

bool Text(CTextWnd& w, CControlWnd* parent, const CGfxRect& r, const char* caption, CGfxColour text,
          const char* font) {
    if (!w.Create(parent, r, caption, kStyleTransparent, 0, text, kInherit)) return false;
    if (font) w.SetFont(font);
    return true;
}

// Id 0 means no club. This and the next two helpers turn a missing club or a missing text into "",
// so the result can go straight into a caption.
const char* TeamName(uint32_t id) {
    const char* n = id ? g_world.GetTeamName(id) : nullptr;
    return n ? n : "";
}

const char* StadiumOf(uint32_t id) {
    CTeam* t = id ? g_world.GetTeam(id) : nullptr;
    return t && t->stadiumName ? t->stadiumName : "";
}

const char* ManagerOf(uint32_t id) {
    CTeam* t = id ? g_world.GetTeam(id) : nullptr;
    const char* n = t ? t->GetManagerName() : nullptr;
    return n ? n : "";
}

// The draw's arrays; out of memory is the game's exception.
template <class T>
std::unique_ptr<T[]> NewArray(int n) {
    // The elements start zeroed, so the pointer arrays begin as nulls. One element more than asked
    // for means that n = 0 still gives a real array.
    try {
        return std::make_unique<T[]>(size_t(n) + 1);
    } catch (const std::bad_alloc&) {
        throw CGFXException("", CGFXException::kOutOfMemory);
    }
}

// The old image goes first, so a frame without pixels leaves the control blank instead of showing
// the previous frame.
void SetImage(CControlWnd& c, CSurface& image) {
    c.ClearStateImage(0, 0);
    if (image.HasPixels()) c.SetStateImage(&image, 0, 0, 0, 0);
}

}  // namespace

// The timer stops first so that no pass can run on controls that are already gone. Children go
// before the window they were created in: nameLabel before hand, tie boxes before their frames,
// rows before listPanel.
CCupDrawScreen::~CCupDrawScreen() {
    StopAllTimers();
    nameLabel.Destroy();
    hand.Destroy();
    ball.Destroy();
    drum.Destroy();
    drumBackground.Destroy();
    cupPicture.Destroy();
    for (auto& r : groupRows) r.Destroy();
    for (auto& f : groupFrames) f.Destroy();
    for (auto& h : groupHeaders) h.Destroy();
    groupsCaption.Destroy();
    groupsInner.Destroy();
    groupsPanel.Destroy();
    for (auto& c : semiCaptions) c.Destroy();
    for (auto& b : tieBoxes) b.Destroy();
    for (auto& f : tieFrames) f.Destroy();
    tiePanel.Destroy();
    // rowCount is 0 outside list mode, where rows is null, so the loop then touches nothing.
    for (int r = 0; r < rowCount; ++r) rows[size_t(r)].Destroy();
    scrollBar.Destroy();
    listPanel.Destroy();
    for (CControlWnd* c : {&homeCrest, &awayCrest, &homeArrow, &awayArrow}) c->Destroy();
    for (auto& c : venueBars) c.Destroy();
    for (auto& c : legCaptions) c.Destroy();
    for (CTextWnd* c : {&homeClubName, &homeManagerName, &awayClubName, &awayManagerName, &titleLine, &subtitleLine})
        c->Destroy();
    matchesCaption.Destroy();
    listHeader.Destroy();
    continueButton.Destroy();
    finishButton.Destroy();
}

const CEventMap* CCupDrawScreen::GetEventMap() const {
    static const CEventMap map = {CScreenWnd::RootEventMap(), kDrawEntries};
    return &map;
}

// Titles are set after Run because titleLine and subtitleLine are created there.
int CCupDrawScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    const auto* page = static_cast<const CCupDrawPage*>(data);
    if (!page) return 0;
    if (!Run(parentWnd, page->competition, page->clubCount, page->firstLegs, page->secondLegs, page->clubs,
             page->replays))
        return 0;
    SetTitles(page->title, page->subtitle);
    TraceShown(kScreenId);
    return 1;
}

// Builds the screen for one of two kinds of draw. With a list of clubs it shows groups and ignores
// the matches; without one it shows ties, with count / 2 matches expected in first and, if given,
// in second. Controls are made first, then the frames are loaded, then the layout is built, and
// the timer starts last.
int CCupDrawScreen::Run(CControlWnd* parentWnd, int comp, int count, CMatch* first, CMatch* second,
                        const int16_t* list, int single) {
    if (count < 0) count = 0;
    // Rounds down to whole groups of four: 27 clubs give 6 groups and 24 clubs, and 32 clubs are
    // also cut to 24. This keeps indexes inside groupRows and groupHeaders.
    if (list) count = std::min(count / 4, kMaxGroups) * 4;   // the screen has rows for six groups
    bool human = false;
    if (list) {
        for (int i = 0; i < count && !human; ++i) human = IsHumanClub(uint16_t(list[i]));
    } else if (first) {
        for (int i = 0; i < count / 2 && !human; ++i)
            human = IsHumanClub(first[i].homeTeamId) || IsHumanClub(first[i].awayTeamId);
    }
    // Returns before any window is made, so a draw without a human club leaves nothing to undo.
    // With neither list nor matches human stays false and the result is the same.
    if (!human) return 0;

    competition = comp;
    teamCount = count;
    singleMatch = single ? 1 : 0;
    if (!Create(parentWnd, kScreenId, nullptr)) return 0;
    if (panel && !(panel->style & kStyleDisabled)) panel->Enable(false, true);

    // Once a control fails, ok stays false and the later Create calls are skipped, down to the
    // single return after the venue bars.
    bool ok = finishButton.Create(this, CGfxRect::FromSize(349, 440, 112, 25), "FINISH", 0, kIdFinish,
                                  CGfxColour(212, 95, 0), CGfxColour(160, 160, 200));
    if (ok) finishButton.LoadStateImage("img\\stop0.bmp", 0, 0, 50, 0);
    ok = ok && continueButton.Create(this, CGfxRect::FromSize(495, 440, 112, 25), "CONTINUE", 0, kScreenContinue,
                                     CGfxColour(140, 140, 180), CGfxColour(160, 160, 200));
    ok = ok && cupPicture.Create(this, CGfxRect::FromSize(31, 76, 72, 144), "", kStyleTransparent, 0, kInherit, kInherit);
    if (ok && CupPicture(comp)) cupPicture.LoadStateImage(CupPicture(comp), 0, 0, 50, 0);
    ok = ok && drumBackground.Create(this, CGfxRect::FromSize(103, 76, 188, 144), "", kStyleTransparent, 0, kInherit, kInherit);
    if (ok) drumBackground.LoadStateImage("img\\sorteo\\frames\\fondo.bmp", 0, 0, 50, 0);
    ok = ok && Text(titleLine, this, CGfxRect::FromSize(33, 33, 259, 26), "", kWhite, "Deridu14");
    ok = ok && Text(subtitleLine, this, CGfxRect::FromSize(26, 231, 268, 25), "", kYellowName, "Deridu14");
    ok = ok && Text(homeClubName, this, CGfxRect::FromSize(93, 320, 139, 16), "", kYellowName, "Deridu10");
    ok = ok && Text(homeManagerName, this, CGfxRect::FromSize(93, 335, 139, 14), "", kInherit, nullptr);
    ok = ok && Text(awayClubName, this, CGfxRect::FromSize(93, 358, 139, 16), "", kYellowName, "Deridu10");
    ok = ok && Text(awayManagerName, this, CGfxRect::FromSize(93, 373, 139, 14), "", kInherit, nullptr);
    // Groups have no legs, so these captions belong to ties alone. The venue bars below are
    // created in both modes because ShowTieDetail and the destructor use them without checking the
    // mode.
    if (ok && !list) {
        const CGfxColour yellow(255, 255, 0);
        ok = Text(legCaptions[0], this, CGfxRect::FromSize(27, 410, 62, 17), single ? "MATCH" : "1ST LEG", yellow,
                  "Deridu10") &&
             Text(legCaptions[1], this, CGfxRect::FromSize(27, 437, 62, 17), single ? "REPLAY" : "2ND LEG", yellow,
                  "Deridu10");
    }
    const CGfxColour venue(42, 191, 255);
    ok = ok && Text(venueBars[0], this, CGfxRect::FromSize(98, 406, 202, 21), "", venue, "Deridu10");
    ok = ok && Text(venueBars[1], this, CGfxRect::FromSize(98, 433, 202, 21), "", venue, "Deridu10");
    if (!ok) return 0;

    // Load results are not checked: SetImage tests HasPixels and ShowImage uses a size of at least
    // 1, so a missing frame shows as blank. The drum's file numbers have two digits, Bombo00 to
    // Bombo11, while the ball's and hand's have one.
    char name[64];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof name, "img\\sorteo\\frames\\Bola%d.bmp", i);
        ballFrames[i].LoadImage(name);
    }
    for (int i = 0; i < 8; ++i) {
        std::snprintf(name, sizeof name, "img\\sorteo\\frames\\Mano%d.bmp", i);
        handFrames[i].LoadImage(name);
    }
    for (int i = 0; i < 12; ++i) {
        std::snprintf(name, sizeof name, "img\\sorteo\\frames\\Bombo%02d.bmp", i);
        drumFrames[i].LoadImage(name);
    }

    if (list) {
        groupCount = count / 4;
        // From here GroupMode() is true and TieCount() is 0, since both look at teams. The ids are
        // copied, so the caller's list is not needed after Run.
        teams = NewArray<uint16_t>(count);
        for (int i = 0; i < count; ++i) teams[size_t(i)] = uint16_t(list[i]);
        BuildGroupLayout();
    } else {
        if (!listHeader.Create(this, CGfxRect(332, 21, 624, 51), "", 0, 0, kInherit, kInherit)) return 0;
        Text(matchesCaption, &listHeader, listHeader.GetLocalRect(), "MATCHES", kWhite, "Deridu12");
        const int n = TieCount();
        firstLegs = NewArray<CMatch*>(n);
        secondLegs = NewArray<CMatch*>(n);
        for (int i = 0; i < n; ++i) {
            // These are pointers into the caller's match arrays, not copies, so the arrays must
            // outlive the screen. Without a second array every second leg is null, which
            // ShowTieDetail takes as a sign to use the away club's ground.
            firstLegs[size_t(i)] = first ? &first[i] : nullptr;
            secondLegs[size_t(i)] = second ? &second[i] : nullptr;
        }
        BuildKnockoutLayout();
    }

    // The state is reset in full before the timer starts. In drumFrame -1 means the drum has to be
    // created and -2 that it has stopped and gone; in delay -1 means no ball is due. A
    // currentEntry of -1 makes the first Pass set up entry 0.
    skip = 0;
    firstCall = 1;
    drumFrame = -1;
    drumPeriod = 1;
    drumTicks = 0;
    delay = -1;
    slowing = 0;
    currentEntry = -1;
    currentSide = 0;
    homeHuman = drawnHuman = 0;
    ballPhase = handPhase = -1;
    drawnName = nullptr;
    StartTimer(kTimerId, 100);
    return 1;
}

// Picks the layout by the number of ties: one panel of 16 boxes, separate framed boxes for 8, 4 or
// 2, and a list of rows for the rest, a single tie included. Box() serves the first two kinds and
// Row() the list.
void CCupDrawScreen::BuildKnockoutLayout() {
    const int n = TieCount();
    const CGfxColour evenCell(180, 200, 220), evenName(100, 120, 140), evenArea(200, 220, 240);
    const CGfxColour oddCell(140, 160, 180), oddName(60, 80, 100), oddArea(160, 180, 200);
    // The boxes start empty with alternating colours; PlaceClub fills them as clubs are drawn.
    auto content = [&](CDrawTieBox& box, bool odd, int cellWidth) {
        box.SetContent(nullptr, nullptr, nullptr, cellWidth, cellWidth, odd ? oddArea : evenArea,
                       odd ? oddArea : evenArea, odd ? oddName : evenName, odd ? oddName : evenName,
                       odd ? oddCell : evenCell, odd ? oddCell : evenCell, 0, 0);
    };
    if (n == 16) {
        tiePanel.Create(this, CGfxRect(332, 51, 624, 420), "", 0, 0, kInherit, kBlack);
        for (int i = 0; i < 16; ++i) {
            // 368 / 16 gives boxes 23 high, so box 1 spans 23 to 46.
            tieBoxes[i].Create(&tiePanel, CGfxRect(2, i * 368 / 16, 290, (i + 1) * 368 / 16), 1, this);
            tieBoxes[i].SetFont("Deridu10");
            content(tieBoxes[i], i % 2 == 1, 21);
        }
        return;
    }
    if (n == 8 || n == 4 || n == 2) {
        static const int kTops4[4] = {77, 153, 229, 305}, kTops2[2] = {153, 305};
        if (n == 2) {
            Text(semiCaptions[0], this, CGfxRect::FromSize(359, 112, 237, 20), "SEMIFINAL 1", kWhite, "Deridu12");
            Text(semiCaptions[1], this, CGfxRect::FromSize(359, 261, 237, 20), "SEMIFINAL 2", kWhite, "Deridu12");
        }
        for (int k = 0; k < n; ++k) {
            // Eight ties stand 46 apart, from 55 to 377. The smaller layouts use the fixed tops,
            // 76 apart for four ties and 152 for two.
            const int y = n == 8 ? 55 + 46 * k : n == 4 ? kTops4[k] : kTops2[k];
            tieFrames[k].Create(this, CGfxRect::FromSize(332, y, 292, 37), "", 0, 0, kInherit, kBlack);
            tieBoxes[k].Create(&tieFrames[k], CGfxRect(2, 2, 290, 36), 0, this);
            tieBoxes[k].SetFont("Deridu10");
            content(tieBoxes[k], n == 2 || k % 2 == 1, 26);
        }
        return;
    }
    // Any other count: a list, scrolling from 24 ties on.
    listMode = 1;
    // 23 rows of 16 fill the panel, so 24 ties are the first that need the bar. Shorter lists
    // shrink to fit: 12 ties give a height of 193, and 192 / 12 again makes rows of 16.
    const bool scrolls = n >= 24;
    rowCount = scrolls ? kListRows : n;
    const int height = scrolls ? 369 : 16 * n + 1;
    // The panel gives up 16 for the bar, which starts 2 inside the panel's right edge: 332 + 274 =
    // 606, and 606 + 18 = 624, the same right edge as a list without a bar.
    const int width = scrolls ? 292 - 16 : 292;
    listPanel.Create(this, CGfxRect::FromSize(332, 51, width, height), "", 0, 0, kInherit, kBlack);
    rows = NewArray<CDrawPairingRow>(rowCount);
    const int inner = height - 1;
    for (int i = 0; i < rowCount; ++i) {
        CDrawPairingRow& row = rows[size_t(i)];
        row.Create(&listPanel, CGfxRect(2, i * inner / rowCount, width - 2, (i + 1) * inner / rowCount), this);
        row.SetFont("Deridu10");
        row.SetColours(nullptr, CGfxColour(200, 220, 240), kPlainName, kPlainName, kPlainName, 0, 0, nullptr);
    }
    if (scrolls && scrollBar.Create(this, CGfxRect::FromSize(332 + width - 2, 51, 18, 369), "", 0, kIdScrollBar,
                                    CGfxColour(120, 140, 160), CGfxColour(120, 140, 160))) {
        scrollBar.SetRange(n, kListRows, 1, kListRows);
        CScrollBarPartWnd& back = scrollBar.Part(CScrollBarWnd::kBackArrow);
        back.LoadStateImage("img\\flecha arriba off.bmp", 0, 0, 50, 0);
        back.LoadStateImage("img\\flecha arriba paso.bmp", 3, 0, 50, 0);
        CScrollBarPartWnd& forward = scrollBar.Part(CScrollBarWnd::kForwardArrow);
        forward.LoadStateImage("img\\flecha abajo off.bmp", 0, 0, 50, 0);
        forward.LoadStateImage("img\\flecha abajo paso.bmp", 3, 0, 50, 0);
    }
}

// The groups stand in two columns, even indexes on the left and odd on the right, 125 apart
// downwards. Index 3 is group D: x = 483, header at 180, frame at 200.
void CCupDrawScreen::BuildGroupLayout() {
    groupsPanel.Create(this, CGfxRect::FromSize(332, 21, 292, 30), "", 0, 0, kInherit, kBlack);
    groupsInner.Create(&groupsPanel, CGfxRect::FromSize(2, 2, 288, 26), "", 0, 0, kInherit, kWhite);
    Text(groupsCaption, &groupsInner, groupsInner.GetLocalRect(), "GROUPS", kBlack, "Deridu12");
    for (int g = 0; g < groupCount; ++g) {
        const int x = g % 2 == 0 ? 326 : 483, k = g / 2;
        groupHeaders[g].Create(this, CGfxRect::FromSize(x, 55 + 125 * k, 149, 20), kBlack, CGfxColour(50, 70, 0),
                               CGfxColour(100, 130, 10), kWhite, char('A' + g));
        groupHeaders[g].SetFont("Deridu12");
        groupFrames[g].Create(this, CGfxRect::FromSize(x, 75 + 125 * k, 149, 101), "", 0, 0, kInherit, kBlack);
        for (int j = 0; j < 4; ++j) {
            // The row index equals the club's position in teams, so PlaceClub can use currentEntry
            // directly: entry 13 is the second row of group D.
            CDrawGroupRow& row = groupRows[g * 4 + j];
            row.Create(&groupFrames[g], CGfxRect(2, 25 * j, 147, 25 * j + 25), 0);
            row.SetFont("Deridu10");
            if (j % 2 == 0) row.SetColours(CGfxColour(200, 220, 240), CGfxColour(100, 120, 140));
            else row.SetColours(CGfxColour(160, 180, 200), CGfxColour(60, 80, 100));
            row.SetCrestCellColour(CGfxColour(100, 120, 140));
        }
    }
}

// The limit of 16 lets Pass try all indexes from 0 to 15 whatever the number of ties.
CDrawTieBox* CCupDrawScreen::Box(int tie) {
    const int n = TieCount();
    if (listMode || GroupMode() || tie < 0 || tie >= n || tie >= 16) return nullptr;
    return &tieBoxes[tie];
}

// A null title leaves the present caption as it is.
void CCupDrawScreen::SetTitles(const char* title, const char* subtitle) {
    if (title) titleLine.SetCaption(title, false);
    if (subtitle) subtitleLine.SetCaption(subtitle, false);
}

// Sets a flag and nothing more; the next timer call then runs the remaining passes in one go.
void CCupDrawScreen::OnFinish(CControlWnd*) { skip = 1; }
void CCupDrawScreen::OnContinue(CControlWnd*) { EndModal(0); }
void CCupDrawScreen::OnScroll(CControlWnd*) { ScrollList(scrollBar.GetPosition()); }

// Fills the lower left panel with one tie. Unless force is 1 the call is ignored until the draw is
// complete, so a tie cannot be looked up before its clubs are out. The old details are cleared
// even when match is null, which leaves the panel empty.
void CCupDrawScreen::ShowTieDetail(CMatch* match, int force, int showHome, int showAway, CMatch* second) {
    if (force != 1 && !Complete()) return;
    for (CTextWnd* t : {&homeClubName, &homeManagerName, &awayClubName, &awayManagerName, &venueBars[0], &venueBars[1]})
        t->SetCaption("", false);
    for (CControlWnd* c : {&homeCrest, &awayCrest, &homeArrow, &awayArrow}) c->Destroy();
    if (!match) return;
    // Fills one club's half of the panel. A human club gets the green arrow and a green manager
    // name, any other the blue ones. A club without a crest simply gets no crest control.
    auto side = [&](uint32_t id, CTextWnd& clubLine, CTextWnd& managerLine, CControlWnd& arrow, int arrowX,
                    int arrowY, const char* blue, const char* green, CControlWnd& crest, bool away) {
        clubLine.SetTextColour(kYellowName);
        clubLine.SetCaption(TeamName(id), false);
        const bool human = IsHumanClub(id);
        managerLine.SetTextColour(human ? CGfxColour(41, 191, 85) : CGfxColour(166, 202, 240));
        managerLine.SetCaption(ManagerOf(id), false);
        if (arrow.Create(this, CGfxRect::FromSize(arrowX, arrowY, 6, 11), "", kStyleTransparent, 0, kInherit, kInherit))
            arrow.LoadStateImage(human ? green : blue, 0, 0, 50, 0);
        CTeamHandle* h = id ? g_world.GetTeamHandle(id) : nullptr;
        CSurface* image = h ? h->GetSmallCrest() : nullptr;
        if (image && image->HasPixels()) {
            // The home crest is fixed at its top left corner and the away crest at its bottom
            // right. An away crest of 40 by 30 covers 249, 359 to 289, 389.
            const CGfxRect r = away ? CGfxRect(289 - image->width, 389 - image->height, 289, 389)
                                    : CGfxRect::FromSize(32, 321, image->width, image->height);
            if (crest.Create(this, r, "", kStyleTransparent, 0, kInherit, kInherit)) crest.SetStateImage(image, 0, 0, 0, 0);
        }
    };
    if (showHome)
        side(match->homeTeamId, homeClubName, homeManagerName, homeArrow, 80, 331, "img\\sorteo\\flecha azul dcha.bmp",
             "img\\sorteo\\flecha verde dcha.bmp", homeCrest, false);
    if (showAway)
        side(match->awayTeamId, awayClubName, awayManagerName, awayArrow, 236, 368,
             "img\\sorteo\\flecha azul izda.bmp", "img\\sorteo\\flecha verde izda.bmp", awayCrest, true);
    // Without a second match the lines show the home club's ground and then the away club's. With
    // one, each match names its own venue. The second line waits for the away club, so it does not
    // give that club away early.
    const uint32_t firstVenue = second ? match->venueTeamId : match->homeTeamId;
    const uint32_t secondVenue = second ? second->venueTeamId : match->awayTeamId;
    if (showHome) venueBars[0].SetCaption(StadiumOf(firstVenue), false);
    if (showAway) venueBars[1].SetCaption(StadiumOf(secondVenue), false);
}

// Refills the visible rows from tie first onwards. It works from currentEntry and currentSide
// alone, so scrolling during the draw shows no club that is not out yet.
void CCupDrawScreen::ScrollList(int first) {
    if (!listMode) return;
    const int n = TieCount();
    // With 32 ties and 23 rows first is held between 0 and 9, so the last page is always full.
    first = std::clamp(first, 0, std::max(0, n - rowCount));
    listFirst = first;
    for (int r = 0; r < rowCount; ++r) {
        const int t = first + r;
        CDrawPairingRow& row = rows[size_t(r)];
        // Reached: earlier ties, and the current one once its home club is out.
        const bool reached = t < currentEntry || (t == currentEntry && currentSide == 1);
        if (t >= n || !reached) {
            row.SetMatch(nullptr, 0, 0, nullptr);
            continue;
        }
        CMatch* m = firstLegs[size_t(t)];
        // Colours are worked out again for each row because a row shows a different tie after
        // scrolling.
        row.homeName = m && IsHumanClub(m->homeTeamId) ? kHumanName : kPlainName;
        row.awayName = m && IsHumanClub(m->awayTeamId) ? kHumanName : kPlainName;
        // The away club is shown for ties already passed. The current tie gets here with just its
        // home club out.
        row.SetMatch(m, 1, t < currentEntry || Complete() ? 1 : 0, secondLegs[size_t(t)]);
    }
    scrollBar.SetPosition(first);
}

// ---- the animation ----

uint16_t CCupDrawScreen::DrawnClub() const {
    if (GroupMode()) return teams[size_t(currentEntry)];
    const CMatch* m = firstLegs[size_t(currentEntry)];
    if (!m) return 0;
    return currentSide == 1 ? m->awayTeamId : m->homeTeamId;
}

void CCupDrawScreen::OnTimer(uint32_t id, int count) {
    if (id != kTimerId) return;
    // The first timer call is dropped, whatever its count, so the animation begins on the second.
    if (firstCall) {
        firstCall = 0;
        return;
    }
    // Lives for one timer call, so the final SetShown round in Pass runs once per call and not
    // once per caught-up pass.
    bool shownOnce = false;
    // A late call catches up pass by pass and draws only the last; FINISH
    // runs on until the draw is complete and the drum has stopped.
    for (int k = 1; k <= count || skip; ++k) {
        // With skip set no pass is drawn. Pass clears skip itself, which ends the loop once count
        // is also used up.
        Pass(k == count && !skip, shownOnce);
        if (k > 1000000) break;   // never spin: the draw ends long before
    }
}

// Runs one step of the animation. Depending on the state it winds the draw down, looks at the next
// club, or moves the ball and hand along; then drum, ball and hand each take their own step. With
// drawing false the state moves on just the same, so catching up ends in the same place.
void CCupDrawScreen::Pass(bool drawing, bool& shownOnce) {
    if (currentEntry == -1) {
        currentEntry = 0;
        currentSide = 0;
        homeHuman = 0;
        drumFrame = -1;
        delay = -1;
        ballPhase = -1;
    }
    if (Complete()) {
        // A delay of 1 lets the drum finish its present turn and then go. It is set again on every
        // pass, which does no harm because StepDrum returns early once drumFrame is -2.
        delay = 1;
        slowing = 1;
        if (!shownOnce) {
            shownOnce = true;
            for (int r = 0; r < rowCount; ++r) rows[size_t(r)].SetShown(1);
            for (int t = 0; t < 16; ++t)
                if (CDrawTieBox* b = Box(t)) b->SetShown(1);
        }
        // FINISH is over when the drum, ball and hand are all gone.
        if (drumFrame == -2 && ballPhase == -1 && handPhase == -1) skip = 0;
    } else if (delay == -1) {
        bool home = false, away = false;
        if (GroupMode()) {
            home = IsHumanClub(teams[size_t(currentEntry)]);
        } else if (const CMatch* m = firstLegs[size_t(currentEntry)]) {
            home = IsHumanClub(m->homeTeamId);
            away = IsHumanClub(m->awayTeamId);
        }
        homeHuman = home ? 1 : 0;
        // In group mode the single club of the entry is held in home, so away counts only for the
        // second side of a tie.
        drawnHuman = (!GroupMode() && currentSide == 1 ? away : home) ? 1 : 0;
        // One human club is enough for both clubs of its tie to come out by ball and hand.
        if (home || away) {
            if (drumFrame == -2) drumFrame = -1;
            // Number of times the drum must reach its last frame before the ball comes. For a
            // random value from 0 to 32767 this is 2 to 5; 20000 gives 80000 / 32768 = 2, plus 2 =
            // 4.
            delay = plat::Rand() * 4 / 32768 + 2;
            drawnName = TeamName(DrawnClub());
        } else if (drumFrame == 6 || drumFrame == 11) {
            PlaceClub(false);
            Advance();
        }
    } else if (delay == 0) {
        // Order of one ball: it is created and rises until ballPhase is 6, waits there while the
        // hand runs from 0 to 43, and is then destroyed, which gives 8. The hand's last step falls
        // in the same pass. The club is placed on the next pass, the 51st since delay became 0.
        if (ballPhase == -1) ballPhase = 0;
        if (ballPhase == 6 && handPhase == -1) handPhase = 0;
        if (handPhase == 43) ballPhase = 7;
        if (ballPhase == 8) {
            // Drops back to the waiting state; with drumFrame at -1 the StepDrum below creates a
            // new drum in this same pass.
            ballPhase = handPhase = delay = drumFrame = -1;
            PlaceClub(true);
            if (!skip && !GroupMode()) {
                const int t = currentEntry;
                // Must come before Advance, which changes the entry and side used here. The away
                // half is filled only when the away club has just been drawn.
                ShowTieDetail(firstLegs[size_t(t)], 1, 1, currentSide == 1, secondLegs[size_t(t)]);
            }
            Advance();
        }
    }
    StepDrum(drawing);
    StepBall(drawing);
    StepHand(drawing);
}

// In a tie the home club comes first, then the away club, then the next tie. A group entry has one
// club, so it moves on at once.
void CCupDrawScreen::Advance() {
    drawnName = nullptr;
    if (GroupMode() || currentSide == 1) {
        currentSide = 0;
        ++currentEntry;
    } else {
        currentSide = 1;
    }
}

void CCupDrawScreen::ShowImage(CControlWnd& control, CSurface& image, int x, int y, bool move) {
    if (move) control.MoveTo(CGfxRect::FromSize(x, y, std::max(image.width, 1), std::max(image.height, 1)), false);
    SetImage(control, image);
    control.Redraw(false);
}

// drumFrame is the number of the last frame reached, 1 to 12, so the image index is one less.
void CCupDrawScreen::StepDrum(bool drawing) {
    if (++drumTicks < drumPeriod) return;
    drumTicks = 0;
    if (drumFrame == -2) return;
    if (drumFrame == -1) {
        drum.Create(this, CGfxRect::FromSize(136, 76, 92, 92), "", kStyleTransparent, 0, kInherit, kInherit);
        drumFrame = 0;
    }
    ++drumFrame;
    if (drawing) ShowImage(drum, drumFrames[drumFrame - 1], 0, 0, false);
    // Slows the last turn. The period set at a frame is the wait for the next one, so frames 7 to
    // 12 take 2 + 2 + 3 + 3 + 4 = 14 passes instead of 5. Frame 12 restores the normal speed.
    if (drawing && slowing) {
        if (drumFrame == 7 || drumFrame == 8) drumPeriod = 2;
        else if (drumFrame == 9 || drumFrame == 10) drumPeriod = 3;
        else if (drumFrame == 11) drumPeriod = 4;
        else if (drumFrame == 12) drumPeriod = 1;
    }
    if (drumFrame < 12) return;
    // Without a ball due the drum goes straight into another turn.
    if (delay == -1) {
        drumFrame = 0;
        return;
    }
    // A delay of 2 gives one more turn and becomes 1; at the next frame 12 the drum is destroyed
    // and delay becomes 0, which starts the ball in the next Pass.
    const int before = delay--;
    if (before >= 2) {
        drumFrame = 0;
    } else {
        drum.Destroy();
        drumFrame = -2;
    }
}

// Phase 6 has no branch: the ball rests there until Pass sets 7.
void CCupDrawScreen::StepBall(bool drawing) {
    if (ballPhase < 0 || ballPhase == 8) return;
    if (ballPhase == 0) {
        if (ball.Create(this, CGfxRect::FromSize(167, 167, 24, 20), "", kStyleTransparent, 0, kInherit, kInherit))
            SetImage(ball, ballFrames[0]);
        ballPhase = 1;
    } else if (ballPhase <= 5) {
        // Frame 3 is the last one, so phases 3, 4 and 5 all show it.
        if (drawing) ShowImage(ball, ballFrames[std::min(ballPhase, 3)], 0, 0, false);
        ++ballPhase;
    } else if (ballPhase == 7) {
        ball.Destroy();
        ballPhase = 8;
    }
}

// Steps of handPhase: 0 to 7 reach in, 8 makes the name label, 9 to 34 fade it in and out, 35
// removes it, 36 to 42 draw the hand back and 43 destroys it.
void CCupDrawScreen::StepHand(bool drawing) {
    if (handPhase < 0 || handPhase >= 44) return;
    const int p = handPhase++;
    if (p == 0) {
        CSurface& f = handFrames[0];
        if (hand.Create(this, CGfxRect::FromSize(kHandAt[0].x, kHandAt[0].y, std::max(f.width, 1), std::max(f.height, 1)),
                        "", kStyleTransparent, 0, kInherit, kInherit))
            SetImage(hand, f);
    } else if (p <= 7) {
        if (drawing) ShowImage(hand, handFrames[p], kHandAt[p].x, kHandAt[p].y, true);
    } else if (p == 8) {
        // The label is made only in a drawn pass. If this step is caught up without drawing there
        // is no label, which is why the fade checks IsAlive.
        if (drawing && hand.IsAlive() &&
            nameLabel.Create(&hand, CGfxRect::FromSize(27, 0, 115, 31), drawnName ? drawnName : "", kStyleTransparent, 0, kWhite,
                             kInherit)) {
            nameLabel.SetFont("Calend12");
            labelLevel = 25;
            nameLabel.stateLevels[0] = int16_t(labelLevel);
        }
    } else if (p <= 34) {
        if (nameLabel.IsAlive()) {
            // The fade-in overshoots to 275; from 256 on it is simply opaque.
            labelLevel = std::max(0, labelLevel + (p <= 18 ? 25 : p <= 23 ? 0 : -25));
            nameLabel.stateLevels[0] = int16_t(std::min(labelLevel, 256));
            if (drawing) nameLabel.Redraw(false);
        }
    } else if (p == 35) {
        nameLabel.Destroy();
        if (drawing) ShowImage(hand, handFrames[7], kHandAt[7].x, kHandAt[7].y, true);
    } else if (p <= 42) {
        const int f = 42 - p;   // 36 shows Mano6, 42 Mano0
        if (drawing) ShowImage(hand, handFrames[f], kHandAt[f].x, kHandAt[f].y, true);
    } else {
        hand.Destroy();
    }
}

// Puts the club just drawn on the board. highlight is true when it came by ball and hand and false
// for the clubs placed as the drum turns. Call it before Advance.
void CCupDrawScreen::PlaceClub(bool highlight) {
    const int e = currentEntry;
    const uint16_t club = DrawnClub();
    const bool human = drawnHuman != 0;
    if (GroupMode()) {
        CDrawGroupRow& row = groupRows[e];
        row.SetTeam(club);
        if (highlight && human) {
            row.SetSecondLine(ManagerOf(club));
            row.SetColours(CGfxColour(42, 63, 170), kYellowName);
            row.SetCrestCellColour(CGfxColour(40, 40, 80));
            row.SetSecondLineColours(CGfxColour(60, 90, 0), CGfxColour(160, 190, 40));
        }
        return;
    }
    CMatch* tie = firstLegs[size_t(e)];
    CMatch* second = secondLegs[size_t(e)];
    const int away = currentSide == 1 ? 1 : 0;
    if (listMode) {
        // Brings a tie outside the window to about the middle: with 64 ties, entry 23 gives 23 -
        // 11 + 1 = 13, so it stands in row 10. Near the end ScrollList holds the value back, hence
        // the row is worked out from listFirst afterwards.
        if (e < listFirst || e >= listFirst + rowCount) ScrollList(e - rowCount / 2 + 1);
        CDrawPairingRow* row = Row(e - listFirst);
        if (!row) return;
        const CGfxColour colour = highlight && human ? kHumanName : kPlainName;
        if (away) row->awayName = colour;
        else row->homeName = colour;
        row->SetMatch(tie, 1, away, second);
        return;
    }
    CDrawTieBox* box = Box(e);
    if (!box) return;
    box->SetMatch(tie, 1, away, second);
    if (!highlight || !tie) return;
    // The 16-tie boxes get no manager line. Both halves are recoloured at once and the human
    // clubs' names are made bright.
    if (TieCount() == 16) {
        const CGfxColour other(100, 120, 140), bright(255, 255, 85);
        box->SetNameAreaColours(CGfxColour(60, 60, 100), CGfxColour(60, 60, 100));
        box->SetCrestCellColours(CGfxColour(40, 40, 80), CGfxColour(40, 40, 80));
        box->SetNameColours(IsHumanClub(tie->homeTeamId) ? bright : other,
                            IsHumanClub(tie->awayTeamId) ? bright : other);
        return;
    }
    box->SetCrestCellColours(CGfxColour(40, 40, 80), CGfxColour(40, 40, 80));
    // In the larger boxes the crest cells change for any club drawn by hand, but the manager line
    // and name colours are for human clubs.
    if (!human) return;
    const CGfxColour area(42, 63, 170), lineArea(60, 90, 0), lineText(140, 170, 30);
    if (away) {
        box->SetAwaySecondLine(ManagerOf(club));
        // The other side's present colours are passed back in, so a home club highlighted earlier
        // keeps its look when the away club is drawn.
        box->SetNameAreaColours(box->homeArea, area);
        box->SetNameColours(box->homeName, kYellowName);
        box->SetAwaySecondLineColours(lineArea, lineText);
    } else {
        box->SetHomeSecondLine(ManagerOf(club));
        box->SetNameAreaColours(area, box->awayArea);
        box->SetNameColours(kYellowName, box->awayName);
        box->SetHomeSecondLineColours(lineArea, lineText);
    }
}
