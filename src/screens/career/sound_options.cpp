// The sound options pop-up over the jukebox, the sound effects and the
// transitions settings.
#include "screens/career/sound_options.h"

#include <memory>
#include <new>

#include "audio/jukebox.h"
#include "audio/modplayer.h"
#include "audio/sound_device.h"
#include "core/exception.h"
#include "frame/screen_seam.h"
#include "toolkit/display_state.h"
#include "toolkit/registries.h"

namespace {
const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);
const CGfxColour kYellow(255, 223, 0);

// Control ids.
enum : int {
    kIdOk = 900, kIdMusicOff = 100, kIdSoundOff = 101, kIdTransitionsOff = 102, kIdTransitionsOn = 103,
    kIdMusicKnob = 104, kIdSoundKnob = 105,
};

// A row gives the event, the first and last control id it covers, and the handler; the zero row
// ends the table. Both knobs bind the drag move as well as the drag end to one handler, so the
// volume follows the knob while it is still held.
const CEventMapEntry kSoundEntries[] = {
    {kEventClick, kIdOk, kIdOk, VD_EVENT_HANDLER(CSoundOptionsDlg::OnOk), 0},
    {kEventClick, kIdMusicOff, kIdMusicOff, VD_EVENT_HANDLER(CSoundOptionsDlg::OnMusicOff), 0},
    {kEventClick, kIdSoundOff, kIdSoundOff, VD_EVENT_HANDLER(CSoundOptionsDlg::OnSoundOff), 0},
    {kEventClick, kIdTransitionsOff, kIdTransitionsOff, VD_EVENT_HANDLER(CSoundOptionsDlg::OnTransitionsOff), 0},
    {kEventClick, kIdTransitionsOn, kIdTransitionsOn, VD_EVENT_HANDLER(CSoundOptionsDlg::OnTransitionsOn), 0},
    {kEventDragEnd, kIdMusicKnob, kIdMusicKnob, VD_EVENT_HANDLER(CSoundOptionsDlg::OnMusicKnob), 0},
    {kEventDragMove, kIdMusicKnob, kIdMusicKnob, VD_EVENT_HANDLER(CSoundOptionsDlg::OnMusicKnob), 0},
    {kEventDragEnd, kIdSoundKnob, kIdSoundKnob, VD_EVENT_HANDLER(CSoundOptionsDlg::OnSoundKnob), 0},
    {kEventDragMove, kIdSoundKnob, kIdSoundKnob, VD_EVENT_HANDLER(CSoundOptionsDlg::OnSoundKnob), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kSoundMap = {CScreenWnd::RootEventMap(), kSoundEntries};

// In the track's coordinates, not the dialog's. The knob is 6 pixels wide, so at the far end of
// its travel it spans 96 to 102 and just fills the track.
CGfxRect KnobRect(int x) { return CGfxRect(x, 0, x + 6, 10); }
}  // namespace

int GetMusicVolume() {
    if (!g_jukebox) return 100;
    // Held until the function returns; the result is copied out before the guard lets go, so the
    // caller gets a value read wholly under the lock.
    CLockGuard guard(&g_jukebox->lock);
    return g_jukebox->musicVolume;
}

uint8_t GetSoundVolume() { return g_soundVolume; }

const CEventMap* CSoundOptionsDlg::GetEventMap() const { return &kSoundMap; }

// Reads the present settings, turns them into knob positions and check marks, and then makes the
// controls from them. The two volume halves share one loop, so a change to the layout of one
// applies to the other as well.
int CSoundOptionsDlg::Open(CControlWnd* parentWnd) {
    if (!CScreenWnd::Create(parentWnd, CGfxRect::FromSize(136, 124, 367, 231), "", kStylePopupDarken | kStyleDraggable | kStyleStyledText | kStyleSaveUnder, 0, kWhite, kBlack)) return 0;
    SetFont("DerIdu14");
    LoadStateImage("recursos\\iconos\\opciones\\fondo.bmp", 0, 0, 50, 0);
    // Loaded once and used by several controls. They are members rather than locals because the
    // controls below are given their addresses.
    cross.LoadImage("recursos\\iconos\\opciones\\cruz.bmp");
    bar.LoadImage("recursos\\iconos\\opciones\\barravol.bmp");
    knob.LoadImage("recursos\\iconos\\opciones\\botonvol.bmp");
    const CGfxColour inherit = CGfxColour::Inherit();

    headphones.Create(this, CGfxRect::FromSize(8, 6, 62, 45), "", kStyleTransparent, 0, inherit, inherit);
    headphones.LoadStateImage("RECURSOS\\ICONOS\\cascos.GIF", 0, 0x10, 50, 0);
    okButton.Create(this, CGfxRect::FromSize(283, 195, 74, 25), "OK", 0, kIdOk, kYellow, CGfxColour(255, 0, 0));

    const bool sound = IsSoundAvailable() != 0;
    // Music needs both the device and a jukebox, while effects need just the device. These two
    // flags later decide which half is enabled.
    const bool music = sound && g_jukebox;
    int musicX = 0;
    bool musicIsOff = true;
    if (music && g_jukebox->IsEnabled()) {
        // Both conversions round down, so a volume need not survive the round trip: 80 puts the
        // knob at 80 * 96 / 100 = 76, and 76 reads back as 79. Opening the dialog therefore only
        // places the knob and writes no volume.
        musicX = KnobForVolume(GetMusicVolume());
        musicIsOff = false;
    }
    int soundX = 0;
    // A missing device shows as off without touching g_soundOn, so the player's own setting is
    // kept.
    const bool soundIsOff = !sound || !g_soundOn;
    if (!soundIsOff) soundX = KnobForVolume(GetSoundVolume());

    // One row of the volume controls. The members are references, so the loop makes the dialog's
    // own controls, and the rows of the table must follow the order of these fields.
    struct Half {
        CControlWnd& bar;
        CButtonWnd& off;
        CControlWnd& track;
        CButtonWnd& knob;
        int barY, offY, offId, knobId, x;
        bool isOff, enabled;
    };
    const Half halves[2] = {
        {musicBar, musicOff, musicTrack, musicKnob, 66, 83, kIdMusicOff, kIdMusicKnob, musicX, musicIsOff, music},
        {soundBar, soundOff, soundTrack, soundKnob, 107, 124, kIdSoundOff, kIdSoundKnob, soundX, soundIsOff, sound},
    };
    for (const Half& h : halves) {
        h.bar.Create(this, CGfxRect::FromSize(144, h.barY, 106, 32), "", kStyleTransparent, 0, inherit, inherit);
        h.bar.SetStateImage(&bar, 0, 0x10, 50, 0);
        h.off.Create(this, CGfxRect::FromSize(257, h.offY, 13, 13), "", kStyleToggle, h.offId, kWhite, kWhite);
        h.off.SetStateImage(&cross, 2, 0, 50, 0);
        h.off.SetStateImage(&cross, 4, 0, 50, 0);
        // The track is a child of the bar and the knob a child of the track. That is why the
        // knob's windowRect.left can be read directly as its position, with 0 at the left end.
        h.track.Create(&h.bar, CGfxRect::FromSize(2, 20, 102, 10), "", kStyleTransparent, 0, inherit, inherit);
        if (h.isOff) h.off.SetChecked(true);
        h.knob.Create(&h.track, KnobRect(h.x), "", kStyleDraggable | kStyleSaveUnder, h.knobId, inherit, inherit);
        h.knob.SetStateImage(&knob, 0, 0, 50, 0);
        // An unusable half is still made, with its knob at 0 and its box checked, so the pop-up
        // looks the same but cannot be operated.
        if (!h.enabled) {
            h.off.Enable(false, false);
            h.knob.Enable(false, false);
        }
    }
    // The two boxes are a radio pair. The click handlers set just the flag and leave the check
    // marks to the buttons.
    transitionsOn.Create(this, CGfxRect::FromSize(174, 163, 13, 13), "", kStyleRadio, kIdTransitionsOn, kWhite, kWhite);
    transitionsOn.SetStateImage(&cross, 2, 0, 50, 0);
    transitionsOff.Create(this, CGfxRect::FromSize(224, 163, 13, 13), "", kStyleRadio, kIdTransitionsOff, kWhite, kWhite);
    transitionsOff.SetStateImage(&cross, 2, 0, 50, 0);
    (g_transitionsOn ? transitionsOn : transitionsOff).SetChecked(true);
    // Comes last, so the transition shows the pop-up with its controls already in place.
    RedrawWithTransition(5);
    return 1;
}

// Places the knob from code, through the same rectangle Open uses, so a position means the same in
// both.
void CSoundOptionsDlg::MoveKnob(CButtonWnd& k, int x) { k.MoveTo(KnobRect(x), true); }

void CSoundOptionsDlg::OnOk(CControlWnd*) {
    // The closing transition runs before the modal loop is told to end; the window is destroyed
    // later, in RunSoundOptionsDialog.
    RedrawWithTransition(7);
    EndModal(1);
}

void CSoundOptionsDlg::OnMusicOff(CControlWnd*) {
    if (!g_jukebox) return;
    // The box has already changed when the click arrives, and a check means off. Switching off
    // parks the knob at 0 but leaves the stored volume alone, so switching on again can bring the
    // knob back to it.
    const bool on = !musicOff.IsChecked();
    g_jukebox->Enable(on ? 1 : 0);
    MoveKnob(musicKnob, on ? KnobForVolume(GetMusicVolume()) : 0);
}

void CSoundOptionsDlg::OnSoundOff(CControlWnd*) {
    const bool on = !soundOff.IsChecked();
    g_soundOn = on ? 1 : 0;
    // As with the music, the volume outlives the off state: with 50 stored, switching on moves the
    // knob to 48.
    MoveKnob(soundKnob, on ? KnobForVolume(g_soundVolume) : 0);
}

void CSoundOptionsDlg::OnTransitionsOn(CControlWnd*) { g_transitionsOn = 1; }
void CSoundOptionsDlg::OnTransitionsOff(CControlWnd*) { g_transitionsOn = 0; }

// Position 0 means off and any other position means on, so dragging alone can switch the music
// either way. The state is compared before it is changed, because this runs again and again during
// a drag.
void CSoundOptionsDlg::OnMusicKnob(CControlWnd*) {
    if (!g_jukebox) return;
    const int x = musicKnob.windowRect.left;
    if (x != 0) {
        // Done before the guard below is taken, so the jukebox's lock is not held by this handler
        // across Enable.
        if (!g_jukebox->IsEnabled()) g_jukebox->Enable(1);
        if (musicOff.IsChecked()) musicOff.SetChecked(false);
        // The jukebox's thread reads the volume and the player: both change
        // under its lock.
        CLockGuard guard(&g_jukebox->lock);
        // Position 48 gives 4800 / 96 = 50 and position 96 gives 100, so the result fits the
        // narrower types below.
        const int volume = VolumeForKnob(x);
        g_jukebox->musicVolume = uint16_t(volume);
        // There may be no current player; the volume is then just kept in the jukebox.
        if (g_jukebox->currentPlayer) g_jukebox->currentPlayer->SetVolume(uint8_t(volume));
    } else {
        // The volume is not set to 0 here. What stays stored is the last one set, which after a
        // drag to the left may be a small one from just before the end.
        if (g_jukebox->IsEnabled()) g_jukebox->Enable(0);
        if (!musicOff.IsChecked()) musicOff.SetChecked(true);
    }
}

// Follows the same rule as the music knob, but on plain globals and without a lock.
void CSoundOptionsDlg::OnSoundKnob(CControlWnd*) {
    const int x = soundKnob.windowRect.left;
    if (x != 0) {
        if (!g_soundOn) g_soundOn = 1;
        if (soundOff.IsChecked()) soundOff.SetChecked(false);
        SetEffectsVolume(uint8_t(VolumeForKnob(x)));
    } else {
        if (g_soundOn) g_soundOn = 0;
        if (!soundOff.IsChecked()) soundOff.SetChecked(true);
    }
}

void CSoundOptionsDlg::Draw(CDrawContext& dc) {
    if (CSurface* back = GetStateImage(0); back && back->HasPixels())
        dc.BlitLevel(CGfxRect::FromPointSize({0, 0}, back->Size()), *back, {0, 0}, 256);
    // Frames for the four check boxes, each 2 pixels outside its 13-pixel box: the music box at
    // (257, 83) gets its frame at (255, 81), 13 + 2 * 2 = 17 wide. Moving a box in Open means
    // moving its frame here.
    for (const CGfxPoint p : {CGfxPoint{255, 81}, CGfxPoint{255, 122}, CGfxPoint{172, 161}, CGfxPoint{222, 161}})
        dc.DrawFrame(CGfxRect::FromSize(p.x, p.y, 17, 17), 2, kBlack);
    // The incoming flags are kept because the groups of captions below each start from them again,
    // and the last line puts them back. The title is drawn with them unchanged.
    const uint32_t flags = dc.flags;
    dc.SetTextColour(textColour);
    dc.DrawText("OPTIONS", CGfxRect(0, 13, 367, 36), 256);
    dc.SelectFont("DerIdu10");
    dc.flags = (flags & ~(0x360u | kStyleStyledText)) | kStyleAlignRight;
    dc.SetTextColour(kYellow);
    dc.DrawText("MUSIC", CGfxRect(0, 84, 132, 100), 256);
    dc.DrawText("SOUND FX", CGfxRect(0, 126, 132, 142), 256);
    dc.DrawText("TRANSITIONS", CGfxRect(0, 167, 132, 183), 256);
    dc.flags = flags & ~(0x360u | kStyleStyledText);
    dc.SetTextColour(kWhite);
    dc.DrawText("ON", CGfxRect(162, 179, 202, 195), 256);
    dc.DrawText("OFF", CGfxRect(212, 179, 252, 195), 256);
    dc.flags |= kStyleAlignLeft;
    dc.SetTextColour(kBlack);
    dc.DrawText("OFF", CGfxRect(276, 84, 316, 100), 256);
    dc.DrawText("OFF", CGfxRect(276, 126, 316, 142), 256);
    dc.flags = flags;
}

int RunSoundOptionsDialog(CControlWnd* parent) {
    // Answers as if OK had been pressed, before anything is allocated.
    if (!g_interactive) return 1;
    std::unique_ptr<CSoundOptionsDlg> dlg(new (std::nothrow) CSoundOptionsDlg());
    if (!dlg) throw CGFXException("", CGFXException::kOutOfMemory);
    if (!dlg->Open(parent)) return 0;
    const int answer = dlg->RunModal(0);
    // The window is taken down explicitly before the unique_ptr deletes the object; the answer has
    // been fetched by then.
    dlg->Destroy();
    return answer;
}
