#pragma once
// The match day's screens: the pre-match presentation, the highlights
// screen, the match report and the TV-rights notice.
void RegisterMatchdayScreens();
// Forgets what the match screens keep between their runs.
void ResetMatchdayScreens();
