#include "world/player.h"

#include <cstdio>
#include <cstring>

#include "core/exception.h"
#include "frame/format.h"
#include "core/memory.h"
#include "world/playerindex.h"
#include "world/randomdraw.h"
#include "world/readhelp.h"

int g_playersDontAge = 0;

namespace {

// The order in which the database stores the ten attributes, as indexes of base[].
constexpr int kFileAttributeOrder[10] = {0, 1, 2, 3, 7, 8, 6, 9, 5, 4};

}  // namespace

CPlayer::CPlayer(uint16_t clubId) : originClub(clubId), club(clubId) {
    for (auto& r : roles) r = 99;
}

CPlayer::~CPlayer() {
    // A record that goes away must not stay reachable by id.
    g_playerIndex.Unregister(this);
    FreeTexts();
    delete nextContract;
}

void CPlayer::FreeTexts() {
    MemFreeFun(textBlock);
    textBlock = nullptr;
}

uint8_t* CPlayer::Attribute(int i) {
    uint8_t* const bars[10] = {&speed, &stamina, &aggression, &quality, &handling,
                               &tackling, &passing, &dribbling, &heading, &shooting};
    return (i >= 0 && i < 10) ? bars[i] : nullptr;
}

int CPlayer::Parse(char* block, uint32_t blockSize, uint32_t* used, CDataReader& r,
                   uint32_t version, uint32_t shortForm) {
    uint8_t b = 0;
    if (!wio::U16(r, id) || !wio::U8(r, shirtNumber)) return -1;
    if (!wio::String1(r, block, blockSize, used, &shortName)) return -1;
    if (!wio::String1(r, block, blockSize, used, &fullName)) return -1;
    if (!wio::U8(r, squadNumber)) return -1;
    chosenSquadNumber = squadNumber;
    const bool refused = squadNumber >= 98 || originClub == kTeamFreeAgents;
    if (refused && version >= 600) return 0;
    if (!wio::Skip(r, 1)) return -1;
    for (auto& role : roles) {
        if (!wio::U8(r, b)) return -1;
        role = b == 0 ? kNoRole : static_cast<uint8_t>(b - 1);
    }
    currentRole = roles[0];
    if (!wio::U8(r, nationality) || !wio::U8(r, dbByteA) || !wio::U8(r, dbByteB) ||
        !wio::U8(r, positionGroup))
        return -1;

    uint8_t day = 0, month = 0;
    int16_t year = 0;
    if (!wio::U8(r, day) || !wio::U8(r, month) || !wio::I16(r, year)) return -1;
    birthDate = CDate(day ? day : g_currentDate.day, month ? month : g_currentDate.month, year);
    if (year <= 1900 || year >= 1986) birthDate.year = static_cast<int16_t>(g_currentDate.year - 25 - RandomDraw(5));

    if (!wio::U8(r, height) || !wio::U8(r, weight)) return -1;
    if (height < 150) height = static_cast<uint8_t>(170 + RandomDraw(10));
    if (weight < 20) weight = static_cast<uint8_t>(75 + RandomDraw(10));

    outsideClubName = nullptr;
    if (shortForm == 0) {
        if (!wio::Skip(r, 1) || !wio::SkipBlock(r)) return -1;
        if (originClub == kTeamOutside) {
            if (!wio::String1(r, block, blockSize, used, &outsideClubName)) return -1;
        } else if (!wio::SkipBlock(r)) {
            return -1;
        }
        for (int i = 0; i < 8; ++i)
            if (!wio::SkipBlock(r)) return -1;
    }

    for (int i = 0; i < 10; ++i) {
        if (!wio::U8(r, b)) return -1;
        const int slot = kFileAttributeOrder[i];
        *Attribute(slot) = b;
        base[slot] = b;
    }
    if (club == kTeamYouth) {
        const int lower = 35 + RandomDraw(11);
        for (int i = 0; i < 10; ++i) {
            uint8_t* v = Attribute(i);
            *v = static_cast<uint8_t>(*v > lower ? *v - lower : 0);
        }
    }
    if (refused) return 0;

    CPlayer* holder = g_playerIndex.GetPlayer(id);
    if (id == 0 || (holder && holder != this)) id = static_cast<uint16_t>(g_playerIndex.TakeNextFreeId());
    g_playerIndex.Register(this);
    return 1;
}

int CPlayer::LoadFile(uint32_t playerId) {
    char path[64];
    CDataReader reader;
    if (!reader.Open(FormatPlayerFileName(playerId, path), 0x10)) return 0;
    uint16_t blockSize = 0, version = 0;
    uint8_t shortForm = 0;
    if (!wio::Skip(reader, 36) || !wio::U16(reader, blockSize) || !wio::U16(reader, version) ||
        !wio::U8(reader, shortForm))
        return 0;
    FreeTexts();
    shortName = fullName = outsideClubName = nullptr;
    textBlock = static_cast<char*>(MemAllocFun(blockSize));
    uint32_t used = 0;
    return Parse(textBlock, blockSize, &used, reader, version, shortForm) > 0 ? 1 : 0;
}

namespace {

bool WriteText(CDataWriter& w, const char* text, uint32_t& textBytes) {
    textBytes += static_cast<uint32_t>(w.WriteString1(text));
    return true;
}

}  // namespace

uint32_t CPlayer::SaveToGame(CDataWriter& w) const {
    uint32_t textBytes = 0;
    wio::W16(w, id);
    WriteText(w, shortName, textBytes);
    WriteText(w, fullName, textBytes);
    wio::W16(w, originClub);
    if (originClub == kTeamOutside) WriteText(w, outsideClubName, textBytes);
    wio::W8(w, positionGroup);
    for (uint8_t role : roles) wio::W8(w, role);
    wio::W8(w, shirtNumber);
    wio::W8(w, currentRole);
    wio::W8(w, nationality);
    wio::W8(w, dbByteA);
    wio::W8(w, dbByteB);
    wio::W8(w, chosenSquadNumber);
    wio::W8(w, squadNumber);
    for (uint32_t c : seasonStats) wio::W32(w, c);
    wio::W8(w, weeksInjured);
    wio::W8(w, injury.weeksLeft);
    wio::W8(w, injury.untreatedWeeksLeft);
    wio::W8(w, injury.kind);
    wio::W8(w, injury.treatmentLevel);
    wio::W8(w, insuranceGroup);
    contract.SaveToGame(w);
    wio::W8(w, transferListed);
    // The count is a byte: more than 255 offers never arise, the rest would not read back.
    const int32_t n = offers.count > 255 ? 255 : offers.count;
    wio::W8(w, static_cast<uint8_t>(n));
    for (int32_t i = 0; i < n; ++i) offers.data[i].SaveToGame(w);
    wio::W16(w, loanRequestClub);
    wio::W8(w, loanRequestLength);
    wio::W8(w, loanWeeksLeft);
    wio::W8(w, nextContract ? 1 : 0);
    if (nextContract) nextContract->SaveToGame(w);
    wio::W16(w, static_cast<uint16_t>(priceFactor));
    for (int c = 0; c < 14; ++c) {
        wio::W8(w, absenceState[c]);
        wio::W8(w, absenceMatches[c]);
        wio::W8(w, bookings[c]);
        wio::W8(w, disciplinaryPoints[c]);
    }
    const int32_t m = pendingEvents.count > 255 ? 255 : pendingEvents.count;
    wio::W8(w, static_cast<uint8_t>(m));
    for (int32_t i = 0; i < m; ++i) {
        const CPendingEvent& e = pendingEvents.data[i];
        wio::W8(w, e.weeks);
        wio::W8(w, e.event);
        wio::W8(w, e.matches);
        wio::W8(w, e.competition);
    }
    wio::W16(w, club);
    wio::W8(w, training);
    wio::W8(w, speed);
    wio::W8(w, stamina);
    wio::W8(w, aggression);
    wio::W8(w, quality);
    for (int i = 4; i < 10; ++i) wio::W8(w, *const_cast<CPlayer*>(this)->Attribute(kFileAttributeOrder[i]));
    wio::W8(w, morale);
    wio::W8(w, fitness);
    wio::W8(w, freshness);
    for (int i = 0; i < 10; ++i) wio::W8(w, base[kFileAttributeOrder[i]]);
    wio::W8(w, fitnessLastWeek);
    wio::W8(w, height);
    wio::W8(w, weight);
    wio::W8(w, static_cast<uint8_t>(birthDate.day));
    wio::W8(w, static_cast<uint8_t>(birthDate.month));
    wio::W16(w, static_cast<uint16_t>(birthDate.year));
    return textBytes;
}

int CPlayer::LoadFromGame(char* block, uint32_t blockSize, uint32_t* used, CDataReader& r) {
    uint8_t b = 0, n = 0;
    uint16_t w16 = 0;
    if (!wio::U16(r, id)) return 0;
    if (!wio::String1(r, block, blockSize, used, &shortName)) return 0;
    if (!wio::String1(r, block, blockSize, used, &fullName)) return 0;
    if (!wio::U16(r, originClub)) return 0;
    outsideClubName = nullptr;
    if (originClub == kTeamOutside && !wio::String1(r, block, blockSize, used, &outsideClubName)) return 0;
    if (!wio::U8(r, positionGroup)) return 0;
    for (auto& role : roles)
        if (!wio::U8(r, role)) return 0;
    if (!wio::U8(r, shirtNumber) || !wio::U8(r, currentRole) || !wio::U8(r, nationality) ||
        !wio::U8(r, dbByteA) || !wio::U8(r, dbByteB) || !wio::U8(r, chosenSquadNumber) ||
        !wio::U8(r, squadNumber))
        return 0;
    for (auto& c : seasonStats)
        if (!wio::U32(r, c)) return 0;
    if (!wio::U8(r, weeksInjured) || !wio::U8(r, injury.weeksLeft) ||
        !wio::U8(r, injury.untreatedWeeksLeft) || !wio::U8(r, injury.kind) ||
        !wio::U8(r, injury.treatmentLevel) || !wio::U8(r, insuranceGroup))
        return 0;
    if (!contract.LoadFromGame(r) || !wio::U8(r, transferListed) || !wio::U8(r, n)) return 0;
    offers.InitItems(n);
    for (int i = 0; i < n; ++i)
        if (!offers.data[i].LoadFromGame(r)) return 0;
    if (!wio::U16(r, loanRequestClub) || !wio::U8(r, loanRequestLength) || !wio::U8(r, loanWeeksLeft) ||
        !wio::U8(r, b))
        return 0;
    delete nextContract;
    nextContract = nullptr;
    if (b) {
        nextContract = new (std::nothrow) CContract;
        if (!nextContract) throw CGFXException("", CGFXException::kOutOfMemory);
        if (!nextContract->LoadFromGame(r)) return 0;
    }
    if (!wio::U16(r, w16)) return 0;
    priceFactor = static_cast<int16_t>(w16);
    for (int c = 0; c < 14; ++c)
        if (!wio::U8(r, absenceState[c]) || !wio::U8(r, absenceMatches[c]) || !wio::U8(r, bookings[c]) ||
            !wio::U8(r, disciplinaryPoints[c]))
            return 0;
    if (!wio::U8(r, n)) return 0;
    pendingEvents.InitItems(n);
    for (int i = 0; i < n; ++i) {
        CPendingEvent& e = pendingEvents.data[i];
        if (!wio::U8(r, e.weeks) || !wio::U8(r, e.event) || !wio::U8(r, e.matches) ||
            !wio::U8(r, e.competition))
            return 0;
    }
    if (!wio::U16(r, club) || !wio::U8(r, training)) return 0;
    for (int i = 0; i < 10; ++i)
        if (!wio::U8(r, *Attribute(kFileAttributeOrder[i]))) return 0;
    if (!wio::U8(r, morale) || !wio::U8(r, fitness) || !wio::U8(r, freshness)) return 0;
    for (int i = 0; i < 10; ++i)
        if (!wio::U8(r, base[kFileAttributeOrder[i]])) return 0;
    uint8_t day = 0, month = 0;
    int16_t year = 0;
    if (!wio::U8(r, fitnessLastWeek) || !wio::U8(r, height) || !wio::U8(r, weight) || !wio::U8(r, day) ||
        !wio::U8(r, month) || !wio::I16(r, year))
        return 0;
    birthDate = CDate(day, month, year);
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
    if (nextContract && nextContract->club == contract.club) n += nextContract->seasons;
    return n;
}

int CPlayer::GetContractSeasonsLeft() const {
    int n = contract.seasonsLeft;
    if (nextContract && nextContract->club == contract.club) n += nextContract->seasons;
    return n;
}

char* FormatPlayerFileName(uint32_t playerId, char* buffer) {
    std::snprintf(buffer, 32, "DBDAT\\JU%03u%03u\\J96%05u.DBC", 30u, 30u, playerId % 100000u);
    return buffer;
}

char* FormatPhotoName(uint32_t playerId, char* buffer) {
    std::snprintf(buffer, 16, "J96%05u", playerId % 100000u);
    return buffer;
}

const char* GetAbsenceUnitText(int kind, uint32_t count) {
    if (kind == 1) return count == 1 ? "WEEK" : "WEEKS";
    return count == 1 ? "MATCH" : "MATCHES";
}
