#pragma once
// A manager's career as a scrolling table, one row per season: club,
// division, final position, objective met, directors' and supporters'
// confidence. The offers screen's career pop-up and the manager history
// screen show it.
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/buttons.h"
#include "toolkit/scrollbar.h"
#include "world/manager.h"

// One row; no entry draws the empty cells.
class CCareerRowButton : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;

    const CCareerSeason* entry = nullptr;
};

class CCareerListWnd : public CControlWnd {
public:
    static constexpr int kScrollBarId = 310;
    static constexpr int kFirstRowId = 200;

    ~CCareerListWnd() override;
    using CControlWnd::Create;
    // The entries are copies of the manager's history (oldest first), with
    // the season in progress added last when withCurrentSeason is set.
    bool Create(CControlWnd* parent, const CGfxRect& rect, const CManager* manager, uint32_t rows,
                bool withCurrentSeason, bool selectableRows);
    void Draw(CDrawContext& dc) override;
    // Row i shows entry position + i.
    void Scroll(int position);

    const CManager* manager = nullptr;
    uint32_t rows = 0;
    uint32_t total = 0;
    std::vector<CCareerSeason> entries;
    CScrollBarWnd scrollBar;
    std::unique_ptr<CCareerRowButton[]> rowButtons;
};
