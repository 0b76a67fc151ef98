// The European cups on the demo database: every club their first seasons
// name is there, and ten seasons of entrant selections each come out
// complete, with no club in two cups, through every holder case.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../../tools/demodata/ids.h"
#include "competitions/cup_european_cup.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "world/countries.h"
#include "world/world.h"

namespace {
class EuropeanDemoWorld : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetDataRoot("");
        g_world.LoadTeams(10000);
        g_countries.Load();
    }
    void TearDown() override {
        g_world.Clear();
        g_countries.Clear();
    }
};

std::set<int> TeamsOf(CCompetition& c) {
    std::set<int> s;
    for (int i = 0; i < c.GetNumTeams(); ++i)
        if (int t = c.GetTeam(i)) s.insert(t);
    return s;
}

CTeamList ListOf(const std::set<int>& ids) {
    CTeamList l;
    for (int t : ids) l.Add(t);
    return l;
}
}  // namespace

TEST_F(EuropeanDemoWorld, HoldsEveryClubTheCupsName) {
    std::vector<int> named(demo::kEuropeanBuiltIn.begin(), demo::kEuropeanBuiltIn.end());
    for (const int16_t* p = g_fixedEuropeanTeams; *p; ++p) named.push_back(*p);
    for (int t : named) EXPECT_TRUE(complink::TeamExists(t)) << t;
    // The first seasons' own lists, as the cups hold them.
    CUEFACup uefa;
    CCupWinnersCup cwc;
    CEuropeanCup ec;
    uefa.InitFirstSeason();
    cwc.InitFirstSeason();
    ec.InitFirstSeason();
    for (CCompetition* c : {static_cast<CCompetition*>(&uefa), static_cast<CCompetition*>(&cwc), static_cast<CCompetition*>(&ec)})
        for (int t : TeamsOf(*c)) EXPECT_TRUE(complink::TeamExists(t)) << c->GetName() << " " << t;
    for (const CDynArray<int16_t>* l : {&uefa.roundTeams[0], &cwc.roundTeams[0], &ec.roundTeams[0], &ec.roundTeams[1]})
        for (int16_t t : *l) {
            if (t) {
                EXPECT_TRUE(complink::TeamExists(t)) << t;
            }
        }
    EXPECT_EQ(uefa.GetNumTeams(), 30);
    EXPECT_EQ(cwc.GetNumTeams(), 17);
    EXPECT_EQ(ec.GetNumTeams(), 55);
    EXPECT_EQ(ec.setUpComplete, 1);
    EXPECT_EQ(cwc.entrantsValid, 1);
    EXPECT_EQ(uefa.entrantsValid, 1);
    // The stand-in for a missing Cup Winners' Cup holder: fixed-table clubs of country 54.
    int of54 = 0;
    for (const int16_t* p = g_fixedEuropeanTeams; *p; ++p) of54 += complink::TeamCountry(*p) == 54;
    EXPECT_GE(of54, 2);
    // Grounds for the finals.
    int big = 0;
    CIdList european;
    european.AddEuropeanCountries();
    CTeamList clubs;
    clubs.AddTeamsOfCountries(european, 0, nullptr);
    for (int16_t t : clubs) big += complink::TeamCapacity(t) >= 60000;
    EXPECT_GE(big, 3);
}

// Ten seasons as the rollover will chain them: the European Cup first, the
// Cup Winners' Cup without its clubs, the UEFA Cup without either's; holders
// from the last season, among them a runner-up, a champion and English
// clubs who hold a cup.
TEST_F(EuropeanDemoWorld, TenSeasonsOfEntrantsComeOutComplete) {
    const std::vector<uint16_t>& top = demo::kTopDivision;
    CUEFACup uefa;
    CCupWinnersCup cwc;
    CEuropeanCup ec;
    uefa.InitFirstSeason();
    cwc.InitFirstSeason();
    ec.InitFirstSeason();
    int ecHolder = 401, cwcHolder = 1106, uefaHolder = 408;
    for (int season = 0; season < 10; ++season) {
        SCOPED_TRACE(season);
        plat::SRand(uint32_t(1000 + season));
        const int champion = top[size_t(season % 20)], runnerUp = top[size_t((season + 1) % 20)];
        const int cupWinnersPlace = top[size_t((season + 2) % 20)];
        std::set<int> uefaPlaces;
        for (int k = 3; k < 7; ++k) uefaPlaces.insert(top[size_t((season + k) % 20)]);
        if (season == 4) ecHolder = runnerUp;
        if (season == 6) ecHolder = champion;
        if (season == 5) cwcHolder = cupWinnersPlace;
        if (season == 7) uefaHolder = *uefaPlaces.begin();

        ASSERT_EQ(ec.SetUpSeason(runnerUp, champion, ecHolder), 1);
        const std::set<int> inEc = TeamsOf(ec);
        EXPECT_EQ(inEc.size(), 55u);
        const int cwcHolderNow = inEc.count(cwcHolder) ? 0 : cwcHolder;
        ASSERT_EQ(cwc.SelectEntrants(cupWinnersPlace, cwcHolderNow, ListOf(inEc)), 1);
        const std::set<int> inCwc = TeamsOf(cwc);
        EXPECT_EQ(inCwc.size(), 17u);
        std::set<int> both = inEc;
        both.insert(inCwc.begin(), inCwc.end());
        EXPECT_EQ(both.size(), inEc.size() + inCwc.size());
        const int uefaHolderNow = both.count(uefaHolder) ? 0 : uefaHolder;
        ASSERT_EQ(uefa.SelectEntrants(ListOf(uefaPlaces), uefaHolderNow, ListOf(both)), 1);
        const std::set<int> inUefa = TeamsOf(uefa);
        EXPECT_EQ(inUefa.size(), 30u);
        for (int t : inUefa) EXPECT_FALSE(both.count(t)) << t;
        for (int i = 0; i < 18; ++i) {
            const int t = uefa.roundTeams[0].data[i];
            EXPECT_NE(t, 0) << i;
            EXPECT_FALSE(both.count(t) || inUefa.count(t)) << t;
        }
        // Next season's holders: clubs of this season's cups.
        ecHolder = *std::next(inEc.begin(), (season * 7) % int(inEc.size()));
        cwcHolder = *std::next(inCwc.begin(), (season * 5) % int(inCwc.size()));
        uefaHolder = *std::next(inUefa.begin(), (season * 3) % int(inUefa.size()));
    }
}
