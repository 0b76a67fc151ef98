// The answers every cup shares and the knockout rounds of the League Cup and
// the FA Cup.
#include "competitions/cup_common.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "competitions/statefile.h"
#include "frame/log.h"
#include "frame/screen_seam.h"

// Answers questions about a knockout cup from the lists of clubs per round, the first and second
// matches of the ties, and the number of the round drawn last. Locate finds a club's match or
// pending place on a date for PlaysOn and FindMatch, and ListTeamsOn repeats its tests for the
// whole cup in one pass. DecideTie writes a tie's winner into the next round's list through
// TakePlace, so that list fills up before its own draw. Swapping out writes the cup to its state
// file and then releases the rounds, so swapping in has to come before the matches are used again.
CCompetition* RegistryCompetition(int id) { return id >= 0 && id < kNumCompetitions ? g_competitions[id] : nullptr; }

char* CCupCompetition::GetGroupName(int group, char* buffer, size_t size) {
    if (group != 0 || size == 0) return nullptr;
    return GetName(buffer, size);
}

int CCupCompetition::SetId(int newId) {
    const int old = id;
    id = int16_t(newId);
    return old;
}

// ---------------------------------------------------------------- knockout

int CKnockoutCup::GetRoundsReached(int team) const {
    // HasTeam is not const in the interface, hence the cast. The -1 keeps a club outside the cup
    // apart from an entrant that got no further than the first round, which gets 0.
    if (!const_cast<CKnockoutCup*>(this)->HasTeam(team)) return -1;
    int n = 0;
    for (int r = 1; r < rounds_; ++r)
        for (int16_t t : roundTeams[r])
            if (t && t == team) {
                ++n;
                // One hit per round is enough: a club in the lists of rounds 0, 1 and 2 gives 2,
                // since round 0 is not counted.
                break;
            }
    return n;
}

int CKnockoutCup::SwapOut() {
    // The rounds are released only after the write succeeds; on failure they stay in memory and
    // the answer is 0.
    if (!statefile::Write(*this, id)) return 0;
    AllocateRounds(1);
    return 1;
}

int CKnockoutCup::SwapIn() {
    // Rounds are made anew only where there are none: a cup under way keeps
    // its rounds and their dates when its file is refused, as the European
    // cups do.
    auto reset = [](CKnockoutCup& c) {
        if (c.firstMatches[0].count == 0) c.AllocateRounds(0);
    };
    if (statefile::Exists(id)) return statefile::Read(*this, id, reset);
    // With no file, the cup can go on only from what is in memory: valid entrants and a first
    // round that has matches.
    if (!entrantsValid || firstMatches[0].count == 0) return 0;
    // Valid states run from 0 to rounds_ + 1; anything else is taken as a cup not yet drawn.
    if (state < 0 || state > NotStartedState()) state = NotStartedState();
    return 1;
}

int CKnockoutCup::IsMatchDay(const CDate& date) {
    for (int r = 0; r < rounds_; ++r)
        for (int k = 0; k < Ties(r); ++k) {
            const CDate* first = TieDate(r, k, false);
            if (first && *first == date) return 1;
            const CDate* second = TieDate(r, k, true);
            // A second match may have a date before its clubs are known, so the date alone does
            // not make a match day.
            if (k < secondMatches[r].count && IsScheduled(secondMatches[r].data[k]) && second && *second == date)
                return 1;
        }
    return 0;
}

char* CKnockoutCup::GetRoundName(int, const CDate& date, char* buffer, size_t size) {
    for (int r = 0; r < rounds_; ++r)
        for (int k = 0; k < Ties(r); ++k) {
            const CDate* first = TieDate(r, k, false);
            if (first && *first == date) return CopyName(RoundName(r), buffer, size);
            const CDate* second = TieDate(r, k, true);
            if (k < secondMatches[r].count && IsScheduled(secondMatches[r].data[k]) && second && *second == date) {
                // A second leg shares its round's plain name; a replay gets the suffix, as in
                // "Round 1 - Rep.".
                if (IsTwoLegged(r)) return CopyName(RoundName(r), buffer, size);
                char name[64];
                std::snprintf(name, sizeof name, "%s - Rep.", RoundName(r));
                return CopyName(name, buffer, size);
            }
        }
    return nullptr;
}

int CKnockoutCup::LateEntrantRound(const CDate&, int) const { return -1; }

// Callers must test the round, not the pointer: a match comes with its round, a null with a round
// of 0 or more means a place in a round still to be drawn, and a null with -1 means nothing that
// day.
CMatch* CKnockoutCup::Locate(const CDate& date, int team, int* round, bool* second) {
    *round = -1;
    *second = false;
    // Zero marks a free place or an unset side, so searching for it would match empty slots.
    if (!team) return nullptr;
    for (int r = 0; r < rounds_; ++r)
        for (int k = 0; k < Ties(r); ++k) {
            // The clubs first: a club is in one tie of a round, so the
            // tie's date is looked up once a round at most.
            CMatch& f = firstMatches[r].data[k];
            const CDate* d1 = f.homeTeamId == team || f.awayTeamId == team ? TieDate(r, k, false) : nullptr;
            if (d1 && *d1 == date) {
                *round = r;
                return &f;
            }
            if (k >= secondMatches[r].count) continue;
            CMatch& s = secondMatches[r].data[k];
            const CDate* d2 = s.homeTeamId == team || s.awayTeamId == team ? TieDate(r, k, true) : nullptr;
            if (d2 && *d2 == date) {
                *round = r;
                *second = true;
                return &s;
            }
        }
    // A place in a round not drawn yet.
    const int from = state == NotStartedState() ? 0 : state + 1;
    // With six rounds, state 2 starts the search at round 3 and the not-started state 7 starts it
    // at round 0. The finished state 6 gives 7, so the loop does not run.
    for (int r = from; r >= 0 && r < rounds_; ++r) {
        // The date of the round's first tie stands for the whole round, as the club has no tie of
        // its own yet.
        const CDate* d = Ties(r) ? TieDate(r, 0, false) : nullptr;
        if (!d || !(*d == date)) continue;
        for (int16_t t : roundTeams[r])
            if (t == team) {
                *round = r;
                return nullptr;
            }
    }
    *round = LateEntrantRound(date, team);
    return nullptr;
}

int CKnockoutCup::PlaysOn(const CDate& date, int team) {
    int round;
    bool second;
    Locate(date, team, &round, &second);
    return round >= 0 ? 1 : 0;
}

bool CKnockoutCup::ListTeamsOn(const CDate& date, std::vector<int>* teams) {
    // Late entrants are not gathered here, so the list is left untouched and the caller has to ask
    // PlaysOn club by club.
    if (HasLateEntrantsOn(date)) return false;
    teams->clear();
    auto add = [teams](int t) {
        if (t) teams->push_back(t);
    };
    for (int r = 0; r < rounds_; ++r)
        for (int k = 0; k < Ties(r); ++k) {
            const CMatch& f = firstMatches[r].data[k];
            // A tie with one club still unset lists the known club, in agreement with Locate; add
            // drops the zero.
            if (const CDate* d1 = TieDate(r, k, false); d1 && *d1 == date) {
                add(f.homeTeamId);
                add(f.awayTeamId);
            }
            if (k >= secondMatches[r].count) continue;
            const CMatch& s = secondMatches[r].data[k];
            if (const CDate* d2 = TieDate(r, k, true); d2 && *d2 == date) {
                add(s.homeTeamId);
                add(s.awayTeamId);
            }
        }
    const int from = state == NotStartedState() ? 0 : state + 1;
    for (int r = from; r >= 0 && r < rounds_; ++r) {
        const CDate* d = Ties(r) ? TieDate(r, 0, false) : nullptr;
        if (!d || !(*d == date)) continue;
        for (int16_t t : roundTeams[r]) add(t);
    }
    // Sorting has to come first, because unique removes only neighbouring duplicates.
    std::sort(teams->begin(), teams->end());
    teams->erase(std::unique(teams->begin(), teams->end()), teams->end());
    return true;
}

int CKnockoutCup::FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) {
    int round;
    bool second;
    CMatch* m = Locate(date, team, &round, &second);
    if (round < 0) return 0;
    char name[64];
    if (second && !IsTwoLegged(round))
        std::snprintf(name, sizeof name, "%s - Rep.", RoundName(round));
    else
        std::snprintf(name, sizeof name, "%s", RoundName(round));
    // A name that cannot be copied makes the whole call fail, and out is then left unwritten. On
    // success out may still receive null, for a club whose tie is not drawn.
    if (!CopyName(name, buffer, size)) return 0;
    if (out) *out = m;
    return 1;
}

int CKnockoutCup::GetFinalPosition(int team) {
    if (!HasTeam(team)) return -1;
    const int done = FinishedState();
    // The winner's id is tested for zero as well, so an unset winner matches no club.
    if (state == done && winner && winner == team) return 0;
    // Position p is reached with the list of round rounds_ - p.
    for (int p = 1; p < rounds_; ++p) {
        const int r = rounds_ - p;
        // A list counts only once its round is drawn. With six rounds and state 2, a club already
        // placed in round 3 is still found through round 2, giving position 4.
        if (state < r || state > done) continue;
        for (int16_t t : roundTeams[r])
            if (t && t == team) return p;
    }
    // Not found in a later drawn round, the club stands at the first round's position.
    return rounds_;
}

const char* CKnockoutCup::GetPositionName(int position) {
    static const char* const kNames[] = {"Champion", "Finalist", "Semifinalist", "Qtr. Finals"};
    if (position < 0) position = 0;
    if (position > rounds_) position = rounds_;
    if (position < 4) return kNames[position];
    // The rounds before the quarter-finals, counted from the end.
    return RoundName(rounds_ - position);
}

int CKnockoutCup::Count(int team, Figure what) {
    if (!team || !HasTeam(team)) return 0;
    int n = 0;
    for (int r = 0; r < rounds_; ++r) {
        // Unequal counts in a round void the whole figure, including what earlier rounds added.
        if (firstMatches[r].count != secondMatches[r].count) return 0;
        for (const CDynArray<CMatch>* list : {&firstMatches[r], &secondMatches[r]})
            for (const CMatch& m : *list) {
                if (!m.played || (m.homeTeamId != team && m.awayTeamId != team)) continue;
                const bool home = m.homeTeamId == team;
                const int w = m.GetWinner();
                switch (what) {
                    case kPlayed: ++n; break;
                    case kWon: n += w == (home ? 1 : 2); break;
                    case kDrawn: n += w == 0; break;
                    case kLost: n += w == (home ? 2 : 1); break;
                    // Goals are read from the club's side: a 2-1 at home and a 3-0 win away give 5
                    // for and 1 against.
                    case kGoalsFor: n += home ? m.homeGoals : m.awayGoals; break;
                    case kGoalsAgainst: n += home ? m.awayGoals : m.homeGoals; break;
                }
            }
    }
    return n;
}

bool CKnockoutCup::RoundFull(int round) const {
    // A round without places counts as not full, so released rounds do not pass as complete.
    if (round < 0 || round >= rounds_ || roundTeams[round].count == 0) return false;
    for (int16_t t : roundTeams[round])
        if (t == 0) return false;
    return true;
}

// Nothing checks whether the club is already in the list: a second call for it would use up a
// second place.
bool CKnockoutCup::TakePlace(int round, int team) {
    if (round >= 0 && round < rounds_)
        for (int16_t& t : roundTeams[round])
            if (t == 0) {
                t = int16_t(team);
                return true;
            }
    LogLine("%s: no free place in %s for club %d; the day's ties stop here.", GetName(),
            round >= 0 && round < rounds_ ? RoundName(round) : "a later round", team);
    return false;
}

bool CKnockoutCup::TakePlaces(int round, const CIdList& list, const CIdList* except) {
    for (int16_t t : list) {
        if (except && except->Contains(t)) continue;
        // Clubs placed before the failure keep their places.
        if (!TakePlace(round, t)) return false;
    }
    return true;
}

void CKnockoutCup::FreeMatches() {
    for (int r = kMaxRounds - 1; r >= 0; --r) {
        secondMatches[r].Free();
        firstMatches[r].Free();
    }
}

int CKnockoutCup::DecideTie(int round, const CMatch& m, int shootout) {
    // Any result other than a home win sends the away club through, so the match passed in must
    // already be decided.
    const bool home = m.GetWinner() == 1;
    const int win = home ? m.homeTeamId : m.awayTeamId;
    const int lose = home ? m.awayTeamId : m.homeTeamId;
    // Returning 1 here reports success with nothing changed: no place taken, no winner set and no
    // message sent.
    if (g_gameLoaded || !m.homeTeamId || !m.awayTeamId) return 1;
    if (round == FinalRound()) {
        winner = int16_t(win);
        runnerUp = int16_t(lose);
        ShowChampionScreen(id, winner, runnerUp, shootout);
        return 1;
    }
    // The place is taken before any message goes out, so a full round leaves both clubs without
    // news.
    if (!TakePlace(round + 1, win)) return 0;
    if (round == SemiFinalRound())
        NotifyCupFinal(uint16_t(win));
    else
        NotifyCupNextRound(uint16_t(win));
    NotifyCupEliminated(uint16_t(lose));
    return 1;
}

void CKnockoutCup::ShowDraw(int round, int replays, const CDate& nameDate) {
    char name[256];
    CCupDrawPage page;
    page.competition = id;
    page.clubCount = roundTeams[round].count;
    page.firstLegs = firstMatches[round].data;
    page.secondLegs = secondMatches[round].data;
    page.replays = replays;
    page.title = GetName();
    if (GetRoundName(0, nameDate, name, sizeof name)) {
        // The cast is needed because toupper is undefined for negative char values, which accented
        // letters can have.
        for (char* p = name; *p; ++p) *p = char(std::toupper(static_cast<unsigned char>(*p)));
        page.subtitle = name;
    }
    ShowCupDraw(page);
}

void CKnockoutCup::SetUpReplay(const CMatch& first, CMatch& replay, bool atFirstVenue) {
    replay.homeTeamId = first.awayTeamId;
    replay.awayTeamId = first.homeTeamId;
    // If A hosted B at A's ground, the replay is B against A, at A's ground again or at B's.
    replay.venueTeamId = atFirstVenue ? first.venueTeamId : replay.homeTeamId;
}
