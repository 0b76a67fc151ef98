#pragma once
// A grid of club crests in a titled frame: two rows of at most twelve, a
// page of 24 at a time with arrows for more. The screens that list a
// league's or a country's clubs build it.
#include <cstdint>
#include <functional>
#include <vector>

#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "toolkit/surface.h"

// The first crest button's id, and the page arrows'.
enum : int { kIdFirstCrest = 400, kIdCrestsBack = 440, kIdCrestsForward = 441 };

// A club's tiny crest (the data word is the club id), the highlight behind
// it while the pointer is over it.
class CClubCrestButtonWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// A white frame whose outline leaves a gap for an icon and the caption.
class CClubGridFrameWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;

    CSurface icons[4];
    int iconIndex = -1;
};

class CClubGrid {
public:
    static constexpr int kPerPage = 24;
    static constexpr int kPerRow = 12;

    // Crests per row for a page of count clubs: all in one row up to 10,
    // else half of them, rounded up.
    static int PerRow(int count);
    // The x of the k-th crest of a row of perRow in a frame of width w.
    static int CrestX(int k, int perRow, int width, int margin);
    int Pages() const { return clubs.empty() ? 1 : int((clubs.size() + kPerPage - 1) / kPerPage); }

    // Crest buttons of the page on the screen's layer (emptied first), as
    // children of the frame; taken clubs are disabled. The page arrows
    // show only when there is more than one page.
    void Build(CScreenWnd& screen, int layer, CClubGridFrameWnd& frame, CSurface* highlight,
               const std::function<bool(uint32_t)>& taken);
    // Moves by one page; false at the ends.
    bool Turn(int delta);

    std::vector<uint32_t> clubs;
    int page = 0;
    CButtonWnd back, forward;
    CSurface backArrow, forwardArrow;

private:
    CScreenWnd* screen_ = nullptr;
    int layer_ = 1;
    CClubGridFrameWnd* frame_ = nullptr;
    CSurface* highlight_ = nullptr;
    std::function<bool(uint32_t)> taken_;
};
