// The crest grid.
#include "screens/common/clubgrid.h"

#include <new>

#include "core/exception.h"
#include "world/team.h"
#include "world/world.h"

namespace {
const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);
}  // namespace

// Looks the crest up by club id at each paint, so the button holds no picture of its own. A club
// without a handle or crest pixels shows at most the hover highlight.
void CClubCrestButtonWnd::Draw(CDrawContext& dc) {
    CTeamHandle* handle = g_world.GetTeamHandle(uint32_t(dataWord));
    CSurface* crest = handle ? handle->GetTinyCrest() : nullptr;
    // The highlight that Build stored as state image 0 has to go down first, since the crest is
    // drawn over it.
    if (IsEnabled() && (state & kStateHover))
        if (CSurface* lit = GetStateImage(0)) dc.Blit(CGfxRect(0, 0, lit->width, lit->height), *lit, 0, 0);
    if (!crest || !crest->HasPixels()) return;
    // Enabled is tested before pressed, so a taken club keeps its own look whatever its other
    // state bits say. A pressed crest moves one pixel right and two down.
    if (!IsEnabled())
        dc.DrawSprite(16, 0, 0, CGfxRect::FromSize(1, 2, crest->width, crest->height), *crest, nullptr, {0, 0}, 128);
    else if (state & kStatePressed)
        dc.DrawSprite(16, 80, 255, CGfxRect::FromSize(2, 4, crest->width, crest->height), *crest, nullptr, {0, 0}, 256);
    else
        dc.DrawSprite(16, 64, 255, CGfxRect::FromSize(1, 2, crest->width, crest->height), *crest, nullptr, {0, 0}, 256);
}

// Paints from the back forwards: frame, white inside, thin outline, then a white strip that cuts
// the outline's top edge open for the icon and caption.
void CClubGridFrameWnd::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    dc.DrawFrame(CGfxRect(0, 0, w, h), 2, kBlack);
    dc.FillRectColour(CGfxRect(2, 2, w - 2, h - 2), kWhite, 256);
    dc.DrawRectOutline(CGfxRect(10, 15, w - 10, h - 22), dc.textColour, 256);
    // Centres the 174-pixel opening: a frame 374 wide has it from 100 to 274.
    const int gap = (w - 174) / 2;
    dc.FillRectColour(CGfxRect::FromSize(gap, 15, 174, 1), kWhite, 256);
    CGfxRect area(gap, 2, gap + 174, 28);
    if (iconIndex >= 0 && iconIndex < 4 && icons[iconIndex].HasPixels()) {
        const CSurface& icon = icons[iconIndex];
        dc.DrawSprite(0, 0, 0, CGfxRect::FromSize(gap + 5, 5, icon.width, icon.height), icon, nullptr, {0, 0}, 256);
        // The caption starts 5 pixels after the icon, which itself stands 5 pixels into the
        // opening. An icon 30 wide puts the text at gap + 40 with 139 pixels of width.
        area = CGfxRect::FromSize(gap + 5 + icon.width + 5, 2, 169 - icon.width, 26);
    }
    // White text would vanish on the white inside, so it becomes blue. Build reads the same white
    // text colour to choose its margin.
    if (textColour == kWhite) dc.textColour = CGfxColour(0, 0, 165);
    dc.DrawText(Caption(), area, 256);
}

// 13 clubs give 7, so the rows hold 7 and 6; a full page of 24 gives 12 and 12. No clubs gives 0,
// which CrestX has to allow for.
int CClubGrid::PerRow(int count) {
    if (count <= 10) return count;
    const int half = (count + 1) / 2;
    return half > kPerRow ? kPerRow : half;
}

// Shares the space left by the 26-pixel crests evenly, with half a share before the first. For 10
// crests in a width of 400 with margin 16, free is 400 - 32 - 260 = 108, so crest 0 is at 5 + 16 =
// 21 and crest 1 at 10 + 26 + 5 + 16 = 57. If the crests don't fit, free is 0 and they stand edge
// to edge.
int CClubGrid::CrestX(int k, int perRow, int width, int margin) {
    if (perRow <= 0) return margin;
    const int used = width - 2 * margin - perRow * 26;
    const int free = used > 0 ? used : 0;
    return k * free / perRow + k * 26 + free / (2 * perRow) + margin;
}

// Rebuilds the whole page from clubs and page, and is also how Turn changes page. The screen,
// frame and highlight are kept as pointers, so they must still exist at the next Turn.
void CClubGrid::Build(CScreenWnd& screen, int layer, CClubGridFrameWnd& frame, CSurface* highlight,
                      const std::function<bool(uint32_t)>& taken) {
    screen_ = &screen;
    layer_ = layer;
    frame_ = &frame;
    highlight_ = highlight;
    // Turn passes taken_ itself back in, which makes this a self-assignment; std::function allows
    // that.
    taken_ = taken;
    screen.ClearLayer(layer);
    // clubs may have been replaced by a shorter list since the last build, so the page is brought
    // back into range first.
    if (page >= Pages()) page = Pages() - 1;
    if (page < 0) page = 0;
    const int first = page * kPerPage;
    // The last page may be short: with 53 clubs, page 2 starts at 48 and holds 5.
    int count = int(clubs.size()) - first;
    if (count > kPerPage) count = kPerPage;
    if (count < 0) count = 0;
    const int perRow = PerRow(count);
    const int margin = frame.textColour == kWhite ? 2 : 16;
    for (int i = 0; i < count; ++i) {
        // The first perRow crests fill the upper row and the rest start again from k = 0 below.
        const int row = i < perRow ? 0 : 1;
        const int k = row ? i - perRow : i;
        const uint32_t club = clubs[size_t(first + i)];
        auto* b = new (std::nothrow) CClubCrestButtonWnd();
        if (!b) throw CGFXException("", CGFXException::kOutOfMemory);
        // The id is the place on the page, 400 to 423, and so stays clear of the arrow ids from
        // 440; the club itself is carried in dataWord.
        b->Create(&frame, CGfxRect::FromSize(CrestX(k, perRow, frame.Width(), margin), row ? 67 : 30, 26, 36),
                  g_world.GetTeamName(club), kStyleHoverColours, kIdFirstCrest + i, kBlack, kWhite);
        if (highlight) b->SetStateImage(highlight, 0, 0, 50, 0);
        b->dataWord = intptr_t(club);
        if (taken && taken(club)) b->Enable(false, false);
        screen.AddToLayer(b, layer);
    }
    // The arrows are members that earlier builds may have created, so they are taken down before
    // being made again or left out.
    back.Destroy();
    forward.Destroy();
    if (Pages() > 1) {
        backArrow.LoadImage("RECURSOS\\ICONOS\\FLECHAL14.BMP", 0, -1);
        forwardArrow.LoadImage("RECURSOS\\ICONOS\\FLECHAR14.BMP", 0, -1);
        const int y = frame.Height() - 37;
        if (back.Create(&frame, CGfxRect::FromSize(14, y, 14, 14), "", 0, kIdCrestsBack, kBlack, kWhite))
            back.SetStateImage(&backArrow, 0, 0, 50, 0);
        if (forward.Create(&frame, CGfxRect::FromSize(frame.Width() - 28, y, 14, 14), "", 0, kIdCrestsForward, kBlack,
                           kWhite))
            forward.SetStateImage(&forwardArrow, 0, 0, 50, 0);
        if (page == 0) back.Enable(false, false);
        if (page == Pages() - 1) forward.Enable(false, false);
    }
    frame.Redraw(false);
}

// Also returns false before the first Build, when there is no screen or frame to rebuild. The page
// changes only once the target is known to exist.
bool CClubGrid::Turn(int delta) {
    const int next = page + delta;
    if (!screen_ || !frame_ || next < 0 || next >= Pages()) return false;
    page = next;
    Build(*screen_, layer_, *frame_, highlight_, taken_);
    return true;
}
