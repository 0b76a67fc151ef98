/*
 * Pairs clubs at random into single or two-legged ties and works out match and round counts for
 * round robins. A draw fills one tie after another, with club id 0 marking a side still empty, and
 * second legs are copied from the first with the sides swapped. The caller supplies the match
 * arrays, which need room for n / 2 records each.
 */
#include "competitions/draw.h"

#include "core/exception.h"
#include "platform/rand.h"

// Repeats must be refused here: with a club listed twice, the fallback search in DrawSingleTies
// could run out of undrawn clubs.
static void CheckDrawable(uint16_t n, const int16_t* ids) {
    if (!ids) throw CGFXException("The draw was given no clubs.", CGFXException::kGeneral);
    for (int i = 0; i < n; ++i) {
        if (ids[i] == 0) throw CGFXException("The draw was given an empty club id.", CGFXException::kGeneral);
        for (int j = 0; j < i; ++j)
            if (ids[j] == ids[i]) throw CGFXException("The draw was given the same club twice.", CGFXException::kGeneral);
    }
}

void DrawSingleTies(uint16_t n, const int16_t* clubIds, CMatch* matches) {
    if (n == 0 || (n & 1)) return;
    CheckDrawable(n, clubIds);
    const int ties = n / 2;
    // Ids left from an earlier draw would make the loop below take a tie as already filled.
    for (int i = 0; i < ties; ++i) matches[i].homeTeamId = matches[i].awayTeamId = 0;
    auto drawnAlready = [&](int i, const uint16_t* side) {
        for (int k = 0; k <= i; ++k) {
            const uint16_t* sides[2] = {&matches[k].homeTeamId, &matches[k].awayTeamId};
            for (const uint16_t* s : sides)
                if (s != side && *s == *side) return true;
        }
        return false;
    };
    // Draws are retried while they hit a club already drawn; after this many
    // misses the first club not yet drawn is taken, so the draw always ends.
    const int kMaxMisses = 64 * n;
    for (int i = 0; i < ties; ++i) {
        CMatch& m = matches[i];
        m.played = 0;
        int misses = 0;
        while (m.homeTeamId == 0 || m.awayTeamId == 0) {
            uint16_t* side;
            for (;;) {
                // The tie has at least one empty side here, so the coin toss is repeated until it
                // hits one.
                side = (plat::Rand() & 1) ? &m.awayTeamId : &m.homeTeamId;
                if (*side == 0) break;
            }
            if (misses < kMaxMisses) {
                *side = uint16_t(clubIds[plat::RandBelow(n)]);
                if (drawnAlready(i, side)) {
                    *side = 0;
                    ++misses;
                }
                continue;
            }
            // At most n - 1 sides are filled at this point and the n ids are distinct, so this
            // search finds a free club.
            for (int c = 0; c < n; ++c) {
                *side = uint16_t(clubIds[c]);
                if (!drawnAlready(i, side)) break;
            }
        }
    }
    for (int i = 0; i < ties; ++i) matches[i].venueTeamId = matches[i].homeTeamId;
}

void DrawTwoLeggedTies(uint16_t n, const int16_t* clubIds, CMatch* firstLegs, CMatch* secondLegs) {
    if (n == 0 || (n & 1)) return;
    DrawSingleTies(n, clubIds, firstLegs);
    for (int k = 0; k < n / 2; ++k) {
        secondLegs[k].homeTeamId = firstLegs[k].awayTeamId;
        secondLegs[k].awayTeamId = firstLegs[k].homeTeamId;
        secondLegs[k].venueTeamId = secondLegs[k].homeTeamId;
        secondLegs[k].played = 0;
    }
}

int GetMatchesPerRound(int n) { return n / 2; }
int GetSingleRoundRobinMatches(int n) { return n * (n - 1) / 2; }
int GetDoubleRoundRobinRounds(int n) {
    if (n < 2) return 0;
    // For 20 clubs this is 2 * 190 / 10 = 38. The check above also keeps n = 1 from dividing by
    // zero.
    return 2 * GetSingleRoundRobinMatches(n) / GetMatchesPerRound(n);
}
