#pragma once
// The man-to-man markings screen (940): each own outfield starter marks at
// most one opposing outfield starter; two lines on a small pitch set where
// the defending and the midfield marking begin. Every change goes into the
// club's record at once.
#include <cstdint>

#include "frame/screen_seam.h"
#include "screens/common/labels.h"
#include "screens/common/playerlist.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CPlayer;
class CTeam;

class CMarkingsOwnPanel : public CPlayerIconsWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CMarkingsRivalPanel : public CPlayerIconsWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The rows and slots show the player in their data word; nothing without one.
class CMarkingsOwnRowWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
};

class CMarkingsRivalRowWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
};

class CMarkingSlotWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    void SetPlayer(CPlayer* p) { dataWord = reinterpret_cast<intptr_t>(p); }
};

class CMarkingsPitchWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CMarkingLineWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CMarkingsScreen : public CGameScreen {
public:
    static constexpr int kId = 940;
    // Along the pitch: stored values 0..318, shown over 148 pixels.
    static int ToPixels(int32_t value) { return int(uint32_t(value) * 148u / 318u); }
    static int32_t FromPixels(int pixels) { return int32_t(pixels * 318 / 148); }
    // The two lines as the screen can show them: 0..318, defending first.
    static void ClampLines(int32_t& defence, int32_t& midfield);

    ~CMarkingsScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    CTeam* Club() const { return static_cast<CTeam*>(screenData); }
    int Selected() const { return int(ownPanel.dataWord); }

    void OnReturn(CControlWnd*) { EndModal(kScreenManagerMenu); }
    void OnDelete(CControlWnd*);
    void OnOwnRow(CControlWnd* row);
    void OnMarkingSlot(CControlWnd* slot);
    void OnRivalRow(CControlWnd* row);
    void OnDefLineMoved(CControlWnd*);
    void OnMidLineMoved(CControlWnd*);

    CTeam* rival = nullptr;
    CSurface arrowImage;
    CReturnButtonWnd returnButton;
    CIconButtonWnd deleteButton;
    CTeamLabelWnd teamLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CMarkingsOwnPanel ownPanel;
    CMarkingsRivalPanel rivalPanel;
    CMarkingsOwnRowWnd ownRows[10];
    CMarkingsRivalRowWnd rivalRows[10];
    CMarkingSlotWnd slots[10];
    CTextWnd arrows[10];
    CMarkingsPitchWnd pitch;
    CControlWnd defenceArea, midfieldArea;
    CMarkingLineWnd defenceLine, midfieldLine;

private:
    void Unmark(int k);
};
