#include "world/transfernews.h"

#include <cstring>
#include <new>

#include "frame/exception.h"

namespace {
CNewsList g_defaultThisWeek;
}

CNewsList* g_newsThisWeek = nullptr;
CNewsList* g_newsLastWeek = nullptr;

void CNewsList::Clear() {
    for (CNewsItem& item : items) item = CNewsItem{};
    count = 0;
}

CNewsItem* CNewsList::Add(int competition, int kind, uint32_t club, uint32_t secondClub, uint32_t player,
                          float fee, uint16_t firstValue, uint16_t secondValue) {
    if (count >= kSlots) {
        std::memmove(&items[0], &items[1], sizeof(CNewsItem) * (kSlots - 1));
        count = kSlots - 1;
    }
    CNewsItem& item = items[count++];
    item.kind = kind;
    item.date = g_currentDate;
    item.competition = competition;
    item.club = club;
    item.secondClub = secondClub;
    item.player = player;
    item.fee = fee;
    item.firstValue = firstValue;
    item.secondValue = secondValue;
    return &item;
}

CNewsItem* WriteNews(int competition, int kind, uint32_t club, uint32_t secondClub, uint32_t player, float fee,
                     uint16_t firstValue, uint16_t secondValue) {
    if (!g_newsThisWeek) g_newsThisWeek = &g_defaultThisWeek;
    return g_newsThisWeek->Add(competition, kind, club, secondClub, player, fee, firstValue, secondValue);
}
