#pragma once
// The end of a league season in the three lower divisions: the boundary
// deciding matches, the two-legged play-offs with their final, and the
// relegated places. Each division hands over its own fields and rules.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "competitions/division.h"

constexpr uint16_t kNeutralGround = 9956;

struct CDivisionZones {
    CDivision* division = nullptr;
    // Direct promotion places in order (2 or 3), then the play-off winner.
    int directCount = 2;
    int16_t* direct[3] = {};
    int16_t* playoffWinner = nullptr;
    int16_t* playoffTeams = nullptr;   // 4
    int relegatedCount = 0;            // 0, 3 or 4
    int16_t* relegated = nullptr;      // the first is the boundary club
    int32_t* promotionPending = nullptr;
    std::unique_ptr<CMatch>* promotionDecider = nullptr;
    CDate* promotionDeciderDate = nullptr;
    int32_t* relegationPending = nullptr;   // null: no relegation
    std::unique_ptr<CMatch>* relegationDecider = nullptr;
    CDate* relegationDeciderDate = nullptr;
    int32_t* playoffsSetUp = nullptr;
    CDynArray<CMatch>* firstLegs = nullptr;
    CDynArray<CMatch>* finalMatch = nullptr;
    CDynArray<CMatch>* secondLegs = nullptr;
    CDate* firstLegDate = nullptr;
    CDate* finalDate = nullptr;
    CDate* secondLegDate = nullptr;
    const char* deciderName = "Qualifier";
    int aggregateRule = 0;          // every play-off match carries the aggregate flag
    int32_t tableSelector = 0x20000;

    int DecidePromotionPlaces(const CDate& date);
    int ProcessPlayoffs(const CDate& date);
    int DecideRelegation(const CDate& date);

    // The date queries of the extra matches.
    char* GetRoundName(const CDate& date, char* buffer, size_t size);
    int FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size);
    // The decider or play-off match of the club on the day, leaving the league's.
    int FindZoneMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size);
    int PlaysOn(const CDate& date, int team);
    void WidenDates(CDate* out, bool latest);
    int GetPlayoffState() const;
    // All promotion places (direct and play-off winner) filled.
    bool PromotionDecided() const;
    bool RelegationDecided() const;
    int IsPromoted(int team) const;
    int IsRelegated(int team) const;

    // The state record's fields after the division block.
    void Fields(CFieldReader& v);
    void Fields(CFieldWriter& v);
};

// The final table over every league match: false when the season's lists do
// not add up. order gets GetNumTeams ids, first place first.
bool BuildFinalTable(CDivision& d, int16_t* order, class CLeagueTable** tableOut = nullptr);
// Two clubs level on every criterion of the league table.
bool AreLevel(CDivision& d, int a, int b);
// The first Wednesday or Saturday from start on which none of the clubs plays
// in any competition, that day or the next.
CDate FindFreeMatchDate(CDate start, const int* teams, int count);
// A deciding match or final at the neutral ground that must have a winner.
std::unique_ptr<CMatch> NewDecidingMatch(int home, int away);
// Empties a deciding-match slot: no match, nothing pending.
inline void ClearDecider(int32_t& pending, std::unique_ptr<CMatch>& match) {
    match.reset();
    pending = 0;
}
// Winner of a played match by the match record's rule: 1 home, else away.
int WinnerTeam(const CMatch& m);
// The league tables screen over the division, after the play-offs are drawn.
void ShowLeagueTables(int32_t selector);
// A deciding-match slot in a division record: a flag, then the match and its
// date. The flag is only written as set with a match behind it, so the
// record always reads back; loading replaces the slot's match.
template <class V, class P, class M, class D>
void DeciderFields(V& v, P& pending, M& match, D& date) {
    uint8_t with = pending && match ? 1 : 0;
    v.U8(with);
    if constexpr (V::kReading) {
        if (v.Failed()) return;
        pending = with == 1;
        match.reset(pending ? new CMatch() : nullptr);
        if (!pending) return;
    }
    if (!with || !match) return;
    v.Record(*match);
    DateField(v, date, CDateNeed::kDateOrEmpty, "the date of a deciding match");
}
