// Squad numbers for a match day: the automatic line-up and bench, and the
// replacement of injured starters during a match.
#include <cstring>
#include <utility>

#include "match/match_record.h"
#include "world/player.h"
#include "world/playerlinks.h"
#include "world/team.h"

namespace {

// Alternates of the tactical positions 1..18, tried in order.
constexpr uint8_t kAlternates[19][3] = {
    {0, 0, 0},    {0, 0, 0},    {7, 6, 5},    {11, 5, 6},   {5, 6, 15},   {6, 4, 15},   {5, 4, 15},
    {8, 16, 2},   {7, 16, 10},  {12, 14, 13}, {15, 8, 18},  {3, 17, 18},  {16, 14, 9},  {16, 17, 12},
    {17, 12, 13}, {10, 8, 6},   {12, 7, 13},  {14, 13, 11}, {11, 17, 10},
};

// Position group searched for each bench place from 12.
int BenchGroup(int place) {
    // Places 12, 13 and those from 19 up fall to the default, group 1.
    switch (place) {
        case 14: case 18: return 2;
        case 15: case 16: return 3;
        case 17: return 0;
        default: return 1;
    }
}

int IsNonEU(const CPlayer* p) { return p->IsNonEu(); }

int Fitness(const CPlayer* p) { return p->freshness * p->GetOverall(); }

// The fittest unplaced player (squad number 99) the test accepts; the last of
// equals wins.
template <class Accept>
CPlayer* FittestSpare(CPlayer* squad, Accept accept) {
    // Starting at -1 lets a player whose value is 0 still be picked. Callers must have set free
    // players to 99 beforehand, since other numbers are skipped here.
    CPlayer* best = nullptr;
    int bestValue = -1;
    for (CPlayer* p = squad; p; p = p->next) {
        if (p->squadNumber != 99 || !accept(p)) continue;
        const int v = Fitness(p);
        if (v >= bestValue) {
            bestValue = v;
            best = p;
        }
    }
    return best;
}

}  // namespace

// The relation is one-way: 2 accepts 6 as an alternate, but 6 lists only 5, 4 and 15. Equal values
// match before the range check, and the zeros in the table are skipped as empty entries.
int IsPositionCompatible(int a, int b) {
    if (a == b) return 1;
    if (a < 1 || a > 18) return 0;
    for (uint8_t alt : kAlternates[a])
        if (alt && alt == b) return 1;
    return 0;
}

// Positions count from 1 but roles from 0, hence the -1. The order of the search outranks fitness:
// whoever has the position as first role is taken before a fitter player who has it second, and an
// alternate is tried only after all six ranks fail. Position 2 thus looks for role 1, then 6, 5
// and 4.
CPlayer* CTeam::FindBestForPosition(int position, int limit, int count) const {
    if (position < 1 || position > 18) return nullptr;
    int target = position - 1;
    for (int a = 0;; ++a) {
        if (target < 0 || target >= 18) return nullptr;
        for (int rank = 0; rank < 6; ++rank) {
            CPlayer* best = FittestSpare(squad, [&](const CPlayer* p) {
                return p->roles[rank] == target && p->IsEligibleForLineUp(limit, count);
            });
            if (best) return best;
        }
        if (a >= 3 || !kAlternates[position][a]) return nullptr;
        target = kAlternates[position][a] - 1;
    }
}

// Looks only at squad number and group, so the caller must check the player's status itself.
CPlayer* CTeam::FindBestInGroup(int group) const {
    CPlayer* best = FittestSpare(squad, [&](const CPlayer* p) { return p->positionGroup == group; });
    if (best) return best;
    // Another group gives its weakest suitable player.
    for (int step = 1; step < 4; ++step) {
        // Walks down through the other three groups, wrapping below zero: group 1 tries 0, 3, then
        // 2. The added 4 keeps the remainder from going negative.
        const int g = ((group - step) % 4 + 4) % 4;
        int smallest = 9999;
        for (CPlayer* p = squad; p; p = p->next) {
            if (p->squadNumber != 99 || p->positionGroup != g) continue;
            const int v = Fitness(p);
            if (v < smallest) {
                smallest = v;
                best = p;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

// Unlike FindBestForPosition, this judges by first role and overall value alone, ignoring squad
// numbers, freshness and eligibility.
CPlayer* CTeam::FindBestPlayerForPosition(int position) const {
    if (position < 1 || position > 18) return nullptr;
    auto search = [this](int pos) -> CPlayer* {
        CPlayer* best = nullptr;
        int bestValue = -1;
        for (CPlayer* p = squad; p; p = p->next) {
            if (p->roles[0] + 1 != pos) continue;
            const int v = p->GetOverall();
            if (v >= bestValue) {
                bestValue = v;
                best = p;
            }
        }
        return best;
    };
    if (CPlayer* p = search(position)) return p;
    for (uint8_t alt : kAlternates[position])
        if (alt)
            if (CPlayer* p = search(alt)) return p;
    return nullptr;
}

// Bit p stands for position p, so bit 0 stays clear. One pass collects the first roles, then each
// position is tested with its alternates. A single player with first role 6 sets bit 7 and so
// yields positions 2, 7, 8 and 16.
uint32_t CTeam::PositionsWithPlayers() const {
    uint32_t firstRoles = 0;
    for (CPlayer* p = squad; p; p = p->next)
        if (p->roles[0] < 18) firstRoles |= 1u << (p->roles[0] + 1);
    uint32_t found = 0;
    for (int position = 1; position <= 18; ++position) {
        bool any = firstRoles >> position & 1;
        for (uint8_t alt : kAlternates[position]) any = any || (alt && (firstRoles >> alt & 1));
        if (any) found |= 1u << position;
    }
    return found;
}

void CTeam::PickLineUp(const CMatch* match) {
    bool taken[256] = {};
    // Squad numbers are stored in a byte and index taken, so the count is capped at 255.
    const uint32_t n = squadCount > 255 ? 255 : squadCount;
    // Gives the free numbers, highest first, to players still numbered above n, in list order.
    // With n = 20 and 5 and 19 free, the first such player gets 19 and the next 5. It relies on
    // the markers 98 and 99 lying above n.
    auto closeUp = [&]() {
        for (uint32_t k = n; k >= 1; --k) {
            if (taken[k]) continue;
            for (CPlayer* p = squad; p; p = p->next)
                if (p->squadNumber > n) {
                    p->squadNumber = static_cast<uint8_t>(k);
                    taken[k] = true;
                    break;
                }
        }
    };
    // The manager's own numbers stand without an eligibility check. Of two players with the same
    // choice, the first in the list keeps it and the other is renumbered by closeUp.
    if (IsHuman() && !g_accountantLevel) {
        for (CPlayer* p = squad; p; p = p->next) {
            const uint32_t c = p->chosenSquadNumber;
            if (c >= 1 && c <= n && !taken[c]) {
                p->squadNumber = static_cast<uint8_t>(c);
                taken[c] = true;
            } else {
                p->squadNumber = 99;
            }
        }
        closeUp();
        // Stores the result as the new choice, so duplicates and gaps do not come back at the next
        // pick.
        for (CPlayer* p = squad; p; p = p->next) p->chosenSquadNumber = p->squadNumber;
    } else {
        const int limit = plrules::MaxNonEUFielded();
        // Non-EU players among the starters so far. It must grow with each placement, because the
        // eligibility test compares later candidates using it.
        int count = 0;
        for (CPlayer* p = squad; p; p = p->next) {
            const uint32_t c = p->chosenSquadNumber;
            if (c >= 1 && c <= 11 && !taken[c] && p->IsEligibleForLineUp(limit, count)) {
                p->squadNumber = static_cast<uint8_t>(c);
                taken[c] = true;
                count += IsNonEU(p);
            } else {
                p->squadNumber = 99;
            }
        }
        for (int k = 1; k <= 11; ++k) {
            if (taken[k]) continue;
            // If neither the position nor its alternates yield anyone, the next lower position is
            // tried, down to 1. Position 4 tries 4, 5, 6 and 15, then starts again from 3.
            for (int t = lineUpPositions[k - 1]; t != 0; --t) {
                if (CPlayer* p = FindBestForPosition(t, limit, count)) {
                    p->squadNumber = static_cast<uint8_t>(k);
                    taken[k] = true;
                    count += IsNonEU(p);
                    break;
                }
            }
            // Number 1 has a last resort: any eligible player not already starting, by best
            // handling. On a tie the lower quality sum wins, compared in steps of four, so 40 to
            // 43 count as equal.
            if (k == 1 && !taken[1]) {
                CPlayer* keeper = nullptr;
                for (CPlayer* p = squad; p; p = p->next) {
                    if (p->squadNumber <= 11 || !p->IsEligibleForLineUp(limit, count)) continue;
                    if (!keeper || p->handling > keeper->handling ||
                        (p->handling == keeper->handling &&
                         (p->GetQualitySum() & ~3) < (keeper->GetQualitySum() & ~3)))
                        keeper = p;
                }
                if (keeper) {
                    keeper->squadNumber = 1;
                    taken[1] = true;
                    count += IsNonEU(keeper);
                }
            }
        }
        // Without a match, five substitutes are assumed, making 16 the last bench number.
        const int last = 11 + (match ? match->substitutesNamed : 5);
        for (CPlayer* p = squad; p; p = p->next) {
            const int c = p->chosenSquadNumber;
            if (p->squadNumber > 11 && c >= 12 && c <= last && c < 256 && !taken[c] && p->GetStatus() == 0) {
                p->squadNumber = static_cast<uint8_t>(c);
                taken[c] = true;
            }
        }
        for (int i = 12; i <= last && i < 256 && static_cast<uint32_t>(i - 1) < n; ++i) {
            if (taken[i]) continue;
            // FindBestInGroup does not check status, so an unavailable player is marked 98 to hide
            // him from the next search. Each round takes one player off 99, which ends the loop,
            // and closeUp later numbers those left at 98.
            while (CPlayer* p = FindBestInGroup(BenchGroup(i))) {
                if (p->GetStatus() != 0) {
                    p->squadNumber = 98;
                    continue;
                }
                p->squadNumber = static_cast<uint8_t>(i);
                taken[i] = true;
                break;
            }
        }
        closeUp();
    }
    if (competition >= 1)
        for (CPlayer* p = squad; p; p = p->next) p->shirtNumber = p->squadNumber;
}

void CTeam::MakeInjurySubstitutions(CMatch& match) {
    const bool home = match.homeTeamId == teamId;
    // A reference, so every change made below is deducted from the match's own count for this
    // side.
    int32_t& left = home ? match.homeSubstitutionsLeft : match.awaySubstitutionsLeft;
    const int last = 11 + match.substitutesNamed;
    const int limit = plrules::MaxNonEUFielded();
    int count = 0;
    for (CPlayer* p = squad; p; p = p->next)
        if (p->squadNumber >= 1 && p->squadNumber <= 11) count += IsNonEU(p);

    for (CPlayer* hurt = squad; hurt; hurt = hurt->next) {
        if (left <= 0) break;
        if (hurt->squadNumber < 1 || hurt->squadNumber > 11 || !hurt->injury.weeksLeft) continue;
        CPlayer* best = nullptr;
        int bestScore = -1;
        for (CPlayer* q = squad; q; q = q->next) {
            if (q->squadNumber < 12 || q->squadNumber > last) continue;
            if (!q->IsEligibleForLineUp(limit, count)) continue;
            const CMatchPlayerStats* row = match.FindPlayerStats(q->id);
            // Bench players whose counter 0 is not zero are passed over; one without a statistics
            // row may still come on.
            if (row && row->Counter(0) != 0) continue;
            int score = q->GetOverall();
            // Same group doubles the score, and group 0 standing in for another group halves it.
            // For an injured group 2 player, a group 2 substitute of 50 scores 100 and beats a
            // group 1 player of 90, while a group 0 player of 80 drops to 40.
            if (q->positionGroup == hurt->positionGroup)
                score *= 2;
            else if (q->positionGroup == 0)
                score /= 2;
            if (score > bestScore) {
                bestScore = score;
                best = q;
            }
        }
        if (!best) continue;
        // Swapping keeps the numbers unique and puts the injured player on the bench, so he no
        // longer counts as a starter.
        std::swap(hurt->squadNumber, best->squadNumber);
        count += IsNonEU(best) - IsNonEU(hurt);
        --left;
        hurt->AdjustMoraleForSelection();
        best->AdjustMoraleForSelection();
    }

    // Runs after the substitutions, which may have changed who wears 1. If nobody does, or his
    // status is neither 0 nor 6, a fielded player takes over without using a substitution. Best
    // handling decides, and on a tie the lower overall value, keeping the stronger player in his
    // place.
    CPlayer* keeper = FindPlayerBySquadNumber(1);
    if (!keeper || (keeper->GetStatus() != 0 && keeper->GetStatus() != 6)) {
        CPlayer* choice = nullptr;
        for (CPlayer* p = squad; p; p = p->next) {
            if (p->squadNumber < 1 || p->squadNumber > 11) continue;
            const int s = p->GetStatus();
            if (s != 0 && s != 6) continue;
            if (!choice || p->handling > choice->handling ||
                (p->handling == choice->handling && p->GetOverall() < choice->GetOverall()))
                choice = p;
        }
        if (choice && choice != keeper) {
            // The former number 1 takes over the number his replacement gives up, so no number is
            // held twice.
            if (keeper) keeper->squadNumber = choice->squadNumber;
            choice->squadNumber = 1;
        }
    }
}
