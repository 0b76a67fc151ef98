#pragma once
// The staff screen's two pop-ups: SIGN hires from the week's staff market
// post by post (replacing a holder only after a question), SACK marks
// members for dismissal and dismisses them on OK.
#include <cstdint>

#include "screens/common/staff_categories.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

class CTeam;
class CStaff;

// A candidate of the market in the argument word, or 0.
class CCandidateRowWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    const CStaff* Candidate() const { return reinterpret_cast<const CStaff*>(dataWord); }
};

// The club's member of a coach post (argument word), with the post's name.
class CCoachPostRowWnd : public CStaticWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The single post of the other tabs.
class CCurrentStaffWnd : public CTextWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The n-th candidate of a post in the week's market, or null.
CStaff* GetMarketCandidate(uint32_t post, uint32_t n);
// Takes the n-th candidate out of the market; the ones after him move up.
void RemoveMarketCandidate(uint32_t post, uint32_t n);

class CSignStaffDialog : public CScreenWnd {
public:
    ~CSignStaffDialog() override { Destroy(); }
    bool Open(CControlWnd* staffScreen, CTeam* club);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnOk(CControlWnd*);
    void OnTab(CControlWnd* tab);
    void OnCoachCategory(CControlWnd* button);
    void OnSign(CControlWnd* button);

    CTeam* club = nullptr;
    uint32_t category = 0;  // whose candidates are listed
    CControlWnd listArea;
    CTextWnd sacksPicture, peoplePicture, currentTitle, candidatesTitle, currentWage, candidatesWage, banknote;
    CTextButtonWnd ok;
    CTextButtonWnd tabs[8];
    CGradientButtonWnd signButtons[3];
    CCandidateRowWnd candidates[3];
    CSurface fullStar, halfStar, fullMask, halfMask;

private:
    void ShowTrainers();
    void ShowCategory(uint32_t post);
    void FillCandidates();
};

// One post in the SACK dialog: the member, or 0 when empty or marked.
class CSackRowWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    const CStaff* Member() const { return reinterpret_cast<const CStaff*>(dataWord); }
};

class CSackStaffDialog : public CScreenWnd {
public:
    ~CSackStaffDialog() override { Destroy(); }
    bool Open(CControlWnd* staffScreen, CTeam* club);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnOk(CControlWnd*);
    void OnCancel(CControlWnd*) { EndModal(902); }
    void OnSack(CControlWnd* button);

    CTeam* club = nullptr;
    CSackRowWnd rows[kStaffPosts];
    CTextWnd wageTitle, banknote;
    CTextButtonWnd ok, cancel;
    CBlueTextButtonWnd sackButtons[kStaffPosts];
};
