/*
 * Checks the match options as values and as their fixed 40-byte form. Defaults depend on a machine
 * family number and a sound flag, given directly or asked of two installable query functions.
 * Encode writes all the fields at fixed offsets, and Decode checks bytes against their ranges, so
 * it is meant to run on options that already hold usable values. The last test covers the second
 * player's keys and the ticks of a half.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "match/match_options.h"

namespace {

TEST(MatchOptions, DefaultsByMachine) {
    struct Case {
        int family;
        bool sound;
        int detailOn, pitch, stadium, soundFlags;
    };
    // Families 3 and 4 get the three detail switches off with pitch 3 and stadium 2; 5 and 6 get
    // them on with 0 and 0. Sound follows its own flag alone, as 3 and 4 show by differing only
    // there.
    const Case cases[] = {{4, true, 0, 3, 2, 1}, {5, true, 1, 0, 0, 1}, {6, false, 1, 0, 0, 0}, {3, false, 0, 3, 2, 0}};
    for (const Case& c : cases) {
        CMatchOptions o;
        o.SetDefaults(c.family, c.sound);
        EXPECT_EQ(o.showSky, c.detailOn) << c.family;
        EXPECT_EQ(o.animatedBoards, c.detailOn);
        EXPECT_EQ(o.shadows, c.detailOn);
        EXPECT_EQ(o.pitchDetail, c.pitch);
        EXPECT_EQ(o.stadiumDetail, c.stadium);
        EXPECT_EQ(o.effectsSound, c.soundFlags);
        EXPECT_EQ(o.crowdSound, c.soundFlags);
        EXPECT_EQ(o.commentary, c.soundFlags);
        EXPECT_EQ(o.mode, 5);
        EXPECT_EQ(o.showPreMatch, 1);
        EXPECT_EQ(o.player1Device, 0);
        EXPECT_EQ(o.player2Device, 1);
        EXPECT_EQ(o.displayMode, 3);
        EXPECT_EQ(o.camera, 8);
        EXPECT_EQ(o.autoCamera, 0);
        EXPECT_EQ(o.matchLength, 1);
        // Both players start with the same six keys. Values such as 328 do not fit a byte, which
        // is why the form gives each key two.
        const uint16_t keys[6] = {328, 336, 331, 333, 54, 28};
        EXPECT_EQ(std::memcmp(o.player1Keys, keys, sizeof keys), 0);
        EXPECT_EQ(std::memcmp(o.player2Keys, keys, sizeof keys), 0);
    }
}

TEST(MatchOptions, MachineQueries) {
    // The queries are shared by all options objects, so they are put back to null below. Without
    // them SetDefaults() gives the detail of a newer family and no sound.
    SetMatchOptionsMachine([] { return 4; }, [] { return 1; });
    CMatchOptions o;
    o.SetDefaults();
    EXPECT_EQ(o.showSky, 0);
    EXPECT_EQ(o.commentary, 1);
    SetMatchOptionsMachine(nullptr, nullptr);
    o.SetDefaults();
    EXPECT_EQ(o.showSky, 1);
    EXPECT_EQ(o.commentary, 0);
}

TEST(MatchOptions, GoldenDefaultForm) {
    CMatchOptions o;
    o.SetDefaults(6, true);
    uint8_t b[40];
    o.Encode(b);
    // Offsets 0 to 3 hold mode, showPreMatch and the two devices, 4 to 15 and 16 to 27 the two key
    // sets, and 28 to 39 one byte for each remaining field. Keys are stored low byte first: 328 is
    // 0x148, so 0x48, 0x01.
    const uint8_t expected[40] = {5,    1,    0,    1,    0x48, 0x01, 0x50, 0x01, 0x4B, 0x01, 0x4D, 0x01, 0x36, 0x00,
                                  0x1C, 0x00, 0x48, 0x01, 0x50, 0x01, 0x4B, 0x01, 0x4D, 0x01, 0x36, 0x00, 0x1C, 0x00,
                                  3,    1,    1,    1,    0,    0,    8,    0,    1,    1,    1,    1};
    EXPECT_EQ(std::memcmp(b, expected, 40), 0);
}

TEST(MatchOptions, RoundTripEveryInRangeValue) {
    // Twelve turns are enough for camera, the field with the widest range (0 to 11); the shorter
    // ranges repeat through the remainders.
    for (int v = 0; v < 12; ++v) {
        CMatchOptions o;
        o.SetDefaults(6, true);
        o.mode = v % 6;
        o.showPreMatch = v % 2;
        o.player1Device = v % 3;
        o.player2Device = (v + 1) % 3;
        for (int k = 0; k < 6; ++k) {
            // Key codes have no range to keep to; these reach 346, and the second player's start
            // at 256, so both bytes matter.
            o.player1Keys[k] = uint16_t(v * 31 + k);
            o.player2Keys[k] = uint16_t(0x100 + v * 7 + k);
        }
        o.displayMode = v % 6;
        o.showSky = v % 2;
        o.animatedBoards = (v + 1) % 2;
        o.shadows = v % 2;
        o.pitchDetail = v % 4;
        o.stadiumDetail = v % 3;
        o.camera = v;
        o.autoCamera = v % 3;
        o.effectsSound = v % 2;
        o.crowdSound = (v + 1) % 2;
        o.commentary = v % 2;
        o.matchLength = v % 4;
        uint8_t b[40];
        o.Encode(b);
        // No defaults are set here: each byte is in range, so Decode has to fill every field by
        // itself. One it refused would keep its old value and could show up in the second
        // encoding.
        CMatchOptions r;
        r.Decode(b);
        uint8_t again[40];
        r.Encode(again);
        EXPECT_EQ(std::memcmp(b, again, 40), 0) << v;
        EXPECT_EQ(r.camera, v);
        EXPECT_EQ(r.player2Keys[5], o.player2Keys[5]);
        EXPECT_EQ(r.matchLength, v % 4);
    }
}

// A byte out of its field's range leaves the field as it was (the caller has
// set the defaults first); flags read 1 as yes, anything else as no, except
// showPreMatch, which any non-zero byte sets.
TEST(MatchOptions, OutOfRangeBytesKeepThePreviousValue) {
    struct Case {
        const char* name;
        int offset;
        uint8_t byte;
        // A member pointer lets one loop check a different field for each row.
        int32_t CMatchOptions::*field;
        int32_t expected;
    };
    const Case cases[] = {
        {"mode 7", 0, 7, &CMatchOptions::mode, 2},
        {"mode 9", 0, 9, &CMatchOptions::mode, 2},
        {"mode 4", 0, 4, &CMatchOptions::mode, 4},
        {"showPreMatch 2", 1, 2, &CMatchOptions::showPreMatch, 1},
        {"showPreMatch 0", 1, 0, &CMatchOptions::showPreMatch, 0},
        {"device 3", 2, 3, &CMatchOptions::player1Device, 2},
        {"second device 200", 3, 200, &CMatchOptions::player2Device, 0},
        {"display 6", 28, 6, &CMatchOptions::displayMode, 1},
        {"sky 2", 29, 2, &CMatchOptions::showSky, 0},
        {"boards 255", 30, 255, &CMatchOptions::animatedBoards, 0},
        {"pitch 4", 32, 4, &CMatchOptions::pitchDetail, 2},
        {"stadium 3", 33, 3, &CMatchOptions::stadiumDetail, 1},
        {"camera 12", 34, 12, &CMatchOptions::camera, 3},
        {"camera 11", 34, 11, &CMatchOptions::camera, 11},
        {"auto camera 3", 35, 3, &CMatchOptions::autoCamera, 1},
        {"commentary 2", 38, 2, &CMatchOptions::commentary, 0},
        {"length 4", 39, 4, &CMatchOptions::matchLength, 2},
    };
    for (const Case& c : cases) {
        CMatchOptions o;
        o.SetDefaults(6, true);
        uint8_t b[40];
        o.Encode(b);
        // Only this byte departs from a valid form, so the result for the field comes from it
        // alone.
        b[c.offset] = c.byte;
        // What the record held before: no field at its default.
        CMatchOptions r;
        // Flags stay at their defaults, so showSky is 1 here and byte 2 must turn it to 0. Ranged
        // fields differ: camera holds 3, byte 12 leaves it at 3, and byte 11, the last valid one,
        // replaces it.
        r.SetDefaults(6, true);
        r.mode = 2;
        r.player1Device = 2;
        r.player2Device = 0;
        r.displayMode = 1;
        r.pitchDetail = 2;
        r.stadiumDetail = 1;
        r.camera = 3;
        r.autoCamera = 1;
        r.matchLength = 2;
        r.Decode(b);
        EXPECT_EQ(r.*c.field, c.expected) << c.name;
    }
}

TEST(MatchOptions, SecondKeysAndTicks) {
    CMatchOptions o;
    o.SetDefaults(6, false);
    o.player2Keys[0] = 17;
    uint16_t k[6] = {};
    // The six keys come out in array order, so the changed first key and the default last one
    // check both ends.
    o.GetSecondKeys(&k[0], &k[1], &k[2], &k[3], &k[4], &k[5]);
    EXPECT_EQ(k[0], 17);
    EXPECT_EQ(k[5], 28);
    EXPECT_EQ(CMatchOptions::HalfTicks(0), 7200);
    // 3 is the highest length Decode accepts, so these are the two ends of the range.
    EXPECT_EQ(CMatchOptions::HalfTicks(3), 36000);
}

}  // namespace
