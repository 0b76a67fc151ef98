/*
 * Runs a club's life in memory: it frees the record, searches its linked squad list, works out its
 * competition and objective, and holds its staff, scouts and messages. A second type wraps that
 * club in a handle loaded to a level, where a smaller number means more data. Its getters load on
 * demand, and each level change goes through SetLevel, which settles who owns the two texts. At
 * full level they point into the club; at names level they are copies and the club is gone. Code
 * that adds or removes squad players must raise squadEdits, or the kept squad order goes stale.
 */
#include "world/team.h"

#include <cassert>
#include <cstdio>
#include <cstring>

#include "core/exception.h"
#include "core/memory.h"
#include "toolkit/surface.h"
#include "world/competitionlink.h"
#include "world/manager.h"
#include "world/pictures.h"
#include "world/player.h"
#include "world/playerlinks.h"
#include "world/world.h"

namespace {

void DeleteList(CPlayer*& head) {
    while (head) {
        CPlayer* next = head->next;
        delete head;
        head = next;
    }
}

// The copy comes from MemAllocFun because SetLevel gives it back through MemFreeFun. Null in gives
// null out.
char* CopyText(const char* text) {
    if (!text) return nullptr;
    const size_t n = std::strlen(text) + 1;  // with its terminator
    auto* copy = static_cast<char*>(MemAllocFun(n));
    std::memcpy(copy, text, n);
    return copy;
}

}  // namespace

CTeam::CTeam(uint32_t id) : teamId(id) {
    for (int i = 0; i < 11; ++i) lineUpPositions[i] = static_cast<uint8_t>(i + 1);
}

void CTeam::Free() {
    scoutSearch.reset();
    youthScoutSearch.reset();
    FreeStaff();
    loanAmounts = {};
    loanTerms = {};
    stadium.reset();
    weeklyBooks.reset();
    ClearMessages();
    DeleteList(youth);
    DeleteList(squad);
    // Without this edit SquadInOrder would go on handing out pointers to the players just deleted.
    ++squadEdits;
    youthCount = squadCount = 0;
    MemFreeFun(textBlock);
    textBlock = nullptr;
    textBlockSize = 0;
    // These texts lie inside the block just freed, so they must not outlive it.
    name = stadiumName = clubText3 = managerName = nullptr;
    loanedOut.Free();
}

void CTeam::PushSquadPlayer(CPlayer* player) {
    player->next = squad;
    squad = player;
    ++squadCount;
    ++squadEdits;
}

// Stamps the copy with the edit count it was made from. The known flag covers the first ask, when
// both counts may still be 0 though nothing has been built.
void CTeam::MakeSquadInOrder() const {
    squadInOrder_.clear();
    for (CPlayer* p = squad; p; p = p->next) squadInOrder_.push_back(p);
    squadInOrderEdits_ = squadEdits;
    squadInOrderKnown_ = true;
}

void CTeam::CheckSquadInOrder() const {
#ifndef NDEBUG
    // Every change of the list counts an edit: the order kept is the list's.
    const CPlayer* p = squad;
    for (const CPlayer* q : squadInOrder_) {
        // Comparing before stepping also catches a list shorter than the copy: p is then null and
        // the assert fires before p->next is read.
        assert(p == q);
        p = p->next;
    }
    assert(!p);
#endif
}

// Counts from 0 at the head; null when n is past the end. PushSquadPlayer adds at the head, so it
// shifts everyone's index by one.
CPlayer* CTeam::GetPlayer(uint32_t n) const {
    CPlayer* p = squad;
    while (p && n--) p = p->next;
    return p;
}

CPlayer* CTeam::FindPlayerBySquadNumber(uint32_t n) const {
    for (CPlayer* p : SquadInOrder())
        if (p->squadNumber == n) return p;
    return nullptr;
}

CPlayer* CTeam::FindPlayerByChosenNumber(uint32_t n) const {
    for (CPlayer* p = squad; p; p = p->next)
        if (p->chosenSquadNumber == n) return p;
    return nullptr;
}

uint32_t CTeam::CountPlayersInPosition(int group) const {
    uint32_t n = 0;
    for (CPlayer* p = squad; p; p = p->next) n += p->positionGroup == group;
    return n;
}

// n drops only on a player of the group, since && stops earlier for the others. With n = 1 the
// first match takes it to 0 and the second is returned.
CPlayer* CTeam::GetNthPlayerInPosition(int group, uint32_t n) const {
    for (CPlayer* p = squad; p; p = p->next)
        if (p->positionGroup == group && n-- == 0) return p;
    return nullptr;
}

uint32_t CTeam::GetAverageLevel() const {
    if (!squadCount) return 0;
    uint32_t sum = 0;
    for (CPlayer* p = squad; p; p = p->next) sum += uint32_t(p->GetQualitySum());
    // Four parts per player, rounded down: two players with sums 300 and 281 give 581 / 8 = 72.
    // The empty squad left earlier, so the divisor is not 0.
    return sum / (squadCount * 4);
}

uint32_t CTeam::GetLineUpRating() const {
    uint32_t sum = 0;
    for (CPlayer* p = squad; p; p = p->next)
        if (p->squadNumber < 12 && p->GetStatus() == 0) sum += static_cast<uint32_t>(p->GetOverall());
    return sum;
}

uint32_t CTeam::CountNonEuPlayers() const {
    uint32_t n = 0;
    for (CPlayer* p = squad; p; p = p->next) n += p->IsNonEu() ? 1 : 0;
    return n;
}

uint32_t CTeam::CountNonEuInLineUp() const {
    uint32_t n = 0;
    for (CPlayer* p = squad; p; p = p->next)
        if (p->squadNumber < 12 && p->GetStatus() == 0 && p->IsNonEu()) ++n;
    return n;
}

uint32_t CTeam::HasUnavailableInLineUp() const {
    for (CPlayer* p = squad; p; p = p->next)
        if (p->squadNumber < 12 && p->GetStatus() != 0) return 1;
    return 0;
}

uint32_t CTeam::HasAvailableReserve() const {
    for (CPlayer* p = squad; p; p = p->next)
        if (p->squadNumber >= 12 && p->GetStatus() == 0) return 1;
    return 0;
}

uint32_t CTeam::HasBannedInLineUp() const {
    const int c = plrules::CurrentCompetitionId();
    for (CPlayer* p = squad; p; p = p->next) {
        if (p->squadNumber > 11) continue;
        const uint8_t state = p->absenceState[c];
        // States 0 and 6 do not keep a player out; any other state in this competition does.
        if (state != 0 && state != 6) return 1;
    }
    return 0;
}

uint32_t CTeam::HasInjuredInLineUp() const {
    for (CPlayer* p = squad; p; p = p->next)
        if (p->squadNumber >= 1 && p->squadNumber <= 11 && p->injury.weeksLeft) return 1;
    return 0;
}

uint32_t CTeam::GetCapacity() const {
    // The top two divisions count seats only.
    if (competition == 0 || competition == 1) return seats;
    return seats + standingPlaces;
}

const char* CTeam::GetManagerName() const {
    if (const CManager* m = GetManager()) return m->name;
    return managerName ? managerName : "";
}

// Uses the squad's average level, so the squad must be in place first. Special clubs get fixed
// values; for the rest the first competition in the list that holds the club wins, and 13 stands
// for none.
void CTeam::UpdateCompetition() {
    if (teamId == kTeamFreeAgents || teamId == kTeamYouth) {
        competition = 13;
        objective = 12;
        return;
    }
    if (teamId == kTeamOutside) {
        competition = 13;
        objective = 0;
        return;
    }
    CWorldCompetitionLink& comps = WorldCompetitions();
    const int id = static_cast<int>(teamId);
    uint32_t found = 13;
    for (int c : {0, 1, 2, 3, 7, 8, 9, 10, 11, 12})
        if (comps.HasTeam(c, id)) {
            found = static_cast<uint32_t>(c);
            break;
        }
    competition = found;
    const int o = comps.GetObjectiveForRating(static_cast<int>(found), static_cast<int>(GetAverageLevel()));
    // Clamped to 0..12: an answer of -1 becomes 0, and 14 becomes 12.
    objective = static_cast<uint32_t>(o < 0 ? 0 : o > 12 ? 12 : o);
}

void CTeam::SetManagerIndex(uint32_t index) {
    // An unchanged index must not run the management set-up again.
    if (index == humanManager) return;
    humanManager = index;
    SetUpManagement();
}

void CTeam::SetTacticName(const char* text) {
    std::strncpy(tacticName, text ? text : "", 24);
    // strncpy leaves no terminator when the text has 24 characters or more.
    tacticName[24] = 0;
}

CStaff* CTeam::GetStaff(uint32_t category) const { return category < kStaffCategories ? staff[category].get() : nullptr; }

void CTeam::SetStaff(uint32_t category, CStaff* member) {
    if (category >= kStaffCategories) {
        delete member;  // no such slot: the member is still ours to free
        return;
    }
    staff[category].reset(member);
}

void CTeam::FreeStaff() {
    for (auto& member : staff) member.reset();
}

void CTeam::SetScoutSearch(CTransferScoutSearch* search) {
    // Resetting to the search already held would delete it and leave the club pointing at freed
    // memory.
    if (scoutSearch.get() != search) scoutSearch.reset(search);
}

void CTeam::SetYouthScoutSearch(CYouthScoutSearch* search) {
    if (youthScoutSearch.get() != search) youthScoutSearch.reset(search);
}

void CTeam::AddMessage(const char* text) {
    if (humanManager == 0xFFFF) return;
    auto* node = new CClubMessage;
    std::strncpy(node->text, text ? text : "", 255);
    node->text[255] = 0;
    // Walks the links themselves, so an empty list needs no special case and messages stay in the
    // order they were added.
    CClubMessage** tail = &messages;
    while (*tail) tail = &(*tail)->next;
    *tail = node;
}

void CTeam::ClearMessages() {
    while (messages) {
        CClubMessage* next = messages->next;
        delete messages;
        messages = next;
    }
}

// ---------------------------------------------------------------------------

int CTeamHandle::Load(uint32_t wanted) {
    // A fuller level satisfies a lesser request: at 0 a call for 9 returns at once, while at 9 a
    // call for 0 loads the club.
    if (level <= wanted) return 1;
    if (!team) team = new CTeam(teamId);
    int ok = 0;
    try {
        ok = team->Load(static_cast<int>(wanted));
    } catch (...) {
        // Drops the partly loaded club before the exception travels on.
        SetLevel(kNotLoaded);
        throw;
    }
    if (!ok) {
        SetLevel(kNotLoaded);
        return 0;
    }
    SetLevel(wanted);
    return 1;
}

void CTeamHandle::SetLevel(uint32_t wanted) {
    // kNotLoaded never leaves early: after a failed first load the level is still 255, yet there
    // is a club to delete.
    if (wanted == level && wanted != kNotLoaded && (wanted != kFull || team)) return;
    // Frees only the handle's own copies; texts shared with the club go with its text block.
    if (name && (!team || name != team->name)) MemFreeFun(name);
    if (stadiumName && (!team || stadiumName != team->stadiumName)) MemFreeFun(stadiumName);
    name = stadiumName = nullptr;
    if (wanted == kFull && team) {
        name = team->name;
        stadiumName = team->stadiumName;
    } else if (wanted <= kNamesOnly && team) {
        // The copies must be made before the club, which owns the originals, is deleted. Any level
        // from 1 to 9 ends up as 9.
        name = CopyText(team->name ? team->name : "");
        stadiumName = CopyText(team->stadiumName ? team->stadiumName : "");
        delete team;
        team = nullptr;
        wanted = kNamesOnly;
    } else {
        wanted = kNotLoaded;
    }
    if (wanted == kNotLoaded) {
        FreeCrests();
        delete team;
        team = nullptr;
    }
    // The world's country index follows the clubs it can see.
    if (wanted != level) CWorld::ClubsChanged();
    // Stored last because the comparison above needs the old level.
    level = wanted;
}

// Gives "" when loading fails, and the next call tries again. The pointer holds until the level
// next changes, so a later GetTeam can invalidate it.
const char* CTeamHandle::GetName() {
    if (level == kNotLoaded) Load(kNamesOnly);
    return name ? name : "";
}

const char* CTeamHandle::GetStadiumName() {
    if (level == kNotLoaded) Load(kNamesOnly);
    return stadiumName ? stadiumName : "";
}

CTeam* CTeamHandle::GetTeam() {
    if (level != kFull) Load(kFull);
    return level == kFull ? team : nullptr;
}

void CTeamHandle::FreeCrests() {
    delete smallCrest;
    delete tinyCrest;
    delete smallestCrest;
    smallCrest = tinyCrest = smallestCrest = nullptr;
}

// For team 12 and the small folder the path is DBDAT\MINIESC\eq960012.bmp. If the default crest
// fails too, the surface is released but still returned, so the getters keep it and do not search
// again until FreeCrests.
CSurface* CTeamHandle::LoadCrest(const char* folder) {
    CSurface* crest = NewWorldSurface();
    char code[16], path[64];
    std::snprintf(path, sizeof path, "%s%s.bmp", folder, FormatTeamCode(teamId, code));
    try {
        if (!LoadWorldPicture(*crest, path)) {
            std::snprintf(path, sizeof path, "%s%s.bmp", folder, FormatTeamCode(kDefaultCrestTeam, code));
            if (!LoadWorldPicture(*crest, path)) crest->Release();
        }
    } catch (...) {
        delete crest;
        throw;
    }
    return crest;
}

CSurface* CTeamHandle::GetSmallCrest() {
    if (!smallCrest) smallCrest = LoadCrest(kSmallCrestFolder);
    return smallCrest;
}

CSurface* CTeamHandle::GetTinyCrest() {
    if (!tinyCrest) tinyCrest = LoadCrest(kTinyCrestFolder);
    return tinyCrest;
}

CSurface* CTeamHandle::GetSmallestCrest() {
    if (!smallestCrest) smallestCrest = LoadCrest(kSmallestCrestFolder);
    return smallestCrest;
}

// ---------------------------------------------------------------------------

char* FormatTeamCode(uint32_t teamId, char* buffer) {
    // The remainder keeps the number to four digits, so the code is always 8 characters: 12 gives
    // eq960012.
    std::snprintf(buffer, 16, "eq96%04u", teamId % 10000u);
    return buffer;
}

char* FormatTeamFilePath(uint32_t teamId, char* buffer) {
    std::snprintf(buffer, 40, "DBDAT\\equipos\\eq96%04u.dbc", teamId % 10000u);
    return buffer;
}

const char* ClubArticle(int capital, int needed) {
    // The article carries its own trailing space, so a name can follow directly in either case.
    if (!needed) return "";
    return capital ? "Of " : "of ";
}
