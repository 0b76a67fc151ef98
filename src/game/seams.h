#pragma once
// Every link through which a lower floor asks a higher one, installed in one
// place. main calls it first thing, before any screen can load a game; so
// do the other programs and the test programs at their start. A link with
// nothing behind it yet (no main window, no game) answers as none.
//
// A test that swaps a link for a fake calls it again to put the game's back.
void InstallSeams();
