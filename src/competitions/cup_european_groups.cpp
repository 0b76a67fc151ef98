// The European Cup's group stage: the draw that keeps compatriots apart and
// at most two seeded clubs in a group, the match days, the group tables, and
// the six winners and two best runners-up who go on.
#include <memory>
#include <vector>

#include "competitions/cup_european_cup.h"
#include "competitions/standings.h"
#include "frame/log.h"
#include "platform/rand.h"

namespace {
// Slots of the home club and the visitors on each match day, two matches a day.
constexpr int kFixtures[6][2][2] = {{{1, 2}, {3, 0}}, {{0, 1}, {2, 3}}, {{1, 3}, {2, 0}},
                                    {{3, 1}, {0, 2}}, {{0, 3}, {2, 1}}, {{1, 0}, {3, 2}}};
// Whole draws tried before the clubs are placed by search.
constexpr int kMaxGroupDraws = 50;
// Steps of that search before any group with room will do.
constexpr long kMaxSearchSteps = 200000;

// The sum and the wording of the message below are separate literals, so a change to the prize
// needs both edited.
constexpr int32_t kQuarterFinalPrize = 300000000;
const char* const kQuarterFinalMessage =
    "Your team receives \xA3" "1.5 million from UEFA for your qualification\nto the quarter finals of this competition.";
}  // namespace

// roundTeams[2] and drawNumbers run in parallel: the club in slot i has drawNumbers[i]. An empty
// slot is 0, so team 0 is refused rather than matched to one, and it gets the same answer 0 as a
// club that is not in the group stage.
uint16_t CEuropeanCup::DrawNumberOf(int team) const {
    for (int i = 0; i < roundTeams[2].count && i < drawNumbers.count; ++i)
        if (team && roundTeams[2].data[i] == team) return uint16_t(drawNumbers.data[i]);
    return 0;
}

int CEuropeanCup::GroupOf(int team) const {
    if (!team) return -1;
    for (int g = 0; g < kGroups; ++g)
        for (int16_t t : groups[g])
            if (t == team) return g;
    return -1;
}

// Three stages, each starting from empty groups: up to 50 complete random draws, then a bounded
// backtracking search, then a placement that may break the rules. The caller orders the clubs with
// the hardest to place first, which keeps dead ends rare in all three.
void CEuropeanCup::PlaceGroups(const int16_t* order, int n) {
    std::vector<int> country(static_cast<size_t>(n));
    std::vector<bool> seeded(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        country[size_t(i)] = complink::TeamCountry(order[i]);
        // The league champion is seeded without being in groupStageClubs, so both tests are needed
        // here and in accepts.
        seeded[size_t(i)] = groupStageClubs.Contains(order[i]) || order[i] == leagueChampion;
    }
    // Groups fill from slot 0 without gaps, so the first zero is both the number of clubs in the
    // group and the next free slot; 4 means full.
    auto fill = [&](int g) {
        int k = 0;
        while (k < kGroupSize && groups[g][k]) ++k;
        return k;
    };
    // A group refuses a club when it is full, when it holds a compatriot, or when the club is
    // seeded and two seeded clubs are there already. An unseeded club may still join two seeded
    // ones.
    auto accepts = [&](int g, int i) {
        if (fill(g) >= kGroupSize) return false;
        int seeds = 0;
        for (int16_t t : groups[g]) {
            if (!t) continue;
            const int c = complink::TeamCountry(t);
            // A negative country counts as unknown and clashes with nobody.
            if (country[size_t(i)] >= 0 && c == country[size_t(i)]) return false;
            seeds += groupStageClubs.Contains(t) || t == leagueChampion;
        }
        return !(seeded[size_t(i)] && seeds >= 2);
    };
    auto put = [&](int g, int i) { groups[g][fill(g)] = order[i]; };
    auto clear = [&] {
        for (auto& g : groups)
            for (int16_t& t : g) t = 0;
    };

    // The draw: a group at random for each club, drawn again while it refuses.
    for (int attempt = 0; attempt < kMaxGroupDraws; ++attempt) {
        clear();
        bool placedAll = true;
        for (int i = 0; i < n && placedAll; ++i) {
            int g = -1;
            // A club that finds no group within the allowed misses ends the whole attempt, with no
            // stepping back. This happens, for example, when the only group with room left holds a
            // compatriot.
            for (int tries = 0; tries < euro::kMaxDrawMisses && g < 0; ++tries) {
                const int c = plat::RandBelow(kGroups);
                if (accepts(c, i)) g = c;
            }
            if (g < 0) placedAll = false;
            else put(g, i);
        }
        if (placedAll) return;
    }
    // The draw kept meeting a dead end: a search for a valid placement.
    clear();
    // One budget shared by the whole recursion. Once it is spent, the next step at every pending
    // level also fails, so the search unwinds quickly instead of trying the remaining branches.
    long steps = 0;
        // Depth first: club i goes into each group that accepts it and the rest are tried behind
        // it. The lambda receives itself as self because it cannot name itself while it is being
        // defined.
        auto search = [&](auto& self, int i) -> bool {
        if (i == n) return true;
        bool triedEmpty = false;
        for (int g = 0; g < kGroups; ++g) {
            if (++steps > kMaxSearchSteps) return false;
            const bool empty = fill(g) == 0;
            if (empty && triedEmpty) continue;   // empty groups are all alike
            if (!accepts(g, i)) continue;
            triedEmpty = triedEmpty || empty;
            const int slot = fill(g);
            groups[g][slot] = order[i];
            if (self(self, i + 1)) return true;
            // The slot must be zero again before the next group is tried, as fill and accepts read
            // the groups directly.
            groups[g][slot] = 0;
        }
        return false;
    };
    if (search(search, 0)) return;
    // No valid placement: the rules give way, the fewest compatriots first.
    LogLine("%s: the groups cannot keep every rule; compatriots may meet.", GetName());
    clear();
    for (int i = 0; i < n; ++i) {
        // The first group that accepts the club wins. Otherwise it goes to the group with room and
        // the fewest compatriots, the lowest number on a tie; the limit on seeded clubs is not
        // weighed in that count.
        int best = -1, bestClash = 1 << 30;
        for (int g = 0; g < kGroups; ++g) {
            if (fill(g) >= kGroupSize) continue;
            if (accepts(g, i)) {
                best = g;
                break;
            }
            int clash = 0;
            for (int16_t t : groups[g]) clash += t && complink::TeamCountry(t) == country[size_t(i)];
            if (clash < bestClash) {
                bestClash = clash;
                best = g;
            }
        }
        if (best >= 0) put(best, i);
    }
}

// Runs once, on a day strictly after the second legs of the second round: the state and the empty
// first match both bar a second draw.
void CEuropeanCup::DrawGroups(const CDate& date) {
    if (state != kSecondRound || !Sized() || roundMatches[2].data[0].homeTeamId || !secondLegDates[1].IsBefore(date))
        return;
    CDynArray<int16_t>& slots = roundTeams[2];
    // Slots 0 to 15 hold the clubs from the second round, 16 to 22 the direct entrants and 23 the
    // league champion. A short entrant list leaves zeros, which never reach the order below.
    for (int i = 0; i < kGroupStageCount; ++i) slots.data[16 + i] = i < groupStageClubs.count ? groupStageClubs.data[i] : 0;
    slots.data[23] = leagueChampion;

    // A: the seeded clubs, then the sixteen from the second round.
    std::vector<int16_t> a;
    for (int16_t t : groupStageClubs) a.push_back(t);
    a.push_back(leagueChampion);
    for (int i = 0; i < 16; ++i) a.push_back(slots.data[i]);
    for (auto& g : groups)
        for (int16_t& t : g) t = 0;

    std::vector<int> country;
    for (int16_t t : a) country.push_back(t ? complink::TeamCountry(t) : -1);
    auto seeded = [&](int16_t t) { return t && (groupStageClubs.Contains(t) || t == leagueChampion); };
    std::vector<int16_t> order, b, c;
    std::vector<bool> taken(a.size(), false);
    // Clubs with a compatriot in the field go first, since each one placed closes a group to the
    // others. Seeded clubs without a compatriot follow, then everyone else. If three clubs share a
    // country and one is seeded, all three belong to the first part.
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || country[i] < 0) continue;
        for (size_t j = 0; j < a.size(); ++j)
            if (j != i && a[j] && country[j] == country[i]) {
                b.push_back(a[i]);
                taken[i] = true;
                break;
            }
    }
    for (size_t i = 0; i < a.size(); ++i)
        if (!taken[i] && seeded(a[i])) {
            c.push_back(a[i]);
            taken[i] = true;
        }
    order = b;
    order.insert(order.end(), c.begin(), c.end());
    for (size_t i = 0; i < a.size(); ++i)
        if (!taken[i] && a[i]) order.push_back(a[i]);
    PlaceGroups(order.data(), int(order.size()));

    for (int g = 0; g < kGroups; ++g)
        for (int d = 0; d < 6; ++d)
            for (int j = 0; j < 2; ++j) {
                // Twelve matches a group, two a day: group 2, day 3, second match is 24 + 6 + 1 =
                // 31, and the last index is 60 + 10 + 1 = 71. PlayGroupDay and MakeTable rely on
                // the same layout.
                CMatch& m = roundMatches[2].data[12 * g + 2 * d + j];
                // Days 4, 5 and 3 of the fixture table repeat days 0, 1 and 2 with the grounds
                // swapped, so each pair meets home and away.
                m.homeTeamId = uint16_t(groups[g][kFixtures[d][j][0]]);
                m.awayTeamId = uint16_t(groups[g][kFixtures[d][j][1]]);
                m.venueTeamId = m.homeTeamId;
                m.played = 0;
            }
    state = kGroupStage;
    euro::ShowDraw(id, GetName(), "1/8 Final", kGroups * kGroupSize, nullptr, nullptr, &groups[0][0]);
}

int CEuropeanCup::PlayGroupDay(int day) {
    for (int g = 0; g < kGroups; ++g)
        for (int j = 0; j < 2; ++j) {
            CMatch& m = roundMatches[2].data[12 * g + 2 * day + j];
            // Skipping played matches makes a repeated call for the same day harmless.
            if (m.played || !euro::IsPlayable(m)) continue;
            PlayEuropeanMatch(m, 0x80010u, day == 0);
        }
    // Day 5 is the last; the test can use kGroups because there are as many match days as groups.
    if (day == kGroups - 1) {
        bool finished = false;
        // A club already in the quarter-final list means the stage was closed before; closing it
        // again would repeat the notices and the prizes.
        for (int16_t t : roundTeams[3]) finished = finished || t;
        if (!finished) FinishGroupStage();
    }
    return 1;
}

namespace {
// Empty slots are left out, so the table may have fewer than four clubs, while its matches are
// still the group's fixed block of twelve.
std::unique_ptr<CGroupTable> MakeTable(CEuropeanCup& cup, int g) {
    std::vector<int16_t> clubs;
    std::vector<uint16_t> keys;
    for (int16_t t : cup.groups[g])
        if (t) {
            clubs.push_back(t);
            keys.push_back(cup.DrawNumberOf(t));
        }
    CMatch* matches[12];
    for (int i = 0; i < 12; ++i) matches[i] = &cup.roundMatches[2].data[12 * g + i];
    auto table = std::make_unique<CGroupTable>(uint16_t(clubs.size()), uint16_t(12));
    table->SetData(clubs.data(), keys.data(), matches);
    return table;
}
}  // namespace

void CEuropeanCup::GetGroupOrder(int group, int16_t out[kGroupSize]) {
    for (int i = 0; i < kGroupSize; ++i) out[i] = 0;
    // The match count is checked because MakeTable indexes that array without a test of its own.
    // On failure the caller gets the four zeros written above.
    if (group < 0 || group >= kGroups || roundMatches[2].count != kRoundMatches[2]) return;
    MakeTable(*this, group)->GetOrder(out);
}

// Winners take quarter-final slots 0 to 5 in group order and the two best runners-up slots 6 and
// 7. The tables stay alive for the whole method because the comparison of runners-up reads them.
void CEuropeanCup::FinishGroupStage() {
    std::unique_ptr<CGroupTable> tables[kGroups];
    int16_t order[kGroups][kGroupSize];
    for (int g = 0; g < kGroups; ++g) {
        tables[g] = MakeTable(*this, g);
        for (int16_t& t : order[g]) t = 0;
        tables[g]->GetOrder(order[g]);
        roundTeams[3].data[g] = order[g][0];
    }
    // The two best runners-up, each judged in its own group's table.
    auto ranksBefore = [&](int n, int gn, int k, int gk) {
        CGroupTable& a = *tables[gn];
        CGroupTable& b = *tables[gk];
        if (a.GetPoints(n) != b.GetPoints(k)) return a.GetPoints(n) > b.GetPoints(k);
        if (a.GetGoalDifference(n) != b.GetGoalDifference(k)) return a.GetGoalDifference(n) > b.GetGoalDifference(k);
        if (a.GetGoalsFor(n) != b.GetGoalsFor(k)) return a.GetGoalsFor(n) > b.GetGoalsFor(k);
        if (a.GetAwayGoals(n) != b.GetAwayGoals(k)) return a.GetAwayGoals(n) > b.GetAwayGoals(k);
        return (plat::Rand() & 1) == 1;
    };
    int kept[2] = {0, 0}, keptGroup[2] = {-1, -1};
    for (int g = 0; g < kGroups; ++g) {
        const int n = order[g][1];
        if (!n) continue;
        // Keeps the best two in one pass. Runners-up with 9, 12 and 10 points give {9}, then {12,
        // 9}, then {12, 10}: the 12 pushes the 9 down, the 10 replaces it.
        for (int p = 0; p < 2; ++p) {
            if (kept[p] && !ranksBefore(n, g, kept[p], keptGroup[p])) continue;
            if (p == 0) {
                kept[1] = kept[0];
                keptGroup[1] = keptGroup[0];
            }
            kept[p] = n;
            keptGroup[p] = g;
            break;
        }
    }
    roundTeams[3].data[6] = int16_t(kept[0]);
    roundTeams[3].data[7] = int16_t(kept[1]);

    for (int g = 0; g < kGroups; ++g)
        for (int16_t t : groups[g]) {
            if (!t) continue;
            bool through = false;
            for (int16_t q : roundTeams[3]) through = through || q == t;
            if (through)
                NotifyCupNextRound(uint16_t(t));
            else
                NotifyCupEliminated(uint16_t(t));
        }
    for (int16_t t : roundTeams[3]) euro::PayPrize(id, t, kQuarterFinalPrize, kQuarterFinalMessage);
}
