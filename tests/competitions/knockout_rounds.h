#pragma once
// A knockout cup played through: every match of every round against a table
// of the round's flags and gate set-up values.
#include <gtest/gtest.h>

#include <vector>

#include "competitions/cup_common.h"

struct KnockoutRound {
    uint32_t first, second;  // flags of the first match and of the second leg or replay
    int32_t gate[4];         // the gate's set-up values, both matches alike
};

inline void ExpectRoundsPlayedAs(const CKnockoutCup& c, const KnockoutRound* rounds, int count) {
    for (int r = 0; r < count; ++r) {
        SCOPED_TRACE(r);
        const KnockoutRound& k = rounds[r];
        ASSERT_GT(c.Ties(r), 0);
        for (int t = 0; t < c.Ties(r); ++t)
            for (const CMatch* m : {&c.firstMatches[r].data[t], &c.secondMatches[r].data[t]}) {
                const bool second = m == &c.secondMatches[r].data[t];
                ASSERT_EQ(m->played, 1) << t << (second ? " second" : " first");
                EXPECT_EQ(m->flags, second ? k.second : k.first) << t;
                EXPECT_EQ(std::vector<int32_t>(m->setUpArgs, m->setUpArgs + 4),
                          std::vector<int32_t>(k.gate, k.gate + 4))
                    << t;
                EXPECT_EQ(m->substitutesNamed, 3) << t;
            }
    }
}
