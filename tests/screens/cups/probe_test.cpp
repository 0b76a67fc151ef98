/*
 * Prints competition states against the calendar, 24 lines with ten days played after each, and
 * checks nothing; competitions 7 to 9 go through a dynamic_cast and show a question mark when they
 * are of another class.
 */
#include "cups_fixture.h"
#include "competitions/cup_common.h"
#include "competitions/cup_european.h"
#include "competitions/divisions.h"
#include <cstdio>
TEST_F(CupViewsTest, Probe) {
    for (int day = 0; day < 360; day += 15) {
        std::printf("%d/%d/%d:", g_currentDate.day, g_currentDate.month, g_currentDate.year);
        for (int c : {4, 5}) std::printf(" c%d=%d", c, static_cast<CKnockoutCup*>(g_competitions[c])->state);
        for (int c : {7, 8, 9}) if (auto* e = dynamic_cast<CEuropeanKnockoutCup*>(g_competitions[c])) std::printf(" c%d=%d", c, e->state); else std::printf(" c%d=?", c);
        for (int c : {1, 2, 3}) std::printf(" p%d=%d", c, static_cast<CPlayoffDivision*>(g_competitions[c])->GetPlayoffState());
        std::printf("\n");
        PlayDays(10);
    }
}
