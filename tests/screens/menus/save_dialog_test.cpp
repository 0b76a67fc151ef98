// The save and load dialog on the demo game: the slots of each league mode,
// saving with a name, the overwrite question, the free-space refusal,
// loading, and a damaged file refused with the running game kept.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../common/autopilot.h"
#include "../common/demo_game.h"
#include "screens/menus/register.h"
#include "screens/menus/save_dialog.h"
#include "frame/format.h"
#include "world/gameglobals.h"
#include "world/savedgame.h"
#include "competitions/competition.h"

namespace {

namespace fs = std::filesystem;

class SaveDialogTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        RegisterMenusScreens();
        pilot.Start(wnd.get(), display, &g_testNow);
        CSaveGameDlg::freeSpace = [] { return 1e9; };
    }
    void TearDown() override {
        pilot.Destroy();
        CSaveGameDlg::freeSpace = &GetFreeDiskSpace;
        DemoGameTest::TearDown();
    }
    // At (x, y) of the control, its centre by default; a slot's row is
    // clicked on its manager part, clear of the name box.
    void ClickControl(CControlWnd* c, int x = -1, int y = -1) {
        if (x < 0 && dynamic_cast<CSaveSlotButtonWnd*>(c)) x = 280;
        pilot.Do([this, c, x, y] {
            CGfxPoint p{x >= 0 ? x : c->Width() / 2, y >= 0 ? y : c->Height() / 2};
            for (CControlWnd* w = c; w && w->kind != kKindDisplay; w = w->parent) {
                p.x += w->windowRect.left;
                p.y += w->windowRect.top;
            }
            display->MovePointer(p.x, p.y);
            display->PushClick(p.x, p.y);
        });
    }
    // The slot's file in the user folder, found without regard to case.
    fs::path SlotFile(const char* name) {
        for (const auto& e : fs::recursive_directory_iterator(folders.user))
            if (strcasecmp(e.path().filename().c_str(), name) == 0) return e.path();
        return {};
    }
    // Saves the running game into a slot through the dialog.
    int SaveInto(int slot, const char* name) {
        CSaveGameDlg dialog;
        if (!dialog.Open(wnd.get(), club, 1)) return -1;
        ClickControl(&dialog.rows[slot]);
        pilot.Do([&dialog] {
            if (dialog.nameBox) dialog.nameBox->SetText("");
        });
        pilot.Type(name);
        ClickControl(&dialog.action);
        return dialog.RunModal(0);
    }
    CAutopilot pilot;
};

TEST_F(SaveDialogTest, SaveNameOverwriteAndLoad) {
    {
        CSaveGameDlg dialog;
        ASSERT_TRUE(dialog.Open(wnd.get(), club, 1));
        EXPECT_STREQ(dialog.Caption(), "SAVE GAME");
        for (const CSaveSlotButtonWnd& r : dialog.rows) EXPECT_TRUE(r.IsEnabled());  // saving: every slot
        // Clicking the chosen row again unchecks it: SAVE then does nothing.
        ClickControl(&dialog.rows[2]);
        ClickControl(&dialog.rows[2]);
        pilot.Do([&] { EXPECT_EQ(dialog.chosen, CSaveGameDlg::kNoSlot); });
        ClickControl(&dialog.action);
        ClickControl(&dialog.cancel);
        EXPECT_EQ(dialog.RunModal(0), 0);
    }
    EXPECT_TRUE(SlotFile("MANAGER.002").empty());
    EXPECT_NE(SaveInto(3, "First week"), 0);
    const fs::path file = SlotFile("MANAGER.003");
    ASSERT_FALSE(file.empty());
    CSavedGame header;
    header.SetPath(SavedGamePath(3, 0).c_str());
    ASSERT_TRUE(header.Read(1));
    EXPECT_STREQ(header.saveName, "First week");
    EXPECT_STREQ(header.managerName, "Test Manager");

    // An overwrite is asked first; No keeps the dialog and the old save.
    pilot.answers = {kMsgNo, kMsgYes};
    {
        CSaveGameDlg dialog;
        ASSERT_TRUE(dialog.Open(wnd.get(), club, 1));
        ClickControl(&dialog.rows[3]);
        pilot.Do([&dialog] { dialog.nameBox->SetText(""); });
        pilot.Type("Second");
        ClickControl(&dialog.action);
        pilot.Do([&] { EXPECT_EQ(dialog.chosen, 3); });
        ClickControl(&dialog.action);
        EXPECT_NE(dialog.RunModal(0), 0);
    }
    ASSERT_EQ(pilot.messages.size(), 2u);
    EXPECT_EQ(pilot.messages[0], "Are you sure you wish to overwrite?");
    ASSERT_TRUE(header.Read(1));
    EXPECT_STREQ(header.saveName, "Second");

    // Loading: the empty slots are disabled; the saved one loads.
    const CDate saved = g_currentDate;
    g_currentDate = CDate(9, 9, 1999);
    {
        CSaveGameDlg dialog;
        ASSERT_TRUE(dialog.Open(wnd.get(), nullptr, 0));
        EXPECT_STREQ(dialog.Caption(), "LOAD GAME");
        for (int n = 0; n < 10; ++n) EXPECT_EQ(dialog.rows[n].IsEnabled(), n == 3) << n;
        ClickControl(&dialog.rows[3]);
        ClickControl(&dialog.action);
        EXPECT_NE(dialog.RunModal(0), 0);
    }
    EXPECT_EQ(g_gameLoaded, 1);
    EXPECT_EQ(g_currentDate, saved);
    EXPECT_FALSE(pilot.stuck);
}

TEST_F(SaveDialogTest, FreeSpaceAndADamagedFile) {
    // Too little space: refused at once in save mode.
    CSaveGameDlg::freeSpace = [] { return 1000.0; };
    {
        CSaveGameDlg dialog;
        EXPECT_FALSE(dialog.Open(wnd.get(), club, 1));
    }
    ASSERT_EQ(pilot.messages.size(), 1u);
    EXPECT_NE(pilot.messages[0].find("enough free space"), std::string::npos);
    CSaveGameDlg::freeSpace = [] { return 1e9; };
    ASSERT_NE(SaveInto(5, "Good"), 0);
    // The Dedarudovi League lists its own slots.
    g_dedArudoviLeague = 1;
    {
        CSaveGameDlg dialog;
        ASSERT_TRUE(dialog.Open(wnd.get(), nullptr, 0));
        for (const CSaveSlotButtonWnd& r : dialog.rows) EXPECT_FALSE(r.IsEnabled());
    }
    g_dedArudoviLeague = 0;

    // A damaged file: its header still reads, the game does not; the
    // running game stays.
    const fs::path file = SlotFile("MANAGER.005");
    ASSERT_FALSE(file.empty());
    const auto size = fs::file_size(file);
    fs::resize_file(file, size / 2);
    const CDate today = g_currentDate;
    CTeam* before = g_world.GetTeam(kHumanClub);
    pilot.messages.clear();
    {
        CSaveGameDlg dialog;
        ASSERT_TRUE(dialog.Open(wnd.get(), nullptr, 0));
        ClickControl(&dialog.rows[5]);
        ClickControl(&dialog.action);
        EXPECT_EQ(dialog.RunModal(0), 0);
    }
    ASSERT_EQ(pilot.messages.size(), 1u);
    // The game's message, and below it why: the file ends inside a club.
    const std::string said = pilot.messages[0];
    EXPECT_EQ(said.rfind("This game can\xB4t be loaded the file may be corrupted.\n(the world: club ", 0), 0u) << said;
    EXPECT_NE(said.find(": the data ends early)."), std::string::npos) << said;
    EXPECT_EQ(g_gameLoaded, 0);
    EXPECT_EQ(g_currentDate, today);
    EXPECT_EQ(g_world.GetTeam(kHumanClub), before);

    // A match date that is no date: the long reason is broken into lines no
    // wider than the game's own, and says which cup and which date.
    CDate* date = g_competitions[kCompFACup]->GetDate(5);
    ASSERT_NE(date, nullptr);
    const CDate kept = *date;
    date->month = 13;
    CSavedGame spoiled;
    spoiled.SetPath(SavedGamePath(6, 0).c_str());
    ASSERT_EQ(spoiled.Write(0), 1);
    *date = kept;
    pilot.messages.clear();
    {
        CSaveGameDlg dialog;
        ASSERT_TRUE(dialog.Open(wnd.get(), nullptr, 0));
        ClickControl(&dialog.rows[6]);
        ClickControl(&dialog.action);
        EXPECT_EQ(dialog.RunModal(0), 0);
    }
    ASSERT_EQ(pilot.messages.size(), 1u);
    std::string text = pilot.messages[0];
    const size_t first = text.find('\n');
    ASSERT_NE(first, std::string::npos);
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = std::min(text.find('\n', at), text.size());
        EXPECT_LE(end - at, first) << text;
    }
    std::replace(text.begin() + long(first) + 1, text.end(), '\n', ' ');
    char why[128];
    std::snprintf(why, sizeof why, "(the F.A. Cup: the replay date of tie 3 of round 1 is %d/13/%d, not a date).",
                  kept.day, kept.year);
    EXPECT_EQ(text.substr(first + 1), why);
    EXPECT_EQ(g_currentDate, today);
}

// What saves that were killed left beside the slots goes when the slots are
// listed; the slots themselves stay.
TEST_F(SaveDialogTest, ListingTheSlotsRemovesWhatKilledSavesLeft) {
    ASSERT_NE(SaveInto(2, "Kept"), 0);
    const fs::path slot = SlotFile("MANAGER.002");
    ASSERT_FALSE(slot.empty());
    const auto size = fs::file_size(slot);
    const fs::path stale[] = {slot.parent_path() / "MANAGER.002.TMP", slot.parent_path() / "MANAGER.008.TMP",
                              slot.parent_path() / "DERIDUAG.000.TMP"};
    for (const fs::path& f : stale) std::ofstream(f) << "half a save";
    {
        CSaveGameDlg dialog;
        ASSERT_TRUE(dialog.Open(wnd.get(), nullptr, 0));
        EXPECT_TRUE(dialog.rows[2].IsEnabled());
        for (const fs::path& f : stale) EXPECT_FALSE(fs::exists(f)) << f;
        ClickControl(&dialog.cancel);
        EXPECT_EQ(dialog.RunModal(0), 0);
    }
    EXPECT_EQ(fs::file_size(slot), size);
}

}  // namespace
