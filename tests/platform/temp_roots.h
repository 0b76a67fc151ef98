#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths.h"

// Points the game's two roots at fresh temporary folders for one test.
class TempRoots : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "vdroots.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        base_ = tmpl;
        data_ = base_ + "/data";
        user_ = base_ + "/user";
        std::filesystem::create_directories(data_);
        plat::SetDataRoot(data_);
        plat::SetUserRoot(user_);   // not created: writes must create it
    }
    void TearDown() override {
        plat::SetDataRoot("");
        plat::SetUserRoot("");
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    // Writes a file below a host folder, creating its parents.
    static void Put(const std::string& host, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        std::ofstream(host, std::ios::binary) << content;
    }
    static std::string Slurp(const std::string& host) {
        std::ifstream in(host, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string base_, data_, user_;
};
