#include "world/insurance.h"

#include <cmath>

#include "frame/datafile.h"

namespace {

// Truncation toward zero, low 32 bits. Values a 64-bit integer cannot hold
// have no meaningful low bits and count as 0.
uint32_t LowBits(float wage) {
    const double d = std::trunc(static_cast<double>(wage));
    if (!(std::fabs(d) < 9.0e18)) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(d)));
}

}  // namespace

uint32_t CalcInsurancePremium(int group, float monthlyWage) {
    uint32_t p;
    switch (group) {
        case 1: p = LowBits(monthlyWage) / 150; if (p < 40000) p = 40000; break;
        case 2: p = LowBits(monthlyWage) / 120; if (p < 100000) p = 100000; break;
        case 3: p = LowBits(monthlyWage) / 70; if (p < 200000) p = 200000; break;
        default: return 0;
    }
    return p - p % 1000;
}

uint32_t CInsurancePolicy::GetCoverPercent() const {
    if (group == 2) return 50;
    if (group == 3) return 100;
    return 0;
}

uint32_t CInsurancePolicy::GetCompensation() const {
    return group == 3 ? CalcInsurancePremium(3, 0.0f) / 3 : 0;
}

void CInsurancePolicy::Write(CDataWriter& writer) const { WriteFields(writer, *this); }

// A short reader leaves the group as it was.
void CInsurancePolicy::Read(CDataReader& reader) { ReadFields(reader, *this); }
