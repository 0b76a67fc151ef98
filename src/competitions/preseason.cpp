// The preseason friendlies: their booking on the managers' screens, their
// matches on the four dates, the competition's answers and its state record.
#include "competitions/preseason.h"

#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "competitions/match_link.h"
#include "competitions/statefile.h"
#include "frame/fields.h"
#include "frame/screen_seam.h"

namespace {
const CDate kFirstSeasonDates[CPreseason::kDates] = {CDate(1, 8, 1997), CDate(4, 8, 1997), CDate(6, 8, 1997),
                                                    CDate(8, 8, 1997)};
constexpr uint32_t kFriendlyFlag = 0x4000;
// Fewer bytes than any match record takes: a bound on what a count can promise.
constexpr uint64_t kLeastMatchBytes = 64;
}  // namespace

static_assert(std::is_move_assignable_v<CPreseason>, "a loaded record replaces the preseason whole");

CPreseason::CPreseason(int competitionId) : id(int16_t(competitionId)) { SetUpFirstSeason(competitionId); }

void CPreseason::SetUpFirstSeason(int competitionId) {
    id = int16_t(competitionId);
    for (int j = 0; j < kDates; ++j) dates[j] = kFirstSeasonDates[j];
    managerCount = 0;
    ResetArrays(1);
}

int CPreseason::ResetArrays(int releaseOnly) {
    clubs.Free();
    matches.Free();
    arranged.Free();
    arrays_ = false;
    if (releaseOnly) return 1;
    const int n = managerCount > 0 ? managerCount : 0;
    try {
        clubs.InitItems(n);
        matches.InitItems(n * kDates);
        arranged.InitItems(n * kDates);
    } catch (const std::bad_alloc&) {
        ResetArrays(1);
        throw CGFXException("", CGFXException::kOutOfMemory);
    }
    arrays_ = true;
    return 1;
}

void CPreseason::ClearFriendlies() {
    managerCount = 0;
    ResetArrays(1);
}

bool CPreseason::IsArranged(int i, int j) const {
    const int k = i * kDates + j;
    return arrays_ && i >= 0 && i < managerCount && j >= 0 && j < kDates && k < arranged.count && arranged.data[k];
}

CMatch* CPreseason::Friendly(int i, int j) {
    const int k = i * kDates + j;
    return arrays_ && i >= 0 && i < managerCount && j >= 0 && j < kDates && k < matches.count ? &matches.data[k]
                                                                                               : nullptr;
}

// ---------------------------------------------------------------- the day

void CPreseason::Arrange() {
    managerCount = complink::HumanManagerCount();
    ResetArrays(0);
    for (int i = 0; i < managerCount; ++i) {
        const int club = complink::HumanManagerClub(i);
        clubs.data[i] = int16_t(club);
        // What the managers before him booked, opponent and date.
        std::vector<uint16_t> opponents;
        std::vector<CDate> bookedDates;
        try {
            for (int k = 0; k < i; ++k)
                for (int j = 0; j < kDates; ++j) {
                    if (!IsArranged(k, j)) continue;
                    const CMatch& m = *Friendly(k, j);
                    const int own = complink::HumanManagerClub(k);
                    opponents.push_back(m.homeTeamId == own ? m.awayTeamId : m.homeTeamId);
                    bookedDates.push_back(dates[j]);
                }
        } catch (const std::bad_alloc&) {
            throw CGFXException("", CGFXException::kOutOfMemory);
        }
        CPreseasonPage page;
        page.managerIndex = i;
        page.count = int(opponents.size());
        page.opponents = opponents.data();
        page.dates = bookedDates.data();
        for (int j = 0; j < kDates; ++j) page.friendlyDates[j] = dates[j];
        // A screen that cannot open books nothing for him.
        if (RunScreen(kPagePreseason, &page, kNoScreen) == kNoScreen) continue;
        for (int j = 0; j < kDates; ++j) {
            const uint16_t opponent = page.opponentId[j], venue = page.venueId[j];
            if (!opponent || !venue) continue;
            CMatch& m = matches.data[i * kDates + j];
            m = CMatch();
            // At the opponent's ground he is the home club.
            const bool away = venue == opponent;
            m.homeTeamId = away ? opponent : uint16_t(club);
            m.awayTeamId = away ? uint16_t(club) : opponent;
            m.played = 0;
            m.venueTeamId = venue;
            arranged.data[i * kDates + j] = 1;
        }
    }
}

int CPreseason::ProcessDay(const CDate& date) {
    if (managerCount == 0) Arrange();
    int played = 0;
    for (int j = 0; j < kDates; ++j) {
        if (!(date == dates[j])) continue;
        for (int k = 0; k < managerCount; ++k) {
            CMatch* m = Friendly(k, j);
            if (!IsArranged(k, j) || !m || m->played) continue;
            ::SetUpMatch(*m, *this, id, j == kDates - 1 ? 90 : 75, -1, -1, -1);
            currentHomeTeamId = m->homeTeamId;
            currentAwayTeamId = m->awayTeamId;
            lastFriendly = j == kDates - 1 ? 1 : 0;
            // A friendly adds nothing to the players' season figures.
            PlayMatch(*m, *this, id, kFriendlyFlag, 0);
            played = 1;
        }
    }
    return played;
}

// ---------------------------------------------------------------- queries

int CPreseason::IsMatchDay(const CDate& date) {
    for (const CDate& d : dates)
        if (d == date) return 1;
    return 0;
}

char* CPreseason::GetGroupName(int group, char* buffer, size_t size) {
    if (group != 0 || size == 0) return nullptr;
    return GetName(buffer, size);
}

char* CPreseason::GetRoundName(int round, const CDate& date, char* buffer, size_t size) {
    if (!arrays_ || round != 0 || !IsMatchDay(date)) return nullptr;
    return CopyName("Preparation", buffer, size);
}

int CPreseason::SetId(int newId) {
    const int old = id;
    id = int16_t(newId);
    return old;
}

CMatch* CPreseason::Find(const CDate& date, int team) {
    if (!arrays_ || !team) return nullptr;
    for (int j = 0; j < kDates; ++j) {
        if (!(date == dates[j])) continue;
        for (int k = 0; k < managerCount; ++k) {
            CMatch* m = Friendly(k, j);
            if (IsArranged(k, j) && m && (m->homeTeamId == team || m->awayTeamId == team)) return m;
        }
    }
    return nullptr;
}

int CPreseason::FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) {
    CMatch* m = Find(date, team);
    if (!m || !GetRoundName(0, date, buffer, size)) return 0;
    if (out) *out = m;
    return 1;
}

int CPreseason::PlaysOn(const CDate& date, int team) { return Find(date, team) != nullptr; }

int CPreseason::GetNumTeams() {
    if (!arrays_) return 0;
    int n = 0;
    for (int k = 0; k < managerCount; ++k) {
        ++n;
        for (int j = 0; j < kDates; ++j) n += IsArranged(k, j);
    }
    return n;
}

int CPreseason::GetTeam(int index) {
    if (!arrays_ || index < 0) return 0;
    for (int k = 0; k < managerCount && k < clubs.count; ++k) {
        const int own = clubs.data[k];
        if (index-- == 0) return own;
        for (int j = 0; j < kDates; ++j) {
            if (!IsArranged(k, j)) continue;
            if (index-- == 0) {
                const CMatch& m = *Friendly(k, j);
                return m.homeTeamId == own ? m.awayTeamId : m.homeTeamId;
            }
        }
    }
    return 0;
}

int CPreseason::HasTeam(int team) {
    if (!team) return 0;
    const int n = GetNumTeams();
    for (int i = 0; i < n; ++i)
        if (GetTeam(i) == team) return 1;
    return 0;
}

const char* CPreseason::GetPositionName(int position) {
    return position == 0 ? "Preparation" : position == 1 ? "N.A." : nullptr;
}

int CPreseason::Count(int team, Figure what) const {
    if (!arrays_ || !team) return 0;
    int n = 0;
    for (int k = 0; k < managerCount; ++k)
        for (int j = 0; j < kDates; ++j) {
            if (!IsArranged(k, j)) continue;
            const CMatch& m = matches.data[k * kDates + j];
            if (!m.played || (m.homeTeamId != team && m.awayTeamId != team)) continue;
            const bool home = m.homeTeamId == team;
            const int own = home ? m.homeGoals : m.awayGoals, other = home ? m.awayGoals : m.homeGoals;
            switch (what) {
                case kPlayed: ++n; break;
                case kWon: n += own > other; break;
                case kDrawn: n += own == other; break;
                case kLost: n += own < other; break;
                case kGoalsFor: n += own; break;
                case kGoalsAgainst: n += other; break;
            }
        }
    return n;
}

void CPreseason::OnPlayerBooked(CPlayer* p) { complink::PlayerAddMatchEvent(p, 6, 1, id); }
void CPreseason::OnSecondBooking(CPlayer* p) { complink::PlayerAddMatchEvent(p, 7, 1, id); }
void CPreseason::OnPlayerSentOff(CPlayer* p) { complink::PlayerAddMatchEvent(p, 2, 1, id); }

// ---------------------------------------------------------------- record

template <class V, class Self>
void CPreseason::Fields(V& v, Self& c) {
    v.Key("PRET");
    int32_t n = c.managerCount;
    v.I32(n);
    if constexpr (V::kReading) {
        // Each manager needs his club, four match records and four bytes: a
        // count the record cannot hold is refused before anything is made.
        if (v.Failed() || n < 0 || !v.Need(uint64_t(n) * (2 + kDates * (kLeastMatchBytes + 1)) + 4 * kDates))
            return v.Fail();
        c.managerCount = n;
        c.ResetArrays(0);
    } else {
        v.Require(c.managerCount == 0 || (c.arrays_ && c.clubs.count == n && c.matches.count == n * kDates &&
                                          c.arranged.count == n * kDates));
    }
    for (int i = 0; i < n && !v.Failed(); ++i) v.I16(c.clubs.data[i]);
    for (int k = 0; k < kDates; ++k) DateField(v, c.dates[k], CDateNeed::kGameDay, "the date of friendly %d", k + 1);
    for (int k = 0; k < n * kDates && !v.Failed(); ++k) MatchField(v, c.matches.data[k]);
    for (int k = 0; k < n * kDates && !v.Failed(); ++k) v.Flag(c.arranged.data[k]);
}

int CPreseason::Save(CDataWriter& w) { return WriteFieldsOrRewind(w, *this); }

int CPreseason::Load(CDataReader& r) {
    if (!r.IsOpen()) return 0;
    // Read into a fresh record: a refused one leaves this as it was.
    CPreseason fresh(id);
    if (!ReadFields(r, fresh)) return 0;
    *this = std::move(fresh);
    return 1;
}

int CPreseason::SwapOut() {
    if (!statefile::Write(*this, id)) return 0;
    // The friendlies wait in the file; the count of managers stays.
    ResetArrays(1);
    return 1;
}

int CPreseason::SwapIn() { return statefile::Read(*this, id, [](CPreseason&) {}); }
