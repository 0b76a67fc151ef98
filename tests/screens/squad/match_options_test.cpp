// The match options pop-up: CANCEL leaves the record as it was, OK writes
// the copy back, the controls a running match locks, the panels and their
// checks, the preview's layers, and a golden picture.
#include <gtest/gtest.h>

#include <cstring>

#include "../../toolkit/golden.h"
#include "screens/squad/match_options_dlg.h"
#include "squad_fixture.h"

namespace {

// Opens the match options pop-up on the fixture's window and compares its working copy, dlg.copy,
// with the caller's record, options. Open passes the record's address and the running-match flag
// to the dialog before its window is made, so a test sets up options first. Click then works
// single controls, while Press runs the modal loop to get the answer of OK or CANCEL. Controls of
// a panel are alive just while that panel is shown, so the tab has to be clicked before its
// switches and buttons.
class MatchOptionsPopUp : public SquadScreensTest {
protected:
    void TearDown() override {
        // The pop-up was opened on wnd, so it is taken down before the base class tears down the
        // window and the game.
        dlg.Destroy();
        SquadScreensTest::TearDown();
    }
    CMatchOptionsDlg* Open(int matchRunning = 0) {
        // The dialog needs the record before Open; without one it refuses to open.
        dlg.SetOptions(&options);
        // A non-zero word stands for a running match and locks part of the first panel.
        dlg.dataWord = matchRunning;
        // The null lets ASSERT_TRUE(Open()) stop a test before it clicks controls that were not
        // made.
        if (!dlg.Open(wnd.get())) return nullptr;
        Pump();
        return &dlg;
    }
    // Runs the pop-up and clicks the button: its answer.
    int Press(CControlWnd& button) {
        // The click is queued once, on cycle 2, when the modal loop is already turning;
        // RunScripted returns what the loop ended with.
        return RunScripted(dlg, [&](int cycle) { if (cycle == 2) PushClick(button); });
    }
    CMatchOptions options;
    CMatchOptionsDlg dlg;
};

// Turns a record into its saved form, so one comparison covers all the fields Encode writes,
// including those a test does not name.
std::vector<uint8_t> Bytes(const CMatchOptions& o) {
    std::vector<uint8_t> b(CMatchOptions::kSavedBytes);
    o.Encode(b.data());
    return b;
}

}  // namespace

TEST_F(MatchOptionsPopUp, CancelAfterChangesOnEveryPanelLeavesTheRecordAsItWas) {
    // The starting values differ from what the clicks below choose (mode 4, pitch detail 3), so a
    // write into the caller's record would show up in the bytes.
    options.mode = 3;
    options.pitchDetail = 1;
    const std::vector<uint8_t> before = Bytes(options);
    ASSERT_TRUE(Open());
    Click(dlg.modeButtons[0]);
    Click(dlg.lineUpsSwitch);
    Click(dlg.graphicsTab);
    Click(dlg.skySwitch);
    Click(dlg.boardsSwitch);
    Click(dlg.pitchButtons[3]);
    Click(dlg.stadiumButtons[2]);
    Click(dlg.camerasTab);
    Click(dlg.cameraDots[5]);
    Click(dlg.cameraFree);
    Click(dlg.soundTab);
    Click(dlg.soundSwitches[0]);
    // The working copy took every change; the caller's record none.
    EXPECT_EQ(dlg.copy.mode, 4);
    EXPECT_EQ(dlg.copy.showPreMatch, 0);
    EXPECT_EQ(dlg.copy.showSky, 0);
    EXPECT_EQ(dlg.copy.animatedBoards, 0);
    EXPECT_EQ(dlg.copy.pitchDetail, 3);
    EXPECT_EQ(dlg.copy.stadiumDetail, 2);
    EXPECT_EQ(dlg.copy.camera, 5);
    // The dot first puts the camera on mode 1, AUTO; the click on FREE then makes it 2.
    EXPECT_EQ(dlg.copy.autoCamera, 2);
    // Compared before CANCEL as well, so a click that wrote straight through could not be hidden
    // by a later restore.
    EXPECT_EQ(Bytes(options), before);
    EXPECT_EQ(Press(dlg.cancelButton), CMatchOptionsDlg::kCancel);
    EXPECT_EQ(Bytes(options), before);
}

TEST_F(MatchOptionsPopUp, OkWritesTheCopyBack) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(Press(dlg.okButton), CMatchOptionsDlg::kOk);
    // OK without a change must give back the same bytes: opening the pop-up does not alter a
    // default record.
    EXPECT_EQ(Bytes(options), Bytes(CMatchOptions{}));
    // The same dialog object is opened twice, so its first window has to go before the second
    // Open.
    dlg.Destroy();
    ASSERT_TRUE(Open());
    Click(dlg.modeButtons[1]);
    Click(dlg.camerasTab);
    Click(dlg.cameraDots[3]);
    Click(dlg.soundTab);
    Click(dlg.soundSwitches[2]);
    EXPECT_EQ(Press(dlg.okButton), CMatchOptionsDlg::kOk);
    EXPECT_EQ(options.mode, 2);
    EXPECT_EQ(options.camera, 3);
    // No control for this was clicked: picking a dot while a side camera is set turns AUTO on by
    // itself.
    EXPECT_EQ(options.autoCamera, 1);
    EXPECT_EQ(options.commentary, 1);
}

TEST_F(MatchOptionsPopUp, ARunningMatchLocksThePresentationAndTheLineUps) {
    options.mode = 2;
    options.showPreMatch = 1;
    ASSERT_TRUE(Open(1));
    EXPECT_FALSE(dlg.lineUpsSwitch.IsEnabled());
    // A locked switch still shows the record's value; locking takes away the click, not the
    // caption.
    EXPECT_STREQ(dlg.lineUpsSwitch.Caption(), "ON");
    for (CTextButtonWnd& b : dlg.modeButtons) EXPECT_FALSE(b.IsEnabled());
    EXPECT_TRUE(dlg.modeButtons[1].IsChecked());
    Click(dlg.lineUpsSwitch);
    Click(dlg.modeButtons[0]);
    // Both clicks reached disabled controls, so the copy keeps the values it was opened with.
    EXPECT_EQ(dlg.copy.showPreMatch, 1);
    EXPECT_EQ(dlg.copy.mode, 2);
    // The other panels stay open to change.
    Click(dlg.graphicsTab);
    Click(dlg.shadowsSwitch);
    EXPECT_EQ(dlg.copy.shadows, 0);
}

TEST_F(MatchOptionsPopUp, TabsShowOnePanelAtATime) {
    options.mode = 0;  // from saved data: no presentation button checked
    ASSERT_TRUE(Open());
    // Reads the four tabs anew at each call, in the order match, graphics, cameras, sound, so a
    // whole state compares at once.
    auto checked = [&] {
        return std::vector<bool>{dlg.matchTab.IsChecked(), dlg.graphicsTab.IsChecked(), dlg.camerasTab.IsChecked(),
                                 dlg.soundTab.IsChecked()};
    };
    EXPECT_EQ(dlg.panel, CMatchOptionsDlg::kMatchPanel);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false, false, false}));
    for (CTextButtonWnd& b : dlg.modeButtons) EXPECT_FALSE(b.IsChecked());
    EXPECT_STREQ(dlg.panelTitle.Caption(), "MATCH");
    Click(dlg.soundTab);
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, false, true}));
    EXPECT_STREQ(dlg.panelTitle.Caption(), "SOUND");
    // Changing the panel destroys the old panel's controls instead of hiding them.
    EXPECT_FALSE(dlg.modeButtons[0].IsAlive());
    EXPECT_TRUE(dlg.soundSwitches[0].IsAlive());
    Click(dlg.soundSwitches[1]);
    // Back and forth: the captions follow the working copy.
    Click(dlg.matchTab);
    EXPECT_FALSE(dlg.soundSwitches[0].IsAlive());
    Click(dlg.soundTab);
    // The switches were made again on return, so the caption has to come from the copy and not
    // from the old control.
    EXPECT_STREQ(dlg.soundSwitches[1].Caption(), dlg.copy.crowdSound ? "ON" : "OFF");
    EXPECT_EQ(dlg.copy.crowdSound, 1);
    // The tab of the panel shown does not rebuild it.
    CControlWnd* first = dlg.panelBack.firstChild;
    Click(dlg.soundTab);
    EXPECT_EQ(dlg.panelBack.firstChild, first);
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(MatchOptionsPopUp, CameraChecksFollowTheRecord) {
    // Cameras 0 to 7 are the fixed ones with a dot each, 8 and 9 the two sides, 10 the free
    // camera, and 11 checks nothing. AUTO and FREE are enabled for a fixed camera alone, checked
    // by mode 1 and mode 2; a fixed camera with mode 0, the last case, leaves both enabled and
    // unchecked.
    struct Case {
        int32_t camera, mode;
        bool autoOn, freeOn, fixedEnabled, side1, side2, freeCam;
        int dot;
    } cases[] = {
        {8, 0, false, false, false, true, false, false, -1},   // the default: SIDE 1
        {10, 0, false, false, false, false, false, true, -1},  // the free camera on the right-hand FREE
        {11, 0, false, false, false, false, false, false, -1}, // the player camera from saved data
        {2, 1, true, false, true, false, false, false, 2},
        {6, 2, false, true, true, false, false, false, 6},
        {4, 0, false, false, true, false, false, false, 4},
    };
    for (const Case& c : cases) {
        options.camera = c.camera;
        options.autoCamera = c.mode;
        ASSERT_TRUE(Open());
        Click(dlg.camerasTab);
        EXPECT_EQ(dlg.cameraAuto.IsChecked(), c.autoOn) << c.camera;
        EXPECT_EQ(dlg.cameraFree.IsChecked(), c.freeOn) << c.camera;
        EXPECT_EQ(dlg.cameraAuto.IsEnabled(), c.fixedEnabled) << c.camera;
        EXPECT_EQ(dlg.cameraFree.IsEnabled(), c.fixedEnabled) << c.camera;
        EXPECT_EQ(dlg.side1.IsChecked(), c.side1) << c.camera;
        EXPECT_EQ(dlg.side2.IsChecked(), c.side2) << c.camera;
        EXPECT_EQ(dlg.freeCamera.IsChecked(), c.freeCam) << c.camera;
        // A dot of -1 equals no k, so those cases expect all eight dots unchecked.
        for (int k = 0; k < 8; ++k) EXPECT_EQ(dlg.cameraDots[k].IsChecked(), k == c.dot) << c.camera << " dot " << k;
        EXPECT_TRUE(dlg.cameraPicture.HasStateImage(0)) << c.camera;
        dlg.Destroy();
    }
    // The picture names count from 1 while cameras count from 0, so camera 3 shows fija4. Numbers
    // outside the range, such as 12 and -1, give null.
    EXPECT_STREQ(CMatchOptionsDlg::CameraPicture(3), "img\\opciones\\cam\\fija4_m.bmp");
    EXPECT_STREQ(CMatchOptionsDlg::CameraPicture(7), "img\\opciones\\cam\\fija8_m.bmp");
    EXPECT_EQ(CMatchOptionsDlg::CameraPicture(12), nullptr);
    EXPECT_EQ(CMatchOptionsDlg::CameraPicture(-1), nullptr);
}

TEST_F(MatchOptionsPopUp, CameraClicksMoveBetweenFixedSideAndFree) {
    ASSERT_TRUE(Open());
    Click(dlg.camerasTab);
    Click(dlg.cameraDots[3]);
    EXPECT_EQ(dlg.copy.camera, 3);
    // The default is side camera 8 with mode 0; going to a fixed camera raises the mode to 1.
    EXPECT_EQ(dlg.copy.autoCamera, 1);
    EXPECT_TRUE(dlg.cameraAuto.IsChecked());
    EXPECT_TRUE(dlg.cameraAuto.IsEnabled());
    EXPECT_FALSE(dlg.side1.IsChecked());
    Click(dlg.cameraFree);
    EXPECT_EQ(dlg.copy.camera, 3);
    EXPECT_EQ(dlg.copy.autoCamera, 2);
    EXPECT_FALSE(dlg.cameraAuto.IsChecked());
    // A second dot keeps the fixed camera's mode.
    Click(dlg.cameraDots[0]);
    EXPECT_EQ(dlg.copy.camera, 0);
    EXPECT_EQ(dlg.copy.autoCamera, 2);
    EXPECT_FALSE(dlg.cameraDots[3].IsChecked());
    Click(dlg.side2);
    EXPECT_EQ(dlg.copy.camera, 9);
    // Leaving the fixed cameras resets the mode to 0, which also drops the FREE chosen above, and
    // disables its two buttons.
    EXPECT_EQ(dlg.copy.autoCamera, 0);
    EXPECT_FALSE(dlg.cameraAuto.IsEnabled());
    for (CButtonWnd& d : dlg.cameraDots) EXPECT_FALSE(d.IsChecked());
    // Not to be confused with cameraFree: this button selects camera 10, while cameraFree sets
    // mode 2 on a fixed camera.
    Click(dlg.freeCamera);
    EXPECT_EQ(dlg.copy.camera, 10);
    EXPECT_TRUE(dlg.freeCamera.IsChecked());
    EXPECT_FALSE(dlg.side2.IsChecked());
}

TEST_F(MatchOptionsPopUp, PreviewLayersStayInOrder) {
    // The boards start switched off, so their picture has to be put into the middle of an existing
    // stack later, where simply adding it at the end would break the order.
    options.animatedBoards = 0;
    options.shadows = 1;
    options.pitchDetail = 1;
    ASSERT_TRUE(Open());
    Click(dlg.graphicsTab);
    EXPECT_TRUE(dlg.pitchButtons[1].IsChecked());
    EXPECT_FALSE(dlg.boardsPicture.IsAlive());
    auto layers = [&] {
        std::vector<const CControlWnd*> order;
        for (const CControlWnd* c = dlg.previewBox.firstChild; c; c = c->nextSibling) order.push_back(c);
        return order;
    };
    Click(dlg.boardsSwitch);
    EXPECT_EQ(dlg.copy.animatedBoards, 1);
    // The stack expected after the boards return: they belong between the stands and the shadow.
    const std::vector<const CControlWnd*> withBoards{&dlg.skyPicture, &dlg.pitchPicture, &dlg.standsPicture,
                                                     &dlg.boardsPicture, &dlg.shadowPicture, &dlg.playerPicture};
    const std::vector<const CControlWnd*> got = layers();
    // The first child is the one drawn first or last, by the toolkit's order; compare either way.
    EXPECT_TRUE(got == withBoards || std::vector<const CControlWnd*>(got.rbegin(), got.rend()) == withBoards);
    Click(dlg.shadowsSwitch);
    // Switching off removes the shadow's own layer; the player picture above it must survive.
    EXPECT_FALSE(dlg.shadowPicture.IsAlive());
    EXPECT_TRUE(dlg.playerPicture.IsAlive());
    // MED twice changes the detail once.
    Click(dlg.pitchButtons[2]);
    EXPECT_EQ(dlg.copy.pitchDetail, 2);
    Click(dlg.pitchButtons[2]);
    EXPECT_EQ(dlg.copy.pitchDetail, 2);
    EXPECT_TRUE(dlg.pitchButtons[2].IsChecked());
    EXPECT_FALSE(dlg.pitchButtons[1].IsChecked());
}

TEST_F(MatchOptionsPopUp, WithoutARecordOrADisplayNothingOpens) {
    // SetOptions was not called, so Open answers 0 and makes no window.
    EXPECT_EQ(dlg.Open(wnd.get()), 0);
    EXPECT_FALSE(dlg.IsAlive());
    ASSERT_NE(g_screenDialogs.matchOptions, nullptr);
    // The same refusal through the registered function: a null record ends in kDialogNotOpened,
    // which differs from an answer the user gave.
    EXPECT_EQ(RunScreenDialog(g_screenDialogs.matchOptions, static_cast<CControlWnd*>(wnd.get()),
                              static_cast<CMatchOptions*>(nullptr), 0),
              kDialogNotOpened);
    // Headless seasons take the default answer and change nothing.
    g_interactive = 0;
    options.mode = 3;
    EXPECT_EQ(RunMatchOptionsDialog(wnd.get(), &options, 0), CMatchOptionsDlg::kOk);
    EXPECT_EQ(options.mode, 3);
}

TEST_F(MatchOptionsPopUp, GoldenMatchOptions) {
    // Mode 4 checks the first presentation button in the picture.
    options.mode = 4;
    ASSERT_TRUE(Open());
    Pump();
    CompareWithGolden(*wnd->canvas, "match_options", "screens/squad");
    Click(dlg.graphicsTab);
    Pump();
    CompareWithGolden(*wnd->canvas, "match_options_graphics", "screens/squad");
}
