#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "competitions/links.h"
#include "core/dynarray.h"

// Table calculator over clubs and played match records; built, filled once,
// asked and thrown away. It never changes the matches, and the matches do not
// change while it is asked: the listed clubs' counts are taken over all of
// them on the first ask after SetData.
class CStandings {
public:
    CStandings(uint16_t clubs, uint16_t matches);
    virtual ~CStandings() = default;
    CStandings(const CStandings&) = delete;
    CStandings& operator=(const CStandings&) = delete;

    virtual int GetOrder(int16_t* out);
    virtual int IsBetter(int a, int b);

    int SetData(const int16_t* clubIds, const uint16_t* keys, CMatch* const* matches);

    int16_t GetPoints(int club) const;
    int GetGoalsFor(int club) const;
    int GetGoalsAgainst(int club) const;
    int GetGoalDifference(int club) const { return GetGoalsFor(club) - GetGoalsAgainst(club); }
    int GetAwayGoals(int club) const;
    int GetGoalsScoredAgainst(int a, int b) const;
    int GetGoalsConcededAgainst(int a, int b) const;
    int GetPlayed(int club) const;
    int GetWon(int club) const;
    int GetDrawn(int club) const;
    int GetLost(int club) const;
    int FindTeamIndex(int club) const;

    uint16_t numClubs;
    uint16_t numMatches;
    int32_t filled = 0;
    CDynArray<CMatch*> matchPtrs;
    CDynArray<int16_t> clubIds;
    CDynArray<uint16_t> keys;
    int16_t winPoints = 3, drawPoints = 1, lossPoints = 0;
    int16_t h2hWinPoints = 3, h2hDrawPoints = 1, h2hLossPoints = 0;

protected:
    // Fills won, drawn, lost, goals for and against of the club.
    void Count(int club, int& won, int& drawn, int& lost, int& gf, int& ga) const;
    // An ordering asks of every club: their counts are taken in one pass.
    void CountAll() const;
    mutable bool counted_ = false;

private:
    struct CTally {
        int won = 0, drawn = 0, lost = 0, gf = 0, ga = 0;
    };
    // A club not listed, or asked before any ordering, is counted by a pass of its own.
    void CountOne(int club, CTally& t) const;
    // The listed clubs by id (id, first index of it), sorted by id; their tallies by index.
    mutable std::vector<std::pair<int16_t, int>> byId_;
    mutable std::vector<CTally> tallies_;
};

// Group tables: points, goal difference, goals, away goals, key.
class CGroupTable : public CStandings {
public:
    using CStandings::CStandings;
    int IsBetter(int a, int b) override;
};

// League tables: points, goal difference, goals, file value A, name.
class CLeagueTable : public CStandings {
public:
    using CStandings::CStandings;
    int GetOrder(int16_t* out) override;
    // Non-zero when a ranks above b; -1 for either points means compute them.
    virtual int CompareTieBreak(int a, int b, int pointsA, int pointsB);
    // 1 a ahead, 2 b ahead, 0 level.
    virtual int ComparePoints(int a, int b, int pointsA, int pointsB);
    virtual int CompareHeadToHead(int a, int b);
};

// Upper case of a game text byte (Windows-1252 letters).
unsigned char UpperCaseByte(unsigned char c);
// Byte order of two upper-cased names: <0, 0, >0.
int CompareUpperNames(const char* a, const char* b);
