#include "world/world.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "core/exception.h"
#include "frame/packagemanager.h"
#include "platform/files.h"
#include "core/memory.h"
#include "world/playerindex.h"
#include "world/team.h"

CWorld g_world;

namespace {
constexpr const char* kTeamPattern = "DBDAT\\EQUIPOS\\EQ96*.DBC";
// Counts every change to any world's clubs; from 1, so that a stamp of 0 is
// an index never made.
uint64_t g_clubChanges = 1;
}

void CWorld::ClubsChanged() { ++g_clubChanges; }

void CWorld::Clear() {
    // The transfer list and the player index are the game's world's; a world
    // held aside (a running game while a saved one is read) leaves them be.
    const bool game = this == &g_world;
    if (game) g_transferList.Clear();
    inSeason = 0;
    // A new world asks its league rounds afresh.
    for (int i = 0; i < 14; ++i) {
        cachedRound[i] = 0;
        cacheDate[i] = CDate();
    }
    if (handles) {
        for (uint32_t i = 0; i < slotCount; ++i) delete handles[i];
        MemFreeFun(handles);
    }
    handles = nullptr;
    slotCount = 0;
    countryIndex_.clear();
    countryIndexStamp_ = 0;
    ClubsChanged();
    // After the handles: their players unregister themselves as they go.
    if (game) g_playerIndex.Clear();
}

uint32_t CWorld::TeamIdFromFileName(const char* name) const {
    if (!name) return 0;
    const char* base = name;
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/') base = p + 1;
    if (std::strlen(base) < 5 || std::toupper(static_cast<unsigned char>(base[0])) != 'E' ||
        std::toupper(static_cast<unsigned char>(base[1])) != 'Q' || base[2] != '9' || base[3] != '6')
        return 0;
    uint32_t id = 0;
    const char* p = base + 4;
    if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        id = id * 10 + static_cast<uint32_t>(*p - '0');
        if (id >= slotCount) return 0;
    }
    return id;
}

void CWorld::LoadFound(const char* name) {
    // A name that gives no valid id is passed over.
    const uint32_t id = TeamIdFromFileName(name);
    CTeamHandle* handle = id ? GetTeamHandle(id) : nullptr;
    if (handle) handle->Load(CTeamHandle::kFull);
}

void CWorld::LoadTeams(uint32_t slots) {
    Clear();
    handles = static_cast<CTeamHandle**>(MemAllocFun(size_t(slots) * sizeof(CTeamHandle*)));
    slotCount = slots;
    g_playerIndex.Reset(40000);
    // Loose files of both folders (the user folder's copy wins).
    for (const plat::FindData& f : plat::FindFiles(kTeamPattern))
        if (!f.isDirectory) LoadFound(f.name.c_str());
    // There is no second (CD) root here. Then the package that covers the
    // folder; a club found twice is just loaded again through its handle.
    char inner[128] = {};
    if (CPackageFile* package = GetPackageManager()->OpenPackageFor(kTeamPattern, false, inner, sizeof inner)) {
        CPackageFind find{};
        for (bool more = package->FindFirst(inner, &find); more; more = package->FindNext(&find))
            if (!find.isDirectory) LoadFound(find.info.name);
    }
}

CTeamHandle* CWorld::GetTeamHandle(uint32_t teamId) {
    if (teamId == 0 || teamId >= slotCount) return nullptr;
    if (!handles[teamId]) {
        handles[teamId] = new CTeamHandle(teamId);
        ClubsChanged();
    }
    return handles[teamId];
}

const char* CWorld::GetTeamName(uint32_t teamId) {
    CTeamHandle* h = teamId != 0 && teamId < slotCount && handles ? handles[teamId] : nullptr;
    return h ? h->GetName() : "";
}

CTeam* CWorld::GetTeam(uint32_t teamId) {
    CTeamHandle* h = GetTeamHandle(teamId);
    return h ? h->GetTeam() : nullptr;
}

uint32_t CWorld::CountTeams() const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < slotCount && i <= kLastDatabaseTeam; ++i) n += handles[i] != nullptr;
    return n;
}

CTeam* CWorld::GetNthTeam(uint32_t n) {
    for (uint32_t i = 0; i < slotCount && i <= kLastDatabaseTeam; ++i)
        if (handles[i] && n-- == 0) return handles[i]->GetTeam();
    return nullptr;
}

const CWorld::CCountryClub* CWorld::ClubsOfCountry(uint32_t country, uint32_t& count) {
    if (countryIndexStamp_ != g_clubChanges) {
        countryIndex_.clear();
        for (uint32_t i = 0; i < slotCount && i <= kLastDatabaseTeam; ++i) {
            if (!handles[i]) continue;
            if (const CTeam* t = handles[i]->GetTeam()) countryIndex_.push_back({t->country, i});
        }
        std::stable_sort(countryIndex_.begin(), countryIndex_.end(),
                         [](const CCountryClub& a, const CCountryClub& b) { return a.country < b.country; });
        // Read after the walk: the clubs it loaded are in.
        countryIndexStamp_ = g_clubChanges;
    }
    auto [first, last] =
        std::equal_range(countryIndex_.begin(), countryIndex_.end(), CCountryClub{country, 0},
                         [](const CCountryClub& a, const CCountryClub& b) { return a.country < b.country; });
    count = uint32_t(last - first);
    return count ? &*first : nullptr;
}

uint32_t CWorld::CountTeamsOfCountry(uint32_t country) {
    uint32_t n = 0;
    ClubsOfCountry(country, n);
    return n;
}

uint32_t CWorld::GetTeamOfCountry(uint32_t country, uint32_t n) {
    uint32_t count = 0;
    const CCountryClub* clubs = ClubsOfCountry(country, count);
    return n < count ? clubs[n].teamId : 0;
}
