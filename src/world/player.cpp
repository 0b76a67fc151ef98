/*
 * Fills player records from club data, single player files or saved games, and answers small
 * questions about them such as age and contract length. Parse and LoadFile both end in TakeRecord,
 * which repairs the values and registers the player, while saving and loading a game share
 * GameFields so that both follow one field order. The name pointers point into a text block that
 * belongs either to the player or to his club. The id index must follow each change of id, so
 * loading unregisters first and registers last.
 */
#include "world/player.h"

#include <cstdio>
#include <cstring>

#include "core/exception.h"
#include "frame/format.h"
#include "core/memory.h"
#include "world/playerindex.h"
#include "world/clubfile.h"
#include "platform/rand.h"

int g_playersDontAge = 0;

CPlayer::CPlayer(uint16_t clubId) : originClub(clubId), club(clubId) {
    for (auto& r : roles) r = 99;
}

CPlayer::~CPlayer() {
    // A record that goes away must not stay reachable by id.
    g_playerIndex.Unregister(this);
    FreeTexts();
}

void CPlayer::FreeTexts() {
    MemFreeFun(textBlock);
    textBlock = nullptr;
}

int CPlayer::TakeRecord(const CPlayerFileRecord& f, CTextBlock& texts, uint32_t version, uint32_t shortForm) {
    // A record read over a registered player moves him: his old slot must
    // not outlive him.
    g_playerIndex.Unregister(this);
    id = f.id;
    shirtNumber = f.shirt;
    if (!texts.Take(f.shortName, shortName) || !texts.Take(f.fullName, fullName)) return -1;
    squadNumber = f.squadNumber;
    chosenSquadNumber = squadNumber;
    // From version 600 a refused record has no body behind it, so it stops here; an older one is
    // filled in fully but left unregistered.
    const bool refused = squadNumber >= 98 || originClub == kTeamFreeAgents;
    if (refused && version >= 600) return 0;
    // Roles are stored from 1 in the record: 1 becomes role 0, and 0 becomes kNoRole.
    for (int i = 0; i < 6; ++i) roles[i] = f.roles[i] == 0 ? kNoRole : static_cast<uint8_t>(f.roles[i] - 1);
    currentRole = roles[0];
    nationality = f.nationality;
    dbByteA = f.byteA;
    dbByteB = f.byteB;
    positionGroup = f.group;

    birthDate = CDate(f.day ? f.day : g_currentDate.day, f.month ? f.month : g_currentDate.month, f.year);
    // Only birth years 1901 to 1985 are kept; others are replaced by one at least 25 years back.
    if (f.year <= 1900 || f.year >= 1986) birthDate.year = static_cast<int16_t>(g_currentDate.year - 25 - plat::RandBelow(5));

    height = f.height;
    weight = f.weight;
    if (height < 150) height = static_cast<uint8_t>(170 + plat::RandBelow(10));
    if (weight < 20) weight = static_cast<uint8_t>(75 + plat::RandBelow(10));

    outsideClubName = nullptr;
    if (shortForm == 0 && originClub == kTeamOutside && !texts.Take(f.outsideClub, outsideClubName)) return -1;

    for (int i = 0; i < 10; ++i) {
        // The record's order differs from that of base: its fifth value, i = 4, goes to slot 7,
        // dribbling.
        const int slot = kFileAttributeOrder[i];
        *Attribute(slot) = f.attrs[i];
        base[slot] = f.attrs[i];
    }
    // One draw lowers all ten bars of a youth player, stopping at 0, while base keeps the full
    // values: with lower 40, 70 becomes 30 and 38 becomes 0.
    if (club == kTeamYouth) {
        const int lower = 35 + plat::RandBelow(11);
        for (int i = 0; i < 10; ++i) {
            uint8_t* v = Attribute(i);
            *v = static_cast<uint8_t>(*v > lower ? *v - lower : 0);
        }
    }
    if (refused) return 0;

    CPlayer* holder = g_playerIndex.GetPlayer(id);
    // An id of 0, or one held by another player, is exchanged before registering, so the holder
    // keeps his place.
    if (id == 0 || (holder && holder != this)) id = static_cast<uint16_t>(g_playerIndex.TakeNextFreeId());
    g_playerIndex.Register(this);
    return 1;
}

int CPlayer::Parse(char* block, uint32_t blockSize, uint32_t* used, CDataReader& r, uint32_t version,
                   uint32_t shortForm) {
    CPlayerFileRecord f;
    CFieldReader v(r);
    CPlayerFileRecord::HeadFields(v, f);
    // A player the game will refuse is not read past his squad number.
    const bool refusedEarly = version >= 600 && (f.squadNumber >= 98 || originClub == kTeamFreeAgents);
    if (!refusedEarly) CPlayerFileRecord::BodyFields(v, f, shortForm != 0, originClub == kTeamOutside);
    if (v.Failed()) return -1;
    // Starting at *used lets successive records share one block; each call hands on the new fill
    // level.
    CTextBlock texts{block, blockSize, *used};
    const int result = TakeRecord(f, texts, version, shortForm);
    *used = texts.used;
    return result;
}

int CPlayer::LoadFile(uint32_t playerId) {
    char path[64];
    CDataReader reader;
    if (!reader.Open(FormatPlayerFileName(playerId, path), 0x10)) return 0;
    CPlayerFile file;
    if (!ReadFields(reader, file)) return 0;
    // The old texts go only once the file has been read, so a missing or short file leaves the
    // player as he was.
    FreeTexts();
    shortName = fullName = outsideClubName = nullptr;
    textBlock = static_cast<char*>(MemAllocFun(file.header.textBlockSize));
    CTextBlock texts{textBlock, file.header.textBlockSize, 0};
    return TakeRecord(file.player, texts, file.header.version, file.shortForm) > 0 ? 1 : 0;
}

uint32_t CPlayer::SaveToGame(CDataWriter& w) const {
    CFieldWriter v(w);
    GameFields(v, *this, nullptr);
    return v.TextBytes();
}

int CPlayer::LoadFromGame(char* block, uint32_t blockSize, uint32_t* used, CDataReader& r) {
    CTextBlock texts{block, blockSize, *used};
    // This must come before the read, which overwrites the id he is registered under.
    g_playerIndex.Unregister(this);
    const int ok = ReadWith(r, [&](auto& v) { GameFields(v, *this, &texts); });
    *used = texts.used;
    if (!ok) return 0;
    g_playerIndex.Register(this);
    if (transferListed) g_transferList.Add(id);
    return 1;
}

uint32_t CPlayer::GetTextSize() const {
    uint32_t n = 0;
    for (const char* t : {shortName, fullName, outsideClubName})
        if (t) n += static_cast<uint32_t>(std::strlen(t)) + 1;
    return n;
}

void CPlayer::PackTexts(char* newBlock) {
    char* at = newBlock;
    for (char** t : {&shortName, &fullName, &outsideClubName}) {
        if (!*t) continue;
        const size_t len = std::strlen(*t) + 1;
        // The strings may still lie in the old block, so they are copied before FreeTexts;
        // newBlock must therefore not be the current textBlock.
        std::memmove(at, *t, len);
        *t = at;
        at += len;
    }
    FreeTexts();
    textBlock = newBlock;
}

char* CPlayer::GetPositionName(char* buffer) const {
    static const char* const kNames[4] = {"GOALKEEPER", "DEFENDER", "MIDFIELDER", "FORWARD"};
    std::strcpy(buffer, kNames[positionGroup & 3]);
    return buffer;
}

int CPlayer::GetAge() const {
    if (g_playersDontAge) return 1997 - birthDate.year;
    return g_currentDate.YearsSince(birthDate);
}

int CPlayer::GetContractSeasons() const {
    int n = contract.seasons;
    // An extension counts only with the same club: 2 seasons plus 3 agreed give 5, but 2 if the
    // next club differs.
    if (nextContract && nextContract->club == contract.club) n += nextContract->seasons;
    return n;
}

char* FormatPlayerFileName(uint32_t playerId, char* buffer) {
    // The remainder keeps the number to five digits, so the name fits its buffer: id 123 ends in
    // J9600123.DBC.
    std::snprintf(buffer, 32, "DBDAT\\JU%03u%03u\\J96%05u.DBC", 30u, 30u, playerId % 100000u);
    return buffer;
}

char* FormatPhotoName(uint32_t playerId, char* buffer) {
    std::snprintf(buffer, 16, "J96%05u", playerId % 100000u);
    return buffer;
}

// Indexed directly by role, so kNoRole must be ruled out before a lookup.
const char* const g_positionNamesShort[18] = {
    "KEEPER",       "RIGHT BACK",   "LEFT BACK",     "SWEEPER",         "INS. CENT. LEFT", "INS. CENT. RIGHT",
    "RIGHT MID.",   "INSIDE RIGHT", "CENTRE FORWARD", "CENTRAL MID.",   "LEFT MID.",       "RIGHT WINGER",
    "CENTRAL STRIKER", "LEFT WINGER", "DEF. MIDFIELDER", "RIGHT FORWARD", "LEFT FORWARD",    "INSIDE LEFT",
};

const char* GetAbsenceUnitText(int kind, uint32_t count) {
    if (kind == 1) return count == 1 ? "WEEK" : "WEEKS";
    return count == 1 ? "MATCH" : "MATCHES";
}
