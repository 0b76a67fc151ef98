#pragma once
#include <cstdint>

#include "frame/fields.h"

// Monthly premium of an insurance group for a monthly wage, a whole multiple
// of 1,000; 0 for groups other than 1..3.
uint32_t CalcInsurancePremium(int group, float monthlyWage);

// A player's insurance group: 0 uninsured, 1..3 the three groups. Anything
// above 3 can only come from a damaged saved game and counts as uninsured.
struct CInsurancePolicy {
    uint8_t group = 0;

    // Share of the hospital costs refunded, in percent.
    uint32_t GetCoverPercent() const;
    // Weekly compensation to the club while a group-3 player is injured.
    uint32_t GetCompensation() const;

    // The group byte as it stands in the saved player block.
    void Write(CDataWriter& writer) const;
    void Read(CDataReader& reader);
    template <class V, class Self> static void Fields(V& v, Self& p) { v.U8(p.group); }
};
