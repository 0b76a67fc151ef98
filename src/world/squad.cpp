// Putting players into a club's lists and taking them out, and the moves
// between clubs built on that.
#include <cstring>

#include "world/clubmessage.h"
#include "world/contract.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/playerlinks.h"
#include "world/team.h"
#include "world/transfernews.h"

namespace {

// Unlinks the player with this id from a list; null when he is not in it.
CPlayer* Unlink(CPlayer*& head, uint32_t playerId) {
    // The walk holds the address of the link rather than the player, so taking out the head needs
    // no case of its own.
    for (CPlayer** at = &head; *at; at = &(*at)->next) {
        if ((*at)->id == playerId) {
            CPlayer* p = *at;
            *at = p->next;
            // Cleared so that the player carries no link into his old list when he is put into
            // another.
            p->next = nullptr;
            return p;
        }
    }
    return nullptr;
}

// Tells whether the newcomer may take the candidate's number; a tie is enough. The rounded form
// drops the low two bits of the bar sums, which compares whole means of four bars: 323 and 320
// both become 320, so a candidate with 323 still gives way to a newcomer with 320.
bool Swappable(const CPlayer* candidate, const CPlayer* newcomer, bool roundedBars) {
    if (!candidate || candidate == newcomer) return false;
    if (roundedBars) return (candidate->GetQualitySum() & ~3) <= (newcomer->GetQualitySum() & ~3);
    return candidate->GetQualityLevel() <= newcomer->GetQualityLevel();
}

}  // namespace

// Makes the player a member of the squad: club, cleared season counters, numbers, list and index.
// The contract is left alone, so a borrowed player still belongs to the club named in it. He must
// already be out of his former list.
void CTeam::AddPlayer(CPlayer* player) {
    if (!player) return;
    player->club = static_cast<uint16_t>(teamId);
    std::memset(player->seasonStats, 0, sizeof player->seasonStats);
    if (teamId < kTeamOutside) {
        player->currentRole = player->roles[0];
        // The newcomer is not linked yet, hence the + 1. It stops at 255, the most a byte holds.
        const uint8_t last = static_cast<uint8_t>(squadCount + 1 > 255 ? 255 : squadCount + 1);
        // A human club with accountant level 0 keeps its numbers untouched and the newcomer goes
        // to the end.
        if (!IsHuman() || g_accountantLevel) {
            CPlayer* byRole = player->roles[0] <= 17 ? FindBestPlayerForPosition(player->roles[0] + 1) : nullptr;
            // Only a player of his own first role can give way by role.
            if (byRole && byRole->roles[0] != player->roles[0]) byRole = nullptr;
            CPlayer* byNumber = FindPlayerByChosenNumber(player->chosenSquadNumber);
            // The number he brings along decides which rival is tried first: above 11 the one in
            // his role, otherwise the one holding his chosen number. The first is compared by
            // quality level, the second by the rounded bar sums.
            CPlayer* first = player->squadNumber > 11 ? byRole : byNumber;
            CPlayer* second = player->squadNumber > 11 ? byNumber : byRole;
            CPlayer* swap = nullptr;
            if (Swappable(first, player, false))
                swap = first;
            else if (Swappable(second, player, true))
                swap = second;
            // The newcomer takes over both numbers and the displaced player goes to the end. With
            // 20 in the squad, a newcomer who beats number 9 becomes 9 and the old 9 becomes 21.
            if (swap) {
                player->squadNumber = swap->squadNumber;
                player->chosenSquadNumber = swap->chosenSquadNumber;
                swap->squadNumber = swap->chosenSquadNumber = last;
            } else {
                player->squadNumber = player->chosenSquadNumber = last;
            }
        } else {
            player->squadNumber = player->chosenSquadNumber = last;
        }
    }
    PushSquadPlayer(player);
    g_playerIndex.Register(player);
}

// Unlinks the player and closes the gap in the squad numbers: when number 3 leaves, 4 and 5 become
// 3 and 4. His club field still names this club, so the caller has to place him somewhere next.
// Null, with nothing changed, when he is not in the squad.
CPlayer* CTeam::RemovePlayer(uint32_t playerId) {
    CPlayer* p = Unlink(squad, playerId);
    if (!p) return nullptr;
    ++squadEdits;
    for (CPlayer* q = squad; q; q = q->next)
        if (q->squadNumber > p->squadNumber) --q->squadNumber;
    --squadCount;
    return p;
}

// Puts him at the head of the youth list, overwriting his link, so he must not be in any other
// list at this point.
void CTeam::AddYouthPlayer(CPlayer* player) {
    if (!player) return;
    player->club = static_cast<uint16_t>(teamId);
    player->squadNumber = 99;
    player->next = youth;
    youth = player;
    ++youthCount;
    g_playerIndex.Register(player);
}

// Counts from the head, which is the latest arrival; null when n is past the end.
CPlayer* CTeam::GetYouthPlayer(uint32_t n) const {
    CPlayer* p = youth;
    while (p && n--) p = p->next;
    return p;
}

CPlayer* CTeam::RemoveYouthPlayer(uint32_t playerId) {
    CPlayer* p = Unlink(youth, playerId);
    if (p) --youthCount;
    return p;
}

void CTeam::PromoteYouthPlayer(uint32_t playerId) {
    CPlayer* p = RemoveYouthPlayer(playerId);
    if (!p) return;
    // Chosen while he is still outside the squad list, so the number he wears now does not count
    // as taken by himself.
    AssignShirtNumber(p);
    AddPlayer(p);
    plrules::ChangeConfidence(this, 5, 5, 1);
}

// Moves the player to the borrower's squad while his contract goes on naming this club; the id
// kept in loanedOut is how he is found again. Nothing moves if he is not in this squad.
void CTeam::LoanOut(uint32_t playerId, uint32_t borrowingClub) {
    CTeam* borrower = plrules::FindTeam(borrowingClub);
    if (!borrower || borrower == this) {
        // A request from a club that is gone is dropped.
        for (CPlayer* p = squad; p; p = p->next)
            if (p->id == playerId) p->ClearLoanRequest();
        return;
    }
    CPlayer* p = RemovePlayer(playerId);
    if (!p) return;
    p->SetTransferListed(0);
    *loanedOut.AddSlot() = playerId;
    // The length is part of the request, so it is read before the request is cleared.
    p->loanWeeksLeft = p->loanRequestLength;
    p->ClearLoanRequest();
    borrower->AddPlayer(p);
    MessageToTeam(borrower, "%s is joining your squad on loan", ShortNameOf(p));
}

// Takes the player back from the club he is at now and drops every entry with his id. The entry
// goes even when he no longer exists or is not in that club's squad, in which case nobody is
// added.
void CTeam::ReturnFromLoan(uint32_t playerId) {
    for (int32_t i = 0; i < loanedOut.count;) {
        if (loanedOut[i] != playerId) {
            ++i;
            continue;
        }
        CPlayer* p = g_playerIndex.GetPlayer(playerId);
        CTeam* at = p ? plrules::FindTeam(p->club) : nullptr;
        if (at && at != this && at->RemovePlayer(playerId)) AddPlayer(p);
        // Closes the gap: with 5 entries and i at 1, the last 3 move down. The index stays where
        // it is because the next entry now sits there.
        std::memmove(&loanedOut[i], &loanedOut[i] + 1, sizeof(uint32_t) * size_t(loanedOut.count - i - 1));
        loanedOut.SetSize(loanedOut.count - 1);
    }
}

// Ends because each call removes at least the entry it was given, whether or not the player could
// be fetched.
void CTeam::ReturnAllLoans() {
    while (loanedOut.count) {
        const uint32_t id = loanedOut[0];
        ReturnFromLoan(id);
    }
    loanedOut.Free();
}

// Players in the squad on this club's contract plus those lent out. A squad of 22 with 2 borrowed
// players and 3 of its own away gives 23.
uint32_t CTeam::CountOwnedPlayers() const {
    uint32_t n = 0;
    for (CPlayer* p = squad; p; p = p->next) n += p->contract.club == teamId;
    return n + static_cast<uint32_t>(loanedOut.count);
}

// Squad first, then the loan list. The count drops just for owned players, so what is left of n
// indexes the loans: with 20 owned in the squad, n = 21 gives loanedOut[1]. A lent player missing
// from the index comes back as null, which callers must allow for.
CPlayer* CTeam::GetNthOwnedPlayer(uint32_t n) const {
    for (CPlayer* p = squad; p; p = p->next)
        if (p->contract.club == teamId && n-- == 0) return p;
    return n < uint32_t(loanedOut.count) ? g_playerIndex.GetPlayer(loanedOut[int32_t(n)]) : nullptr;
}

// Each step looks the player up from the start of the list again, so the cost grows with the
// square of the squad.
uint32_t CTeam::CountOwnedPlayersInPosition(int group) const {
    uint32_t n = 0;
    for (uint32_t i = 0, all = CountOwnedPlayers(); i < all; ++i) {
        const CPlayer* p = GetNthOwnedPlayer(i);
        n += p && p->positionGroup == group;
    }
    return n;
}

CPlayer* CTeam::GetNthOwnedPlayerInPosition(int group, uint32_t n) const {
    for (uint32_t i = 0, all = CountOwnedPlayers(); i < all; ++i) {
        CPlayer* p = GetNthOwnedPlayer(i);
        if (p && p->positionGroup == group && n-- == 0) return p;
    }
    return nullptr;
}

// The player's flag and the global transfer list have to agree, so both are changed here.
void CPlayer::SetTransferListed(int flag) {
    transferListed = flag ? 1 : 0;
    if (flag)
        g_transferList.Add(id);
    else
        g_transferList.Remove(id);
}

// Gives the lowest free shirt from a starting point set by position group: 1 for group 0, 9 for
// group 3, 2 for the others. A group 3 player joining a squad where 9 and 10 are worn gets 11.
// Clubs from kTeamOutside up leave the shirt as it is, but training and treatment are reset
// everywhere.
void CTeam::AssignShirtNumber(CPlayer* player) {
    if (teamId < kTeamOutside && squadCount < 255) {
        bool used[256] = {};
        for (CPlayer* p = squad; p; p = p->next) used[p->shirtNumber] = true;
        int n = player->positionGroup == 0 ? 1 : player->positionGroup == 3 ? 9 : 2;
        while (n < 256 && used[n]) ++n;
        if (n < 256) player->shirtNumber = static_cast<uint8_t>(n);
    }
    player->training = 0;
    player->injury.ApplyTreatment(0);
}

// Settles the fee, installs the waiting contract and puts the player into this club's list. The
// seller is the club on his contract, not the one he plays for, and both seller and fee are read
// before the new contract goes in. He is not unlinked here, so the caller must have done that.
CNewsItem* CTeam::SignPlayer(CPlayer* player) {
    if (!player) return nullptr;
    const uint32_t sellerId = player->contract.club;
    CTeam* seller = plrules::FindTeam(sellerId);
    float fee = player->contract.clubFee;
    // Nothing is paid to or by the free agents, nor for a player already on this club's contract.
    if (teamId == kTeamFreeAgents || sellerId == kTeamFreeAgents || sellerId == teamId) fee = 0;
    if (fee > 0 && seller) {
        // A human club's income goes through the bookkeeping and costs it confidence; other clubs
        // just have their cash changed.
        if (seller->IsHuman()) {
            plrules::BookSale(seller, fee, player->id);
            plrules::ChangeConfidence(seller, 5, -5, -1);
        } else {
            seller->cash += fee;
        }
    }
    if (IsHuman()) {
        plrules::BookTransferFee(this, fee, player->id);
        // Asked of the next contract, so it has to come before that contract is installed.
        if (player->nextContract && player->nextContract->houseAndCar) plrules::BookBonus(this, 50000000.0f);
        plrules::ChangeConfidence(this, -2, 5, 1);
    } else {
        cash -= fee;
    }
    player->InstallNextContract();
    player->SetTransferListed(0);
    AssignShirtNumber(player);
    // The club field still holds where he came from, because the Add calls are what change it. A
    // player from the youth pool therefore joins the youth list, unless the pool itself is
    // signing.
    if (teamId != kTeamYouth && player->club == kTeamYouth)
        AddYouthPlayer(player);
    else
        AddPlayer(player);
    UpdateMoraleOnSigning(player);
    if (teamId >= kTeamOutside) return nullptr;
    // The news goes under the buyer's division, or under the seller's when the buyer is outside
    // competitions 0 to 3.
    const int comp = competition < 4 ? static_cast<int>(competition)
                                     : (seller ? static_cast<int>(seller->competition) : static_cast<int>(competition));
    return WriteNews(comp, 3, teamId, sellerId, player->id, fee, player->contract.seasons, 0);
}

void CTeam::RenewContract(CPlayer* player) {
    if (!player) return;
    if (IsHuman() && player->nextContract && player->nextContract->houseAndCar) plrules::BookBonus(this, 50000000.0f);
    player->InstallNextContract();
}

// A squad player is released to the free agents, anyone else is looked for in the youth list and
// goes to the youth pool. Returns null, with nothing booked, when he is in neither.
CPlayer* CTeam::SackPlayer(uint32_t playerId) {
    uint32_t pool = kTeamFreeAgents;
    bool inSquad = false;
    for (CPlayer* q = squad; q && !inSquad; q = q->next) inSquad = q->id == playerId;
    if (!inSquad) pool = kTeamYouth;
    // A release needs the pool that takes him; without it nothing changes.
    CTeam* target = plrules::FindTeam(pool);
    if (!target || target == this) return nullptr;
    CPlayer* p = inSquad ? RemovePlayer(playerId) : RemoveYouthPlayer(playerId);
    if (!p) return nullptr;
    const float wage = p->contract.yearlyWage;
    // Full seasons after the current one. The cap at 9 keeps the factor 90.9 - 10 * d above zero;
    // at 10 it would turn negative.
    int d = p->contract.seasonsLeft ? p->contract.seasonsLeft - 1 : 0;
    if (d > 9) d = 9;
    // Worked out while the old contract is still in place. With 2 further seasons, in week 26, it
    // is 2 * 70.9 / 100 = 1.418 wages plus 26 / 52 = 0.5, so 1.918 yearly wages.
    const float compensation =
        wage * static_cast<float>(d) * (90.9f - 10.0f * static_cast<float>(d)) / 100.0f +
        wage * static_cast<float>(52 - static_cast<int>(g_weekOfSeason)) / 52.0f;
    plrules::BookCompensation(this, compensation, p->id);
    if (pool == kTeamYouth) {
        p->contract.Compute(kTeamYouth, 12, static_cast<uint32_t>(p->GetQualityLevel()), p->GetAge(),
                            static_cast<uint32_t>(p->roles[0] + 1));
    } else {
        p->contract.club = kTeamFreeAgents;
    }
    p->contract.clubFee = 0;
    p->contract.seasons = p->contract.seasonsLeft = 255;
    p->contract.matchesToRenew = 0;
    plrules::ChangeConfidence(this, 5, -5, -1);
    p->SetTransferListed(0);
    target->AddPlayer(p);
    return p;
}

// Lowers the morale of team-mates who compete with the new man, by level, role, position group,
// ownership and wage. For a newcomer of level 80, 78 to 82 counts as equal, 83 and up as better
// and 77 or less as weaker. An own player of level 80 in the same role loses 60 if he earns less,
// 40 if not.
void CTeam::UpdateMoraleOnSigning(const CPlayer* n) {
    const int q = n->GetQualityLevel();
    const int r = n->currentRole, g = n->positionGroup;
    const float w = n->contract.yearlyWage;
    for (CPlayer* p = squad; p; p = p->next) {
        if (p == n) continue;
        const int lv = p->GetQualityLevel();
        const bool own = p->contract.club == teamId;
        const bool cheaper = p->contract.yearlyWage < w;
        const bool sameRole = p->currentRole == r, sameGroup = p->positionGroup == g;
        int delta = 0;
        if (lv >= q - 2 && lv <= q + 2) {
            if (sameRole)
                delta = own ? (cheaper ? -60 : -40) : -50;
            else if (sameGroup)
                delta = own ? (cheaper ? -50 : -30) : -40;
        } else if (lv >= q + 3) {
            // Here the group is asked before the role, so the -50 applies just to a player with
            // the same role but another group.
            if (sameGroup)
                delta = -35;
            else if (sameRole)
                delta = -50;
        } else {
            if (sameRole)
                delta = own ? (cheaper ? -60 : -30) : -35;
            else if (sameGroup)
                delta = own ? (cheaper ? -20 : 0) : -20;
        }
        if (delta) p->ChangeMorale(delta);
    }
}

// The offer always goes to the player; the club's bid list names him once and holds five. Filled
// slots are searched before the first free one is taken, and when all five hold others his id is
// left out.
void CTeam::AddOfferForPlayer(CPlayer* player, COffer* offer) {
    if (!player || !offer) return;
    player->AddOffer(offer);
    for (uint32_t i = 0; i < 5; ++i) {
        if (i < bidCount && bids[i] == player->id) return;
        if (i >= bidCount) {
            bids[i] = player->id;
            ++bidCount;
            return;
        }
    }
}

void CTeam::RemoveFromBidList(uint32_t playerId) {
    for (uint32_t i = 0; i < bidCount && i < 5; ++i) {
        if (bids[i] != playerId) continue;
        // Later bids move down to keep the list without gaps, and the freed last slot is zeroed.
        for (uint32_t j = i; j + 1 < bidCount && j + 1 < 5; ++j) bids[j] = bids[j + 1];
        --bidCount;
        bids[bidCount] = 0;
        return;
    }
}
