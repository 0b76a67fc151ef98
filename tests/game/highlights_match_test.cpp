// A whole match of the human club in the highlights mode, played through
// the game's own window, screen runner and screens on the headless display:
// the match options set to HIGHLIGHTS, the pre-match presentation, the
// highlights screen from KICK OFF to its final CONTINUE, the report, and the
// manager menu again. The report must show the match's result, its goal
// lists the goals the highlights screen announced; the runner keeps one
// match screen for all the passes, made again only after each replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../screens/common/autopilot.h"
#include "../screens/common/dialog_script.h"
#include "../toolkit/fixture.h"
#include "game/seams.h"
#include "headless_app.h"
#include "core/exception.h"
#include "frame/screen_seam.h"
#include "game/app.h"
#include "game/game_state.h"
#include "game/main_window.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "match/match_view.h"
#include "screens/common/screen_factory.h"
#include "screens/league/season_ceremonies.h"
#include "screens/matchday/highlights.h"
#include "screens/matchday/match_report.h"
#include "screens/matchday/tv_rights.h"
#include "screens/menus/manager_menu.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// The match as the statistical match plays it, told to the screens in
// stretches as the 3D view tells them: a minute a pass, each goal at its
// minute after its replay (the match screen gives the display up and comes
// back), each card at its minute, the breaks and the final whistle as stops.
class CToldMatch : public CMatchViewHost {
public:
    explicit CToldMatch(CMatchDay& d) : day(d) {}
    bool Run() override {
        if (!day.played) {
            day.PlayPeriods();
            day.played = 1;
            // The record holds every card once the result is stored: a
            // player sent off has left the line-up at the next break.
            day.StoreResult();
            const CMatch& m = day.Match();
            for (int i = 0; i < m.incidents.count; ++i) cards.push_back(m.incidents.data[i]);
            day.LoadFromMatch();
        }
        const int last = day.extraTimePlayed ? 120 : 90;
        if (minute >= last) return false;
        ++minute;
        day.UpdateClock(minute, minute > 45 ? minute - 45 : minute, 50);
        bool stop = false;
        for (const CMatchDayGoal& g : day.goals) {
            if (g.period >= 4 || g.minute != minute) continue;
            day.HideMatchScreen();
            day.ShowMatchScreen();
            day.PostEvent(g.ownGoal ? 8 : 7, g.teamId == day.teams[1].teamId ? 1 : 0, g.playerId);
            ++replays;
            stop = true;
        }
        // The cards at theirs, each a stop as in the 3D match; a second
        // yellow card is told as the sending-off.
        for (size_t i = 0; i < cards.size(); ++i) {
            const CMatchIncident& c = cards[i];
            if (c.minute != minute) continue;
            bool second = false;
            for (size_t j = 0; j < i; ++j)
                second = second || (cards[j].kind == 1 && cards[j].playerId == c.playerId);
            const int code = c.kind != 1 ? 4 : second ? 5 : 3;
            day.PostEvent(code, c.teamId == day.teams[1].teamId ? 1 : 0, c.playerId);
            stop = true;
        }
        const struct {
            int minute, code;
            bool extraTime;
        } kWhistles[] = {{45, 28, false}, {90, 29, true}, {105, 30, true}, {120, 31, true}};
        for (const auto& w : kWhistles)
            if (w.minute == minute && (w.extraTime ? day.extraTimePlayed != 0 : true)) {
                day.PostEvent(w.code, 0, 0);
                stop = true;
            }
        if (minute == last) day.PostEvent(32, 0, 0);
        return !stop && minute < last;
    }
    void Replay() override {}

    static int replays;
    CMatchDay& day;
    std::vector<CMatchIncident> cards;
    int minute = 0;
};
int CToldMatch::replays = 0;

std::unique_ptr<CMatchViewHost> MakeToldMatch(CMatchDay& day) { return std::make_unique<CToldMatch>(day); }

class HighlightsMatchTest : public HeadlessAppTest<::testing::TestWithParam<bool>> {
protected:
    void TearDown() override {
        InstallSeams();
        HeadlessAppTest::TearDown();
    }
};

// What the test saw of the match.
struct Seen {
    int highlightsStops = 0;   // full modal runs of the highlights screen
    int highlightsPasses = 0;  // its single passes between stretches of play
    int screensMade = 0;       // highlights screens the runner made
    bool keptInPasses = true, keptAtReport = true;
    int goalLines = 0;         // "Goal by" lines on it at full time
    int allGoals = 0;          // the match's goals with the shoot-out's
    std::vector<std::string> shootoutTakers;
    int lastPeriod = -1;
    bool fullTime = false;
    int reports = 0;
    std::string reportScore[2];
    int reportMode = -1;
    int matchGoals[2] = {-1, -1};
    // The report's goal rows of each side (scrolled through) against the
    // match's goals by the side they count for.
    std::vector<uint16_t> rowScorers[2], goalScorers[2];
    bool hubAfterReport = false;
    // The event list at full time, and the report's cards and goals as the
    // lines that tell them would read.
    std::vector<CHighlightsLine> lines;
    struct Told {
        std::string text;
        int minute;
    };
    std::vector<Told> reported;
};

std::string ShortName(uint16_t playerId) {
    const CPlayer* p = g_playerIndex.GetPlayer(playerId);
    return p && p->shortName ? p->shortName : "";
}

std::string ClubName(uint16_t teamId) {
    const char* name = g_world.GetTeamName(teamId);
    return name ? name : "";
}

// The line each booking, sending-off and goal of the report is told by: a
// second yellow card is told as the sending-off it is.
std::vector<Seen::Told> ReportedLines(const CReportLists& lists) {
    std::vector<Seen::Told> out;
    for (const CDynArray<CMatchIncident>* list : {&lists.homeIncidents, &lists.awayIncidents})
        for (int i = 0; i < list->count; ++i) {
            const CMatchIncident& inc = list->data[i];
            const std::string who = ShortName(inc.playerId) + " (" + ClubName(inc.teamId) + ")";
            const bool card = inc.kind == 1 && BookingRowKind(*list, i) == kReportRowYellow;
            out.push_back({card ? "Yellow card: " + who : who + " sent off", int(inc.minute)});
        }
    for (const CDynArray<CMatchGoal>* list : {&lists.homeGoals, &lists.awayGoals})
        for (int i = 0; i < list->count; ++i) {
            const CMatchGoal& g = list->data[i];
            out.push_back({"Goal by " + ShortName(g.playerId) + " (" + ClubName(g.teamId) + ")" +
                               (g.ownGoal ? " (o.g.)" : ""),
                           int(g.minute)});
        }
    return out;
}

bool TellsCardOrGoal(const std::string& text) {
    static const std::string kSentOff = " sent off";
    const size_t n = kSentOff.size();
    return text.rfind("Yellow card: ", 0) == 0 || text.rfind("Goal by ", 0) == 0 ||
           (text.size() > n && text.compare(text.size() - n, n, kSentOff) == 0);
}

// Every row of a goal list, scrolling the list seven rows at a time.
std::vector<uint16_t> GoalRows(CMatchReportScreen& r, int side) {
    std::vector<uint16_t> out;
    const CDynArray<CMatchGoal>& list = side ? r.lists.awayGoals : r.lists.homeGoals;
    for (int first = 0; first < list.count; first += 7) {
        r.ShowGoals(side, first);
        for (int k = 0; k < 7 && first + k < list.count; ++k) out.push_back(r.rows[side ? 3 : 1][k].playerId);
    }
    r.ShowGoals(side, 0);
    return out;
}

TEST_P(HighlightsMatchTest, AWholeHighlightsMatchReachesTheReportAndTheManagerMenu) {
    const bool told = GetParam();
    CToldMatch::replays = 0;
    CGameApp app;
    std::vector<std::string> shown;
    app.showMessage = [&](const char* text, const char*) { shown.push_back(text); };
    CAutopilot pilot;
    pilot.gap = 4;
    app.makeWindow = [&] {
        // Seed 5: the same game, and match, on every run.
        return WindowThatStarts([&](CMainWnd* w) { pilot.Start(w, display, &g_testNow); }, 5);
    };
    pilot.leaveAtOnce = [](CControlWnd* w) { return IsSeasonCeremony(w); };
    pilot.Click(100, 277);                      // Zuroriv Ivized
    pilot.Click(93 + 28 + 60, 32 + 209 + 60);   // ACCOUNTANT
    pilot.Type("Robin");
    pilot.Click(148 + 16 + 12, 276 + 30 + 18);  // the first crest of the grid
    pilot.Click(564, 440);                      // CONTINUE
    for (int k = 0; k < 4; ++k) pilot.Click(559, 345);  // the preseason's dates skipped
    pilot.Click(559, 452);
    pilot.Click(588, 268);  // the hub's CONTINUE
    pilot.Click(111 + 109 + 49, 176 + 100 + 12);  // HIGHLIGHTS in the match options
    pilot.Click(481, 351);  // OK: the match starts

    Seen seen;
    int lastClick = -100;
    bool matchDone = false;
    pilot.onModal = [&]() -> bool {
        CControlWnd* modal = g_modalWnd;
        if (auto* tv = dynamic_cast<CTvRightsDlg*>(modal)) {
            tv->EndModal(1);
            return true;
        }
        if (auto* h = dynamic_cast<CHighlightsScreen*>(modal)) {
            if (!h->page || !h->state) return true;
            if (h->dataWord != 0x7E57) {
                h->dataWord = 0x7E57;   // a mark on each screen made
                ++seen.screensMade;
            }
            if (h->page->roundLimit) {
                ++seen.highlightsPasses;
                seen.keptInPasses = seen.keptInPasses && MatchScreenKept();
                return true;   // a single pass ends by itself
            }
            if (pilot.cycles - lastClick < 6) return true;
            lastClick = pilot.cycles;
            ++seen.highlightsStops;
            seen.lastPeriod = h->state->period;
            if (h->playButton.IsAlive()) {
                ClickControl(display, &h->playButton);
            } else if (h->bottomButton.IsAlive() && h->bottomButton.controlId == kScreenContinue) {
                seen.fullTime = true;
                seen.lines = h->state->lines;
                for (const CHighlightsLine& line : h->state->lines) {
                    const std::string text = line.text;
                    if (text.rfind("Goal by ", 0) == 0) ++seen.goalLines;
                    // The shoot-out's takers follow the last whistle of play.
                    if (text == "End of the second half" || text == "End of second half of extra time")
                        seen.shootoutTakers.clear();
                    if (text.rfind("Penalty taken by ", 0) == 0) seen.shootoutTakers.push_back(text);
                }
                ClickControl(display, &h->bottomButton);
            }
            return true;
        }
        auto* s = dynamic_cast<CGameScreen*>(modal);
        if (s && s->screenId == kPagePreMatch) {
            // The game installed the 3D match as it started: the told match
            // plays in its place, where asked.
            if (told) SetMatchViewFactory(MakeToldMatch);
            s->EndModal(0);
            return true;
        }
        if (auto* r = dynamic_cast<CMatchReportScreen*>(modal)) {
            if (pilot.cycles - lastClick < 6) return true;
            lastClick = pilot.cycles;
            if (seen.reports++ == 0 && r->match) {
                seen.keptAtReport = MatchScreenKept();
                seen.reportMode = r->mode;
                for (int side = 0; side < 2; ++side) {
                    seen.reportScore[side] = r->score[side] ? r->score[side]->Caption() : "";
                    seen.rowScorers[side] = GoalRows(*r, side);
                }
                seen.reported = ReportedLines(r->lists);
                seen.matchGoals[0] = r->match->homeGoals;
                seen.matchGoals[1] = r->match->awayGoals;
                for (int i = 0; i < int(r->match->goalCount); ++i) {
                    CMatchGoal g;
                    r->match->GetGoal(&g, i);
                    ++seen.allGoals;
                    if (g.period == 5) continue;
                    const bool forHome = (g.teamId == r->match->homeTeamId) != (g.ownGoal != 0);
                    seen.goalScorers[forHome ? 0 : 1].push_back(g.playerId);
                }
            }
            ClickControl(display, &r->continueButton);
            matchDone = true;
            return true;
        }
        if (!matchDone) return false;
        // After the report: nothing more until the manager menu is back.
        if (dynamic_cast<CManagerMenuScreen*>(modal)) {
            if (!seen.hubAfterReport) {
                // Only now the game is left: queued earlier, the clicks
                // would reach the match's screens.
                pilot.Click(40, 268);   // EXIT, yes
                pilot.Click(588, 448);  // the start menu's exit
            }
            seen.hubAfterReport = true;
            return false;
        }
        return !seen.hubAfterReport && modal && modal != pilot.parent && !IsSeasonCeremony(modal);
    };
    pilot.decide = [](const std::string& text) {
        return text == "Do you want to leave the championship ?" ? int(kMsgYes) : int(kMsgOk);
    };
    EXPECT_EQ(app.InitInstance(), 1);
    pilot.Destroy();
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_FALSE(pilot.stuck);
    EXPECT_TRUE(shown.empty());

    // The match ran in the highlights screen: kicked off, played in passes,
    // stopped for the key moments and ended after "Full time".
    EXPECT_GT(seen.highlightsStops, 1);
    EXPECT_GT(seen.highlightsPasses, 80);
    // One screen for the whole match: each replay hides it and opens the
    // same screen again (the 3D match's replays are its own).
    if (told)
        EXPECT_EQ(seen.screensMade, 1) << CToldMatch::replays << " replays";
    else
        EXPECT_GE(seen.screensMade, 1);
    EXPECT_TRUE(seen.keptInPasses);
    EXPECT_FALSE(seen.keptAtReport);   // CONTINUE ended the match screen
    EXPECT_TRUE(seen.fullTime);
    EXPECT_EQ(seen.lastPeriod, 6);
    // The full-time report of that match, then the manager menu.
    ASSERT_EQ(seen.reports, 1);
    EXPECT_EQ(seen.reportMode, 6);
    EXPECT_TRUE(seen.hubAfterReport);
    ASSERT_GE(seen.matchGoals[0], 0);
    EXPECT_EQ(seen.reportScore[0], std::to_string(seen.matchGoals[0]));
    EXPECT_EQ(seen.reportScore[1], std::to_string(seen.matchGoals[1]));
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(int(seen.rowScorers[side].size()), seen.matchGoals[side]) << side;
        std::vector<uint16_t> rows = seen.rowScorers[side], goals = seen.goalScorers[side];
        std::sort(rows.begin(), rows.end());
        std::sort(goals.begin(), goals.end());
        EXPECT_EQ(rows, goals) << side;
    }
    // The 3D match tells the shoot-out's goals too; the told match only
    // the match's.
    EXPECT_EQ(seen.goalLines, told ? seen.matchGoals[0] + seen.matchGoals[1] : seen.allGoals);
    // In the first five rounds no one takes a second kick, the human side's
    // takers too (nobody is at its controls to choose them).
    if (!told && seen.allGoals > seen.matchGoals[0] + seen.matchGoals[1]) {
        std::vector<std::string> t = seen.shootoutTakers;
        if (t.size() > 10) t.resize(10);
        ASSERT_GE(t.size(), 3u);
        std::sort(t.begin(), t.end());
        EXPECT_EQ(std::adjacent_find(t.begin(), t.end()), t.end());
    }

    // Every card and goal of the report was told on the highlights screen at
    // the minute the report gives it, and nothing else was: the k-th line of
    // a text goes with the k-th report row that reads so. The shoot-out's
    // lines follow the last whistle of play.
    std::vector<CHighlightsLine> inPlay = seen.lines;
    if (seen.allGoals > seen.matchGoals[0] + seen.matchGoals[1])
        for (size_t i = inPlay.size(); i-- > 0;) {
            const std::string text = inPlay[i].text;
            if (text == "End of the second half" || text == "End of second half of extra time") {
                inPlay.resize(i);
                break;
            }
        }
    std::vector<bool> used(inPlay.size(), false);
    std::string listing;
    for (const CHighlightsLine& l : inPlay) listing += std::to_string(l.minute) + " " + l.text + "\n";
    size_t toldLines = 0;
    for (const CHighlightsLine& l : inPlay) toldLines += TellsCardOrGoal(l.text) ? 1 : 0;
    EXPECT_EQ(toldLines, seen.reported.size()) << listing;
    // The told match of this game has its cards: the check is not empty.
    if (told) {
        EXPECT_GT(seen.reported.size(), size_t(seen.matchGoals[0] + seen.matchGoals[1]));
    }
    for (const Seen::Told& r : seen.reported) {
        size_t i = 0;
        while (i < inPlay.size() && (used[i] || inPlay[i].text != r.text)) ++i;
        ASSERT_LT(i, inPlay.size()) << r.text << " at " << r.minute << " was never told\n" << listing;
        used[i] = true;
        EXPECT_EQ(inPlay[i].minute, r.minute) << r.text << "\n" << listing;
    }
}

// The statistical match told a minute a pass, and the 3D match itself.
INSTANTIATE_TEST_SUITE_P(Engines, HighlightsMatchTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Told" : "ThreeD"; });

}  // namespace
