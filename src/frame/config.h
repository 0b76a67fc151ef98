#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The user's settings kept between runs in "MELDRIX.INI" (in the user
// folder, read and written through the data reader and writer): lines of a key, a colon, a blank and a value, each ending in CR LF.
struct CConfig {
    bool musicOn = true;          // "MUSIC": the jukebox's enabled flag
    uint16_t musicVolume = 100;   // "MUSIC VOLUME": 0..100
    bool soundOn = true;          // "SOUND": the effects of controls and screens
    uint8_t effectsVolume = 100;  // "SOUND VOLUME": 0..100
    bool transitionsOn = true;    // "TRANSITIONS": screen transitions and fades
    // "FULL SCREEN": read into the start mode; written from the mode the
    // display is in at the end.
    bool fullScreen = false;
    int32_t windowX = 44;         // "SCREEN POSITION": each 0..1999 when read
    int32_t windowY = 44;

    bool operator==(const CConfig&) const = default;
};

constexpr const char kConfigFileName[] = "MELDRIX.INI";

// Applies every key found in the bytes to the settings, in file order (a key
// given twice: the last one wins). Keys are matched without regard to case;
// unknown keys, values out of range and lines without a colon are passed
// over. Any bytes are safe.
void ParseConfig(const uint8_t* data, size_t size, CConfig& config);
// The exact bytes of the file for these settings, seven lines in fixed order.
std::string FormatConfig(const CConfig& config);
// The settings when there is no readable file: full screen; on a slow
// processor (family below 4, or 4 with a model below 8) also no transitions
// and no music.
void ApplyMissingConfigDefaults(CConfig& config, int processorFamily, int processorModel);

// Reads the file into the settings; when it is missing or cannot be read (an
// empty file cannot be loaded either) the missing-file defaults are applied
// to the settings instead. True when the file was read.
bool LoadConfigFile(CConfig& config);
// Writes the file anew; false when it cannot be written (the game does not
// report that).
bool SaveConfigFile(const CConfig& config);
