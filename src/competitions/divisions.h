#pragma once
#include <memory>

#include "competitions/division.h"
#include "competitions/division_zones.h"

// The four league divisions of the registry, ids 0 to 3, each starting from
// its built-in first season.
class CLeagueDivisionBase : public CDivision {
public:
    using CDivision::CDivision;
    char* GetName(char* buffer, size_t size) override { return CopyName(GetName(), buffer, size); }
    const char* GetName() override { return GetCompetitionInfo(id).name; }
    char* GetShortName(char* buffer, size_t size) override { return CopyName(GetShortName(), buffer, size); }
    const char* GetShortName() override { return GetCompetitionInfo(id).shortName; }
    int SwapOut() override { return SwapOutDivision(); }
    int SwapIn() override { return SwapInDivision(); }
    int Save(CDataWriter& w) override;
    int Load(CDataReader& r) override;
    const char* GetObjectiveName(int objective) override;
    const char* GetPositionName(int position) override { return DivisionPositionName(position, teamCount ? teamCount : 24); }

protected:
    // The division's own fields after the base block.
    virtual void OwnFields(CFieldReader&) {}
    virtual void OwnFields(CFieldWriter&) const {}
};

class CGaldernLeague : public CLeagueDivisionBase {
public:
    CGaldernLeague();
    ~CGaldernLeague() override;
    int GetObjectiveForRating(int rating) override;
    int IsObjectiveMet(int team) override;
    int IsObjectiveAcceptable(int team) override;
    char* GetRoundName(int group, const CDate& date, char* buffer, size_t size) override;
    int FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) override;
    int PlaysOn(const CDate& date, int team) override;
    int ProcessDay(const CDate& date) override;
    CDate* GetFirstDate(CDate* out) override;
    CDate* GetLastDate(CDate* out) override;
    int IsSeasonDecided() override;
    int AllocateSeason(int reset) override;

    int GetEuropeanCupEntrant1() const { return europeanCup[0]; }
    int GetEuropeanCupEntrant2() const { return europeanCup[1]; }
    int GetCupWinnersCupEntrant() const { return cupWinnersCup; }
    int GetUEFACupEntrant(int i) const { return i >= 0 && i < 4 ? uefaCup[i] : 0; }

    // The end-of-season steps; each answers 1 on a day it plays a match.
    int DecideChampion(const CDate& date);
    int FillEuropeanCupPlaces();
    int FillCupWinnersCupPlace(const CDate& date);
    int FillUEFACupPlaces(const CDate& date);
    int DecideRelegation(const CDate& date);

    int16_t europeanCup[2] = {};
    int16_t cupWinnersCup = 0;
    int32_t cupWinnersCupDecided = 0;
    int16_t uefaCup[4] = {};
    int16_t relegated[3] = {};
    int32_t titlePending = 0;
    std::unique_ptr<CMatch> titleDecider;
    CDate titleDeciderDate;
    int32_t relegationPending = 0;
    std::unique_ptr<CMatch> relegationDecider;
    CDate relegationDeciderDate;

protected:
    void OwnFields(CFieldReader& v) override;
    void OwnFields(CFieldWriter& v) const override;

private:
    template <class V, class Self> static void OwnFieldsOf(V& v, Self& d);
    // Plays the pending match of a slot when it is dated today: 1 and the
    // winner and loser when it was played.
    int PlayPending(int32_t& pending, std::unique_ptr<CMatch>& match, const CDate& matchDate, const CDate& date,
                    int* winner, int* loser);
    bool HoldsEuropeanPlace(int team) const;
    int IsRelegatedTeam(int team) const;
};

// A division whose season ends in promotion places, play-offs and
// relegation deciders: the First, Second and Third Divisions. The slots are
// shared; each division names its own places through Zones().
class CPlayoffDivision : public CLeagueDivisionBase {
public:
    ~CPlayoffDivision() override;
    int AllocateSeason(int reset) override;
    char* GetRoundName(int group, const CDate& date, char* buffer, size_t size) override;
    int FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) override;
    int PlaysOn(const CDate& date, int team) override;
    CDate* GetFirstDate(CDate* out) override;
    CDate* GetLastDate(CDate* out) override;
    int IsSeasonDecided() override;
    int GetPlayoffState() { return Zones().GetPlayoffState(); }
    int ProcessDay(const CDate& date) override;
    int DecidePromotionPlaces(const CDate& date) { return Zones().DecidePromotionPlaces(date); }
    int DecideRelegation(const CDate& date) { return Zones().DecideRelegation(date); }
    int ProcessPlayoffs(const CDate& date) { return Zones().ProcessPlayoffs(date); }
    virtual CDivisionZones Zones() = 0;

    int16_t playoffTeams[4] = {};
    int32_t promotionPending = 0;
    std::unique_ptr<CMatch> promotionDecider;
    CDate promotionDeciderDate;
    int32_t relegationPending = 0;
    std::unique_ptr<CMatch> relegationDecider;
    CDate relegationDeciderDate;
    int32_t playoffsSetUp = 0;
    CDynArray<CMatch> firstLegs;
    CDynArray<CMatch> finalMatch;
    CDynArray<CMatch> secondLegs;
    CDate firstLegDate, finalDate, secondLegDate;

protected:
    using CLeagueDivisionBase::CLeagueDivisionBase;
    void OwnFields(CFieldReader& v) override { Zones().Fields(v); }
    void OwnFields(CFieldWriter& v) const override { const_cast<CPlayoffDivision*>(this)->Zones().Fields(v); }
    // The zones over the shared slots; the caller adds its own places.
    CDivisionZones SharedZones(bool withRelegation);
};

class CFirstDivision : public CPlayoffDivision {
public:
    CFirstDivision();
    int GetObjectiveForRating(int rating) override;
    int IsObjectiveMet(int team) override;
    int IsObjectiveAcceptable(int team) override;
    CDivisionZones Zones() override;

    int16_t first = 0, second = 0, playoffWinner = 0;
    int16_t relegated[3] = {};
};

// The Second and Third Divisions: the First Division's season end with
// their own places (promoted first, then the play-off clubs, then the
// relegated).
class CLowerDivision : public CPlayoffDivision {
public:
    CLowerDivision(int id, int directCount, int relegatedCount);
    int IsObjectiveMet(int team) override;
    int IsObjectiveAcceptable(int team) override;
    CDivisionZones Zones() override;

    const int directCount;
    const int relegatedCount;
    int16_t promoted[4] = {};      // direct places, then the play-off winner
    int16_t relegated[4] = {};
};

class CSecondDivision : public CLowerDivision {
public:
    CSecondDivision();
    int GetObjectiveForRating(int rating) override;
};

class CThirdDivision : public CLowerDivision {
public:
    CThirdDivision();
    int GetObjectiveForRating(int rating) override;
};
