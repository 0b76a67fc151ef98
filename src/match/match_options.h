#pragma once
#include <cstdint>

class CDataReader;
class CDataWriter;
class CFieldReader;
class CFieldWriter;

// How a human manager wants his matches shown and controlled. Every manager
// record holds one; a match day works on a copy of its own.
struct CMatchOptions {
    enum { kSavedBytes = 40 };

    int32_t mode = 5;            // 0 interactive, 1 as 0, 2 highlights, 3 brief, 4 watch, 5 results
    int32_t showPreMatch = 1;
    int32_t player1Device = 0;   // 0 keyboard, 1 joystick 1, 2 joystick 2
    int32_t player2Device = 1;
    uint16_t player1Keys[6] = {328, 336, 331, 333, 54, 28};  // up, down, left, right, fifth, sixth
    uint16_t player2Keys[6] = {328, 336, 331, 333, 54, 28};
    int32_t displayMode = 3;     // 0..5
    int32_t showSky = 1;
    int32_t animatedBoards = 1;
    int32_t shadows = 1;
    int32_t pitchDetail = 0;     // 0 most detailed .. 3
    int32_t stadiumDetail = 0;   // 0 most detailed .. 2
    int32_t camera = 8;          // 0..11
    int32_t autoCamera = 0;      // 0..2
    int32_t effectsSound = 0;
    int32_t crowdSound = 0;
    int32_t commentary = 0;
    int32_t matchLength = 1;     // 0..3

    // The defaults for this machine (processor family and sound device).
    CMatchOptions& SetDefaults();
    // The defaults for a given machine; below family 5 is a slow machine.
    CMatchOptions& SetDefaults(int cpuFamily, bool soundAvailable);

    void GetSecondKeys(uint16_t* up, uint16_t* down, uint16_t* left, uint16_t* right,
                       uint16_t* fifth, uint16_t* sixth) const;

    // The 40-byte saved form. Decode never fails: a byte out of its field's
    // range leaves the field as it was, and a flag other than 1 reads as 0
    // (showPreMatch: any non-zero byte reads as 1).
    void Encode(uint8_t out[kSavedBytes]) const;
    void Decode(const uint8_t in[kSavedBytes]);

    // The saved form on a data file. Save: 0 when the writer is not open, or
    // after a short write with the file put back where the record began; else
    // 1. Load: 0 when the reader is not open or fewer than 40 bytes are left
    // (nothing read), else 1.
    int Save(CDataWriter& writer) const;
    int Load(CDataReader& reader);
    // The 40 bytes' field list (match_options.cpp).
    static void Fields(CFieldReader& v, CMatchOptions& o);
    static void Fields(CFieldWriter& v, const CMatchOptions& o);

    // Ticks of the 3D match's half for matchLength 0..3.
    static int32_t HalfTicks(int32_t matchLength);
};

// What the defaults ask of the machine. Tests and the platform may replace them.
using MatchOptionsQuery = int (*)();
void SetMatchOptionsMachine(MatchOptionsQuery cpuFamily, MatchOptionsQuery soundAvailable);
// Whether the machine has a sound device, as the defaults ask it.
bool IsMatchSoundAvailable();
