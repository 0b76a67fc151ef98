// Offers for players, the player's choice between them, contract ends,
// loans, and the settling of agreed moves.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "core/exception.h"
#include "frame/format.h"
#include "world/clubmessage.h"
#include "world/contract.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/playerlinks.h"
#include "world/squadwalk.h"
#include "world/team.h"
#include "world/world.h"
#include "platform/rand.h"

namespace {

// A club's objective; clubs without a record count as the least ambitious.
int Objective(uint32_t teamId) {
    const CTeam* t = plrules::FindTeam(teamId);
    // A lower number is a more ambitious club, so 12 ranks behind or level with the others.
    return t ? static_cast<int>(t->objective) : 12;
}

uint32_t SquadCount(uint32_t teamId) {
    const CTeam* t = plrules::FindTeam(teamId);
    // A club without a record counts 0 players and so looks like a thin squad. The callers that
    // refuse transfers out of thin squads therefore leave out the special club ids first.
    return t ? t->squadCount : 0;
}

// The caller owns the copy until he hands it to SetNextContract.
CContract* NewContract(const CContract& from) { return new CContract(from); }

// The name of the club the player belongs to, as the rejection texts use it.
const char* PlayerClubName(const CPlayer* p, uint32_t clubId) {
    if (clubId == kTeamOutside) return p->outsideClubName ? p->outsideClubName : "";
    return g_world.GetTeamName(clubId);
}

// The text a turned-down club gets, by the player's contract club.
void TellRejected(const CPlayer* p, uint32_t rejected) {
    // Reads the player's current contract, so it must run before a new one is installed. A refused
    // renewal gives one message; any other refusal tells both the player's club and the bidder.
    const uint32_t h = p->contract.club;
    if (rejected == h) {
        MessageToTeamId(rejected, "%s has rejected your offer for renewal.", ShortNameOf(p));
        return;
    }
    MessageToTeamId(h, "%s has rejected the offer %s%s.", ShortNameOf(p), "of ", g_world.GetTeamName(rejected));
    if (h == kTeamFreeAgents)
        MessageToTeamId(rejected, "%s, free agent,\nhas rejected your offer.", ShortNameOf(p));
    else if (h == kTeamYouth)
        MessageToTeamId(rejected, "The youth player %s has rejected your offer.", ShortNameOf(p));
    else
        MessageToTeamId(rejected, "%s, player %s%s,\nhas rejected your offer.", ShortNameOf(p), "of ", PlayerClubName(p, h));
}

// The thresholds of the comparison for clubs of like ambition.
struct CPreferRow {
    // PreferOffer compares these with n, the percentage by which offer a's total wage exceeds b's.
    // From t1 up a wins, and below t2 b wins. In between, d is the lowest age for the
    // renewal-clause rule, c the value n must exceed and m the most matches that clause may ask. r
    // is the limit n must exceed for the scoring-bonus rule. From u up a wins outright, from v up
    // it needs freeIfRelegated, and below v it needs houseAndCar as well.
    int t1, t2, c, d, m, r, u, v;
};
// Stands in column d, where it switches the age rule off.
constexpr int kNever = 1000;
// Rows by delta of seasons: 0, +1, +2, +3, +4 or more, -1, -2, -3, -4 or less.
constexpr CPreferRow kSameLevel[9] = {
    {20, 0, -1, 29, 25, 0, 10, 1},          {20, 1, 0, kNever, 25, 0, 15, 10},
    {40, 25, 24, kNever, 25, 0, 35, 30},    {80, 60, 59, kNever, 25, 0, 70, 65},
    {200, 165, 164, kNever, 25, 0, 185, 175}, {0, -12, -9, 29, 25, -13, -5, -9},
    {-25, -39, -34, 29, 15, -34, -29, -35}, {-40, -55, -49, 29, 15, -49, -45, -50},
    {-60, -75, -64, 29, 15, -64, -65, -70},
};
// Used when a's club is two objective steps more ambitious than b's. Most limits are lower than
// above, so a wins with less money.
constexpr CPreferRow kOneBetter[9] = {
    {10, 0, 0, 29, 25, 0, 5, 1},            {10, -10, 0, kNever, 25, 0, 5, 0},
    {20, 1, 0, kNever, 25, 0, 15, 10},      {40, 25, 0, kNever, 25, 0, 35, 30},
    {120, 100, 0, kNever, 25, 0, 115, 110}, {-5, -20, -16, 29, 25, -21, -9, -14},
    {-40, -55, -45, 29, 15, -56, -45, -50}, {-50, -65, -59, 29, 15, -59, -55, -60},
    {-65, -80, -70, 29, 15, -70, -70, -75},
};

// Deltas 0 to 4 map to rows 0 to 4, and -1 to -4 map to rows 5 to 8. Larger gaps use the end rows,
// so +7 reads row 4 and -6 reads row 8.
int RowOfDelta(int delta) {
    if (delta >= 0) return delta > 4 ? 4 : delta;
    return delta < -4 ? 8 : 4 - delta;
}

}  // namespace

int IsTransferWindowOpen(const CDate& date) {
    // Closed after 20 March and before 30 June.
    const int m = date.month, d = date.day;
    // 20 March is still open and 21 March is closed; 29 June is closed and 30 June is open again.
    const bool afterClose = m > 3 || (m == 3 && d > 20);
    const bool beforeOpen = m < 6 || (m == 6 && d < 30);
    return !(afterClose && beforeOpen);
}

// ---------------------------------------------------------------------------
// The offer list

void CPlayer::AddOffer(COffer* offer) {
    // Takes ownership: the offer is copied into the list and deleted at the end, so the caller
    // must not use it afterwards.
    if (!offer) return;
    // One offer per club: a new one replaces the club's earlier offer, and the
    // list stays sorted whatever the new amount.
    for (int32_t i = 0; i < offers.count; ++i) {
        if (offers[i].contract.club == offer->contract.club) {
            std::memmove(&offers[i], &offers[i] + 1, sizeof(COffer) * size_t(offers.count - i - 1));
            offers.SetSize(offers.count - 1);
            break;
        }
    }
    const int32_t count = offers.count;
    // Binary search in a list that runs from the highest amount to the lowest. Adding 30 to 50,
    // 30, 10 starts at p = 1, goes to 0 and ends at 1, so the new offer stands before an equal
    // older one. In an empty list the loop does not run and p stays 0.
    int32_t lo = 0, hi = count - 1, p = count / 2;
    while (lo <= hi && hi < count) {
        if (offer->amount < offers[p].amount)
            lo = p + 1;
        else
            hi = p - 1;
        p = (lo + hi + 1) / 2;
    }
    // Grown first, so the move below has room for the last entry.
    offers.SetSize(count + 1);
    std::memmove(&offers[p] + 1, &offers[p], sizeof(COffer) * size_t(count - p));
    offers[p] = *offer;
    delete offer;
}

COffer* CPlayer::FindOffer(uint32_t clubId) {
    for (COffer& o : offers)
        if (o.contract.club == clubId) return &o;
    return nullptr;
}

COffer* CPlayer::GetOffer(int32_t n) { return (n >= 0 && n < offers.count) ? &offers[n] : nullptr; }

void CPlayer::RemoveOffer(int32_t n) {
    if (n < 0 || n >= offers.count) return;
    // The bidder's own list must be told while this entry still names the club; the next line
    // overwrites it.
    if (CTeam* t = plrules::FindTeam(offers[n].contract.club)) t->RemoveFromBidList(id);
    std::memmove(&offers[n], &offers[n] + 1, sizeof(COffer) * size_t(offers.count - n - 1));
    offers.SetSize(offers.count - 1);
}

// Removes the offers one at a time, so each bidding club's bid list is updated too.
void CPlayer::ClearOffers() {
    while (offers.count) RemoveOffer(0);
    offers.Free();
}

void CPlayer::CancelOffer(uint32_t clubId, float) {
    for (int32_t i = 0; i < offers.count; ++i)
        if (offers[i].contract.club == clubId) {
            // AddOffer keeps one offer per club, so the first match is the only one.
            RemoveOffer(i);
            return;
        }
}

// ---------------------------------------------------------------------------
// Loans

void CPlayer::AddLoanRequest(uint16_t requestClub, uint8_t length) {
    auto reject = [this](uint32_t q) {
        MessageToTeamId(q, "%s, player %s%s,\nhas rejected your offer for loan.", ShortNameOf(this), "of ",
                  g_world.GetTeamName(club));
    };
    // Only a player who is at his contract club can take a request. A standing one gives way only
    // to a strictly more ambitious club: objective 4 replaces 6, while another 6 is turned down.
    // The club that loses its place is told.
    if (club == contract.club && (loanRequestClub == 0 || Objective(loanRequestClub) > Objective(requestClub))) {
        const uint16_t previous = loanRequestClub;
        loanRequestClub = requestClub;
        loanRequestLength = length;
        if (previous && previous != requestClub) reject(previous);
    } else {
        reject(requestClub);
    }
}

void CPlayer::CheckLoanRequest() {
    // Kept in a local because the refusal is sent after the request has been cleared.
    const uint32_t q = loanRequestClub;
    if (!q) return;
    const CTeam* h = plrules::FindTeam(contract.club);
    const int t = plrules::TeamMatchesPlayed(h);
    // More than 7 matches must have been played, which also keeps the division by t below from
    // meeting a zero.
    if (h && t > 7 && !nextContract && contract.seasonsLeft > 1) {
        CLoanRequest request;
        request.club = loanRequestClub;
        request.length = loanRequestLength;
        if (plat::RandBelow(100) < static_cast<int>(request.GetAcceptChance())) {
            const int oq = Objective(q), oh = static_cast<int>(h->objective);
            // How much he has been involved, in eighths of the club's matches. With 5 in
            // seasonStats[0], 1 week injured and 16 matches this is 48 / 16 = 3.
            const int f = static_cast<int>((seasonStats[0] + weeksInjured) * 8 / static_cast<uint32_t>(t));
            // Returning with the request still set means yes; SettleSquadMoves reads it that way.
            // He goes to a more ambitious club whatever his share, to an equal one below 6
            // eighths, and to one up to three steps less ambitious below 3 eighths.
            if (oq < oh || (oq == oh && f < 6) || (oq > oh && f < 3 && oq < oh + 4)) return;
        }
    }
    ClearLoanRequest();
    MessageToTeamId(q, "%s, player %s%s,\nhas rejected your offer for loan.", ShortNameOf(this), "of ",
              g_world.GetTeamName(contract.club));
}

// ---------------------------------------------------------------------------
// Prices

int CTeam::IsOfferEnough(const CPlayer* player, const COffer* offer) const {
    // The factor is in thousandths of the club fee, and a transfer-listed player gets 200 off. A
    // factor of 900 on a fee of 10,000,000 asks 7,000,000 when he is listed. From 1000 up the
    // price stays at the full fee.
    const int f = player->priceFactor - (player->transferListed ? 200 : 0);
    const float fee = player->contract.clubFee;
    const float price = f >= 1000 ? fee : fee * static_cast<float>(f) * 0.001f;
    return offer->amount >= price ? 1 : 0;
}

float CTeam::GetPlayerValue(const CPlayer* player) const {
    const float fee = player->contract.clubFee;
    const int t = plrules::TeamMatchesPlayed(this);
    const uint32_t p = player->seasonStats[0] + player->weeksInjured;
    // The integer division gives at most 7 here, because p is below t, so the value is at most 21
    // % of the fee: 6 of 16 gives 3, or 9 %. That is under the 35 % limit of IsCheapToLoan, so for
    // a positive fee a player passes that test exactly when this branch is taken.
    if (t > 7 && p < static_cast<uint32_t>(t))
        return fee * static_cast<float>(p * 8 / static_cast<uint32_t>(t)) * 3.0f * 0.01f;
    return fee;
}

int CTeam::IsCheapToLoan(const CPlayer* player) const {
    return GetPlayerValue(player) <= player->contract.clubFee * 0.35f ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The player's choice

const COffer* CPlayer::PreferOffer(const COffer* a, const COffer* b) const {
    // A missing offer loses to the other one; two missing ones give null.
    if (!a) return b;
    if (!b) return a;
    const CContract& ca = a->contract;
    const CContract& cb = b->contract;
    const uint32_t level = static_cast<uint32_t>(GetQualityLevel());
    const uint32_t rolePlusOne = static_cast<uint32_t>(roles[0] + 1);
    const int oA = Objective(ca.club);
    const double wA = ca.yearlyWage, wB = cb.yearlyWage;

    // A free agent weighing an offer against his present free-agent contract. k becomes the lowest
    // objective whose computed wage is no more than his present wage, or 12 if there is none.
    if (contract.club == kTeamFreeAgents && cb.club == kTeamFreeAgents) {
        int k = 12;
        for (int obj = 0; obj <= 12; ++obj) {
            CContract asked;
            asked.Compute(kTeamFreeAgents, static_cast<uint32_t>(obj), level, GetAge(), rolePlusOne);
            if (asked.yearlyWage <= cb.yearlyWage) {
                k = obj;
                break;
            }
        }
        // Seasons already spent on the free-agent contract. The longer he waits, the less he asks,
        // and from the third on he takes any offer.
        const int s = cb.seasons - cb.seasonsLeft;
        if (s <= 1) {
            // With k = 6 and an offer from a club of objective 4, 85 - 10 = 75 % of his present
            // wage is enough. After two seasons the same offer needs only 65 %.
            if (oA <= k) return wA >= wB * (85 + 5 * (oA - k)) / 100 ? a : b;
            if (oA == k + 1) return wA >= wB * 95 / 100 ? a : b;
            if (oA == k + 2) return (wA >= wB && ca.seasons >= 2) ? a : b;
            return b;
        }
        if (s == 2) {
            if (oA <= k) return wA >= wB * (75 + 5 * (oA - k)) / 100 ? a : b;
            if (oA == k + 1) return wA >= wB * 85 / 100 ? a : b;
            if (oA == k + 2) return wA >= wB * 95 / 100 ? a : b;
            if (oA == k + 3) return (wA >= wB && ca.seasons >= 2) ? a : b;
            return b;
        }
        return a;
    }
    if (contract.club == kTeamYouth && ca.clubFee > 300000000.0f) return b;
    if (contract.club > kTeamYouth) return b;
    // A club with 16 players or fewer does not lose one to another club, whatever the offer.
    if (contract.club != kTeamOutside && contract.club < kTeamYouth && SquadCount(contract.club) <= 16 &&
        ca.club != contract.club)
        return b;

    const int oB = Objective(cb.club);
    int d = oA - oB;
    // A gap of one step counts as none and larger gaps shrink by one: 1 becomes 0, 3 becomes 2, -2
    // becomes -1. Positive means that a's club is the less ambitious.
    d = d > 0 ? d - 1 : d < 0 ? d + 1 : 0;
    const int sA = ca.seasons, sB = cb.seasons;
    const double tA = sA * wA, tB = sB * wB;
    if (d >= 3) return b;
    // Going down in ambition must be paid for: the offer needs at least as many seasons, a raised
    // wage and the relegation clause.
    if (d == 1 || d == 2) {
        // The contract club's own match-day counter of the season.
        const CTeam* own = plrules::FindTeam(contract.club);
        const int days = own ? static_cast<int>(own->matchDays) : 0;
        // His involvement in twentieths. Before 10 match days he counts as fully involved, which
        // also avoids a division by zero. With 8 in seasonStats[0], 2 weeks injured and 20 match
        // days n is 10.
        const int n = days < 10 ? 20 : static_cast<int>((seasonStats[0] + weeksInjured) * 20 / uint32_t(days));
        static constexpr int kRatio[2][4] = {{140, 130, 110, 100}, {165, 145, 140, 135}};
        // The more he is used, the higher the percentage of b's wage he asks. For n = 10 and d = 1
        // that is 130 %, for d = 2 it is 145 %.
        const int band = n >= 18 ? 0 : n >= 10 ? 1 : n >= 1 ? 2 : 3;
        const int r = kRatio[d - 1][band];
        // From 18 twentieths up he also insists on the house and car.
        const bool wins = sA >= sB && wA >= wB * r / 100 && ca.freeIfRelegated && (n < 18 || ca.houseAndCar);
        return wins ? a : b;
    }
    if (d <= -2) {
        // For a far more ambitious club, b wins only if it pays more per year and in total, and
        // a's wage is also below three quarters of the computed wage for an objective one step
        // lower in ambition.
        CContract s;
        s.Compute(ca.club, static_cast<uint32_t>(oA + 1), level, GetAge(), rolePlusOne);
        const bool bWins = wA < wB && tA < tB && wA < s.yearlyWage * 3.0 / 4.0;
        return bWins ? b : a;
    }
    // Without this test the percentage below would divide by zero.
    if (tB == 0) return a;
    // Only d = 0 and d = -1 get here. Three seasons at 50 against two at 60 are 150 to 120, so n
    // is 25 and delta +1. At equal level that is row 1, whose t1 is 20, and a wins.
    const double n = (tA - tB) * 100.0 / tB;
    const int delta = sA - sB;
    const CPreferRow& row = (d == 0 ? kSameLevel : kOneBetter)[RowOfDelta(delta)];
    if (n >= row.t1) return a;
    if (n < row.t2) return b;
    // An older player accepts less money if a clause renews his contract after few enough matches.
    // matchesToRenew of 0 means there is no such clause, hence the lower limit of 1.
    if (row.d != kNever && GetAge() >= row.d && n > row.c && ca.matchesToRenew >= 1 && ca.matchesToRenew <= row.m)
        return a;
    const int k = delta == 0 ? 1 : sA;
    // For role 8, fifteen scoring bonuses are added to a's total, for one season if the lengths
    // are equal and otherwise for each of a's seasons. That sum must reach b's total plus t1
    // percent: with t1 = 20, at least 120 against 100.
    if (roles[0] == 8 && n > row.r && tA + 15.0 * k * ca.scoringBonus >= tB * (1.0 + row.t1 / 100.0)) return a;
    if (n >= row.u) return a;
    if (n >= row.v) return ca.freeIfRelegated ? a : b;
    return (ca.freeIfRelegated && ca.houseAndCar) ? a : b;
}

// Runs a knock-out through the list and reduces it to the winner's offer. The pointer returned
// points into the list, so it is valid only until the offers change.
COffer* CPlayer::ChooseBestOffer() {
    if (!offers.count) return nullptr;
    int32_t best = -1;
    std::vector<uint32_t> turnedDown;
    for (int32_t i = 0; i < offers.count; ++i) {
        // With a contract already agreed nobody can win: every bidder is turned down and the list
        // is emptied below.
        if (nextContract) {
            turnedDown.push_back(offers[i].contract.club);
            continue;
        }
        if (best < 0) {
            best = i;
            continue;
        }
        const COffer* winner = PreferOffer(&offers[i], &offers[best]);
        // PreferOffer returns one of the two pointers it was given, so comparing addresses tells
        // who won.
        if (winner == &offers[best]) {
            if (offers[i].contract.club != offers[best].contract.club) turnedDown.push_back(offers[i].contract.club);
        } else {
            if (offers[best].contract.club != offers[i].contract.club) turnedDown.push_back(offers[best].contract.club);
            best = i;
        }
    }
    for (uint32_t r : turnedDown) TellRejected(this, r);
    if (best < 0) {
        if (nextContract) ClearOffers();
        return nullptr;
    }
    // Remembered by club, because the index shifts as entries are removed.
    const uint32_t bestClub = offers[best].contract.club;
    // Runs backwards so that a removal does not move entries still to be looked at.
    for (int32_t i = offers.count - 1; i >= 0; --i)
        if (offers[i].contract.club != bestClub) RemoveOffer(i);
    return offers.count ? &offers[0] : nullptr;
}

void CPlayer::AcceptBestOffer() {
    // p points into the offer list, so ClearOffers has to wait until its contract has been copied.
    COffer* p = ChooseBestOffer();
    if (!p) return;
    const uint32_t h = contract.club, c = p->contract.club;
    CTeam* home = plrules::FindTeam(h);
    // Only a computer-run club checks the amount here, and only when the player would leave it.
    // Its refusal drops all the offers.
    if (c != h && home && !home->IsHuman() && h <= kLastDatabaseTeam && !home->IsOfferEnough(this, p)) {
        MessageToTeamId(c, "%s%s has rejected your offer for %s.", "Of ", g_world.GetTeamName(h), ShortNameOf(this));
        ClearOffers();
        return;
    }
    // The current contract is dressed up as an offer so that staying can be compared with leaving
    // by the same rules.
    COffer own;
    own.CopyFrom(contract);
    // The tests run from left to right: a thin squad he would leave, a contract already agreed,
    // his age, and last his own preference.
    const bool refuses = (SquadCount(h) <= 16 && c != h && h < kTeamOutside) || nextContract ||
                         (!g_playersDontAge && GetAge() > GetRetirementAge()) || PreferOffer(p, &own) == &own;
    if (refuses) {
        if (c == h) {
            MessageToTeamId(c, "%s has rejected your offer for renewal.", ShortNameOf(this));
        } else {
            TellRejected(this, c);
        }
        ClearOffers();
        return;
    }
    contract.clubFee = p->amount;
    // Only the agreement is recorded here. The player changes clubs later, when SettleSquadMoves
    // or SettlePendingMoves finds the next contract.
    CContract* agreed = NewContract(p->contract);
    agreed->seasonsLeft = agreed->seasons;
    SetNextContract(agreed);
    SetTransferListed(0);
    // contract still names the old club at this point, so h and c tell a renewal from a move and
    // both clubs can be told.
    if (c == h) {
        MessageToTeamId(c, "%s has renewed his contract.", ShortNameOf(this));
    } else {
        if (c == kTeamFreeAgents)
            MessageToTeamId(h, "%s has left your club as his contract has not been renewed", ShortNameOf(this));
        else
            MessageToTeamId(h, "%s has been signed by %s%s.", ShortNameOf(this), "", g_world.GetTeamName(c));
        if (h == kTeamFreeAgents)
            MessageToTeamId(c, "%s, free agent, has joined your team.", ShortNameOf(this));
        else if (h == kTeamYouth)
            MessageToTeamId(c, "%s has joined your Youth Team.", ShortNameOf(this));
        else
            MessageToTeamId(c, "You have signed %s %s%s.", ShortNameOf(this), "of ", PlayerClubName(this, h));
    }
    ClearOffers();
}

void CPlayer::ResolveContractExpiry() {
    const uint32_t h = contract.club;
    // Whichever way this goes, nextContract is set afterwards; the line after the block relies on
    // it. Unlike AcceptBestOffer, it neither checks the price nor compares with the current
    // contract.
    if (!nextContract) {
        COffer* p = ChooseBestOffer();
        if (p) {
            SetNextContract(NewContract(p->contract));
            const uint32_t c = nextContract->club;
            if (c == h)
                MessageToTeamId(h, "%s has renewed his contract.", ShortNameOf(this));
            else if (contract.seasons) {
                if (c == kTeamFreeAgents)
                    MessageToTeamId(h, "%s has left your club as his contract has not been renewed", ShortNameOf(this));
                else
                    MessageToTeamId(h, "%s has been contracted by %s%s.\nHe will join this team the next season.",
                              ShortNameOf(this), "", g_world.GetTeamName(c));
            }
        } else {
            // Without offers he becomes a free agent on a copy of his old terms, with no fee, no
            // renewal clause and 255 seasons.
            CContract* free = NewContract(contract);
            free->club = kTeamFreeAgents;
            free->clubFee = 0;
            free->seasons = free->seasonsLeft = 255;
            free->matchesToRenew = 0;
            SetNextContract(free);
            // Zero seasons mark a player freed by the relegation clause; ContractEndCheck has
            // already told the club about him.
            if (contract.seasons)
                MessageToTeamId(h, "%s has left your club as his contract has not been renewed", ShortNameOf(this));
        }
        SetTransferListed(0);
    }
    nextContract->seasonsLeft = nextContract->seasons;
    ClearOffers();
}

// The first case that fits decides, so the order of the tests matters: the retirement test comes
// before automatic renewal, and the relegation clause before the match clause. Returns 1 while the
// contract still runs or when a renewal is offered, and 0 when none is.
int CPlayer::ContractEndCheck(int humanClub, uint32_t squadCount, uint32_t averageLevel, int relegated) {
    if (GetContractSeasonsLeft() != 0) return 1;
    if (club != contract.club) {
        // A player away on loan gets no renewal offer from here; only offers already in his list
        // count.
        ResolveContractExpiry();
        return 1;
    }
    bool stays;
    if (club >= kTeamOutside) {
        // Players of the special club ids, from kTeamOutside up, are renewed without further
        // tests.
        stays = true;
    } else if (!g_playersDontAge && GetAge() >= GetRetirementAge()) {
        MessageToTeamId(club, "%s, has retired and has left your club.", ShortNameOf(this));
        Retire();
        CContract* fresh = NewContract(CContract{});
        fresh->Compute(club, static_cast<uint32_t>(Objective(club)), static_cast<uint32_t>(GetQualityLevel()), GetAge(),
                       static_cast<uint32_t>(roles[0] + 1));
        if (humanClub) {
            fresh->club = kTeamFreeAgents;
            fresh->clubFee = 0;
            fresh->seasons = fresh->seasonsLeft = 255;
            fresh->matchesToRenew = 0;
        }
        // Setting the contract first makes ResolveContractExpiry skip the choice between offers;
        // it then only refills the seasons and clears the list.
        SetNextContract(fresh);
        ResolveContractExpiry();
        return 0;
    } else if (g_autoContractRenewal || squadCount < 13) {
        // A squad of fewer than 13 keeps its players even when automatic renewal is off.
        stays = true;
    } else if (relegated && contract.freeIfRelegated) {
        // Zero seasons also stop ResolveContractExpiry from sending a second message about his
        // leaving.
        contract.seasons = contract.seasonsLeft = 0;
        MessageToTeamId(club,
                  "%s, has left your team due to\nthe clause in his contract freeing himif your were relegated.",
                  ShortNameOf(this));
        stays = false;
    } else if (contract.matchesToRenew != 0 && contract.matchesToRenew <= contract.matchesPlayed) {
        // The renewal clause has been earned, for example 20 matches asked and 22 played.
        stays = true;
    } else if (humanClub) {
        // A human manager's club gets no renewal made for it here; its player leaves unless the
        // offers in his list include one from it.
        stays = false;
    } else {
        const int level = GetQualityLevel();
        // Any one reason is enough for a computer-run club: a small squad, a level no lower than
        // the average, a medium squad with a fit or longer-injured player, or a low wage.
        stays = squadCount < 20 || level >= static_cast<int>(averageLevel) ||
                (squadCount < 26 && (fitness >= 50 || weeksInjured > 5)) || contract.yearlyWage < 75000000.0f;
    }
    if (stays) {
        // The renewal goes in as an ordinary offer and competes with those of other clubs, so he
        // may still leave. AddOffer replaces an earlier offer of the same club and deletes this
        // object.
        COffer* again = new COffer;
        again->CopyFrom(contract);
        // The copied contract has run down to 0 seasons and carries the old match count, so both
        // start afresh.
        again->contract.seasonsLeft = again->contract.seasons;
        again->contract.matchesPlayed = 0;
        AddOffer(again);
        ResolveContractExpiry();
        return 1;
    }
    ResolveContractExpiry();
    return 0;
}

void CPlayer::SetNextContract(CContract* next) {
    // With the next contract settled, the renewal clause of the current one must no longer take
    // effect.
    contract.matchesToRenew = 0;
    // Resetting the pointer to the object it already owns would delete that object and leave it
    // dangling.
    if (next == nextContract.get()) return;
    nextContract.reset(next);
}

void CPlayer::InstallNextContract() {
    if (!nextContract) return;
    // Copied by value before the next contract is deleted.
    contract = *nextContract;
    contract.seasonsLeft = contract.seasons;
    DeleteNextContract();
}

void CPlayer::DeleteNextContract() { nextContract.reset(); }

// ---------------------------------------------------------------------------
// Settling agreed moves

namespace {

// A renewal at the same club adds the seasons still to run outside the season start.
void ExtendRenewal(CPlayer* p, int seasonStart) {
    if (seasonStart || !p->nextContract) return;
    // Three new seasons with two still to run make 5. The sum is capped at 255 because the fields
    // are one byte wide.
    const int total = p->nextContract->seasons + p->contract.seasonsLeft;
    p->nextContract->seasons = p->nextContract->seasonsLeft = static_cast<uint8_t>(total > 255 ? 255 : total);
    if (total > 1) p->nextContract->matchesToRenew = 0;
}

bool InList(const CPlayer* head, const CPlayer* p) {
    for (; head; head = head->next)
        if (head == p) return true;
    return false;
}

// Nothing for the settling to do: no offer to answer, no contract agreed, no
// loan asked for.
bool NothingPending(const CPlayer* p) { return !p->offers.count && !p->nextContract && !p->loanRequestClub; }

// The pointer is only compared with a fresh lookup by id and not followed, so it does no harm if
// the player has gone in the meantime.
struct CWalked {
    uint16_t id;
    const CPlayer* player;
};

}  // namespace

void CTeam::SettleSquadMoves(int seasonStart, int processOffers) {
    // Most weeks nobody in the squad has anything pending: then the walk
    // below would pass over everyone and change nothing.
    const std::vector<CPlayer*>& inOrder = SquadInOrder();
    const bool anyPending = std::any_of(inOrder.begin(), inOrder.end(), [](const CPlayer* p) {
        const CPlayer* indexed = g_playerIndex.GetPlayer(p->id);  // as the walk looks him up
        return indexed && !NothingPending(indexed);
    });
    if (!anyPending) return;
    // The walk uses a copy because settling one player can change the squad while it is being
    // walked.
    CWalkBuffer<CWalked> walked;
    for (CPlayer* p : inOrder) walked.push_back({p->id, p});
    // While this count is unchanged, the search through the squad list can be skipped for each
    // player.
    const uint32_t editsAtStart = squadEdits;
    for (const CWalked& w : walked) {
        const uint32_t pid = w.id;
        CPlayer* p = g_playerIndex.GetPlayer(pid);
        // A player with nothing pending is passed over: the steps below do
        // nothing for him.
        if (!p || NothingPending(p)) continue;
        // While no one has left the squad, everyone walked is still in it.
        if (!(p == w.player && squadEdits == editsAtStart) && !InList(squad, p)) continue;
        if (processOffers) {
            // With the market closed, offers from other clubs and loan requests are dropped, but
            // the club's own renewal offers stay. The youth team is exempt.
            if (!IsTransferWindowOpen(g_currentDate) && teamId != kTeamYouth) {
                for (int32_t i = p->offers.count - 1; i >= 0; --i) {
                    const uint32_t c = p->offers[i].contract.club;
                    if (c == p->contract.club) continue;
                    MessageToTeamId(c, "The offer for %s is invalid because the transfer\nmarket is now closed.",
                              ShortNameOf(p));
                    p->RemoveOffer(i);
                }
                p->ClearLoanRequest();
            }
            p->AcceptBestOffer();
        }
        // AcceptBestOffer may just have agreed this contract, so a move can be answered and
        // carried out in the same pass.
        if (p->contract.club == teamId && p->nextContract) {
            if (p->nextContract->club == teamId) {
                ExtendRenewal(p, seasonStart);
                RenewContract(p);
            } else if (CTeam* buyer = plrules::FindTeam(p->nextContract->club); buyer && buyer != this) {
                // He leaves this squad before the buyer signs him, so he is not in two squads at
                // once.
                RemovePlayer(p->id);
                buyer->SignPlayer(p);
            } else {
                p->DeleteNextContract();  // the club is gone
            }
        }
        // Asked after the contract step: a renewal just settled leaves him
        // here without a next contract, free to answer a loan request.
        if (p->contract.club == teamId && !p->nextContract && p->loanRequestClub) {
            if (seasonStart) {
                // No loan starts at the season start; the request is simply dropped.
                p->ClearLoanRequest();
            } else if (IsHuman() || IsCheapToLoan(p)) {
                // CheckLoanRequest clears the request when he refuses, so a request still set
                // afterwards means that he goes.
                p->CheckLoanRequest();
                if (p->loanRequestClub) LoanOut(p->id, p->loanRequestClub);
            } else {
                MessageToTeamId(p->loanRequestClub, "%s%s has rejected your loan request for %s.", "Of ", name ? name : "",
                          ShortNameOf(p));
                p->ClearLoanRequest();
            }
        }
    }
}

void CTeam::SettlePendingMoves(int seasonStart, int processOffers) {
    // The squad comes first, then the players out on loan, then the youth team.
    SettleSquadMoves(seasonStart, processOffers);

    // Nothing to walk without a player out on loan.
    if (loanedOut.count) {
        // The ids are copied because bringing players back can change loanedOut during the walk.
        CWalkBuffer<uint32_t> loans;
        for (uint32_t pid : loanedOut) loans.push_back(pid);
        for (uint32_t pid : loans) {
            CPlayer* p = g_playerIndex.GetPlayer(pid);
            if (!p || p->club == teamId) continue;
            if (p->nextContract && p->nextContract->club == teamId) {
                // A renewal with his own club does not call him back; the loan goes on.
                ExtendRenewal(p, seasonStart);
                RenewContract(p);
            } else if (p->nextContract) {
                CTeam* buyer = plrules::FindTeam(p->nextContract->club);
                // He comes back before a sale, so RemovePlayer can take him out of this club's
                // squad. If the buyer is gone he stays here and the agreed contract is dropped.
                ReturnFromLoan(pid);
                if (buyer && buyer != this && RemovePlayer(pid))
                    buyer->SignPlayer(p);
                else
                    p->DeleteNextContract();
            } else if (p->loanWeeksLeft) {
                // While the loan runs he cannot be lent again, so requests for him are dropped.
                p->ClearLoanRequest();
            } else {
                // No weeks left and nothing agreed: the loan is over and he comes home.
                ReturnFromLoan(pid);
            }
        }
    }

    // Ids are gathered first because a move to another club can change p->next, and the walk would
    // then leave this list.
    CWalkBuffer<uint32_t> young;
    for (CPlayer* p = youth; p; p = p->next)
        if (p->nextContract) young.push_back(p->id);
    for (uint32_t pid : young) {
        CPlayer* p = g_playerIndex.GetPlayer(pid);
        // Looked up and tested again, since settling an earlier player may have changed the list.
        if (!p || !InList(youth, p) || !p->nextContract) continue;
        if (p->nextContract->club == teamId) {
            ExtendRenewal(p, seasonStart);
            RenewContract(p);
        } else if (CTeam* buyer = plrules::FindTeam(p->nextContract->club); buyer && buyer != this) {
            // As with the squad, he leaves the youth list before the buyer signs him.
            RemoveYouthPlayer(pid);
            buyer->SignPlayer(p);
        } else {
            p->DeleteNextContract();
        }
    }
}
