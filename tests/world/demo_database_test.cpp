// Reads back the generated demo database that the build puts in the data folder.
#include <algorithm>
#include <map>
#include <set>

#include "game/game_state.h"
#include "../../tools/demodata/formations.h"
#include "../../tools/demodata/ids.cpp"
#include "screens/tactics/tactics_tables.h"
#include "world/countries.h"
#include "world_fixture.h"

namespace {

// Works on the demo data itself, loaded anew for each test. Team goes through the handle table and
// returns null for an id without a handle, so a test can assert on a missing club before it uses
// the pointer.
class DemoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder by default: VARDOLIN98_DATA, else the built demo data.
        plat::SetDataRoot("");
        // The reset comes after the data root is set and before the load, so that teams and
        // players left in the globals by another test do not mix with the ones read here.
        ResetGameState();
        g_world.LoadTeams(10000);
    }
    void TearDown() override { ResetGameState(); }
    static CTeam* Team(uint32_t id) {
        CTeamHandle* h = g_world.GetTeamHandle(id);
        return h ? h->GetTeam() : nullptr;
    }
};

TEST_F(DemoDatabaseTest, EveryBuiltInClubExists) {
    std::vector<uint16_t> all;
    for (const auto* list : {&demo::kTopDivision, &demo::kFirstDivision, &demo::kSecondDivision,
                             &demo::kThirdDivision, &demo::kNonLeague, &demo::kEuropeanBuiltIn,
                             &demo::kIntercontinental})
        all.insert(all.end(), list->begin(), list->end());
    for (uint16_t id : all) {
        CTeam* t = Team(id);
        ASSERT_NE(t, nullptr) << id;
        EXPECT_GT(t->squadCount, 15u) << id;
        EXPECT_EQ(t->country, demo::CountryOfTeam(id)) << id;
        EXPECT_GT(std::strlen(t->name), 3u) << id;
    }
    // These three ids are teams in the database but serve as pools. The free agents start with
    // nobody in them, so the squad size check above leaves them out.
    for (uint16_t pool : {demo::kOutsideClub, demo::kYouthPool, demo::kFreeAgents}) ASSERT_NE(Team(pool), nullptr);
    EXPECT_GE(Team(demo::kYouthPool)->GetCapacity(), 70000u);  // neutral ground of finals
    EXPECT_GE(Team(demo::kOutsideClub)->GetCapacity(), 50000u);
    EXPECT_EQ(Team(demo::kFreeAgents)->squadCount, 0u);
}

TEST_F(DemoDatabaseTest, EnglishDivisions) {
    const std::vector<uint16_t>* divisions[4] = {&demo::kTopDivision, &demo::kFirstDivision,
                                                 &demo::kSecondDivision, &demo::kThirdDivision};
    const size_t sizes[4] = {20, 24, 24, 24};
    // Kept across the four divisions, so a club listed twice is caught whether it repeats within
    // one division or in another.
    std::set<uint16_t> seen;
    uint32_t previousLevel = 100;
    for (int d = 0; d < 4; ++d) {
        ASSERT_EQ(divisions[d]->size(), sizes[d]);
        uint32_t sum = 0;
        for (uint16_t id : *divisions[d]) {
            EXPECT_TRUE(seen.insert(id).second) << id;
            CTeam* t = Team(id);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->country, 30u);
            EXPECT_GE(t->squadCount, 21u);
            EXPECT_LE(t->squadCount, 25u);
            sum += t->GetAverageLevel();
        }
        // Stronger divisions have stronger squads.
        const uint32_t mean = sum / uint32_t(sizes[d]);
        // The means are whole numbers cut downwards, so the gap has to show in them: averages of
        // 70.9 and 70.1 both become 70 and would fail. The start value of 100 lets the top
        // division pass.
        EXPECT_LT(mean, previousLevel) << d;
        previousLevel = mean;
    }
    for (uint16_t id : demo::kNonLeague) EXPECT_FALSE(seen.count(id)) << id;
    // The four divisions hold 20 + 72 = 92 clubs, which leaves 32 more clubs of country 30 outside
    // them, 124 in total.
    EXPECT_EQ(g_world.CountTeamsOfCountry(30), 20u + 24u * 3u + 32u);
}

// The cups' grounds: the neutral stadium of the finals, and enough big
// top-division grounds that a semi-final always finds one that is neither
// semi-finalist's.
TEST_F(DemoDatabaseTest, CupGrounds) {
    EXPECT_GE(Team(demo::kYouthPool)->GetCapacity(), 78000u);
    int big = 0;
    // Each comparison adds 0 or 1, so this counts the grounds with at least 30,000 places. Six of
    // them still leave four when both semi-finalists own one.
    for (uint16_t id : demo::kTopDivision) big += Team(id)->GetCapacity() >= 30000;
    EXPECT_GE(big, 6);
}

TEST_F(DemoDatabaseTest, EveryPlayerBelongsToExactlyOneClub) {
    std::map<uint32_t, uint32_t> owner;
    uint32_t total = 0;
    // Counts from 1, as slot 0 is not a club, and skips ids without a handle, since the ids have
    // gaps.
    for (uint32_t id = 1; id < g_world.slotCount; ++id) {
        if (!g_world.handles[id]) continue;
        CTeam* t = Team(id);
        ASSERT_NE(t, nullptr) << id;
        uint32_t n = 0;
        std::set<uint8_t> groups, numbers;
        for (CPlayer* p = t->squad; p; p = p->next, ++n) {
            // The emplace fails when the player id is already in the map. The map then still holds
            // the first club, which the message prints beside the second.
            ASSERT_TRUE(owner.emplace(p->id, id).second) << "player " << p->id << " in " << id << " and " << owner[p->id];
            EXPECT_LT(p->id, 25000u);
            EXPECT_EQ(g_playerIndex.GetPlayer(p->id), p);
            EXPECT_EQ(p->club, id);
            EXPECT_NE(p->shortName, nullptr);
            EXPECT_LE(p->roles[0], 17);
            groups.insert(p->positionGroup);
            // Squad numbers may repeat between clubs but not within one, hence a new set for each
            // club.
            EXPECT_TRUE(numbers.insert(p->squadNumber).second) << id;
            // The youth pool is exempt from the age limits of 16 to 36.
            if (id != demo::kYouthPool) {
                const int age = p->GetAge();
                EXPECT_GE(age, 16) << p->id;
                EXPECT_LE(age, 36) << p->id;
            }
            if (id == demo::kOutsideClub) { EXPECT_NE(p->outsideClubName, nullptr); }
        }
        // The length of the linked list must agree with the stored count, as code may use either
        // one.
        EXPECT_EQ(n, t->squadCount);
        if (n) { EXPECT_EQ(groups.size(), 4u) << "club " << id << " lacks a position group"; }
        total += n;
    }
    // Equal totals mean that the index holds no player besides those found in the squads, and the
    // check in the loop shows that it points to the same objects.
    EXPECT_EQ(g_playerIndex.CountPlayers(), total);
    EXPECT_GT(total, 10000u);
    // Ids in the data stay below 25000, so a counter still at 25000 shows that no replacement id
    // was handed out.
    EXPECT_EQ(g_playerIndex.nextFreeId, 25000u);  // no id was taken twice
}

TEST_F(DemoDatabaseTest, FormatsOfEveryVersionAreUsed) {
    // The clubs with own player files and the oldest forms read as well as the rest.
    CTeam* own = Team(1);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->squadCount, 22u);
    // The ids of this club's players fit in one byte.
    for (CPlayer* p = own->squad; p; p = p->next) EXPECT_LE(p->id, 255u);
    uint32_t withStanding = 0;
    for (uint16_t id : demo::kThirdDivision) withStanding += Team(id)->standingPlaces > 0;
    EXPECT_EQ(withStanding, 24u);
    // A remainder of 0 would also hold for a ground without standing places, which is why the
    // count above asks for more than zero places at the 24 clubs.
    for (uint16_t id : demo::kThirdDivision) EXPECT_EQ(Team(id)->standingPlaces % 4000, 0u);
}

// Every club plays one of the ready-made formations: each place's zone lies
// inside tactic space and holds both its points, the side moves up when it
// has the ball, and the eleven play the formation's roles, each inside his
// role's own area of the grid, with a centre forward to go for loose balls.
// The clubs do not all play alike.
TEST_F(DemoDatabaseTest, EveryClubPlaysAReadyMadeFormation) {
    using demo::kFormationRoles;
    std::map<uint32_t, int> formationOf;
    for (uint32_t id = 1; id < g_world.slotCount; ++id) {
        if (!g_world.handles[id]) continue;
        const CTeam* t = Team(id);
        ASSERT_NE(t, nullptr) << id;
        bool movesUp = false;
        for (int k = 0; k < 11; ++k) {
            // The first four numbers are the zone: its corner in v[0] and v[1], its size in v[2]
            // and v[3]. Two points follow, at v[4], v[5] and at v[6], v[7]; the second is the
            // place with the ball.
            const int32_t* v = t->tactic[k].v;
            SCOPED_TRACE("club " + std::to_string(id) + ", squad number " + std::to_string(k + 1));
            for (int i = 0; i < 4; ++i) EXPECT_GE(v[i], 0) << i;
            EXPECT_LE(v[0] + v[2], 318);
            EXPECT_LE(v[1] + v[3], 198);
            for (int point : {4, 6}) {
                EXPECT_GE(v[point], v[0]) << point;
                EXPECT_LE(v[point], v[0] + v[2]) << point;
                EXPECT_GE(v[point + 1], v[1]) << point;
                EXPECT_LE(v[point + 1], v[1] + v[3]) << point;
            }
            // One place that lies further forward with the ball is enough for the whole club.
            movesUp |= v[6] > v[4];
        }
        EXPECT_TRUE(movesUp) << "club " << id << ": nobody moves up in attack";
        int formation = -1;
        // Looks for the formation whose eight numbers agree in all eleven places, and stops at the
        // first. If none agrees, formation stays at -1 and the assertion below ends the test
        // before it is used as an index.
        for (int r = 0; r < kPredefinedTacticCount && formation < 0; ++r) {
            bool same = true;
            for (int k = 0; k < 11; ++k)
                same = same && std::equal(t->tactic[k].v, t->tactic[k].v + 8, g_predefinedTactics[r][k].v);
            if (same) formation = r;
        }
        ASSERT_GE(formation, 0) << "club " << id << " plays no ready-made formation";
        formationOf[id] = formation;
        bool centreForward = false;
        for (const CPlayer* p = t->squad; p; p = p->next) {
            // Places belong to squad numbers 1 to 11, so number 1 has place 0. Players with other
            // numbers have no place to compare.
            if (p->squadNumber < 1 || p->squadNumber > 11) continue;
            const int k = p->squadNumber - 1;
            const uint8_t role = kFormationRoles[formation][k];
            SCOPED_TRACE("club " + std::to_string(id) + " (" + g_predefinedTacticNames[formation] +
                         "), squad number " + std::to_string(k + 1));
            EXPECT_EQ(p->roles[0], role);
            EXPECT_EQ(p->currentRole, role);
            // The line-up stores the role plus one, so role 0 appears as 1.
            EXPECT_EQ(t->lineUpPositions[k], role + 1);
            // Inside his role's area of the grid: no form lost to the place.
            EXPECT_EQ(p->GetCurrentForm(), std::clamp(p->morale + p->GetRoleFit(), 40, 99));
            centreForward |= role == demo::role::CF || role == demo::role::RW || role == demo::role::LW;
        }
        // A team without players, such as the free agents, has a tactic but nobody to play up
        // front.
        if (t->squadCount) { EXPECT_TRUE(centreForward) << "club " << id; }
    }
    int clubsOf[kPredefinedTacticCount] = {};
    for (const auto& [id, formation] : formationOf) ++clubsOf[formation];
    for (int r = 0; r < kPredefinedTacticCount; ++r) EXPECT_GT(clubsOf[r], 0) << g_predefinedTacticNames[r];
    // No formation may be used by more than half of the teams.
    EXPECT_LE(*std::max_element(std::begin(clubsOf), std::end(clubsOf)), int(formationOf.size()) / 2);
    for (const auto* division : {&demo::kTopDivision, &demo::kFirstDivision, &demo::kSecondDivision,
                                 &demo::kThirdDivision}) {
        std::set<int> played;
        for (uint16_t id : *division) played.insert(formationOf[id]);
        EXPECT_GE(played.size(), 3u) << division->front();
    }
}

TEST_F(DemoDatabaseTest, NamesOnlyLoadsOfEveryClub) {
    for (uint32_t id = 1; id <= kLastDatabaseTeam; ++id) {
        if (!g_world.handles[id]) continue;
        // A new handle, separate from the one in g_world, so the name it reads by itself is
        // compared with the name in the team that g_world holds.
        CTeamHandle h(id);
        const char* name = h.GetName();
        EXPECT_STREQ(name, Team(id)->name) << id;
        EXPECT_EQ(h.level, 9u);
    }
}

TEST_F(DemoDatabaseTest, CountriesAndNameLists) {
    g_countries.Load();
    EXPECT_EQ(g_countries.GetCount(), demo::kCountryCount);
    EXPECT_STREQ(g_countries.GetName(30), "England");
    // Equal names fall together in the set, so a set as large as the table proves that no country
    // name occurs twice.
    std::set<std::string> names;
    for (uint32_t i = 0; i < g_countries.GetCount(); ++i) names.insert(g_countries.GetName(int32_t(i)));
    EXPECT_EQ(names.size(), g_countries.GetCount());
    g_nameGen.Load();
    // The paired draws use one index for both lists, so the lists must have the same length.
    EXPECT_EQ(g_nameGen.firstNames.count, g_nameGen.surnames.count);
    EXPECT_GE(g_nameGen.firstNames.count, 100u);
    char buf[64];
    EXPECT_GT(std::strlen(g_nameGen.RandomFullName(buf, sizeof buf)), 3u);
    // One picture from each of five folders shows that the build has put them there.
    for (const char* pic : {"DBDAT\\MINIESC\\eq960303.bmp", "DBDAT\\NANOESC\\eq969902.bmp",
                            "DBDAT\\RIDIESC\\eq960001.bmp", "DBDAT\\BANDERAS\\ba960000.bmp",
                            "DBDAT\\MINIBAND\\ba960030.bmp"})
        EXPECT_TRUE(DataFileExists(pic)) << pic;
}

}  // namespace
