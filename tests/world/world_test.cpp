#include "world_fixture.h"

using namespace wt;

namespace {

class WorldListTest : public WorldTest {};

TEST_F(WorldListTest, HandleLoadsNamesThenTheWholeClub) {
    TeamSpec spec;
    PutTeam(303, BuildTeamFile(spec));
    g_world.LoadTeams(10000);
    g_world.Clear();
    g_world.LoadTeams(10000);  // a second game starts from scratch
    CTeamHandle* h = g_world.GetTeamHandle(303);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->level, 0u);
    h->SetLevel(CTeamHandle::kNamesOnly);
    EXPECT_EQ(h->team, nullptr);
    EXPECT_STREQ(h->GetName(), "Vardford United");  // a copy, the record is gone
    EXPECT_STREQ(h->GetStadiumName(), "Penwick Park");
    EXPECT_EQ(g_playerIndex.GetPlayer(1), nullptr);  // its squad went with it
    CTeam* t = h->GetTeam();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(h->name, t->name);  // the names point into the record again
    EXPECT_EQ(h->GetTeam(), t);   // no reload
    EXPECT_EQ(g_playerIndex.GetPlayer(1), t->GetPlayer(0));
    // Back to names only: the copies own room for their terminators.
    h->SetLevel(CTeamHandle::kNamesOnly);
    ASSERT_EQ(h->team, nullptr);
    EXPECT_STREQ(h->name, "Vardford United");
    EXPECT_EQ(MemBlockSize(h->name), std::strlen("Vardford United") + 1);
    EXPECT_EQ(MemBlockSize(h->stadiumName), std::strlen("Penwick Park") + 1);
    h->Unload();
    EXPECT_EQ(h->level, 255u);
    EXPECT_EQ(h->name, nullptr);

    CTeamHandle fresh(303);
    EXPECT_STREQ(fresh.GetName(), "Vardford United");
    EXPECT_EQ(fresh.level, 9u);
    EXPECT_EQ(fresh.team, nullptr);
    EXPECT_EQ(fresh.Load(9), 1);
    CTeamHandle missing(304);
    EXPECT_STREQ(missing.GetName(), "");
    EXPECT_EQ(missing.GetTeam(), nullptr);
    EXPECT_EQ(missing.level, 255u);
}

TEST_F(WorldListTest, ListQueries) {
    TeamSpec english, foreign;
    foreign.country = 24;
    PlayerSpec p2;
    p2.id = 2;
    foreign.players = {p2};
    PutTeam(303, BuildTeamFile(english));
    PutTeam(401, BuildTeamFile(foreign));
    PutTeam(9956, BuildTeamFile(TeamSpec{.players = {PlayerSpec{.id = 3}}}));
    PutData("DBDAT/equipos/EQ96BAD.DBC", {1, 2, 3});       // no id: passed over
    PutData("DBDAT/equipos/eq9612345.dbc", {1, 2, 3});     // beyond the slots
    PutData("DBDAT/equipos/eq960000.dbc", BuildTeamFile(english));  // slot 0 is never used
    PutData("DBDAT/equipos/eq960777.dbc", {9, 9, 9});      // damaged: stays unloaded
    g_world.LoadTeams(10000);
    EXPECT_EQ(g_world.slotCount, 10000u);
    EXPECT_EQ(g_world.CountTeams(), 3u);  // 303, 401 and the damaged 777's handle
    EXPECT_EQ(g_world.GetTeamHandle(777)->level, 255u);
    EXPECT_EQ(g_world.GetTeamHandle(0), nullptr);
    EXPECT_EQ(g_world.GetTeamHandle(10000), nullptr);
    EXPECT_EQ(g_world.GetNthTeam(0)->teamId, 303u);
    EXPECT_EQ(g_world.GetNthTeam(1)->teamId, 401u);
    EXPECT_EQ(g_world.GetNthTeam(2), nullptr);  // the damaged club
    EXPECT_EQ(g_world.GetNthTeam(3), nullptr);
    EXPECT_EQ(g_world.CountTeamsOfCountry(24), 1u);
    EXPECT_EQ(g_world.GetTeamOfCountry(24, 0), 401u);
    EXPECT_EQ(g_world.GetTeamOfCountry(24, 1), 0u);
    EXPECT_EQ(g_world.GetTeamOfCountry(30, 0), 303u);
    // Pools live in the same array but the scans never count them.
    ASSERT_NE(g_world.GetTeamHandle(9956), nullptr);
    EXPECT_NE(g_world.GetTeamHandle(9950), nullptr);
    EXPECT_EQ(g_world.CountTeams(), 3u);
    EXPECT_EQ(g_playerIndex.CountPlayers(), 3u);
}

// The answers by country come from an index; every change of the clubs it
// sees must show in the next answer.
TEST_F(WorldListTest, ClubsByCountryFollowTheClubs) {
    TeamSpec english, foreign;
    foreign.country = 24;
    foreign.players = {PlayerSpec{.id = 2}};
    PutTeam(303, BuildTeamFile(english));
    PutTeam(401, BuildTeamFile(foreign));
    PutTeam(305, BuildTeamFile(TeamSpec{.players = {PlayerSpec{.id = 3}}}));
    g_world.LoadTeams(10000);
    auto clubs = [](uint32_t country) {
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < g_world.CountTeamsOfCountry(country); ++i)
            ids.push_back(g_world.GetTeamOfCountry(country, i));
        EXPECT_EQ(g_world.GetTeamOfCountry(country, uint32_t(ids.size())), 0u);
        return ids;
    };
    using Ids = std::vector<uint32_t>;
    EXPECT_EQ(clubs(30), (Ids{303, 305}));  // slot order
    EXPECT_EQ(clubs(24), (Ids{401}));
    EXPECT_EQ(clubs(7), Ids{});

    // A club cut to its names is loaded again to be counted.
    g_world.GetTeamHandle(305)->SetLevel(CTeamHandle::kNamesOnly);
    EXPECT_EQ(clubs(30), (Ids{303, 305}));
    EXPECT_EQ(g_world.GetTeamHandle(305)->level, uint32_t(CTeamHandle::kFull));

    // A country set in place, once said.
    g_world.GetTeam(305)->country = 24;
    CWorld::ClubsChanged();
    EXPECT_EQ(clubs(30), (Ids{303}));
    EXPECT_EQ(clubs(24), (Ids{305, 401}));

    // A club whose file turns up once its handle is made.
    PutTeam(302, BuildTeamFile(TeamSpec{.players = {PlayerSpec{.id = 4}}}));
    ASSERT_NE(g_world.GetTeamHandle(302), nullptr);
    EXPECT_EQ(clubs(30), (Ids{302, 303}));

    // A world set aside has none; swapped back, the clubs are there again.
    CWorld aside;
    g_world.Swap(aside);
    EXPECT_EQ(clubs(30), Ids{});
    g_world.Swap(aside);
    EXPECT_EQ(clubs(24), (Ids{305, 401}));

    // A saved game read back brings its own countries (this one changed in
    // place and not said, so only the load can show it).
    g_world.GetTeam(305)->country = 30;
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(g_world.Save(w), 1);
    const std::vector<uint8_t> saved = w.TakeBuffer();
    CDataReader r;
    r.OpenMemory(saved.data(), saved.size());
    ASSERT_EQ(g_world.Load(r), 1);
    EXPECT_EQ(clubs(30), (Ids{302, 303, 305}));
    EXPECT_EQ(clubs(24), (Ids{401}));

    // A cleared world, and a new game over the files as they are.
    g_world.Clear();
    EXPECT_EQ(g_world.CountTeamsOfCountry(30), 0u);
    g_world.LoadTeams(10000);
    EXPECT_EQ(clubs(30), (Ids{302, 303, 305}));
    ResetGameState();
    EXPECT_EQ(g_world.CountTeamsOfCountry(30), 0u);
}

TEST_F(WorldListTest, TeamIdsFromFileNames) {
    g_world.LoadTeams(10000);
    struct Case {
        const char* name;
        uint32_t id;
    };
    const Case cases[] = {{"EQ960303.DBC", 303}, {"eq969956.dbc", 9956}, {"DBDAT\\EQUIPOS\\EQ960001.DBC", 1},
                          {"EQ96.DBC", 0},       {"EQ96X1.DBC", 0},      {"EQ9610000.DBC", 0},
                          {"EQ9699999999999999999.DBC", 0}, {"XQ960303.DBC", 0}, {"", 0}, {nullptr, 0}};
    for (const Case& c : cases) EXPECT_EQ(g_world.TeamIdFromFileName(c.name), c.id) << (c.name ? c.name : "null");
}

TEST_F(WorldListTest, EmptyDataFolder) {
    g_world.LoadTeams(10000);
    EXPECT_EQ(g_world.CountTeams(), 0u);
    EXPECT_EQ(g_world.GetNthTeam(0), nullptr);
    EXPECT_EQ(g_playerIndex.slotCount, 40000u);
}

TEST_F(WorldListTest, RecordQueries) {
    CTeam t(330);
    EXPECT_EQ(t.competition, 0xFFFFu);
    EXPECT_EQ(t.humanManager, 0xFFFFu);
    EXPECT_FLOAT_EQ(t.cash, 100000000.0f);
    EXPECT_EQ(t.ticketPrice, 1500);
    EXPECT_EQ(t.defenceLine, 79);
    EXPECT_EQ(t.midfieldLine, 198);
    EXPECT_EQ(t.lineUpPositions[10], 11);
    EXPECT_EQ(t.GetAverageLevel(), 0u);
    const uint8_t bars[3][4] = {{80, 70, 60, 50}, {40, 40, 40, 41}, {99, 99, 99, 99}};
    const uint8_t numbers[3] = {1, 12, 5};
    for (int i = 0; i < 3; ++i) {
        auto* p = new CPlayer(330);
        p->id = static_cast<uint16_t>(i + 1);
        p->speed = bars[i][0];
        p->stamina = bars[i][1];
        p->aggression = bars[i][2];
        p->quality = bars[i][3];
        p->squadNumber = numbers[i];
        p->chosenSquadNumber = static_cast<uint8_t>(numbers[i] + 1);
        p->positionGroup = static_cast<uint8_t>(i == 2 ? 3 : 1);
        t.PushSquadPlayer(p);
    }
    EXPECT_EQ(t.GetAverageLevel(), (260u + 161u + 396u) / 12u);
    EXPECT_EQ(t.FindPlayerBySquadNumber(12)->id, 2);
    EXPECT_EQ(t.FindPlayerByChosenNumber(6)->id, 3);
    EXPECT_EQ(t.FindPlayerBySquadNumber(2), nullptr);
    EXPECT_EQ(t.CountPlayersInPosition(1), 2u);
    EXPECT_EQ(t.GetNthPlayerInPosition(1, 1)->id, 1);
    EXPECT_EQ(t.GetNthPlayerInPosition(3, 1), nullptr);
    EXPECT_EQ(t.HasInjuredInLineUp(), 0u);
    EXPECT_EQ(t.HasAvailableReserve(), 1u);
    t.GetPlayer(0)->injury.weeksLeft = 2;  // number 5
    EXPECT_EQ(t.HasInjuredInLineUp(), 1u);
    EXPECT_EQ(t.HasUnavailableInLineUp(), 1u);
    // The top two divisions count seats only.
    t.seats = 9000;
    t.standingPlaces = 4000;
    t.competition = 2;
    EXPECT_EQ(t.GetCapacity(), 13000u);
    t.competition = 1;
    EXPECT_EQ(t.GetCapacity(), 9000u);
}

TEST_F(WorldListTest, MessagesStaffAndTactic) {
    CTeam t(330);
    t.AddMessage("for nobody");
    EXPECT_EQ(t.messages, nullptr);  // a computer club gets none
    t.humanManager = 0;
    const std::string longText(300, 'm');
    t.AddMessage("first");
    t.AddMessage(longText.c_str());
    ASSERT_NE(t.messages, nullptr);
    EXPECT_STREQ(t.messages->text, "first");
    ASSERT_NE(t.messages->next, nullptr);
    EXPECT_EQ(std::strlen(t.messages->next->text), 255u);
    t.ClearMessages();
    EXPECT_EQ(t.messages, nullptr);

    EXPECT_EQ(t.GetStaff(6), nullptr);
    auto* physio = new CStaff;
    physio->category = 6;
    physio->SetName("Ann Fenridge");
    t.SetStaff(6, physio);
    EXPECT_EQ(t.GetStaff(6), physio);
    t.SetStaff(6, new CStaff);  // the old one is deleted
    t.SetStaff(13, nullptr);
    EXPECT_EQ(t.GetStaff(13), nullptr);
    t.SetStaff(6, nullptr);
    EXPECT_EQ(t.GetStaff(6), nullptr);

    t.SetTacticName("A very long tactic name of more than 24");
    EXPECT_STREQ(t.tacticName, "A very long tactic name ");
    char code[16], path[40];
    EXPECT_STREQ(FormatTeamCode(42, code), "eq960042");
    EXPECT_STREQ(FormatTeamFilePath(9956, path), "DBDAT\\equipos\\eq969956.dbc");
    EXPECT_STREQ(ClubArticle(1, 1), "Of ");
    EXPECT_STREQ(ClubArticle(0, 1), "of ");
    EXPECT_STREQ(ClubArticle(1, 0), "");
}

}  // namespace
