/*
 * Drives a game from setup to exit. RunGame prepares a new game unless one is loaded, then repeats
 * a cycle: start the season, run its days, close it and move the date to the next one. The current
 * date, competition and loaded flag are globals shared by these steps, so their order matters.
 * Leaving is done by an exception that RunGame catches to free the game. Screen chains follow each
 * page's answer to the next page.
 */
#include "frame/game.h"

#include <ctime>

#include "competitions/competition.h"
#include "competitions/season_rollover.h"
#include "frame/exception.h"
#include "frame/match_links_impl.h"
#include "platform/rand.h"
#include "world/gameglobals.h"
#include "world/team.h"
#include "world/world.h"

namespace {
// Unwinds from any depth below RunGame, so callers need no return path for leaving.
void LeaveGame() { throw CGFXException("", CGFXException::kLeaveGame); }
}  // namespace

int CountHumanClubs() {
    int n = 0;
    for (uint32_t i = 1; i < g_world.slotCount && i <= kLastDatabaseTeam; ++i) {
        CTeamHandle* h = g_world.handles[i];
        // Only teams held in full are looked at, and 0xFFFF marks a club without a human manager.
        if (h && h->level == CTeamHandle::kFull && h->team && h->team->humanManager != 0xFFFF) ++n;
    }
    return n;
}

void CGameWnd::NewGameSetup() {
    // A seed from the clock; RunGame replaces it after setup when a fixed seed is given.
    plat::SRand(uint32_t(std::time(nullptr)) * 123u);
    g_currentDate = CDate(1, 1, 1997);
    g_weekOfSeason = 0;
    g_world.LoadTeams(10000);
    CreateCompetitions();
    InstallGameMatchLinks();
}

void CGameWnd::SetUpManagers() { SwapInAllCompetitions(); }

void CGameWnd::SetStartDate() {
    // Competition 0 must exist here, as it gives the first candidate date.
    g_competitions[0]->GetFirstDate(&g_currentDate);
    for (int id = 1; id < kNumCompetitions; ++id) {
        g_currentCompetitionId = id;
        g_currentCompetition = g_competitions[id];
        // A competition that has already begun by the candidate date pulls it back to its own
        // first date, and later ones are compared with the new date. A first date with year 0
        // counts as none.
        if (g_currentCompetition && !g_currentCompetition->IsBeforeStart(g_currentDate)) {
            CDate first;
            g_currentCompetition->GetFirstDate(&first);
            if (first.year) g_currentDate = first;
        }
    }
    g_currentCompetition = nullptr;
}

void CGameWnd::StartSeason() {
    calendar.startSeason();
    // In 1997 this is skipped; RunGame shows the same screen itself when it sets up a new game.
    if (g_dedArudoviLeague && g_currentDate.year > 1997) RunScreen(kScreenOffersSelection, nullptr, 0);
    // With no human club left there is nobody to play for, but a simulation goes on without one.
    if (!simulateSeasons && CountHumanClubs() == 0) LeaveGame();
}

void CGameWnd::RunDays() {
    for (;;) {
        // A loaded game resumes within its day, so the Sunday step and notices are not repeated.
        // Adding 1 cancels the decrement below: a loaded id of 5 becomes 6, and the loop handles
        // 5, 4 and so on to 0.
        if (!g_gameLoaded) {
            if (g_currentDate.IsSunday()) calendar.sundayStep();
            calendar.notices();
            g_currentCompetitionId = kNumCompetitions;
        } else {
            g_currentCompetitionId = g_currentCompetitionId + 1;
        }
        while (g_currentCompetitionId != 0) {
            --g_currentCompetitionId;
            // The test comes before the array access, so an out-of-range id from a loaded game
            // ends the pass.
            if (g_currentCompetitionId < 0 || g_currentCompetitionId >= kNumCompetitions) break;
            g_currentCompetition = g_competitions[g_currentCompetitionId];
            if (g_currentCompetition) g_currentCompetition->ProcessDay(g_currentDate);
        }
        g_currentCompetition = nullptr;
        // Cleared after the first pass, so the following days start from the full list again.
        g_gameLoaded = 0;
        if (g_currentDate.IsSaturday()) calendar.weeklyUpdate();
        bool open = false;
        // The season stays open while at least one competition is unfinished on the day just
        // played. This is decided before the date moves.
        for (g_currentCompetitionId = 0; g_currentCompetitionId < kNumCompetitions; ++g_currentCompetitionId) {
            CCompetition* c = g_competitions[g_currentCompetitionId];
            if (c && !c->IsFinished(g_currentDate)) {
                open = true;
                break;
            }
        }
        // The hook gets the day just played. On return from the last day, the date already stands
        // one day later.
        if (onDayEnd) onDayEnd(g_currentDate);
        g_currentDate.NextDay();
        if (!open) return;
    }
}

void CGameWnd::RunEndOfSeasonScreens() {
    if (!g_dedArudoviLeague) return;
    if (!simulateSeasons && CountHumanClubs() == 0) LeaveGame();
    for (uint32_t i = kLastDatabaseTeam; i >= 1 && i < g_world.slotCount; --i) {
        CTeamHandle* h = g_world.handles[i];
        if (h && h->level == CTeamHandle::kFull && h->team && h->team->humanManager != 0xFFFF)
            RunScreen(kScreenEndOfSeason, h->team, 0);
    }
}

void CGameWnd::RunCareerStep() {}

void CGameWnd::EndSeason() {
    RunEndOfSeasonScreens();
    calendar.endSeason();
    RunCareerStep();
    if (onSeasonEnd) onSeasonEnd();
    // Counted before the limit is tested: with simulateSeasons at 3, the game leaves at the end of
    // the third season and never reaches the rollover. A limit of 0 means none.
    ++seasonsPlayed;
    if (simulateSeasons && seasonsPlayed >= simulateSeasons) LeaveGame();
    RollOverSeason(g_currentDate);
}

void CGameWnd::AdvanceToNewSeason() {
    // Goes forward day by day until the date is on or after some competition's first date. The
    // bound of 800 days ends the search with an exception that RunGame passes on.
    for (int guard = 0; guard < 800; ++guard) {
        bool reached = false;
        for (g_currentCompetitionId = 0; g_currentCompetitionId < kNumCompetitions; ++g_currentCompetitionId) {
            CCompetition* c = g_competitions[g_currentCompetitionId];
            CDate first;
            if (c && c->GetFirstDate(&first) && first.year && !g_currentDate.IsBefore(first)) {
                reached = true;
                break;
            }
        }
        if (reached) {
            if (g_currentDate.IsSunday()) calendar.sundayStep();
            return;
        }
        // The weekly steps keep running between seasons, when no matches are processed.
        if (g_currentDate.IsSunday()) calendar.sundayStep();
        else if (g_currentDate.IsSaturday()) calendar.weeklyUpdate();
        g_currentDate.NextDay();
    }
    // No competition has a date ahead: the season could not be set up.
    throw CGFXException("The new season has no match dates.", CGFXException::kGeneral);
}

void CGameWnd::RunGame() {
    try {
        if (!g_gameLoaded) {
            NewGameSetup();
            if (fixedSeed >= 0) plat::SRand(uint32_t(fixedSeed));
            // The flag is tested again here and after the screen, because a game loaded meanwhile
            // must keep its own managers and date.
            if (!g_gameLoaded) {
                if (!simulateSeasons) {
                    const int answer = RunScreen(g_dedArudoviLeague ? kScreenOffersSelection : kScreenTeamSelection,
                                                 nullptr, 0);
                    // Setup has already loaded teams and competitions, so they are freed before
                    // returning.
                    if (answer == 0) {
                        FreeGame();
                        return;
                    }
                }
                if (!g_gameLoaded) {
                    SetUpManagers();
                    SetStartDate();
                }
            }
        }
        // A loaded game skips NewGameSetup, so the links are installed here for both paths.
        InstallGameMatchLinks();
        for (;;) {
            // A loaded game skips the season start only in its first round, since RunDays clears
            // the flag.
            if (!g_gameLoaded) StartSeason();
            RunDays();
            EndSeason();
            AdvanceToNewSeason();
        }
    } catch (const CGFXException& e) {
        // Other errors go on to the caller without FreeGame.
        if (e.code != CGFXException::kLeaveGame) throw;
        FreeGame();
    }
}

void CGameWnd::FreeGame() {
    g_world.Clear();
    DestroyCompetitions();
    // The competition it pointed to has just been destroyed.
    g_currentCompetition = nullptr;
}

void CGameWnd::RunScreenChain(CTeam* club, int id, int32_t argument) {
    for (;;) {
        // These defaults end the chain when id is not a factory screen.
        int next = kScreenContinue;
        int32_t nextArgument = 0;
        if (IsFactoryScreen(id)) {
            if (club && club->humanManager != 0xFFFF) {
                int32_t arg = argument;
                // When the page names a next screen, arg is read back after the call and becomes
                // that screen's argument.
                const int answer = RunScreen(id, club, arg, kScreenContinue);
                if (answer == kNoScreen) {
                    next = kScreenContinue;
                } else {
                    next = answer;
                    nextArgument = arg;
                }
            }
            // The manager went while the page ran (or before it): the game
            // goes on while another human club is left.
            if (!club || club->humanManager == 0xFFFF) next = CountHumanClubs() ? kScreenContinue : kScreenStartMenu;
        }
        if (next == kScreenStartMenu) LeaveGame();
        // Only another factory screen keeps the loop going; any other answer ends the chain.
        if (next == kScreenContinue || !IsFactoryScreen(next)) return;
        id = next;
        argument = nextArgument;
    }
}
