// Saved games read from untrusted bytes. The input is either a whole file
// or a few byte changes and a cut applied to a real saved game (a new game of
// the demo data a few weeks in, its world cut down to the clubs that play),
// so that the changes reach deep into the blocks. A game that loads is saved,
// loaded and saved again, and the two files must be the same bytes; a game
// that does not load must leave the running one as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "competitions/competition.h"
#include "core/exception.h"
#include "fuzz_support.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/seams.h"
#include "frame/screen_seam.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/news.h"
#include "world/savedgame.h"
#include "world/team.h"
#include "world/world.h"

namespace {

using Bytes = std::vector<uint8_t>;

plat::LocalTime Fixed() {
    plat::LocalTime t;
    t.year = 1998;
    t.month = 2;
    t.day = 1;
    return t;
}

Bytes Save() {
    CSavedGame g;
    g.clock = Fixed;
    CDataWriter w;
    w.OpenMemory();
    fuzz::Check(g.WriteTo(w, 0) == 1, "a loaded game saves");
    return w.TakeBuffer();
}

int Load(const uint8_t* bytes, size_t size) {
    CDataReader r;
    r.OpenMemory(bytes, size);
    CSavedGame g;
    return g.ReadFrom(r, 0);
}

// Twenty days of a new game with a human club, then only the clubs that
// take part in a competition (and the three pools) kept.
Bytes MakeBaseline() {
    InstallSeams();
    ResetGameState();
    g_interactive = 0;
    CGameWnd game;
    game.simulateSeasons = 1;
    CGameWnd::NewGameSetup(5);
    const uint32_t club = uint32_t(g_competitions[2]->GetTeam(4));
    fuzz::Check(g_world.GetTeam(club) != nullptr, "the demo data's clubs are there");
    g_managers.Add(club)->SetName("Fuzz");
    g_world.GetTeam(club)->SetManagerIndex(0);
    game.SetUpManagers();
    game.SetStartDate();
    g_world.GetTeam(club)->AddMessage("A message.");
    int days = 0;
    game.onDayEnd = [&](const CDate&) {
        if (++days == 20) throw CGFXException("", CGFXException::kAbort);
    };
    try {
        game.StartSeason();
        game.RunDays();
    } catch (const CGFXException& e) {
        fuzz::Check(e.code == CGFXException::kAbort, "the baseline's days play");
    }
    // A player sold in those days keeps his texts in his old club's block
    // until the game is read back: read it back before clubs are dropped.
    const Bytes whole = Save();
    fuzz::Check(Load(whole.data(), whole.size()) == 1, "the whole game loads");
    for (uint32_t id = 1; id < g_world.slotCount; ++id) {
        CTeamHandle*& h = g_world.handles[id];
        if (!h || id == kTeamOutside || id == kTeamFreeAgents || id == kTeamYouth) continue;
        bool plays = false;
        for (CCompetition* c : g_competitions) plays = plays || c->HasTeam(int(id));
        if (plays) continue;
        delete h;
        h = nullptr;
    }
    RebuildTransferList();
    return Save();
}

struct CRunning {
    uint32_t slots;
    void* handles;
    void* managers;
    void* competitions[kNumCompetitions];
    CDate date;
    int32_t week;

    static CRunning Now() {
        CRunning r{};
        r.slots = g_world.slotCount;
        r.handles = g_world.handles;
        r.managers = g_managers.data;
        for (int c = 0; c < kNumCompetitions; ++c) r.competitions[c] = g_competitions[c];
        r.date = g_currentDate;
        r.week = g_weekOfSeason;
        return r;
    }
    bool Same(const CRunning& o) const {
        return slots == o.slots && handles == o.handles && managers == o.managers && date == o.date &&
               week == o.week && std::memcmp(competitions, o.competitions, sizeof competitions) == 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Bytes baseline = MakeBaseline();
    if (size < 1) return 0;
    Bytes file;
    if (data[0] & 0x80) {
        file.assign(data + 1, data + size);
    } else {
        // Five bytes a change: the offset (u32) and the new byte; a first
        // byte with 0x40 cuts the file at the first change's offset.
        file = baseline;
        size_t cut = file.size();
        for (size_t i = 1; i + 5 <= size; i += 5) {
            uint32_t at = 0;
            std::memcpy(&at, data + i, 4);
            at %= uint32_t(file.size());
            if (i == 1 && (data[0] & 0x40)) cut = at;
            file[at] = data[i + 4];
        }
        file.resize(cut);
    }

    const CRunning before = CRunning::Now();
    if (!Load(file.data(), file.size())) {
        fuzz::Check(CRunning::Now().Same(before), "a refused game leaves the running one");
        return 0;
    }
    const Bytes once = Save();
    fuzz::Check(Load(once.data(), once.size()) == 1, "a saved game loads");
    fuzz::Check(Save() == once, "load, save, load, save: the same bytes");
    return 0;
}
