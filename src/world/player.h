#pragma once
#include <cstdint>

#include <memory>

#include "core/dynarray.h"
#include "frame/date.h"
#include "frame/fields.h"
#include "world/contract.h"
#include "world/playerlinks.h"

// Team ids with a fixed meaning.
enum : uint16_t {
    kTeamOutside = 9902,    // a club outside the database
    kTeamFreeAgents = 9950,
    kTeamYouth = 9956,      // youth pool; as a venue, the neutral ground
    kNoTeam = 0xFFFF,
};

// Player ids from here up are given out by the game.
constexpr uint32_t kFirstGeneratedPlayerId = 25000;
constexpr uint8_t kNoRole = 98;

// One footballer. Every player lives in exactly one club list (squad or youth
// team) and is registered by id in g_playerIndex.
class CPlayer {
public:
    // The clubs' weekly steps and match days walk every player: what they
    // read lies in the record's first 128 bytes, the list walks' fields
    // (id, club, link, squad number, main bars) in the first 64.
    uint16_t id = 0;
    uint16_t originClub = 0;
    uint16_t club = 0;
    // speed, stamina, aggression, quality
    uint8_t speed = 0, stamina = 0, aggression = 0, quality = 0;
    uint8_t morale = 0;
    uint8_t weeksInjured = 0;
    CInjury injury;
    CPlayer* next = nullptr;
    std::unique_ptr<CContract> nextContract;
    CDynArray<COffer> offers;
    uint8_t squadNumber = 0;
    uint8_t chosenSquadNumber = 0;
    uint8_t currentRole = 0;
    uint8_t positionGroup = 0;  // 0 goalkeeper, 1 defender, 2 midfielder, 3 forward
    uint8_t training = 0;
    uint8_t fitness = 99;
    uint8_t loanWeeksLeft = 0;
    uint8_t transferListed = 0;
    uint16_t loanRequestClub = 0;
    uint8_t loanRequestLength = 0;
    uint8_t fitnessLastWeek = 99;
    uint8_t dbByteA = 0;
    uint8_t dbByteB = 0;
    uint8_t nationality = 0;
    uint8_t shirtNumber = 0;
    CDynArray<CPendingEvent> pendingEvents;
    // handling, tackling, passing, dribbling, heading, shooting
    uint8_t handling = 0, tackling = 0, passing = 0, dribbling = 0, heading = 0, shooting = 0;
    // Database values of the ten attributes, in the order of the bars above.
    uint8_t base[10] = {};
    int16_t priceFactor = 1000;
    uint8_t freshness = 0;
    uint8_t insuranceGroup = 0;
    CContract contract;
    // Every match day reads the first counter of each player's and the
    // absences in its competition: next after the first 128 bytes, often in
    // the line that already holds their end.
    uint32_t seasonStats[17] = {};
    uint8_t absenceState[14] = {};
    uint8_t absenceMatches[14] = {};
    // The rest is read at its own times.
    uint8_t roles[6] = {};
    uint8_t height = 0;
    uint8_t weight = 0;
    char* shortName = nullptr;
    char* fullName = nullptr;
    char* outsideClubName = nullptr;
    char* textBlock = nullptr;  // owned; null when the texts live in the club's block
    uint8_t bookings[14] = {};
    uint8_t disciplinaryPoints[14] = {};
    CDate birthDate;

    explicit CPlayer(uint16_t clubId);
    ~CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // The player's own file (clubs of format 600 and up). 0 when missing,
    // short, refused or when its texts outgrow the declared block.
    int LoadFile(uint32_t playerId);

    // One database record, as read from a club or player file. Texts go into
    // the block (a text that does not fit fails the record: -1, nothing is
    // written past the block). 1 when accepted and registered, 0 refused.
    int TakeRecord(const struct CPlayerFileRecord& record, CTextBlock& texts, uint32_t version, uint32_t shortForm);
    // The same for one record read at the reader's cursor (-1 also when it
    // runs short). A player refused below version 600 is read to his end.
    int Parse(char* block, uint32_t blockSize, uint32_t* used, CDataReader& reader, uint32_t version,
              uint32_t shortForm);

    // Saved-game block; Save answers the text bytes written (each string + 1).
    uint32_t SaveToGame(CDataWriter& writer) const;
    // Reads the block; texts into block at *used, bounded by blockSize.
    // 0 when the data runs short or a text does not fit.
    int LoadFromGame(char* block, uint32_t blockSize, uint32_t* used, CDataReader& reader);
    // The saved-game block's fields; texts are read into the block.
    template <class V, class Self> static void GameFields(V& v, Self& p, CTextBlock* texts);

    uint32_t GetTextSize() const;
    // Copies the texts into newBlock (GetTextSize bytes), which the player then owns.
    void PackTexts(char* newBlock);

    char* GetPositionName(char* buffer) const;
    int GetAge() const;
    int GetRetirementAge() const { return positionGroup == 0 ? 35 : 33; }
    int GetContractSeasons() const;
    // Inline: every club's week asks it of every player.
    int GetContractSeasonsLeft() const {
        int n = contract.seasonsLeft;
        if (nextContract && nextContract->club == contract.club) n += nextContract->seasons;
        return n;
    }
    uint32_t GetStatsCounter() const { return seasonStats[0]; }

    // The ten attributes in the order of base[] (inline: the weekly step
    // walks them for every player).
    uint8_t* Attribute(int i) { return (i >= 0 && i < 10) ? &(this->*kBars[i]) : nullptr; }
    static constexpr uint8_t CPlayer::*kBars[10] = {&CPlayer::speed,    &CPlayer::stamina,  &CPlayer::aggression,
                                                     &CPlayer::quality,  &CPlayer::handling, &CPlayer::tackling,
                                                     &CPlayer::passing,  &CPlayer::dribbling, &CPlayer::heading,
                                                     &CPlayer::shooting};
    // The order in which the files store the ten attributes, as indexes of base[].
    static constexpr int kFileAttributeOrder[10] = {0, 1, 2, 3, 7, 8, 6, 9, 5, 4};

    // --- Form, training, injuries and ageing ---------------------------
    // Quality level helpers: the four main bars and their mean.
    int GetQualitySum() const { return speed + stamina + aggression + quality; }
    int GetQualityLevel() const { return GetQualitySum() / 4; }
    // 1 injured; otherwise his absence state in the current competition.
    // Inline: every line-up and match sheet asks it of each player.
    int GetStatus() const { return injury.weeksLeft ? 1 : absenceState[plrules::CurrentCompetitionId()]; }
    int GetStatusLength() const;
    // Non-zero when the competition being played counts his nationality as non-EU.
    int IsNonEu() const;

    void ChangeMorale(int delta);
    void ChangeFitness(int delta);
    int GetRoleFit() const;      // penalty, 0 or below
    int GetCurrentForm() const;  // 40..99
    int GetOverall() const;      // 0..99
    void GetMatchAttributes(int* outSpeed, int* outStamina, int* outAggression, int* outQuality,
                            int* outLevel) const;
    // 0 when unavailable, or non-EU with count already at limit.
    int IsEligibleForLineUp(int limit, int count) const;
    void AdjustMoraleForSelection();
    void PrepareMatchDay();
    void AfterMatch();
    // row: this match day's statistics row (null when he has none).
    void AfterMatchDay(const struct CMatchPlayerStats* row, uint32_t objective);
    void ChangePriceFactor(int delta);
    void AddMatchEvent(int code, int matches, int competition);
    void SetTrainingInjury(int flag);
    void SufferInjury();
    void WeeklyUpdate();
    void StartSeason();
    void EndSeason();
    // Turns the record into a new young player (new names, maybe a new id).
    void Retire();

    // --- Offers, contracts and loans ----------------------------------
    void AddOffer(COffer* offer);  // takes and frees the offer
    COffer* FindOffer(uint32_t clubId);
    COffer* GetOffer(int32_t n);
    void RemoveOffer(int32_t n);
    void ClearOffers();
    void CancelOffer(uint32_t clubId, float amount);
    void AddLoanRequest(uint16_t requestClub, uint8_t length);
    void ClearLoanRequest() { loanRequestClub = 0; loanRequestLength = 0; }
    void CheckLoanRequest();
    // The offer he prefers of A and B (B is the one to beat).
    const COffer* PreferOffer(const COffer* a, const COffer* b) const;
    COffer* ChooseBestOffer();
    void AcceptBestOffer();
    void ResolveContractExpiry();
    int ContractEndCheck(int humanClub, uint32_t squadCount, uint32_t averageLevel, int relegated);
    void SetNextContract(CContract* contract);  // takes ownership
    void InstallNextContract();
    void DeleteNextContract();
    void SetTransferListed(int flag);
    int IsInjured() const { return injury.weeksLeft != 0; }

private:
    void FreeTexts();
};

template <class V, class Self>
void CPlayer::GameFields(V& v, Self& p, CTextBlock* texts) {
    v.U16(p.id);
    v.Text1(p.shortName, texts);
    v.Text1(p.fullName, texts);
    v.U16(p.originClub);
    if constexpr (V::kReading) p.outsideClubName = nullptr;
    if (p.originClub == kTeamOutside) v.Text1(p.outsideClubName, texts);
    v.U8(p.positionGroup);
    for (auto& role : p.roles) v.U8(role);
    v.U8(p.shirtNumber);
    v.U8(p.currentRole);
    v.U8(p.nationality);
    v.U8(p.dbByteA);
    v.U8(p.dbByteB);
    v.U8(p.chosenSquadNumber);
    v.U8(p.squadNumber);
    for (auto& c : p.seasonStats) v.U32(c);
    v.U8(p.weeksInjured);
    v.U8(p.injury.weeksLeft);
    v.U8(p.injury.untreatedWeeksLeft);
    v.U8(p.injury.kind);
    v.U8(p.injury.treatmentLevel);
    v.U8(p.insuranceGroup);
    v.Record(p.contract);
    v.U8(p.transferListed);
    v.ListU8(p.offers, [&](auto& offer) { v.Record(offer); });
    v.U16(p.loanRequestClub);
    v.U8(p.loanRequestLength);
    v.U8(p.loanWeeksLeft);
    // The next contract is announced by a byte: 1 when there is one.
    uint8_t hasNext = p.nextContract ? 1 : 0;
    v.U8(hasNext);
    if constexpr (V::kReading)
        if (!v.Failed()) p.nextContract.reset(hasNext ? new CContract : nullptr);
    if (hasNext && p.nextContract) v.Record(*p.nextContract);
    v.U16(p.priceFactor);
    for (int c = 0; c < 14; ++c) {
        v.U8(p.absenceState[c]);
        v.U8(p.absenceMatches[c]);
        v.U8(p.bookings[c]);
        v.U8(p.disciplinaryPoints[c]);
    }
    v.ListU8(p.pendingEvents, [&](auto& e) { v.Record(e); });
    v.U16(p.club);
    v.U8(p.training);
    for (int i = 0; i < 10; ++i) v.U8(p.*kBars[kFileAttributeOrder[i]]);
    v.U8(p.morale);
    v.U8(p.fitness);
    v.U8(p.freshness);
    for (int i = 0; i < 10; ++i) v.U8(p.base[kFileAttributeOrder[i]]);
    v.U8(p.fitnessLastWeek);
    v.U8(p.height);
    v.U8(p.weight);
    DateField(v, p.birthDate, CDateNeed::kDateOrEmpty, "the birth date of player %d", int(p.id));
}

char* FormatPlayerFileName(uint32_t playerId, char* buffer);  // at least 32 bytes
char* FormatPhotoName(uint32_t playerId, char* buffer);       // at least 16 bytes
const char* GetAbsenceUnitText(int kind, uint32_t count);
// The short names of the 18 playing positions (the role bytes 0..17), "KEEPER" first.
extern const char* const g_positionNamesShort[18];

// Set by the level dialog: ages stay as in 1997.
extern int g_playersDontAge;
