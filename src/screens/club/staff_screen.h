#pragma once
// The staff screen "CLUB PERSONNEL" (928): the club's thirteen posts, six
// coaches and seven others, each with its member's stars, name and wage;
// SIGN and SACK open the dialogs of staff_dialogs.h.
#include <cstdint>

#include "screens/common/labels.h"
#include "screens/common/staff_categories.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CTeam;
class CStaff;

// One post: the member (a CStaff of the club) in the argument word, or 0.
class CStaffRowWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    const CStaff* Member() const { return reinterpret_cast<const CStaff*>(dataWord); }
};

class CStaffScreen : public CGameScreen {
public:
    static constexpr int kId = 928;
    ~CStaffScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnSign(CControlWnd*);
    void OnSack(CControlWnd*);

    CTeam* Club() const { return static_cast<CTeam*>(screenData); }
    // What the dialogs change on the screen: the post's row and its wage.
    void ShowMember(uint32_t post, const CStaff* member, bool withWage);

    CSurface photos[8];
    CSurface fullStar, halfStar, fullMask, halfMask;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CReturnButtonWnd returnButton;
    CIconButtonWnd signButton, sackButton;
    CTextWnd categoryLabels[kStaffPosts + 1];  // the last: "TRAINING STAFF"
    CTextWnd wageTitles[kStaffPosts];
    CTextWnd wageValues[kStaffPosts];
    CStaffRowWnd rows[kStaffPosts];
};

// The staff screen while it is open; the dialogs and rows draw its stars.
extern CStaffScreen* g_staffScreen;

// A member's yearly wage as the screens show it.
char* FormatStaffWage(char* buffer, const CStaff& member, size_t size);
