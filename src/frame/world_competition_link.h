#pragma once
// The world's questions to the competitions, answered by the registry.
void InstallWorldCompetitionLink();
