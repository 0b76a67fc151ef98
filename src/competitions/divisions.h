#pragma once
#include "competitions/division.h"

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
    virtual int SaveOwn(CDataWriter&) { return 1; }
    virtual int LoadOwn(CDataReader&) { return 1; }
};

class CGaldernLeague : public CLeagueDivisionBase {
public:
    CGaldernLeague();
    int GetObjectiveForRating(int rating) override;
};

class CFirstDivision : public CLeagueDivisionBase {
public:
    CFirstDivision();
    ~CFirstDivision() override;
    int GetObjectiveForRating(int rating) override;
    int IsObjectiveMet(int team) override;
    int IsObjectiveAcceptable(int team) override;
    int IsSeasonDecided() override;
    int AllocateSeason(int reset) override;
    int GetPlayoffState();

    int16_t first = 0, second = 0, playoffWinner = 0;
    int16_t playoffTeams[4] = {};
    int16_t relegated[3] = {};
    int32_t promotionPending = 0;
    CMatch* promotionDecider = nullptr;
    CDate promotionDeciderDate;
    int32_t relegationPending = 0;
    CMatch* relegationDecider = nullptr;
    CDate relegationDeciderDate;
    int32_t playoffsSetUp = 0;
    CDynArray<CMatch> firstLegs;
    CDynArray<CMatch> finalMatch;
    CDynArray<CMatch> secondLegs;
    CDate firstLegDate, finalDate, secondLegDate;

protected:
    int SaveOwn(CDataWriter& w) override;
    int LoadOwn(CDataReader& r) override;

private:
    int IsPromoted(int team) const;
    int IsRelegated(int team) const;
    void DestroyDeciders();
};

class CSecondDivision : public CLeagueDivisionBase {
public:
    CSecondDivision();
    int GetObjectiveForRating(int rating) override;
};

class CThirdDivision : public CLeagueDivisionBase {
public:
    CThirdDivision();
    int GetObjectiveForRating(int rating) override;
};
