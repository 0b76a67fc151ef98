/*
 * Carries a football match between its stored record and the working state used while it is
 * played. LoadFromMatch fills both line-ups and the goal list from the record and the club sheets,
 * and StoreResult writes them back. In between, goals, cards and counters collect in the working
 * state, and cards are also reported to the competition at once. Each break follows the same path:
 * store, let screens or substitutions work on the record, then load again. Loading and storing
 * both need a current match and throw without one.
 */
#include "match/match_day.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/exception.h"
#include "match/match_links.h"

namespace {

// Any value outside 0 to 2 reads as a forward, so the result is never null.
const char* PositionName(int position) {
    switch (position) {
    case 0: return "GOALKEEPER";
    case 1: return "DEFENDER";
    case 2: return "MIDFIELDER";
    default: return "FORWARD";
    }
}

// Copies a text only when it differs, so an unchanged name costs a compare.
inline void SetText(std::string& to, std::string_view text) {
    if (to.size() != text.size() || std::memcmp(to.data(), text.data(), text.size()) != 0)
        to.assign(text.data(), text.size());
}

// The slot's size when every field is set in LoadFromMatch.
constexpr size_t kSlotBytes = 2 * sizeof(std::string) + 168;

// Never returns, so callers can use the looked-up data right after the check without a second
// test.
[[noreturn]] void NoClubRecord(const char* what, uint16_t teamId) {
    char text[128];
    std::snprintf(text, sizeof text, "The club record of the %s (team %u) is missing.", what,
                  unsigned(teamId));
    throw CGFXException(text, CGFXException::kGeneral);
}

// Takes an int so that a bonus can be added before the cap: 95 + 10 arrives as 105 and leaves as
// 99. There is no lower bound, so the value passed in must not be negative.
uint8_t AtMost99(int v) { return uint8_t(v > 99 ? 99 : v); }

// A player sent off, or booked twice, earlier in this match: he stays off
// for the rest of it, whatever his competition makes of the card.
bool DismissedInMatch(const CMatch& m, uint16_t playerId) {
    int bookings = 0;
    for (const CMatchIncident& inc : m.incidents) {
        if (inc.playerId != playerId) continue;
        // A kind other than 1 dismisses at once; kind 1 needs a second entry for the same player.
        if (inc.kind != 1 || ++bookings >= 2) return true;
    }
    return false;
}

}  // namespace

CMatch& CMatchDay::Match() const {
    if (!match) throw CGFXException("No match is being played.", CGFXException::kGeneral);
    return *match;
}

// A competition link set on this object takes precedence over the global one.
CMatchCompetitionLink& CMatchDay::Competition() const {
    return competition ? *competition : *GetMatchCompetitionLink();
}

// Overwrites the line-ups, the goal list and the match flags, so anything not yet passed through
// StoreResult is lost. A missing ground or club record throws part way, leaving the state partly
// loaded.
void CMatchDay::LoadFromMatch() {
    CMatch& m = Match();
    CMatchWorldLink* world = GetMatchWorldLink();
    CMatchCompetitionLink* comp = &Competition();

    teams[0].fouls = m.homeFouls;
    teams[1].fouls = m.awayFouls;
    const int compId = comp->GetCompetitionId();
    isLeagueMatch = compId >= 0 && compId <= 3;
    viewFlag = 0;
    extraTimeIfLevel = m.extraTimeIfLevel;
    shootoutIfLevel = m.needsWinner;
    played = m.played;
    extraTimePlayed = m.extraTimePlayed;
    shootoutHeld = m.shootoutHeld;
    awayGoalsAfterExtraTimeOnly = m.awayGoalsAfterExtraTimeOnly;
    otherLegHomeGoals = m.otherLegHomeGoals;
    otherLegAwayGoals = m.otherLegAwayGoals;
    otherLegHomeGoalsAet = m.otherLegHomeGoalsAet;
    otherLegAwayGoalsAet = m.otherLegAwayGoalsAet;

    int length = 0, width = 0;
    if (!world->GetPitchSize(m.venueTeamId, length, width)) NoClubRecord("ground", m.venueTeamId);
    // Fixed point with 16 fraction bits: a length of 105 becomes 105 * 65536 = 6881280. The shift
    // is done unsigned, where it is defined for every bit pattern.
    pitchLength = int(uint32_t(length) << 16);
    pitchWidth = int(uint32_t(width) << 16);

    // An empty slot, copied over each slot before it is filled.
    static const CMatchDayPlayer kEmptySlot;
    for (int side = 0; side < 2; ++side) {
        CMatchDayTeam& t = teams[side];
        const uint16_t teamId = side == 0 ? m.homeTeamId : m.awayTeamId;
        CMatchClubSheet sheet;
        if (!world->GetClubSheet(teamId, m.venueTeamId, sheet))
            NoClubRecord(side == 0 ? "home club" : "away club", teamId);
        t.teamId = teamId;
        SetText(t.teamName, sheet.shortName);
        t.humanManaged = sheet.humanManaged ? 1 : 0;
        SetText(t.managerName, sheet.humanManaged ? std::string_view(sheet.managerName) : "COMPUTER");
        // Byte 3 of the sheet goes to the end and the bytes after it move up one: setting 3 takes
        // byte 4, and setting 6 takes byte 3.
        static const int kTacticOrder[7] = {0, 1, 2, 4, 5, 6, 3};
        for (int i = 0; i < 7; ++i) t.tacticSettings[i] = sheet.tacticBytes[kTacticOrder[i]];
        t.midfieldLine = sheet.midfieldLine;
        t.defenceLine = sheet.defenceLine;
        // When the ground belongs to neither club, both sides are marked as at home.
        if (m.venueTeamId != m.homeTeamId && m.venueTeamId != m.awayTeamId)
            t.atHome = 1;
        else
            t.atHome = m.venueTeamId == teamId ? 1 : 0;

        const CDynArray<CMatchPlayerStats>& rows = side == 0 ? m.homeStats : m.awayStats;
        for (int s = 0; s < 11; ++s) {
            CMatchDayPlayer& e = t.players[s];
            const CMatchSquadPlayer& p = sheet.players[s];
            // A dismissed player's slot is emptied even if the club sheet still names him.
            // StoreResult then no longer finds him in the line-up and leaves his incidents in the
            // record, so he stays off at each later load.
            if (!sheet.hasPlayer[s] || p.playerId == 0 || p.status != 0 || DismissedInMatch(m, p.playerId)) {
                e = kEmptySlot;
                continue;
            }
            // A filled slot sets every field below; its texts are copied
            // only when they changed, as they mostly have not since the
            // last break.
            static_assert(sizeof(CMatchDayPlayer) == kSlotBytes, "a new slot field must be set here");
            const CMatchTacticSlot& slot = sheet.slots[s];
            e.playerId = p.playerId;
            SetText(e.name, p.name);
            e.markingSlot = slot.markingSlot - 1;
            for (int k = 0; k < 2; ++k) {
                e.defencePosition[k] = slot.defencePosition[k];
                e.attackPosition[k] = slot.attackPosition[k];
            }
            for (int k = 0; k < 4; ++k) e.zone[k] = slot.zone[k];
            e.skinColour = p.skinColour;
            e.hairColour = p.hairColour;
            e.energy = p.energy;
            e.speed = p.speed;
            e.stamina = p.stamina;
            e.aggression = p.aggression;
            e.quality = p.quality;
            e.overall = p.overall;
            // The bonus goes with slot 0, whatever the position of the man standing there; the
            // tackling bonus below goes with position 1, whatever the slot.
            e.handling = s == 0 ? AtMost99(p.handling + 10) : p.handling;
            e.tackling = p.position == 1 ? AtMost99(p.tackling + 10) : p.tackling;
            e.passing = p.passing;
            e.dribbling = p.dribbling;
            e.headingSkill = p.heading;
            // Human-managed sides lose 10 points of shooting above 30, and the step is abrupt: 30
            // stays 30, but 31 becomes 21.
            e.shooting = (sheet.humanManaged && p.shooting > 30) ? uint8_t(p.shooting - 10) : p.shooting;
            e.shirtNumber = p.shirtNumber;
            // Shifted by one so that role 0 becomes 1; ApplyDismissalsAndInjuries takes a roleCode
            // of 0 as an empty slot.
            e.roleCode = p.role + 1;
            e.positionClass = p.position;
            SetText(e.positionName, PositionName(p.position));
            // The card fields are rebuilt from the incidents below, so they must start from zero
            // or cards from the previous load would be counted again.
            e.booked = e.bookedTwice = e.sentOff = 0;
            e.bookedMinute = e.bookedTwiceMinute = e.sentOffMinute = 0;
            // A player without a row in the record starts from empty stats instead of keeping
            // those of the slot's previous occupant.
            e.stats = kEmptySlot.stats;
            for (const CMatchPlayerStats& r : rows)
                if (r.playerId == p.playerId) {
                    e.stats = r;
                    break;
                }
            // The slot's own playerId identifies the man; StoreResult takes its row ids from
            // there, not from the stats.
            e.stats.playerId = 0;
            for (const CMatchIncident& inc : m.incidents) {
                if (inc.playerId != p.playerId) continue;
                if (inc.kind == 1) {
                    if (!e.booked) {
                        e.booked = 1;
                        e.bookedMinute = inc.minute;
                    } else {
                        e.bookedTwice = 1;
                        e.bookedTwiceMinute = inc.minute;
                    }
                } else {
                    e.sentOff = 1;
                    e.sentOffMinute = inc.minute;
                }
            }
        }
    }

    // AddGoal appends, so without this each reload would double the list.
    goals.Free();
    for (int i = 0; i < m.goalCount; ++i) {
        CMatchGoal g;
        m.GetGoal(&g, i);
        if (g.period < 1 || g.period > 5) continue;  // not a goal of any period
        static const int kOffset[5] = {0, 45, 90, 105, 0};
        const int period = int(g.period) - 1;
        // The record holds periods from 1 and minutes of the whole match, while AddGoal wants
        // periods from 0 and minutes within the period. A goal in period 2 at minute 60 is passed
        // as period 1, minute 15, and AddGoal turns it back into 60. This offset table must
        // therefore match the one in AddGoal.
        AddGoal(period, int(g.minute) - kOffset[period], int(g.ownGoal), g.teamId, g.playerId);
    }
}

// Rebuilds the record's goals, score, cards and player rows from the working state. It also clears
// each filled slot's stats, so a LoadFromMatch must follow before play goes on or the result is
// stored again.
void CMatchDay::StoreResult() {
    CMatch& m = Match();
    CMatchWorldLink* world = GetMatchWorldLink();

    m.homeFouls = teams[0].fouls;
    m.awayFouls = teams[1].fouls;
    m.winterCondition = winterCondition;
    m.venueCondition = venueCondition;

    m.ClearGoals();
    // The totals are recounted from the goal list below, so they start from zero on each store.
    m.homeGoals = m.awayGoals = 0;
    m.homeExtraTimeGoals = m.awayExtraTimeGoals = 0;
    m.homeShootoutGoals = m.awayShootoutGoals = 0;
    m.awayGoalsAfterExtraTimeOnly = awayGoalsAfterExtraTimeOnly;
    m.otherLegHomeGoals = uint8_t(otherLegHomeGoals);
    m.otherLegAwayGoals = uint8_t(otherLegAwayGoals);
    m.otherLegHomeGoalsAet = uint8_t(otherLegHomeGoalsAet);
    m.otherLegAwayGoalsAet = uint8_t(otherLegAwayGoalsAet);
    m.played = played;
    m.extraTimePlayed = extraTimePlayed;
    m.shootoutHeld = shootoutHeld;

    if (goals.count > 0) {
        CDynArray<CMatchGoal> list;
        ResizeGoals(list, goals.count);
        for (int i = 0; i < goals.count; ++i) {
            const CMatchDayGoal& g = goals.data[i];
            // A goal whose team is neither club gets side -1: it stays in the stored list but adds
            // to no score.
            int side = g.teamId == m.homeTeamId ? 0 : g.teamId == m.awayTeamId ? 1 : -1;
            // An own goal carries the team of the player who put it in, so it counts for the
            // opponents. Shoot-out goals are never switched.
            if (g.ownGoal && g.period != 4 && side >= 0) side = 1 - side;
            // The record's counters are bytes: they stop at 255.
            auto bump = [](uint8_t& v) { if (v < 255) ++v; };
            if (side >= 0) {
                if (g.period == 4) {
                    bump(side == 0 ? m.homeShootoutGoals : m.awayShootoutGoals);
                } else {
                    bump(side == 0 ? m.homeGoals : m.awayGoals);
                    // Extra-time goals are counted in both places: one goal in normal time and one
                    // in period 2 give a total of 2 with 1 in extra time.
                    if (g.period == 2 || g.period == 3)
                        bump(side == 0 ? m.homeExtraTimeGoals : m.awayExtraTimeGoals);
                }
            }
            CMatchGoal& out = list.data[i];
            out.playerId = g.playerId;
            out.teamId = g.teamId;
            out.period = uint32_t(g.period + 1);
            out.minute = uint8_t(g.minute);
            out.ownGoal = g.ownGoal ? 1 : 0;
        }
        m.AppendGoals(list.data, list.count);
    }

    // Incidents of men now in the line-up are removed and written again from their slots further
    // down, which keeps repeated stores from duplicating cards. Those of men no longer in it are
    // kept. Walking from the end means a removal does not shift an entry still to be visited.
    for (int i = m.incidents.count - 1; i >= 0; --i) {
        const uint16_t id = m.incidents.data[i].playerId;
        bool inLineUp = false;
        for (const CMatchDayTeam& t : teams)
            for (const CMatchDayPlayer& e : t.players)
                if (e.Filled() && e.playerId == id) inLineUp = true;
        if (inLineUp) m.RemoveIncident(i);
    }

    for (int side = 0; side < 2; ++side) {
        CMatchDayTeam& t = teams[side];
        // The side's rows are set together, in slot order, once the slots are walked.
        int32_t counters[11][CMatchPlayerStats::kCounterCount];
        uint16_t rowIds[11];
        int rows = 0;
        for (CMatchDayPlayer& e : t.players) {
            if (!e.Filled()) continue;
            e.stats.GetCounters(counters[rows]);
            // Counter 0 is set to 1 for every man in the line-up, whatever his stats held.
            counters[rows][0] = 1;
            rowIds[rows++] = e.playerId;
            // The counters were copied out just above, so clearing comes after that; the next load
            // brings them back from the record.
            e.stats.Clear();
            auto addIncident = [&](uint32_t kind, int minute) {
                CMatchIncident* inc = m.incidents.AddSlot();
                inc->kind = kind;
                inc->minute = uint8_t(minute);
                inc->teamId = t.teamId;
                inc->playerId = e.playerId;
            };
            if (e.booked) addIncident(1, e.bookedMinute);
            // A second booking is a second entry of kind 1, which is what DismissedInMatch counts
            // at the next load.
            if (e.bookedTwice) addIncident(1, e.bookedTwiceMinute);
            if (e.sentOff) addIncident(2, e.sentOffMinute);
        }
        m.SetPlayerStatsRows(side == 0, counters, rowIds, rows);
    }

    for (const CMatchDayTeam& t : teams)
        for (const CMatchDayPlayer& e : t.players)
            if (e.Filled()) world->SetPlayerEnergy(e.playerId, AtMost99(e.energy));
}

void CMatchDay::AddGoal(int period, int minuteInPeriod, int ownGoal, uint16_t teamId, uint16_t playerId) {
    static const int kOffset[5] = {0, 45, 90, 105, 0};
    CMatchDayGoal* g = goals.AddSlot();
    g->period = period;
    // Turns the minute within the period into the match minute: period 1, minute 10 gives 55.
    // Period 4, the shoot-out, adds nothing.
    g->minute = minuteInPeriod + (period >= 0 && period < 5 ? kOffset[period] : 0);
    g->ownGoal = ownGoal;
    g->teamId = teamId;
    g->playerId = playerId;
}

// Own goals and shoot-out goals do not count towards a player's tally.
int CMatchDay::CountPlayerGoals(uint16_t playerId) const {
    int n = 0;
    for (const CMatchDayGoal& g : goals)
        if (g.playerId == playerId && !g.ownGoal && g.period != 4) ++n;
    return n;
}

// Goals for one side outside the shoot-out; an own goal counts for the other.
int CMatchDay::SideGoals(int side) const {
    const uint16_t ours = teams[side].teamId, theirs = teams[1 - side].teamId;
    int n = 0;
    for (const CMatchDayGoal& g : goals) {
        if (g.period == 4) continue;
        // Uses the same rule as StoreResult, so the score shown during play agrees with the one
        // stored.
        if (g.ownGoal ? g.teamId == theirs : g.teamId == ours) ++n;
    }
    return n;
}

int CMatchDay::SideShootoutGoals(int side) const {
    int n = 0;
    for (const CMatchDayGoal& g : goals)
        if (g.period == 4 && g.teamId == teams[side].teamId) ++n;
    return n;
}

int CMatchDay::GetHomeGoals() const { return SideGoals(0); }
int CMatchDay::GetAwayGoals() const { return SideGoals(1); }
int CMatchDay::GetHomeShootoutGoals() const { return SideShootoutGoals(0); }
int CMatchDay::GetAwayShootoutGoals() const { return SideShootoutGoals(1); }

// Works from the goal list, so the answer is current even before StoreResult has run.
int CMatchDay::GetWinner() const {
    // The record holds bytes; compare as the record would.
    return DecideWinner(WinnerInputOf(*this, GetHomeGoals() & 0xff, GetAwayGoals() & 0xff,
                                      GetHomeShootoutGoals() & 0xff, GetAwayShootoutGoals() & 0xff,
                                      shootoutIfLevel != 0));
}

// Ignores a slot out of range, an empty slot and a man already dismissed, so the competition hears
// of recorded cards and no others.
void CMatchDay::BookPlayer(int side, int slot, int minute) {
    if (side < 0 || side > 1 || slot < 0 || slot > 10) return;
    CMatchDayPlayer& e = teams[side].players[slot];
    if (!e.Filled() || e.sentOff || e.bookedTwice) return;
    if (!e.booked) {
        e.booked = 1;
        e.bookedMinute = minute;
    } else if (minute >= e.bookedMinute) {
        e.bookedTwice = 1;
        e.bookedTwiceMinute = minute;
    } else {
        return;  // no card was given: nothing to report
    }
    CMatchCompetitionLink* comp = &Competition();
    // A second booking is reported as such and not also as an ordinary one.
    if (e.booked && e.bookedTwice)
        comp->OnSecondBooking(e.playerId);
    else
        comp->OnPlayerBooked(e.playerId);
}

// An earlier single booking is kept, so StoreResult then writes two incidents for him, one of kind
// 1 and one of kind 2.
void CMatchDay::SendOff(int side, int slot, int minute) {
    if (side < 0 || side > 1 || slot < 0 || slot > 10) return;
    CMatchDayPlayer& e = teams[side].players[slot];
    if (!e.Filled() || e.sentOff || e.bookedTwice) return;
    e.sentOff = 1;
    e.sentOffMinute = minute;
    Competition().OnPlayerSentOff(e.playerId);
}

void CMatchDay::ApplyDismissalsAndInjuries(int side) {
    if (side < 0 || side > 1) return;
    CMatchWorldLink* world = GetMatchWorldLink();
    CMatchCompetitionLink* comp = &Competition();
    // Must run before StoreResult, which clears the injury and dismissal counters tested here.
    for (CMatchDayPlayer& e : teams[side].players) {
        if (!e.roleCode) continue;
        if (e.stats.injured) world->SufferInjury(e.playerId);
        if (e.stats.dismissals) {
            if (e.booked && e.bookedTwice) comp->OnSecondBooking(e.playerId);
            if (e.sentOff) comp->OnPlayerSentOff(e.playerId);
        }
    }
    StoreResult();
    // The substitution works on the record, hence the store before it and the load after it to
    // bring in the changed line-up. A human-managed side is left as it is.
    if (!teams[side].humanManaged) world->AutoSubstitute(Match(), teams[side].teamId);
    LoadFromMatch();
}

bool CMatchDay::AnyHumanClub() const { return teams[0].humanManaged || teams[1].humanManaged; }

// The result is stored first so that the screens work from an up-to-date record. The reload is
// needed even when no screen is shown, because storing cleared the slots' stats.
void CMatchDay::PeriodEnd(int kind, unsigned modeMask) {
    StoreResult();
    const int mode = options.mode;
    // Bit n of modeMask allows the screens in mode n; the range test keeps the shift within 32
    // bits. Mode 5 passes the mask of HalfTime but not that of FullTime.
    if (GetMatchGameLink()->IsInteractive() && AnyHumanClub() && mode >= 0 && mode < 32 &&
        (modeMask & (1u << mode)))
        ShowBreakScreens(kind);
    LoadFromMatch();
}

namespace {
// The pointer is untyped, so matchScreen must hold a CMatchScreenPage. With no page the result is
// null, and the screen methods below do nothing.
CMatchScreenSink* ScreenOf(void* matchScreen) {
    return matchScreen ? static_cast<CMatchScreenPage*>(matchScreen)->sink : nullptr;
}
}  // namespace

void CMatchDay::UpdateClock(int matchMinute, int periodMinute, int homePossessionPercent) {
    CMatchScreenSink* s = ScreenOf(matchScreen);
    if (!s) return;
    s->SetClock(matchMinute, periodMinute);
    // The score is counted from the goal list on each call, so a goal shows as soon as AddGoal has
    // run.
    s->SetScore(GetHomeGoals(), GetAwayGoals());
    s->SetPossession(homePossessionPercent);
}

void CMatchDay::PostEvent(int code, int side, int playerId) {
    if (CMatchScreenSink* s = ScreenOf(matchScreen)) s->AddEvent(code, side, playerId);
}

void CMatchDay::HideMatchScreen() {
    if (CMatchScreenSink* s = ScreenOf(matchScreen)) s->Hide();
}

void CMatchDay::ShowMatchScreen() {
    if (CMatchScreenSink* s = ScreenOf(matchScreen)) s->Reopen();
}

void CMatchDay::HalfTime() { PeriodEnd(1, (1u << 0) | (1u << 1) | (1u << 5)); }
void CMatchDay::FullTime() { PeriodEnd(2, (1u << 0) | (1u << 1)); }
void CMatchDay::ExtraTimeBreak() { PeriodEnd(3, (1u << 0) | (1u << 1)); }
void CMatchDay::EndOfExtraTime() { PeriodEnd(4, (1u << 0) | (1u << 1)); }

void CMatchDay::EndOfMatch() {
    StoreResult();
    CMatch& m = Match();
    // The choice is made on the record, so it has to come after StoreResult. The mark is then set
    // in the player's row there, where the final load picks it up.
    m.ChooseBestPlayers();
    if (m.manOfTheMatchId) {
        if (CMatchPlayerStats* row = m.FindPlayerStats(m.manOfTheMatchId)) row->manOfTheMatch = 1;
    }
    // Unlike PeriodEnd, this does not look at options.mode.
    if (GetMatchGameLink()->IsInteractive() && AnyHumanClub()) ShowBreakScreens(6);
    LoadFromMatch();
}
