// Computer clubs on the market: one offer a week for a player they lack, and
// their own transfer-list entries.
#include <new>

#include "core/exception.h"
#include "frame/format.h"
#include "world/contract.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/playerlinks.h"
#include "world/team.h"
#include "platform/rand.h"

namespace {

// Moves players between computer clubs and the market. TryBuyPlayer settles on a position the
// squad needs, then goes through the transfer list, the human managers' clubs, the free agents
// and, in one week, a human club's stars, until one source yields an offer for AddOfferForPlayer.
// ConsiderSales puts the club's own players on the list that other clubs' TryBuyPlayer reads, and
// takes them off again. Both do nothing while g_trainerLevel is set. The order and number of
// random draws matter, since a draw added, dropped or moved shifts the ones that follow.
float R(int n) { return static_cast<float>(RandomBelow(static_cast<uint32_t>(n))); }

// Seasons of an offer: base + draws; at 5 or more it is 5, otherwise the
// draw is made once again (and kept).
int OfferSeasons(int twoDraws, int base) {
    // The first draw only decides whether the answer is 5. With base 3, draws of 1 and 1 give 5 at
    // once; 1 and 0 give 4, and a fresh pair decides between 3 and 5. The second result is not
    // held to 5: base 4 can end at 6.
    int s = (twoDraws ? int(R(2)) + int(R(2)) : int(R(2)) + 1) + base;
    if (s >= 5) return 5;
    s = (twoDraws ? int(R(2)) + int(R(2)) : int(R(2)) + 1) + base;
    return s > 255 ? 255 : s;
}

// Called only after a candidate has passed all the tests, so no offer is made and then dropped.
COffer* NewOffer() { return new COffer; }

void SetSeasons(COffer* o, int seasons) {
    o->contract.seasons = o->contract.seasonsLeft = static_cast<uint8_t>(seasons);
    // An offer of a single season keeps the matchesToRenew it already has.
    if (seasons > 1) o->contract.matchesToRenew = 0;
}

}  // namespace

void CTeam::TryBuyPlayer() {
    if (g_trainerLevel || !IsTransferWindowOpen(g_currentDate)) return;
    if (teamId >= kTeamOutside || squadCount >= 25) return;
    // Small squads go on every time, as the draw stays below 16; with 20 players 16 draws in 20 go
    // on.
    if (RandomBelow(squadCount) >= 16) return;
    // Clubs from competition 4 upwards go on only one time in 35.
    if (competition >= 4 && RandomBelow(35) != 0) return;

    const int rules = competition >= 14 ? 7 : static_cast<int>(competition);
    const int limit = plrules::MaxNonEUPlayers(rules);
    int nonEU = 0;
    for (CPlayer* p = squad; p; p = p->next) nonEU += plrules::IsNonEUPlayer(rules, p);
    const int avg = static_cast<int>(GetAverageLevel());
    // A full quota shuts out only non-EU players. The fee may be up to twice the cash: 1,000,000
    // in hand allows 2,000,000.
    auto affordable = [&](const CPlayer* p) {
        if (plrules::IsNonEUPlayer(rules, p) && nonEU >= limit) return false;
        return p->contract.clubFee <= 2.0f * cash;
    };

    int wanted = 0;
    for (uint32_t n = 1; n <= 11; ++n) {
        // Only the first unfilled number from 1 to 11 is looked at. If someone in the squad can
        // already play its position, wanted goes back to 0 and the cover test below decides.
        if (FindPlayerByChosenNumber(n)) continue;
        wanted = lineUpPositions[n - 1];
        if (FindBestPlayerForPosition(wanted)) wanted = 0;
        break;
    }
    if (wanted == 0) {
        const uint32_t covered = PositionsWithPlayers();
        for (int t = 1; t <= 18 && !wanted; ++t)
            if (!(covered >> t & 1)) wanted = t;
        // A draw of 19 is no position: it skips the three searches and leaves only the star of a
        // human club.
        if (!wanted) wanted = 1 + static_cast<int>(RandomBelow(19));
    }

    CPlayer* target = nullptr;
    COffer* offer = nullptr;
    if (wanted <= 18) {
        // The transfer list.
        for (uint32_t i = 0; i < g_transferList.count && !offer; ++i) {
            CPlayer* p = g_transferList.GetPlayer(i);
            if (!p) continue;
            const CTeam* c = plrules::FindTeam(p->contract.club);
            // A club with 16 players or fewer is not asked, so a sale leaves the seller at least
            // 16.
            if (!c || c == this || c->squadCount <= 16) continue;
            if (squadCount >= 16) {
                // Squads under 16 skip this draw and take the first fitting player. For others the
                // chance is one in g, from 65 down to 3 for a human club in the same competition
                // when that is 3 or lower.
                int g = c->IsHuman() ? 55 : 65;
                if (c->competition == competition) g -= 16;
                if (c->competition <= 3) g -= 36;
                if (RandomBelow(static_cast<uint32_t>(g)) != 0) continue;
            }
            // roles count from 0 and positions from 1, hence the 1 added here and in the offers.
            if (!IsPositionCompatible(p->roles[0] + 1, wanted)) continue;
            const int v = p->GetQualityLevel();
            if (v < avg - 4 || v > avg + 4 || !affordable(p)) continue;
            const float value = p->contract.clubFee;
            // ComputeWithAmount comes first, as the lines after it replace its fee and wage. The
            // fee offered is 72 to 100 per cent of the present one: draws of 5 and 7 turn
            // 1,000,000 into 880,000. The wage is 100 to 148 per cent of the present wage.
            offer = NewOffer();
            offer->ComputeWithAmount(teamId, objective, static_cast<uint32_t>(v), p->GetAge(),
                                     static_cast<uint32_t>(p->roles[0] + 1), (100 - R(10) - R(10)) / 100 * value);
            offer->contract.clubFee = (100 - R(15) - R(15)) / 100 * value;
            offer->contract.yearlyWage = (100 + R(25) + R(25)) / 100 * p->contract.yearlyWage;
            SetSeasons(offer, OfferSeasons(1, p->contract.seasons));
            target = p;
        }
        // The human managers' clubs.
        for (uint32_t i = 0; i < g_managers.Size() && !offer; ++i) {
            const uint32_t clubId = g_managers.Get(i)->club;
            if (clubId >= kNoTeam || RandomBelow(6000) != 0) continue;
            const CTeam* c = plrules::FindTeam(clubId);
            if (!c || c == this || c->squadCount <= 16) continue;
            CPlayer* p = c->FindBestPlayerForPosition(wanted);
            // A squad member whose contract is with another club cannot be bought from this one.
            if (!p || p->contract.club != clubId) continue;
            const int v = p->GetQualityLevel();
            if (v < avg - 2 || v > avg + 2 || !affordable(p)) continue;
            const float value = p->contract.clubFee;
            offer = NewOffer();
            offer->ComputeWithAmount(teamId, objective, static_cast<uint32_t>(v), p->GetAge(),
                                     static_cast<uint32_t>(p->roles[0] + 1), (100 + R(10) + R(10)) / 100 * value);
            offer->contract.clubFee = (100 - R(20) - R(20)) / 100 * value;
            offer->contract.yearlyWage = (100 + R(25) + R(25)) / 100 * p->contract.yearlyWage;
            SetSeasons(offer, OfferSeasons(0, p->contract.seasons));
            target = p;
        }
        // The free agents.
        if (!offer) {
            const CTeam* pool = plrules::FindTeam(kTeamFreeAgents);
            CPlayer* p = pool ? pool->FindBestPlayerForPosition(wanted) : nullptr;
            // No upper bound here: the player may be any amount better than the squad's average,
            // but at most 5 below it.
            if (p && avg <= p->GetQualityLevel() + 5 && affordable(p)) {
                const float value = p->contract.clubFee;
                offer = NewOffer();
                offer->ComputeWithAmount(teamId, objective, static_cast<uint32_t>(p->GetQualityLevel()), p->GetAge(),
                                         static_cast<uint32_t>(p->roles[0] + 1), value);
                offer->contract.clubFee = (100 - R(10) - R(10)) / 100 * value;
                // Raises the wage ComputeWithAmount has just set, not the player's old one as in
                // the other searches, so it cannot move above that call.
                offer->contract.yearlyWage = (100 + R(10) + R(10)) / 100 * offer->contract.yearlyWage;
                SetSeasons(offer, offer->contract.seasons);
                target = p;
            }
        }
    }
    // One week of the season: a star of a human club.
    if (!offer && objective < 7 && g_weekOfSeason == 22 && g_managers.Size() && RandomBelow(20) == 0) {
        const uint32_t clubId = g_managers.Get(RandomBelow(g_managers.Size()))->club;
        const CTeam* c = clubId < kNoTeam ? plrules::FindTeam(clubId) : nullptr;
        if (c && c != this && c->squadCount > 16) {
            const int theirs = static_cast<int>(c->GetAverageLevel());
            for (CPlayer* p = c->squad; p && !offer; p = p->next) {
                // The star is measured against his own club's average, not the buyer's, and his
                // position is not asked. The first one in squad order is taken.
                if (p->contract.club != clubId || p->GetQualityLevel() <= theirs + 10 || !affordable(p)) continue;
                const float value = p->contract.clubFee;
                offer = NewOffer();
                offer->ComputeWithAmount(teamId, objective, static_cast<uint32_t>(p->GetQualityLevel()), p->GetAge(),
                                         static_cast<uint32_t>(p->roles[0] + 1), value);
                offer->contract.clubFee = (100 - R(20) - R(20)) / 100 * value;
                offer->contract.yearlyWage = (100 + R(25) + R(25)) / 100 * p->contract.yearlyWage;
                SetSeasons(offer, OfferSeasons(0, p->contract.seasons));
                target = p;
            }
        }
    }
    if (offer) AddOfferForPlayer(target, offer);
}

void CTeam::ConsiderSales() {
    if (g_trainerLevel) return;
    const uint32_t a = g_transferList.CountOfClub(teamId);
    // The chance of listing is 2 * squadCount in n: with 25 players 50 in 250, or 50 in 500 from
    // competition 4 upwards.
    const uint32_t n = competition <= 3 ? 250 : 500;
    // The take-off draw is made even with nobody listed (a = 0 draws 0):
    // every later draw of the game follows from it.
    if (g_transferList.count < 40 && squadCount > a + 16 && a < 2 && RandomBelow(n) < 2 * squadCount) {
        // Gives squad numbers 12 to squadCount, so numbers 1 to 11 are not listed. The squad has
        // over 16 players here, which keeps the subtraction above zero.
        CPlayer* p = FindPlayerBySquadNumber(12 + RandomBelow(squadCount - 11));
        if (p && p->contract.club == teamId && !p->nextContract &&
            (g_playersDontAge || p->GetAge() < p->GetRetirementAge()))
            p->SetTransferListed(1);
    } else if (RandomBelow(100 * a) > squadCount && a) {
        // With one player listed and a squad of 20, draws of 21 to 99 out of 100 take him off. A
        // second draw picks which one when more are listed.
        if (CPlayer* p = g_transferList.GetNthOfClub(teamId, RandomBelow(a))) p->SetTransferListed(0);
    }
}
