#pragma once
// Whether a competition's dates belong to one season of the game: every
// match day from 1 July of the season's first year up to 29 June of the
// next (the world's new season opens on 30 June, when the transfer market
// opens again), and the rounds in the order they are played. A division's
// play-offs not dated yet must have room to follow its last league match
// inside the season, laid as early as the division lays them.
#include <string>

#include "competitions/competition.h"

// The season that the registry's competitions are in now: the year of the
// earliest first date among them (a first date before July belongs to the
// season that started the year before); 0 when none has a date.
int RegistrySeason();
// Empty when c's dates fit the season that starts in July of season; else
// the first date that does not, and why ("the date of match 12 is
// 30/6/1998, after the season 1997/98").
std::string SeasonDateRefusal(CCompetition& c, int season);
