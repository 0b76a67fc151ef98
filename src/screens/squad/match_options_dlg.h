#pragma once
// The match options pop-up: four panels (MATCH, GRAPHICS, CAMERAS, SOUND)
// and the LINE-UPS switch over a copy of a manager's or a match's options;
// OK writes the copy back, CANCEL drops it.
#include "match/match_options.h"
#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

class CMatchOptionsDlg : public CScreenWnd {
public:
    enum { kOk = 100, kCancel = 101 };
    enum Panel { kNoPanel = 0, kMatchPanel = 1, kGraphicsPanel = 3, kCamerasPanel = 4, kSoundPanel = 5 };

    CMatchOptionsDlg() { copy.SetDefaults(); }
    void SetOptions(CMatchOptions* options) { working = options; }
    // 0 without a record or when a control cannot be made.
    int Open(CControlWnd* parent);
    void ShowPanel(int n);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;
    // Non-zero while a match runs: its presentation and line-ups stay.
    bool MatchRunning() const { return dataWord != 0; }

    void OnOk(CControlWnd*);
    void OnCancel(CControlWnd*);
    void OnMatchTab(CControlWnd*);
    void OnGraphicsTab(CControlWnd*);
    void OnCamerasTab(CControlWnd*);
    void OnSoundTab(CControlWnd*);
    void OnLineUps(CControlWnd*);
    void OnPresentation(CControlWnd* button);
    void OnSoundToggle(CControlWnd* button);
    void OnSky(CControlWnd*);
    void OnBoards(CControlWnd*);
    void OnShadows(CControlWnd*);
    void OnPitchDetail(CControlWnd* button);
    void OnStadiumDetail(CControlWnd* button);
    void OnFixedCamera(CControlWnd* dot);
    void OnCameraAuto(CControlWnd*);
    void OnCameraFree(CControlWnd*);
    void OnOtherCamera(CControlWnd* button);

    CMatchOptions* working = nullptr;
    CMatchOptions* callers = nullptr;
    CMatchOptions copy;
    int panel = kNoPanel;

    CTextButtonWnd matchTab, graphicsTab, camerasTab, soundTab, okButton, cancelButton;
    CValueWnd lineUpsBox;
    CControlWnd ballIcon;
    CTextWnd lineUpsLabel;
    CTextButtonWnd lineUpsSwitch;
    CControlWnd panelBox, panelBack;
    CTextWnd panelTitle;
    CControlWnd previewBox;

    // MATCH: WATCH, HIGHLIGHTS, BRIEF, RESULTS and their pictures.
    CTextButtonWnd modeButtons[4];
    CControlWnd modePictures[4];
    // SOUND: FX, AMBIENT, COMMENTS.
    CTextButtonWnd soundSwitches[3];
    CControlWnd soundPictures[3];
    CTextWnd soundLabels[3];
    // GRAPHICS.
    CTextButtonWnd skySwitch, boardsSwitch, shadowsSwitch;
    CTextButtonWnd pitchButtons[4], stadiumButtons[3];
    CTextWnd graphicsLabels[5];
    CControlWnd skyPicture, pitchPicture, standsPicture, boardsPicture, shadowPicture, playerPicture;
    // CAMERAS: AUTO, FREE (fixed), SIDE 1, SIDE 2, FREE (free camera).
    CTextButtonWnd cameraAuto, cameraFree, side1, side2, freeCamera;
    CTextWnd camerasLabel;
    CControlWnd miniStadium;
    CButtonWnd cameraDots[8];
    CControlWnd cameraPicture;

    static constexpr int kModeValues[4] = {4, 2, 3, 5};
    static constexpr CGfxPoint kDotCentres[8] = {{95, 50}, {86, 32}, {63, 27}, {38, 32},
                                                 {30, 50}, {38, 69}, {63, 73}, {86, 69}};
    // The camera's preview picture; null for a value out of range.
    static const char* CameraPicture(int camera);

private:
    void BuildMatch();
    void BuildSound();
    void BuildGraphics();
    void BuildCameras();
    void DestroyPanel(int n);
    void SetTitle(const char* text);
    void LayerPreview(bool boards, bool shadow);
    void ShowCameraChecks();
};

// Runs the pop-up over parent on options (matchRunning disables the
// presentation and the line-ups): 100 OK, 101 CANCEL, 0 when it could not be
// made. Without a display it is not shown and answers 100.
int RunMatchOptionsDialog(CControlWnd* parent, CMatchOptions* options, int matchRunning);
