// A club's staff at work: effects summed, trainees, dismissal.

#include "world/finance.h"
#include "world/player.h"
#include "world/team.h"

namespace {
constexpr uint8_t kYouthTraining = 32;
}

int CTeam::GetCoachesEffect() const {
    int sum = 0;
    for (uint32_t c = kStaffCoachFirst; c <= kStaffCoachLast; ++c)
        if (const CStaff* s = GetStaff(c)) sum += s->GetEffect();
    return sum;
}

int CTeam::GetCoachEffect(uint32_t code) const {
    // Training codes 3 to 8 stand for staff categories 0 to 5, so code 5 asks for category 2.
    // DismissStaff relies on the same offset of 3.
    if (code < 3 || code > 8) return 0;
    const CStaff* s = GetStaff(code - 3);
    return s ? s->GetEffect() : 0;
}

int CTeam::GetYouthManagerEffect() const {
    const CStaff* s = GetStaff(kStaffYouthManager);
    return s ? s->GetEffect() : 0;
}

uint32_t CTeam::CountPlayersInTraining() const {
    uint32_t n = 0;
    for (CPlayer* p = squad; p; p = p->next) n += p->training != 0;
    return n;
}

uint32_t CTeam::CountPlayersTraining(uint32_t code) const {
    uint32_t n = 0;
    for (CPlayer* p = squad; p; p = p->next) n += p->training == code;
    return n;
}

uint32_t CTeam::CountYouthsInTraining() const {
    uint32_t n = 0;
    for (CPlayer* p = youth; p; p = p->next) n += p->training == kYouthTraining;
    return n;
}

void CTeam::DismissStaff(uint32_t category) {
    CStaff* s = GetStaff(category);
    if (!s) return;

    if (category <= kStaffCoachLast) {
        // Those he trained stop first; then, while more players train than
        // the remaining coaches can take, anybody in skill training stops.
        int k = s->GetEffect();
        // Example: 10 in training, total effect 12, his effect 5, so rest is 7. If he trains two,
        // the first loop leaves n at 8 and k at 3, and the second stops one more player to reach
        // 7.
        int n = static_cast<int>(CountPlayersInTraining());
        // He still holds his post here, so his own effect has to be taken off the sum.
        const int rest = GetCoachesEffect() - k;
        for (CPlayer* p = squad; p && k > 0 && n > 0; p = p->next) {
            if (p->training == category + 3) {
                p->training = 0;
                --k;
                --n;
            }
        }
        // k carries over from the first loop, so both together stop at most as many players as his
        // effect.
        for (CPlayer* p = squad; p && k > 0 && n > rest; p = p->next) {
            if (p->training >= 1 && p->training <= 31) {
                p->training = 0;
                --k;
                --n;
            }
        }
    } else if (category == kStaffPhysio) {
        for (CPlayer* p = squad; p; p = p->next)
            if (p->injury.weeksLeft) p->injury.ApplyTreatment(0);
    } else if (category == kStaffScout) {
        ClearScoutSearch();
    } else if (category == kStaffYouthScout) {
        ClearYouthScoutSearch();
    } else if (category == kStaffYouthManager) {
        for (CPlayer* p = youth; p; p = p->next)
            if (p->training == kYouthTraining) p->training = 0;
    }

    // The wage counts fifths of a million a year: 5 gives 1,000,000, and in week 26 the remaining
    // 26 of 52 weeks cost 500,000. The product is 64-bit so that it cannot overflow 32 bits.
    const int64_t yearly = int64_t(s->wage) * 1000000 / 5;
    const float compensation = static_cast<float>(int64_t(52 - g_weekOfSeason) * yearly) * (1.0f / 52.0f);
    PayStaffWages(compensation);
    // Comes last, because the wage and effect above are read through s.
    SetStaff(category, nullptr);
}
