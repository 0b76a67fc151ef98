/*
 * Plays the presentation before a match: the two elevens come in one by one, home and away in
 * turn, and then a title bar with clubs, managers and crests slides in. Open gathers player ids,
 * photos, crests and music in advance; timer 0 then drives OnTimer, which calls Step once for each
 * elapsed period. Step works through slot and slotStep for the players and, when those are done,
 * titleStep for the title. A click or character sets skip, which makes the next tick run the
 * remaining steps at once, and another one closes the screen.
 */
#include "screens/matchday/pre_match.h"

#include <cstdio>
#include <new>

#include "audio/jukebox.h"
#include "core/exception.h"
#include "screens/common/screen_dialogs.h"
#include "toolkit/drawcontext.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0), kNone = CGfxColour::Inherit();

const CEventMapEntry kPreMatchEntries[] = {
    {kEventButtonDown, 0, 0, VD_EVENT_HANDLER(CPreMatchScreen::OnMouseEvent), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kPreMatchMap = {CScreenWnd::RootEventMap(), kPreMatchEntries};

// Asked again before playing, as the jukebox may have been switched off since the music was
// loaded.
bool JukeboxOn() { return g_jukebox && g_jukebox->IsEnabled(); }

}  // namespace

// ---- photo frame and name strip ----

bool CPreMatchPhotoWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, uint16_t id, int width, int height,
                               CSurface* picture) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, kNone, kNone)) return false;
    playerId = id;
    // Borrowed: the screen deletes the surface, and only after its windows are gone.
    photo = picture;
    // The buffer for the scaled picture. It has to be at least as large as the frame ever becomes,
    // or Draw paints plain black.
    scaling.Create(width, height, 8, 0, -1);
    return true;
}

void CPreMatchPhotoWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    // Below three pixels a side nothing would be left inside the one-pixel outline.
    if (!photo || !photo->HasPixels() || !scaling.HasPixels() || r.Width() > scaling.width ||
        r.Height() > scaling.height || r.Width() < 3 || r.Height() < 3) {
        dc.FillRectColour(r, kBlack, 256);
        return;
    }
    dc.DrawRectOutline(r, kBlack, 256);
    // The picture is scaled into the corner of the buffer and then copied inside the outline: a
    // frame of 34 by 34 shows a picture of 32 by 32.
    const CGfxRect inner(0, 0, r.Width() - 2, r.Height() - 2);
    scaling.StretchBlit(inner, *photo, CGfxRect(0, 0, photo->width, photo->height));
    dc.Blit(CGfxRect(1, 1, r.Width() - 1, r.Height() - 1), scaling, 0, 0);
}

bool CPreMatchNameWnd::Create(CControlWnd* parentWnd, int x, int y, uint16_t id, int homeSide) {
    if (!CControlWnd::Create(parentWnd, CGfxRect::FromSize(x, y, kWidth, kHeight), "", kStyleTransparent, 0, kNone,
                             kNone))
        return false;
    playerId = id;
    side = homeSide ? 1 : 0;
    return true;
}

void CPreMatchNameWnd::MoveTo(int x, int y, bool now) {
    CControlWnd::MoveTo(CGfxRect(x, y, x + kWidth, y + kHeight), true);
    Redraw(now);
}

void CPreMatchNameWnd::Draw(CDrawContext& dc) {
    if (!playerId) return;
    const CPlayer* p = g_playerIndex.GetPlayer(playerId);
    if (!p) return;
    dc.SelectFont("Deridu14");
    dc.RemapWithTableA(GetLocalRect());
    // Step sets this style on the strip's last step, so the name is drawn plain while moving and
    // styled once it rests.
    const bool styled = (style & kStyleStyledText) != 0;
    auto text = [&](const char* s, const CGfxRect& r, CGfxColour colour, uint32_t align) {
        dc.SetTextColour(colour);
        // Replaces both alignment bits each time, since the name's alignment would otherwise still
        // apply to the number.
        dc.flags = (dc.flags & ~uint32_t(kStyleAlignLeft | kStyleAlignRight)) | align;
        if (styled)
            dc.DrawTextStyled(s, r, 256, true);
        else
            dc.DrawTextPlain(s, r, 256);
    };
    char number[8];
    std::snprintf(number, sizeof number, "%u", unsigned(p->shirtNumber));  // the number on his shirt
    const char* name = p->shortName ? p->shortName : "";
    const CGfxColour blue(85, 159, 255);
    // The sides mirror each other: the name sits towards the middle, next to the photo, and the
    // number towards the screen's edge.
    if (side) {
        text(name, CGfxRect(0, 0, 256, kHeight), kWhite, kStyleAlignRight);
        text(number, CGfxRect(0, 0, 83, kHeight), blue, 0);
    } else {
        text(name, CGfxRect(29, 0, kWidth, kHeight), kWhite, kStyleAlignLeft);
        text(number, CGfxRect(200, 0, kWidth, kHeight), blue, 0);
    }
}

// ---- the screen ----

CPreMatchScreen::CPreMatchScreen() = default;

// Destroy comes first because the photo windows point into these surfaces.
CPreMatchScreen::~CPreMatchScreen() {
    Destroy();
    for (CSurface*& s : photoSurfaces) {
        delete s;
        s = nullptr;
    }
}

const CEventMap* CPreMatchScreen::GetEventMap() const { return &kPreMatchMap; }

// Returns 0 without a window, a current match or two club ids. The page comes in through data and
// is not owned.
int CPreMatchScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    page = static_cast<CPreMatchPage*>(data);
    if (!CScreenWnd::Create(parentWnd, CGfxRect(0, 0, 640, 480), "", 0, 0, kNone, kNone)) return 0;
    screenId = -3;
    picture.LoadImage("img\\previo\\fondo.bmp", 0, -1);
    CMatch* match = g_currentMatch;
    if (!match || !match->homeTeamId || !match->awayTeamId) return 0;
    slot = 0;
    slotStep = 0;
    // Marks the title as not yet due; Step sets it to 0 after the last slot.
    titleStep = -1;
    started = skip = 0;
    const uint16_t ids[2] = {match->homeTeamId, match->awayTeamId};
    for (int t = 0; t < 2; ++t) {
        CTeam* team = g_world.GetTeam(ids[t]);
        for (int n = 1; n <= 11; ++n) {
            CPlayer* p = team ? team->FindPlayerBySquadNumber(uint32_t(n)) : nullptr;
            // Home players take 0 to 10 and away players 11 to 21, so away number 3 is at 11 + 3 -
            // 1 = 13. A number nobody holds gives 0, which later steps treat as an empty place.
            playerIds[11 * t + n - 1] = p ? p->id : 0;
        }
    }
    for (int i = 0; i < 22; ++i) {
        if (!playerIds[i]) continue;
        // Loading here keeps the file work out of the animation steps. Each known player ends up
        // with a surface, if need be the general picture.
        photoSurfaces[i] = LoadPlayerPhoto(playerIds[i]);
        if (photoSurfaces[i]) continue;
        photoSurfaces[i] = new (std::nothrow) CSurface;
        if (!photoSurfaces[i]) throw CGFXException("", CGFXException::kOutOfMemory);
        photoSurfaces[i]->LoadImage("img\\foto_general.bmp", 0, -1);
    }
    CTeamHandle* handles[2] = {g_world.GetTeamHandle(ids[0]), g_world.GetTeamHandle(ids[1])};
    const CSurface* small[2] = {handles[0] ? handles[0]->GetSmallCrest() : nullptr,
                                handles[1] ? handles[1]->GetSmallCrest() : nullptr};
    // Both crests or neither, so the title never shows just one side's.
    if (small[0] && small[0]->HasPixels() && small[1] && small[1]->HasPixels())
        for (int s = 0; s < 2; ++s) crestCopies[s].CreateFrom(*small[s], false);
    if (JukeboxOn()) {
        musicLoaded = music.LoadFile("musicas\\quorvel4.s3m") == 0;
        int volume;
        {
            // The lock is held just long enough to copy the volume.
            CLockGuard guard(&g_jukebox->lock);
            volume = g_jukebox->musicVolume;
        }
        // Capped before the cast to eight bits, where a value such as 300 would turn into 44.
        music.SetVolume(uint8_t(volume > 100 ? 100 : volume));
    }
    StartTimer(0, 41);
    TraceShown("prematch");
    return 1;
}

// The page and its callback are both optional.
void CPreMatchScreen::Show() {
    // The match day's own music fades once the screen is up.
    if (page && page->opened) page->opened(page->context);
    RedrawWithTransition(4);
}

void CPreMatchScreen::Draw(CDrawContext& dc) {
    if (picture.HasPixels())
        dc.Blit(CGfxRect(0, 0, 640, 480), picture, 0, 0);
    else
        dc.FillRectColour(GetLocalRect(), kBlack, 256);
}

// The first call fast-forwards and fades the music, the second closes the screen. Step sets skip
// itself when the title has arrived, so from then on a single press is enough.
void CPreMatchScreen::SkipOrEnd() {
    if (skip) {
        EndModal(0);
        return;
    }
    skip = 1;
    if (musicLoaded) music.FadeVolume(0, 2000);
}

void CPreMatchScreen::OnLButtonDown(int x, int y, uint32_t flags) {
    CGameScreen::OnLButtonDown(x, y, flags);
    SkipOrEnd();
}

// Skipping hangs on characters; OnKeyDown merely passes on to the base class.
void CPreMatchScreen::OnChar(int character, int repeat) {
    CScreenWnd::OnChar(character, repeat);
    SkipOrEnd();
}

void CPreMatchScreen::OnKeyDown(int scanCode, int repeat) { CScreenWnd::OnKeyDown(scanCode, repeat); }

void CPreMatchScreen::OnTimer(uint32_t id, int periods) {
    // Timer 1 is started when the title is in place and closes the screen if nobody does.
    if (id == 1) {
        EndModal(0);
        return;
    }
    if (id != 0) {
        CGameScreen::OnTimer(id, periods);
        return;
    }
    // The first tick starts the music and moves nothing, so periods that piled up while loading do
    // not make the animation jump. It also clears a skip requested before it.
    if (!started) {
        started = 1;
        if (musicLoaded && JukeboxOn()) music.Play(1);
        skip = 0;
        return;
    }
    // Late ticks are caught up: with periods = 3, Step runs three times and just the third is
    // shown. With skip set the loop goes on, unshown, until Finished() holds.
    int left = periods < 1 ? 1 : periods;
    while (!Finished()) {
        if (left > 0)
            --left;
        else if (!skip)
            return;
        Step(left == 0 && !skip);
    }
}

// Performs one step and moves the counters on. An unshown step leaves out intermediate moves, but
// those that create a window or set a final position run regardless, so a skipped animation ends
// in the same picture.
void CPreMatchScreen::Step(bool shown) {
    if (slot < kSlots) {
        // Even slots are home and odd ones away: slot 5 gives k = 2 and, for the away side, i =
        // 13.
        const int k = slot / 2;
        const bool home = slot % 2 == 0;
        const int i = home ? k : 11 + k;
        const uint16_t id = playerIds[i];
        if (id) {
            if (slotStep <= 20) {
                // In steps 0 to 20 the photo shrinks from 200 to 34 pixels while its centre
                // travels from below the screen to its line. At step 10 of the first home player
                // the side is 117 and the centre (150, 340).
                const int side = 200 - 166 * slotStep / 20;
                const int x0 = home ? 0 : 640, x1 = home ? 300 : 340;
                const int cx = x0 + (x1 - x0) * slotStep / 20;
                const int cy = 580 + (100 + 36 * k - 580) * slotStep / 20;
                const CGfxRect square = CGfxRect::FromSize(cx - side / 2, cy - side / 2, side, side);
                if (slotStep == 0) {
                    // Removes any window left from before, since Create needs a fresh one.
                    photos[i].Destroy();
                    photos[i].Create(this, square, id, 200, 200, photoSurfaces[i]);
                } else if (shown || slotStep == 20) {
                    photos[i].CControlWnd::MoveTo(square, true);
                    photos[i].Redraw(true);
                }
            } else if (slotStep == 21) {
                // Starts just outside the screen, to the left for home and to the right for away.
                strips[i].Create(this, home ? -283 : 640, 84 + 36 * k, id, home ? 1 : 0);
            } else if (shown || slotStep == 51) {
                // The style has to be set before the move, whose redraw then paints the final
                // text.
                if (slotStep == 51) strips[i].style |= kStyleStyledText;
                const int x0 = home ? -283 : 640, d = home ? 283 : -283;
                // Covers 283 pixels in 30 steps: at step 36 a home strip is at -283 + 141 = -142.
                // While skipping, it does not ask for an immediate redraw.
                strips[i].MoveTo(x0 + d * (slotStep - 21) / 30, 84 + 36 * k, !skip);
            }
        }
        // Counts on for empty places too, so a missing player leaves a pause of 52 steps instead
        // of shifting the others. The last slot hands over to the title.
        if (++slotStep > 51) {
            slotStep = 0;
            if (++slot == kSlots) titleStep = 0;
        }
        return;
    }
    if (titleStep < 0 || titleStep > 85) return;
    if (titleStep == 0) CreateTitle();
    if (shown || titleStep == 85) MoveTitle();
    // Past step 85 the animation timer stops and the closing timer takes over. Setting skip here
    // makes the next press end the screen.
    if (++titleStep > 85) {
        skip = 1;
        StopTimer(0);
        StartTimer(1, 60000);
    }
}

// Runs at title step 0, before the first MoveTitle. Bar, arrows and club names start just above
// the screen; manager names start in place but at level 0.
void CPreMatchScreen::CreateTitle() {
    titleBar.Create(this, CGfxRect(0, -29, 640, 0), "", 0, 0, kBlack, kBlack);
    arrows.Create(this, CGfxRect::FromSize(291, -29, 57, 29), "", 0, 0, kNone, kNone);
    arrows.LoadStateImage("img\\previo\\flechas.bmp", 0, 0, 50, 0);
    const CMatch* match = g_currentMatch;
    const uint16_t ids[2] = {match ? match->homeTeamId : uint16_t(0), match ? match->awayTeamId : uint16_t(0)};
    for (int s = 0; s < 2; ++s) {
        const char* name = ids[s] ? g_world.GetTeamName(ids[s]) : nullptr;
        CTeam* team = ids[s] ? g_world.GetTeam(ids[s]) : nullptr;
        const char* manager = team ? team->GetManagerName() : nullptr;
        clubNames[s].Create(this, s ? CGfxRect::FromSize(358, -29, 282, 29) : CGfxRect::FromSize(0, -29, 283, 29),
                            name ? name : "", s ? kStyleTransparent | kStyleAlignLeft : kStyleTransparent | kStyleAlignRight, 0, kWhite, kNone);
        clubNames[s].SetFont("Deridu14");
        clubNames[s].style |= kStyleStyledText;
        managerNames[s].Create(this, s ? CGfxRect::FromSize(384, 50, 256, 27) : CGfxRect::FromSize(0, 50, 256, 27),
                               manager ? manager : "", s ? kStyleTransparent | kStyleAlignLeft : kStyleTransparent | kStyleAlignRight, 0, CGfxColour(117, 147, 187), kNone);
        managerNames[s].SetFont("Deridu14");
        managerNames[s].style |= kStyleStyledText;
        managerNames[s].stateLevels[0] = 0;
        const int w = crestCopies[s].width, h = crestCopies[s].height;
        // The centre lies half a width outside the edge, so the crest begins fully out of sight.
        const int cx = s ? 640 + w / 2 : -w / 2;
        crests[s].Create(this, CGfxRect::FromSize(cx - w / 2, 39 - h / 2, w, h), "", kStyleTransparent, 0, kNone, kNone);
        if (crestCopies[s].HasPixels()) crests[s].SetStateImage(&crestCopies[s], 0, 32, 50, 0);
        crests[s].effectParams[0] = 32;
    }
}

// Computes places from titleStep alone, so steps may be left out. The lower edge c runs from 0 to
// 44: at step 40 it is 1760 / 85 = 20, and the bar covers -9 to 20.
void CPreMatchScreen::MoveTitle() {
    const int t = titleStep, c = 44 * t / 85;
    titleBar.MoveTo(CGfxRect(0, c - 29, 640, c), true);
    arrows.MoveTo(CGfxRect(291, c - 29, 348, c), true);
    clubNames[0].MoveTo(CGfxRect(0, c - 29, 283, c), true);
    clubNames[1].MoveTo(CGfxRect(358, c - 29, 640, c), true);
    for (CTextWnd& m : managerNames) {
        // Rises from 0 to 256 over the 85 steps, which fades the manager names in where they
        // stand; they do not move, so they need their own redraw.
        m.stateLevels[0] = int16_t(256 * t / 85);
        m.Redraw(false);
    }
    for (int s = 0; s < 2; ++s) {
        const int w = crestCopies[s].width, h = crestCopies[s].height;
        // At step 85 the crests' centres reach 43 and 597, equally far from the two edges.
        const int cx = s ? (597 - (640 + w / 2)) * t / 85 + 640 + w / 2 : (43 + w / 2) * t / 85 - w / 2;
        crests[s].MoveTo(CGfxRect::FromSize(cx - w / 2, 39 - h / 2, w, h), true);
    }
}
