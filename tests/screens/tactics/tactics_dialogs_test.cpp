// The dialogs of the tactics screen: the ready-made formations, the team
// settings and the tactics files (save, load, scrolling, the name box, a
// save that fails), opened over the screen and clicked through.
#include <filesystem>
#include <fstream>

#include "tactics_fixture.h"

#include "screens/tactics/predefined_tactics.h"
#include "screens/tactics/tactics_file_dialog.h"
#include "screens/tactics/tactics_tables.h"
#include "screens/tactics/team_tactics.h"
#include "world/tacticsfile.h"

using namespace tacticspitch;

namespace {

// Returns at the first value that differs, so a failure says that two positions disagree but not
// where. That is why the loops below stream the slot or formation index after the check.
bool SamePosition(const CTacticPosition& a, const CTacticPosition& b) {
    for (int i = 0; i < 8; ++i)
        if (a.v[i] != b.v[i]) return false;
    return true;
}

// Adds tactics files to the screen fixture. Files a test needs are put down before it opens the
// dialog. The paths start at the fixture's own user folder, in its TACTICS subfolder.
class TacticsDialogsTest : public TacticsScreenTest {
protected:
    // A tactics file of the user folder with the positions given by seed.
    void PutFile(const char* fileName, const char* name, int seed) {
        CTacticsFile f;
        std::snprintf(f.fileName, sizeof f.fileName, "%s", fileName);
        f.SetName(name);
        f.SetPlayer("Someone Else");
        // Gives each slot its own run of values, so mixed-up slots or files show up. With seed 40,
        // slot 10 and i 7 the value is 40 + 70 + 7 = 117. The remainder keeps values within 0 to
        // 149, below the limits of 318 and 198 that a loaded position is held to, so they come
        // back from a load unchanged.
        for (int k = 0; k < 11; ++k)
            for (int i = 0; i < 8; ++i) f.positions[k].v[i] = (seed + 7 * k + i) % 150;
        // A failed ASSERT in this helper returns from the helper only; the calling test carries
        // on.
        ASSERT_EQ(f.Write(), 1);
    }
    std::string UserTactics(const char* name) const { return folders.user + "/TACTICS/" + name; }
    // Makes a std::string of the caption, so that EXPECT_EQ compares text and not pointers.
    std::string Label(const CTextWnd& w) const { return w.Caption(); }
};

}  // namespace

// Goes the whole way through the button and the modal dialog. The pilot's step has to be queued
// before the click, because the dialog comes up and is answered while ClickWithPilot pumps.
TEST_F(TacticsDialogsTest, AFormationReplacesTheOutfieldPositionsAndNamesTheTactic) {
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    // Marks slot 0 with values of its own, so the later check can tell that the formation was
    // written to the outfield slots only.
    const CTacticPosition keeper{{5, 6, 7, 8, 9, 10, 11, 12}};
    club->tactic[0] = keeper;
    Click(t->rows[4]);  // a selection ends when the dialog opens
    int shorter = 0, captionBelow = 0;
    // Measures the dialog while it is open and carries the results out in locals, to be checked
    // after it has closed. A failed ASSERT in here leaves the lambda, not the test.
    Pilot().Do([&] {
        auto* d = dynamic_cast<CPredefinedTacticsDlg*>(g_modalWnd);
        ASSERT_NE(d, nullptr);
        shorter = d->buttons[0].windowRect.Height() - d->buttons[5].windowRect.Height();
        captionBelow = d->buttons[5].windowRect.top - d->buttons[0].windowRect.bottom;
        // Button 9 applies row 9 of g_predefinedTactics, the row that the checks below compare
        // with.
        PushClickAt(d->buttons[9]);
    });
    ClickWithPilot(t->predefButton);
    EXPECT_EQ(shorter, 16);
    EXPECT_GT(captionBelow, 0);
    EXPECT_STREQ(club->GetTacticName(), "TACTICS 3-3-3-1");
    EXPECT_STREQ(t->nameLabel.Caption(), "TACTICS 3-3-3-1");
    EXPECT_TRUE(SamePosition(club->tactic[0], keeper)) << "the keeper's position stays";
    // Starts at 1 because a formation leaves the keeper alone. Stored positions, both markers and
    // the row's colour must all follow the new formation, or the screen would show something other
    // than what the club holds.
    for (int k = 1; k < 11; ++k) {
        EXPECT_TRUE(SamePosition(club->tactic[k], g_predefinedTactics[9][k])) << k;
        EXPECT_EQ(t->defenceMarkers[k].windowRect, DefenceMarkerRect(g_predefinedTactics[9][k])) << k;
        EXPECT_EQ(t->attackMarkers[k].windowRect, AttackMarkerRect(g_predefinedTactics[9][k])) << k;
        EXPECT_EQ(t->rows[k].faceColour, RowColour(k, g_predefinedTactics[9][k])) << k;
    }
    EXPECT_EQ(t->list.selectedRow, nullptr);
    EXPECT_FALSE(Pilot().stuck);
}

TEST_F(TacticsDialogsTest, EveryFormationAppliesAndCancelChangesNothing) {
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    // Applies each table row directly, without the dialog. The last one applied stays in force,
    // and its name is what the Cancel check below expects to find again.
    for (int r = 0; r < kPredefinedTacticCount; ++r) {
        t->ApplyPredefined(r);
        EXPECT_EQ(std::string(club->GetTacticName()), std::string("TACTICS ") + g_predefinedTacticNames[r]);
        for (int k = 1; k < 11; ++k) EXPECT_TRUE(SamePosition(club->tactic[k], g_predefinedTactics[r][k])) << r;
    }
    // Only the id is stored here; the control is looked up in whatever window is modal when the
    // step runs.
    PilotClick(CPredefinedTacticsDlg::kCancel);
    ClickWithPilot(t->predefButton);
    EXPECT_STREQ(club->GetTacticName(), "TACTICS 3-3-3-1");
    EXPECT_FALSE(Pilot().stuck);
}

TEST_F(TacticsDialogsTest, TeamSettingsStepByOneWithinTheirRanges) {
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    // Starts passing at its upper end and the counter attack at its lower end, so a further step
    // outwards must change nothing. The settings are written before Open, and the labels are
    // checked straight after it.
    club->tacticSettings[kTacticPassing] = 100;
    club->tacticSettings[kTacticCounterAttack] = 0;
    club->tacticSettings[kTacticMarking] = 2;
    club->tacticSettings[kTacticTackling] = 1;
    CTeamTacticsDlg d;
    ASSERT_EQ(d.Open(t, club), 1);
    // Labels come in pairs that add up to 100: the first shows the setting, the second the
    // remainder. Passing 100 reads 100% and 0%, counter attack 0 reads 0% and 100%.
    EXPECT_EQ(Label(d.labels[0]), "100%");
    EXPECT_EQ(Label(d.labels[1]), "0%");
    EXPECT_EQ(Label(d.labels[2]), "0%");
    EXPECT_EQ(Label(d.labels[3]), "100%");
    EXPECT_FALSE(d.Option(2, 0)->IsChecked());
    EXPECT_FALSE(d.Option(2, 1)->IsChecked()) << "a marking byte of 2 checks neither";
    EXPECT_TRUE(d.Option(1, 1)->IsChecked());

    // Queues a click for later. The control is captured by reference, so it must outlive the
    // queue; here the controls belong to d, which lives until the test ends.
    auto click = [this](CControlWnd& c) { Pilot().Do([this, &c] { PushClickAt(c); }); };
    click(d.arrows[0]);  // passing up at 100
    click(d.arrows[3]);  // counter attack down at 0
    // The check is itself a queued step, so it runs after the two clicks at the limits and before
    // the clicks that follow. Written outside the queue it would run before any click.
    Pilot().Do([&] {
        EXPECT_EQ(club->tacticSettings[kTacticPassing], 100);
        EXPECT_EQ(club->tacticSettings[kTacticCounterAttack], 0);
    });
    // Two steps down take passing from 100 to 98, with labels 98% and 2%; one step up takes the
    // counter attack from 0 to 1, with labels 1% and 99%.
    click(d.arrows[1]);
    click(d.arrows[1]);
    click(d.arrows[2]);
    Pilot().Do([&] {
        EXPECT_EQ(club->tacticSettings[kTacticPassing], 98);
        EXPECT_EQ(Label(d.labels[0]), "98%");
        EXPECT_EQ(Label(d.labels[1]), "2%");
        EXPECT_EQ(club->tacticSettings[kTacticCounterAttack], 1);
        EXPECT_EQ(Label(d.labels[2]), "1%");
        EXPECT_EQ(Label(d.labels[3]), "99%");
    });
    // The index of an option within its group is also the value stored. Marking and pressing are
    // chosen twice, so that a second choice has to replace the first.
    const struct {
        int group, index, setting;
    } options[] = {{2, 0, kTacticMarking}, {2, 1, kTacticMarking}, {0, 2, kTacticStyleOfPlay},
                   {1, 2, kTacticTackling}, {3, 1, kTacticClearances}, {4, 0, kTacticPressing},
                   {4, 2, kTacticPressing}};
    for (const auto& o : options) {
        click(*d.Option(o.group, o.index));
        // Copies o into the step, since the step runs inside RunDialog, after this loop has
        // finished.
        Pilot().Do([&, o] {
            EXPECT_EQ(club->tacticSettings[o.setting], o.index) << o.group;
            EXPECT_TRUE(d.Option(o.group, o.index)->IsChecked());
        });
    }
    click(d.ok);
    // RunDialog queues a last step that would end the dialog with kDialogEnded, so a result of 1
    // shows that the OK button closed it first.
    EXPECT_EQ(RunDialog(d), 1) << "OK ends it with 1";
    EXPECT_FALSE(Pilot().stuck);
    EXPECT_FALSE(d.Option(2, 0)->IsChecked()) << "one option per group";
}

TEST_F(TacticsDialogsTest, SaveThenLoadGivesTheSamePositions) {
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    t->ApplyPredefined(3);
    CTacticPosition saved[11];
    // Keeps a copy, because formation 0 overwrites the club's positions before the file is loaded
    // back.
    for (int k = 0; k < 11; ++k) saved[k] = club->tactic[k];

    // Save mode with no file yet: one row, the new record with an empty name.
    std::string typedName, boxText = "?";
    int boxLimit = 0, enabledRows = 0;
    When<CTacticsFileDlg>([&](CTacticsFileDlg& d) {
        ASSERT_EQ(d.Count(), 1);
        for (const auto& r : d.rows) enabledRows += r.IsEnabled() ? 1 : 0;
        PushClickAt(d.rows[0]);
    });
    // The name box appears in answer to the row click, so it is looked at in a step after that
    // click.
    When<CTacticsFileDlg>([&](CTacticsFileDlg& d) {
        ASSERT_TRUE(d.nameBox);
        boxText = d.nameBox->Caption();
        boxLimit = d.nameBox->maxLength;
    });
    // The text has 32 characters and the box takes 24, which cuts it exactly after WITH.
    Pilot().Type("COUNTER PUNCH 4-4-2 WITH WINGERS");
    // Empty steps put room between the typing and the step that reads the box.
    Wait(40);
    When<CTacticsFileDlg>([&](CTacticsFileDlg& d) {
        typedName = d.nameBox ? d.nameBox->Caption() : "";
        PushClickAt(d.action);
    });
    ClickWithPilot(t->saveButton);
    EXPECT_EQ(enabledRows, 1);
    EXPECT_EQ(boxText, "");
    EXPECT_EQ(boxLimit, 24);
    EXPECT_EQ(typedName, "COUNTER PUNCH 4-4-2 WITH");
    EXPECT_STREQ(club->GetTacticName(), "COUNTER PUNCH 4-4-2 WITH");
    EXPECT_STREQ(t->nameLabel.Caption(), "COUNTER PUNCH 4-4-2 WITH");
    ASSERT_TRUE(std::filesystem::exists(UserTactics("TACTIC.000")));
    // Reads through a fresh record, so the checks see what is on disk and not what the dialog
    // holds in memory.
    CTacticsFile back;
    std::strcpy(back.fileName, "TACTIC.000");
    ASSERT_EQ(back.Read(), 1);
    EXPECT_STREQ(back.player, "Test Manager");
    EXPECT_NE(back.date.year, 0);

    // Another formation, then the file loaded back.
    t->ApplyPredefined(0);
    // Changes the name as well as the positions, so that the load has both to restore.
    club->SetTacticName("SOMETHING ELSE");
    When<CTacticsFileDlg>([&](CTacticsFileDlg& d) {
        ASSERT_EQ(d.Count(), 1);
        // Load mode offers no row for a new file, so the single file leaves the second row
        // disabled.
        EXPECT_FALSE(d.rows[1].IsEnabled());
        PushClickAt(d.rows[0]);
    });
    When<CTacticsFileDlg>([&](CTacticsFileDlg& d) { PushClickAt(d.action); });
    const CGfxRect keeperMarker = t->defenceMarkers[0].windowRect;
    ClickWithPilot(t->loadButton);
    for (int k = 0; k < 11; ++k) EXPECT_TRUE(SamePosition(club->tactic[k], saved[k])) << k;
    EXPECT_STREQ(club->GetTacticName(), "COUNTER PUNCH 4-4-2 WITH");
    for (int k = 1; k < 11; ++k) EXPECT_EQ(t->defenceMarkers[k].windowRect, DefenceMarkerRect(saved[k])) << k;
    EXPECT_EQ(t->defenceMarkers[0].windowRect, keeperMarker);
    EXPECT_FALSE(Pilot().stuck);
}

TEST_F(TacticsDialogsTest, LoadCopiesEveryPositionKeeperToo) {
    PutFile("TACTIC.000", "FIRST", 1);
    PutFile("TACTIC.001", "SECOND", 40);
    // Reads the expected positions from the file itself, to compare with what the dialog gives the
    // club.
    CTacticsFile second;
    std::strcpy(second.fileName, "TACTIC.001");
    ASSERT_EQ(second.Read(), 1);
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    const CGfxRect keeperMarker = t->defenceMarkers[0].windowRect;
    CTacticsFileDlg d;
    ASSERT_EQ(d.Open(t, club, CTacticsFileDlg::kLoad), 1);
    ASSERT_EQ(d.Count(), 2);
    EXPECT_STREQ(d.rows[1].Record()->name, "SECOND");
    // Only moves the pointer. The info panel is checked in the next step, once the dialog has had
    // a turn to react to it.
    Pilot().Do([&] {
        const CGfxPoint p = Middle(d.rows[1]);
        display->MovePointer(p.x, p.y);
    });
    Pilot().Do([&] { EXPECT_EQ(d.info.dataWord, d.rows[1].dataWord) << "the info panel shows the file"; });
    Pilot().Do([&] { PushClickAt(d.rows[1]); });
    Pilot().Do([&] {
        EXPECT_EQ(d.selected, 1);
        EXPECT_FALSE(d.nameBox) << "no name box when loading";
        PushClickAt(d.action);
    });
    EXPECT_EQ(RunDialog(d), CTacticsFileDlg::kConfirm);
    for (int k = 0; k < 11; ++k) EXPECT_TRUE(SamePosition(club->tactic[k], second.positions[k])) << k;
    EXPECT_STREQ(club->GetTacticName(), "SECOND");
    // Slot 0 of the club takes the file's values, 40 to 47, yet the keeper's marker stays where it
    // was.
    EXPECT_EQ(t->defenceMarkers[0].windowRect, keeperMarker);
}

TEST_F(TacticsDialogsTest, TheListScrollsAndKeepsItsSelection) {
    // Hexadecimal numbering gives TACTIC.000 to TACTIC.00B, two more files than the ten rows that
    // the scrolling below relies on.
    for (int i = 0; i < 12; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "TACTIC.%03X", i);
        PutFile(name, name, i);
    }
    // Not a tactics file: left out.
    TempFolders::Put(UserTactics("TACTIC.0FF"), "\x01\x02\x03", 3);
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    CTacticsFileDlg d;
    ASSERT_EQ(d.Open(t, club, CTacticsFileDlg::kLoad), 1);
    ASSERT_EQ(d.Count(), 12);
    EXPECT_EQ(d.scrollBar.range, 12);
    Pilot().Do([&] { PushClickAt(d.rows[1]); });
    Pilot().Do([&] {
        ASSERT_EQ(d.selected, 1);
        // Two steps down with the bar's arrow.
        PushClickAt(d.scrollBar.Part(CScrollBarWnd::kForwardArrow));
    });
    Pilot().Do([&] { PushClickAt(d.scrollBar.Part(CScrollBarWnd::kForwardArrow)); });
    Pilot().Do([&] {
        EXPECT_EQ(d.scrollBar.GetPosition(), 2);
        // The selection is an index into the records, not a row. At scroll position 2 the top row
        // shows record 2, so record 1 has no row and no row may be checked.
        EXPECT_EQ(d.selected, 1) << "scrolled out of view, still selected";
        for (const auto& r : d.rows) EXPECT_FALSE(r.IsChecked());
        // A row shows the record at its own index plus the scroll position: 9 + 2 = 11, the last
        // one.
        EXPECT_EQ(d.rows[9].Record(), &d.records[11]);
        PushClickAt(d.scrollBar.Part(CScrollBarWnd::kBackArrow));
    });
    Pilot().Do([&] { PushClickAt(d.scrollBar.Part(CScrollBarWnd::kBackArrow)); });
    Pilot().Do([&] {
        EXPECT_TRUE(d.rows[1].IsChecked()) << "its row checked again";
        // Clicking the selected row again clears the choice: LOAD only closes.
        PushClickAt(d.rows[1]);
    });
    Pilot().Do([&] {
        EXPECT_EQ(d.selected, -1);
        PushClickAt(d.action);
    });
    // Taken before RunDialog, because the queued clicks only run in there.
    const CTacticPosition before = club->tactic[3];
    EXPECT_EQ(RunDialog(d), CTacticsFileDlg::kConfirm);
    EXPECT_TRUE(SamePosition(club->tactic[3], before));
}

TEST_F(TacticsDialogsTest, TheTypedNameStaysThroughScrolling) {
    for (int i = 0; i < 12; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "TACTIC.%03X", i);
        PutFile(name, name, i);
    }
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    club->SetTacticName("BEFORE");
    CTacticsFileDlg d;
    ASSERT_EQ(d.Open(t, club, CTacticsFileDlg::kSave), 1);
    // The twelve files and the record for a new one, which comes first.
    ASSERT_EQ(d.Count(), 13);
    Pilot().Do([&] { PushClickAt(d.rows[0]); });
    Pilot().Do([&] {
        ASSERT_TRUE(d.nameBox);
        // Sets the text directly; this test is about the box surviving the scrolling, not about
        // typing.
        d.nameBox->SetText("OUT OF VIEW");
        PushClickAt(d.scrollBar.Part(CScrollBarWnd::kForwardArrow));
    });
    Pilot().Do([&] { PushClickAt(d.scrollBar.Part(CScrollBarWnd::kForwardArrow)); });
    Pilot().Do([&] {
        EXPECT_EQ(d.scrollBar.GetPosition(), 2);
        EXPECT_EQ(d.selected, 0);
        ASSERT_TRUE(d.nameBox) << "scrolling keeps the name box";
        EXPECT_STREQ(d.nameBox->Caption(), "OUT OF VIEW");
        PushClickAt(d.action);
    });
    EXPECT_EQ(RunDialog(d), CTacticsFileDlg::kConfirm);
    EXPECT_STREQ(club->GetTacticName(), "OUT OF VIEW");
    // Saving fills in the record's file name, which is then used to read the file back without
    // assuming which name was chosen.
    ASSERT_NE(d.records[0].fileName[0], 0) << "a new file";
    CTacticsFile back;
    std::strcpy(back.fileName, d.records[0].fileName);
    ASSERT_EQ(back.Read(), 1);
    EXPECT_STREQ(back.name, "OUT OF VIEW");
}

TEST_F(TacticsDialogsTest, SavingOverAChosenFileRestampsIt) {
    PutFile("TACTIC.000", "OLD", 3);
    PutFile("TACTIC.00A", "TEN", 5);
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    CTacticsFileDlg d;
    ASSERT_EQ(d.Open(t, club, CTacticsFileDlg::kSave), 1);
    ASSERT_EQ(d.Count(), 3);
    EXPECT_EQ(d.records[0].fileName[0], 0) << "the new file first";
    ASSERT_STREQ(d.records[2].fileName, "TACTIC.00A");
    // Puts an old date in the dialog's own record; if saving kept it, the file read back would
    // still say 1990.
    d.records[2].date = CDate(1, 1, 1990);
    Pilot().Do([&] { PushClickAt(d.rows[2]); });
    Pilot().Do([&] {
        ASSERT_TRUE(d.nameBox);
        EXPECT_STREQ(d.nameBox->Caption(), "TEN");
        d.nameBox->SetText("RENAMED");
        PushClickAt(d.action);
    });
    EXPECT_EQ(RunDialog(d), CTacticsFileDlg::kConfirm);
    CTacticsFile back;
    std::strcpy(back.fileName, "TACTIC.00A");
    ASSERT_EQ(back.Read(), 1);
    EXPECT_STREQ(back.name, "RENAMED");
    EXPECT_STREQ(back.player, "Test Manager");
    EXPECT_NE(back.date.year, 1990);
    // The file must now hold the club's positions and no longer the ones from seed 5.
    for (int k = 0; k < 11; ++k) EXPECT_TRUE(SamePosition(back.positions[k], club->tactic[k])) << k;
    // TACTIC.001 is unused between the two files, so a save under a new name could turn up there.
    EXPECT_FALSE(std::filesystem::exists(UserTactics("TACTIC.001"))) << "no new file";
}

TEST_F(TacticsDialogsTest, AFailedSaveSaysSoAndKeepsTheName) {
    // A plain file where the folder should be: nothing can be written.
    TempFolders::Put(folders.user + "/TACTICS", "x", 1);
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    club->SetTacticName("KEPT");
    CTacticsFileDlg d;
    ASSERT_EQ(d.Open(t, club, CTacticsFileDlg::kSave), 1);
    Pilot().Do([&] { PushClickAt(d.rows[0]); });
    Pilot().Do([&] {
        ASSERT_TRUE(d.nameBox);
        d.nameBox->SetText("NEW NAME");
        PushClickAt(d.action);
    });
    // Leaves a few steps for the message to come up and be answered before the dialog is checked.
    Wait(3);
    Pilot().Do([&] { EXPECT_EQ(g_modalWnd, &d) << "the dialog stays after the message"; });
    // The closing step of RunDialog had to end it, so the failed save did not close the dialog.
    EXPECT_EQ(RunDialog(d), kDialogEnded);
    ASSERT_EQ(Pilot().messages.size(), 1u);
    EXPECT_EQ(Pilot().messages[0], "The tactic could not be saved.");
    EXPECT_STREQ(club->GetTacticName(), "KEPT");
    // The record still has no file name, so it goes on standing for a new file.
    EXPECT_EQ(d.records[0].fileName[0], 0);
}

TEST_F(TacticsDialogsTest, PositionsFromAFileAreKeptOnThePitch) {
    CTacticsFile f;
    std::strcpy(f.fileName, "TACTIC.000");
    f.SetName("WILD");
    for (auto& p : f.positions)
        for (int i = 0; i < 8; ++i) p.v[i] = 60000;
    ASSERT_EQ(f.Write(), 1);
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    CTacticsFileDlg d;
    ASSERT_EQ(d.Open(t, club, CTacticsFileDlg::kLoad), 1);
    ASSERT_EQ(d.Count(), 1);
    Pilot().Do([&] { PushClickAt(d.rows[0]); });
    Pilot().Do([&] { PushClickAt(d.action); });
    EXPECT_EQ(RunDialog(d), CTacticsFileDlg::kConfirm);
    // Every value in the file is 60000. Even indices come out as 318 and odd ones as 198, the
    // limits along and across the pitch. Slot 4 stands for the others.
    const int32_t expected[8] = {318, 198, 318, 198, 318, 198, 318, 198};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(club->tactic[4].v[i], expected[i]) << i;
}

// Every file of the folder named TACTIC.* in any case is offered, whatever
// follows the dot; what does not read as a tactics file is left out.
TEST_F(TacticsDialogsTest, TheListTakesEveryFileOfThePattern) {
    // Files copied into the folder by hand, under names a save never takes.
    auto copyIn = [&](const char* fileName, const char* name, int seed) {
        CTacticsFile f;
        f.SetName(name);
        for (int k = 0; k < 11; ++k)
            for (int i = 0; i < 8; ++i) f.positions[k].v[i] = (seed + 7 * k + i) % 150;
        const std::vector<uint8_t> bytes = f.Encode();
        TempFolders::Put(UserTactics(fileName), bytes.data(), bytes.size());
        return f;
    };
    PutFile("TACTIC.000", "SAVED HERE", 1);
    const CTacticsFile copied = copyIn("TACTIC.OLD", "COPIED IN", 20);
    copyIn("tactic.x1", "LOWER CASE", 40);
    // The size is passed separately because the data begins with a zero byte, which would end a C
    // string at once.
    TempFolders::Put(UserTactics("TACTIC.BAD"), "\x00\x01\x02", 3);
    // A folder whose name fits the pattern must not be offered either.
    std::filesystem::create_directories(UserTactics("TACTIC.DIR"));
    CTacticsScreen* t = OpenTactics();
    ASSERT_NE(t, nullptr);
    CTacticsFileDlg d;
    ASSERT_EQ(d.Open(t, club, CTacticsFileDlg::kLoad), 1);
    // Leaves TACTIC.000, TACTIC.OLD and tactic.x1; the unreadable file and the folder are dropped.
    ASSERT_EQ(d.Count(), 3);
    EXPECT_STREQ(d.rows[0].Record()->name, "SAVED HERE");
    EXPECT_STREQ(d.rows[1].Record()->name, "COPIED IN");
    EXPECT_STREQ(d.rows[2].Record()->name, "LOWER CASE");
    EXPECT_FALSE(d.rows[3].IsEnabled());
    Pilot().Do([&] { PushClickAt(d.rows[1]); });
    Pilot().Do([&] { PushClickAt(d.action); });
    EXPECT_EQ(RunDialog(d), CTacticsFileDlg::kConfirm);
    for (int k = 0; k < 11; ++k) EXPECT_TRUE(SamePosition(club->tactic[k], copied.positions[k])) << k;
    EXPECT_STREQ(club->GetTacticName(), "COPIED IN");
}
