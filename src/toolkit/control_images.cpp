// A control's pictures by state (five rows of frames, loaded when first
// shown; GIF frames decoded at once) and the default drawing of a control:
// background, state image, outline, and the framed-panel look.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/control_media.h"
#include "toolkit/drawcontext.h"
#include "toolkit/palette.h"
#include "toolkit/surface.h"


namespace {

// Each picture lives in a cell of a state row, and flags in the cell decide which surfaces are
// deleted with it. LoadStateImage and SetStateImage fill cells through PutCell; SelectStateRow
// turns a stored name into a surface and makes its row current. The getters and Draw go through
// SelectStateRow, so asking for a picture can load a file, wrap currentFrame and start the
// animation timer. HasStateImage looks without these effects.
void FreeCell(CImageCell& c) {
    if (c.ownsImage) delete c.image;
    if (c.ownsMask) delete c.mask;
    c.image = c.mask = nullptr;
    c.ownsImage = c.ownsMask = 1;
    c.name[0] = 0;
}

// Takes the last four characters in upper case: "pic.gif" gives ".GIF". A shorter name comes back
// whole.
std::string UpperExtension(const char* name) {
    const size_t n = std::strlen(name);
    std::string ext;
    for (size_t i = n >= 4 ? n - 4 : 0; i < n; ++i) ext.push_back(char(std::toupper(static_cast<unsigned char>(name[i]))));
    return ext;
}

// "pic.bmp" gives "pic_ALPHA.bmp".
std::string AlphaName(const char* name) {
    const size_t n = std::strlen(name);
    const size_t cut = n >= 4 ? n - 4 : 0;
    return std::string(name, cut) + "_ALPHA" + std::string(name + cut);
}

}  // namespace

namespace {

// The cell at (row, column), made empty; column -1 appends.
CImageCell& PutCell(CDynArray<CImageCell>& row, int column) {
    if (column < 0) column = row.count;
    if (column < row.count) {
        FreeCell(row.data[column]);
    } else {
        const int old = row.count;
        row.SetSize(column + 1);
        // Each added cell gets its flags, not just the one asked for: column 4 on a row of 2
        // creates cells 2, 3 and 4.
        for (int i = old; i < row.count; ++i) row.data[i].ownsImage = row.data[i].ownsMask = 1;
    }
    return row.data[column];
}

void CopyName(char* dst, const char* src) {
    std::strncpy(dst, src ? src : "", 127);
    // strncpy writes no terminator when the source fills all 127 bytes.
    dst[127] = 0;
}

}  // namespace

void CControlWnd::LoadStateImage(const char* name, int row, uint16_t flags, uint16_t duration, int column) {
    if (row < 0 || row > 4 || !name) return;
    const std::string ext = UpperExtension(name);
    CDynArray<CImageCell>& cells = imageRows[row];
    if (ext != ".GIF") {
        CImageCell& c = PutCell(cells, column);
        CopyName(c.name, name);
        c.flags = flags;
        c.duration = duration;
        // A clip is opened here instead of at first drawing, and its row becomes the current one.
        if (ext == ".MPG" || ext == ".AVI") SelectStateRow(row);
        return;
    }
    std::vector<std::unique_ptr<CSurface>> frames;
    // The row is still untouched here, so a failed decode keeps its old cells.
    if (!DecodeGifFrames(name, frames)) return;
    // Fixed before the loop because appending raises cells.count, and the masks below need the
    // same start. Three frames appended to a row of 2 go to cells 2, 3 and 4.
    const int first = column < 0 ? cells.count : column;
    for (size_t i = 0; i < frames.size(); ++i) {
        CImageCell& c = PutCell(cells, first + int(i));
        c.image = frames[i].release();
        c.ownsImage = 1;
        c.flags = flags;
        c.duration = duration;
    }
    if (flags & 0x40) {
        std::vector<std::unique_ptr<CSurface>> masks;
        const std::string alpha = std::string(name, std::strlen(name) - 4) + "_ALPHA.GIF";
        if (DecodeGifFrames(alpha.c_str(), masks)) {
            // Masks pair with frames by position; those past the end of the row are freed with the
            // vector.
            for (size_t i = 0; i < masks.size() && first + int(i) < cells.count; ++i) {
                CImageCell& c = cells.data[first + int(i)];
                if (c.ownsMask) delete c.mask;
                c.mask = masks[i].release();
                c.ownsMask = 1;
            }
        }
    }
}

// The surface is borrowed: the cell never deletes it, so the caller must keep it alive while the
// cell refers to it.
void CControlWnd::SetStateImage(CSurface* surface, int row, uint16_t flags, uint16_t duration, int column) {
    if (row < 0 || row > 4) return;
    CImageCell& c = PutCell(imageRows[row], column);
    c.image = surface;
    c.ownsImage = 0;
    c.flags = flags;
    c.duration = duration;
}

void CControlWnd::ClearStateImage(int row, int column) {
    if (row < 0 || row > 4) return;
    CDynArray<CImageCell>& cells = imageRows[row];
    if (column < 0) {
        // Cells have no destructor, so their surfaces must be freed before the array goes.
        for (CImageCell& c : cells) FreeCell(c);
        cells.Free();
        return;
    }
    // The emptied cell stays in the row, so the columns after it keep their numbers.
    if (column < cells.count) FreeCell(cells.data[column]);
}

bool CControlWnd::HasStateImage(int row) const {
    if (row < 0 || row > 4 || imageRows[row].count == 0) return false;
    const CImageCell& c = imageRows[row].data[std::max(currentFrame, 0) % imageRows[row].count];
    return c.image || c.name[0];
}

bool CControlWnd::SelectStateRow(int row) {
    // -1 stands for the current row; other values outside 0 to 4 fail.
    if (row == -1) row = currentRow;
    if (row < 0 || row > 4) return false;
    CDynArray<CImageCell>& cells = imageRows[row];
    if (cells.count == 0) return false;
    if (currentFrame < 0) currentFrame = 0;
    // The rows share one frame counter, so it is wrapped to this row's length: frame 5 in a row of
    // 3 becomes 2. This happens even if the call then fails.
    currentFrame %= cells.count;
    CImageCell& c = cells.data[currentFrame];
    if (!c.image && c.name[0]) {
        auto image = std::make_unique<CSurface>();
        // The result is not checked: the surface stays in the cell either way, so the file is not
        // tried again at each draw. DrawImage skips surfaces without pixels.
        image->LoadImage(c.name);
        // A clip plays in a loop from the moment it is opened.
        if (IsVideoSurface(*image)) StartVideo(*image);
        c.image = image.release();
        c.ownsImage = 1;
        if (c.flags & 0x40) {
            auto mask = std::make_unique<CSurface>();
            mask->LoadImage(AlphaName(c.name).c_str());
            if (c.ownsMask) delete c.mask;
            c.mask = mask.release();
            c.ownsMask = 1;
        }
    }
    if (!c.image) return false;
    // A new control already has currentRow 0, so the row test alone would not start the timer for
    // row 0; notYetDrawn covers that case.
    if (row != currentRow || notYetDrawn) {
        currentRow = row;
        if (cells.count > 1 || IsVideoSurface(*c.image)) StartTimer(kTimerAnimation, 10);
    }
    return true;
}

CSurface* CControlWnd::GetStateImage(int row) {
    if (!SelectStateRow(row)) return nullptr;
    return imageRows[currentRow].data[currentFrame].image;
}

CImageCell* CControlWnd::GetStateCellFallback(int a, int b, int c, int d) {
    // The first row with a picture wins, and a successful SelectStateRow has made it current,
    // which is why currentRow indexes the result.
    for (int row : {a, b, c, d})
        if (SelectStateRow(row)) return &imageRows[currentRow].data[currentFrame];
    return nullptr;
}

CSurface* CControlWnd::GetStateImageFallback(int a, int b, int c, int d) {
    CImageCell* cell = GetStateCellFallback(a, b, c, d);
    return cell ? cell->image : nullptr;
}

CSurface* CControlWnd::GetStateMaskFallback(int a, int b, int c, int d) {
    CImageCell* cell = GetStateCellFallback(a, b, c, d);
    return cell ? cell->mask : nullptr;
}

namespace {

void DrawImage(CDrawContext& dc, const CControlWnd& w, const CImageCell* cell, CGfxPoint at, unsigned level) {
    if (!cell || !cell->image || !cell->image->HasPixels()) return;
    const CSurface& img = *cell->image;
    dc.DrawSprite(cell->flags, w.effectParams[0], w.effectParams[2],
                  CGfxRect(at.x, at.y, at.x + img.width, at.y + img.height), img, cell->mask, {0, 0}, level);
}

void DrawFramedPanel(CDrawContext& dc, const CControlWnd& w, const CImageCell* cell, unsigned level) {
    const CGfxColour black(0, 0, 0);
    const CGfxRect P(0, 0, w.Width() - 6, w.Height() - 6);
    static constexpr unsigned kShadow[6] = {25, 51, 76, 102, 128, 153};
    // The panel is 6 pixels smaller than the control to leave room for this shadow. At a width of
    // 200 the right edges run from 199 in to 194 while the weight climbs from 25 to 153.
    for (int i = 0; i < 6; ++i)
        dc.DrawBottomRightEdge(CGfxRect(6, 6, P.right + 5 - i, P.bottom + 5 - i), black, kShadow[i]);
    dc.DrawFrame(P, 2, black);
    dc.DrawFrame(CGfxRect(0, 0, 28, 28), 2, black);
    dc.FillRectRGB(CGfxRect(2, 2, 26, 26), CGfxColour(255, 192, 0));
    // Starts at 26, not 28, so that its frame shares the right side of the icon box.
    const CGfxRect T(26, 0, P.right, 28);
    dc.DrawFrame(T, 2, black);
    dc.FillRectRGB(T.Deflate(2), CGfxColour(42, 63, 170));
    // Bars from both ends toward the middle, narrowing as they go; they run
    // until they are used up, the innermost pairs of a wide bar crossing.
    const int W = T.Width();
    int s = W / 20;
    // At least 1, or s would never fall below 1 and the loop would not end. A W of 320 gives s 16
    // and q 2: eight pairs, 16 down to 2 wide.
    const int q = std::max(1, W / 160);
    const CGfxColour stripe(0, 0, 128);
    for (int k = 1, in = 2; s >= 1; ++k) {
        dc.FillRectRGB(CGfxRect(T.left + in, T.top + 5, T.left + in + s, T.bottom - 5), stripe);
        dc.FillRectRGB(CGfxRect(T.right - in - s, T.top + 5, T.right - in, T.bottom - 5), stripe);
        in += s + k;
        s -= q;
    }
    dc.DrawText(w.Caption(), T, 256);
    const CGfxRect body(2, 28, P.right - 2, P.bottom - 2);
    dc.FillRectRGB(body, w.faceColour);
    static constexpr unsigned kUnder[4] = {146, 109, 73, 36};
    for (int row = 0; row < 4; ++row)
        dc.FillRectColour(CGfxRect(body.left, body.top + row, body.right, body.top + row + 1), black, kUnder[row]);
    if (cell && cell->image) {
        const CSurface& img = *cell->image;
        // Centres the picture on (14, 14), the middle of the icon box: a 20 x 16 image starts at
        // (4, 6).
        DrawImage(dc, w, cell, {14 - img.width / 2, 14 - img.height / 2}, level);
    }
}

}  // namespace

void CControlWnd::Draw(CDrawContext& dc) {
    const int row = IsEnabled() ? 0 : 4;
    // The level follows the wanted state, not the row found below. A disabled control without a
    // row 4 picture shows its normal one at stateLevels[4], 128 by default. Negative levels become
    // 0, as they would turn huge when unsigned.
    const unsigned level = unsigned(std::max<int16_t>(stateLevels[row], 0));
    const CGfxRect rect = GetLocalRect();
    CImageCell* cell = GetStateCellFallback(row, 0, -1, -1);
    if (style & kStyleFramed) {
        DrawFramedPanel(dc, *this, cell, level);
    } else {
        const bool background = style & kStyleBackground, transparent = style & kStyleTransparent;
        // With exactly one of the two flags nothing is filled and the canvas shows through, except
        // on a display window without children.
        if (!background && !transparent) dc.FillRectRGB(rect, dc.faceColour);
        else if (background && transparent) dc.FillRectColour(rect, dc.faceColour, level);
        else if (kind == kKindDisplay && !firstChild) dc.FillRectRGB(rect, dc.faceColour);
        DrawImage(dc, *this, cell, {0, 0}, level);
    }
    if (style & kStyleOutline) dc.DrawRectOutline(rect, dc.textColour, 256);
}
