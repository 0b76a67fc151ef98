#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CModPlayer;

// Writing S3M modules: the demo music, test modules, and the canonical form
// a loaded module is saved back in.
struct S3MEvent {
    uint8_t channel = 0;
    bool hasNote = false;
    uint8_t note = 255;         // high nibble octave, low nibble semitone; 254 cut, 255 none
    uint8_t instrument = 0;
    bool hasVolume = false;
    uint8_t volume = 0;
    bool hasEffect = false;
    uint8_t effect = 0;         // 1 = A .. 20 = T
    uint8_t parameter = 0;
};

struct S3MSample {
    uint8_t type = 1;           // 1 sample, anything else empty
    std::string name;           // up to 27 characters
    std::string fileName;       // up to 12
    uint32_t c2spd = 8363;
    uint32_t loopBegin = 0, loopEnd = 0;
    uint8_t volume = 64;
    uint8_t flags = 0;          // bit 0 loop
    std::vector<uint8_t> data;  // 8-bit unsigned
};

struct S3MPattern {
    std::vector<S3MEvent> rows[64];
};

struct S3MSong {
    std::string title;
    uint8_t globalVolume = 64, speed = 6, tempo = 125, masterVolume = 0xB0;
    uint8_t channels[32];
    std::vector<uint8_t> orders;            // written as they stand
    std::vector<S3MSample> instruments;
    std::vector<S3MPattern> patterns;
    S3MSong();
};

std::vector<uint8_t> WriteS3M(const S3MSong& song);
// A note byte: octave and semitone 0..11.
inline uint8_t S3MNote(int octave, int semitone) { return uint8_t(octave << 4 | semitone); }
// The loaded tables of a player as a song (orders followed by two end
// markers), so that writing, loading and writing again gives the same bytes.
S3MSong SongFromPlayer(const CModPlayer& player);
// The events of one packed pattern (64 rows from its offset 2).
S3MPattern DecodePattern(const uint8_t* pattern);
