#pragma once
// The game's X server taken away under the running game binary: the game
// ends with exit code 1 and a single line naming the display, and leaves the
// user folder as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "../screens/common/game_driver.h"

namespace gamedrive {

// Every file under the folder with its size and a hash of its bytes.
inline std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
        std::string what = "<folder>";
        if (e.is_regular_file()) {
            const std::string bytes = ReadFile(e.path().string());
            what = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
        }
        files[fs::relative(e.path(), folder).string()] = what;
    }
    return files;
}

// The folder once the game has stopped writing to it (the colour tables'
// caches are written while the first screens show). On a loaded machine a
// table can take more than half a second between two files, so the folder
// counts as settled only once it has stayed the same for two seconds.
inline std::map<std::string, std::string> SettledContents(const fs::path& folder) {
    auto last = FolderContents(folder);
    int same = 0;
    for (int i = 0; i < 120 && same < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        auto now = FolderContents(folder);
        same = now == last ? same + 1 : 0;
        last = std::move(now);
    }
    return last;
}

inline void ExpectEndOnLostServer(XvfbServer& x, GameProcess& game, const fs::path& userFolder, const std::string& log) {
    const auto before = SettledContents(userFolder);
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
