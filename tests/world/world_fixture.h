/*
 * Turns plain specs of players and clubs into the bytes of database files, so that a test names
 * just the fields it cares about. A spec becomes a record through PlayerRecord or ClubRecord, a
 * writer turns the record into bytes, and PutTeam or PutPlayer stores them under the temporary
 * data folder. ParseTeamBytes takes the short way and reads a club straight from memory. The text
 * size in a header is computed last, once the record is complete, and can be shifted to make the
 * header disagree with its text.
 */
#pragma once
// Small builders of the database formats for the world tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "frame/datafile.h"
#include "platform/paths.h"
#include "platform/temp_roots.h"
#include "world/clubfile.h"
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

// The stored record of a player spec; the blocks the game passes over hold
// bytes of their own so that a reader that does not skip them shows.
inline CPlayerFileRecord PlayerRecord(const PlayerSpec& p) {
    CPlayerFileRecord r;
    r.id = p.id;
    r.shirt = p.shirt;
    r.shortName = p.shortName;
    r.fullName = p.fullName;
    r.squadNumber = p.squadNumber;
    std::memcpy(r.roles, p.roles, sizeof r.roles);
    r.nationality = p.nationality;
    r.byteA = p.byteA;
    r.byteB = p.byteB;
    r.group = p.group;
    r.day = p.day;
    r.month = p.month;
    r.year = p.year;
    r.height = p.height;
    r.weight = p.weight;
    r.blockA = "xy";
    r.outsideClub = p.outside;
    // Block i is i bytes long, from an empty one up to seven bytes, so a reader that mixes up two
    // lengths loses its place.
    for (int i = 0; i < 8; ++i) r.blocks[i] = std::string(size_t(i), 'q');
    std::memcpy(r.attrs, p.attrs, sizeof r.attrs);
    return r;
}

// One player record as a club file holds it (outside: with the name of the
// club he comes from; otherwise that slot is a block "abc").
inline void WritePlayer(CDataWriter& w, const PlayerSpec& p, bool shortForm, bool outside) {
    CPlayerFileRecord r = PlayerRecord(p);
    // PlayerRecord has already put the outside club's name in this slot, so it must be replaced
    // before the fields are written.
    if (!outside) r.outsideClub = "abc";
    CFieldWriter v(w);
    CPlayerFileRecord::Fields(v, r, shortForm, outside);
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
    // The one default player has id 1. Clubs loaded together need players with different ids,
    // because the player index is keyed by id.
    std::vector<PlayerSpec> players = {PlayerSpec{}};
    std::vector<uint8_t> playerNumbers{};// version 600 and up
    int blockSizeAdjust = 0;              // added to the exact text size
    bool outside = false;                 // players carry an outside club name
};

inline CClubFile ClubRecord(const TeamSpec& t) {
    CClubFile c;
    c.header.version = t.version;
    c.shortForm = t.shortForm ? 1 : 0;
    c.name = t.name;
    c.stadium = t.stadium;
    c.country = t.country;
    c.text3 = t.text3;
    c.seats = t.seats;
    c.standingPlaces = t.standing;
    c.pitchWidth = t.width;
    c.pitchLength = t.length;
    c.valueA = t.valueA;
    c.spareWord = 0xEEEE;
    c.members = t.members;
    c.blockA = "skip";
    c.spareLong = 0xDDDDDDDD;
    c.money = t.money;
    c.blockB = "a";
    c.blockC = "bb";
    c.valueD = t.valueD;
    c.valueE = t.valueE;
    c.byteB = t.byteB;
    c.reserved.assign(CClubFile::ReservedBytes(t.version), 0xCC);
    // Every cell gets its own number, place 3 and k 5 giving 35, so swapped rows or columns show
    // up.
    for (int place = 0; place < 11; ++place)
        for (int k = 0; k < 8; ++k) c.tactic[place][k] = static_cast<uint16_t>(place * 10 + k);
    const uint8_t settings[7] = {45, 55, 1, 2, 0, 1, 2};
    std::memcpy(c.tacticSettings, settings, sizeof settings);
    for (size_t i = 0; i < t.people.size(); ++i) {
        CClubFilePerson& person = c.people.emplace_back();
        person.value = static_cast<uint16_t>(100 + i);
        person.name = t.people[i];
        for (auto& b : person.blocks) b = "p";
        // Only the first person gets kind 3, so a club with two or more people covers both values.
        person.kind = i == 0 ? 3 : 0;
        person.kindBlock = "k3";
        person.lastBlock = "end";
    }
    c.outsidePlayers = t.outside;
    for (const PlayerSpec& p : t.players) {
        CPlayerFileRecord& r = c.players.emplace_back(PlayerRecord(p));
        if (!t.outside) r.outsideClub = "abc";
    }
    c.playerFiles = t.playerNumbers;
    return c;
}

inline uint32_t TextSize(const TeamSpec& t) { return ClubRecord(t).TextBlockSize(); }

inline std::vector<uint8_t> BuildTeamFile(const TeamSpec& t) {
    CClubFile c = ClubRecord(t);
    // The sum is made as int so that a negative adjustment works, then cut to the header's 16
    // bits. With an adjustment of 0 the header matches the text exactly.
    c.header.textBlockSize = static_cast<uint16_t>(int(c.TextBlockSize()) + t.blockSizeAdjust);
    CDataWriter w;
    // EXPECT is used because ASSERT returns without a value and would not compile in a function
    // that returns one.
    EXPECT_TRUE(w.OpenMemory());
    EXPECT_EQ(WriteClubFile(w, c), 1);
    return w.Buffer();
}

inline std::vector<uint8_t> BuildPlayerFile(const PlayerSpec& p, uint16_t version = 600, bool shortForm = false,
                                            int blockSizeAdjust = 0) {
    CPlayerFile f;
    f.header.version = version;
    f.shortForm = shortForm ? 1 : 0;
    f.player = PlayerRecord(p);
    f.player.outsideClub = "abc";
    f.header.textBlockSize = static_cast<uint16_t>(int(f.TextBlockSize()) + blockSizeAdjust);
    CDataWriter w;
    EXPECT_TRUE(w.OpenMemory());
    EXPECT_EQ(WritePlayerFile(w, f), 1);
    return w.Buffer();
}

// Fresh temporary data and user folders for one test, and a clean world.
class WorldTest : public TempRoots {
protected:
    void SetUp() override {
        TempRoots::SetUp();
        ResetGameState();
        g_playerIndex.Reset();
    }
    // The state is dropped while the temporary folders still stand, the reverse of the order in
    // SetUp.
    void TearDown() override {
        ResetGameState();
        TempRoots::TearDown();
    }
    void PutData(const std::string& rel, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path p = std::filesystem::path(data_) / rel;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when the function returns. An existing file of that name is replaced.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }
    void PutTeam(uint32_t id, const std::vector<uint8_t>& bytes) {
        char name[32];
        // The id is padded to four digits: 303 becomes eq960303.dbc.
        std::snprintf(name, sizeof name, "DBDAT/equipos/eq96%04u.dbc", id);
        PutData(name, bytes);
    }
    void PutPlayer(uint32_t id, const std::vector<uint8_t>& bytes) {
        char name[40];
        // Player ids are padded to five digits: 42 becomes J9600042.DBC.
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
