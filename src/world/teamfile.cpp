// Reading a club from its database file.
#include <cstring>
#include <new>

#include "core/exception.h"
#include "core/memory.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/readhelp.h"
#include "world/team.h"

namespace {

uint32_t RoundStandingPlaces(uint32_t v) {
    if (v == 0) return 0;
    const uint64_t rounded = (uint64_t(v) + 2000) / 4000 * 4000;
    if (rounded < 4000) return 4000;
    // The largest value rounds up past 32 bits: keep the largest multiple that fits.
    return rounded > 0xFFFFFFFFull ? 0xFFFFFFFFu / 4000 * 4000 : static_cast<uint32_t>(rounded);
}

uint32_t ReservedBytes(uint32_t version) {
    if (version < 505) return 81;
    if (version < 515) return 115;
    return 123;
}

CPlayer* NewPlayer(uint32_t teamId) {
    auto* p = new (std::nothrow) CPlayer(static_cast<uint16_t>(teamId));
    if (!p) throw CGFXException("", CGFXException::kOutOfMemory);
    return p;
}

}  // namespace

int CTeam::Load(int level) {
    char path[48];
    CDataReader reader;
    if (!reader.Open(FormatTeamFilePath(teamId, path), level == 0 ? 0x410 : 0x210)) return 0;
    const int ok = ParseFile(level, reader);
    reader.Close();
    return ok;
}

int CTeam::ParseFile(int level, CDataReader& r) {
    Free();
    uint16_t blockSize = 0, version = 0;
    uint8_t shortForm = 0, b = 0;
    if (!wio::Skip(r, 36) || !wio::U16(r, blockSize) || !wio::U16(r, version) || !wio::Skip(r, 1) ||
        !wio::U8(r, shortForm))
        return 0;
    textBlock = static_cast<char*>(MemAllocFun(blockSize));
    textBlockSize = blockSize;
    uint32_t used = 0;
    char* const block = textBlock;

    if (!wio::String1(r, block, blockSize, &used, &name)) return 0;
    if (!wio::String1(r, block, blockSize, &used, &stadiumName)) return 0;
    if (level != 0) return 1;

    if (!wio::U8(r, b)) return 0;
    country = b;
    if (!wio::String1(r, block, blockSize, &used, &clubText3)) return 0;
    if (!wio::U32(r, seats)) return 0;
    if (seats < 10) seats = 6000;
    standingPlaces = 0;
    if (version >= 510) {
        if (!wio::U32(r, standingPlaces)) return 0;
        standingPlaces = RoundStandingPlaces(standingPlaces);
    }
    if (!wio::U16(r, pitchWidth) || !wio::U16(r, pitchLength) || !wio::U16(r, fileValueA)) return 0;
    if (pitchWidth < 30) pitchWidth = 60;
    if (pitchLength < 52) pitchLength = 105;

    if (shortForm == 0) {
        if (version >= 520 && !wio::Skip(r, 2)) return 0;
        uint32_t money = 0;
        if (!wio::U32(r, members) || !wio::SkipBlock(r) || !wio::Skip(r, 4) || !wio::U32(r, money))
            return 0;
        if (money < 10) money = 80;
        referenceMoney = cash = static_cast<float>(money) * 1000000.0f;
        if (!wio::SkipBlock(r) || !wio::SkipBlock(r) || !wio::U16(r, fileValueD) || !wio::U16(r, fileValueE) ||
            !wio::U8(r, fileByteB) || !wio::Skip(r, ReservedBytes(version)))
            return 0;
    }

    SetTacticName(name);
    for (auto& place : tactic)
        if (!place.Read(r)) return 0;
    for (auto& s : tacticSettings)
        if (!wio::U8(r, s)) return 0;

    for (;;) {
        if (!wio::U8(r, b)) return 0;
        if (b != 2) break;
        if (!wio::U16(r, managerValue) || !wio::String1(r, block, blockSize, &used, &managerName)) return 0;
        if (shortForm == 0) {
            for (int i = 0; i < 7; ++i)
                if (!wio::SkipBlock(r)) return 0;
            uint8_t kind = 0;
            if (!wio::U8(r, kind)) return 0;
            if (kind == 3 && !wio::SkipBlock(r)) return 0;
            if (!wio::SkipBlock(r)) return 0;
        }
    }

    auto accept = [this](CPlayer* p) {
        PushSquadPlayer(p);
        if (p->chosenSquadNumber >= 1 && p->chosenSquadNumber <= 11)
            lineUpPositions[p->chosenSquadNumber - 1] = static_cast<uint8_t>(p->roles[0] + 1);
    };

    if (version < 600) {
        CPlayer* player = nullptr;
        for (;;) {
            if (!player) player = NewPlayer(teamId);
            const int result = player->Parse(block, blockSize, &used, r, version, shortForm);
            uint8_t marker = 0;
            if (result < 0 || !wio::U8(r, marker)) {
                delete player;
                return 0;
            }
            if (result > 0) {
                accept(player);
                player = nullptr;
            }
            if (marker == 0) break;
        }
        delete player;
    } else {
        for (;;) {
            if (!wio::U8(r, b)) return 0;
            if (b == 0) break;
            CPlayer* player = NewPlayer(teamId);
            if (player->LoadFile(b)) {
                accept(player);
            } else {
                delete player;
            }
        }
    }
    return used <= blockSize ? 1 : 0;
}
