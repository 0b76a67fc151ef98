/*
 * Records the week's transfers, injuries and bans as ids and numbers, and turns them into English
 * sentences on request. New items go to the list from NewsThisWeek, and RotateNews later hands
 * that list on as last week's. A caller can count the items that pass a filter and then fetch them
 * by position; both walk the list in the same order, so the positions agree while the list is
 * unchanged. Names are looked up when a text is made, so it shows them as they are at that moment.
 */
#include "world/news.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "frame/datafile.h"
#include "core/exception.h"
#include "frame/format.h"
#include "world/competitionlink.h"
#include "world/contract.h"
#include "world/gameglobals.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

std::unique_ptr<CNewsList> g_newsThisWeek;
std::unique_ptr<CNewsList> g_newsLastWeek;

namespace {

// An unknown player or one without a short name gives an empty text, so the formatters do not pass
// a null to %s.
const char* PlayerName(uint32_t id) {
    const CPlayer* p = g_playerIndex.GetPlayer(id);
    return p && p->shortName ? p->shortName : "";
}

const char* InjuryName(uint16_t kind) {
    CInjury injury;
    // The injury's kind is one byte. Without the cap, 300 would wrap to 44 and name a different
    // injury.
    injury.kind = static_cast<uint8_t>(kind > 255 ? 255 : kind);
    return injury.GetName();
}

// The name of the club that sold a player: a club the game does not model is
// named in the player's own record.
const char* SellerName(const CNewsItem& item) {
    if (item.secondClub == kTeamOutside) {
        const CPlayer* p = g_playerIndex.GetPlayer(item.player);
        return p && p->outsideClubName ? p->outsideClubName : "";
    }
    return g_world.GetTeamName(item.secondClub);
}

char* FormatTransfer(const CNewsItem& item, char* buffer, size_t size) {
    // Picks one of three wordings. A fee below 1,000,000, or a second club above kTeamOutside,
    // forces the one that mentions neither fee nor seller. Otherwise week and player id decide:
    // week 10 and player 25 give 35 % 3 = 2, the wording with the seller. Nothing is stored, so an
    // item keeps its wording within a week but may change it in the next.
    const uint32_t w = (item.fee < 1000000.0f || item.secondClub > kTeamOutside)
                           ? 1u
                           : (static_cast<uint32_t>(g_weekOfSeason) + item.player) % 3u;
    const char* p = PlayerName(item.player);
    const char* c = g_world.GetTeamName(item.club);
    const unsigned s = item.firstValue;
    // A contract of 0 seasons is also worded as one season.
    const bool one = s < 2;
    if (w == 0) {
        char money[256];
        FormatMoney(money, item.fee);
        if (one) std::snprintf(buffer, size, "%s%s has signed %s for one season for %s.", "", c, p, money);
        else std::snprintf(buffer, size, "%s%s has signed %s for %u seasons for %s.", "", c, p, s, money);
    } else if (w == 1) {
        if (one) std::snprintf(buffer, size, "%s signs for %s%s for one season.", p, "", c);
        else std::snprintf(buffer, size, "%s signs for %s%s for %u seasons.", p, "", c, s);
    } else {
        const char* seller = SellerName(item);
        if (one) std::snprintf(buffer, size, "%s, from %s, joins %s%s for one season.", p, seller, "", c);
        else std::snprintf(buffer, size, "%s, from %s, joins %s%s for %u seasons.", p, seller, "", c, s);
    }
    return buffer;
}

}  // namespace

// The kind of an empty slot, -1, falls in no group. Of the kinds 0 to 6 only kTransfer has a text
// in the formatters.
bool CNewsItem::IsInGroup(int32_t kind, int group) {
    switch (group) {
        case kTransfers: return kind >= 0 && kind <= 6;
        case kInjuries: return kind == 7 || kind == 8;
        case kBans: return kind >= 9 && kind <= 12;
        default: return false;
    }
}

// A filter of 0 lets every club through, so club id 0 cannot be asked for by itself. The result is
// exactly 0 or 1 because the counting methods add it up.
int CNewsItem::MatchesKind(int group, uint32_t clubFilter, uint32_t secondClubFilter) const {
    if (!IsInGroup(kind, group)) return 0;
    if (secondClubFilter != 0 && secondClubFilter != secondClub) return 0;
    if (clubFilter != 0 && clubFilter != club) return 0;
    return 1;
}

int CNewsItem::MatchesInCompetition(int group, int32_t comp, int competitionGroup, uint32_t clubFilter,
                                    uint32_t secondClubFilter) const {
    // The plain comparisons come first, so the competition is asked only about items that pass
    // them. The group test looks at the item's club, not its second club.
    if (!MatchesKind(group, clubFilter, secondClubFilter) || competition != comp) return 0;
    return WorldCompetitions().IsTeamInGroup(comp, competitionGroup, static_cast<int>(club)) ? 1 : 0;
}

char* CNewsItem::FormatShort(char* buffer, size_t size) const {
    if (!buffer || !size) return buffer;
    // A kind without a text leaves the buffer as an empty string.
    buffer[0] = 0;
    const unsigned n = secondValue;
    switch (kind) {
        case kTransfer: return FormatTransfer(*this, buffer, size);
        case kMatchInjury:
        case kTrainingInjury:
            std::snprintf(buffer, size, "%s, (%s), is out for %u week%s with a %s.", PlayerName(player),
                          g_world.GetTeamName(club), n, n > 1 ? "s" : "", InjuryName(firstValue));
            break;
        case kSentOffBan:
        case kSentOffBanB:
            std::snprintf(buffer, size, "%s, (%s), %u match ban for being sent off.", PlayerName(player),
                          g_world.GetTeamName(club), n);
            break;
        case kBookingsBan:
        case kDisciplinaryBan:
            std::snprintf(buffer, size, "%s, (%s), %u match ban for acumulation of bookings.", PlayerName(player),
                          g_world.GetTeamName(club), n);
            break;
        default: break;
    }
    return buffer;
}

char* CNewsItem::FormatLong(char* buffer, size_t size) const {
    if (!buffer || !size) return buffer;
    buffer[0] = 0;
    const unsigned n = secondValue;
    const char* p = PlayerName(player);
    switch (kind) {
        case kTransfer: return FormatTransfer(*this, buffer, size);
        case kMatchInjury:
        case kTrainingInjury: {
            // The wording varies with week and player as for transfers, but "badly injured" is
            // kept for 8 weeks or more. Week 4 and player 10 give 14 % 3 = 2; with 5 weeks out
            // that becomes 1, the wording that does not name the injury.
            uint32_t v = (static_cast<uint32_t>(g_weekOfSeason) + player) % 3u;
            if (v == 2 && n < 8) v = 1;
            if (v == 0) {
                if (n > 1) std::snprintf(buffer, size, "%s will be out for the next %u weeks with a %s.", p, n,
                                         InjuryName(firstValue));
                else std::snprintf(buffer, size, "%s will be out for one week with a %s.", p, InjuryName(firstValue));
            } else if (v == 1) {
                if (n >= 2) std::snprintf(buffer, size, "%s has an injury and will be out for the next %u weeks.", p, n);
                else std::snprintf(buffer, size, "%s has an injury and will be out for the next week.", p);
            } else {
                std::snprintf(buffer, size, "%s is badly injured: he will be out for %u weeks with a %s.", p, n,
                              InjuryName(firstValue));
            }
            break;
        }
        case kSentOffBan:
        case kSentOffBanB: std::snprintf(buffer, size, "%s is banned for being sent off.", p); break;
        case kBookingsBan:
        case kDisciplinaryBan: std::snprintf(buffer, size, "%s is banned for acumulation of bookings.", p); break;
        default: break;
    }
    return buffer;
}

void CNewsList::Clear() {
    // Every slot goes back to kind -1, not only those below count.
    for (CNewsItem& item : items) item = CNewsItem{};
    count = 0;
}

CNewsItem* CNewsList::Add(int32_t competition, int32_t kind, uint32_t club, uint32_t secondClub, uint32_t player,
                          float fee, uint16_t firstValue, uint16_t secondValue) {
    // At 128 items the newest 127 move down one slot and the new item takes slot 127. Pointers
    // obtained earlier then refer to the following item, so they should not be held across an Add.
    if (count >= kCapacity) {
        count = kCapacity - 1;
        std::memmove(&items[0], &items[1], sizeof(CNewsItem) * count);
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

uint32_t CNewsList::CountMatching(int group, uint32_t clubFilter, uint32_t secondClubFilter) const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < count; ++i) n += items[i].MatchesKind(group, clubFilter, secondClubFilter);
    return n;
}

// Counts n down from 0-based, so n = 2 passes over two matches and returns the third. Null means
// there are fewer matches than that.
const CNewsItem* CNewsList::GetNthMatching(int group, uint32_t clubFilter, uint32_t secondClubFilter,
                                           uint32_t n) const {
    for (uint32_t i = 0; i < count; ++i)
        if (items[i].MatchesKind(group, clubFilter, secondClubFilter) && n-- == 0) return &items[i];
    return nullptr;
}

uint32_t CNewsList::CountMatchingInCompetition(int group, int32_t competition, int competitionGroup,
                                               uint32_t clubFilter, uint32_t secondClubFilter) const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < count; ++i)
        n += items[i].MatchesInCompetition(group, competition, competitionGroup, clubFilter, secondClubFilter);
    return n;
}

// The match must be tested before n--: the && then lowers n for matching items only.
const CNewsItem* CNewsList::GetNthMatchingInCompetition(int group, int32_t competition, int competitionGroup,
                                                        uint32_t clubFilter, uint32_t secondClubFilter,
                                                        uint32_t n) const {
    for (uint32_t i = 0; i < count; ++i)
        if (items[i].MatchesInCompetition(group, competition, competitionGroup, clubFilter, secondClubFilter) &&
            n-- == 0)
            return &items[i];
    return nullptr;
}

int CNewsList::SaveToGame(CDataWriter& w) const { return WriteFields(w, *this); }

int CNewsList::LoadFromGame(CDataReader& r) {
    // Clearing first means that failed or short data leaves an empty list, since reading sets
    // count only at the end and only on success.
    Clear();
    if (!r.IsOpen() || r.Remaining() < 1) return 0;
    return ReadFields(r, *this);
}

CNewsList& NewsThisWeek() {
    // Made on first use, which also covers a call after FreeNews.
    if (!g_newsThisWeek) g_newsThisWeek = std::make_unique<CNewsList>();
    return *g_newsThisWeek;
}

void RotateNews() {
    // The new list is made before the others are touched, so a failed allocation leaves both weeks
    // as they were. The move then destroys the old last week; if this week had no list, last week
    // ends up null.
    auto fresh = std::make_unique<CNewsList>();
    g_newsLastWeek = std::move(g_newsThisWeek);
    g_newsThisWeek = std::move(fresh);
}

void FreeNews() {
    g_newsLastWeek.reset();
    g_newsThisWeek.reset();
}
