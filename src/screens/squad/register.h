#pragma once
// The squad, line-up and markings screens, and the match options pop-up.
void RegisterSquadScreens();
