#pragma once
// A manager's career as a scrolling table of his seasons, and the small
// pop-up that shows it on the offers screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/scrollbar.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"
#include "world/manager.h"

// One season's row; the data word points at its entry (0: an empty row).
class CCareerRowButton : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CCareerListWnd : public CControlWnd {
public:
    ~CCareerListWnd() override;
    using CControlWnd::Create;
    // False when the control was not made; a null manager leaves it empty.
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

class CCareerDlg : public CScreenWnd {
public:
    ~CCareerDlg() override;
    // Builds the pop-up over parent and runs it until OK.
    int Open(CControlWnd* parent, const CManager* manager);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnOk(CControlWnd*) { EndModal(1); }
    void OnScroll(CControlWnd*);

    CTextButtonWnd ok;
    CCareerListWnd list;
};

// "9" for 999, "10" for 1000: confidence in tenths.
int ConfidenceTenths(int confidence);
