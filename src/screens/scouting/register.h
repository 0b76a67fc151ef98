#pragma once
// The scouting screens of the navigator's table: the scout's searches and
// the youth team.
void RegisterScoutingScreens();
