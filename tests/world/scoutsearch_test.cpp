// The scouts' searches: the criteria bands, who is found, the weekly
// countdown, the tidying of a finished list and the stored records.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "frame/match_random.h"
#include "players_fixture.h"
#include "world/scoutsearch.h"
#include "world/staff.h"

namespace {

// Each club stands for one place a search can look. Club 20 is in competition 0 and club 30 in
// competition 2, which the division flags 0 and 2 select. Club 40 is in competition 13, outside
// the four divisions, where the player's nationality decides. The two pools hold the youth players
// and the players without a club.
class ScoutSearchTest : public pt::MiniWorld {
protected:
    void SetUp() override {
        // Has to come first: it empties the world and makes the handle table that AddTeam writes
        // to.
        MiniWorld::SetUp();
        own = AddTeam(10, 0, 5, true);
        top = AddTeam(20, 0, 5);
        lower = AddTeam(30, 2, 5);
        abroad = AddTeam(40, 13, 5);
        youthPool = AddTeam(kTeamYouth, 13, 12);
        freeAgents = AddTeam(kTeamFreeAgents, 13, 12);
        // This generator is seeded apart from the platform one that the base fixture seeds.
        SetMatchRandomSeed(77);
    }
    // A search of club 10 that has just finished, with the regions given.
    CTransferScoutSearch Finished() {
        // No region is switched on here; each test sets its own flags before it calls Run.
        CTransferScoutSearch s(10);
        s.Clear();
        s.weeksLeft = 0;
        return s;
    }
    // Copies the ids in their stored order, so a comparison with the result checks the order as
    // well as the members.
    std::vector<uint16_t> Found(const CScoutSearch& s) { return {s.found.data, s.found.data + s.found.count}; }

    CTeam *own, *top, *lower, *abroad, *youthPool, *freeAgents;
};

TEST_F(ScoutSearchTest, BandsAndTheirNames) {
    // The values sit on both sides of the band edges: 22 is the last age of band 0 and 23 the
    // first of band 1. 255 means that no band fits, as for 16; there is no upper limit, so 40 is
    // still band 4.
    struct {
        int age;
        uint8_t band;
    } ages[] = {{16, 255}, {17, 0}, {22, 0}, {23, 1}, {30, 2}, {33, 3}, {34, 4}, {40, 4}};
    for (auto c : ages) EXPECT_EQ(ScoutAgeBandOf(c.age), c.band) << c.age;
    // Below 50 there is no band. 65 and 66 part the first two bands, 90 and 91 the last two.
    struct {
        int mean;
        uint8_t band;
    } means[] = {{49, 255}, {50, 0}, {65, 0}, {66, 1}, {90, 5}, {91, 6}, {99, 6}};
    for (auto c : means) EXPECT_EQ(ScoutQualityBandOf(c.mean), c.band) << c.mean;
    // The lower edge belongs to the band: 16 million is already band 1, while 15.9 million is band
    // 0. Prices under 2 million, negative ones included, have no band.
    struct {
        float value;
        uint8_t band;
    } prices[] = {{1.9e6f, 255}, {2e6f, 0}, {15.9e6f, 0}, {16e6f, 1}, {100e6f, 3}, {101e6f, 4},
                  {2000e6f, 8}, {2500e6f, 9}, {-5e6f, 255}};
    for (auto c : prices) EXPECT_EQ(ScoutPriceBandOf(c.value), c.band) << c.value;

    EXPECT_STREQ(ScoutAgeBandName(4), "+33");
    EXPECT_STREQ(ScoutQualityBandName(0), "50-65");
    EXPECT_STREQ(ScoutPositionName(3), "FORWARD");
    EXPECT_STREQ(ScoutRoleName(0), "KEEPER");
    EXPECT_STREQ(ScoutRoleName(17), "INSIDE LEFT");
    EXPECT_STREQ(ScoutPriceBandName(9), "+ 10,000 K.");
    // One past the last band gives an empty text, not a null pointer.
    EXPECT_STREQ(ScoutPriceBandName(10), "");
}

TEST_F(ScoutSearchTest, WhoATransferSearchFinds) {
    // The players share age, level and role, so that at first only their club, their owner and
    // their nationality can tell them apart.
    CPlayer* mine = AddPlayer(own, 101, 1, 1, 70);
    CPlayer* lent = AddPlayer(top, 102, 1, 1, 70);  // ours, playing for club 20
    lent->contract.club = 10;
    CPlayer* topMan = AddPlayer(top, 201, 1, 1, 70);
    CPlayer* lowerMan = AddPlayer(lower, 301, 1, 1, 70);
    CPlayer* euAbroad = AddPlayer(abroad, 401, 1, 1, 70, 25, pt::kEu);
    CPlayer* otherAbroad = AddPlayer(abroad, 402, 1, 1, 70, 25, pt::kNonEu);
    CPlayer* kid = AddPlayer(youthPool, 501, 1, 1, 70);
    CPlayer* free = AddPlayer(freeAgents, 601, 1, 1, 70);

    // Each region flag alone has to find exactly one player. The last case switches all of them on
    // and also fixes the order of the list, which runs through the clubs by rising id.
    struct Case {
        const char* regions;
        std::vector<uint16_t> found;
    } cases[] = {
        {"top", {201}},
        {"second", {301}},
        {"eu", {401}},
        {"noneu", {402}},
        {"free", {601}},
        {"all", {201, 301, 401, 402, 601}},
    };
    for (const Case& c : cases) {
        // A fresh search for each case, so that no flag or found id carries over from the one
        // before.
        CTransferScoutSearch s = Finished();
        const std::string r = c.regions;
        s.divisions[0] = r == "top" || r == "all";
        s.divisions[2] = r == "second" || r == "all";
        s.euPlayers = r == "eu" || r == "all";
        s.nonEuPlayers = r == "noneu" || r == "all";
        s.withoutTeam = r == "free" || r == "all";
        s.Run();
        EXPECT_EQ(Found(s), c.found) << r;
    }
    // The club's own players, those it holds elsewhere and the youth pool never.
    CTransferScoutSearch all = Finished();
    // With every region open, a refusal can only come from the rules about whose player it is.
    for (auto& d : all.divisions) d = 1;
    all.euPlayers = all.nonEuPlayers = all.withoutTeam = 1;
    // The first plays for club 10, the second is under contract to it while in club 20's squad,
    // and the third is in the youth pool.
    for (CPlayer* p : {mine, lent, kid}) EXPECT_EQ(all.Matches(*p), 0) << p->id;

    // Each criterion narrows the list.
    topMan->positionGroup = 3;
    // Set in a later role slot while the first role stays 1, so the search has to look beyond a
    // player's first role.
    lowerMan->roles[2] = 12;
    euAbroad->birthDate = CDate(1, 1, 1962);  // 35
    otherAbroad->contract.clubFee = 20e6f;    // band 1
    // All four are set, so their mean is 92, which falls in quality band 6; the others stay at 70.
    free->speed = free->stamina = free->aggression = free->quality = 92;
    struct Criterion {
        // A pointer to member lets one loop set a different criterion in each row.
        uint8_t CTransferScoutSearch::*field;
        uint8_t value;
        uint16_t only;
    } criteria[] = {{&CTransferScoutSearch::positionGroup, 3, 201},
                    {&CTransferScoutSearch::role, 12, 301},
                    {&CTransferScoutSearch::ageBand, 4, 401},
                    {&CTransferScoutSearch::priceBand, 1, 402},
                    {&CTransferScoutSearch::qualityBand, 6, 601}};
    for (const Criterion& c : criteria) {
        // The copy keeps all regions open and the other criteria unset, so the one field set below
        // is what narrows five players to one.
        CTransferScoutSearch s = all;
        s.*c.field = c.value;
        s.Run();
        EXPECT_EQ(Found(s), std::vector<uint16_t>{c.only}) << int(c.value);
    }
}

TEST_F(ScoutSearchTest, AScoutReportsAsManyAsHisLevelAllows) {
    own->SetStaff(kStaffScout, [] {
        auto* s = new CStaff;
        s->category = kStaffScout;
        s->level = 1;  // (1 + 2) x 5 = 15 players
        return s;
    }());
    // Exactly as many candidates as the limit, so no choice is needed and the list keeps the squad
    // order.
    for (uint16_t i = 0; i < 15; ++i) AddPlayer(top, uint16_t(200 + i), 1, 1, 70);
    CTransferScoutSearch s = Finished();
    s.divisions[0] = 1;
    s.Run();
    // Run takes the level from the scout on the club's staff; the test never sets it on the
    // search.
    EXPECT_EQ(s.scoutLevel, 1);
    std::vector<uint16_t> inOrder;
    for (uint16_t i = 0; i < 15; ++i) inOrder.push_back(uint16_t(200 + i));
    EXPECT_EQ(Found(s), inOrder);

    // One more candidate than he can report: a random choice of 15, each once.
    AddPlayer(top, 215, 1, 1, 70);
    s.weeksLeft = 0;
    // The second run has to replace the first list: 15 ids are expected again, not 30.
    s.Run();
    const std::vector<uint16_t> found = Found(s);
    ASSERT_EQ(found.size(), 15u);
    // A set drops duplicates, so 15 distinct ids prove that no player was drawn twice.
    const std::set<uint16_t> distinct(found.begin(), found.end());
    EXPECT_EQ(distinct.size(), 15u);
    for (uint16_t id : found) EXPECT_TRUE(id >= 200 && id <= 215) << id;
    // A random draw could by chance give the old order; the seeds fixed in SetUp keep the outcome
    // the same from run to run.
    EXPECT_NE(found, inOrder);
}

TEST_F(ScoutSearchTest, TheWeeklyCountdown) {
    AddPlayer(top, 201, 1, 1, 70);
    // 255 marks an idle search and 0 a finished one. Counting down from either would show after
    // five ticks, as 250 or as a wrapped value.
    for (uint8_t weeks : {uint8_t(255), uint8_t(0)}) {
        CTransferScoutSearch s = Finished();
        s.divisions[0] = 1;
        s.weeksLeft = weeks;
        for (int i = 0; i < 5; ++i) s.Tick();
        EXPECT_EQ(s.weeksLeft, weeks);
        EXPECT_EQ(s.found.count, 0) << "an idle or finished search does not run again";
    }
    CTransferScoutSearch s = Finished();
    s.divisions[0] = 1;
    // Two weeks take two ticks. The first only counts down; the second reaches 0 and runs the
    // search in the same call.
    s.weeksLeft = 2;
    s.Tick();
    EXPECT_EQ(s.weeksLeft, 1);
    EXPECT_EQ(s.found.count, 0);
    s.Tick();
    EXPECT_EQ(s.weeksLeft, 0);
    EXPECT_EQ(Found(s), std::vector<uint16_t>{201});
}

TEST_F(ScoutSearchTest, TheYouthScoutLooksForOneTalent) {
    CPlayer* a = AddPlayer(youthPool, 501, 1, 1, 50);
    CPlayer* b = AddPlayer(youthPool, 502, 1, 1, 50);
    AddPlayer(top, 201, 1, 1, 50)->base[4] = 95;  // not in the pool
    // The youth search judges the base values, not the current attributes. 80 is the lowest that
    // counts, so 79 here leaves this player out.
    a->base[7] = 79;  // dribbling: one short
    b->base[7] = 80;
    CYouthScoutSearch s(10);
    s.Clear();
    s.weeksLeft = 0;
    s.Run();
    EXPECT_EQ(s.found.count, 0) << "no skill asked for";
    // The skills are numbered in another order than the attributes: skill 1 belongs to base 7 and
    // skill 4 to base 6.
    s.capabilities[1] = 1;  // dribbling
    s.Run();
    EXPECT_EQ(Found(s), std::vector<uint16_t>{502});
    a->base[6] = 85;      // passing, not asked for
    s.capabilities[4] = 1;  // now it is
    s.Run();
    // Two skills are asked for now and each player reaches one of them. Either may be reported,
    // but never both.
    ASSERT_EQ(s.found.count, 1);
    EXPECT_TRUE(s.found.data[0] == 501 || s.found.data[0] == 502);
}

TEST_F(ScoutSearchTest, PruningAFinishedList) {
    // The list will hold a player already in the squad, one owned but playing elsewhere, one whose
    // next contract is with club 10, one who stays a candidate, and an id that no player has.
    CPlayer* signed_ = AddPlayer(own, 201, 1, 1, 70);
    CPlayer* contracted = AddPlayer(top, 202, 1, 1, 70);
    contracted->contract.club = 10;
    CPlayer* borrowed = AddPlayer(top, 203, 1, 1, 70);
    borrowed->SetNextContract(new CContract);
    borrowed->nextContract->club = 10;
    AddPlayer(top, 204, 1, 1, 70);
    (void)signed_;
    CTransferScoutSearch s = Finished();
    for (uint16_t id : {201, 202, 203, 204, 299}) *s.found.AddSlot() = id;
    s.weeksLeft = 3;
    s.Prune();
    EXPECT_EQ(s.found.count, 5) << "a running search keeps its list";
    s.weeksLeft = 0;
    // Only a search with no weeks left is pruned, so the same call that changed nothing above now
    // drops four of the five ids.
    s.Prune();
    EXPECT_EQ(Found(s), std::vector<uint16_t>{204});
    EXPECT_EQ(s.GetFoundPlayer(0), g_playerIndex.GetPlayer(204));
    // A position past the end of the list gives null, as does an id past the index further down.
    EXPECT_EQ(s.GetFoundPlayer(1), nullptr);
    *s.found.AddSlot() = 60000;  // beyond the index
    EXPECT_EQ(s.GetFoundPlayer(1), nullptr);
}

TEST_F(ScoutSearchTest, StoredRecords) {
    CTransferScoutSearch s(10);
    s.Clear();
    s.weeksLeft = 3;
    s.scoutLevel = 7;
    s.ageBand = 1;
    s.qualityBand = 2;
    s.positionGroup = 255;
    s.priceBand = 4;
    s.role = 9;
    s.reserved = 1;
    s.divisions[1] = s.divisions[3] = 1;
    s.nonEuPlayers = 1;
    for (uint16_t id : {7, 300, 25001}) *s.found.AddSlot() = id;
    const std::vector<uint8_t> bytes = FieldBytes(s);
    // Numbers are stored low byte first. Club 10 is 10, 0; then come 3 weeks and a four-byte count
    // of 3. The ids take two bytes each: 300 is 0x012C and 25001 is 0x61A9. The criteria and flags
    // follow as single bytes.
    const std::vector<uint8_t> want = {10, 0, 3, 3, 0, 0, 0, 7, 0, 0x2C, 1, 0xA9, 0x61,
                                       1, 2, 255, 9, 4, 1, 0, 1, 0, 1, 0, 1, 0};
    EXPECT_EQ(bytes, want) << "7 + 6 + 13 bytes, the role before the price";
    // Built for club 0, so that the matching bytes below also prove the club id was read from the
    // record.
    CTransferScoutSearch back(0);
    ASSERT_EQ(ReadFieldsFrom(bytes.data(), bytes.size(), back), 1);
    EXPECT_EQ(back.scoutLevel, 0) << "the level is not stored";
    back.scoutLevel = 7;
    EXPECT_EQ(FieldBytes(back), bytes);
    EXPECT_EQ(back.role, 9);
    EXPECT_EQ(back.priceBand, 4);

    CYouthScoutSearch y(10);
    y.Clear();
    y.weeksLeft = 40;
    y.capabilities[0] = y.capabilities[5] = 1;
    const std::vector<uint8_t> youth = FieldBytes(y);
    // The same seven-byte head with a count of 0, followed by one byte for each of the six skills.
    EXPECT_EQ(youth, (std::vector<uint8_t>{10, 0, 40, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // A record cut anywhere is refused with the reader where it began.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CDataReader r;
        r.OpenMemory(bytes.data(), n);
        CTransferScoutSearch cut(0);
        EXPECT_EQ(cut.Read(r), 0) << n;
        // A failed read must not use up any bytes, wherever the cut falls.
        EXPECT_EQ(r.Position(), 0u);
    }
    // A found count that promises more ids than there are bytes.
    std::vector<uint8_t> lying = youth;
    // The two low bytes of the count make it 65535 ids, or 131070 bytes, where only 6 bytes
    // follow. The count has to be checked against what is left.
    lying[3] = 0xFF;
    lying[4] = 0xFF;
    CYouthScoutSearch never(0);
    EXPECT_EQ(ReadFieldsFrom(lying.data(), lying.size(), never), 0);
}

// A saved game's stray bytes: a band past its table is "any", a flag is 1.
TEST_F(ScoutSearchTest, StoredBytesOutsideTheTablesReadAsAnyAndYes) {
    // After the empty head come age, quality, position, role and price, each one past its highest
    // valid value. The remaining eight bytes are flags, several of them neither 0 nor 1.
    const std::vector<uint8_t> odd = {10, 0, 0, 0, 0, 0, 0,
                                      5, 7, 4, 18, 10, 9, 2, 0, 200, 1, 3, 0, 255};
    CTransferScoutSearch t(0);
    ASSERT_EQ(ReadFieldsFrom(odd.data(), odd.size(), t), 1);
    EXPECT_EQ(std::vector<int>({t.ageBand, t.qualityBand, t.positionGroup, t.role, t.priceBand}),
              std::vector<int>({255, 255, 255, 255, 255}));
    EXPECT_EQ(std::vector<int>({t.reserved, t.divisions[0], t.divisions[1], t.divisions[2], t.divisions[3],
                                t.euPlayers, t.nonEuPlayers, t.withoutTeam}),
              std::vector<int>({1, 1, 0, 1, 1, 1, 0, 1}));
    // The same five fields at their highest valid values: 4, 6, 3, 17 and 9. The record is read
    // into the used object, so it also has to replace what the odd one left there.
    const std::vector<uint8_t> edge = {10, 0, 0, 0, 0, 0, 0, 4, 6, 3, 17, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(ReadFieldsFrom(edge.data(), edge.size(), t), 1);
    EXPECT_EQ(FieldBytes(t), edge) << "the highest value of each table stays";
    // Saved again, the cleaned record is stable.
    CTransferScoutSearch again(0);
    ASSERT_EQ(ReadFieldsFrom(odd.data(), odd.size(), again), 1);
    // The first save holds the corrected values, not the odd bytes. Reading and saving that once
    // more must change nothing.
    const std::vector<uint8_t> once = FieldBytes(again);
    CTransferScoutSearch twice(0);
    ASSERT_EQ(ReadFieldsFrom(once.data(), once.size(), twice), 1);
    EXPECT_EQ(FieldBytes(twice), once);

    const std::vector<uint8_t> youth = {10, 0, 0, 0, 0, 0, 0, 2, 0, 255, 1, 0, 9};
    CYouthScoutSearch y(0);
    ASSERT_EQ(ReadFieldsFrom(youth.data(), youth.size(), y), 1);
    // The skill bytes 2, 0, 255, 1, 0, 9 become 1, 0, 1, 1, 0, 1.
    EXPECT_EQ(std::vector<int>(y.capabilities, y.capabilities + 6), std::vector<int>({1, 0, 1, 1, 0, 1}));
}

}  // namespace
