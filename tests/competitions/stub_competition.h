/*
 * Gives the tests a competition with no clubs, matches or results, and a variant that has match
 * days. The id is the only state of the base class: the names and the record's key are looked up
 * from it on each call, and swapping in and out passes the object and its id to the statefile
 * functions. The group queries forward to the plain team queries, so a derived class changes
 * several answers by overriding one. The variant keeps one club and a list of days, and answers
 * its date questions from them.
 */
#pragma once
// A competition that holds only its id and gives the interface's plain
// answers: a stand-in the tests put into the registry or derive from to
// watch what the callers ask. Its record is its key and guard.
#include <algorithm>
#include <vector>

#include "competitions/competition.h"
#include "competitions/statefile.h"
#include "frame/fields.h"

class CStubCompetition : public CCompetition {
public:
    // The id is narrowed to 16 bits here and in SetId, so it has to fit int16_t to come back
    // unchanged.
    explicit CStubCompetition(int id) : id_(int16_t(id)) {}

    int IsMatchDay(const CDate&) override { return 0; }
    char* GetName(char* buffer, size_t size) override { return CopyName(GetName(), buffer, size); }
    const char* GetName() override { return GetCompetitionInfo(id_).name; }
    char* GetShortName(char* buffer, size_t size) override { return CopyName(GetShortName(), buffer, size); }
    const char* GetShortName() override { return GetCompetitionInfo(id_).shortName; }
    int SwapOut() override { return statefile::Write(*this, id_) ? 1 : 0; }
    // The key is looked up from the current id while writing, so a SetId before Save changes the
    // key in the record. Load must run under the same id to look up that key again.
    int Save(CDataWriter& w) override {
        return WriteWithOrRewind(w, [this](CFieldWriter& v) { v.Key(GetCompetitionInfo(id_).key); });
    }
    int Load(CDataReader& r) override {
        return ReadWith(r, [this](CFieldReader& v) { v.Key(GetCompetitionInfo(id_).key); });
    }
    int SetId(int id) override {
        const int old = id_;
        id_ = int16_t(id);
        return old;
    }
    int FindMatch(CMatch**, const CDate&, int, char*, size_t) override { return 0; }
    int PlaysOn(const CDate&, int) override { return 0; }
    int GetNumTeams() override { return 0; }
    int GetTeam(int) override { return 0; }
    int HasTeam(int) override { return 0; }
    int GetNumGroups() override { return 1; }
    // The whole competition counts as group 0, and any other group is empty. The calls are
    // virtual: a derived class that returns 20 from GetNumTeams gets 20 here for group 0 without
    // overriding this too.
    int GetNumTeamsInGroup(int group) override { return group == 0 ? GetNumTeams() : 0; }
    int GetTeamInGroup(int group, int index) override { return group == 0 ? GetTeam(index) : 0; }
    int IsTeamInGroup(int group, int team) override { return group == 0 ? HasTeam(team) : 0; }
    const char* GetObjectiveName(int) override { return nullptr; }
    int IsNonEUCountry(int) override { return 0; }
    int SwapIn() override { return statefile::Read(*this, id_, [](CStubCompetition&) {}); }
    int ProcessDay(const CDate&) override { return 0; }
    int GetWinner() override { return 0; }
    int GetRunnerUp() override { return 0; }
    // Overwrites the caller's date with a default one and returns the same pointer, so out must
    // point to a real CDate.
    CDate* GetFirstDate(CDate* out) override { return &(*out = CDate()); }
    CDate* GetLastDate(CDate* out) override { return &(*out = CDate()); }
    // No position is -1 here, not the 0 that the other counts return.
    int GetFinalPosition(int) override { return -1; }
    const char* GetPositionName(int) override { return nullptr; }
    int GetPlayed(int) override { return 0; }
    int GetWon(int) override { return 0; }
    int GetDrawn(int) override { return 0; }
    int GetLost(int) override { return 0; }
    int GetGoalsFor(int) override { return 0; }
    int GetGoalsAgainst(int) override { return 0; }
    void OnPlayerBooked(CPlayer*) override {}
    void OnSecondBooking(CPlayer*) override {}
    void OnPlayerSentOff(CPlayer*) override {}
    void AddDisciplinaryPoints(CPlayer*, int, int) override {}

private:
    int16_t id_;
};

// A competition in which one club (every club for 0) plays on the given days.
class CBusyCompetition : public CStubCompetition {
public:
    CBusyCompetition(int id, int team, std::vector<CDate> days) : CStubCompetition(id), team_(team), days_(days) {}
    // A day listed twice still gives 1, though GetNumDates counts both entries.
    int IsMatchDay(const CDate& date) override { return std::count(days_.begin(), days_.end(), date) > 0; }
    // With team_ 5, only a query for team 5 on a listed day gives 1; with team_ 0 the team asked
    // about does not matter.
    int PlaysOn(const CDate& date, int team) override { return (team_ == 0 || team == team_) && IsMatchDay(date); }
    int GetNumDates() override { return int(days_.size()); }
    // Points into days_ itself, so a write through it changes the match days, and the pointer must
    // not outlive this object. An index outside the list gives null.
    CDate* GetDate(int index) override { return index >= 0 && index < GetNumDates() ? &days_[size_t(index)] : nullptr; }

private:
    int team_;
    std::vector<CDate> days_;
};
