#pragma once
// The one reset of the game's state.
//
// ResetGameState() puts everything a game leaves behind back as a fresh
// program has it: no competitions, clubs, players, managers, news or staff
// market, the name and country lists unloaded, the calendar at 1 January 1997
// and week 0, no game loaded, the level settings off, no match being played,
// the player lists showing figures,
// both random generators at seed 1. It installs no link: the seams are the
// program's from its start (InstallSeams), and a link a test put over them
// is the test's to take back.
//
// The game calls it when a game is over (CGameWnd::FreeGame); every test
// fixture calls it in SetUp (or SetUpTestSuite for a world shared by its
// tests), and the test programs call it before every test suite.
void ResetGameState();
