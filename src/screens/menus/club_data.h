#pragma once
// A club at a glance before its offer is taken: crest, name, division,
// stadium, capacity, members and initial cash.
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

class CTeam;

class CClubDataDlg : public CScreenWnd {
public:
    ~CClubDataDlg() override;
    // Builds the pop-up over parent and runs it until OK; 0 when not made.
    int Open(CControlWnd* parent, CTeam* club);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnOk(CControlWnd*) { EndModal(1); }

    CTextButtonWnd ok;
    CTeam* club = nullptr;
};

// The values the pop-up shows, as text.
struct CClubDataTexts {
    char capacity[272];
    char members[272];
    char cash[64];
};
CClubDataTexts FormatClubData(const CTeam& club);
