// Least bodies of the player's weekly and seasonal steps, the line-up, the
// market moves and the loans that the clubs' steps call; the player and
// squad rules replace this file.
#include "frame/format.h"
#include "world/contract.h"
#include "world/news.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

namespace {
// Keeps a player's injury, morale and fitness going from week to week. SetTrainingInjury starts an
// injury and reports it in the news, WeeklyUpdate counts it down and clears it, and Clamp99 holds
// morale and fitness within 0 to 99. The steps with empty bodies change nothing.
uint8_t Clamp99(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 99 ? 99 : v); }
}  // namespace

const char* CInjury::GetName() const {
    // The kind is the index, so the order matters: SetTrainingInjury draws 0 to 5, virus to
    // sprained ankle. A kind of 18 or more gets the placeholder name.
    static const char* const kNames[18] = {
        "virus",          "cold",         "pulled muscle", "dead leg",         "pulled hamstring",
        "sprained ankle", "dislocated wrist", "dislocated finger", "sprained wrist", "groin strain",
        "broken nose",    "broken toe",   "broken cheekbone", "dislocated shoulder", "fractured rib",
        "shin splints injury", "slipped disc", "broken leg"};
    return kind < 18 ? kNames[kind] : "XXXX";
}

void CPlayer::PrepareMatchDay() {}
void CPlayer::AfterMatchDay(const CMatchPlayerStats&, uint32_t) {}
void CPlayer::AfterMatch() {}
void CPlayer::WeeklyUpdate() {
    if (injury.weeksLeft) {
        --injury.weeksLeft;
        // The untreated count may run out before the other, and the test keeps it from passing
        // zero.
        if (injury.untreatedWeeksLeft) --injury.untreatedWeeksLeft;
        // The last week resets the whole record, so an injury of one week is gone at the next
        // update.
        if (!injury.weeksLeft) injury = CInjury{};
    }
}
void CPlayer::StartSeason() {}
void CPlayer::EndSeason() {}
void CPlayer::SetTrainingInjury(int flag) {
    // A flag of 0 heals the player at once, with no news.
    if (!flag) {
        injury = CInjury{};
        return;
    }
    injury.kind = static_cast<uint8_t>(RandomBelow(6));
    // One to three weeks, with both counts starting equal.
    injury.weeksLeft = injury.untreatedWeeksLeft = static_cast<uint8_t>(1 + RandomBelow(3));
    CTeamHandle* h = g_world.GetTeamHandle(club);
    CTeam* t = h ? h->GetTeam() : nullptr;
    // Without a team the news is still added, under competition -1.
    NewsThisWeek().Add(t ? static_cast<int32_t>(t->competition) : -1, CNewsItem::kTrainingInjury, club, 0xFFFF, id,
                       0, injury.kind, injury.weeksLeft);
}
// Morale 95 raised by 10 stops at 99; a negative delta stops at 0.
void CPlayer::ChangeMorale(int delta) { morale = Clamp99(morale + delta); }
void CPlayer::ChangeFitness(int delta) { fitness = Clamp99(fitness + delta); }
void CPlayer::ContractEndCheck(int, uint32_t, uint32_t, int) {}
// The offer is copied into the new slot, so the caller keeps its own object.
void CPlayer::AddOffer(const COffer& offer) { *offers.AddSlot() = offer; }
void CPlayer::ResolveContractExpiry() {}
void CPlayer::AcceptBestOffer() {}

void CTeam::PickLineUp() {}
void CTeam::ConsiderSales() {}
void CTeam::TryBuyPlayer() {}
void CTeam::SettlePendingMoves(int, int) {}
void CTeam::ReturnAllLoans() {}
