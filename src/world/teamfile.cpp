// Reading a club from its database file.
#include <cstring>
#include <memory>

#include "core/exception.h"
#include "core/memory.h"
#include "world/clubfile.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"

namespace {

// Rounds to the nearest multiple of 4000, halves upward: 5999 gives 4000, 6000 gives 8000. A small
// non-zero count such as 500 becomes 4000, so only 0 stays 0. The 64-bit sum keeps the added 2000
// from wrapping.
uint32_t RoundStandingPlaces(uint32_t v) {
    if (v == 0) return 0;
    const uint64_t rounded = (uint64_t(v) + 2000) / 4000 * 4000;
    if (rounded < 4000) return 4000;
    // The largest value rounds up past 32 bits: keep the largest multiple that fits.
    return rounded > 0xFFFFFFFFull ? 0xFFFFFFFFu / 4000 * 4000 : static_cast<uint32_t>(rounded);
}

std::unique_ptr<CPlayer> NewPlayer(uint32_t teamId) { return std::make_unique<CPlayer>(static_cast<uint16_t>(teamId)); }


}  // namespace

int CTeam::Load(int level) {
    char path[48];
    CDataReader reader;
    // A file that does not open returns before ParseFile frees anything, so the club keeps what it
    // held.
    if (!reader.Open(FormatTeamFilePath(teamId, path), level == 0 ? 0x410 : 0x210)) return 0;
    const int ok = ParseFile(level, reader);
    reader.Close();
    return ok;
}

int CTeam::ParseFile(int level, CDataReader& r) {
    Free();
    CClubFile file;
    CFieldReader v(r);
    CClubFile::HeadFields(v, file);
    if (v.Failed()) return 0;
    const uint32_t blockSize = file.header.textBlockSize;
    textBlock = static_cast<char*>(MemAllocFun(blockSize));
    textBlockSize = blockSize;
    // Every text below is taken from this one block, so the block must outlive the name pointers.
    CTextBlock texts{textBlock, blockSize, 0};
    if (!texts.Take(file.name, name) || !texts.Take(file.stadium, stadiumName)) return 0;
    // Any level but 0 ends here, with just the two names read.
    if (level != 0) return 1;

    CClubFile::ClubFields(v, file);
    if (v.Failed()) return 0;
    country = file.country;
    if (!texts.Take(file.text3, clubText3)) return 0;
    // Implausibly small sizes get a default: 9 seats become 6000, while 10 stay 10.
    seats = file.seats < 10 ? 6000 : file.seats;
    standingPlaces = file.header.version >= 510 ? RoundStandingPlaces(file.standingPlaces) : 0;
    pitchWidth = file.pitchWidth < 30 ? 60 : file.pitchWidth;
    pitchLength = file.pitchLength < 52 ? 105 : file.pitchLength;
    fileValueA = file.valueA;
    if (file.shortForm == 0) {
        members = file.members;
        // Money is in millions: 25 gives 25,000,000, and anything under 10 counts as 80.
        const uint32_t money = file.money < 10 ? 80 : file.money;
        referenceMoney = cash = static_cast<float>(money) * 1000000.0f;
        fileValueD = file.valueD;
        fileValueE = file.valueE;
        fileByteB = file.byteB;
    }
    SetTacticName(name);
    for (int place = 0; place < 11; ++place)
        for (int k = 0; k < 8; ++k) tactic[place].v[k] = file.tactic[place][k];
    std::memcpy(tacticSettings, file.tacticSettings, sizeof tacticSettings);
    // Each person overwrites the one before, so the last in the list remains as manager.
    for (const CClubFilePerson& person : file.people) {
        managerValue = person.value;
        if (!texts.Take(person.name, managerName)) return 0;
    }

    // Set before PlayerFields, which receives it through file.
    file.outsidePlayers = teamId == kTeamOutside;
    CClubFile::PlayerFields(v, file);
    if (v.Failed()) return 0;
    // Takes ownership of the player. Shirt numbers 1 to 11 fill line-up places 0 to 10, and on a
    // duplicate number the later player wins.
    auto accept = [this](CPlayer* p) {
        PushSquadPlayer(p);
        if (p->chosenSquadNumber >= 1 && p->chosenSquadNumber <= 11)
            lineUpPositions[p->chosenSquadNumber - 1] = static_cast<uint8_t>(p->roles[0] + 1);
    };
    if (file.header.version < 600) {
        // A refused player's record is used again for the next one.
        std::unique_ptr<CPlayer> player;
        for (const CPlayerFileRecord& record : file.players) {
            if (!player) player = NewPlayer(teamId);
            // Negative fails the whole club, 0 refuses this player only, positive keeps him.
            const int result = player->TakeRecord(record, texts, file.header.version, file.shortForm);
            if (result < 0) return 0;
            if (result > 0) accept(player.release());
        }
    } else {
        for (uint8_t id : file.playerFiles) {
            std::unique_ptr<CPlayer> player = NewPlayer(teamId);
            // A player whose file fails to load is dropped and the club still loads.
            if (player->LoadFile(id)) accept(player.release());
        }
    }
    return texts.used <= blockSize ? 1 : 0;
}
