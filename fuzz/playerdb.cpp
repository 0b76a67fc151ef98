// A player's own database file (J96NNNNN.DBC, read by CPlayer::LoadFile for
// the clubs of format 600 and up) from any bytes, put in a data folder. What
// reads through the file's field list writes back and reads the same; where
// the re-written file is the input's own bytes the game loads it into a
// player exactly as the input (same answer, same saved block), and loading a
// file twice into one player changes nothing.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/exception.h"
#include "frame/datafile.h"
#include "frame/packagemanager.h"
#include "fuzz_support.h"
#include "platform/rand.h"
#include "world/clubfile.h"
#include "world/player.h"
#include "world/playerindex.h"

namespace {

constexpr uint32_t kId = 42;

void PutPlayerFile(fuzz::TempFolder& folder, const uint8_t* data, size_t size) {
    const std::string dir = folder.data + "/DBDAT/JU030030";
    std::filesystem::create_directories(dir);
    fuzz::TempFolder::Put(dir + "/J9600042.DBC", data, size);
    PackageThreadExit();  // no answer kept from the file before
}

struct Loaded {
    int ok = -1;
    std::vector<uint8_t> block;
    bool operator==(const Loaded&) const = default;
};

std::vector<uint8_t> Block(const CPlayer& p) {
    CDataWriter w;
    if (!w.OpenMemory()) fuzz::Fail("writer");
    p.SaveToGame(w);
    return w.Buffer();
}

// The game's load of the file, from a fresh index and generator; loaded
// twice into one player when twice is set. A player whose file gives no id
// takes a generated one at each load; the second load must leave him
// registered under the new one only, and be the same record apart from it.
Loaded Load(uint16_t club, bool twice) {
    g_playerIndex.Reset(0);  // slots as the ids need them
    plat::SRand(1);
    CPlayer p(club);
    Loaded l;
    l.ok = p.LoadFile(kId);
    if (l.ok) l.block = Block(p);
    if (twice) {
        const uint16_t first = p.id;
        plat::SRand(1);
        fuzz::Check(p.LoadFile(kId) == l.ok, "a second load answers differently");
        if (l.ok) {
            std::vector<uint8_t> again = Block(p);
            if (p.id != first) {
                fuzz::Check(first >= kFirstGeneratedPlayerId && p.id >= kFirstGeneratedPlayerId, "ids");
                fuzz::Check(g_playerIndex.GetPlayer(first) == nullptr, "the first id still names the player");
                again[0] = l.block[0];
                again[1] = l.block[1];
            }
            fuzz::Check(again == l.block, "a file loaded twice into one player saves differently");
        }
    }
    return l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the club the player is read for.
    static const uint16_t kClubs[4] = {303, kTeamOutside, kTeamYouth, kTeamFreeAgents};
    const uint16_t club = kClubs[data[0] & 3];
    ++data;
    --size;
    fuzz::TempFolder folder;
    try {
        PutPlayerFile(folder, data, size);
        const Loaded original = Load(club, true);
        CPlayerFile file;
        if (ReadFieldsFrom(data, size, file)) {
            const std::vector<uint8_t> once = FieldBytes(file);
            CPlayerFile again;
            fuzz::Check(ReadFieldsFrom(once.data(), once.size(), again) != 0, "re-written file refused");
            fuzz::Check(FieldBytes(again) == once, "a player file writes back differently");
            // Where nothing was normalised (a text holding a zero byte is
            // written up to it) the game reads the re-written file the same.
            if (once.size() <= size && std::equal(once.begin(), once.end(), data)) {
                PutPlayerFile(folder, once.data(), once.size());
                fuzz::Check(Load(club, false) == original, "the game reads the re-written file differently");
            }
        } else {
            fuzz::Check(!original.ok, "the game took a file its field list refuses");
        }
    } catch (const CGFXException&) {
        // Out of memory for a declared text block is a clean refusal.
    }
    g_transferList.Clear();
    g_playerIndex.Clear();
    return 0;
}
