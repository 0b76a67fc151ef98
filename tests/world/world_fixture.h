#pragma once
// Small builders of the database formats for the world tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/datafile.h"
#include "platform/paths.h"
#include "platform/temp_roots.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace wt {

struct PlayerSpec {
    uint16_t id = 1;
    uint8_t shirt = 7;
    std::string shortName = "J. Penwick", fullName = "John Penwick", outside = "FC Tarvessa";
    uint8_t squadNumber = 7;
    uint8_t roles[6] = {10, 11, 0, 0, 0, 0};
    uint8_t nationality = 30, byteA = 1, byteB = 2, group = 2;
    uint8_t day = 14, month = 5;
    int16_t year = 1972;
    uint8_t height = 180, weight = 76;
    // file order: speed, stamina, aggression, quality, dribbling, heading, passing, shooting, tackling, handling
    uint8_t attrs[10] = {81, 72, 60, 75, 70, 55, 77, 64, 50, 12};
};

inline void Block(CDataWriter& w, const std::string& s) {
    w.U16(static_cast<uint16_t>(s.size()));
    w.WriteBytes(s.data(), s.size());
}

inline void WritePlayer(CDataWriter& w, const PlayerSpec& p, bool shortForm, bool outside) {
    w.U16(p.id);
    w.U8(p.shirt);
    w.WriteString1(p.shortName.c_str());
    w.WriteString1(p.fullName.c_str());
    w.U8(p.squadNumber);
    w.U8(0);
    w.WriteBytes(p.roles, 6);
    w.U8(p.nationality);
    w.U8(p.byteA);
    w.U8(p.byteB);
    w.U8(p.group);
    w.U8(p.day);
    w.U8(p.month);
    w.I16(p.year);
    w.U8(p.height);
    w.U8(p.weight);
    if (!shortForm) {
        w.U8(0);
        Block(w, "xy");
        if (outside) w.WriteString1(p.outside.c_str());
        else Block(w, "abc");
        for (int i = 0; i < 8; ++i) Block(w, std::string(i, 'q'));
    }
    w.WriteBytes(p.attrs, 10);
}

struct TeamSpec {
    uint16_t version = 520;
    bool shortForm = false;
    std::string name = "Vardford United", stadium = "Penwick Park", text3 = "Vardford";
    uint8_t country = 30;
    uint32_t seats = 21000, standing = 8000, members = 12345, money = 450;
    uint16_t width = 70, length = 104, valueA = 321, valueD = 11, valueE = 22;
    uint8_t byteB = 3;
    std::vector<std::string> people = {"Chair Man", "Boss Person"};
    std::vector<PlayerSpec> players = {PlayerSpec{}};
    std::vector<uint8_t> playerNumbers{};// version 600 and up
    int blockSizeAdjust = 0;              // added to the exact text size
    bool outside = false;                 // players carry an outside club name
};

inline uint32_t TextSize(const TeamSpec& t) {
    uint32_t n = uint32_t(t.name.size() + t.stadium.size() + t.text3.size() + 3);
    for (const auto& p : t.people) n += uint32_t(p.size() + 1);
    if (t.version < 600)
        for (const auto& p : t.players) {
            n += uint32_t(p.shortName.size() + p.fullName.size() + 2);
            if (t.outside && !t.shortForm) n += uint32_t(p.outside.size() + 1);
        }
    return n;
}

inline std::vector<uint8_t> BuildTeamFile(const TeamSpec& t) {
    CDataWriter w;
    EXPECT_TRUE(w.OpenMemory());
    uint8_t header[36] = {};
    w.WriteBytes(header, 36);
    w.U16(static_cast<uint16_t>(int(TextSize(t)) + t.blockSizeAdjust));
    w.U16(t.version);
    w.U8(0);
    w.U8(t.shortForm ? 1 : 0);
    w.WriteString1(t.name.c_str());
    w.WriteString1(t.stadium.c_str());
    w.U8(t.country);
    w.WriteString1(t.text3.c_str());
    w.U32(t.seats);
    if (t.version >= 510) w.U32(t.standing);
    w.U16(t.width);
    w.U16(t.length);
    w.U16(t.valueA);
    if (!t.shortForm) {
        if (t.version >= 520) w.U16(0xEEEE);
        w.U32(t.members);
        Block(w, "skip");
        w.U32(0xDDDDDDDD);
        w.U32(t.money);
        Block(w, "a");
        Block(w, "bb");
        w.U16(t.valueD);
        w.U16(t.valueE);
        w.U8(t.byteB);
        const size_t reserved = t.version < 505 ? 81 : t.version < 515 ? 115 : 123;
        std::vector<uint8_t> r(reserved, 0xCC);
        w.WriteBytes(r.data(), r.size());
    }
    for (int place = 0; place < 11; ++place)
        for (int k = 0; k < 8; ++k) w.U16(static_cast<uint16_t>(place * 10 + k));
    const uint8_t settings[7] = {45, 55, 1, 2, 0, 1, 2};
    w.WriteBytes(settings, 7);
    for (size_t i = 0; i < t.people.size(); ++i) {
        w.U8(2);
        w.U16(static_cast<uint16_t>(100 + i));
        w.WriteString1(t.people[i].c_str());
        if (!t.shortForm) {
            for (int k = 0; k < 7; ++k) Block(w, "p");
            const uint8_t kind = i == 0 ? 3 : 0;
            w.U8(kind);
            if (kind == 3) Block(w, "k3");
            Block(w, "end");
        }
    }
    w.U8(0);
    if (t.version < 600) {
        for (size_t i = 0; i < t.players.size(); ++i) {
            WritePlayer(w, t.players[i], t.shortForm, t.outside);
            w.U8(i + 1 < t.players.size() ? 1 : 0);
        }
    } else {
        for (uint8_t n : t.playerNumbers) w.U8(n);
        w.U8(0);
    }
    return w.Buffer();
}

inline std::vector<uint8_t> BuildPlayerFile(const PlayerSpec& p, uint16_t version = 600, bool shortForm = false,
                                            int blockSizeAdjust = 0) {
    CDataWriter w;
    EXPECT_TRUE(w.OpenMemory());
    uint8_t header[36] = {};
    w.WriteBytes(header, 36);
    w.U16(static_cast<uint16_t>(int(p.shortName.size() + p.fullName.size() + 2) + blockSizeAdjust));
    w.U16(version);
    w.U8(shortForm ? 1 : 0);
    WritePlayer(w, p, shortForm, false);
    return w.Buffer();
}

// Fresh temporary data and user folders for one test, and a clean world.
class WorldTest : public TempRoots {
protected:
    void SetUp() override {
        TempRoots::SetUp();
        g_world.Clear();
        g_playerIndex.Reset();
        g_currentDate = CDate(1, 1, 1997);
    }
    void TearDown() override {
        g_world.Clear();
        g_playerIndex.Clear();
        TempRoots::TearDown();
    }
    void PutData(const std::string& rel, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path p = std::filesystem::path(data_) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }
    void PutTeam(uint32_t id, const std::vector<uint8_t>& bytes) {
        char name[32];
        std::snprintf(name, sizeof name, "DBDAT/equipos/eq96%04u.dbc", id);
        PutData(name, bytes);
    }
    void PutPlayer(uint32_t id, const std::vector<uint8_t>& bytes) {
        char name[40];
        std::snprintf(name, sizeof name, "DBDAT/JU030030/J96%05u.DBC", id);
        PutData(name, bytes);
    }
};

// Parses a team file from memory at the given level.
inline int ParseTeamBytes(CTeam& team, const std::vector<uint8_t>& bytes, int level = 0) {
    CDataReader r;
    EXPECT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    return team.ParseFile(level, r);
}

}  // namespace wt
