#pragma once
// The screen factory's table. Each screen folder registers the screens it
// makes under their ids (its Register...Screens function, called by the game
// at start-up and by the tests that need them); the main window's
// CreateScreen makes a screen through MakeFactoryScreen, opens and shows it.
#include <memory>

#include "core/memory.h"
#include "toolkit/gamescreen.h"

using ScreenMaker = std::unique_ptr<CGameScreen> (*)();

// A later registration of the same id replaces the earlier one.
void RegisterScreen(int id, ScreenMaker make);
bool IsRegisteredScreen(int id);
// A new screen object of the id, not yet opened; null when no folder made it.
std::unique_ptr<CGameScreen> MakeFactoryScreen(int id);
// Forgets every registration and every installed pop-up (the game state
// reset leaves them alone: they are the program's, not the game's).
void ClearScreenRegistry();

// The usual maker: a default-constructed screen of class T. A screen that
// cannot be allocated (or its members built) is the game's out of memory.
template <class T>
std::unique_ptr<CGameScreen> MakeScreenOf() {
    return OrOutOfMemory([] { return std::unique_ptr<CGameScreen>(std::make_unique<T>()); });
}
