// A user folder of one test's own. The game's reads look in the user folder
// first, so a test that puts a damaged file there puts it here instead: the
// tests in other processes read the shared one meanwhile.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"

class ScopedUserFolder {
public:
    ScopedUserFolder() {
        std::string folder = ::testing::TempDir() + "vduser.XXXXXX";
        if (::mkdtemp(folder.data())) path_ = folder;
        EXPECT_FALSE(path_.empty()) << "no temporary folder";
        plat::SetUserRoot(path_);
    }
    ~ScopedUserFolder() {
        plat::SetUserRoot("");
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScopedUserFolder(const ScopedUserFolder&) = delete;
    ScopedUserFolder& operator=(const ScopedUserFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
