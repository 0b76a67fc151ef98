#pragma once
// The season's days without screens: each day every competition's, the last
// competition first, as the game's calendar runs them (the league
// matches moved off the cups' ties as they become known).
#include "competitions/competition.h"
#include "frame/date.h"
#include "frame/screen_seam.h"

inline void PlayDay() {
    for (int id = kNumCompetitions - 1; id >= 0; --id) {
        SetCurrentCompetition(id);
        ProcessCompetitionDay(id, g_currentDate);
    }
    ClearCurrentCompetition();
    g_currentDate.NextDay();
}

// Whole days, headless.
inline void PlayDays(int days) {
    const int saved = g_interactive;
    g_interactive = 0;
    for (int d = 0; d < days; ++d) PlayDay();
    g_interactive = saved;
}
