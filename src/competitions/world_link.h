#pragma once
#include "world/competitionlink.h"

// The world's questions answered by the competition registry. The game
// installs it at start-up: SetDefaultWorldCompetitionLink(GetRegistryWorldLink()).
CWorldCompetitionLink* GetRegistryWorldLink();
