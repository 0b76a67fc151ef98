#pragma once
// The club database's files as they are stored: a club file (eq96NNNN.dbc in
// DBDAT\equipos) and a player's own file (J96NNNNN.DBC in DBDAT\JU030030).
// The game reads them into its club and player records (teamfile.cpp,
// player.cpp); the demo data and the tests write them with WriteClubFile and
// WritePlayerFile. One field list serves both.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/fields.h"

// One player as the database stores him.
struct CPlayerFileRecord {
    uint16_t id = 0;
    uint8_t shirt = 0;
    std::string shortName, fullName;
    uint8_t squadNumber = 0;
    uint8_t spare = 0;
    uint8_t roles[6] = {};  // 0 none, else role + 1
    uint8_t nationality = 0, byteA = 0, byteB = 0, group = 0;
    uint8_t day = 0, month = 0;
    int16_t year = 0;
    uint8_t height = 0, weight = 0;
    // The long form only.
    uint8_t spareB = 0;
    std::string blockA;
    std::string outsideClub;  // a text for a player of the club outside the database, else a plain block
    std::string blocks[8];
    // speed, stamina, aggression, quality, dribbling, heading, passing, shooting, tackling, handling
    uint8_t attrs[10] = {};

    // Up to the squad number: what the game reads before it knows whether it
    // takes the player at all.
    template <class V, class Self> static void HeadFields(V& v, Self& p) {
        v.U16(p.id);
        v.U8(p.shirt);
        v.Text1(p.shortName);
        v.Text1(p.fullName);
        v.U8(p.squadNumber);
    }
    template <class V, class Self> static void BodyFields(V& v, Self& p, bool shortForm, bool outside) {
        v.U8(p.spare);
        for (auto& r : p.roles) v.U8(r);
        v.U8(p.nationality);
        v.U8(p.byteA);
        v.U8(p.byteB);
        v.U8(p.group);
        v.U8(p.day);
        v.U8(p.month);
        v.I16(p.year);
        v.U8(p.height);
        v.U8(p.weight);
        if (!shortForm) {
            v.U8(p.spareB);
            v.Block(p.blockA);
            if (outside) v.Text1(p.outsideClub);
            else v.Block(p.outsideClub);
            for (auto& b : p.blocks) v.Block(b);
        }
        for (auto& a : p.attrs) v.U8(a);
    }
    template <class V, class Self> static void Fields(V& v, Self& p, bool shortForm, bool outside) {
        HeadFields(v, p);
        BodyFields(v, p, shortForm, outside);
    }
};

// The header every database file starts with: 36 bytes of title, the size
// of the block its texts need and the format version.
struct CDatabaseFileHeader {
    static constexpr size_t kTitleBytes = 36;
    uint8_t title[kTitleBytes] = {};
    uint16_t textBlockSize = 0;
    uint16_t version = 0;

    void SetTitle(const char* text);
    template <class V, class Self> static void Fields(V& v, Self& h) {
        v.Bytes(h.title, kTitleBytes);
        v.U16(h.textBlockSize);
        v.U16(h.version);
    }
};

// A player's own file (clubs of format 600 and up list their players by id).
struct CPlayerFile {
    CDatabaseFileHeader header;
    uint8_t shortForm = 0;
    CPlayerFileRecord player;

    uint32_t TextBlockSize() const;  // what the file's texts need
    template <class V, class Self> static void Fields(V& v, Self& f) {
        v.Record(f.header);
        v.U8(f.shortForm);
        v.Record(f.player, f.shortForm != 0, false);
    }
};

// A person of the club (the last one read names its manager).
struct CClubFilePerson {
    uint16_t value = 0;
    std::string name;
    // The long form only.
    std::string blocks[7];
    uint8_t kind = 0;
    std::string kindBlock;  // kind 3 only
    std::string lastBlock;

    template <class V, class Self> static void Fields(V& v, Self& p, bool shortForm) {
        v.U16(p.value);
        v.Text1(p.name);
        if (shortForm) return;
        for (auto& b : p.blocks) v.Block(b);
        v.U8(p.kind);
        if (p.kind == 3) v.Block(p.kindBlock);
        v.Block(p.lastBlock);
    }
};

// One club file.
struct CClubFile {
    CDatabaseFileHeader header;
    uint8_t spare = 0;
    uint8_t shortForm = 0;
    std::string name, stadium;
    uint8_t country = 0;
    std::string text3;
    uint32_t seats = 0;
    uint32_t standingPlaces = 0;  // version 510 and up
    uint16_t pitchWidth = 0, pitchLength = 0, valueA = 0;
    // The long form only.
    uint16_t spareWord = 0;  // version 520 and up
    uint32_t members = 0;
    std::string blockA;
    uint32_t spareLong = 0;
    uint32_t money = 0;  // millions
    std::string blockB, blockC;
    uint16_t valueD = 0, valueE = 0;
    uint8_t byteB = 0;
    std::vector<uint8_t> reserved;  // ReservedBytes(version) of them
    // Then every form.
    uint16_t tactic[11][8] = {};
    uint8_t tacticSettings[7] = {};
    std::vector<CClubFilePerson> people;  // each announced by a byte 2
    uint8_t peopleEnd = 0;                // the byte after them
    // Below version 600 the players follow, each followed by a byte: 0 after
    // the last. From 600 on, the ids of their own files (1..255), then 0.
    std::vector<CPlayerFileRecord> players;
    std::vector<uint8_t> playerFiles;
    // Not stored: the file is the club outside the database, whose players
    // name the club they come from.
    bool outsidePlayers = false;

    static uint32_t ReservedBytes(uint32_t version) { return version < 505 ? 81 : version < 515 ? 115 : 123; }
    // What the texts of the file need (the header's text block size).
    uint32_t TextBlockSize() const;

    // The header up to the stadium's name: all the game reads of a club it
    // only lists (the first 512 bytes of the file).
    template <class V, class Self> static void HeadFields(V& v, Self& c) {
        v.Record(c.header);
        v.U8(c.spare);
        v.U8(c.shortForm);
        v.Text1(c.name);
        v.Text1(c.stadium);
    }
    // The rest up to the players.
    template <class V, class Self> static void ClubFields(V& v, Self& c) {
        const uint32_t version = c.header.version;
        v.U8(c.country);
        v.Text1(c.text3);
        v.U32(c.seats);
        if (version >= 510) v.U32(c.standingPlaces);
        v.U16(c.pitchWidth);
        v.U16(c.pitchLength);
        v.U16(c.valueA);
        if (!c.shortForm) {
            if (version >= 520) v.U16(c.spareWord);
            v.U32(c.members);
            v.Block(c.blockA);
            v.U32(c.spareLong);
            v.U32(c.money);
            v.Block(c.blockB);
            v.Block(c.blockC);
            v.U16(c.valueD);
            v.U16(c.valueE);
            v.U8(c.byteB);
            const uint32_t n = ReservedBytes(version);
            if constexpr (V::kReading) c.reserved.resize(v.Need(n) ? n : 0);
            v.Require(c.reserved.size() == n);
            v.Bytes(c.reserved.data(), n);
        }
        for (auto& place : c.tactic)
            for (auto& x : place) v.U16(x);
        for (auto& s : c.tacticSettings) v.U8(s);
        if constexpr (V::kReading) {
            c.people.clear();
            for (;;) {
                uint8_t marker = 0;
                v.U8(marker);
                if (v.Failed() || marker != 2) {
                    c.peopleEnd = marker;
                    break;
                }
                v.Record(c.people.emplace_back(), c.shortForm != 0);
            }
        } else {
            for (const auto& person : c.people) {
                v.U8(uint8_t(2));
                v.Record(person, c.shortForm != 0);
            }
            v.U8(c.peopleEnd);
        }
    }
    template <class V, class Self> static void PlayerFields(V& v, Self& c) {
        const bool shortForm = c.shortForm != 0;
        if constexpr (V::kReading) {
            c.players.clear();
            c.playerFiles.clear();
            uint8_t more = 1;
            if (c.header.version < 600) {
                c.players.reserve(40);  // a squad's worth: no regrowth on the way
                while (more && !v.Failed()) {
                    v.Record(c.players.emplace_back(), shortForm, c.outsidePlayers);
                    v.U8(more);
                }
            } else {
                for (v.U8(more); more && !v.Failed(); v.U8(more)) c.playerFiles.push_back(more);
            }
        } else if (c.header.version < 600) {
            for (size_t i = 0; i < c.players.size(); ++i) {
                v.Record(c.players[i], shortForm, c.outsidePlayers);
                v.U8(uint8_t(i + 1 < c.players.size() ? 1 : 0));
            }
        } else {
            for (uint8_t id : c.playerFiles) v.U8(id);
            v.U8(uint8_t(0));
        }
    }
    template <class V, class Self> static void Fields(V& v, Self& c) {
        HeadFields(v, c);
        ClubFields(v, c);
        PlayerFields(v, c);
    }
};

// The two writers of the database (the demo data, the tests).
int WriteClubFile(CDataWriter& writer, const CClubFile& club);
int WritePlayerFile(CDataWriter& writer, const CPlayerFile& file);
