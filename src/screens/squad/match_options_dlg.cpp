// The match options pop-up and its four panels.
#include "screens/squad/match_options_dlg.h"

#include <memory>
#include <new>

#include "audio/sound_device.h"
#include "core/exception.h"
#include "frame/screen_seam.h"
#include "screens/common/screen_dialogs.h"
#include "toolkit/registries.h"

namespace {

// Runs the match options pop-up on a private copy of the caller's record, so that changes count
// when OK is pressed and vanish on CANCEL. Open makes the frame, the tabs and the line-ups switch,
// then shows the first panel. One panel exists at a time: ShowPanel destroys the old controls and
// builds the new ones from the working record, which is how settings survive a change of tab.
// Click handlers change that record first and then bring the buttons and preview pictures in line
// with it.
const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);
const CGfxColour kYellow(255, 255, 0);
const CGfxColour kGold(255, 223, 0);
const CGfxColour kLilac(160, 160, 200);
const CGfxColour kOrange(212, 95, 0);
const CGfxColour kGreen(42, 223, 85);
const CGfxColour kBlue(0, 0, 255);
const CGfxColour kInherit = CGfxColour::Inherit();

// Control ids: MATCH carries the match report's id; the rest of each row of
// buttons go by their position from its first id on.
enum : int {
    // The handlers subtract a first id to get a position, so the ids in a row must stay
    // consecutive and in the order in which the buttons are built.
    kIdGraphicsTab = 43, kIdCamerasTab = 44, kIdSoundTab = 45, kIdLineUps = 6, kIdFirstMode = 8, kIdLastMode = 11,
    kIdSky = 17, kIdBoards = 18, kIdShadows = 19, kIdFirstPitch = 20, kIdLastPitch = 23, kIdFirstStadium = 24,
    kIdLastStadium = 26, kIdCameraAuto = 27, kIdCameraFree = 28, kIdSide1 = 29, kIdSide2 = 30, kIdFreeCamera = 31,
    kIdFirstSound = 34, kIdLastSound = 36, kIdFixedCamera = 47,
};

// The side and free cameras, ids 29 to 31, share one handler, as do the modes, the detail levels
// and the sound switches. The zero entry ends the table.
const CEventMapEntry kEntries[] = {
    {kEventClick, CMatchOptionsDlg::kOk, CMatchOptionsDlg::kOk, VD_EVENT_HANDLER(CMatchOptionsDlg::OnOk), 0},
    {kEventClick, CMatchOptionsDlg::kCancel, CMatchOptionsDlg::kCancel, VD_EVENT_HANDLER(CMatchOptionsDlg::OnCancel), 0},
    {kEventClick, kScreenMatchReport, kScreenMatchReport, VD_EVENT_HANDLER(CMatchOptionsDlg::OnMatchTab), 0},
    {kEventClick, kIdGraphicsTab, kIdGraphicsTab, VD_EVENT_HANDLER(CMatchOptionsDlg::OnGraphicsTab), 0},
    {kEventClick, kIdCamerasTab, kIdCamerasTab, VD_EVENT_HANDLER(CMatchOptionsDlg::OnCamerasTab), 0},
    {kEventClick, kIdSoundTab, kIdSoundTab, VD_EVENT_HANDLER(CMatchOptionsDlg::OnSoundTab), 0},
    {kEventClick, kIdLineUps, kIdLineUps, VD_EVENT_HANDLER(CMatchOptionsDlg::OnLineUps), 0},
    {kEventClick, kIdFirstMode, kIdLastMode, VD_EVENT_HANDLER(CMatchOptionsDlg::OnPresentation), 0},
    {kEventClick, kIdSky, kIdSky, VD_EVENT_HANDLER(CMatchOptionsDlg::OnSky), 0},
    {kEventClick, kIdBoards, kIdBoards, VD_EVENT_HANDLER(CMatchOptionsDlg::OnBoards), 0},
    {kEventClick, kIdShadows, kIdShadows, VD_EVENT_HANDLER(CMatchOptionsDlg::OnShadows), 0},
    {kEventClick, kIdFirstPitch, kIdLastPitch, VD_EVENT_HANDLER(CMatchOptionsDlg::OnPitchDetail), 0},
    {kEventClick, kIdFirstStadium, kIdLastStadium, VD_EVENT_HANDLER(CMatchOptionsDlg::OnStadiumDetail), 0},
    {kEventClick, kIdCameraAuto, kIdCameraAuto, VD_EVENT_HANDLER(CMatchOptionsDlg::OnCameraAuto), 0},
    {kEventClick, kIdCameraFree, kIdCameraFree, VD_EVENT_HANDLER(CMatchOptionsDlg::OnCameraFree), 0},
    {kEventClick, kIdSide1, kIdFreeCamera, VD_EVENT_HANDLER(CMatchOptionsDlg::OnOtherCamera), 0},
    {kEventClick, kIdFirstSound, kIdLastSound, VD_EVENT_HANDLER(CMatchOptionsDlg::OnSoundToggle), 0},
    {kEventClick, kIdFixedCamera, kIdFixedCamera, VD_EVENT_HANDLER(CMatchOptionsDlg::OnFixedCamera), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

const char* OnOff(int32_t flag) { return flag ? "ON" : "OFF"; }

bool Button(CTextButtonWnd& b, CControlWnd* parent, const CGfxRect& r, const char* caption, int id,
            CGfxColour text = kGold, CGfxColour face = kGreen) {
    return b.Create(parent, r, caption, 0, id, text, face);
}

// True means the window exists, whether or not a picture was given; with a null image it stays
// empty and can be filled later by Reload.
bool Picture(CControlWnd& c, CControlWnd* parent, const CGfxRect& r, const char* image, uint32_t style,
             uint16_t flags) {
    if (!c.Create(parent, r, "", style, 0, kInherit, kInherit)) return false;
    if (image) c.LoadStateImage(image, 0, flags, 50, 0);
    return true;
}

bool Label(CTextWnd& l, CControlWnd* parent, const CGfxRect& r, const char* caption, uint32_t style,
           const char* font) {
    if (!l.Create(parent, r, caption, style, 0, kWhite, kInherit)) return false;
    l.SetFont(font);
    return true;
}

// Touches the button just when its state differs, so a whole row can be set in a loop without
// needless changes.
void Check(CButtonWnd& b, bool on) {
    if (b.IsChecked() != on) b.SetChecked(on);
}

void SetEnabled(CControlWnd& c, bool on) {
    if (c.IsEnabled() != on) c.Enable(on, true);
}

// The caption is the switch's whole display; the flag itself lives in the working record, so this
// must follow each change of it.
void SetSwitch(CTextButtonWnd& b, int32_t flag) { b.SetCaption(OnOff(flag), true); }

// The order is that of the stored detail value, 0 for the highest, and matches the HIGH, MED, LOW
// and MIN buttons.
const char* const kPitchPictures[4] = {
    "img\\opciones\\graf\\cesped_alta.bmp", "img\\opciones\\graf\\cesped_media.bmp",
    "img\\opciones\\graf\\cesped_baja.bmp", "img\\opciones\\graf\\cesped_minima.bmp"};
const char* const kStandsPictures[3] = {"img\\opciones\\graf\\gradas_alta.bmp", "img\\opciones\\graf\\gradas_media.bmp",
                                        "img\\opciones\\graf\\gradas_baja.bmp"};
const char* SkyPicture(int32_t sky) {
    return sky ? "img\\opciones\\graf\\cielo_on.bmp" : "img\\opciones\\graf\\cielo_off.bmp";
}
// A stored value out of range gives null rather than reading past the table, and Picture and
// Reload then show no image.
const char* PitchPicture(int32_t v) { return v >= 0 && v < 4 ? kPitchPictures[v] : nullptr; }
const char* StandsPicture(int32_t v) { return v >= 0 && v < 3 ? kStandsPictures[v] : nullptr; }

// A picture that takes another image, or none for a value out of range.
void Reload(CControlWnd& c, const char* image, uint16_t flags) {
    // The picture may not have been created, in which case there is nothing to change.
    if (!c.IsAlive()) return;
    if (image) c.LoadStateImage(image, 0, flags, 50, 0);
    else c.ClearStateImage(0, 0);
    c.Redraw(true);
}

}  // namespace

const CEventMap* CMatchOptionsDlg::GetEventMap() const { return &kMap; }

// The index is the stored camera: 0 to 7 are the fixed ones, 8 and 9 the sides, 10 the free one.
// File numbers do not follow it: camera 0 uses fija7, camera 6 fija1 and camera 7 fija8. Camera 11
// has a picture but no button in the panel.
const char* CMatchOptionsDlg::CameraPicture(int camera) {
    static const char* const kPictures[12] = {
        "img\\opciones\\cam\\fija7_m.bmp",     "img\\opciones\\cam\\fija6_m.bmp", "img\\opciones\\cam\\fija5_m.bmp",
        "img\\opciones\\cam\\fija4_m.bmp",     "img\\opciones\\cam\\fija3_m.bmp", "img\\opciones\\cam\\fija2_m.bmp",
        "img\\opciones\\cam\\fija1_m.bmp",     "img\\opciones\\cam\\fija8_m.bmp", "img\\opciones\\cam\\lateral1_m.bmp",
        "img\\opciones\\cam\\lateral2_m.bmp", "img\\opciones\\cam\\libre_m.bmp", "img\\opciones\\cam\\jugador_m.bmp"};
    return camera >= 0 && camera < 12 ? kPictures[camera] : nullptr;
}

int CMatchOptionsDlg::Open(CControlWnd* parentWnd) {
    // The options have to be set before opening; without them there is nothing to copy and the
    // dialog refuses.
    if (!working) return 0;
    // The caller's pointer must be put aside before working is turned to the copy, since OnOk
    // needs it to write the result back.
    callers = working;
    copy = *working;
    working = &copy;
    if (!CScreenWnd::Create(parentWnd, CGfxRect::FromSize(101, 109, 439, 262), "", kStyleDraggable, 0, kInherit, kInherit))
        return 0;
    if (!Button(okButton, this, CGfxRect::FromSize(329, 230, 103, 25), "OK", kOk, kYellow, kLilac)) return 0;
    okButton.SetHighlightColour(kBlue);
    if (!Button(cancelButton, this, CGfxRect::FromSize(222, 230, 103, 25), "CANCEL", kCancel, kYellow, kLilac))
        return 0;
    cancelButton.SetHighlightColour(kBlue);
    struct Tab {
        CTextButtonWnd& button;
        int x;
        const char* caption;
        int id;
    } tabs[4] = {{matchTab, 8, "MATCH", kScreenMatchReport}, {graphicsTab, 115, "GRAPHICS", kIdGraphicsTab}, {camerasTab, 222, "CAMERAS", kIdCamerasTab},
                 {soundTab, 329, "SOUND", kIdSoundTab}};
    // The tabs stand 107 pixels apart, 103 of button and 4 of gap. They are plain buttons, and
    // ShowPanel checks the one that is open.
    for (const Tab& t : tabs)
        if (!Button(t.button, this, CGfxRect::FromSize(t.x, 200, 103, 25), t.caption, t.id, kGold, kOrange)) return 0;
    for (const Tab& t : tabs) t.button.SetHighlightColour(kBlue);
    if (!lineUpsBox.Create(this, CGfxRect::FromSize(15, 229, 97, 25), kBlack, CGfxColour(0, 0, 190), kBlack, 1, true))
        return 0;
    if (!Picture(ballIcon, this, CGfxRect::FromSize(19, 232, 18, 18), "img\\opciones\\balon_previo.bmp",
                 kStyleTransparent, 32))
        return 0;
    if (!Label(lineUpsLabel, this, CGfxRect::FromSize(35, 231, 73, 21), "LINE-UPS", kStyleTransparent, "Deridu10"))
        return 0;
    if (!Button(lineUpsSwitch, this, CGfxRect::FromSize(115, 229, 47, 25), OnOff(working->showPreMatch), kIdLineUps, kGold,
                CGfxColour(64, 128, 255)))
        return 0;
    lineUpsSwitch.Redraw(false);
    // Whether the line-ups come first can no longer be changed once the match is running, so the
    // switch shows its state but is disabled.
    lineUpsSwitch.Enable(!MatchRunning(), false);
    if (!panelBox.Create(this, CGfxRect::FromSize(8, 38, 423, 160), "", 0, 0, kBlack, kBlack)) return 0;
    if (!panelBack.Create(&panelBox, CGfxRect::FromSize(2, 29, 419, 129), "", 0, 0, kBlack, kBlack)) return 0;
    panelBack.LoadStateImage("img\\opciones\\fondo_opciones.bmp", 0, 0, 50, 0);
    if (!Label(panelTitle, &panelBox, CGfxRect::FromSize(0, 0, 423, 30), "", kStyleTransparent, "Deridu12")) return 0;
    // ShowPanel does nothing when asked for the panel already shown, so the marker is reset first
    // to make sure that the first panel is built.
    panel = kNoPanel;
    ShowPanel(kMatchPanel);
    RedrawWithTransition(10);
    return 1;
}

void CMatchOptionsDlg::SetTitle(const char* text) { panelTitle.SetCaption(text, true); }

// The old panel must be destroyed while its number is still in panel. The tabs are then all
// unchecked before the new one is checked, which leaves one lit. With kNoPanel there is nothing to
// destroy.
void CMatchOptionsDlg::ShowPanel(int n) {
    if (n == panel) return;
    DestroyPanel(panel);
    for (CTextButtonWnd* t : {&matchTab, &graphicsTab, &camerasTab, &soundTab}) Check(*t, false);
    panel = n;
    switch (n) {
        case kMatchPanel: BuildMatch(); Check(matchTab, true); break;
        case kGraphicsPanel: BuildGraphics(); Check(graphicsTab, true); break;
        case kCamerasPanel: BuildCameras(); Check(camerasTab, true); break;
        case kSoundPanel: BuildSound(); Check(soundTab, true); break;
        default: break;
    }
}

// The pictures inside previewBox and the dots inside miniStadium are children of those windows and
// are not listed one by one. A control added directly to panelBack in a Build method needs its
// Destroy here.
void CMatchOptionsDlg::DestroyPanel(int n) {
    switch (n) {
        case kMatchPanel:
            for (auto& b : modeButtons) b.Destroy();
            for (auto& p : modePictures) p.Destroy();
            break;
        case kSoundPanel:
            for (auto& b : soundSwitches) b.Destroy();
            for (auto& p : soundPictures) p.Destroy();
            for (auto& l : soundLabels) l.Destroy();
            break;
        case kGraphicsPanel:
            for (CTextButtonWnd* b : {&skySwitch, &boardsSwitch, &shadowsSwitch}) b->Destroy();
            for (auto& b : pitchButtons) b.Destroy();
            for (auto& b : stadiumButtons) b.Destroy();
            for (auto& l : graphicsLabels) l.Destroy();
            // The graphics and cameras panels use the same previewBox, so it has to be gone before
            // the other panel creates it again.
            previewBox.Destroy();
            break;
        case kCamerasPanel:
            for (CTextButtonWnd* b : {&cameraAuto, &cameraFree, &side1, &side2, &freeCamera}) b->Destroy();
            camerasLabel.Destroy();
            miniStadium.Destroy();
            previewBox.Destroy();
            break;
        default: break;
    }
}

// ---- MATCH and SOUND ----

void CMatchOptionsDlg::BuildMatch() {
    static const char* const kCaptions[4] = {"WATCH", "HIGHLIGHTS", "BRIEF", "RESULTS"};
    static const int kX[4] = {5, 109, 214, 317};
    for (int k = 0; k < 4; ++k) {
        Button(modeButtons[k], &panelBack, CGfxRect::FromSize(kX[k], 100, 98, 25), kCaptions[k], kIdFirstMode + k);
        // The record holds a value from kModeValues, not the button's position. A mode that is not
        // in the table leaves all four buttons unchecked.
        if (working->mode == kModeValues[k]) Check(modeButtons[k], true);
    }
    static const struct {
        const char* image;
        CGfxRect rect;
    } kPictures[4] = {
        {"img\\opciones\\ico_visionado.bmp", CGfxRect::FromSize(15, 24, 81, 62)},
        {"img\\opciones\\ico_highlights.bmp", CGfxRect::FromSize(115, 34, 93, 49)},
        {"img\\galdern\\opciones\\ico_HighlightsResumen.bmp", CGfxRect::FromSize(221, 29, 85, 52)},
        {"img\\opciones\\ico_resultado.bmp", CGfxRect::FromSize(320, 24, 88, 60)},
    };
    for (int k = 0; k < 4; ++k)
        Picture(modePictures[k], &panelBack, kPictures[k].rect, kPictures[k].image, kStyleTransparent, 32);
    // The mode is fixed while a match runs; the buttons are built and checked first, so the
    // current choice can still be seen.
    if (MatchRunning())
        for (auto& b : modeButtons) b.Enable(false, true);
    SetTitle("MATCH");
}

void CMatchOptionsDlg::BuildSound() {
    static const int kSwitchX[3] = {72, 190, 318};
    // The switches are created without a caption; the loop further down writes ON or OFF from the
    // record.
    for (int k = 0; k < 3; ++k)
        Button(soundSwitches[k], &panelBack, CGfxRect::FromSize(kSwitchX[k], 102, 38, 25), "", kIdFirstSound + k);
    Picture(soundPictures[0], &panelBack, CGfxRect::FromSize(71, 25, 38, 70), "img\\opciones\\ico_fx.bmp", 0, 0);
    Picture(soundPictures[1], &panelBack, CGfxRect::FromSize(151, 18, 118, 76), "img\\opciones\\ico_ambiente.bmp", 0,
            0);
    Picture(soundPictures[2], &panelBack, CGfxRect::FromSize(316, 21, 39, 78), "img\\opciones\\ico_comentarios.bmp",
            0, 0);
    Label(soundLabels[0], &panelBack, CGfxRect::FromSize(73, 3, 36, 20), "FX", kStyleTransparent, "Deridu8");
    Label(soundLabels[1], &panelBack, CGfxRect::FromSize(156, 0, 107, 21), "AMBIENT", kStyleTransparent, "Deridu8");
    Label(soundLabels[2], &panelBack, CGfxRect::FromSize(268, 0, 153, 21), "COMMENTS", kStyleTransparent, "Deridu8");
    // This order, effects, crowd, commentary, must be the same as in the labels above and in
    // OnSoundToggle, or a switch would change another setting than the one over it.
    const int32_t flags[3] = {working->effectsSound, working->crowdSound, working->commentary};
    for (int k = 0; k < 3; ++k) SetSwitch(soundSwitches[k], flags[k]);
    SetTitle("SOUND");
    // Without a sound device the switches still show the stored flags but cannot be clicked.
    for (auto& s : soundSwitches) s.Enable(IsSoundAvailable() != 0, true);
}

void CMatchOptionsDlg::OnPresentation(CControlWnd* button) {
    const int k = button ? button->controlId - kIdFirstMode : -1;
    // An id outside the row is ignored, and so is a click on the mode already set. Id 10 gives
    // position 2, the BRIEF button.
    if (k < 0 || k >= 4 || working->mode == kModeValues[k]) return;
    working->mode = kModeValues[k];
    // These buttons do not exclude each other by themselves, so the loop unchecks the other three.
    for (int i = 0; i < 4; ++i) Check(modeButtons[i], i == k);
}

void CMatchOptionsDlg::OnSoundToggle(CControlWnd* button) {
    const int k = button ? button->controlId - kIdFirstSound : -1;
    if (k < 0 || k >= 3) return;
    // Pointers into the working record let one handler serve the three flags. Anything but 0
    // counts as on and becomes 0; 0 becomes 1.
    int32_t* flags[3] = {&working->effectsSound, &working->crowdSound, &working->commentary};
    *flags[k] = *flags[k] == 0 ? 1 : 0;
    SetSwitch(soundSwitches[k], *flags[k]);
}

// ---- GRAPHICS ----

void CMatchOptionsDlg::BuildGraphics() {
    Button(skySwitch, &panelBack, CGfxRect::FromSize(82, 11, 38, 25), "", kIdSky);
    Button(boardsSwitch, &panelBack, CGfxRect::FromSize(82, 51, 38, 25), "", kIdBoards);
    Button(shadowsSwitch, &panelBack, CGfxRect::FromSize(82, 91, 38, 25), "", kIdShadows);
    SetSwitch(skySwitch, working->showSky);
    SetSwitch(boardsSwitch, working->animatedBoards);
    SetSwitch(shadowsSwitch, working->shadows);
    static const char* const kPitch[4] = {"HIGH", "MED", "LOW", "MIN"};
    static const CGfxPoint kPitchAt[4] = {{310, 19}, {356, 19}, {310, 46}, {356, 46}};
    for (int k = 0; k < 4; ++k) {
        Button(pitchButtons[k], &panelBack, CGfxRect::FromPointSize(kPitchAt[k], {44, 25}), kPitch[k], kIdFirstPitch + k);
        if (working->pitchDetail == k) Check(pitchButtons[k], true);
    }
    // The stands have three levels and use the first three captions of the pitch's row, so MIN
    // does not appear here.
    for (int k = 0; k < 3; ++k) {
        Button(stadiumButtons[k], &panelBack, CGfxRect::FromSize(293 + 42 * k, 90, 40, 25), kPitch[k], kIdFirstStadium + k);
        if (working->stadiumDetail == k) Check(stadiumButtons[k], true);
    }
    static const struct {
        const char* text;
        CGfxRect rect;
        uint32_t style;
    } kLabels[5] = {
        {"SKY", CGfxRect::FromSize(0, 19, 76, 14), kStyleTransparent | kStyleAlignRight},
        {"BOARDS", CGfxRect::FromSize(0, 57, 76, 14), kStyleTransparent | kStyleAlignRight},
        {"SHADOWS", CGfxRect::FromSize(0, 98, 76, 14), kStyleTransparent | kStyleAlignRight},
        {"PITCH DETAIL", CGfxRect::FromSize(292, 4, 128, 18), kStyleTransparent},
        {"STADIUM DETAIL", CGfxRect::FromSize(292, 74, 128, 18), kStyleTransparent},
    };
    for (int k = 0; k < 5; ++k) {
        Label(graphicsLabels[k], &panelBack, kLabels[k].rect, kLabels[k].text, kLabels[k].style, "Deridu8");
        graphicsLabels[k].SetTextMargin(0);
    }
    // The box holds a small scene built from back to front. The stands, y 17 to 58, overlap the
    // bottom of the sky, which ends at 23, and the first row of the pitch at 57, so the order of
    // creation matters.
    if (previewBox.Create(&panelBack, CGfxRect::FromSize(127, 2, 164, 124), "", 0, 0, kBlack, kBlack)) {
        Picture(skyPicture, &previewBox, CGfxRect::FromSize(2, 2, 160, 21), SkyPicture(working->showSky),
                kStyleTransparent, 16);
        Picture(pitchPicture, &previewBox, CGfxRect::FromSize(2, 57, 160, 65), PitchPicture(working->pitchDetail),
                kStyleTransparent, 16);
        Picture(standsPicture, &previewBox, CGfxRect::FromSize(2, 17, 160, 41),
                StandsPicture(working->stadiumDetail), kStyleTransparent, 16);
        // Boards, shadow and player come last because they lie over the three pictures made above.
        LayerPreview(true, true);
    }
    SetTitle("GRAPHICS");
}

// The pictures over the pitch, in their layering order.
void CMatchOptionsDlg::LayerPreview(bool boards, bool shadow) {
    // The arguments say which layers to make again, and the caller must have destroyed those and
    // the player beforehand. A layer appears just when its setting is on as well, so the record
    // has to be changed before this call.
    if (!previewBox.IsAlive()) return;
    if (boards && working->animatedBoards)
        Picture(boardsPicture, &previewBox, CGfxRect::FromSize(2, 54, 160, 4), "img\\opciones\\graf\\vallas.bmp",
                kStyleTransparent, 0);
    if (shadow && working->shadows)
        Picture(shadowPicture, &previewBox, CGfxRect::FromSize(82, 107, 28, 7), "img\\opciones\\graf\\sombra.bmp",
                kStyleTransparent, 16);
    // The player is made on each call and always last, which puts him above the shadow at his
    // feet.
    Picture(playerPicture, &previewBox, CGfxRect::FromSize(72, 75, 19, 34), "img\\opciones\\graf\\jugador.bmp",
            kStyleTransparent, 16);
    previewBox.Redraw(true);
}

void CMatchOptionsDlg::OnSky(CControlWnd*) {
    working->showSky = working->showSky ? 0 : 1;
    SetSwitch(skySwitch, working->showSky);
    // The sky lies at the very back, so its image is exchanged in place and no other layer has to
    // be rebuilt.
    Reload(skyPicture, SkyPicture(working->showSky), 0);
    RedrawWithTransition(4);
}

void CMatchOptionsDlg::OnBoards(CControlWnd*) {
    // The boards lie under the shadow and the player. Adding them again alone would put them on
    // top, so all three are removed and LayerPreview makes them anew in order.
    playerPicture.Destroy();
    shadowPicture.Destroy();
    boardsPicture.Destroy();
    // The flag is flipped before LayerPreview, which reads it to decide whether the boards are
    // drawn at all.
    working->animatedBoards = working->animatedBoards ? 0 : 1;
    SetSwitch(boardsSwitch, working->animatedBoards);
    LayerPreview(true, true);
    RedrawWithTransition(4);
}

void CMatchOptionsDlg::OnShadows(CControlWnd*) {
    // The player goes too, since a shadow made after him would cover him. The boards are further
    // back and stay, hence the false passed below.
    playerPicture.Destroy();
    shadowPicture.Destroy();
    working->shadows = working->shadows ? 0 : 1;
    SetSwitch(shadowsSwitch, working->shadows);
    LayerPreview(false, true);
    RedrawWithTransition(4);
}

void CMatchOptionsDlg::OnPitchDetail(CControlWnd* button) {
    const int k = button ? button->controlId - kIdFirstPitch : -1;
    // Choosing the level already set returns early, which saves loading the picture and a
    // transition that would show no change.
    if (k < 0 || k >= 4 || working->pitchDetail == k) return;
    working->pitchDetail = k;
    for (int i = 0; i < 4; ++i) Check(pitchButtons[i], i == k);
    Reload(pitchPicture, PitchPicture(k), 16);
    RedrawWithTransition(4);
}

void CMatchOptionsDlg::OnStadiumDetail(CControlWnd* button) {
    const int k = button ? button->controlId - kIdFirstStadium : -1;
    if (k < 0 || k >= 3 || working->stadiumDetail == k) return;
    working->stadiumDetail = k;
    for (int i = 0; i < 3; ++i) Check(stadiumButtons[i], i == k);
    // As with the pitch, the window stays and takes another image, so the layers above keep their
    // places.
    Reload(standsPicture, StandsPicture(k), 16);
    RedrawWithTransition(4);
}

// ---- CAMERAS ----

void CMatchOptionsDlg::BuildCameras() {
    Button(cameraAuto, &panelBack, CGfxRect::FromSize(14, 91, 46, 25), "AUTO", kIdCameraAuto);
    Button(cameraFree, &panelBack, CGfxRect::FromSize(67, 91, 46, 25), "FREE", kIdCameraFree);
    Button(side1, &panelBack, CGfxRect::FromSize(315, 13, 80, 25), "SIDE 1", kIdSide1);
    Button(side2, &panelBack, CGfxRect::FromSize(315, 48, 80, 25), "SIDE 2", kIdSide2);
    Button(freeCamera, &panelBack, CGfxRect::FromSize(315, 83, 80, 25), "FREE", kIdFreeCamera);
    Label(camerasLabel, &panelBack, CGfxRect::FromSize(0, 4, 127, 16), "STATIC CAMERAS", kStyleTransparent, "Deridu8");
    // The dots are children of the small stadium, so they are made just when that window exists.
    if (Picture(miniStadium, &panelBack, CGfxRect::FromSize(15, 20, 96, 63), "img\\opciones\\mini_estadio.bmp", 0, 0)) {
        static const char* const kFaces[3] = {"img\\opciones\\bolita_normal.bmp", "img\\opciones\\bolita_pasando.bmp",
                                              "img\\opciones\\bolita_pulsada.bmp"};
        for (int k = 0; k < 8; ++k) {
            const CGfxPoint c = kDotCentres[k];
            // The centres are given in the panel's coordinates: 15 and 20 take off the stadium's
            // own position, and 4 is half of the 9-pixel dot. A centre at (60, 50) gives a corner
            // at (41, 26). All dots share one id, so the handler tells them apart by address. A
            // dot that cannot be made is skipped.
            if (!cameraDots[k].Create(&miniStadium, CGfxRect::FromSize(c.x - 4 - 15, c.y - 4 - 20, 9, 9), "", kStyleToggle | kStyleTransparent,
                                      kIdFixedCamera, kInherit, kInherit))
                continue;
            // Each dot gets three images, one per state row: normal, passed over and pressed.
            for (int row = 0; row < 3; ++row) cameraDots[k].LoadStateImage(kFaces[row], row, 16, 50, 0);
        }
    }
    ShowCameraChecks();
    // The picture window is made even if the stored camera has no image, so a later choice can
    // load one into it.
    if (previewBox.Create(&panelBack, CGfxRect::FromSize(127, 2, 164, 124), "", 0, 0, kBlack, kBlack) &&
        cameraPicture.Create(&previewBox, CGfxRect::FromSize(2, 2, 160, 120), "", 0, 0, kInherit, kInherit)) {
        if (const char* image = CameraPicture(working->camera)) cameraPicture.LoadStateImage(image, 0, 0, 50, 0);
    }
    SetTitle("CAMERAS");
}

// Derives all the checks from the record, so handlers change the record and call this. The
// autoCamera values 1 and 2 mean AUTO and FREE and matter for the fixed cameras 0 to 7; for the
// others both buttons are unchecked and disabled. A camera outside 0 to 10 leaves everything
// unchecked.
void CMatchOptionsDlg::ShowCameraChecks() {
    const int32_t camera = working->camera;
    const bool fixed = camera >= 0 && camera < 8;
    Check(cameraAuto, fixed && working->autoCamera == 1);
    Check(cameraFree, fixed && working->autoCamera == 2);
    for (int k = 0; k < 8; ++k) Check(cameraDots[k], fixed && camera == k);
    Check(side1, camera == 8);
    Check(side2, camera == 9);
    Check(freeCamera, camera == 10);
    SetEnabled(cameraAuto, fixed);
    SetEnabled(cameraFree, fixed);
}

void CMatchOptionsDlg::OnFixedCamera(CControlWnd* dot) {
    // The position comes from comparing addresses, as the id is the same for the eight dots. A
    // control that is none of them, or null, ends at 8 and is ignored.
    int k = 0;
    while (k < 8 && dot != &cameraDots[k]) ++k;
    if (k == 8) return;
    // Coming from a side or free camera the value is 0, which neither button stands for, so AUTO
    // is taken. A choice of 1 or 2 made earlier is kept.
    if (working->autoCamera == 0) working->autoCamera = 1;
    working->camera = k;
    ShowCameraChecks();
    Reload(cameraPicture, CameraPicture(k), 0);
    RedrawWithTransition(4);
}

void CMatchOptionsDlg::OnCameraAuto(CControlWnd*) {
    // Just the way the fixed camera is used changes; the camera and its preview stay, so no
    // picture is loaded.
    working->autoCamera = 1;
    Check(cameraAuto, true);
    Check(cameraFree, false);
}

void CMatchOptionsDlg::OnCameraFree(CControlWnd*) {
    working->autoCamera = 2;
    Check(cameraFree, true);
    Check(cameraAuto, false);
}

void CMatchOptionsDlg::OnOtherCamera(CControlWnd* button) {
    const int k = button ? button->controlId - kIdSide1 : -1;
    if (k < 0 || k >= 3) return;
    // Zero marks that AUTO and FREE do not apply here. It must be set before ShowCameraChecks, and
    // OnFixedCamera later recognises it.
    working->autoCamera = 0;
    // Ids 29, 30 and 31 become cameras 8, 9 and 10, the numbers that CameraPicture and
    // ShowCameraChecks expect.
    working->camera = 8 + k;
    ShowCameraChecks();
    Reload(cameraPicture, CameraPicture(8 + k), 0);
    RedrawWithTransition(4);
}

// ---- the pop-up ----

void CMatchOptionsDlg::OnOk(CControlWnd*) {
    // This is where the caller's record changes, all settings at once. It comes before EndModal,
    // so the caller finds the new values when the dialog returns.
    if (working && callers) *callers = *working;
    EndModal(kOk);
}

// Nothing needs undoing, as the changes were made in the copy.
void CMatchOptionsDlg::OnCancel(CControlWnd*) { EndModal(kCancel); }

void CMatchOptionsDlg::OnMatchTab(CControlWnd*) {
    // A click on the open tab leaves the panel as it is, though the transition is still run.
    ShowPanel(kMatchPanel);
    RedrawWithTransition(4);
}
void CMatchOptionsDlg::OnGraphicsTab(CControlWnd*) {
    ShowPanel(kGraphicsPanel);
    RedrawWithTransition(4);
}
void CMatchOptionsDlg::OnCamerasTab(CControlWnd*) {
    ShowPanel(kCamerasPanel);
    RedrawWithTransition(4);
}
void CMatchOptionsDlg::OnSoundTab(CControlWnd*) {
    ShowPanel(kSoundPanel);
    RedrawWithTransition(4);
}

void CMatchOptionsDlg::OnLineUps(CControlWnd*) {
    // This switch lies outside the panels, so it works from each tab and is not rebuilt with them.
    working->showPreMatch = working->showPreMatch == 0 ? 1 : 0;
    SetSwitch(lineUpsSwitch, working->showPreMatch);
}

void CMatchOptionsDlg::Draw(CDrawContext& dc) {
    dc.FillRectColour(CGfxRect::FromSize(2, 2, 435, 28), CGfxColour(0, 0, 128), 256);
    // Pairs of left edge and width. The right half mirrors the left across the 439 pixels: the
    // stripe at 23, 15 wide, answers the one at 401, since 439 - 23 - 15 = 401. They thin out
    // towards the middle and leave 87 to 352 free for the title.
    static const int kStripes[14][2] = {{2, 20},   {23, 15},  {40, 11},  {54, 9},   {67, 4},   {76, 2},   {86, 1},
                                        {352, 1}, {361, 2}, {368, 4}, {376, 9}, {388, 11}, {401, 15}, {417, 20}};
    for (const auto& s : kStripes)
        dc.FillRectColour(CGfxRect::FromSize(s[0], 5, s[1], 22), CGfxColour(42, 31, 255), 256);
    dc.DrawFrame(CGfxRect::FromSize(0, 0, 439, 262), 2, kBlack);
    dc.DrawFrame(CGfxRect::FromSize(0, 0, 439, 32), 2, kBlack);
    dc.FillRectColour(CGfxRect::FromSize(2, 32, 435, 228), kWhite, 256);
    // The title is drawn last so that the band and the stripes do not cover it.
    dc.SetTextColour(kWhite);
    dc.SelectFont("Deridu18");
    dc.DrawTextStyled("MATCH OPTIONS", CGfxRect(2, 2, 437, 30), 256, true);
}

int RunMatchOptionsDialog(CControlWnd* parent, CMatchOptions* options, int matchRunning) {
    // With no user to ask, the answer is OK at once and the options stay as they are.
    if (!g_interactive) return CMatchOptionsDlg::kOk;
    std::unique_ptr<CMatchOptionsDlg> dlg(new (std::nothrow) CMatchOptionsDlg());
    if (!dlg) throw CGFXException("", CGFXException::kOutOfMemory);
    dlg->SetOptions(options);
    // Both values go in before Open, which copies the options and asks MatchRunning() while it
    // builds the controls.
    dlg->dataWord = matchRunning;
    // A result of 0 means the dialog could not be opened; otherwise it is kOk or kCancel as passed
    // to EndModal.
    int answer = 0;
    if (dlg->Open(parent)) {
        TraceShown("match options");
        answer = dlg->RunModal(0);
    }
    // Also needed when Open failed, because it can give up halfway with some windows already
    // created.
    dlg->Destroy();
    return answer;
}
