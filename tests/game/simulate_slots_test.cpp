// The headless run's slots: a slot of either league mode is found, a game
// saved in the window (whose name holds no seed) plays on with the usual
// seed, every message names the file as it lies on the disk, and a save
// that fails says the system's reason.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "competitions/competition.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/seams.h"
#include "game/simulate.h"
#include "platform/paths.h"
#include "user_folder.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/savedgame.h"
#include "world/team.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

class SimulateSlots : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetDataRoot("");
        ResetGameState();
        g_interactive = 0;
        InstallSeams();
    }
    void TearDown() override {
        InstallSeams();
        ResetGameState();
    }
    // The run's answer and what it said on stderr.
    static int Run(const CSimulation& s, std::string& said) {
        FILE* none = std::fopen("/dev/null", "w");
        ::testing::internal::CaptureStderr();
        const int answer = SimulateSeasons(s, none);
        said = ::testing::internal::GetCapturedStderr();
        std::fclose(none);
        ResetGameState();
        InstallSeams();
        return answer;
    }
    // Slot 3 of a game set up in the window, saved on its first day: Robin
    // manages the top division's third club, and `prepare` may change that
    // club before the save.
    static void SaveWindowGame(const std::function<void(CTeam&)>& prepare = {}) {
        CGameWnd::NewGameSetup(77);
        const uint32_t clubId = uint32_t(g_competitions[0]->GetTeam(2));
        g_managers.Add(clubId)->SetName("Robin");
        {
            CGameWnd game;
            game.SetUpManagers();
            game.SetStartDate();
            if (prepare) prepare(*g_world.GetTeam(clubId));
            CSavedGame g;
            g.SetSaveName("Robin's first season");
            g.SetPath(SavedGamePath(3, 0).c_str());
            ASSERT_EQ(g.Write(0), 1) << g.Refusal();
        }
        CGameWnd::FreeGame();
        ResetGameState();
        InstallSeams();
    }
    ScopedUserFolder folder_;
    const std::string& user_ = folder_.Path();
};

TEST_F(SimulateSlots, ASlotOfEitherModeLoadsAndEveryMessageNamesTheRealFile) {
    // A game saved in the window: its name is the player's, not a seed.
    SaveWindowGame();
    const std::string windowSlot = user_ + "/TACTICS/MANAGER.003";
    ASSERT_TRUE(fs::exists(windowSlot));

    // A headless save, moved to the other league mode's name.
    CSimulation save;
    save.seasons = 1;
    save.seed = 5;
    save.saveAt = CDate(9, 8, 1997);
    save.saveSlot = 4;
    std::string said;
    ASSERT_EQ(Run(save, said), 0) << said;
    EXPECT_NE(said.find("to " + user_ + "/TACTICS/MANAGER.004\n"), std::string::npos) << said;
    const std::string otherMode = user_ + "/TACTICS/DERIDUAG.004";
    fs::rename(user_ + "/TACTICS/MANAGER.004", otherMode);

    const struct {
        int slot;
        const char* says;
        std::string file;
    } cases[] = {
        {3, "names no seed: it plays on with seed 1997", windowSlot},
        {4, "Loaded ", otherMode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        CSimulation load;
        load.seasons = 1;
        load.seedGiven = false;
        load.loadSlot = c.slot;
        ASSERT_EQ(Run(load, said), 0) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("Loaded " + c.file + " from "), std::string::npos) << said;
        EXPECT_EQ(said.find("C:TACTICS"), std::string::npos) << said;
    }
    // A slot that is nowhere names the file it looked for.
    CSimulation missing;
    missing.loadSlot = 8;
    missing.seedGiven = false;
    EXPECT_EQ(Run(missing, said), 1);
    EXPECT_NE(said.find(user_ + "/TACTICS/MANAGER.008 holds no game that can be loaded (there is no such file)"),
              std::string::npos)
        << said;
}

// Days played without screens leave nobody to read the club's messages: the
// slot saved on the way holds none for the human club, so the window does not
// show months of them one after another when it is loaded.
TEST_F(SimulateSlots, MessagesOfDaysPlayedWithoutScreensAreKeptAsRead) {
    SaveWindowGame([](CTeam& club) {
        club.SetManagerIndex(0);
        club.AddMessage("A message from before the run.");
    });

    CSimulation run;
    run.seasons = 1;
    run.loadSlot = 3;
    run.saveAt = CDate(6, 12, 1997);
    run.saveSlot = 5;
    std::string said;
    ASSERT_EQ(Run(run, said), 0) << said;

    CSavedGame slot;
    slot.SetPath(SavedGamePath(5, 0).c_str());
    ASSERT_EQ(slot.Read(0), 1) << slot.Refusal();
    ASSERT_EQ(g_managers.Size(), 1u);
    CTeam* club = g_world.GetTeam(g_managers.data[0].club);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->messages, nullptr) << club->messages->text;
    CGameWnd::FreeGame();
}

// The file beside the slot cannot be made (a folder stands in its place):
// the run stops with the system's reason and the old slot stays.
TEST_F(SimulateSlots, AFailedSaveSaysTheSystemsReason) {
    fs::create_directories(user_ + "/TACTICS/MANAGER.006.TMP");
    {
        std::FILE* old = std::fopen((user_ + "/TACTICS/MANAGER.006").c_str(), "wb");
        ASSERT_NE(old, nullptr);
        std::fputs("the old save", old);
        std::fclose(old);
    }
    CSimulation save;
    save.seasons = 1;
    save.saveAt = CDate(9, 8, 1997);
    save.saveSlot = 6;
    std::string said;
    EXPECT_EQ(Run(save, said), 1);
    EXPECT_NE(said.find("The game could not be saved to " + user_ + "/TACTICS/MANAGER.006: Is a directory."),
              std::string::npos)
        << said;
    EXPECT_EQ(fs::file_size(user_ + "/TACTICS/MANAGER.006"), 12u);
}

}  // namespace
