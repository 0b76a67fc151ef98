// The sound options pop-up: knob places for volumes and back, the music and
// effects halves with and without a sound device or a jukebox, the
// transitions, and the jukebox's lock round every change of its volume.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "audio/audio_thread.h"
#include "audio/jukebox.h"
#include "audio/modplayer.h"
#include "audio/sound_device.h"
#include "career_fixture.h"
#include "screens/career/sound_options.h"
#include "toolkit/display_state.h"
#include "toolkit/registries.h"

namespace {

// Fixture that owns the jukebox, the parent screen and the dialog. Tests set the volumes and
// switches first and call Open() afterwards, since the dialog places its knobs and boxes from
// those values when it opens.
class SoundOptions : public CareerTest {
protected:
    void SetUp() override {
        CareerTest::SetUp();
        SetAudioThreadsManual(true);
        ASSERT_EQ(InitDirectSound(nullptr), 1);
        jukebox = std::make_unique<CJukebox>();
        // g_jukebox is a plain pointer to the object this fixture owns, so a test can take the
        // jukebox away by nulling it and put it back later.
        g_jukebox = jukebox.get();
        ASSERT_TRUE(screen.Create(wnd.get(), CGfxRect(0, 0, 640, 480), "", 0x4008, 1, CGfxColour(), CGfxColour(30, 40, 80)));
    }
    // Runs in reverse of the set-up: the dialog goes before the screen it was opened on, and
    // g_jukebox is nulled before the jukebox is freed so that it never dangles. The base class
    // comes last because the screen sits on its window.
    void TearDown() override {
        dlg.reset();
        screen.Destroy();
        g_jukebox = nullptr;
        jukebox.reset();
        CareerTest::TearDown();
    }
    // Music playing at a volume through a module player of its own.
    void PlayMusicAt(int volume) {
        CLockGuard guard(&jukebox->lock);
        jukebox->musicVolume = uint16_t(volume);
        // The fixture keeps no pointer to the player, and the volume is not handed to it here.
        // Turning the music off later is expected to free it.
        jukebox->currentPlayer = new CModPlayer();
    }
    // The reference stays good until the next Open() or dlg.reset(). The check is an EXPECT
    // because the ASSERT macros need a function that returns void.
    CSoundOptionsDlg& Open() {
        dlg = std::make_unique<CSoundOptionsDlg>();
        EXPECT_EQ(dlg->Open(&screen), 1);
        Pump(4);
        return *dlg;
    }
    // Drags a knob by dx pixels with the left button held.
    void Drag(CControlWnd& knob, int dx) {
        // The grab point is 3 right and 5 down of the knob's corner. Press and release keep that
        // same offset, so the knob moves by dx unless it meets an end of its track.
        const CGfxRect r = knob.GetScreenRect();
        const int x = r.left + 3, y = r.top + 5;
        display->MovePointer(x, y);
        Pump(2);
        plat::Event down;
        down.type = plat::EventType::kLButtonDown;
        down.x = x;
        down.y = y;
        down.keyFlags = plat::kMkLButton;
        display->Push(down);
        Pump(2);
        // Moving comes before the release, and the release is at the same point. Each step is
        // pumped on its own so the knob sees press, move and release in order.
        display->MovePointer(x + dx, y);
        Pump(3);
        plat::Event up;
        up.type = plat::EventType::kLButtonUp;
        up.x = x + dx;
        up.y = y;
        display->Push(up);
        Pump(3);
    }
    int KnobX(const CControlWnd& knob) const { return knob.windowRect.left; }
    // Gives -1 when there is no player, which keeps "stopped" apart from a player at volume 0.
    int PlayerVolume() {
        CLockGuard guard(&jukebox->lock);
        return jukebox->currentPlayer ? jukebox->currentPlayer->currentLeft : -1;
    }

    CScreenWnd screen;
    std::unique_ptr<CJukebox> jukebox;
    std::unique_ptr<CSoundOptionsDlg> dlg;
};

}  // namespace

// The knob has 96 pixels of travel for 100 steps of volume, and both directions round down. Volume
// 75 gives 75 * 96 / 100 = 72, while volume 1 gives 0.96 and so place 0.
TEST(SoundOptionsKnob, VolumesAndPlacesBothWays) {
    const struct {
        int volume, x;
    } forward[] = {{100, 96}, {75, 72}, {50, 48}, {25, 24}, {1, 0}, {0, 0}};
    for (const auto& c : forward) EXPECT_EQ(CSoundOptionsDlg::KnobForVolume(c.volume), c.x) << c.volume;
    // Place 95 gives 95 * 100 / 96 = 98.96, so 98. The two ways are not exact inverses: volume 1
    // goes to place 0, which reads back as 0.
    const struct {
        int x, volume;
    } back[] = {{96, 100}, {72, 75}, {48, 50}, {24, 25}, {1, 1}, {0, 0}, {95, 98}};
    for (const auto& c : back) EXPECT_EQ(CSoundOptionsDlg::VolumeForKnob(c.x), c.volume) << c.x;
}

TEST_F(SoundOptions, OpensWithTheSettingsAsTheyAre) {
    PlayMusicAt(75);
    g_soundVolume = 50;
    g_transitionsOn = 0;
    CSoundOptionsDlg& d = Open();
    EXPECT_EQ(d.windowRect, CGfxRect::FromSize(136, 124, 367, 231));
    EXPECT_EQ(KnobX(d.musicKnob), 72);
    EXPECT_EQ(KnobX(d.soundKnob), 48);
    EXPECT_FALSE(d.musicOff.IsChecked());
    EXPECT_FALSE(d.soundOff.IsChecked());
    EXPECT_TRUE(d.transitionsOff.IsChecked());
    EXPECT_FALSE(d.transitionsOn.IsChecked());
    EXPECT_TRUE(d.musicKnob.IsEnabled());
    // The knob lies in the track and the track in the bar, so KnobX() measures from the track's
    // left edge.
    EXPECT_EQ(d.musicKnob.parent, &d.musicTrack);
    EXPECT_EQ(d.musicTrack.parent, &d.musicBar);
}

TEST_F(SoundOptions, DraggingTheMusicKnobSetsTheVolumeOrTurnsMusicOff) {
    PlayMusicAt(75);
    CSoundOptionsDlg& d = Open();
    // Distances are written as target minus present place: 48 - 72 moves the knob 24 to the left,
    // and place 48 reads as 48 * 100 / 96 = 50.
    Drag(d.musicKnob, 48 - 72);
    EXPECT_EQ(KnobX(d.musicKnob), 48);
    EXPECT_EQ(GetMusicVolume(), 50);
    EXPECT_EQ(PlayerVolume(), 50) << "the playing module follows at once";
    // Place 1 is the lowest that still counts as on. Place 0 switches the music off and does not
    // store a volume of 0.
    Drag(d.musicKnob, 1 - 48);
    EXPECT_EQ(GetMusicVolume(), 1);
    Drag(d.musicKnob, -20);   // against the left end
    EXPECT_EQ(KnobX(d.musicKnob), 0);
    EXPECT_EQ(jukebox->IsEnabled(), 0);
    EXPECT_TRUE(d.musicOff.IsChecked());
    EXPECT_EQ(GetMusicVolume(), 1) << "off keeps the volume";
    // Back from off: the jukebox is enabled and the box unchecked.
    Drag(d.musicKnob, 300);
    EXPECT_EQ(KnobX(d.musicKnob), 96);
    EXPECT_EQ(jukebox->IsEnabled(), 1);
    EXPECT_FALSE(d.musicOff.IsChecked());
    EXPECT_EQ(GetMusicVolume(), 100);
}

TEST_F(SoundOptions, MusicOffStopsTheMusicAndOnPutsTheKnobBack) {
    PlayMusicAt(75);
    CSoundOptionsDlg& d = Open();
    Click(d.musicOff);
    EXPECT_TRUE(d.musicOff.IsChecked());
    EXPECT_EQ(jukebox->IsEnabled(), 0);
    EXPECT_EQ(PlayerVolume(), -1) << "the module is stopped and freed";
    EXPECT_EQ(KnobX(d.musicKnob), 0);
    // The same box switches back on. The volume of 75 was kept while off, so the knob returns to
    // 72 and not to the 0 it was showing.
    Click(d.musicOff);
    EXPECT_EQ(jukebox->IsEnabled(), 1);
    EXPECT_EQ(KnobX(d.musicKnob), 72);
    EXPECT_EQ(GetMusicVolume(), 75);
}

TEST_F(SoundOptions, TheSoundKnobTurnsEffectsBackOn) {
    g_soundOn = 0;
    g_soundVolume = 60;
    CSoundOptionsDlg& d = Open();
    EXPECT_TRUE(d.soundOff.IsChecked());
    // Off shows as place 0 even though the stored volume is 60. The drag therefore starts from 0
    // and ends at 24, which is volume 25.
    EXPECT_EQ(KnobX(d.soundKnob), 0);
    Drag(d.soundKnob, 24);
    EXPECT_EQ(g_soundOn, 1);
    EXPECT_FALSE(d.soundOff.IsChecked());
    EXPECT_EQ(g_soundVolume, 25);
    EXPECT_EQ(g_effectsVolumeApplied, 25);
    Click(d.soundOff);
    EXPECT_EQ(g_soundOn, 0);
    EXPECT_EQ(KnobX(d.soundKnob), 0);
    EXPECT_EQ(g_soundVolume, 25);
    Click(d.soundOff);
    EXPECT_EQ(KnobX(d.soundKnob), 24);
}

TEST_F(SoundOptions, WithoutADeviceOrAJukeboxTheirHalvesAreOff) {
    {
        // No jukebox: only the music half.
        g_jukebox = nullptr;
        CSoundOptionsDlg& d = Open();
        EXPECT_TRUE(d.musicOff.IsChecked());
        EXPECT_FALSE(d.musicOff.IsEnabled());
        EXPECT_FALSE(d.musicKnob.IsEnabled());
        EXPECT_EQ(KnobX(d.musicKnob), 0);
        EXPECT_TRUE(d.soundKnob.IsEnabled());
        EXPECT_EQ(KnobX(d.soundKnob), 96);
        // The first dialog must be gone before the jukebox is put back, because the second Open()
        // has to find the new state from the start.
        dlg.reset();
    }
    g_jukebox = jukebox.get();
    // The jukebox exists again, yet the music half is off too: without a sound device neither half
    // can be used.
    ShutdownDirectSound();
    CSoundOptionsDlg& d = Open();
    for (CButtonWnd* box : {&d.musicOff, &d.soundOff}) {
        EXPECT_TRUE(box->IsChecked());
        EXPECT_FALSE(box->IsEnabled());
    }
    EXPECT_FALSE(d.musicKnob.IsEnabled());
    EXPECT_FALSE(d.soundKnob.IsEnabled());
    // The transitions and OK still work.
    Click(d.transitionsOff);
    EXPECT_EQ(g_transitionsOn, 0);
    Click(d.transitionsOn);
    EXPECT_EQ(g_transitionsOn, 1);
    const CGfxRect ok = d.okButton.GetScreenRect();
    display->MovePointer(ok.left + 20, ok.top + 10);
    // The click is queued before RunModal(), which does not return until the dialog ends.
    display->PushClick(ok.left + 20, ok.top + 10);
    EXPECT_EQ(d.RunModal(0), 1);
}

// The jukebox's thread reads the volume: the dialog changes it only while it
// holds the jukebox's lock.
TEST_F(SoundOptions, TheVolumeChangesOnlyUnderTheJukeboxLock) {
    PlayMusicAt(75);
    CSoundOptionsDlg& d = Open();
    // Places the knob without a drag, so the volume is still 75 when the handler is called.
    d.musicKnob.MoveTo(CGfxRect(48, 0, 54, 10), false);
    std::promise<void> locked, release;
    std::thread holder([&] {
        CLockGuard guard(&jukebox->lock);
        locked.set_value();
        release.get_future().wait();
    });
    // Waits until the other thread really has the lock; otherwise the change could get in first
    // and the test would prove nothing.
    locked.get_future().wait();
    // Runs on a thread of its own because the handler blocks here, and this thread is the one that
    // must let the holder go.
    auto change = std::async(std::launch::async, [&] { d.OnMusicKnob(&d.musicKnob); });
    EXPECT_EQ(change.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    // Read without the lock on purpose: taking it would wait for the holder, which itself waits
    // for release.
    EXPECT_EQ(jukebox->musicVolume, 75);
    release.set_value();
    change.wait();
    holder.join();
    EXPECT_EQ(GetMusicVolume(), 50);
    EXPECT_EQ(PlayerVolume(), 50);
}

TEST_F(SoundOptions, WithoutADisplayItIsNotShown) {
    g_interactive = 0;
    // No click is queued, so the call has to come back by itself. It gives the same 1 as a dialog
    // closed with OK.
    EXPECT_EQ(RunSoundOptionsDialog(&screen), 1);
}
