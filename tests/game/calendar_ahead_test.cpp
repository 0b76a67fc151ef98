// The calendar as the screens see it ahead: from a new game's start and at
// the end of every day of two seasons, no club has a league match and
// another competition's match on one date, however far ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../toolkit/fixture.h"
#include "competitions/division.h"
#include "frame/screen_seam.h"
#include "game/game.h"
#include "game/seams.h"
#include "platform/paths.h"
#include "world/world.h"

namespace {
// The (club, date) pairs from the day on on which the club's league match
// and another competition's match are both found, as the fixture lists and
// the calendar find them; the first few named.
int DoublesAhead(const CDate& from, std::string& named) {
    std::vector<int32_t> cupDays[kNumCompetitions];
    for (int id = kCompFACup; id < kNumCompetitions; ++id) {
        CCompetition* c = g_competitions[id];
        if (!c) continue;
        for (int i = 0; i < c->GetNumDates(); ++i)
            if (const CDate* d = c->GetDate(i); d && d->year && !d->IsBefore(from))
                cupDays[id].push_back(d->GetDayNumber());
        std::sort(cupDays[id].begin(), cupDays[id].end());
    }
    int n = 0;
    char name[64];
    for (int division = kCompGaldernLeague; division <= kCompThirdDivision; ++division) {
        auto* league = dynamic_cast<CDivision*>(g_competitions[division]);
        if (!league) continue;
        for (int i = 0; i < league->matches.count && i < league->matchDates.count; ++i) {
            const CMatch& m = league->matches.data[i];
            const CDate date = league->matchDates.data[i];
            if (m.played || date.IsBefore(from)) continue;
            for (int club : {int(m.homeTeamId), int(m.awayTeamId)}) {
                if (!league->FindMatch(nullptr, date, club, name, sizeof name)) continue;
                for (int id = kCompFACup; id < kNumCompetitions; ++id) {
                    if (!std::binary_search(cupDays[id].begin(), cupDays[id].end(), date.GetDayNumber())) continue;
                    if (!g_competitions[id]->FindMatch(nullptr, date, club, name, sizeof name)) continue;
                    if (++n <= 5)
                        named += " club " + std::to_string(club) + " on " + std::to_string(date.day) + "/" +
                                 std::to_string(date.month) + "/" + std::to_string(date.year) + " in " +
                                 std::to_string(division) + " and " + std::to_string(id) + ";";
                }
            }
        }
    }
    return n;
}
}  // namespace

TEST(CalendarAhead, NoClubShowsTwoMatchesOnOneDateFromTheStartThroughTwoSeasons) {
    TempFolders folders;
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    g_interactive = 0;
    g_gameLoaded = 0;
    CGameWnd game;
    game.simulateSeasons = 2;
    game.fixedSeed = 7;
    int seasons = 0, days = 0, daysWithDoubles = 0, pairs = 0;
    std::string first;
    const auto startSeason = game.calendar.startSeason;
    game.calendar.startSeason = [&] {
        if (startSeason) startSeason();
        ++seasons;
        std::string named;
        EXPECT_EQ(DoublesAhead(g_currentDate, named), 0) << "at the start of season " << seasons << ":" << named;
    };
    game.onDayEnd = [&](const CDate& date) {
        ++days;
        CDate tomorrow = date;
        tomorrow.NextDay();
        std::string named;
        const int n = DoublesAhead(tomorrow, named);
        pairs += n;
        if (n && ++daysWithDoubles == 1) first = "after " + std::to_string(date.day) + "/" +
                                                std::to_string(date.month) + "/" + std::to_string(date.year) + ":" +
                                                named;
    };
    game.RunGame();
    EXPECT_EQ(game.seasonsPlayed, 2);
    EXPECT_EQ(seasons, 2);
    EXPECT_GT(days, 600);
    EXPECT_EQ(daysWithDoubles, 0) << pairs << " (club, date) pairs seen ahead; the first " << first;
    InstallSeams();
}
