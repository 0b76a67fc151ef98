/*
 * Passes a news item's values unchanged to this week's list and returns its answer.
 */
#include "world/transfernews.h"

CNewsItem* WriteNews(int competition, int kind, uint32_t club, uint32_t secondClub, uint32_t player, float fee,
                     uint16_t firstValue, uint16_t secondValue) {
    return NewsThisWeek().Add(competition, kind, club, secondClub, player, fee, firstValue, secondValue);
}
