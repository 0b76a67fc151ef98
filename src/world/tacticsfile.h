#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/date.h"
#include "world/tacticposition.h"

// One tactic kept apart from any club, in a "TACTICS\TACTIC.*" file: a new
// one is saved as "TACTIC.%03X", and any file of the pattern is listed,
// loaded and written over. Written to the user folder, read like any data
// file (user folder, then data folder, loose or packed). Players swap these
// files, so reading trusts nothing in them.
//
// File layout (little-endian): 0xFF; u16 length + name (second text scheme);
// u16 length + player; day u8, month u8, year i16; hour u8; minute u8;
// eleven positions of 8 x u16. 187 bytes + the two text lengths.
struct CTacticsFile {
    static constexpr size_t kNameChars = 24;
    static constexpr size_t kPlayerChars = 16;
    static constexpr size_t kFileNameChars = 32;
    static constexpr uint32_t kNameCount = 0x1000;  // TACTIC.000 .. TACTIC.FFF
    static constexpr size_t kFixedBytes = 187;

    char name[kNameChars + 1] = {};
    char player[kPlayerChars + 1] = {};
    char fileName[kFileNameChars + 1] = {};  // inside TACTICS; empty: not saved yet
    CDate date;
    uint8_t hour = 0;
    uint8_t minute = 0;
    CTacticPosition positions[11];

    void Clear();
    void SetName(const char* text);
    void SetPlayer(const char* text);

    // 1 when the file was read and accepted. A missing, short or malformed
    // file, or a file name outside the TACTIC.* pattern, gives 0 and leaves
    // the record unchanged.
    int Read();
    // Stamps the record with the local time and writes it (to a temporary file
    // renamed over the target). An unsaved record takes the first free name.
    // 0 when no name is free or the file could not be written; the record
    // then keeps its previous stamp and name.
    int Write();

    // The file's bytes for this record, and the reverse. Decode answers 0 for
    // bytes that are not a whole, well-formed tactics file (record unchanged);
    // it keeps the file name.
    std::vector<uint8_t> Encode() const;
    int Decode(const uint8_t* bytes, size_t size);

    static constexpr uint8_t kMarker = 0xFF;
    template <class V, class Self> static void Fields(V& v, Self& t) {
        uint8_t marker = kMarker;
        v.U8(marker);
        v.Require(marker == kMarker);
        v.Text2(t.name);
        v.Text2(t.player);
        v.Record(t.date);
        v.U8(t.hour);
        v.U8(t.minute);
        for (auto& p : t.positions) v.Record(p);
    }

    // The names the tactics folder's search takes, without regard to case.
    static constexpr const char* kFilePattern = "TACTIC.*";
    // A name of the folder (no path) that fits the pattern and the record:
    // the names listed, loaded and written over.
    static bool IsTacticsFileName(const char* fileName);
    // The first of TACTIC.000 .. TACTIC.FFF that exists nowhere (user folder,
    // data folder or a data package); false when all are taken. New files
    // take only these names.
    static bool FindFreeName(char* out, size_t size);
};

// Every file of the TACTICS folders (the user folder's first, then the data
// folder's) whose name fits TACTIC.* and that reads as a tactics file, in
// name order.
std::vector<CTacticsFile> ListTacticsFiles();
