/*
 * Carries out a club's scouting orders. Tick counts weeksLeft down and starts Run at 0; Run reads
 * the scout's level afresh and fills found with player ids, which GetFoundPlayer turns back into
 * records and Prune thins out as players come to the club. The transfer search scans the player
 * index and reports a number that grows with the scout's level, while the youth search walks the
 * youth pool and reports one player at most. A weeksLeft of 0 means the results are in, and kIdle
 * that no search is under way.
 */
#include "world/scoutsearch.h"

#include <vector>

#include "frame/match_random.h"
#include "platform/rand.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/staff.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// The last id of a player index reset to its default 40000 slots; it also fits the 16-bit ids kept
// in found.
constexpr uint32_t kLastScannedId = 39999;

const char* const kAgeBands[5] = {"17-22", "23-26", "27-30", "31-33", "+33"};
const char* const kQualityBands[7] = {"50-65", "66-70", "71-75", "76-80", "81-85", "86-90", "+90"};
const char* const kPositions[4] = {"GOALKEEPER", "DEFENDER", "MIDFIELDER", "FORWARD"};
const char* const kRoles[18] = {"KEEPER",          "RIGHT BACK",      "LEFT BACK",    "SWEEPER",
                                "INS. CENT. LEFT", "INS. CENT. RIGHT", "RIGHT MID.",   "INSIDE RIGHT",
                                "CENTRE FORWARD",  "CENTRAL MID.",    "LEFT MID.",    "RIGHT WINGER",
                                "CENTRAL STRIKER", "LEFT WINGER",     "DEF. MIDFIELDER", "RIGHT FORWARD",
                                "LEFT FORWARD",    "INSIDE LEFT"};
const char* const kPriceBands[10] = {"10 - 75 K.",       "80 - 125 K.",      "130 - 250 K.",     "250 - 500 K.",
                                     "500 - 1,500 K.",   "1,500 - 3,000 K.", "3,000 - 5,000 K.", "5,000 - 7,500 K.",
                                     "7,500 - 10,000 K.", "+ 10,000 K."};

// Lower bounds of each band; a band ends where the next begins.
constexpr int kAgeFrom[5] = {17, 23, 27, 31, 34};
constexpr int kQualityFrom[7] = {50, 66, 71, 76, 81, 86, 91};
// In whole millions of the contract's clubFee, where one million stands for about 5 K. on the
// labels: 16 is 80 K. and 26 is 130 K. The bounds and kPriceBands must keep the same order.
constexpr int64_t kPriceFrom[10] = {2, 16, 26, 51, 101, 301, 601, 1001, 1501, 2001};

// Searches from the highest band down, so the bounds must ascend. Age 25 fails 34, 31 and 27,
// passes 23 and gets band 1. The last band has no upper end, and a value below the first bound
// gets 255, which equals no band that can be chosen.
template <size_t N, class T>
uint8_t BandOf(const T (&from)[N], T value) {
    if (value < from[0]) return 255;
    for (size_t i = N; i-- > 0;)
        if (value >= from[i]) return uint8_t(i);
    return 255;
}

// An unset choice of 255 lies past the end of the tables and so shows as empty text.
template <size_t N>
const char* Entry(const char* const (&table)[N], uint32_t n) {
    return n < N ? table[n] : "";
}

// A club that cannot be had or a post with nobody in it counts as level 0.
uint8_t StaffLevel(uint16_t club, uint32_t category) {
    CTeam* team = g_world.GetTeam(club);
    const CStaff* s = team ? team->GetStaff(category) : nullptr;
    return s ? s->level : 0;
}

}  // namespace

const char* ScoutAgeBandName(uint32_t n) { return Entry(kAgeBands, n); }
const char* ScoutQualityBandName(uint32_t n) { return Entry(kQualityBands, n); }
const char* ScoutPositionName(uint32_t n) { return Entry(kPositions, n); }
const char* ScoutRoleName(uint32_t n) { return Entry(kRoles, n); }
const char* ScoutPriceBandName(uint32_t n) { return Entry(kPriceBands, n); }

uint8_t ScoutAgeBandOf(int age) { return BandOf(kAgeFrom, age); }
uint8_t ScoutQualityBandOf(int meanOfBars) { return BandOf(kQualityFrom, meanOfBars); }
uint8_t ScoutPriceBandOf(float value) {
    // Whole millions, truncated toward zero.
    const double millions = double(value) * 0.000001;
    // Casting a double outside the int64_t range is undefined, so such values are settled first: a
    // huge positive one goes to the top band, a huge negative one or a NaN to 255.
    if (!(millions > -9.2e18 && millions < 9.2e18)) return millions > 0 ? 9 : 255;
    // A value of 26,900,000 is cut to 26 and falls in band 2; 1,900,000 is cut to 1, below the
    // first bound, and gives 255.
    return BandOf(kPriceFrom, int64_t(millions));
}

// ---------------------------------------------------------------- base

void CScoutSearch::Reset() {
    weeksLeft = kIdle;
    scoutLevel = 0;
    found.Free();
}

// Copies the shared part only; the filters of the transfer and youth searches are not touched
// here.
void CScoutSearch::CopyFrom(const CScoutSearch& other) {
    if (this == &other) return;
    clubId = other.clubId;
    scoutLevel = other.scoutLevel;
    weeksLeft = other.weeksLeft;
    found.CopyFrom(other.found);
}

// A search set to 3 runs on the third call. Later calls do nothing, so the results stay until the
// search is reset or set again.
void CScoutSearch::Tick() {
    if (weeksLeft == kIdle || weeksLeft == 0) return;
    if (--weeksLeft == 0) Run();
}

// Works on finished searches only. Drops ids without a record and players who are at the club,
// under contract to it or signed to it for their next contract; the rest keep their order.
void CScoutSearch::Prune() {
    if (weeksLeft != 0) return;
    CDynArray<uint16_t> kept;
    for (int32_t i = 0; i < found.count; ++i) {
        const CPlayer* p = g_playerIndex.GetPlayer(found.data[i]);
        if (!p || p->club == clubId || p->contract.club == clubId) continue;
        if (p->nextContract && p->nextContract->club == clubId) continue;
        *kept.AddSlot() = found.data[i];
    }
    found = std::move(kept);
}

CPlayer* CScoutSearch::GetFoundPlayer(uint32_t n) const {
    // found holds ids, not pointers, so a player whose slot has since been emptied gives null.
    if (n >= uint32_t(found.count) || found.data[n] >= g_playerIndex.slotCount) return nullptr;
    return g_playerIndex.GetPlayer(found.data[n]);
}

// ---------------------------------------------------------------- transfer market

void CTransferScoutSearch::Clear() {
    Reset();
    // 255 switches a filter off, but the flags below start at 0, so a cleared search matches
    // nobody until a division or another group of players is chosen.
    ageBand = qualityBand = positionGroup = priceBand = role = 255;
    reserved = 0;
    for (auto& d : divisions) d = 0;
    euPlayers = nonEuPlayers = withoutTeam = 0;
}

// A band past its table becomes 255, which drops that filter instead of moving it to the nearest
// band: a role of 18 means every role. Flags become 0 or 1.
void CTransferScoutSearch::Sanitise() {
    auto band = [](uint8_t& b, uint8_t highest) {
        if (b > highest) b = 255;
    };
    band(ageBand, 4);
    band(qualityBand, 6);
    band(positionGroup, 3);
    band(priceBand, 9);
    band(role, 17);
    reserved = reserved != 0;
    for (auto& d : divisions) d = d != 0;
    euPlayers = euPlayers != 0;
    nonEuPlayers = nonEuPlayers != 0;
    withoutTeam = withoutTeam != 0;
}

void CTransferScoutSearch::UpdateScoutLevel() { scoutLevel = StaffLevel(clubId, kStaffScout); }

// Every filter that is set must pass; then a single flag decides, chosen by where the player's
// contract lies: free agents, divisions 0 to 3, or else his nationality.
int CTransferScoutSearch::Matches(const CPlayer& p) const {
    if (p.club == clubId || p.contract.club == clubId || p.club >= kTeamYouth) return 0;
    const CTeam* holder = g_world.GetTeam(p.contract.club);
    if (ageBand != 255 && ScoutAgeBandOf(p.GetAge()) != ageBand) return 0;
    if (positionGroup != 255 && p.positionGroup != positionGroup) return 0;
    if (role != 255) {
        bool any = false;
        for (uint8_t r : p.roles) any = any || r == role;
        if (!any) return 0;
    }
    if (qualityBand != 255 && ScoutQualityBandOf(p.GetQualityLevel()) != qualityBand) return 0;
    if (priceBand != 255 && ScoutPriceBandOf(p.contract.clubFee) != priceBand) return 0;
    if (p.contract.club == kTeamFreeAgents) return withoutTeam;
    // A contract club the world cannot load is judged by the nationality.
    if (holder && holder->competition <= 3) return divisions[holder->competition];
    return IsEuCountry(p.nationality) ? euPlayers : nonEuPlayers;
}

void CTransferScoutSearch::Run() {
    if (weeksLeft != 0) return;
    UpdateScoutLevel();
    std::vector<uint16_t> candidates;
    candidates.reserve(g_playerIndex.CountPlayers());
    for (uint32_t id = 1; id <= kLastScannedId && id < g_playerIndex.slotCount; ++id) {
        const CPlayer* p = g_playerIndex.GetPlayer(id);
        if (p && Matches(*p)) candidates.push_back(uint16_t(id));
    }
    // Level 0 still reports up to 10 players, level 3 up to 25.
    const uint32_t most = (uint32_t(scoutLevel) + 2) * 5;
    const uint32_t n = uint32_t(candidates.size());
    found.Free();
    if (n <= most) {
        if (n) found.Append(candidates.data(), int32_t(n));
        return;
    }
    // A random choice of as many as the scout can report, in the order drawn.
    std::vector<uint8_t> taken(n, 0);
    found.SetSize(int32_t(most));
    for (uint32_t k = 0; k < most;) {
        const uint32_t r = uint32_t(MatchRandom());
        // With 100 candidates a draw of 16384 gives index 50. An index out of range or already
        // taken is drawn again without advancing k; as n is above most, untaken candidates remain.
        const uint32_t index = n < 32768 ? (n * r) / 32768 : (r * (n / 256)) / 128;
        if (index >= n || taken[index]) continue;
        taken[index] = 1;
        found.data[k++] = candidates[index];
    }
}

// ---------------------------------------------------------------- youth pool

void CYouthScoutSearch::Clear() {
    Reset();
    for (auto& c : capabilities) c = 0;
}

void CYouthScoutSearch::UpdateScoutLevel() { scoutLevel = StaffLevel(clubId, kStaffYouthScout); }

// One chosen skill of 80 or more is enough, unlike the transfer filters, which must all pass. With
// no capability chosen nobody matches.
int CYouthScoutSearch::Matches(const CPlayer& p) const {
    if (p.club != kTeamYouth) return 0;
    // The skills as the database gave them, in the order of the capabilities.
    static constexpr int kSkill[6] = {4, 7, 5, 8, 6, 9};  // indexes of base[]
    for (int i = 0; i < 6; ++i)
        if (capabilities[i] && p.base[kSkill[i]] > 79) return 1;
    return 0;
}

void CYouthScoutSearch::Run() {
    if (weeksLeft != 0) return;
    UpdateScoutLevel();
    // Emptied before the pool is looked up, so a missing pool or a search without hits leaves no
    // old result behind.
    found.Free();
    CTeam* pool = g_world.GetTeam(kTeamYouth);
    if (!pool) return;
    std::vector<uint16_t> hits;
    for (const CPlayer* p = pool->squad; p; p = p->next)
        if (Matches(*p)) hits.push_back(p->id);
    // The draw below needs at least one hit to index.
    if (hits.empty()) return;
    *found.AddSlot() = hits[RandomBelow(uint32_t(hits.size()))];
}
