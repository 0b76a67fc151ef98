// How a player's condition moves with matches, weeks and seasons.
#include <cstring>
#include <new>

#include "core/exception.h"
#include "frame/format.h"
#include "match/match_record.h"
#include "core/memory.h"
#include "world/clubmessage.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/playerlinks.h"
#include "world/team.h"
#include "world/transfernews.h"
#include "platform/rand.h"

namespace {

// Indexed by injury kind, so the order has to match the numbers that TrainingKind and MatchKind
// return and the cases in SetKind.
const char* const kInjuryNames[18] = {
    "virus",          "cold",           "pulled muscle",    "dead leg",         "pulled hamstring",
    "sprained ankle", "dislocated wrist", "dislocated finger", "sprained wrist", "groin strain",
    "broken nose",    "broken toe",     "broken cheekbone", "dislocated shoulder", "fractured rib",
    "shin splints injury", "slipped disc", "broken leg"};

// How badly a player of role r fits the role that he fills (0 = his own).
constexpr uint8_t kRoleFit[18][18] = {
    {0, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70},
    {70, 0, 24, 40, 40, 15, 15, 15, 40, 40, 40, 24, 40, 40, 40, 24, 40, 40},
    {70, 24, 0, 40, 15, 40, 40, 40, 40, 40, 15, 40, 40, 24, 40, 40, 24, 15},
    {70, 15, 15, 0, 15, 15, 40, 40, 40, 24, 40, 40, 40, 40, 24, 40, 40, 40},
    {70, 24, 24, 24, 0, 15, 40, 40, 40, 40, 40, 40, 40, 40, 24, 40, 40, 40},
    {70, 24, 24, 24, 15, 0, 40, 40, 40, 40, 40, 40, 40, 40, 24, 40, 40, 40},
    {70, 24, 40, 40, 40, 40, 0, 5, 40, 15, 40, 15, 24, 40, 24, 15, 24, 40},
    {70, 24, 40, 40, 40, 40, 5, 0, 40, 15, 40, 15, 24, 40, 24, 15, 24, 40},
    {70, 40, 40, 40, 40, 40, 40, 40, 0, 40, 40, 15, 15, 15, 40, 24, 24, 40},
    {70, 40, 40, 40, 40, 40, 24, 15, 40, 0, 24, 40, 15, 40, 5, 24, 24, 15},
    {70, 40, 24, 40, 40, 40, 40, 40, 40, 15, 0, 40, 24, 15, 24, 24, 15, 5},
    {70, 24, 40, 40, 40, 40, 5, 15, 24, 40, 40, 0, 15, 24, 40, 5, 24, 40},
    {70, 40, 40, 40, 40, 40, 24, 15, 15, 15, 24, 24, 0, 24, 40, 5, 5, 15},
    {70, 40, 40, 40, 40, 40, 5, 15, 40, 40, 40, 40, 15, 0, 40, 5, 24, 40},
    {70, 40, 40, 40, 15, 15, 40, 24, 40, 5, 40, 40, 40, 40, 0, 40, 40, 24},
    {70, 40, 40, 40, 40, 40, 15, 15, 40, 24, 24, 5, 5, 15, 40, 0, 15, 24},
    {70, 40, 40, 40, 40, 40, 24, 24, 40, 24, 15, 15, 5, 5, 40, 15, 0, 15},
    {70, 40, 24, 40, 40, 40, 40, 40, 40, 15, 5, 40, 24, 15, 24, 24, 15, 0},
};

// Where each role belongs on the tactic grid, and which point of the place's
// entry is tested (0 the third, 1 the fourth).
struct CRoleZone {
    int x0, y0, x1, y1, point;
};
// Indexed by currentRole. A zone includes x0 and y0 but not x1 and y1: for role 1, x = 99 belongs
// and x = 100 does not.
constexpr CRoleZone kRoleZones[18] = {
    {0, 60, 20, 120, 0},    {0, 120, 100, 180, 0},  {0, 0, 100, 60, 0},     {0, 40, 60, 140, 0},
    {0, 40, 80, 100, 0},    {0, 80, 80, 140, 0},    {80, 120, 200, 180, 0}, {80, 80, 200, 140, 0},
    {220, 40, 300, 140, 1}, {100, 40, 200, 140, 0}, {80, 0, 200, 60, 0},    {180, 120, 300, 180, 1},
    {180, 40, 260, 140, 1}, {180, 0, 300, 60, 1},   {40, 40, 100, 140, 0},  {180, 80, 260, 180, 1},
    {180, 0, 260, 80, 1},   {80, 40, 200, 100, 0},
};

// Training injuries by a draw of 0..99 (match injuries differ below 25 and at 69..73).
int TrainingKind(int r) {
    if (r <= 18) return 0;
    if (r == 19) return 1;
    if (r <= 24) return 2;
    if (r <= 34) return 3;
    if (r <= 44) return 4;
    if (r <= 52) return 5;
    if (r <= 60) return 6;
    if (r <= 68) return 7;
    if (r <= 73) return 0;
    if (r == 74) return 9;
    if (r <= 79) return 10;
    if (r <= 84) return 11;
    if (r <= 86) return 12;
    if (r <= 91) return 13;
    if (r <= 96) return 14;
    return 15 + (r - 97);
}

// Only the changed ranges are listed; the rest goes to TrainingKind. They cover all its draws for
// kinds 0 and 1, so a match never causes a virus or a cold.
int MatchKind(int r) {
    if (r <= 24) return 2;
    if (r >= 69 && r <= 73) return 8;
    return TrainingKind(r);
}

// Morale and fitness share one rule: losses are softened at low values.
void ChangeBounded(uint8_t& value, int delta) {
    // The division rounds towards zero, so small losses can vanish: -5 at value 60 becomes -15 / 4
    // = -3, but -1 at value 45 becomes -2 / 4 = 0.
    if (delta < 0) {
        if (value < 50)
            delta = delta * 2 / 4;
        else if (value < 75)
            delta = delta * 3 / 4;
    }
    int v = value + delta;
    // The result stays within 40 to 99, so a value that starts below 40 is lifted to 40 even by a
    // loss.
    if (v <= 40) v = 40;
    if (v >= 99) v = 99;
    value = static_cast<uint8_t>(v);
}

uint8_t Clamp99(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 99 ? 99 : v); }

}  // namespace

// ---------------------------------------------------------------------------
// Injuries

const char* CInjury::GetName(uint32_t k) { return k < 18 ? kInjuryNames[k] : "XXXX"; }

void CInjury::SetKind(uint32_t newKind) {
    kind = static_cast<uint8_t>(newKind);
    // Each flag is 1 with the chance shown and lengthens the base time below. All four draws are
    // made whatever the kind, so each call uses the same number of random values.
    const int t = plat::RandBelow(100) < 75, h = plat::RandBelow(100) < 50, q = plat::RandBelow(100) < 25, e = plat::RandBelow(100) < 12;
    int weeks;
    switch (newKind) {
        case 0: case 1: case 2: case 8: weeks = 1 + h; break;
        case 3: weeks = 1; break;
        case 4: case 7: case 10: weeks = 2 + h; break;
        case 5: weeks = 3 + h; break;
        case 6: weeks = 5 + h + q + e; break;
        case 9: weeks = 2; break;
        case 11: weeks = 3 + h + q; break;
        case 12: weeks = 2 * (9 + h + q); break;
        case 13: weeks = 6 + h + q; break;
        case 14: weeks = 5 + 2 * (h + q) + e; break;
        case 15: weeks = 25 + 2 * (h + q) + e; break;
        case 16: weeks = 2 * (10 + h + q + e + t); break;
        case 17: weeks = 2 * (20 + h + q) + e; break;
        default: weeks = untreatedWeeksLeft; break;
    }
    untreatedWeeksLeft = static_cast<uint8_t>(weeks);
    weeksLeft = static_cast<uint8_t>(weeks);
    if (newKind <= 17) treatmentLevel = 0;
}

void CInjury::RollTrainingInjury() { SetKind(static_cast<uint32_t>(TrainingKind(plat::RandBelow(100)))); }
void CInjury::RollMatchInjury() { SetKind(static_cast<uint32_t>(MatchKind(plat::RandBelow(100)))); }

// weeksLeft alone decides recovery: once it is 0 the injury is cleared, even if untreatedWeeksLeft
// still has time to run.
void CInjury::WeeklyUpdate() {
    if (weeksLeft) --weeksLeft;
    if (untreatedWeeksLeft) --untreatedWeeksLeft;
    if (weeksLeft == 0) Clear();
}

// ---------------------------------------------------------------------------
// Condition and form

int CPlayer::IsNonEu() const { return plrules::IsNonEUPlayer(plrules::CurrentCompetitionId(), this); }

// An injury hides an absence. The result counts weeks for an injury but matches of the current
// competition for an absence.
int CPlayer::GetStatusLength() const {
    if (injury.weeksLeft) return injury.weeksLeft;
    return absenceMatches[plrules::CurrentCompetitionId()];
}

void CPlayer::ChangeMorale(int delta) { ChangeBounded(morale, delta); }
void CPlayer::ChangeFitness(int delta) { ChangeBounded(fitness, delta); }

// Turns the best fit among the player's roles into a penalty of zero or below. A best value of 15
// gives -(45 / 4) = -11; with no role in 0..17 the starting 99 remains and gives -74.
int CPlayer::GetRoleFit() const {
    int smallest = 99;
    for (uint8_t r : roles) {
        if (r > 17) continue;
        const int fit = currentRole <= 17 ? kRoleFit[r][currentRole] : (r == 0 ? 70 : 40);
        if (fit < smallest) smallest = fit;
    }
    return -(smallest * 3 / 4);
}

// Morale less the role penalty, less 15 for standing outside the role's zone, plus a bonus for
// human teams. Morale 80 with a role value of 15 gives 69, or 54 outside the zone.
int CPlayer::GetCurrentForm() const {
    int form = morale + GetRoleFit();
    const CTeam* team = plrules::FindTeam(club);
    if (team && squadNumber >= 1 && squadNumber <= 11 && currentRole <= 17) {
        const CRoleZone& z = kRoleZones[currentRole];
        // The squad number picks the tactic entry, so the test for 1..11 has to stay in front of
        // this access.
        const CTacticPosition& place = team->tactic[squadNumber - 1];
        const int x = place.v[z.point ? 6 : 4], y = place.v[z.point ? 7 : 5];
        if (x < z.x0 || x >= z.x1 || y < z.y0 || y >= z.y1) form -= 15;
    }
    if (team && team->IsHuman()) form += team->GetFormBonus(this);
    return form < 40 ? 40 : form > 99 ? 99 : form;
}

int CPlayer::GetOverall() const {
    return (speed + stamina + aggression + quality + fitness + GetCurrentForm()) / 6;
}

// Output pointers may be null. Only the level is ever reduced, and only for the first eleven of a
// human team.
void CPlayer::GetMatchAttributes(int* outSpeed, int* outStamina, int* outAggression, int* outQuality,
                                 int* outLevel) const {
    int level = GetQualitySum() / 4;
    const CTeam* team = plrules::FindTeam(club);
    if (team && team->IsHuman() && squadNumber >= 1 && squadNumber <= 11) {
        // Number 1 is the place for position group 0. Another group there, or group 0 in numbers 2
        // to 11, halves the level.
        if (squadNumber == 1) {
            if (positionGroup != 0) level /= 2;
        } else if (positionGroup == 0) {
            level /= 2;
        } else {
            // Groups 1 and 2 are tested by the x of the third point, group 3 by that of the
            // fourth. The ranges of groups 1 and 2 overlap from 90 to 106. A miss costs a quarter:
            // 70 becomes 52.
            const CTacticPosition& place = team->tactic[squadNumber - 1];
            bool keeps = true;
            if (positionGroup == 1) keeps = place.v[4] <= 106;
            if (positionGroup == 2) keeps = place.v[4] >= 90 && place.v[4] <= 181;
            if (positionGroup == 3) keeps = place.v[6] >= 212;
            if (!keeps) level = level * 3 / 4;
        }
    }
    if (outSpeed) *outSpeed = speed;
    if (outStamina) *outStamina = stamina;
    if (outAggression) *outAggression = aggression;
    if (outQuality) *outQuality = quality;
    if (outLevel) *outLevel = level;
}

// The non-EU test matters only once count has reached limit; a nonzero status rules a player out
// in any case.
int CPlayer::IsEligibleForLineUp(int limit, int count) const {
    if (GetStatus() != 0) return 0;
    if (count >= limit && plrules::IsNonEUPlayer(plrules::CurrentCompetitionId(), this)) return 0;
    return 1;
}

void CPlayer::AdjustMoraleForSelection() {
    if (squadNumber < 12)
        ChangeMorale(quality <= 80 ? 2 : 1);
    else
        ChangeMorale(quality <= 80 ? -2 : -4);
}

void CPlayer::PrepareMatchDay() {
    const bool strong = quality > 80;
    // Status is tested before the squad number, so an unavailable player gets no gain from a
    // number below 12 that he still holds.
    if (GetStatus() != 0) {
        ChangeFitness(-3);
        ChangeMorale(strong ? -5 : -4);
    } else if (squadNumber < 12) {
        ChangeFitness(3);
        ChangeMorale(3);
    } else if (squadNumber <= 16) {
        ChangeFitness(-1);
        ChangeMorale(strong ? -3 : -2);
    } else {
        ChangeFitness(-2);
        ChangeMorale(strong ? -5 : -4);
    }
}

// Serves one match of an absence, in the current competition only. The state ends when no matches
// remain, also if it was set with a count of 0.
void CPlayer::AfterMatch() {
    const int c = plrules::CurrentCompetitionId();
    if (absenceState[c] == 0) return;
    if (absenceMatches[c]) --absenceMatches[c];
    if (absenceMatches[c] == 0) absenceState[c] = 0;
}

void CPlayer::ChangePriceFactor(int delta) {
    int f = priceFactor + delta;
    priceFactor = static_cast<int16_t>(f < 500 ? 500 : f > 1250 ? 1250 : f);
}

// A null row counts as not having played. For role 8 this match is added to the season totals
// here, so seasonStats must not contain it yet.
void CPlayer::AfterMatchDay(const CMatchPlayerStats* row, uint32_t objective) {
    const int played = row ? row->Counter(0) : 0;
    if (roles[0] == 8 && g_weekOfSeason > 20) {
        const uint32_t n = seasonStats[0] + static_cast<uint32_t>(played);
        const uint32_t g = seasonStats[4] + static_cast<uint32_t>(row ? row->Counter(4) : 0);
        // The product is formed in 64 bits so that it cannot overflow. A count of 12 over 2000
        // gives 60; an empty total gives 0.
        const int c = n ? static_cast<int>(uint64_t(g) * 10000 / n) : 0;
        const int d = objective < 4 ? 60 : objective < 7 ? 47 : 36;
        // Here the factor is set outright, not moved in steps. With d = 60 the limits are 60, 47,
        // 36, 21 and 10; with d = 36 the last two are negative, so even a rate of 0 gives 700.
        int f = 500;
        if (c >= d) f = 1000;
        else if (c >= d - 13) f = 900;
        else if (c >= d - 24) f = 800;
        else if (c >= d - 39) f = 700;
        else if (c >= d - 50) f = 600;
        priceFactor = static_cast<int16_t>(f);
    } else if (played == 0) {
        ChangePriceFactor(GetStatus() == 0 ? -3 : -1);
    } else if (row->Counter(1) >= 80) {
        ChangePriceFactor(2);
    }
    if (plrules::CurrentCompetitionId() < 4 && played && contract.matchesToRenew) {
        if (contract.matchesPlayed < 255) ++contract.matchesPlayed;
        // The message goes out when the count lands on the target. The contract itself is not
        // extended here.
        if (contract.matchesPlayed == contract.matchesToRenew) {
            char ordinal[32];
            FormatOrdinal(ordinal, contract.matchesToRenew);
            MessageToTeamId(contract.club,
                          "%s has played his %s match this season,\nbecause of this his contract will be "
                          "automaticaly renewed.",
                          ShortNameOf(this), ordinal);
        }
    }
}

// ---------------------------------------------------------------------------
// Bookings, bans and injuries

void CPlayer::AddMatchEvent(int code, int matches, int competition) {
    // Code 1 is an injury, and matches is then only a flag: nonzero rolls a new injury, 0 heals.
    // The competition is not used.
    if (code == 1) {
        SetTrainingInjury(matches);
        return;
    }
    if (competition < 0 || competition >= 14) return;
    if (competition < 4) {
        int kind = 0, count = 0;
        switch (code) {
            case 2: kind = 9; count = 1; break;
            case 3: case 5: case 7: kind = 10; count = 1; break;
            case 4: kind = 11; count = 1; break;
            case 8:
                kind = 12;
                // The announced count is a tenth of the points less 1, but at least 1: 45 points
                // give 3 and 15 give 1.
                count = disciplinaryPoints[competition] / 10 - 1;
                if (count < 1) count = 1;
                break;
            case 9: kind = 9; count = 2; break;
            case 10: kind = 9; count = 3; break;
            default: break;
        }
        if (kind) WriteNews(competition, kind, club, kNoTeam, id, 0, 0, static_cast<uint16_t>(count));
    }
    const uint8_t comp = static_cast<uint8_t>(competition);
    // Code 8 changes nothing at once; the second WeeklyUpdate from now applies it.
    if (code == 8) {
        *pendingEvents.AddSlot() = CPendingEvent{2, 8, static_cast<uint8_t>(matches), comp};
        return;
    }
    // These codes act twice: code 9 with matches 1 sets one match now and queues two more for the
    // second weekly update.
    int extra = 0;
    if (code == 2 || code == 3 || code == 5 || code == 7) extra = 1;
    if (code == 9) extra = 2;
    if (code == 10) extra = 3;
    if (extra) *pendingEvents.AddSlot() = CPendingEvent{2, static_cast<uint8_t>(code), static_cast<uint8_t>(extra), comp};
    // This replaces what was left of an earlier absence in the same competition, whereas a queued
    // one is added on top.
    absenceState[competition] = static_cast<uint8_t>(code);
    absenceMatches[competition] = static_cast<uint8_t>(matches);
}

namespace {
int ClubCompetition(uint32_t teamId) {
    const CTeam* t = plrules::FindTeam(teamId);
    return t ? static_cast<int>(t->competition) : -1;
}
}  // namespace

void CPlayer::SetTrainingInjury(int flag) {
    if (!flag) {
        injury.Clear();
        return;
    }
    // The roll must come before the news, which reports the kind and weeks that it sets.
    injury.RollTrainingInjury();
    WriteNews(ClubCompetition(club), 8, club, kNoTeam, id, 0, injury.kind, injury.weeksLeft);
}

void CPlayer::SufferInjury() {
    injury.RollMatchInjury();
    WriteNews(ClubCompetition(club), 7, club, kNoTeam, id, 0, injury.kind, injury.weeksLeft);
}

// ---------------------------------------------------------------------------
// The week and the season

void CPlayer::WeeklyUpdate() {
    if (injury.weeksLeft) {
        injury.WeeklyUpdate();
        if (weeksInjured < 255) ++weeksInjured;
    }
    if (training != 0) {
        // How far above base a trained skill may rise, drawn anew each week from 18 to 24. With
        // base 70, a skill at 90 goes up only in weeks that draw 21 or more.
        const int a = 18 + plat::RandBelow(7);
        // Skills with a limit of 0 can still climb, but only back to their base.
        int limit[6] = {0, 0, 0, 0, 0, 0};  // handling, tackling, passing, dribbling, heading, shooting
        int step = 1;
        switch (training) {
            case 1: for (int& l : limit) l = 5; break;
            case 3: limit[0] = a; break;
            case 4: limit[2] = a; break;
            case 5: limit[3] = a; break;
            case 6: limit[4] = a; break;
            case 7: limit[1] = a; break;
            case 8: limit[5] = a; break;
            case 2: step = 0; break;
            case 32: {
                // Youth training moves in about 60 of 100 weeks. Attributes 0 to 3 grow by one
                // towards base, and the player is ready once all four equal it.
                step = plat::RandBelow(100) >= 40 ? 1 : 0;
                if (step) {
                    bool ready = true;
                    for (int i = 0; i < 4; ++i) {
                        uint8_t* v = Attribute(i);
                        if (*v < base[i] && *v < 99) ++*v;
                        if (*v != base[i]) ready = false;
                    }
                    if (ready) {
                        // This sends the rest of the call down the untrained path, which is why
                        // training is tested again below. The skill step still runs this week.
                        training = 0;
                        MessageToTeamId(club,
                                      "Your youth manager has informed you that\n%s is ready to be promoted "
                                      "to the first team squad.",
                                      ShortNameOf(this));
                    }
                }
                break;
            }
            default: step = 0; break;
        }
        if (step) {
            for (int i = 0; i < 6; ++i) {
                uint8_t* v = Attribute(4 + i);
                // Clamp99 is needed where base plus limit passes 99: base 85 with limit 20 would
                // allow 105.
                if (*v + 1 <= base[4 + i] + limit[i]) *v = Clamp99(*v + 1);
            }
        }
    }
    if (training != 0) {
        fitnessLastWeek = fitness;
        ChangeFitness(training == 2 ? 3 : 1);
    } else {
        for (int i = 4; i < 10; ++i) {
            uint8_t* v = Attribute(i);
            if (*v > base[i]) --*v;
        }
    }
    // i advances only when an entry stays, because a removal slides the next entry into the same
    // place.
    for (int32_t i = 0; i < pendingEvents.count;) {
        CPendingEvent& e = pendingEvents[i];
        bool remove = false;
        if (e.matches == 0) {
            remove = true;
        } else if (e.weeks > 0 && --e.weeks == 0) {
            // An entry queued with weeks 2 drops to 1 in the first run and falls due in the
            // second. The sum is capped at 255 so that the byte does not wrap.
            if (e.competition < 14) {
                absenceState[e.competition] = e.event;
                absenceMatches[e.competition] = static_cast<uint8_t>(
                    absenceMatches[e.competition] + e.matches > 255 ? 255 : absenceMatches[e.competition] + e.matches);
            }
            remove = true;
        }
        if (remove) {
            // The tail moves before the list is shortened, and e must not be used after this,
            // since its place may hold the next entry.
            std::memmove(&pendingEvents[i], &pendingEvents[i] + 1,
                         sizeof(CPendingEvent) * size_t(pendingEvents.count - i - 1));
            pendingEvents.SetSize(pendingEvents.count - 1);
        } else {
            ++i;
        }
    }
    if (loanWeeksLeft) --loanWeeksLeft;
}

// Absences and queued events are not reset here, so a ban can run on into the new season.
void CPlayer::StartSeason() {
    weeksInjured = 0;
    loanWeeksLeft = 0;
    ClearLoanRequest();
    std::memset(seasonStats, 0, sizeof seasonStats);
    contract.matchesPlayed = 0;
    contract.bonusGoals = 0;
    morale = static_cast<uint8_t>(90 + plat::RandBelow(10));
    freshness = 99;
    if (!injury.weeksLeft) {
        // Fitness goes halfway to 40, so 90 becomes 65. An injured player keeps his.
        fitness = static_cast<uint8_t>(fitness + (40 - fitness) / 2);
        fitnessLastWeek = fitness;
    }
    std::memset(bookings, 0, sizeof bookings);
    std::memset(disciplinaryPoints, 0, sizeof disciplinaryPoints);
    SetTransferListed(0);
}

void CPlayer::EndSeason() {
    if (training != 0 && training != 32) training = 0;
    const int age = GetAge();
    if (!g_playersDontAge && age >= 30) {
        // Ageing stops at 0 rather than wrapping round.
        auto lower = [](uint8_t& v, int by) { v = static_cast<uint8_t>(v > by ? v - by : 0); };
        // From 35 all four values fall, from 33 only aggression and heading. base is not lowered,
        // so Retire can restore them from it.
        if (age >= 35) {
            lower(speed, 5);
            lower(stamina, 5);
        }
        if (age >= 33) {
            lower(aggression, 3);
            lower(heading, 3);
        }
    }
    if (contract.club < kTeamOutside) {
        if (contract.seasonsLeft) {
            // The years left are also capped by contract.seasons: 4 left with seasons 2 gives 2,
            // not 3.
            const int left = contract.seasonsLeft - 1;
            contract.seasonsLeft = static_cast<uint8_t>(left < contract.seasons ? left : contract.seasons);
        }
    } else if (!g_playersDontAge) {
        // Only outside players and free agents retire. A youth player's birth date moves on a year
        // instead, which offsets the year gone by.
        if ((contract.club == kTeamOutside || contract.club == kTeamFreeAgents) && age >= GetRetirementAge())
            Retire();
        else if (contract.club == kTeamYouth)
            birthDate.AddYears(1);
    }
}

// The object is reused as a younger player, not deleted: born 10 to 12 years later, with a new
// name and base values. Pointers to him remain valid but now mean somebody else.
void CPlayer::Retire() {
    DeleteNextContract();
    ClearOffers();
    SetTransferListed(0);
    birthDate.AddYears(static_cast<int16_t>(10 + plat::RandBelow(3)));
    speed = base[0];
    stamina = base[1];
    aggression = base[2];
    heading = base[8];

    char full[128], shortText[128];
    g_nameGen.RandomFullName(full, sizeof full);
    g_nameGen.LastShortName(shortText, sizeof shortText);
    const char* outside = outsideClubName ? outsideClubName : nullptr;
    const size_t nFull = std::strlen(full) + 1, nShort = std::strlen(shortText) + 1;
    const size_t nOutside = outside ? std::strlen(outside) + 1 : 0;
    // One block holds the short name, the full name and the outside club's name if there is one;
    // the three members point into it.
    char* block = static_cast<char*>(MemAllocFun(nFull + nShort + nOutside));
    std::memcpy(block, shortText, nShort);
    std::memcpy(block + nShort, full, nFull);
    if (outside) std::memcpy(block + nShort + nFull, outside, nOutside);
    // The old texts may go only now, because outside still pointed to the old club name while it
    // was copied.
    FreeTexts();
    textBlock = block;
    shortName = block;
    fullName = block + nShort;
    outsideClubName = outside ? block + nShort + nFull : nullptr;

    // Unregister finds the slot by id, so it must run before the id changes. An id already in the
    // generated range is kept.
    if (id < kFirstGeneratedPlayerId) {
        g_playerIndex.Unregister(this);
        id = static_cast<uint16_t>(g_playerIndex.TakeNextFreeId());
        g_playerIndex.Register(this);
    }
}
