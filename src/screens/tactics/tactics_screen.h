#pragma once
// The tactics screen (924): the eleven starters with their roles, and a
// small pitch with each one's defence and attack marker and the zone of the
// player under the pointer or selected. Rows swap players between slots,
// markers and zone corners are dragged, and the dialogs apply a ready-made
// formation, save and load tactics files and set the team settings. Every
// change goes into the club's record at once.
#include <cstdint>

#include "frame/screen_seam.h"
#include "screens/common/labels.h"
#include "screens/common/playerlist.h"
#include "screens/common/lineup_widgets.h"
#include "screens/tactics/tactics_ui.h"
#include "toolkit/gamescreen.h"
#include "toolkit/widgets.h"

class CPlayer;
class CTeam;
struct CTacticPosition;
class CTacticsScreen;

// The starters' list: the role icons and the column headings.
class CTacticPlayerListWnd : public CPlayerIconsWnd {
public:
    void Draw(CDrawContext& dc) override;
    int fresh = 1;
};

// The pitch picture; its right button clears the screen's selection.
class CTacticPitchWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
    void OnRButtonDown(int x, int y, uint32_t flags) override;
};

// The pitch's marker area; its right button goes to the pitch as well.
class CTacticInnerPitchWnd : public CMiniPitchWnd {
public:
    void OnRButtonDown(int x, int y, uint32_t flags) override;
};

// A player's defence (ids 460..) or attack (ids 480..) point: a 16 x 16
// square dragged within the pitch, red while its player is the one shown.
class CTacticMarkerWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    void OnLButtonDown(int x, int y, uint32_t flags) override;
    void OnRButtonDown(int x, int y, uint32_t flags) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    bool IsAttack() const { return controlId >= tacticsui::kIdFirstAttackMarker; }
};

// The player's role bar; only its arrow part takes clicks.
class CRoleSelectorWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }
    const CPlayerIconsWnd* icons = nullptr;
};

class CRoleButtonWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The eighteen roles for one player (data word); choosing one is the only
// way out.
class CRoleChooserWnd : public CScreenWnd {
public:
    ~CRoleChooserWnd() override;
    int Open(CControlWnd* screen, CPlayer* player, const CPlayerIconsWnd& icons);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnRoleChosen(CControlWnd* button);
    CPlayer* Player() const { return reinterpret_cast<CPlayer*>(dataWord); }

    CRoleButtonWnd buttons[18];
};

class CTacticNameWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CTacticsScreen : public CGameScreen {
public:
    static constexpr int kId = 924;
    static constexpr int kSlots = 11;

    ~CTacticsScreen() override;
    int Open(CControlWnd* parent, void* data, int32_t argument) override;
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    void OnRButtonDown(int x, int y, uint32_t flags) override;
    CTeam* Club() const { return static_cast<CTeam*>(screenData); }

    void OnReturn(CControlWnd*) { EndModal(kScreenManagerMenu); }
    void OnLineUp(CControlWnd*) { EndModal(kScreenLineUp); }
    void EndModalToOpponentScreen(CControlWnd*) { EndModal(kScreenOpponent); }
    void OnSaveTactics(CControlWnd*);
    void OnLoadTactics(CControlWnd*);
    void OnPredefinedTactics(CControlWnd*);
    void OnTeamTactics(CControlWnd*);
    void OnParam(CControlWnd*);
    void OnRating(CControlWnd*);
    void OnRowClick(CControlWnd* row);
    void OnLineUpCardClick(CControlWnd* card);
    void OnRoleClick(CControlWnd* selector);
    void OnRowEnter(CControlWnd* row);
    void OnRowLeave(CControlWnd* row);
    void OnMarkerDropped(CControlWnd* marker);
    void OnZoneHandleDragged(CControlWnd* handle);
    void OnZoneHandleDropped(CControlWnd* handle);

    void UpdateRowColour(int k);
    // A marker pressed: its player's row becomes the selected one.
    void SelectMarkerRow(CPlayer* player, int id);
    // Both markers of slot k moved onto position k's points.
    void PlaceMarkers(int k);
    // The slot of the selected row, or -1.
    int SelectedSlot() const;
    // The formation r (0..9) applied, as its dialog's answer does.
    void ApplyPredefined(int r);

    int matchSide = 0;
    CTacticPosition* positions[kSlots] = {};

    CIconButtonWnd predefButton, loadButton, saveButton, teamButton, lineUpButton, rivalButton;
    CReturnButtonWnd returnButton;
    CTextButtonWnd paramButton, ratingButton;
    CMatchLabelWnd matchLabel;
    CCompetitionBannerWnd banner;
    CDateLabelWnd dateLabel;
    CPlayerCardWnd card;
    CTacticPlayerListWnd list;
    CTacticPitchWnd pitch;
    CTacticInnerPitchWnd inner;
    CZoneOverlayWnd overlay;
    CButtonWnd cards[kSlots];
    CPlayerRowWnd rows[kSlots];
    CRoleSelectorWnd roles[kSlots];
    CTacticMarkerWnd defenceMarkers[kSlots];
    CTacticMarkerWnd attackMarkers[kSlots];
    CControlWnd handles[4];
    CControlWnd viewArrow;
    CTacticNameWnd nameLabel;
    CSurface cardImage, cardImage2, roleArrowOff, roleArrowOn, attackGreen, defenceGreen, attackRed, defenceRed;

private:
    void PutHandles(const CGfxRect& zone);
    void ClearHandles();
    void ShowTacticName();
    CPlayer* ShownPlayer() const { return reinterpret_cast<CPlayer*>(inner.dataWord); }
    void ShowOnPitch(CPlayer* player) { inner.dataWord = reinterpret_cast<intptr_t>(player); }
};
