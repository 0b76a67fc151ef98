#pragma once
#include <cstdint>

#include "frame/date.h"

// One remembered event: 3 transfer, 7 match injury, 8 training injury,
// 9..12 bans; -1 in an empty slot.
struct CNewsItem {
    int32_t kind = -1;
    CDate date;
    int32_t competition = -1;
    uint32_t club = 0;
    uint32_t secondClub = 0;
    uint32_t player = 0;
    uint16_t firstValue = 0;
    uint16_t secondValue = 0;
    float fee = 0;
};

// The week's items, oldest first; the oldest is dropped past 128.
class CNewsList {
public:
    static constexpr uint32_t kSlots = 128;
    CNewsItem items[kSlots];
    uint32_t count = 0;

    void Clear();
    CNewsItem* Add(int competition, int kind, uint32_t club, uint32_t secondClub, uint32_t player,
                   float fee, uint16_t firstValue, uint16_t secondValue);
};

extern CNewsList* g_newsThisWeek;
extern CNewsList* g_newsLastWeek;

// Every news item of the player and squad rules goes through here; this
// week's list is made on first use.
CNewsItem* WriteNews(int competition, int kind, uint32_t club, uint32_t secondClub, uint32_t player,
                     float fee, uint16_t firstValue, uint16_t secondValue);
