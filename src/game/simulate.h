#pragma once
#include <cstdint>
#include <cstdio>

// Plays seasons of a new game without screens and prints, at each season's
// end, every division's final table, the play-off winners and the clubs that
// go up and down. Answers 0 when the seasons were played.
int SimulateSeasons(int seasons, uint32_t seed, FILE* out);
