// The newspaper's tabs, buttons, title line and panels.
#include "screens/career/news_panels.h"

#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {
// Paints the newspaper's controls and builds its two kinds of news panel. Tabs, buttons and the
// title line hold no data of their own here and draw from their checked, hover, pressed and
// enabled state. An item or headline panel is filled in Create, which makes the window, loads the
// player's photo and then lays a text page beside or below it. Draw adds the picture and, for an
// item, the club crest; the text page is a child control that each destructor destroys.
const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);
const CGfxColour kDark(82, 81, 82);
const CGfxColour kTabText(99, 101, 99);
const CGfxColour kHoverGrey(165, 162, 165);

bool Hovered(const CStaticWnd& b) { return (b.state & kStateHover) != 0; }

// Null text becomes an empty page. If the page cannot be created it stays without text, and the
// caller is not told.
void MakeTextPage(CTextPageWnd& page, CControlWnd* parent, const CGfxRect& rect, CGfxColour face, const char* font,
                  const char* text) {
    if (!page.Create(parent, rect, "", 0, 0, kBlack, face)) return;
    page.view.SetFonts(font, font, font, font);
    page.view.LayoutScrollBar(0);
    page.view.SetText(text ? text : "", 0, false, 0);
}

// The caller owns the loaded photo. It can be null or without pixels, so users test for both.
std::unique_ptr<CSurface> Photo(uint32_t player) { return std::unique_ptr<CSurface>(LoadPlayerPhoto(player)); }
}  // namespace

// ---- CNewsTabWnd ----

void CNewsTabWnd::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    const bool over = Hovered(*this);
    if (IsChecked()) {
        // Open towards the white page above it.
        dc.FillRectSize({1, 0}, {w - 2, h}, kWhite);
        dc.SetTextColour(kBlack);
    } else {
        dc.FillRectSize({1, 3}, {w - 2, h - 3}, over ? kHoverGrey : CGfxColour(198, 195, 198));
        dc.DrawHLine({1, 0}, w - 2, kDark);
        dc.DrawHLine({1, 1}, w - 2, CGfxColour(148, 146, 148));
        if (!over) dc.DrawHLine({1, 2}, w - 2, kHoverGrey);
        dc.SetTextColour(kTabText);
    }
    dc.DrawVLine({0, 0}, h - 2, kDark);
    dc.DrawVLine({w - 1, 0}, h - 2, kDark);
    // Shapes the lower corners. The dark pixels must follow the black squares, because two of them
    // lie inside the squares and would be painted over.
    dc.FillRectSize({0, h - 2}, {2, 2}, kBlack);
    dc.FillRectSize({w - 2, h - 2}, {2, 2}, kBlack);
    for (const CGfxPoint p : {CGfxPoint{1, h - 2}, CGfxPoint{2, h - 1}, CGfxPoint{w - 2, h - 2}, CGfxPoint{w - 3, h - 1}})
        dc.FillRectSize(p, {1, 1}, kDark);
    dc.DrawText(Caption(), CGfxRect(1, 3, w - 1, h), 256);
}

// ---- CNewsWeekButtonWnd ----

void CNewsWeekButtonWnd::Draw(CDrawContext& dc) {
    const bool checked = IsChecked();
    dc.SetFaceColour(checked ? kBlack : CGfxColour(198, 195, 198));
    dc.SetTextColour(checked ? kWhite : kBlack);
    dc.FillRectColour(GetLocalRect(), dc.faceColour);
    // A disabled button, such as LAST without a list for that week, draws its caption at half the
    // level.
    dc.DrawText(Caption(), GetLocalRect(), IsEnabled() ? 256 : 128);
}

// ---- CNewsPageButtonWnd ----

void CNewsPageButtonWnd::Draw(CDrawContext& dc) {
    const CGfxRect all = GetLocalRect();
    dc.DrawRectOutline(all, kWhite);
    // Pressing reverses the look: an unchecked button goes down while held, and a checked one
    // comes up.
    const bool pressedLook = IsChecked() != ((state & kStatePressed) != 0);
    CGfxRect inner = all;
    // Both looks leave an inner box one pixel smaller each way, 13 by 16 on a 14 by 17 button.
    // Only the side on which the white outline still shows changes, which makes the button seem to
    // move.
    if (pressedLook) {
        inner.left += 1;
        inner.top += 1;
    } else {
        inner.right -= 1;
        inner.bottom -= 1;
    }
    dc.DrawRectOutline(inner, kBlack);
    dc.FillRectColour(inner.Deflate(1), Hovered(*this) ? kHoverGrey : CGfxColour(222, 223, 222));
    dc.SetTextColour(IsChecked() ? kBlack : textColour);
    dc.DrawText(Caption(), inner.Deflate(1), 256);
}

// ---- CNewsTitleWnd ----

void CNewsTitleWnd::Draw(CDrawContext& dc) {
    const int w = Width();
    dc.FillRectColour(GetLocalRect(), faceColour);
    // The title is 18 high: 16 for the caption and this 2 pixel bar below.
    dc.FillRectSize({0, 16}, {w, 2}, CGfxColour(165, 203, 247));
    dc.SetTextColour(textColour);
    dc.DrawText(Caption(), CGfxRect(0, 0, w, 16), 256);
}

// ---- CNewsItemWnd ----

CNewsItemWnd::~CNewsItemWnd() { page.Destroy(); }

// The window comes first, since the text page is its child and takes its size. The text always
// starts at x 53, photo or not, which keeps the left side free for the pictures.
bool CNewsItemWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, CGfxColour face,
                          uint32_t clubId, uint32_t player) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, kBlack, face)) return false;
    club = clubId;
    photo = Photo(player);
    MakeTextPage(page, this, CGfxRect::FromSize(53, 0, Width() - 53, Height()), face, "DerIdu8", text);
    return true;
}

void CNewsItemWnd::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), faceColour);
    int y = 4;
    if (photo && photo->HasPixels()) {
        dc.BlitLevel(CGfxRect::FromPointSize({5, 3}, photo->Size()), *photo, {0, 0}, 256);
        dc.DrawRectOutline(CGfxRect::FromSize(4, 2, 34, 34), kBlack);
        // With a photo the crest moves from (10, 4) to (26, 20), where it overlaps the photo's
        // lower right corner.
        y = 20;
    }
    CTeamHandle* handle = g_world.GetTeamHandle(club);
    const CSurface* crest = handle ? handle->GetTinyCrest() : nullptr;
    if (crest && crest->HasPixels())
        dc.DrawSprite(0x10, 80, 255, CGfxRect::FromPointSize({y + 6, y}, crest->Size()), *crest, nullptr, {0, 0}, 256);
}

// ---- CHeadlineWnd ----

CHeadlineWnd::~CHeadlineWnd() { page.Destroy(); }

bool CHeadlineWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, CGfxColour face,
                          uint32_t player, int isMain) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, kBlack, face)) return false;
    main = isMain;
    photo = Photo(player);
    const bool withPhoto = photo && photo->HasPixels();
    const int w = Width(), h = Height();
    CGfxRect r = main ? (withPhoto ? CGfxRect(50, 0, w, h) : CGfxRect(0, 0, w, h))
                      : (withPhoto ? CGfxRect(1, 41, w - 1, h - 1) : CGfxRect(1, 1, w - 1, h - 1));
    MakeTextPage(page, this, r, face, main ? "DerIdu12" : "DerIdu8", text);
    return true;
}

void CHeadlineWnd::Draw(CDrawContext& dc) {
    const int w = Width();
    dc.FillRectColour(GetLocalRect(), faceColour);
    if (!main) dc.DrawRectOutline(GetLocalRect(), kBlack);
    // The same test as in Create, so the picture appears exactly when the text has made room for
    // it.
    if (photo && photo->HasPixels()) {
        // Centres the 34 pixel frame in a smaller panel: a width of 150 gives x 58, with the frame
        // starting at 57.
        const int x = main ? 5 : (w - 34) / 2;
        dc.BlitLevel(CGfxRect::FromPointSize({x, 5}, photo->Size()), *photo, {0, 0}, 256);
        dc.DrawRectOutline(CGfxRect::FromSize(x - 1, 4, 34, 34), kBlack);
    }
}
