// A season of weeks over the demo clubs: statistical matches, the weekly steps,
// the computer clubs' market, loans and injuries, with the world's invariants
// checked every week.
#include <map>
#include <set>
#include <vector>

#include "../../tools/demodata/ids.h"  // defined by the demo database test of this program
#include "game/game_state.h"
#include "game/seams.h"
#include "match/match_day.h"
#include "match/match_links.h"
#include "match/match_options.h"
#include "players_fixture.h"
#include "platform/rand.h"

namespace {

// The match day's view of the real world records.
class CWorldLinks : public CMatchWorldLink, public CMatchCompetitionLink, public CMatchGameLink {
public:
    // GetClubSheet only appends to this, so the test has to clear it before each match.
    std::vector<std::pair<uint16_t, uint16_t>> startersSeen;  // (club, player) per match

    CWorldLinks() {
        // The object serves as both the world link and the competition link, hence the same
        // pointer twice.
        SetMatchLinks(this, this);
        SetMatchGameLink(this);
    }
    ~CWorldLinks() override {
        // The constructor handed out pointers to this object, so other links have to take their
        // place before it is gone.
        InstallSeams();
    }

    static CTeam* Team(uint16_t id) { return plrules::FindTeam(id); }

    // An unknown club returns false and leaves the output untouched; the sheet and the pitch size
    // work the same way.
    bool GetClubGate(uint16_t teamId, CMatchClubGate& out) override {
        CTeam* t = Team(teamId);
        if (!t) return false;
        out.humanManaged = t->IsHuman();
        out.objectiveLevel = static_cast<int>(t->objective);
        out.ticketPrice = t->ticketPrice;
        out.boardPrice = static_cast<int32_t>(t->sponsorBoardPrice);
        out.capacity = static_cast<int32_t>(t->GetCapacity());
        out.standsCapacity = static_cast<int32_t>(t->seats);
        return true;
    }
    bool GetClubSheet(uint16_t teamId, uint16_t, CMatchClubSheet& out) override {
        CTeam* t = Team(teamId);
        if (!t) return false;
        out.shortName = t->name ? t->name : "";
        out.humanManaged = t->IsHuman();
        out.managerName = "Manager";
        std::memcpy(out.tacticBytes, t->tacticSettings, 7);
        out.midfieldLine = t->midfieldLine;
        out.defenceLine = t->defenceLine;
        for (CPlayer* p = t->squad; p; p = p->next) {
            // Only squad numbers 1 to 11 are on the sheet, and number 11 fills slot 10. A number
            // that nobody wears leaves its slot unset.
            if (p->squadNumber < 1 || p->squadNumber > 11) continue;
            const int s = p->squadNumber - 1;
            CMatchSquadPlayer& q = out.players[s];
            q.playerId = p->id;
            q.name = p->shortName ? p->shortName : "";
            q.status = p->GetStatus();
            // 17 is the highest role; anything above it becomes 0.
            q.role = p->currentRole <= 17 ? p->currentRole : 0;
            q.position = p->positionGroup;
            // Energy is the player's freshness. SetPlayerEnergy writes it back to the same field,
            // so what a match costs carries over to the next one.
            q.energy = p->freshness;
            int sp, st, ag, qu, level;
            // These five values are worked out by the player, while the skills below are copied
            // straight from his fields.
            p->GetMatchAttributes(&sp, &st, &ag, &qu, &level);
            q.speed = uint8_t(sp);
            q.stamina = uint8_t(st);
            q.aggression = uint8_t(ag);
            q.quality = uint8_t(qu);
            q.overall = uint8_t(level);
            q.handling = p->handling;
            q.tackling = p->tackling;
            q.passing = p->passing;
            q.dribbling = p->dribbling;
            q.heading = p->heading;
            q.shooting = p->shooting;
            q.shirtNumber = p->shirtNumber;
            out.hasPlayer[s] = true;
            startersSeen.emplace_back(teamId, p->id);
        }
        return true;
    }
    bool GetPitchSize(uint16_t teamId, int& length, int& width) override {
        CTeam* t = Team(teamId);
        if (!t) return false;
        length = t->pitchLength;
        width = t->pitchWidth;
        return true;
    }
    // The club must exist, as there is no check for null here or in the hooks for the end of a
    // match day, substitutions and minutes.
    void PrepareMatchDay(CMatch& match, uint16_t teamId) override {
        CTeam* t = Team(teamId);
        t->PickLineUp(&match);
        for (CPlayer* p = t->squad; p; p = p->next) p->PrepareMatchDay();
    }
    void AfterMatchDay(const CMatch& match, uint16_t teamId) override {
        CTeam* t = Team(teamId);
        ++t->matchDays;
        // Goes through the whole squad, not only those who played, with the row that the match
        // finds for each id.
        for (CPlayer* p = t->squad; p; p = p->next) {
            p->AfterMatchDay(match.FindPlayerStats(p->id), t->objective);
            p->AfterMatch();
        }
    }
    void AutoSubstitute(CMatch& match, uint16_t teamId) override { Team(teamId)->MakeInjurySubstitutions(match); }
    void AddMinutesPlayed(uint16_t teamId, int minutes) override {
        Team(teamId)->minutesPlayed += static_cast<uint32_t>(minutes);
    }
    void AddSeasonStatistics(uint16_t playerId, const CMatchPlayerStats& row) override {
        // Adds to the season's totals counter by counter, so both sides have to keep the same
        // order of 17 counters. An id not in the index is ignored.
        if (CPlayer* p = g_playerIndex.GetPlayer(playerId))
            for (int i = 0; i < 17; ++i) p->seasonStats[i] += static_cast<uint32_t>(row.Counter(i));
    }
    void SetPlayerEnergy(uint16_t playerId, uint8_t energy) override {
        if (CPlayer* p = g_playerIndex.GetPlayer(playerId)) p->freshness = energy;
    }
    void SufferInjury(uint16_t playerId) override {
        if (CPlayer* p = g_playerIndex.GetPlayer(playerId)) p->SufferInjury();
    }
    bool GetManagerOptions(uint16_t, CMatchOptions&) override { return false; }
    void SetManagerOptions(uint16_t, const CMatchOptions&) override {}

    int GetCompetitionId() override { return plrules::CurrentCompetitionId(); }
    // No league table is kept in this test, so there is no position to give.
    int GetPosition(uint16_t) override { return -1; }
    int GetRoundOfDate() override { return 0; }
    void OnPlayerBooked(uint16_t playerId) override {
        if (CPlayer* p = g_playerIndex.GetPlayer(playerId)) {
            const int c = plrules::CurrentCompetitionId();
            // Bookings are counted per competition and raised before the test, so the event comes
            // with the fifth, the tenth and so on.
            if (++p->bookings[c] % 5 == 0) p->AddMatchEvent(4, 1, c);
        }
    }
    void OnSecondBooking(uint16_t playerId) override {
        if (CPlayer* p = g_playerIndex.GetPlayer(playerId)) p->AddMatchEvent(3, 1, plrules::CurrentCompetitionId());
    }
    void OnPlayerSentOff(uint16_t playerId) override {
        if (CPlayer* p = g_playerIndex.GetPlayer(playerId)) p->AddMatchEvent(2, 1, plrules::CurrentCompetitionId());
    }
    void AddDisciplinaryPoints(uint16_t playerId, int yellow, int red) override {
        if (CPlayer* p = g_playerIndex.GetPlayer(playerId)) {
            const int c = plrules::CurrentCompetitionId();
            // A yellow card counts 4 points and a red one 10, so two yellows and a red add 18. The
            // points are kept per competition.
            p->disciplinaryPoints[c] = AddSaturated(p->disciplinaryPoints[c], 4 * yellow + 10 * red);
        }
    }
    int GetCurrentMonth() override { return g_currentDate.month; }
    // Nobody sits at the screen: the match must run through without waiting for input.
    bool IsInteractive() override { return false; }
    bool IsGameLoaded() override { return false; }
    void ClearGameLoaded() override {}
};

// Runs on the clubs loaded from the demo data instead of hand-made ones, so the tests start from
// full squads, youth lists and player pools.
class SeasonOfWeeks : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetDataRoot("");
        ResetGameState();
        g_currentDate = CDate(1, 7, 1997);
        g_world.LoadTeams(10000);
    }
    void TearDown() override { ResetGameState(); }

    std::vector<CTeam*> AllTeams() {
        std::vector<CTeam*> all;
        // Starts at 1, so slot 0 is left out. The clubs come in rising order of id.
        for (uint32_t i = 1; i < g_world.slotCount; ++i)
            if (CTeam* t = plrules::FindTeam(i)) all.push_back(t);
        return all;
    }

    // Every player sits in exactly one list, under his club, and is found by id;
    // every loan is recorded by the owner and the player plays elsewhere.
    void CheckPlaces(const std::vector<CTeam*>& all, size_t expectedPlayers) {
        // One set for all clubs and both kinds of list, so a player linked in two places is caught
        // wherever the second one is. A failing ASSERT only leaves this function; the caller has
        // to look at HasFailure itself.
        std::set<const CPlayer*> seen;
        for (CTeam* t : all) {
            uint32_t n = 0;
            for (CPlayer* p = t->squad; p; p = p->next, ++n) {
                ASSERT_TRUE(seen.insert(p).second) << "player " << p->id << " twice";
                ASSERT_EQ(p->club, t->teamId);
                ASSERT_EQ(g_playerIndex.GetPlayer(p->id), p);
                // A player in a real club's squad whose contract names another club must be on
                // loan, and the owner's loan list has to hold his id. The pools from kTeamOutside
                // upwards are exempt.
                if (p->contract.club != t->teamId && t->teamId < kTeamOutside) {
                    CTeam* owner = plrules::FindTeam(p->contract.club);
                    ASSERT_NE(owner, nullptr) << p->id;
                    bool listed = false;
                    for (uint32_t id : owner->loanedOut) listed |= id == p->id;
                    ASSERT_TRUE(listed) << "player " << p->id << " at " << t->teamId << " not on loan";
                }
            }
            // The stored count has to agree with the number of links walked.
            ASSERT_EQ(n, t->squadCount);
            n = 0;
            for (CPlayer* p = t->youth; p; p = p->next, ++n) {
                ASSERT_TRUE(seen.insert(p).second);
                ASSERT_EQ(p->club, t->teamId);
            }
            ASSERT_EQ(n, t->youthCount);
            // The same rule from the owner's side: whoever is on the loan list plays elsewhere but
            // is still under contract here. An entry left behind after a player's return fails
            // here.
            for (uint32_t id : t->loanedOut) {
                const CPlayer* p = g_playerIndex.GetPlayer(id);
                ASSERT_NE(p, nullptr);
                ASSERT_NE(p->club, t->teamId);
                ASSERT_EQ(p->contract.club, t->teamId);
            }
        }
        // Nobody may vanish: a player unlinked from one list and never put into another makes the
        // total too small.
        ASSERT_EQ(seen.size(), expectedPlayers);
        for (uint32_t i = 0; i < g_transferList.count; ++i) ASSERT_NE(g_transferList.GetPlayer(i), nullptr);
    }
};

// Prepares two divisions, plays them from August to May with a market step each week, compares the
// clubs' cash with the fees in the news, and ends with the change of season. The world is checked
// again after each stage.
TEST_F(SeasonOfWeeks, TransfersLoansAndInjuriesKeepTheWorldWhole) {
    // Has to outlive all the matches, since the match code works through the pointers it
    // registers.
    CWorldLinks links;
    g_managers.Clear();
    g_weekOfSeason = 0;
    plrules::SetCurrentCompetitionId(0);
    // Which transfers, injuries and loans happen depends on random draws, so the seed is fixed for
    // the minimum counts expected at the end.
    plat::SRand(98);

    // Two divisions of the demo clubs, objectives by strength; one human club
    // that only borrows players.
    const std::vector<uint16_t>* divisions[2] = {&demo::kTopDivision, &demo::kFirstDivision};
    std::vector<CTeam*> league[2];
    for (int d = 0; d < 2; ++d) {
        for (uint16_t id : *divisions[d]) {
            CTeam* t = plrules::FindTeam(id);
            ASSERT_NE(t, nullptr) << id;
            // 0 and 1 mark the league clubs; the weekly steps below pick them out with competition
            // < 2.
            t->competition = static_cast<uint32_t>(d);
            league[d].push_back(t);
        }
        // A copy is sorted, so that the league itself keeps the order of the id list, which the
        // fixtures are built from.
        std::vector<CTeam*> byLevel = league[d];
        std::sort(byLevel.begin(), byLevel.end(),
                  [](const CTeam* a, const CTeam* b) { return a->GetAverageLevel() > b->GetAverageLevel(); });
        // Whole-number division spreads the clubs over six objectives, the strongest getting the
        // lowest. In a division of 20, places 0 to 3 get 0 and place 19 gets 114 / 20 = 5. The
        // second division starts at 4, so the two ranges overlap.
        for (size_t i = 0; i < byLevel.size(); ++i)
            byLevel[i]->objective = static_cast<uint32_t>(d * 4 + i * 6 / byLevel.size());
    }
    CTeam* human = league[0][0];
    // The manager list was cleared above, so the entry added next has index 0.
    human->humanManager = 0;
    g_managers.Add(human->teamId);
    human->objective = 0;

    // These pointers are used to the end of the test, so no club may be created or deleted on the
    // way.
    const std::vector<CTeam*> all = AllTeams();
    // The new game's contracts: priced for the database clubs, open-ended at the pools.
    for (CTeam* t : all)
        for (CPlayer* list : {t->squad, t->youth})
            for (CPlayer* p = list; p; p = p->next) {
                if (t->teamId < kTeamOutside) {
                    // The role is passed counted from 1, so role 0 goes in as 1.
                    p->contract.Compute(t->teamId, t->objective, static_cast<uint32_t>(p->GetQualityLevel()), p->GetAge(),
                                        static_cast<uint32_t>(p->currentRole + 1));
                } else {
                    p->contract.Compute(t->teamId, 12, static_cast<uint32_t>(p->GetQualityLevel()), p->GetAge(),
                                        static_cast<uint32_t>(p->roles[0] + 1));
                    // Set after Compute, so that its own number of seasons does not stay.
                    p->contract.seasons = p->contract.seasonsLeft = 255;
                }
                p->StartSeason();
            }
    // The demo squads are full (25): the computer clubs release a few spare
    // players first, so that they have room to buy and the free agents are many.
    for (int d = 0; d < 2; ++d)
        for (CTeam* t : league[d]) {
            if (t->IsHuman()) continue;
            // Leaves 19 to 23 players. The highest squad number goes each time, which relies on
            // the numbers running from 1 to the squad count without gaps. From 25 down to 21,
            // numbers 25, 24, 23 and 22 are released.
            const uint32_t keep = 19 + RandomBelow(5);
            while (t->squadCount > keep) ASSERT_NE(t->SackPlayer(t->FindPlayerBySquadNumber(t->squadCount)->id), nullptr);
        }
    // Counted after the releases, together with the cash and the squad sizes, so that later
    // comparisons start from this point.
    size_t players = 0;
    std::map<uint32_t, double> startCash;
    std::map<uint32_t, uint32_t> startOwned;
    for (CTeam* t : all) {
        players += t->squadCount + t->youthCount;
        startCash[t->teamId] = t->cash;
        startOwned[t->teamId] = t->CountOwnedPlayers();
    }
    // Checked once before the first match, so that a fault of the preparation does not show up as
    // one of the season.
    CheckPlaces(all, players);

    std::map<uint32_t, double> feesIn, feesOut;
    int transfers = 0, injuries = 0, bans = 0, loans = 0, offersMade = 0;
    auto takeNews = [&]() {
        // A list filled to its last slot may have had no room for more, and the fee totals would
        // then miss something. The lambda's ASSERT, too, leaves only the lambda.
        ASSERT_LT(g_newsThisWeek->count, CNewsList::kSlots);
        for (uint32_t i = 0; i < g_newsThisWeek->count; ++i) {
            const CNewsItem& n = g_newsThisWeek->items[i];
            if (n.kind == 3) {
                ++transfers;
                // In a transfer item the second club receives the fee and the first one pays it.
                feesIn[n.secondClub] += n.fee;
                feesOut[n.club] += n.fee;
            }
            // The comparisons count as 0 or 1, so each matching item adds one.
            injuries += n.kind == 7 || n.kind == 8;
            bans += n.kind >= 9 && n.kind <= 12;
        }
        // Emptied after counting, or the next call would count the same fees again.
        g_newsThisWeek->Clear();
    };

    int round[2] = {0, 0};
    // The first day is a Saturday and the last Saturday before the end is 16 May, which makes 42
    // rounds.
    for (CDate day(2, 8, 1997); day.IsBefore(CDate(17, 5, 1998)); day.AddDays(1)) {
        // The world reads the date from this global, so it has to move along with the loop.
        g_currentDate = day;
        if (day.IsSunday()) {
            // Sales are considered on Sundays and purchases on Saturdays, so a club's offers for
            // sale are there before the next buying round. The human club is in the first division
            // only, so the second needs no check.
            for (CTeam* t : league[0]) if (!t->IsHuman()) t->ConsiderSales();
            for (CTeam* t : league[1]) t->ConsiderSales();
        }
        if (!day.IsSaturday()) continue;
        // One round of each division (circle method), every match statistical.
        for (int d = 0; d < 2; ++d) {
            plrules::SetCurrentCompetitionId(d);
            std::vector<CTeam*>& clubs = league[d];
            const size_t n = clubs.size();
            std::vector<CTeam*> order = clubs;
            // The first club stays in place and the others move on by one each round. With four
            // clubs A B C D, round 0 pairs A-D and B-C, round 1 A-B and C-D, round 2 A-C and D-B.
            // After n - 1 rounds the pairings start over.
            std::rotate(order.begin() + 1, order.begin() + 1 + (round[d] % (n - 1)), order.end());
            ++round[d];
            for (size_t i = 0; i < n / 2; ++i) {
                CMatch m;
                m.homeTeamId = static_cast<uint16_t>(order[i]->teamId);
                m.awayTeamId = static_cast<uint16_t>(order[n - 1 - i]->teamId);
                m.venueTeamId = m.homeTeamId;
                // Keeps the starters of this match only, as a player may rightly appear for
                // another club after a transfer.
                links.startersSeen.clear();
                m.Play(1);
                // Nobody starts for both clubs, nobody twice.
                std::map<uint16_t, uint16_t> clubOf;
                for (auto& s : links.startersSeen) {
                    // The same player and club may be recorded more than once if a sheet is asked
                    // for again. Only a second, different club is a failure.
                    auto [it, fresh] = clubOf.emplace(s.second, s.first);
                    ASSERT_TRUE(fresh || it->second == s.first) << "player " << s.second << " for both clubs";
                }
                for (CTeam* side : {order[i], order[n - 1 - i]}) {
                    std::set<int> numbers;
                    // Squad numbers must be unique in the whole squad, not only among the eleven,
                    // because the sheet puts players in place by number.
                    for (CPlayer* p = side->squad; p; p = p->next) ASSERT_TRUE(numbers.insert(p->squadNumber).second);
                }
            }
        }
        // The division loop leaves competition 1 set, so it is put back before the weekly steps.
        plrules::SetCurrentCompetitionId(0);
        // The human manager asks for a spare player on loan now and then.
        if (g_weekOfSeason % 3 == 1) {
            // Asked in weeks 1, 4, 7 and so on. The lender is a random second-division club, and
            // the spare player is the one with its highest squad number.
            CTeam* lender = league[1][RandomBelow(static_cast<uint32_t>(league[1].size()))];
            if (CPlayer* p = lender->FindPlayerBySquadNumber(lender->squadCount)) p->AddLoanRequest(human->teamId, 6);
        }
        // The week's end: training injuries, players' weeks, buying, settling.
        for (CTeam* t : all) {
            for (CPlayer* p = t->squad; p; p = p->next) {
                // One chance in 400 a week for each fit league player. A squad of 25 over 42 weeks
                // makes 1050 draws, or between two and three injuries. Because of the short
                // circuit, players of other clubs and those already injured use up no random
                // number.
                if (t->competition < 2 && !p->injury.weeksLeft && RandomBelow(400) == 0) p->SetTrainingInjury(1);
                p->WeeklyUpdate();
            }
            for (CPlayer* p = t->youth; p; p = p->next) p->WeeklyUpdate();
        }
        // Starts once all the players' weeks are done, so each club buys in a world that has
        // finished the same week. Settling waits in turn until every club has had its chance to
        // bid.
        for (CTeam* t : all) {
            if (t->competition < 2 && !t->IsHuman()) {
                const uint32_t bidsBefore = t->bidCount;
                t->TryBuyPlayer();
                // The bid count tells whether an offer was made. A club with 25 players or more
                // must not bid.
                if (t->bidCount > bidsBefore) {
                    ++offersMade;
                    ASSERT_LT(t->squadCount, 25u);
                }
            }
        }
        for (CTeam* t : all) {
            const int32_t loanedBefore = t->loanedOut.count;
            t->SettlePendingMoves(0, 1);
            // Only a growing loan list counts. If one player leaves and another returns in the
            // same step, nothing is added, so the total is a lower bound.
            loans += std::max(0, t->loanedOut.count - loanedBefore);
        }
        // Read after settling, so that the moves just completed are counted in this week.
        takeNews();
        g_weekOfSeason = (g_weekOfSeason + 1) % 52;
        // The total stays the same all season: transfers, loans and injuries move or change
        // players but neither make nor remove any.
        CheckPlaces(all, players);
        for (int d = 0; d < 2; ++d)
            for (CTeam* t : league[d]) {
                if (t->IsHuman()) continue;
                // Selling may not take a club below 16 owned players. One that began with fewer,
                // say 14, may not fall below those 14.
                ASSERT_GE(t->CountOwnedPlayers(), std::min<uint32_t>(16, startOwned[t->teamId])) << t->teamId;
                ASSERT_LE(t->squadCount, 30u) << t->teamId;
            }
        // Failures inside CheckPlaces and takeNews do not end the test by themselves; without
        // this, the season would go on in a broken world.
        if (HasFailure()) return;
    }

    // Money paid for transfers left one club and reached the other.
    for (CTeam* t : all) {
        if (t->IsHuman()) continue;
        // Fees are the only thing allowed to change a computer club's cash here, so starting cash
        // plus fees received minus fees paid must give the final amount.
        const double expected = startCash[t->teamId] + feesIn[t->teamId] - feesOut[t->teamId];
        // The margin allows for rounding. Single-precision numbers between about 4.3 and 8.6
        // billion lie 512 apart, so one sum can be off by 256. The count covers the transfers of
        // all clubs, which makes the margin generous.
        EXPECT_NEAR(t->cash, expected, 1e-5 * std::max(1.0, std::abs(expected)) + 256.0 * transfers) << t->teamId;
    }
    // The checks above would also pass in a season where nothing happened, so each kind of event
    // must have occurred often enough.
    EXPECT_GT(transfers, 5);
    EXPECT_GT(offersMade, 20);
    EXPECT_GT(injuries, 20);
    EXPECT_GT(bans, 0);
    EXPECT_GT(loans, 0);

    // The season's end: loans come back, players age and contracts run out.
    for (CTeam* t : all) t->ReturnAllLoans();
    // All loans are back before this loop starts. Returning players while walking the squads could
    // end one player's season twice and skip another's.
    for (CTeam* t : all) {
        for (CPlayer* p = t->squad; p; p = p->next) p->EndSeason();
        for (CPlayer* p = t->youth; p; p = p->next) p->EndSeason();
    }
    CheckPlaces(all, players);
    // The contracts are examined on the first day of the new season, after the old one has been
    // closed for everybody.
    g_currentDate = CDate(1, 7, 1998);
    g_weekOfSeason = 0;
    for (int d = 0; d < 2; ++d)
        for (CTeam* t : league[d]) {
            uint32_t n = t->squadCount;
            const uint32_t avg = t->GetAverageLevel();
            // The count drops with each player who will not stay, so the check of the next one
            // already sees the smaller squad. The average level is taken once before the loop and
            // stays the same for all.
            for (CPlayer* p = t->squad; p; p = p->next)
                if (!p->ContractEndCheck(t->IsHuman(), n, avg, 0)) --n;
        }
    for (CTeam* t : all) t->SettlePendingMoves(1, !t->IsHuman());
    for (CTeam* t : all)
        for (CPlayer* p = t->squad; p; p = p->next) {
            p->StartSeason();
            // By now a next contract must have become the current one or been dropped; none may be
            // carried into the new season.
            EXPECT_EQ(p->nextContract, nullptr) << p->id;
        }
    takeNews();
    // Even with contracts run out the total is unchanged: players who leave a club must turn up in
    // another list.
    CheckPlaces(all, players);
}

}  // namespace
