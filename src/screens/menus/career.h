#pragma once
// The small pop-up that shows a manager's career (the shared career list)
// on the offers screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "screens/common/career_list.h"
#include "toolkit/scrollbar.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"
#include "world/manager.h"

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
