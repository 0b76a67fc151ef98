#pragma once
// FFmpeg's libraries for the video clips: opened with the first clip, never
// at start, so the headless tools and a game that shows no clip never map
// them. Without them every clip is skipped, as a missing clip file is.
#include <string>
#include <vector>

// Opens the libraries at the first call; false (and one log line naming the
// library) when one is missing or of a version the game was not built for.
bool VideoLibrariesAvailable();
// The file names tried for every library in place of the installed ones,
// for tests; empty restores them. The next clip looks them up anew.
void SetVideoLibraryNames(std::vector<std::string> names);
