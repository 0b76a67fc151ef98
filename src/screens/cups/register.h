#pragma once
// The cup views' registrations with the results browser: the knockout cups,
// the one-match cups and the divisions' play-offs.
void RegisterCupsScreens();
