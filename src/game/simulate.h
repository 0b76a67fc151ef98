#pragma once
#include <cstdint>
#include <cstdio>

#include "frame/date.h"

// A headless run: seasons of a new or a loaded game without screens, every
// club managed by the computer.
struct CSimulation {
    // Season ends to reach, counted from the game's first season (a loaded
    // game has played those before its date already).
    int seasons = 1;
    uint32_t seed = 1997;
    // A loaded game without a seed of its own takes the one its save names.
    bool seedGiven = true;
    // Saves on this day to this slot (0..9), inside the day's pass just
    // before competition 13 runs, as a manager's turn would, and plays on.
    CDate saveAt;
    int saveSlot = -1;
    // Plays on from this slot (0..9) in place of a new game.
    int loadSlot = -1;
};

// Plays the seasons and prints, at each season's end, every division's final
// table, the play-off winners and the clubs that go up and down. Answers 0
// when the seasons were played.
//
// Right after its save the run takes the state a load gives the same game,
// so that a run from the slot continues alike: both generators reseeded
// from (seed, date), the transfer list in the order the clubs list their
// players, and the day marked as a loaded one.
int SimulateSeasons(const CSimulation& run, FILE* out);
int SimulateSeasons(int seasons, uint32_t seed, FILE* out);

// The save name a headless save carries, and the seed read back from it
// (false when the name is not one of ours).
void FormatSimulationSaveName(uint32_t seed, char* buffer, size_t size);
bool ParseSimulationSaveName(const char* name, uint32_t& seed);
