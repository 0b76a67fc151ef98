// The champion page.
#include "screens/league/champion_page.h"

#include <cstdio>

#include "frame/screen_seam.h"
#include "screens/common/screen_dialogs.h"

namespace {

// White serves the title band and the champion's lines; Draw switches to the pale blue once it
// reaches the runner-up.
const CGfxColour kWhite(255, 255, 255), kRunnerUp(166, 202, 240);

// Control ids.
enum : int { kIdOk = 1 };

// Only the OK button has an entry here; the zero entry ends the list, so new entries go above it.
const CEventMapEntry kEntries[] = {
    {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CChampionScreen::OnOk), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

// Either pointer may be null: without a title Draw leaves the headline out, and without a file
// Create loads no trophy.
struct Trophy {
    const char* title;
    const char* file;
};
// Indexed by competition, so the order and the null rows must stay: index 4 is the F.A. Cup only
// because three empty rows follow the league. The count of 14 matches the range checks below and
// in Create.
const Trophy kTrophies[14] = {
    {"GALDERN LEAGUE CHAMPION", "img\\galdern\\copas\\league big.bmp"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"F.A. CUP CHAMPION", "img\\galdern\\copas\\facup big.bmp"},
    {"COCA-COLA CUP CHAMPION", "img\\galdern\\copas\\cocacola big.bmp"},
    {"CHARITY SHIELD CHAMPION", "img\\galdern\\copas\\charity big.bmp"},
    {"U.E.F.A. CUP CHAMPION", "img\\copas\\uefa big.bmp"},
    {"CUP WINNER'S CUP CHAMPION", "img\\copas\\recopa big.bmp"},
    {"EUROPEAN CUP CHAMPION", "img\\copas\\ligacampeones big.bmp"},
    {"EUROPEAN SUPERCUP CHAMPION", "img\\copas\\supercopa_europa big.bmp"},
    {"INTERCONTINENTAL CUP CHAMPION", "img\\copas\\intercontinental big.bmp"},
    {nullptr, nullptr},
    {nullptr, nullptr},
};

}  // namespace

const char* ChampionTitle(int competition) {
    return competition >= 0 && competition < 14 ? kTrophies[competition].title : nullptr;
}

const char* ChampionTrophyFile(int competition) {
    return competition >= 0 && competition < 14 ? kTrophies[competition].file : nullptr;
}

const CEventMap* CChampionScreen::GetEventMap() const { return &kMap; }

void CChampionScreen::OnOk(CControlWnd*) {
    // Inside the backdrop the modal run belongs to the host, so that is the one to end; a page
    // opened without a host ends its own.
    if (host) host->EndModal(0);
    else EndModal(0);
}

// The ids arrive signed and are cast back to unsigned, so 40000 comes in as -25536 and is stored
// as 40000 again. A runner-up of 0 is accepted and just leaves its half of the page empty.
int CChampionScreen::Create(CControlWnd* parentWnd, int index, int16_t champion, int16_t runnerUp, int penalties) {
    if (champion == 0 || index < 0 || index > 13) return 0;
    competition = index;
    championId = uint16_t(champion);
    runnerUpId = uint16_t(runnerUp);
    onPenalties = penalties;
    if (!CScreenWnd::Create(parentWnd, CGfxRect(66, 103, 574, 378), "", kStyleDraggable | kStyleSaveUnder, 0, CGfxColour::Inherit(),
                            CGfxColour::Inherit()))
        return 0;
    // From here on a failure returns 0 with the window already made, so the caller has to destroy
    // it, as CChampionPageScreen::Open does.
    if (!pageBackground.LoadImage("img\\campeon\\fondo_campeon.bmp", 0, -1)) return 0;
    if (!okButton.Create(this, CGfxRect::FromSize(20, 238, 58, 25), "OK", 0, kIdOk, CGfxColour(255, 255, 0),
                         CGfxColour(160, 160, 200)))
        return 0;
    // A competition without a trophy still gets its page; both surfaces then stay empty and Draw
    // skips them. The mask is only a step towards trophyAlpha, so it can go at the end of the
    // block.
    if (const char* file = ChampionTrophyFile(index)) {
        if (!trophy.LoadImage(file, 0, -1)) return 0;
        CSurface mask;
        if (!mask.MakeMask(trophy, 256) || !trophyAlpha.Emboss(mask, 32, 128, 256)) return 0;
    }
    return 1;
}

void CChampionScreen::Draw(CDrawContext& dc) {
    dc.Blit(GetLocalRect(), pageBackground, 0, 0);
    dc.FillRectColour(CGfxRect(2, 10, 506, 44), CGfxColour(0, 0, 50), 256);
    // Set before the first text, since the title, the names and the runner-up's lines all rely on
    // this flag.
    dc.flags |= kStyleStyledText;
    dc.textColour = kWhite;
    if (const char* title = ChampionTitle(competition)) {
        dc.SelectFont("Deridu14");
        seasonui::Align(dc, 1);
        seasonui::Text(dc, title, CGfxRect(2, 10, 478, 44));
    }
    seasonui::Align(dc, -1);
    if (championId) {
        char name[160];
        std::snprintf(name, sizeof name, "%s%s", seasonui::ClubName(championId), onPenalties ? " (on penalties)" : "");
        dc.SelectFont("Deridu12");
        seasonui::Text(dc, name, CGfxRect(81, 46, 506, 66));
        dc.SelectFont("Deridu8");
        // The manager's line is styled only if the window's own style asks for it. The flags are
        // put back afterwards, or the runner-up's lines would lose their styling too.
        const uint32_t saved = dc.flags;
        if (!(style & kStyleStyledText)) dc.flags &= ~uint32_t(kStyleStyledText);
        seasonui::Text(dc, seasonui::ManagerName(championId), CGfxRect(81, 64, 506, 79));
        dc.flags = saved;
        seasonui::DrawReliefCrest(dc, seasonui::SmallCrest(championId), 38, 43, 16, 128);
    }
    if (runnerUpId) {
        dc.textColour = kRunnerUp;
        dc.SelectFont("Deridu14");
        seasonui::Text(dc, "RUNNER-UP", CGfxRect(81, 143, 506, 170));
        dc.SelectFont("Deridu12");
        seasonui::Text(dc, seasonui::ClubName(runnerUpId), CGfxRect(81, 169, 506, 189));
        dc.SelectFont("Deridu8");
        seasonui::Text(dc, seasonui::ManagerName(runnerUpId), CGfxRect(81, 189, 506, 204));
        seasonui::DrawReliefCrest(dc, seasonui::SmallCrest(runnerUpId), 38, 176, 32, 128);
    }
    // The trophy is centred on the point (431, 154) whatever its size: one of 100 x 120 pixels
    // gets its corner at (381, 94).
    if (trophy.HasPixels() && trophyAlpha.HasPixels())
        dc.BlendMasked(CGfxRect::FromSize(431 - trophy.width / 2, 154 - trophy.height / 2, trophy.width, trophy.height),
                       trophyAlpha, {0, 0}, trophy, {0, 0});
}

int CChampionPageScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    const auto* p = static_cast<const CChampionPage*>(data);
    if (!p || !CreateBackdrop(parentWnd, "recursos\\galdern\\fondo4.bmp", data)) return 0;
    // Set before the page is created, so OK ends this screen's modal run from the moment the
    // button exists.
    championPage.host = this;
    if (!championPage.Create(this, p->competition, int16_t(p->winner), int16_t(p->runnerUp), p->shootout)) {
        // Create can fail after its window was made, for instance on a missing image, so the
        // half-built page is taken down before giving up.
        championPage.Destroy();
        return 0;
    }
    page = &championPage;
    TraceShown("champion");
    return 1;
}
