// The man of the match and each club's best player, from the statistics rows.
#include "match/match_record.h"

#include <vector>

namespace {

// Percentage of a in a + b, rounded down: Share(3, 1) is 75. The sum is taken in 64 bits so two
// large counts cannot wrap, and two zeros give 0 rather than a division by zero. The answer stays
// within 0 to 100.
unsigned Share(int32_t a, int32_t b) {
    const uint32_t ua = uint32_t(a), ub = uint32_t(b);
    const uint64_t sum = uint64_t(ua) + ub;
    return sum ? unsigned(uint64_t(ua) * 100 / sum) : 0;
}

// The mean of four percentages plus ten points a goal, so 0 to 200. Shares of 20, 50, 75 and 55
// give 50, and two goals lift that to 70.
unsigned Rating(const CMatchPlayerStats& r) {
    const unsigned base = (Share(r.minutesOnBall, r.minutesPlayed) + Share(r.shotsOnTarget, r.shotsOffTarget) +
                           Share(r.passesCompleted, r.passesMissed) + Share(r.tacklesWon, r.tacklesLost)) /
                          4;
    // Clamped so that a count out of range can neither wrap the unsigned sum nor add more than 100
    // points.
    const int goals = r.goals < 0 ? 0 : r.goals > 10 ? 10 : r.goals;
    return base + 10u * unsigned(goals);
}

// Counts the match's goal list, not the row's own goals field. A match without a list gives 0.
int GoalTally(const CMatch& m, uint16_t playerId) {
    int n = 0;
    for (int i = 0; i < m.goalCount && m.goals; ++i)
        if (m.goals[i].playerId == playerId) ++n;
    return n;
}

// Each row's rating, worked out once for the three walks of a match.
class CRatings {
public:
    // Fills the ratings with the home rows first, then the away rows; Of depends on this order.
    // The rows must stay in place and unchanged while the object is in use.
    explicit CRatings(const CMatch& m) : home_(&m.homeStats), away_(&m.awayStats) {
        const size_t n = size_t(m.homeStats.count) + size_t(m.awayStats.count);
        if (n > kFew) many_.resize(n);
        // May point into this object's own few_, so a copy would still read the first object's
        // buffer. Pass it by reference, as Walk does.
        ratings_ = n > kFew ? many_.data() : few_;
        size_t i = 0;
        for (const CMatchPlayerStats& r : m.homeStats) ratings_[i++] = Rating(r);
        for (const CMatchPlayerStats& r : m.awayStats) ratings_[i++] = Rating(r);
    }
    // The row must be an element of the list itself, because its index comes from its address.
    // Lists are told apart by address too; one that is neither of the match's two has its row
    // rated afresh.
    unsigned Of(const CDynArray<CMatchPlayerStats>& list, const CMatchPlayerStats& row) const {
        const ptrdiff_t i = &row - list.data;
        if (&list == home_) return ratings_[size_t(i)];
        if (&list == away_) return ratings_[size_t(home_->count + i)];
        return Rating(row);
    }

private:
    const CDynArray<CMatchPlayerStats>* home_;
    const CDynArray<CMatchPlayerStats>* away_;
    // A match's rows fit the first; more come only from a damaged record.
    static constexpr size_t kFew = 64;
    unsigned few_[kFew];
    std::vector<unsigned> many_;
    unsigned* ratings_ = nullptr;
};

struct CRowRef {
    const CMatchPlayerStats* row = nullptr;
    bool away = false;
};

// The walk over the rows: the best by rating, then goal tally; awayBreaksTie
// lets an away row take a full tie from a home row (the away club won).
uint16_t Walk(const CMatch& m, const CRatings& ratings, const CDynArray<CMatchPlayerStats>* lists[2],
              const bool away[2], bool awayBreaksTie) {
    CRowRef ref;
    int refList = -1;
    // The first row of the first list that has one is the reference the others must beat.
    for (int l = 0; l < 2 && !ref.row; ++l)
        if (lists[l] && lists[l]->count) ref = {&lists[l]->data[0], away[l]}, refList = l;
    if (!ref.row) return 0;
    uint16_t chosen = 0;
    unsigned refRating = ratings.Of(*lists[refList], *ref.row);
    for (int l = 0; l < 2; ++l) {
        if (!lists[l]) continue;
        for (const CMatchPlayerStats& row : *lists[l]) {
            if (row.dismissals != 0) continue;
            // Matches only the starting row, since a row taken later already lies behind the walk.
            if (&row == ref.row) {
                chosen = row.playerId;
                continue;
            }
            if (row.bookings >= 2 || row.sentOffDirect != 0) continue;
            const unsigned rating = ratings.Of(*lists[l], row);
            bool take = rating > refRating;
            // The goal list is searched only when ratings are equal.
            if (!take && rating == refRating) {
                const int tally = GoalTally(m, row.playerId), refTally = GoalTally(m, ref.row->playerId);
                // On a full tie the earlier row stays, except that an away row may replace a home
                // one when the flag is set. Once an away row leads, later away rows need a better
                // rating or tally.
                take = tally > refTally || (tally == refTally && awayBreaksTie && away[l] && !ref.away);
            }
            if (take) {
                ref = {&row, away[l]};
                refRating = rating;
                chosen = row.playerId;
            }
        }
    }
    return chosen;
}

// Three goals or more outrank any rating, and the last such row in the list wins. Without one, the
// walk runs over this club's rows alone, its second list left null.
uint16_t BestOfClub(const CMatch& m, const CRatings& ratings, const CDynArray<CMatchPlayerStats>& list,
                    bool away) {
    uint16_t best = 0;
    for (const CMatchPlayerStats& row : list)
        if (row.dismissals == 0 && row.goals >= 3) best = row.playerId;
    if (best || !list.count) return best;
    const CDynArray<CMatchPlayerStats>* lists[2] = {&list, nullptr};
    const bool sides[2] = {away, away};
    return Walk(m, ratings, lists, sides, false);
}

}  // namespace

// Needs the statistics rows, the goal list and the result to be final, as all three feed the
// choice. An id of 0 means nobody was chosen.
void CMatch::ChooseBestPlayers() {
    const CDynArray<CMatchPlayerStats>* lists[2] = {&homeStats, &awayStats};
    const bool sides[2] = {false, true};
    const CRatings ratings(*this);
    manOfTheMatchId = Walk(*this, ratings, lists, sides, GetWinner() == 2);
    bestHomePlayerId = BestOfClub(*this, ratings, homeStats, false);
    bestAwayPlayerId = BestOfClub(*this, ratings, awayStats, true);
}
