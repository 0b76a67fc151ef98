/*
 * Plays seasons without pages and prints their tables, cups and winners, optionally starting from
 * a saved slot or writing one on a given date. SimulateSeasons hands CGameWnd two callbacks and
 * calls RunGame: one prints the season that ends, the other saves. The print functions read
 * g_world, g_competitions and g_currentDate, so they need the game still in memory. The seed
 * travels in the save's name, and TakeLoadedState runs after a save as well as after a load, which
 * lets both runs go on from the same generator state. Failures arrive as exceptions, are printed
 * to stderr and turn the answer into 1.
 */
#include "game/simulate.h"

#include <new>
#include <string>

#include "competitions/cup_european_cup.h"
#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "competitions/divisions.h"
#include "competitions/preseason.h"
#include "competitions/prizes.h"
#include "core/exception.h"
#include "game/game.h"
#include "frame/screen_seam.h"
#include "frame/match_random.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "world/gameglobals.h"
#include "world/savedgame.h"
#include "world/team.h"
#include "world/world.h"

namespace {
// The tables' names: "-" where no club is named, "?" for a club without a name.
const char* Name(int team) {
    // Ids of 0 or less and ids past the world's slots print as no club, so empty places in a list
    // need no test by the caller.
    if (team <= 0 || uint32_t(team) >= g_world.slotCount) return "-";
    const char* n = g_world.GetTeamName(uint32_t(team));
    return *n ? n : "?";
}

// Rounds count from 0, so the final order is the one after round GetNumRounds() - 1. The points
// are worked out here with three for a win: 20 won and 8 drawn print as 68.
void PrintTable(FILE* out, CDivision& d) {
    std::fprintf(out, "\n%s\n", d.GetName());
    std::fprintf(out, "Pos Club                        P   W   D   L   F   A  Pts\n");
    CIdList table;
    d.GetTableAfterRound(&table, d.GetNumRounds() - 1);
    for (int i = 0; i < table.count; ++i) {
        const int t = table.data[i];
        const int w = d.GetWon(t), dr = d.GetDrawn(t);
        std::fprintf(out, "%3d %-26.26s %3d %3d %3d %3d %3d %3d %4d\n", i + 1, Name(t), d.GetPlayed(t), w, dr,
                     d.GetLost(t), d.GetGoalsFor(t), d.GetGoalsAgainst(t), 3 * w + dr);
    }
}

void PrintList(FILE* out, const char* caption, const int16_t* ids, int n) {
    std::fprintf(out, "  %s:", caption);
    for (int i = 0; i < n; ++i) std::fprintf(out, "%s %s", i ? "," : "", Name(ids[i]));
    std::fprintf(out, "\n");
}

void PrintPlayoffFinal(FILE* out, const CDynArray<CMatch>& finalMatch, int winner) {
    if (finalMatch.count != 1) return;
    const CMatch& f = finalMatch.data[0];
    // The goals include those of extra time.
    std::fprintf(out, "  Play-off final: %s %u-%u %s", Name(f.homeTeamId), unsigned(f.homeGoals), unsigned(f.awayGoals),
                 Name(f.awayTeamId));
    if (f.extraTimePlayed) std::fprintf(out, " after extra time");
    if (f.shootoutHeld) std::fprintf(out, " (%u-%u on penalties)", unsigned(f.homeShootoutGoals), unsigned(f.awayShootoutGoals));
    std::fprintf(out, "; winner %s\n", Name(winner));
}

// "Home 2-1 Away after extra time (4-3 on penalties)".
void PrintMatch(FILE* out, const CMatch& m) {
    std::fprintf(out, "%s %u-%u %s", Name(m.homeTeamId), unsigned(m.homeGoals), unsigned(m.awayGoals),
                 Name(m.awayTeamId));
    if (m.extraTimePlayed) std::fprintf(out, " after extra time");
    if (m.shootoutHeld) std::fprintf(out, " (%u-%u on penalties)", unsigned(m.homeShootoutGoals), unsigned(m.awayShootoutGoals));
}

void PrintKnockoutFinal(FILE* out, CKnockoutCup* cup) {
    if (!cup) return;
    std::fprintf(out, "%s\n", cup->GetName());
    const int r = cup->FinalRound();
    // Ties is tested first because data[0] may be read only when the round holds a tie.
    if (cup->Ties(r) != 1 || !cup->firstMatches[r].data[0].played) {
        std::fprintf(out, "  Final not played\n");
        return;
    }
    std::fprintf(out, "  Final: ");
    PrintMatch(out, cup->firstMatches[r].data[0]);
    // Read even when no replay took place, so secondMatches needs an entry for the final round;
    // its played flag decides whether it is printed.
    const CMatch& replay = cup->secondMatches[r].data[0];
    if (replay.played) {
        std::fprintf(out, "; replay: ");
        PrintMatch(out, replay);
    }
    std::fprintf(out, "; winner %s\n", Name(cup->winner));
}

void PrintOneMatchCup(FILE* out, COneMatchCup* cup) {
    if (!cup) return;
    std::fprintf(out, "%s\n", cup->GetName());
    // The pointer may be null, so it is tested before the flag; either case prints as not played.
    if (!cup->match || !cup->match->played) {
        std::fprintf(out, "  Not played\n");
        return;
    }
    std::fprintf(out, "  Final: ");
    PrintMatch(out, *cup->match);
    std::fprintf(out, "; winner %s\n", Name(cup->winner));
}

// A European final: its match at its ground, or why there was none.
void PrintEuropeanFinal(FILE* out, const char* name, const CDynArray<CMatch>& final, int winner) {
    std::fprintf(out, "%s\n", name);
    if (final.count != 1 || !final.data[0].played) {
        // A winner can be set though no final was played, and is then still named; 0 means there
        // is none.
        if (winner)
            std::fprintf(out, "  Final not played; winner %s\n", Name(winner));
        else
            std::fprintf(out, "  Final not played\n");
        return;
    }
    std::fprintf(out, "  Final at %s: ", Name(final.data[0].venueTeamId));
    PrintMatch(out, final.data[0]);
    std::fprintf(out, "; winner %s\n", Name(winner));
}

void PrintEuropeanCups(FILE* out) {
    // dynamic_cast gives null for an empty place as well as for another class, so such a
    // competition is left out.
    if (auto* ec = dynamic_cast<CEuropeanCup*>(g_competitions[kCompEuropeanCup])) {
        PrintEuropeanFinal(out, ec->GetName(), ec->roundMatches[CEuropeanCup::kRounds - 1], ec->winner);
        PrintList(out, "Group winners and best runners-up", ec->roundTeams[3].data, ec->roundTeams[3].count);
    }
    if (auto* cwc = dynamic_cast<CCupWinnersCup*>(g_competitions[kCompCupWinnersCup]))
        PrintEuropeanFinal(out, cwc->GetName(), cwc->roundMatches[cwc->FinalRound()], cwc->winner);
    if (auto* uefa = dynamic_cast<CUEFACup*>(g_competitions[kCompUEFACup]))
        PrintEuropeanFinal(out, uefa->GetName(), uefa->roundMatches[uefa->FinalRound()], uefa->winner);
    if (auto* super = dynamic_cast<CEuropeanSupercup*>(g_competitions[kCompEuropeanSupercup])) {
        std::fprintf(out, "%s\n", super->GetName());
        if (!super->matches || !super->matches[1].played) {
            std::fprintf(out, "  Not played\n");
        } else {
            for (int leg = 0; leg < 2; ++leg) {
                std::fprintf(out, "  %s: ", leg ? "2nd leg" : "1st leg");
                PrintMatch(out, super->matches[leg]);
                std::fprintf(out, "\n");
            }
            std::fprintf(out, "  Winner %s\n", Name(super->winner));
        }
    }
}

void PrintCups(FILE* out) {
    std::fprintf(out, "\n");
    PrintOneMatchCup(out, dynamic_cast<COneMatchCup*>(g_competitions[kCompCharityShield]));
    PrintKnockoutFinal(out, dynamic_cast<CKnockoutCup*>(g_competitions[kCompLeagueCup]));
    auto* fa = dynamic_cast<CFACup*>(g_competitions[kCompFACup]);
    PrintKnockoutFinal(out, fa);
    if (fa) {
        std::fprintf(out, "  Cup Winners' Cup entrant: %s", Name(fa->cupWinnersCupEntrant));
        if (fa->playOff && fa->playOff->played) {
            std::fprintf(out, " (play-off: ");
            PrintMatch(out, *fa->playOff);
            std::fprintf(out, ")");
        }
        std::fprintf(out, "\n");
    }
    PrintOneMatchCup(out, dynamic_cast<COneMatchCup*>(g_competitions[kCompIntercontinentalCup]));
    PrintEuropeanCups(out);
}

int FriendliesPlayed(CPreseason& p) {
    int n = 0;
    for (int k = 0; k < p.managerCount; ++k)
        for (int j = 0; j < CPreseason::kDates; ++j)
            if (p.IsArranged(k, j) && p.Friendly(k, j)->played) ++n;
    return n;
}

// One line per competition: who won its season.
void PrintWinners(FILE* out) {
    std::fprintf(out, "\nWinners\n");
    for (int id = 0; id < kNumCompetitions; ++id) {
        CCompetition* c = g_competitions[id];
        if (!c) continue;
        // Prizes and preseason have no single winner to name, so they are picked out by type
        // before GetWinner is used.
        if (auto* prizes = dynamic_cast<CPrizes*>(c)) {
            std::fprintf(out, "  %-22s %s\n", c->GetName(), prizes->AllShown() ? "honours given" : "honours pending");
        } else if (auto* preseason = dynamic_cast<CPreseason*>(c)) {
            std::fprintf(out, "  %-22s %d friendlies played\n", c->GetName(), FriendliesPlayed(*preseason));
        } else {
            std::fprintf(out, "  %-22s %s\n", c->GetName(), Name(c->GetWinner()));
        }
    }
}

void PrintSeason(FILE* out, int season) {
    // These casts are not checked: places 0 to 3 of g_competitions must hold just these classes
    // and must not be empty.
    auto* top = static_cast<CGaldernLeague*>(g_competitions[0]);
    auto* first = static_cast<CFirstDivision*>(g_competitions[1]);
    auto* second = static_cast<CLowerDivision*>(g_competitions[2]);
    auto* third = static_cast<CLowerDivision*>(g_competitions[3]);
    std::fprintf(out, "\n==== Season %d ends on %02d/%02d/%d ====\n", season, g_currentDate.day, g_currentDate.month,
                 g_currentDate.year);
    // The casts to CDivision give the braced list one element type, without which the loop would
    // not compile.
    for (CDivision* d : {static_cast<CDivision*>(top), static_cast<CDivision*>(first), static_cast<CDivision*>(second),
                         static_cast<CDivision*>(third)})
        PrintTable(out, *d);
    std::fprintf(out, "\n%s\n", top->GetName());
    std::fprintf(out, "  Champion: %s; runner-up: %s\n", Name(top->champion), Name(top->runnerUp));
    PrintList(out, "European Cup", top->europeanCup, 2);
    PrintList(out, "Cup Winners' Cup", &top->cupWinnersCup, 1);
    PrintList(out, "UEFA Cup", top->uefaCup, 4);
    PrintList(out, "Relegated", top->relegated, 3);
    std::fprintf(out, "%s\n", first->GetName());
    const int16_t firstUp[3] = {first->first, first->second, first->playoffWinner};
    PrintList(out, "Promoted", firstUp, 3);
    PrintList(out, "Play-off clubs", first->playoffTeams, 4);
    PrintPlayoffFinal(out, first->finalMatch, first->playoffWinner);
    PrintList(out, "Relegated", first->relegated, 3);
    for (CLowerDivision* d : {second, third}) {
        std::fprintf(out, "%s\n", d->GetName());
        // promoted holds the direct places first and the play-off winner after them: with
        // directCount 2, three names are printed and promoted[2] won the final.
        PrintList(out, "Promoted", d->promoted, d->directCount + 1);
        PrintList(out, "Play-off clubs", d->playoffTeams, 4);
        PrintPlayoffFinal(out, d->finalMatch, d->promoted[d->directCount]);
        if (d->relegatedCount) PrintList(out, "Relegated", d->relegated, d->relegatedCount);
    }
    PrintCups(out);
    PrintWinners(out);
    // Flushed per season, so finished seasons can be read while a long run goes on.
    std::fflush(out);
}
}  // namespace

namespace {

// What a load leaves that the slot does not hold, made the same way in the
// run that saved: the generators from (seed, date), the transfer list as the
// players were read, and the day marked as a loaded one.
void TakeLoadedState(uint32_t seed) {
    const uint32_t day = uint32_t(g_currentDate.GetDayNumber());
    // The sums wrap at 32 bits. Seed 1 on day 10 gives SRand 2654435771; another day or another
    // seed gives another start. The second generator gets a different mix: with seed 0 SRand
    // receives the bare day, while the xor keeps the other product from vanishing.
    plat::SRand(seed * 2654435761u + day);
    SetMatchRandomSeed((seed ^ 0x9E3779B9u) * 40503u + day);
    RebuildTransferList();
    g_gameLoaded = 1;
}

std::string SlotPath(int slot) { return SavedGamePath(slot, g_dedArudoviLeague); }

// The file of the user folder a game path names, as the player finds it
// ("/home/me/.local/share/vardolin98/TACTICS/MANAGER.000").
std::string HostPath(const std::string& gamePath) {
    // The result serves messages only, so a path that cannot be resolved falls back to the game
    // path instead of throwing over the error being reported.
    std::string host;
    try {
        host = plat::ResolveUser(gamePath.c_str());
        if (host.empty()) host = plat::ResolveWrite(gamePath.c_str(), false);
    } catch (const CGFXException&) {
        host.clear();
    }
    return host.empty() ? gamePath : host;
}

// The slot's file of either league mode: the one there (the later written
// when both are), else the Zuroriv Ivized one, which the message then names.
std::string FindSlot(int slot) {
    std::string best = SavedGamePath(slot, 0);
    int64_t bestTime = -1;
    for (int mode : {0, 1}) {
        const std::string path = SavedGamePath(slot, mode);
        plat::File f;
        if (!plat::FileExists(path.c_str()) || !f.Open(path.c_str(), plat::kFileRead)) continue;
        // Strictly later wins, so with equal times the file of mode 0, tried first, is kept; the
        // start value of -1 lets even a time of 0 count.
        if (f.ModTimeAtOpen() > bestTime) {
            best = path;
            bestTime = f.ModTimeAtOpen();
        }
    }
    return best;
}

}  // namespace

// ParseSimulationSaveName reads this text back, so the two formats must change together. The
// longest name, with seed 4294967295, takes 20 characters and the closing zero.
void FormatSimulationSaveName(uint32_t seed, char* buffer, size_t size) {
    std::snprintf(buffer, size, "simseason %u", seed);
}

bool ParseSimulationSaveName(const char* name, uint32_t& seed) {
    // The wide type catches seeds past 32 bits: 4294967296 is refused instead of becoming 0.
    unsigned long long v = 0;
    char tail = 0;
    // The %c must stay unmatched: "simseason 42" converts one item, "simseason 42x" two and is
    // refused. On refusal seed is left untouched.
    if (!name || std::sscanf(name, "simseason %llu%c", &v, &tail) != 1 || v > 0xFFFFFFFFull) return false;
    seed = uint32_t(v);
    return true;
}

int SimulateSeasons(int seasons, uint32_t seed, FILE* out) {
    CSimulation run;
    run.seasons = seasons;
    run.seed = seed;
    return SimulateSeasons(run, out);
}

int SimulateSeasons(const CSimulation& run, FILE* out) {
    if (run.seasons <= 0) return 0;
    const int wasInteractive = g_interactive;
    g_interactive = 0;
    g_gameLoaded = 0;
    CGameWnd game;
    game.simulateSeasons = run.seasons;
    game.fixedSeed = run.seed;
    // seasonsPlayed counts from 0, so the first season is printed as Season 1.
    game.onSeasonEnd = [&] { PrintSeason(out, game.seasonsPlayed + 1); };
    // The save callback holds seed and saved by reference, so it uses the seed that a load has put
    // there in the meantime.
    uint32_t seed = run.seed;
    bool saved = false;
    if (run.saveSlot >= 0) {
        game.beforeCompetition = [&](int id) {
            // The hook is offered competitions by id, but the save happens once, on the date asked
            // for and before the last id.
            if (saved || id != kNumCompetitions - 1 || !(g_currentDate == run.saveAt)) return;
            saved = true;
            CSavedGame slot;
            slot.SetPath(SlotPath(run.saveSlot).c_str());
            char name[CSavedGame::kSaveNameChars + 1];
            FormatSimulationSaveName(seed, name, sizeof name);
            slot.SetSaveName(name);
            slot.SetManagerName("simseason");
            // The callback runs inside RunGame, so a refused write is thrown and reaches the
            // handlers at the end.
            if (!slot.Write(0))
                throw CGFXException(
                    ("The game could not be saved to " + HostPath(slot.GetPath()) + ": " + slot.Refusal() + ".").c_str(),
                    CGFXException::kGeneral);
            std::fprintf(stderr, "Saved on %02d/%02d/%d to %s\n", g_currentDate.day, g_currentDate.month,
                         g_currentDate.year, HostPath(slot.GetPath()).c_str());
            // Uses the seed just written into the name, so a load that takes its seed from that
            // name derives the same generator states.
            TakeLoadedState(seed);
        };
    }
    int answer = 0;
    try {
        if (run.loadSlot >= 0) {
            CSavedGame slot;
            slot.SetPath(FindSlot(run.loadSlot).c_str());
            const std::string file = HostPath(slot.GetPath());
            if (!slot.Read(0))
                throw CGFXException((file + " holds no game that can be loaded (" + slot.Refusal() + ").").c_str(),
                                    CGFXException::kGeneral);
            // A game saved in the window names no seed of ours: it plays on
            // with the usual one.
            if (!run.seedGiven && !ParseSimulationSaveName(slot.saveName, seed)) {
                seed = CSimulation().seed;
                std::fprintf(stderr, "The game in %s names no seed: it plays on with seed %u (--seed gives another).\n",
                             file.c_str(), seed);
            }
            std::fprintf(stderr, "Loaded %s from %02d/%02d/%d\n", file.c_str(), g_currentDate.day,
                         g_currentDate.month, g_currentDate.year);
            // The seasons before the loaded one are played already.
            CDate first;
            if (g_competitions[0]) g_competitions[0]->GetFirstDate(&first);
            // The first competition's year gives the count: 1999 means 2 seasons are behind, and
            // anything up to 1997 means none.
            game.seasonsPlayed = first.year > 1997 ? first.year - 1997 : 0;
            TakeLoadedState(seed);
        }
        game.RunGame();
        if (run.saveSlot >= 0 && !saved) throw CGFXException("The game never reached the day to save.", CGFXException::kGeneral);
    } catch (const CGFXException& e) {
        std::fprintf(stderr, "%s\n", e.text);
        CGameWnd::FreeGame();
        answer = 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Out of memory.\n");
        CGameWnd::FreeGame();
        answer = 1;
    }
    g_interactive = wasInteractive;
    // The count includes seasons from before a load: 2 already played need 3 more to meet a
    // request for 5. A run that stops short answers 1 even when nothing was thrown.
    if (!answer && game.seasonsPlayed < run.seasons) answer = 1;
    return answer;
}
