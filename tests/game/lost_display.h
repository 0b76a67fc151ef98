#pragma once
// The game's X server taken away under the running game binary: the game
// ends with exit code 1 and a single line naming the display, and leaves the
// user folder as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "../screens/common/game_driver.h"

namespace gamedrive {

// Every file under the folder with its bytes.
inline std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        files[fs::relative(e.path(), folder).string()] = e.is_regular_file() ? ReadFile(e.path().string()) : "<folder>";
    return files;
}

inline void ExpectEndOnLostServer(XvfbServer& x, GameProcess& game, const fs::path& userFolder, const std::string& log) {
    const auto before = FolderContents(userFolder);
    const std::string display = x.name;
    const size_t logged = ReadFile(log).size();
    x.Stop();
    // A game that hangs never ends; one that ends does so at once.
    const int code = game.Wait(5);
    ASSERT_NE(code, -1) << "the game still runs 5 s after its X server went";
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ReadFile(log).substr(logged),
              "vardolin98: lost the connection to the X display " + display + "; the game ends.\n");
    EXPECT_EQ(FolderContents(userFolder), before) << "the user folder changed";
}

}  // namespace gamedrive
