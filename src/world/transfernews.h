#pragma once
#include <cstdint>

#include "world/news.h"

// Every news item of the player and squad rules goes through here; this
// week's list is made on first use.
CNewsItem* WriteNews(int competition, int kind, uint32_t club, uint32_t secondClub, uint32_t player,
                     float fee, uint16_t firstValue, uint16_t secondValue);
