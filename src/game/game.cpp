#include "game/game.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <new>
#include <string>

#include "competitions/competition.h"
#include "competitions/division.h"
#include "competitions/season_rollover.h"
#include "core/exception.h"
#include "game/game_state.h"
#include "platform/rand.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "world/countries.h"
#include "world/finance.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/news.h"
#include "world/playerlinks.h"
#include "world/staff.h"
#include "world/staffmarket.h"
#include "world/team.h"
#include "world/world.h"

namespace {
void LeaveGame() { throw CGFXException("", CGFXException::kLeaveGame); }

// A season runs from July to May: one that has not ended this many days
// after its first match day has dates that can never all be reached.
constexpr int kMostSeasonDays = 400;

// The earliest first date of the competitions; the empty date when none has one.
CDate SeasonStart() {
    CDate start;
    for (CCompetition* c : g_competitions) {
        CDate first;
        if (c && c->GetFirstDate(&first) && first.year && (!start.year || first.IsBefore(start))) start = first;
    }
    return start;
}

}  // namespace

void CGameWnd::NewGameSetup(int64_t seed) {
    plat::SRand(seed >= 0 ? uint32_t(seed) : uint32_t(std::time(nullptr)) * 123u);
    g_currentDate = CDate(1, 1, 1997);
    g_weekOfSeason = 0;
    g_world.LoadTeams(10000);
    CreateCompetitions();
    for (uint32_t i = 0; i < g_world.slotCount; ++i) {
        CTeamHandle* h = g_world.handles[i];
        if (!h) continue;
        if (CTeam* t = h->GetTeam()) t->SetUpNewGame();
    }
}

namespace {
CTeam* ClubOf(const CManager& m) {
    return m.club == kNoTeam ? nullptr : g_world.GetTeam(m.club);
}

void RemoveManager(uint32_t j) {
    const uint32_t n = g_managers.Size();
    for (uint32_t k = j; k + 1 < n; ++k) g_managers.data[k] = g_managers.data[k + 1];
    g_managers.SetSize(int32_t(n - 1));
}

CStaff* NewStaff(uint32_t category, const char* name, uint32_t level) {
    CStaff* s = new CStaff();
    s->category = uint8_t(category);
    s->Set(name, level);
    return s;
}
}  // namespace

void CGameWnd::SetUpManagers() {
    SwapInAllCompetitions();
    g_staffMarket.Regenerate(g_managers.Size());
    g_newsThisWeek = std::make_unique<CNewsList>();
    g_newsThisWeek->Clear();
    if (!g_trainerLevel) return;
    // At the Trainer level the staff screen is closed: the human clubs get theirs.
    for (uint32_t i = g_managers.Size(); i-- > 0;) {
        CTeam* t = ClubOf(g_managers.data[i]);
        if (!t) continue;
        const uint32_t level = 10 - std::min<uint32_t>(t->objective, 12) / 2;
        char name[64];
        t->SetStaff(8, NewStaff(8, g_nameGen.RandomPairedShortName(name, sizeof name), 10));
        t->SetStaff(6, NewStaff(6, g_nameGen.RandomPairedFullName(name, sizeof name), level));
        for (uint32_t c = 0; c <= 5; ++c) t->SetStaff(c, NewStaff(c, g_nameGen.RandomPairedFullName(name, sizeof name), level));
    }
}

int CGameWnd::PurgeManagers() {
    uint32_t i = 0, j = 0;
    while (j < g_managers.Size()) {
        CManager& m = g_managers.data[j];
        CTeam* t = ClubOf(m);
        if (t && t->humanManager == i) {
            if (j != i) t->humanManager = j;
            ++i;
            ++j;
        } else {
            RemoveManager(j);
            ++i;
        }
    }
    return int(g_managers.Size());
}

void CGameWnd::SetStartDate() {
    // Only a real date is taken: a top division without one leaves the
    // set-up's day, and the days run from there.
    CDate first;
    g_competitions[0]->GetFirstDate(&first);
    if (first.IsValid()) g_currentDate = first;
    for (int id = 1; id < kNumCompetitions; ++id) {
        CCompetition* c = g_competitions[id];
        if (c && !c->IsBeforeStart(g_currentDate)) {
            c->GetFirstDate(&first);
            if (first.IsValid()) g_currentDate = first;
        }
    }
}

void CGameWnd::StartSeason() {
    calendar.startSeason();
    if (g_dedArudoviLeague && g_currentDate.year > 1997) RunScreen(kScreenOffersSelection, nullptr, 0);
    if (PurgeManagers() == 0 && !simulateSeasons) LeaveGame();
}

void CGameWnd::RunDays() {
    // Days before the season's first match day (a game set up on 1 January)
    // do not count.
    const CDate start = SeasonStart();
    for (int days = 0;;) {
        if ((!start.year || !g_currentDate.IsBefore(start)) && ++days > kMostSeasonDays)
            throw CGFXException("The season has not ended after 400 days: a competition's dates are damaged.",
                                CGFXException::kGeneral);
        // A loaded game resumes below the competition whose day was being
        // processed when it was saved; that day's world steps are not run again.
        int next = kNumCompetitions;
        if (!g_gameLoaded) {
            if (g_currentDate.IsSunday()) calendar.sundayStep();
            calendar.notices();
        } else {
            next = g_currentCompetitionId + 1;
        }
        // The competitions' pass, 13 down to 0; the screens read the one
        // being processed in g_currentCompetitionId.
        for (int id = next - 1; id >= 0 && id < kNumCompetitions; --id) {
            SetCurrentCompetition(id);
            if (beforeCompetition) beforeCompetition(id);
            ProcessCompetitionDay(id, g_currentDate);
        }
        ClearCurrentCompetition();
        g_gameLoaded = 0;
        if (g_currentDate.IsSaturday()) calendar.weeklyUpdate();
        bool open = false;
        for (CCompetition* c : g_competitions) {
            if (c && !c->IsFinished(g_currentDate)) {
                open = true;
                break;
            }
        }
        // A day played without screens has nobody to read its messages:
        // they count as read, so the window does not show them all at once
        // when a game played on that way is loaded.
        if (!CanShowPages()) KeepMessagesRead();
        if (onDayEnd) onDayEnd(g_currentDate);
        g_currentDate.NextDay();
        if (!open) return;
    }
}

void CGameWnd::RunEndOfSeasonScreens() {
    if (!g_dedArudoviLeague) return;
    if (g_managers.Size() == 0) {
        if (simulateSeasons) return;
        LeaveGame();
    }
    for (uint32_t i = g_managers.Size(); i-- > 0;)
        if (g_managers.data[i].club != kNoTeam) RunScreen(kScreenEndOfSeason, ClubOf(g_managers.data[i]), 0);
}

void CGameWnd::RunCareerStep() {
    for (uint32_t i = g_managers.Size(); i-- > 0;) {
        const uint32_t before = g_managers.data[i].careerLevel;
        g_managers.data[i].AddSeasonToHistory();
        if (g_dedArudoviLeague && before < 12 && g_managers.data[i].careerLevel >= 12) {
            int32_t argument = int32_t(i);
            RunScreen(kScreenEndOfGame, nullptr, argument, 0);
        }
    }
}

void CGameWnd::EndSeason() {
    RunEndOfSeasonScreens();
    calendar.endSeason();
    RunCareerStep();
    if (onSeasonEnd) onSeasonEnd();
    ++seasonsPlayed;
    if (simulateSeasons && seasonsPlayed >= simulateSeasons) LeaveGame();
    // A season that cannot be set up would be played on broken lists: the
    // game stops with the reason.
    std::string why;
    if (!RollOverSeason(g_currentDate, &why)) {
        const std::string text = "The new season could not be set up: " + why + ".";
        throw CGFXException(text.c_str(), CGFXException::kGeneral);
    }
}

void CGameWnd::AdvanceToNewSeason() {
    for (int guard = 0; guard < 800; ++guard) {
        bool reached = false;
        for (CCompetition* c : g_competitions) {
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
            NewGameSetup(fixedSeed);
            if (!g_gameLoaded) {
                if (!simulateSeasons) {
                    const int answer = RunScreen(g_dedArudoviLeague ? kScreenOffersSelection : kScreenTeamSelection,
                                                 nullptr, 0);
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
        for (;;) {
            if (!g_gameLoaded) StartSeason();
            RunDays();
            EndSeason();
            AdvanceToNewSeason();
        }
    } catch (const CGFXException& e) {
        if (e.code != CGFXException::kLeaveGame) throw;
        FreeGame();
    }
}

void CGameWnd::FreeGame() { ResetGameState(); }

bool CGameWnd::AnyHumanClubLeft() {
    for (uint32_t i = g_managers.Size(); i-- > 0;) {
        const uint32_t club = g_managers.data[i].club;
        if (club == 0 || club >= 9902) continue;
        CTeam* t = ClubOf(g_managers.data[i]);
        if (t && t->HasHumanManager()) return true;
    }
    return false;
}

void CGameWnd::KeepMessagesRead() {
    for (uint32_t i = 0; i < g_managers.Size(); ++i)
        if (CTeam* t = ClubOf(g_managers.data[i])) t->ClearMessages();
}

namespace {
CTeam* g_chainClub = nullptr;
char g_screenFailure[256] = "This screen could not be opened.";
}  // namespace

void SetScreenFailureReason(const char* text) {
    std::snprintf(g_screenFailure, sizeof g_screenFailure, "%s", text ? text : "");
}
const char* ScreenFailureReason() { return g_screenFailure; }

CTeam* CGameWnd::ChainClub() { return g_chainClub; }

void CGameWnd::RunScreenChain(CTeam* club, int id, int32_t argument) {
    struct Turn {
        CTeam* before = g_chainClub;
        ~Turn() { g_chainClub = before; }
    } turn;
    g_chainClub = club;
    for (;;) {
        int next = kScreenContinue;
        int32_t nextArgument = 0;
        if (IsFactoryScreen(id)) {
            if (club && club->HasHumanManager()) {
                int32_t arg = argument;
                SetScreenFailureReason("This screen could not be opened.");
                const int answer = RunScreen(id, club, arg, kScreenContinue);
                if (answer == kNoScreen) {
                    // Never a silent end of the turn: the reason, then back to
                    // the manager menu (or on with the day when that failed).
                    ShowMessageBox(GetDisplayWnd(), g_displayCaption, g_screenFailure, kMsgOk | 0x1000);
                    next = id == kScreenManagerMenu || id == 914 ? kScreenContinue : kScreenManagerMenu;
                } else {
                    next = answer;
                    nextArgument = arg;
                }
            }
            // The manager went while the page ran (or before it): the game
            // goes on while another human club is left.
            if (!club || !club->HasHumanManager()) next = AnyHumanClubLeft() ? kScreenContinue : kScreenStartMenu;
        }
        if (next == kScreenStartMenu) LeaveGame();
        if (next == kScreenContinue || !IsFactoryScreen(next)) return;
        id = next;
        argument = nextArgument;
    }
}
