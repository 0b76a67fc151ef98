#pragma once
// The OPTIONS pop-up of the option bar: music on or off and its volume, the
// sound effects on or off and their volume, and the screen transitions. Every
// change takes effect at once; OK closes it.
#include <cstdint>

#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "toolkit/surface.h"
#include "toolkit/widgets.h"

class CSoundOptionsDlg : public CScreenWnd {
public:
    // A knob's left edge runs 0..96 in its 102-pixel track.
    static constexpr int kKnobTravel = 96;
    static int KnobForVolume(int volume) { return volume * kKnobTravel / 100; }
    static int VolumeForKnob(int x) { return x * 100 / kKnobTravel; }

    // 0 when the pop-up cannot be made.
    int Open(CControlWnd* parent);
    const CEventMap* GetEventMap() const override;
    void Draw(CDrawContext& dc) override;

    void OnOk(CControlWnd*);
    void OnMusicOff(CControlWnd*);
    void OnSoundOff(CControlWnd*);
    void OnTransitionsOff(CControlWnd*);
    void OnTransitionsOn(CControlWnd*);
    void OnMusicKnob(CControlWnd*);
    void OnSoundKnob(CControlWnd*);

    CSurface cross, bar, knob;
    CTextWnd headphones;
    CButtonWnd musicOff, soundOff;
    CButtonWnd transitionsOn, transitionsOff;
    CButtonWnd musicKnob, soundKnob;
    CControlWnd musicBar, soundBar;
    CControlWnd musicTrack, soundTrack;
    CTextButtonWnd okButton;

private:
    void MoveKnob(CButtonWnd& knob, int x);
};

// The music volume, read under the jukebox's lock (100 without a jukebox).
int GetMusicVolume();
uint8_t GetSoundVolume();

// Opens the pop-up over parent and runs it; 1, or 0 when it could not be
// made. Without a display it is not shown and answers 1.
int RunSoundOptionsDialog(CControlWnd* parent);
