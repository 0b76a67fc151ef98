#pragma once
// The start menu, the game set-up screens and the manager menu into the
// screen factory; the full option bar into every game screen.
void RegisterMenusScreens();
