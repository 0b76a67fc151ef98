#pragma once
// The league screens' tests: the demo game with the league screens
// registered, and a way to play the divisions' rounds without screens.
#include "../common/demo_game.h"
#include "../common/season_days.h"
#include "competitions/competition.h"
#include "competitions/division.h"
#include "game/game.h"
#include "game/seams.h"
#include "match/match_record.h"
#include "world/player.h"
#include "screens/common/result_view.h"
#include "screens/common/screen_factory.h"
#include "screens/league/register.h"

class LeagueScreensTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        // The league folder's screens and views alone.
        ClearScreenRegistry();
        ClearResultViews();
        RegisterLeagueScreens();
        CGameWnd game;
        game.SetStartDate();
    }
    void TearDown() override {
        ClearCurrentCompetition();
        InstallSeams();
        DemoGameTest::TearDown();
    }

    static CDivision* Division(int id) { return static_cast<CDivision*>(g_competitions[id]); }

    // Plays whole days, headless, until every division has played at least
    // `snapshots` table rounds (or the season's end).
    static void PlayRounds(int snapshots) {
        const int saved = g_interactive;
        g_interactive = 0;
        for (int guard = 0; guard < 400; ++guard) {
            bool done = true;
            for (int d = 0; d < 4; ++d)
                if (Division(d)->GetLastPlayedSnapshot() + 1 < std::min(snapshots, Division(d)->GetNumSnapshots()))
                    done = false;
            if (done) break;
            PlayDay();
        }
        g_interactive = saved;
    }

    // Gives every division match of the first `snapshots` table rounds a
    // made-up result with its scorers from the two squads, without the
    // match engine, so pictures stay the same whatever the engine does.
    static void FakeRounds(int snapshots) {
        for (int d = 0; d < 4; ++d) {
            CDivision* div = Division(d);
            CDate cutoff;
            div->GetSnapshotDate(&cutoff, snapshots - 1);
            for (int i = 0; i < div->GetNumMatches(); ++i) {
                if (cutoff.IsBefore(div->matchDates[i])) continue;
                CMatch& m = div->matches[i];
                m.homeGoals = uint8_t((i * 7 + d) % 4);
                m.awayGoals = uint8_t((i * 5 + 2 * d) % 3);
                m.played = 1;
                std::vector<CMatchGoal> goals;
                for (int side = 0; side < 2; ++side) {
                    const CTeam* team = g_world.GetTeam(side ? m.awayTeamId : m.homeTeamId);
                    const int n = side ? m.awayGoals : m.homeGoals;
                    for (int k = 0; k < n && team && team->squadCount; ++k) {
                        const CPlayer* p = team->GetPlayer(uint32_t((i + 3 * k) % 5) % team->squadCount);
                        CMatchGoal g;
                        g.playerId = p ? p->id : 0;
                        g.teamId = side ? m.awayTeamId : m.homeTeamId;
                        g.period = 1 + uint32_t(k % 2);
                        g.minute = uint8_t(10 + 17 * k + i % 9);
                        goals.push_back(g);
                    }
                }
                if (!goals.empty()) m.SetGoals(goals.data(), int(goals.size()));
            }
            if (g_currentDate.IsBefore(cutoff)) g_currentDate = cutoff;
        }
        g_currentDate.NextDay();
    }

    // The played matches of a division dated on or before a day.
    static int PlayedBy(CDivision* d, const CDate& day) {
        int n = 0;
        for (int i = 0; i < d->GetNumMatches(); ++i)
            if (d->matches[i].played && !day.IsBefore(d->matchDates[i])) ++n;
        return n;
    }

    // A click at a screen point, handled by the screen's own modal run;
    // the run's answer (0 when nothing ended it).
    int ClickAndRun(CControlWnd& screen, int x, int y, int cycles = 40) {
        display->PushClick(x, y);
        return screen.RunModal(cycles);
    }
};
