// A club's match day (before and after each match) and its week (Sunday and
// Saturday steps).
#include "world/clubweek.h"

#include <vector>

#include "frame/format.h"
#include "match/match_record.h"
#include "world/clubmessage.h"
#include "world/competitionlink.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/squadwalk.h"
#include "world/stadium.h"
#include "world/team.h"
#include "world/world.h"
#include "platform/rand.h"

namespace {

// Null until a hook is installed, so PrepareMatchDay tests it before the call.
ManagerTurnHook g_managerTurn = nullptr;

// The match's rows by player id, answering as CMatch::FindPlayerStats does
// (a home row before an away one), made once for the walk over a squad
// instead of a walk over the rows for every player.
class CRowsById {
public:
    // Home rows go in first because Add keeps the first row of an id. The table points into the
    // match's own lists, so the match must outlive it and the lists must not change meanwhile.
    explicit CRowsById(const CMatch& m) : match_(m) {
        Add(m.homeStats);
        Add(m.awayStats);
    }
    // Probes onward from the id's slot until it meets the id or an empty slot. At most 48 of the
    // 64 slots are filled, so an empty one ends the search for an unknown id.
    const CMatchPlayerStats* Find(uint16_t id) const {
        if (tooMany_) return match_.FindPlayerStats(id);
        for (uint32_t h = Slot(id);; h = (h + 1) & kMask) {
            if (!rows_[h]) return nullptr;
            if (ids_[h] == id) return rows_[h];
        }
    }

private:
    static constexpr uint32_t kSlots = 64, kMask = kSlots - 1, kMostRows = 48;
    // The multiplication scatters neighbouring ids: 1 lands in slot 39, 2 in slot 15. Even the
    // largest id's product fits in 32 bits.
    static uint32_t Slot(uint16_t id) { return (uint32_t(id) * 40503u >> 10) & kMask; }
    void Add(const CDynArray<CMatchPlayerStats>& list) {
        for (const CMatchPlayerStats& r : list) {
            // With 48 slots in use, one more row gives up the table, even if its id is already
            // there; Find then asks the match itself.
            if (tooMany_ || used_ == kMostRows) {
                tooMany_ = true;
                return;
            }
            uint32_t h = Slot(r.playerId);
            while (rows_[h] && ids_[h] != r.playerId) h = (h + 1) & kMask;
            if (rows_[h]) continue;  // an earlier row of his answers
            rows_[h] = &r;
            ids_[h] = r.playerId;
            ++used_;
        }
    }
    const CMatch& match_;
    const CMatchPlayerStats* rows_[kSlots] = {};
    uint16_t ids_[kSlots] = {};
    uint32_t used_ = 0;
    bool tooMany_ = false;
};

// A club that isn't found counts as objective 0.
int Objective(uint32_t id) {
    const CTeam* t = g_world.GetTeam(id);
    return t ? static_cast<int>(t->objective) : 0;
}

constexpr const char* kDirectorsWarning =
    "The Directors inform you that they are very unhappy with the current\n"
    "situation of the team and they expect better results.";

}  // namespace

void SetManagerTurnHook(ManagerTurnHook hook) { g_managerTurn = hook; }

// The reasons follow the order of the shortfall array in BookFacilityFines, so the tables and that
// array must change together.
uint32_t GetFacilityFine(uint32_t competitionId, uint32_t reasonIndex) {
    static const uint32_t kTop[5] = {5000000, 5000000, 5000000, 10000000, 10000000};
    static const uint32_t kEurope[5] = {10000000, 10000000, 10000000, 15000000, 15000000};
    if (reasonIndex >= 5) return 0;
    if (competitionId == 0) return kTop[reasonIndex];
    if (competitionId >= 7 && competitionId <= 11) return kEurope[reasonIndex];
    if (competitionId == 4 && reasonIndex == 0) return 3000000;
    return 0;
}

// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
CManager* CTeam::GetManager() const { return HasHumanManager() ? ::GetManager(humanManager) : nullptr; }

// Injures at most one player, and returns him or null. Fewer than half the squad may be injured
// already and at least 17 must be fit: with 22 players, 5 injured still pass, 6 do not.
CPlayer* CTeam::MaybeTrainingInjury() {
    uint32_t injured = 0;
    for (const CPlayer* p = squad; p; p = p->next) injured += p->IsInjured() ? 1 : 0;
    if (!(2 * injured < squadCount && injured + 16 < squadCount && RandomBelow(7) == 0)) return nullptr;
    uint32_t first = 1, size = 11;
    // Numbers 1 to 11 are drawn from about 70 times in 100. The test above needs at least 17
    // players, so the subtraction leaves 5 or more and can't wrap.
    if (RandomBelow(100) >= 70) {
        first = 12;
        size = squadCount - 12;
    }
    CPlayer* candidate = nullptr;
    // A draw that hits no player or an injured one is lost. The first fit player becomes the
    // candidate, and a later one takes his place when the roll exceeds the later one's fitness: at
    // fitness 80, only rolls of 81 to 99 do. Low fitness therefore raises the risk.
    for (int i = 0; i < 5; ++i) {
        CPlayer* p = FindPlayerBySquadNumber(first + RandomBelow(size));
        if (!p || p->IsInjured()) continue;
        if (!candidate || RandomBelow(100) > p->fitness) candidate = p;
    }
    if (!candidate) return nullptr;
    candidate->SetTrainingInjury(1);
    // Read after the injury is set, so that the message tells of the new one.
    const uint32_t weeks = candidate->injury.untreatedWeeksLeft;
    MessageToTeam(this, "%s is out for %u week%s with a %s.", ShortNameOf(candidate), weeks,
                  weeks > 1 ? "s" : "", candidate->injury.GetName());
    return candidate;
}

// Only a club that came up from a higher-numbered competition is fined. The result has bit i set
// for reason i: missing changing rooms and access give 2 + 8 = 10. Zero means nothing was booked.
uint32_t CTeam::BookFacilityFines(uint32_t comp) {
    if (!stadium || !(previousCompetition > competition)) return 0;
    const uint8_t* f = stadium->facilities;
    // floodlights, changing rooms, score board, access, medical equipment
    const bool shortfall[5] = {comp == 4 ? f[0] == 0 : f[0] < 2, f[2] == 0, f[3] == 0, f[4] == 0,
                               stadium->services[0] == 0};
    uint32_t reasons = 0;
    for (uint32_t i = 0; i < 5; ++i) {
        const uint32_t fine = GetFacilityFine(comp, i);
        if (!fine || !shortfall[i]) continue;
        PayFine(static_cast<float>(fine), 1u << i);
        pendingFines[i] = fine;
        reasons |= 1u << i;
    }
    return reasons;
}

// Judges the club's place after n league matches against its objective. Positions count from 0, so
// p > 8 means tenth or lower. No matches, or a competition outside the divisions, is never poor.
int CTeam::IsLeagueResultPoor(uint32_t n) const {
    if (n == 0 || competition > 3) return 0;
    CWorldCompetitionLink& comps = WorldCompetitions();
    const int c = static_cast<int>(competition), id = static_cast<int>(teamId);
    const int round = static_cast<int>(n) - 1;
    // A missing position of -1 becomes the largest unsigned value and so fails each of the
    // position limits below.
    const uint32_t p = static_cast<uint32_t>(comps.GetPositionAfterRound(c, id, round));
    switch (competition) {
        case 0:
            // The top objective is judged by the gap to the leader, not by place: 53 points
            // against 60 is poor, 54 is not.
            if (objective == 0) {
                if (p == 0) return 0;
                const int leader = comps.GetLeaderAfterRound(c, round);
                return comps.GetPointsAfterRound(c, leader, round) - comps.GetPointsAfterRound(c, id, round) >= 7;
            }
            if (objective == 1) return p > 8;
            if (objective == 2) return p > 15;
            return p > 17;
        default: {
            // Each lower division has its promotion and play-off objectives.
            const uint32_t best = competition == 1 ? 4 : competition == 2 ? 7 : 10;
            if (objective == best) return p > 6;
            if (objective == best + 1) return p > 13;
            return p > 15;
        }
    }
}

// Outside the divisions the answer is yes. The top division's best objective asks for first place
// or a gap under 7 points at m; other clubs must have gained more than 7 points from k to m, so 8
// will do and 7 will not.
int CTeam::HasLeagueResultImproved(uint32_t k, uint32_t m) const {
    if (competition > 3) return 1;
    CWorldCompetitionLink& comps = WorldCompetitions();
    const int c = static_cast<int>(competition), id = static_cast<int>(teamId);
    if (competition == 0 && objective == 0) {
        if (comps.GetPositionAfterRound(c, id, static_cast<int>(m)) == 0) return 1;
        const int leader = comps.GetLeaderAfterRound(c, static_cast<int>(m));
        return comps.GetPointsAfterRound(c, leader, static_cast<int>(m)) -
                   comps.GetPointsAfterRound(c, id, static_cast<int>(m)) <
               7;
    }
    return comps.GetPointsAfterRound(c, id, static_cast<int>(m)) -
               comps.GetPointsAfterRound(c, id, static_cast<int>(k)) >
           7;
}

// Works in a fixed order: freshness, a possible injury, money and the directors' verdict, then the
// line-up, which thus sees the day's freshness and injuries. With g_gameLoaded set all of that is
// skipped, but the manager's turn and the players' own preparation still run.
void CTeam::PrepareMatchDay(const CMatch* match) {
    if (!g_gameLoaded) {
        for (int32_t& m : markings) m = 0;
        // The match day's first touch of the squad: its records are fetched at once.
        const std::vector<CPlayer*>& players = SquadInOrder();
        for (const CPlayer* p : players) FetchMatchDayFields(p);
        for (CPlayer* p : players) {
            // Six points of the counter and match days together cost one of freshness: a sum of 60
            // gives 99 - 10 = 89.
            const int64_t diff = 99 - (int64_t(p->GetStatsCounter()) + matchDays) / 6;
            const uint32_t asUnsigned = static_cast<uint32_t>(diff);
            p->freshness = static_cast<uint8_t>(asUnsigned < 99 ? asUnsigned : 99);
        }
        if (!g_friendlyMode) MaybeTrainingInjury();

        const int playing = WorldCompetitions().GetCurrentCompetitionId();
        if (HasHumanManager()) {
            if (tvMoneyPerMatch != 0) {
                // Income needs a competition id of 0 to 13; the match count and the week are noted
                // either way.
                if (playing >= 0 && playing < 14) AddTvIncome(static_cast<uint32_t>(playing), float(tvMoneyPerMatch));
                ++tvMatches;
                lastTvWeek = static_cast<uint32_t>(g_weekOfSeason);
            }
            // Fines fall due only at the club's own ground, so an away match or a day without one
            // books nothing.
            if (match && match->venueTeamId == teamId && playing >= 0)
                BookFacilityFines(static_cast<uint32_t>(playing));
            // The directors judge only on a day of the club's own division.
            if (g_dedArudoviLeague && playing >= 0 && static_cast<uint32_t>(playing) == competition &&
                competition <= 3) {
                const uint32_t n = GetLeagueMatchesPlayed();
                bool warn = false;
                // At 10, 18 and 30 matches a poor place brings a message. Four matches later the
                // flag is set if the place was poor then and has not improved since; 26 asks for a
                // poor place at both 18 and 26. These assignments also clear an earlier flag,
                // while other counts leave it alone.
                switch (n) {
                    case 10: warn = objective <= 1 && IsLeagueResultPoor(10); break;
                    case 14:
                        if (objective <= 1) directorsWarning = IsLeagueResultPoor(10) && !HasLeagueResultImproved(10, 14);
                        break;
                    case 18: warn = IsLeagueResultPoor(18); break;
                    case 22: directorsWarning = IsLeagueResultPoor(18) && !HasLeagueResultImproved(18, 22); break;
                    case 26: directorsWarning = IsLeagueResultPoor(18) && IsLeagueResultPoor(26); break;
                    case 30: warn = objective == 0 && IsLeagueResultPoor(30); break;
                    case 34:
                        if (objective == 0) directorsWarning = IsLeagueResultPoor(30) && !HasLeagueResultImproved(30, 34);
                        break;
                    default: break;
                }
                if (warn) AddMessage(kDirectorsWarning);
            }
        }
        PickLineUp(match);
    }
    if (HasHumanManager()) {
        // The manager menu announces the sale of the TV rights; then it is
        // spent, so each televised match pays once.
        if (g_managerTurn) g_managerTurn(*this);
        tvMoneyPerMatch = 0;
    }
    // Walks the list as it stands after the manager's turn, so a player who joined during it is
    // prepared too.
    for (CPlayer* p = squad; p; p = p->next) p->PrepareMatchDay();
}

// Without a match only the day count goes up. Otherwise the money and the manager's ratings come
// first, then the squad is walked by id rather than by its links, because a step may take a player
// out of the club; StillAtClub looks each one up again.
void CTeam::AfterMatchDay(const CMatch* m) {
    if (!m) {
        ++matchDays;
        return;
    }
    CWorldCompetitionLink& comps = WorldCompetitions();
    const int playing = comps.GetCurrentCompetitionId();
    // An id out of range is booked under competition 0, while the confidence question gets the id
    // unchanged.
    const uint32_t comp = playing >= 0 && playing < 14 ? static_cast<uint32_t>(playing) : 0;
    const int c = comps.GetConfidenceChange(playing, *m, Objective(m->homeTeamId), Objective(m->awayTeamId),
                                            static_cast<int>(teamId));
    const bool home = m->homeTeamId == teamId;
    const CPlayerIds ids(*this);
    const CRowsById rows(*m);
    // A row alone is not enough: the morale change is for those who took part.
    auto played = [](const CMatchPlayerStats* row) { return row && (row->appearances > 0 || row->minutesPlayed > 0); };

    if (HasHumanManager()) {
        const int32_t share = home ? m->homeGateShare : m->awayGateShare;
        const int32_t sponsorShare = home ? m->homeSponsorShare : m->awaySponsorShare;
        // Shares are percentages: receipts of 200000 at a share of 50 give 100000. Amounts of 1 or
        // less are not booked, nor are the week's teams then.
        const float tickets = float(m->gateReceipts) * float(share) * 0.01f;
        if (tickets > 1) {
            AddTicketIncome(comp, tickets);
            SetWeekMatchHomeTeam(comp, m->homeTeamId);
            SetWeekMatchAwayTeam(comp, m->awayTeamId);
        }
        // Once the boards are sold, the match books neither publicity nor shop and cafe sales
        // here.
        if (stadium && !stadium->boardsSold) {
            const float publicity = float(m->sponsorshipMoney) * float(sponsorShare) * 0.01f;
            if (publicity > 1) AddPublicityIncome(comp, publicity);
            if (m->venueTeamId == teamId) {
                // 80 percent of 30000 places makes 24000 spectators. The shop then takes 2 to 4 a
                // head and the cafe 4 or 5, each times its factor.
                const float spectators = float(m->attendancePercent) * float(m->capacity) * 0.01f;
                const float shop = float(2 + RandomBelow(3)) * float(stadium->GetShopFactor()) * spectators;
                const float cafe = float(4 + RandomBelow(2)) * float(stadium->GetCafeFactor()) * spectators;
                AddSalesIncomeB(comp, shop);
                AddSalesIncomeA(comp, cafe);
            }
        }
        // The winner is 0 for a draw, 1 for the home club and 2 for the away club, hence the
        // numbering of mine.
        const int winner = m->GetWinner();
        const int mine = home ? 1 : 2;
        if (CManager* manager = GetManager()) manager->ChangeRatings(winner == 0 ? 1 : winner == mine ? 3 : -3);
        if (matchIncentive != 0 && winner == mine) {
            PayIncentive(float(matchIncentive));
            SetWeekIncentiveHomeTeam(m->homeTeamId);
            SetWeekIncentiveAwayTeam(m->awayTeamId);
        }
        // The incentive holds for one match: it is dropped whether or not it was paid.
        matchIncentive = 0;

        uint32_t n = squadCount;
        // Taken once before the walk, so that departures during it don't shift the level the later
        // players are checked against.
        const uint32_t average = GetAverageLevel();
        for (uint16_t id : ids) {
            CPlayer* p = StillAtClub(id, teamId);
            if (!p) continue;
            const CMatchPlayerStats* row = rows.Find(id);
            if (row) p->AfterMatchDay(row, objective);
            if (p->contract.scoringBonus > 0 && row && row->goals > 0) {
                p->contract.bonusGoals = static_cast<uint16_t>(p->contract.bonusGoals + row->goals);
                // Paid per goal: two goals at a bonus of 1000 cost 2000.
                PayBonus(float(row->goals) * p->contract.scoringBonus);
            }
            if (c != 0 && played(row)) p->ChangeMorale(c);
            // The check's answer replaces p; after null the player must not be touched again.
            if (!(p = StillAfterContractCheck(p, teamId, 1, n, average, 0))) continue;
            p->AfterMatch();
        }
        SettlePendingMoves(0, 1);
    } else {
        // Other clubs book no match money here; their contract checks and pending moves wait for
        // EndWeek.
        for (uint16_t id : ids) {
            CPlayer* p = StillAtClub(id, teamId);
            if (!p) continue;
            const CMatchPlayerStats* row = rows.Find(id);
            if (row) {
                p->AfterMatchDay(row, objective);
                if (c != 0 && played(row)) p->ChangeMorale(c);
            }
            p->AfterMatch();
        }
    }
    ++matchDays;
}

// Each club settles its finances, but only those without a human manager go on to consider sales,
// and only in season.
void CTeam::BeginWeek() {
    UpdateWeeklyFinances();
    if (!HasHumanManager() && teamId <= kTeamOutside && g_world.inSeason) ConsiderSales();
}

// Closes the week: morale and weekly updates for the squad, then the youth team and scouts for a
// human manager's club, or buying and pending moves for the others.
void CTeam::EndWeek() {
    if (HasHumanManager()) BookWeek();
    // The rating is asked only in season and after more than 10 league matches. Otherwise 99
    // stands, and just a morale above 107 would be cut.
    int r = 99;
    if (g_world.inSeason && competition <= 3 && GetLeagueMatchesPlayed() > 10)
        r = WorldCompetitions().GetObjectiveRating(static_cast<int>(competition), static_cast<int>(teamId),
                                                   static_cast<int>(objective));
    const bool human = HasHumanManager();
    uint32_t n = squadCount;
    uint32_t qualitySum = 0;
    // Must come before the average, which uses the sum gathered during this walk; an empty squad
    // then skips the division.
    const CPlayerIds ids(*this, qualitySum);
    // GetAverageLevel over the same walk.
    const uint32_t average = squadCount ? qualitySum / (squadCount * 4) : 0;
    for (uint16_t id : ids) {
        CPlayer* p = StillAtClub(id, teamId);
        if (!p) continue;
        // Morale may run 8 above the rating: at a rating of 60, a morale of 69 drops by 10 to 12.
        if (int(p->morale) > r + 8) p->ChangeMorale(-(10 + int(RandomBelow(3))));
        // A human manager's club has this check after each match instead.
        if (!human) {
            if (!(p = StillAfterContractCheck(p, teamId, 0, n, average, 0))) continue;
        }
        p->WeeklyUpdate();
    }
    if (human) {
        for (uint16_t id : CPlayerIds(youth)) {
            CPlayer* p = StillAtClub(id, teamId);
            if (!p) continue;
            if (g_autoContractRenewal && p->contract.seasonsLeft == 0) {
                auto* renewal = new COffer;
                // The old terms are copied and set back to full length: a contract of 3 seasons
                // with none left is offered again with 3.
                renewal->contract = p->contract;
                renewal->contract.seasonsLeft = p->contract.seasons;
                renewal->contract.matchesPlayed = 0;
                renewal->amount = p->contract.clubFee;
                p->AddOffer(renewal);  // the player takes it
            }
            if (p->contract.seasonsLeft == 0) p->ResolveContractExpiry();
            else p->AcceptBestOffer();
            // Either call above may end his stay, so he is looked up again before the update.
            if ((p = StillAtClub(id, teamId)) != nullptr) p->WeeklyUpdate();
        }
        if (g_world.inSeason) {
            // Reports a search once, in the week its count reaches 0; one already at 0 stays
            // silent, and a missing one is passed over.
            auto step = [this](CScoutSearch* search, const char* found, const char* notFound) {
                if (!search) return;
                const uint32_t before = search->weeksLeft;
                search->Tick();
                if (before != 0 && search->weeksLeft == 0) AddMessage(search->HasFound() ? found : notFound);
            };
            step(scoutSearch.get(), "The scout has finished his search.",
                 "The scout has finished his search and hasn't found\na player with the required qualities.");
            step(youthScoutSearch.get(), "The youth team scout has finished his search.",
                 "The youth team scout has finished his search and hasn't found\na player with the required "
                 "qualities.");
        }
    } else {
        if (g_world.inSeason) TryBuyPlayer();
        SettlePendingMoves(0, 1);
    }
}

// Adds up independent parts: the match incentive (up to 8), the objective bonus against the
// player's wage (8, 4 or nothing) and the psychologist's effect. The squadCount tests guard the
// divisions.
int CTeam::GetFormBonus(const CPlayer* player) const {
    int bonus = 0;
    if (matchIncentive >= 1000000 && squadCount > 0) {
        static const uint32_t kDivisors[4] = {5000000, 4000000, 3000000, 2000000};
        const uint32_t divisor = objective < 4 ? kDivisors[objective] : 1000000;
        // Whole-number division drops small shares: 200 million among 20 players is 10 million
        // each, which at a divisor of 5 million gives 2 * 2 = 4.
        const uint32_t part = 2 * (matchIncentive / squadCount / divisor);
        bonus += static_cast<int>(part > 8 ? 8 : part);
    }
    if (objectiveBonus >= 1000000 && squadCount > 0 && player) {
        // A bonus of 2 million among 20 players is a share of 100000: wages up to 400000 earn 8,
        // up to 800000 earn 4.
        const float share = float(objectiveBonus / squadCount);
        if (player->contract.yearlyWage <= 4 * share) bonus += 8;
        else if (player->contract.yearlyWage <= 8 * share) bonus += 4;
    }
    if (const CStaff* psychologist = GetStaff(7)) bonus += psychologist->GetEffect();
    return bonus;
}
