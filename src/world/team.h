#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/date.h"
#include "core/dynarray.h"
#include "world/finance.h"
#include "world/stadium.h"
#include "world/scoutsearch.h"
#include "world/staff.h"
#include "world/tacticposition.h"

class CDataReader;
class CDataWriter;
class CPlayer;
class CSurface;
struct CManager;

// A message to a club's human manager. Messages the game adds hold at most
// 255 characters; a stored one of 256 (without its terminator) reads back whole.
struct CClubMessage {
    static constexpr size_t kStoredChars = 256;

    CClubMessage* next = nullptr;
    char text[kStoredChars + 1] = {};

    // Stored form: the characters up to and including the terminator, at most 256.
    int Write(CDataWriter& writer) const;
    // 1 when the text was read within the data (a cut text is kept as far as it goes).
    int Read(CDataReader& reader);
};

// A club: identity and ground, squad and youth team, tactic, staff, stadium,
// money and the messages for its human manager.
struct COffer;
class CTeam {
public:
    char* clubText3 = nullptr;
    char* name = nullptr;
    char* stadiumName = nullptr;
    char* textBlock = nullptr;      // owned; every text of the record
    uint32_t textBlockSize = 0;
    uint32_t teamId = 0;
    uint32_t country = 0;
    uint32_t seats = 0;
    uint32_t standingPlaces = 0;
    uint32_t members = 0;
    CPlayer* squad = nullptr;
    uint32_t squadCount = 0;
    // Counts every change of the squad list (a player linked in or taken out,
    // the list freed or read back): a walk that sees it unchanged knows that
    // everyone it walked is still there.
    uint32_t squadEdits = 0;
    char* managerName = nullptr;
    uint16_t managerValue = 0;
    uint16_t pitchWidth = 0;
    uint16_t pitchLength = 0;
    uint16_t fileValueA = 0;
    uint8_t fileByteB = 0;
    CPlayer* youth = nullptr;
    uint32_t youthCount = 0;
    CDynArray<uint32_t> loanedOut;
    int32_t leaguePositionAtStart = 0;
    uint32_t competition = 0xFFFF;
    uint32_t previousCompetition = 0xFFFF;
    uint32_t objective = 0;
    uint32_t humanManager = 0xFFFF;
    CTacticPosition tactic[11];
    char tacticName[25] = {};
    uint8_t tacticSettings[7] = {};
    // A human club's ground and its books of the 52 weeks; null for the others.
    std::unique_ptr<CStadium> stadium;
    std::unique_ptr<CFinanceWeek[]> weeklyBooks;
    float referenceMoney = 100000000.0f;
    float cash = 100000000.0f;
    int32_t ticketPrice = 1500;
    uint32_t sponsorBoardPrice = 150000;
    uint32_t objectiveBonus = 0;
    uint32_t matchIncentive = 0;
    std::array<float, 4> loanAmounts{};
    std::array<int32_t, 4> loanTerms{};
    uint32_t bidCount = 0;
    uint32_t bids[5] = {};
    CClubMessage* messages = nullptr;
    uint32_t weeksAtLoss = 0;
    uint32_t tvMatches = 0;
    uint32_t lastTvWeek = 0;
    int32_t markings[11] = {};
    int32_t defenceLine = 79;
    int32_t midfieldLine = 198;
    std::array<std::unique_ptr<CStaff>, kStaffCategories> staff;
    std::unique_ptr<CTransferScoutSearch> scoutSearch;
    std::unique_ptr<CYouthScoutSearch> youthScoutSearch;
    uint32_t matchDays = 0;
    uint32_t minutesPlayed = 0;
    uint16_t fileValueD = 0;
    uint16_t fileValueE = 0;
    uint32_t pendingFines[5] = {};
    uint32_t tvMoneyPerMatch = 0;
    uint32_t directorsWarning = 0;
    uint8_t lineUpPositions[11] = {};

private:
    // The squad's part of SettlePendingMoves.
    void SettleSquadMoves(int seasonStart, int processOffers);
    void MakeSquadInOrder() const;
    void CheckSquadInOrder() const;
    mutable std::vector<CPlayer*> squadInOrder_;
    mutable uint32_t squadInOrderEdits_ = 0;
    mutable bool squadInOrderKnown_ = false;

public:

    explicit CTeam(uint32_t id);
    ~CTeam() { Free(); }
    CTeam(const CTeam&) = delete;
    CTeam& operator=(const CTeam&) = delete;

    void Free();

    // The club's database file: level 0 in full, any other level names only.
    int Load(int level);
    int ParseFile(int level, CDataReader& reader);
    // The club's block of the saved game. Save: 0 when a write fell short or
    // the block could not be read back (the writer back where it began).
    // Load: level 0 in full, 9 the names only; 0 when the block is damaged
    // or cut short (the club empty, the cursor back at the block's start).
    // The players come back in the order they were saved.
    int SaveToGame(CDataWriter& writer) const;
    int LoadFromGame(int level, CDataReader& reader);

    CPlayer* GetPlayer(uint32_t n) const;
    CPlayer* FindPlayerBySquadNumber(uint32_t n) const;
    CPlayer* FindPlayerByChosenNumber(uint32_t n) const;
    uint32_t CountPlayersInPosition(int group) const;
    CPlayer* GetNthPlayerInPosition(int group, uint32_t n) const;
    uint32_t GetAverageLevel() const;
    // Sum of the overall ratings of the available players numbered below 12.
    uint32_t GetLineUpRating() const;
    // Players who count as non-EU in the competition being played: the whole
    // squad, and the available ones numbered below 12.
    uint32_t CountNonEuPlayers() const;
    uint32_t CountNonEuInLineUp() const;
    uint32_t HasUnavailableInLineUp() const;
    uint32_t HasAvailableReserve() const;
    uint32_t HasInjuredInLineUp() const;
    // 1 when a player numbered up to 11 is banned or sent off in the
    // competition being played (booked once still plays).
    uint32_t HasBannedInLineUp() const;
    uint32_t GetCapacity() const;

    // The human manager's name, else the manager named by the database.
    const char* GetManagerName() const;
    void SetTacticName(const char* text);
    char* GetTacticName() { return tacticName; }  // 25 bytes

    CStaff* GetStaff(uint32_t category) const;
    void SetStaff(uint32_t category, CStaff* member);
    void FreeStaff();
    // The club takes the search; the one it had goes.
    void SetScoutSearch(CTransferScoutSearch* search);
    void SetYouthScoutSearch(CYouthScoutSearch* search);
    void ClearScoutSearch() { SetScoutSearch(nullptr); }
    void ClearYouthScoutSearch() { SetYouthScoutSearch(nullptr); }

    void AddMessage(const char* text);
    void ClearMessages();

    // Puts a player at the head of the squad list.
    void PushSquadPlayer(CPlayer* player);
    // The squad in list order, made again on the first ask after the list
    // changed: walks that read every record find them all at once instead
    // of one link after another.
    const std::vector<CPlayer*>& SquadInOrder() const {
        if (!squadInOrderKnown_ || squadInOrderEdits_ != squadEdits) MakeSquadInOrder();
#ifndef NDEBUG
        CheckSquadInOrder();
#endif
        return squadInOrder_;
    }

    // ---- Match days, weeks and seasons (clubweek.cpp, seasonsteps.cpp)
    int HasHumanManager() const { return humanManager != 0xFFFF; }
    CManager* GetManager() const;  // the human manager's record, or null
    CManager* GetHumanManager() const { return GetManager(); }
    // Before and after the club's match (null: a match day without a record).
    void PrepareMatchDay(const class CMatch* match);
    void AfterMatchDay(const class CMatch* match);
    void BeginWeek();
    void EndWeek();
    int GetFormBonus(const CPlayer* player) const;
    int IsLeagueResultPoor(uint32_t n) const;
    int HasLeagueResultImproved(uint32_t k, uint32_t m) const;
    // The league's answers; 1 outside the leagues.
    int IsObjectiveMet() const;
    int IsObjectiveAcceptable() const;
    // Table position (0 first) in the club's league; 0 outside the leagues.
    int GetLeaguePosition() const;
    void SetUpNewGame();
    void StartSeason();
    void EndSeason();
    // One training injury at a match day; the victim, or null.
    CPlayer* MaybeTrainingInjury();
    // Books the facility fines of a promoted club at a home match of the
    // competition; answers the reason bits.
    uint32_t BookFacilityFines(uint32_t competitionId);
    void UpdateCompetition();
    void SetManagerIndex(uint32_t index);

    // --- Squad lists and player moves ------------------------------------
    void AddPlayer(CPlayer* player);
    CPlayer* RemovePlayer(uint32_t playerId);
    void AddYouthPlayer(CPlayer* player);
    CPlayer* GetYouthPlayer(uint32_t n) const;
    CPlayer* RemoveYouthPlayer(uint32_t playerId);
    void PromoteYouthPlayer(uint32_t playerId);
    void LoanOut(uint32_t playerId, uint32_t borrowingClub);
    void ReturnFromLoan(uint32_t playerId);
    void ReturnAllLoans();
    uint32_t CountOwnedPlayers() const;
    CPlayer* GetNthOwnedPlayer(uint32_t n) const;
    uint32_t CountOwnedPlayersInPosition(int group) const;
    CPlayer* GetNthOwnedPlayerInPosition(int group, uint32_t n) const;
    // The player is already out of his old list; his next contract is the one
    // agreed with this club. Answers the news item, or null.
    struct CNewsItem* SignPlayer(CPlayer* player);
    void RenewContract(CPlayer* player);
    void AssignShirtNumber(CPlayer* player);
    CPlayer* SackPlayer(uint32_t playerId);
    void UpdateMoraleOnSigning(const CPlayer* newPlayer);
    void AddOfferForPlayer(CPlayer* player, COffer* offer);
    void RemoveFromBidList(uint32_t playerId);
    int IsHuman() const { return HasHumanManager(); }

    // --- Offers and pending moves -----------------------------------------
    int IsOfferEnough(const CPlayer* player, const COffer* offer) const;
    float GetPlayerValue(const CPlayer* player) const;
    int IsCheapToLoan(const CPlayer* player) const;
    void SettlePendingMoves(int seasonStart, int processOffers);

    // --- Line-up ------------------------------------------------------------
    // For the match (its substitutes named; five without one).
    void PickLineUp(const class CMatch* match = nullptr);
    // During the match.
    void MakeInjurySubstitutions(class CMatch& match);
    CPlayer* FindBestForPosition(int position, int limit, int count) const;
    CPlayer* FindBestInGroup(int group) const;
    CPlayer* FindBestPlayerForPosition(int position) const;
    // Bit n set for each position n of 1..18 for which
    // FindBestPlayerForPosition finds somebody, in one walk of the squad.
    uint32_t PositionsWithPlayers() const;

    // --- Computer clubs' market ---------------------------------------------
    void TryBuyPlayer();
    void ConsiderSales();

    // --- Books, loans and grounds (finance.cpp, teamstaff.cpp) -------------
    // Week accessors take a week 0..51; they answer 0 without books.
    float GetWeekBalance(uint32_t w) const;
    float GetWeekLoanDebt(uint32_t w, uint32_t loan) const;
    float GetWeekLoanRepayment(uint32_t w, uint32_t loan) const;
    float GetWeekLoanInterest(uint32_t w, uint32_t loan) const;
    float GetWeekLoanReceived(uint32_t w, uint32_t loan) const;
    uint32_t GetWeekLoanWeeksLeft(uint32_t w, uint32_t loan) const;
    float GetWeekTransferFees(uint32_t w) const;
    float GetWeekCompensations(uint32_t w) const;
    float GetWeekSalesIncome(uint32_t w) const;
    float GetWeekPlayerWages(uint32_t w) const;
    float GetWeekWageRefunds(uint32_t w) const;
    float GetWeekBonuses(uint32_t w) const;
    float GetWeekIncentives(uint32_t w) const;
    float GetWeekInsurancePremiums(uint32_t w) const;
    float GetWeekHospitalCosts(uint32_t w) const;
    float GetWeekHospitalCover1(uint32_t w) const;
    float GetWeekHospitalCover2(uint32_t w) const;
    float GetWeekInsuranceCompensation(uint32_t w) const;
    float GetWeekStaffWages(uint32_t w) const;
    float GetWeekGroundWorks(uint32_t w, uint32_t slot) const;  // slot 0..3
    float GetWeekGroundWorks1(uint32_t w) const { return GetWeekGroundWorks(w, 0); }
    float GetWeekGroundWorks2(uint32_t w) const { return GetWeekGroundWorks(w, 1); }
    float GetWeekGroundWorks3(uint32_t w) const { return GetWeekGroundWorks(w, 2); }
    float GetWeekGroundWorks4(uint32_t w) const { return GetWeekGroundWorks(w, 3); }
    float GetWeekFines(uint32_t w) const;
    uint32_t GetWeekCount(uint32_t w, uint32_t which) const;  // CFinanceWeek::Count
    uint32_t GetWeekTransferCount(uint32_t w) const { return GetWeekCount(w, 0); }
    uint32_t GetWeekCompensationCount(uint32_t w) const { return GetWeekCount(w, 1); }
    uint32_t GetWeekSaleCount(uint32_t w) const { return GetWeekCount(w, 2); }
    uint32_t GetWeekWageCount(uint32_t w) const { return GetWeekCount(w, 3); }
    uint32_t GetWeekIncentiveCount(uint32_t w) const { return GetWeekCount(w, 6); }
    uint32_t GetWeekInsuredCount(uint32_t w) const { return GetWeekCount(w, 7); }
    uint32_t GetWeekStaffCount(uint32_t w) const { return GetWeekCount(w, 8); }
    uint32_t GetWeekFineCount(uint32_t w) const { return GetWeekCount(w, 9); }
    uint32_t GetWeekInsuranceClaimCount(uint32_t w) const { return GetWeekCount(w, 10); }
    uint32_t GetWeekTransferPlayer(uint32_t w) const;
    uint32_t GetWeekCompensationPlayer(uint32_t w) const;
    uint32_t GetWeekSalePlayer(uint32_t w) const;
    uint32_t GetWeekIncentiveHomeTeam(uint32_t w) const;
    uint32_t GetWeekIncentiveAwayTeam(uint32_t w) const;
    uint32_t GetWeekFineReason(uint32_t w) const;
    uint32_t GetWeekInsuranceClaimPlayer(uint32_t w) const;
    uint32_t GetWeekHomeMatchCount(uint32_t w, uint32_t comp) const;
    uint32_t GetWeekMatchHomeTeam(uint32_t w, uint32_t comp) const;
    uint32_t GetWeekMatchAwayTeam(uint32_t w, uint32_t comp) const;
    float GetWeekTicketIncome(uint32_t w, uint32_t comp) const;
    float GetWeekPublicityIncome(uint32_t w, uint32_t comp) const;
    float GetWeekTvIncome(uint32_t w, uint32_t comp) const;
    float GetWeekSalesIncomeA(uint32_t w, uint32_t comp) const;  // cafes
    float GetWeekSalesIncomeB(uint32_t w, uint32_t comp) const;  // club shop
    CDate GetWeekDate(uint32_t w) const;

    float GetWeekLoanPaymentsTotal(uint32_t w) const;
    float GetWeekLoansReceivedTotal(uint32_t w) const;
    float GetWeekGroundWorksTotal(uint32_t w) const;
    float GetWeekTicketIncomeTotal(uint32_t w) const;
    float GetWeekPublicityIncomeTotal(uint32_t w) const;
    float GetWeekSalesIncomeATotal(uint32_t w) const;
    float GetWeekSalesIncomeBTotal(uint32_t w) const;
    float GetWeekTvIncomeTotal(uint32_t w) const;     // all but the European cups
    float GetWeekEuropeanTvIncome(uint32_t w) const;  // competitions 7, 8 and 9
    float GetWeekIncomeTotal(uint32_t w) const;
    float GetWeekExpensesTotal(uint32_t w) const;
    float GetLoanAmount(uint32_t loan) const;
    int32_t GetLoanTerm(uint32_t loan) const;

    // Setters on the current week; nothing without books.
    void SetWeekBalance(float v);  // the cash too
    void SetWeekLoanDebt(uint32_t loan, float v);
    void SetWeekLoanWeeksLeft(uint32_t loan, uint32_t weeks);
    void SetWeekGroundWorks(uint32_t slot, float v);  // replaces
    void SetWeekGroundWorks1(float v) { SetWeekGroundWorks(0, v); }
    void SetWeekGroundWorks2(float v) { SetWeekGroundWorks(1, v); }
    void SetWeekGroundWorks3(float v) { SetWeekGroundWorks(2, v); }
    void SetWeekGroundWorks4(float v) { SetWeekGroundWorks(3, v); }
    void SetWeekTransferPlayer(uint32_t id);
    void SetWeekCompensationPlayer(uint32_t id);
    void SetWeekSalePlayer(uint32_t id);
    void SetWeekIncentiveHomeTeam(uint32_t id);
    void SetWeekIncentiveAwayTeam(uint32_t id);
    void SetWeekFineReason(uint32_t reason);  // adds a bit; 0 clears
    void SetWeekInsuranceClaimPlayer(uint32_t id);
    void SetWeekMatchHomeTeam(uint32_t comp, uint32_t id);
    void SetWeekMatchAwayTeam(uint32_t comp, uint32_t id);
    void SetWeekPublicityIncome(uint32_t comp, float v);  // replaces
    void SetWeekDate(const CDate& date);

    // Bookings: the current week's category (when there are books) and the cash.
    void AddToBalance(float amount);
    void PayLoanRepayment(uint32_t loan, float amount);
    void PayLoanInterest(uint32_t loan, float amount);
    void PayTransferFee(float amount);
    void PayCompensation(float amount);
    void AddSaleIncome(float amount);
    void PayWages(float amount);
    void AddWageRefund(float amount);
    void PayBonus(float amount);
    void PayIncentive(float amount);
    void PayInsurancePremium(float amount);
    void PayHospitalCosts(float amount);
    void AddHospitalCover1(float amount);
    void AddHospitalCover2(float amount);
    void AddInsuranceCompensation(float amount);
    void PayStaffWages(float amount);
    void PayFine(float amount, uint32_t reason = 0);
    void AddTicketIncome(uint32_t comp, float amount);
    void AddPublicityIncome(uint32_t comp, float amount);
    void AddTvIncome(uint32_t comp, float amount);
    void AddSalesIncomeA(uint32_t comp, float amount);
    void AddSalesIncomeB(uint32_t comp, float amount);

    // Loans 0..3 of a human club. A loan needs a term of at least one week
    // and a free slot; 0 when refused.
    int TakeLoan(uint32_t loan, float amount, uint32_t weeks);
    void RepayLoan(uint32_t loan);
    int SetLoanTerm(uint32_t loan, uint32_t weeks);

    // Sunday: opens the week's record and carries the loans.
    void UpdateWeeklyFinances();
    // Saturday: loans, works, pitch, groundsman, stadium, staff and players.
    void BookWeek();
    // After the human manager index changed.
    void SetUpManagement();
    double GetSeasonBonus(const CSeasonRecord& record) const { return CalcSeasonBonus(record); }
    // The money parts of a new game's set-up and of the season's start and end.
    void SetUpNewGameFinances();
    void StartSeasonFinances();
    void EndSeasonFinances(const CSeasonRecord& record);
    // Sells the season's advertising boards for the stadium's offer.
    void SellBoards();
    int GetLeagueMatchesPlayed() const;

    // Staff.
    int GetCoachesEffect() const;
    int GetCoachEffect(uint32_t trainingCode) const;
    int GetYouthManagerEffect() const;
    uint32_t CountPlayersInTraining() const;
    uint32_t CountPlayersTraining(uint32_t code) const;
    uint32_t CountYouthsInTraining() const;
    void DismissStaff(uint32_t category);
};

// A club of the world list, loaded as far as callers need.
class CTeamHandle {
public:
    enum : uint32_t { kNotLoaded = 255, kNamesOnly = 9, kFull = 0 };

    uint32_t level = kNotLoaded;
    uint32_t teamId = 0;
    char* name = nullptr;
    char* stadiumName = nullptr;
    CTeam* team = nullptr;
    CSurface* smallCrest = nullptr;
    CSurface* tinyCrest = nullptr;
    CSurface* smallestCrest = nullptr;

    explicit CTeamHandle(uint32_t id) : teamId(id) {}
    ~CTeamHandle() { SetLevel(kNotLoaded); }
    CTeamHandle(const CTeamHandle&) = delete;
    CTeamHandle& operator=(const CTeamHandle&) = delete;

    int Load(uint32_t wanted);
    // The saved game's block: Save loads the club in full first; Load reads
    // it at the level (a failure leaves the handle unloaded).
    int SaveToGame(CDataWriter& writer);
    int LoadFromGame(uint32_t wanted, CDataReader& reader);
    void SetLevel(uint32_t wanted);
    void Unload() { SetLevel(kNotLoaded); }

    const char* GetName();
    const char* GetStadiumName();
    CTeam* GetTeam();

    // Crests in three sizes, loaded on first use and kept until FreeCrests.
    CSurface* GetSmallCrest();
    CSurface* GetTinyCrest();
    CSurface* GetSmallestCrest();
    // A new surface holding "<folder><team code>.bmp", else team 9902's crest
    // of the folder, else empty. Owned by the caller.
    CSurface* LoadCrest(const char* folder);
    void FreeCrests();
};

// Crest folders of the three sizes.
inline constexpr const char* kSmallCrestFolder = "DBDAT\\MINIESC\\";
inline constexpr const char* kTinyCrestFolder = "DBDAT\\NANOESC\\";
inline constexpr const char* kSmallestCrestFolder = "DBDAT\\RIDIESC\\";
// The crest shown for a club that has none of its own.
inline constexpr uint32_t kDefaultCrestTeam = 9902;

char* FormatTeamCode(uint32_t teamId, char* buffer);      // "eq96%04u", at least 16 bytes
char* FormatTeamFilePath(uint32_t teamId, char* buffer);  // at least 40 bytes
const char* ClubArticle(int capital, int needed);

// 1 when b is a or one of a's three alternate positions (positions 1..18).
int IsPositionCompatible(int a, int b);
// The market is closed after 20 March and before 30 June.
int IsTransferWindowOpen(const CDate& date);
