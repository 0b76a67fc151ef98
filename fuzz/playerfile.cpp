// Player records from any bytes: a database record in every form, and the
// saved-game block. The first byte picks the form.
//
// A database record reads through its field list, writes back, and those
// bytes read and write the same; where the re-written record is the input's
// own bytes the game takes it into a player exactly as it took the input
// (same answer, same saved block), whatever follows it.
// A saved-game block saves bytes that load into a fresh player, and over a
// loaded one, and save the same.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/exception.h"
#include "frame/datafile.h"
#include "fuzz_support.h"
#include "platform/rand.h"
#include "world/clubfile.h"
#include "world/player.h"
#include "world/playerindex.h"

namespace {

const uint16_t kVersions[4] = {504, 515, 600, 520};
const uint16_t kClubs[4] = {303, kTeamOutside, kTeamYouth, kTeamFreeAgents};

// A player with the block his texts go into.
struct Held {
    explicit Held(uint16_t club, size_t blockSize) : block(blockSize), player(club) {}
    std::vector<char> block;
    CPlayer player;
};

std::vector<uint8_t> Block(const CPlayer& p) {
    CDataWriter w;
    if (!w.OpenMemory()) fuzz::Fail("writer");
    p.SaveToGame(w);
    return w.Buffer();
}

// The game's reading of one database record: its answer and saved block.
struct Taken {
    int result = -2;
    std::vector<uint8_t> block;
    bool operator==(const Taken&) const = default;
};
Taken Parse(const uint8_t* data, size_t size, uint16_t club, size_t blockSize, uint32_t version, uint32_t shortForm) {
    g_playerIndex.Reset(0);  // slots as the ids need them
    plat::SRand(1);
    Taken t;
    CDataReader r;
    if (!r.OpenMemory(data, size)) return t;
    Held h(club, blockSize);
    uint32_t used = 0;
    t.result = h.player.Parse(h.block.data(), uint32_t(h.block.size()), &used, r, version, shortForm);
    fuzz::Check(used <= h.block.size(), "texts past the block");
    if (t.result >= 0) t.block = Block(h.player);
    return t;
}

void DatabaseRecord(const uint8_t* data, size_t size, uint8_t form, size_t blockSize) {
    const uint16_t club = kClubs[(form >> 2) & 3];
    const uint32_t version = kVersions[form & 3];
    const bool shortForm = form & 0x40;
    const bool outside = club == kTeamOutside;
    const Taken original = Parse(data, size, club, blockSize, version, shortForm);
    CPlayerFileRecord record;
    if (!ReadFieldsFrom(data, size, record, shortForm, outside)) return;
    const std::vector<uint8_t> once = FieldBytes(record, shortForm, outside);
    CPlayerFileRecord again;
    fuzz::Check(ReadFieldsFrom(once.data(), once.size(), again, shortForm, outside) != 0, "re-written record refused");
    fuzz::Check(FieldBytes(again, shortForm, outside) == once, "a database record writes back differently");
    // Where nothing was normalised (a text holding a zero byte is written up
    // to it), the re-written bytes begin the input: the game reads them the same.
    if (once.size() <= size && std::equal(once.begin(), once.end(), data))
        fuzz::Check(Parse(once.data(), once.size(), club, blockSize, version, shortForm) == original,
                    "the game reads the re-written record differently");
}

void GameBlock(const uint8_t* data, size_t size, uint8_t form, size_t blockSize) {
    const uint16_t club = kClubs[(form >> 2) & 3];
    g_playerIndex.Reset(0);  // slots as the ids need them
    fuzz::CheckRecord(
        data, size, [&] { return std::make_unique<Held>(club, blockSize); },
        [](Held& h, CDataReader& r) {
            uint32_t used = 0;
            const int ok = h.player.LoadFromGame(h.block.data(), uint32_t(h.block.size()), &used, r);
            fuzz::Check(used <= h.block.size(), "texts past the block");
            return ok != 0;
        },
        [](Held& h, CDataWriter& w) {
            h.player.SaveToGame(w);
            return w.IsOpen();
        });
    g_transferList.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t form = data[0];
    const size_t blockSize = 1u + (form >> 4) * 64u;
    try {
        if (form & 0x80) GameBlock(data + 1, size - 1, form, blockSize);
        else DatabaseRecord(data + 1, size - 1, form, blockSize);
    } catch (const CGFXException&) {
        // Out of memory for a declared count is a clean refusal.
    }
    g_transferList.Clear();
    g_playerIndex.Clear();
    return 0;
}
