/*
 * Checks the insurance rules by group number: the premium worked out from a monthly wage, the
 * cover and compensation a policy gives, and the single byte in which a policy is saved. Groups 1
 * to 3 each have a lowest premium, and the other numbers tried cost 0. A stored group byte is not
 * checked on reading, so even 200 comes back as it was.
 */
#include <gtest/gtest.h>

#include "frame/datafile.h"
#include "world/insurance.h"

namespace {

struct PremiumCase {
    int group;
    float monthlyWage;
    uint32_t premium;
};

TEST(Insurance, PremiumsFloorsAndRounding) {
    // The group 1 figures fit wage / 150 cut down to a whole thousand: 6150000 gives 41000, while
    // 6149999 gives 40999, cut to 40000.
    const PremiumCase cases[] = {
        {1, 0.0f, 40000},         {2, 0.0f, 100000},       {3, 0.0f, 200000},
        {1, 6149999.0f, 40000},   {1, 6150000.0f, 41000},  {2, 12119999.0f, 100000},
        {3, 14070000.0f, 201000}, {1, 150000000.0f, 1000000}, {3, 70000999.0f, 1000000},
        {0, 5e7f, 0},             {4, 5e7f, 0},            {255, 5e7f, 0},
        {-1, 5e7f, 0},
        // Wages beyond 32 bits keep their low 32 bits, as the unsigned rule says.
        {1, 4294967296.0f + 0.0f, 40000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcInsurancePremium(c.group, c.monthlyWage), c.premium)
            << "group " << c.group << " wage " << c.monthlyWage;
}

TEST(Insurance, PremiumIsAlwaysAWholeThousandAndAtLeastTheFloor) {
    // Slot 0 only fills the place, so that the group number can be the index.
    const uint32_t floors[4] = {0, 40000, 100000, 200000};
    for (int g = 1; g <= 3; ++g)
        for (float w = 0; w < 5e8f; w += 1234567.0f) {
            const uint32_t p = CalcInsurancePremium(g, w);
            EXPECT_EQ(p % 1000, 0u);
            EXPECT_GE(p, floors[g]);
        }
}

TEST(Insurance, CoverAndCompensationByGroup) {
    struct {
        uint8_t group;
        uint32_t percent, compensation;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 50, 0}, {3, 100, 66666}, {4, 0, 0}, {255, 0, 0}};
    for (const auto& c : cases) {
        const CInsurancePolicy policy{c.group};
        EXPECT_EQ(policy.GetCoverPercent(), c.percent) << int(c.group);
        EXPECT_EQ(policy.GetCompensation(), c.compensation) << int(c.group);
    }
}

TEST(Insurance, GroupByteRoundTripsAndLeavesTheNextByte) {
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    for (uint8_t g : {0, 1, 2, 3, 200}) CInsurancePolicy{g}.Write(w);
    w.U8(0x5A);  // the contract block that follows
    const std::vector<uint8_t> bytes = w.Buffer();
    ASSERT_EQ(bytes.size(), 6u);

    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    for (uint8_t g : {0, 1, 2, 3, 200}) {
        // 9 is not among the groups written, so a Read that changed nothing would show.
        CInsurancePolicy p{9};
        p.Read(r);
        EXPECT_EQ(p.group, g);
    }
    // Finding the marker here proves that the five reads took one byte each.
    EXPECT_EQ(r.U8(), 0x5A);
    CInsurancePolicy p{2};
    p.Read(r);  // nothing left: unchanged
    EXPECT_EQ(p.group, 2);
}

}  // namespace
