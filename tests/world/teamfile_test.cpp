/*
 * Turns TeamSpec and PlayerSpec descriptions into the bytes of club files and checks what CTeam
 * makes of them. Most tests hand the bytes to ParseTeamBytes; the last two go through Load, which
 * finds the file by the club's number. A result of 1 means read, 0 refused. Players that are read
 * also land in the global g_playerIndex, and a failed read must leave none there.
 */
#include "world_fixture.h"

using namespace wt;

namespace {

class TeamFileTest : public WorldTest {};

struct VersionCase {
    uint16_t version;
    bool shortForm;
};

class TeamFileVersions : public WorldTest, public ::testing::WithParamInterface<VersionCase> {};

// One set of expectations serves every version: only the standing places and the figures missing
// from a short form may differ. Expected values that the test never sets come from the fixture's
// defaults.
TEST_P(TeamFileVersions, ReadsEveryFieldOrItsDefault) {
    const VersionCase vc = GetParam();
    TeamSpec spec;
    spec.version = vc.version;
    spec.shortForm = vc.shortForm;
    PlayerSpec a, b;
    a.id = 501;
    a.squadNumber = 1;
    a.roles[0] = 1;  // goalkeeper, role 0
    a.group = 0;
    b.id = 502;
    b.squadNumber = 9;
    b.roles[0] = 13;  // role 12
    b.shortName = "K. Dalton";
    b.fullName = "Kevin Dalton";
    spec.players = {a, b};
    std::vector<uint8_t> bytes;
    // From version 600 the club file names its players by file number, so their files must be in
    // place before the club is parsed.
    if (vc.version >= 600) {
        // Numbers are single bytes: files 1 and 2 hold players 501 and 502.
        PutPlayer(1, BuildPlayerFile(a));
        PutPlayer(2, BuildPlayerFile(b, 600, true));
        spec.playerNumbers = {1, 2};
    }
    bytes = BuildTeamFile(spec);

    CTeam team(77);
    ASSERT_EQ(ParseTeamBytes(team, bytes), 1);
    EXPECT_STREQ(team.name, "Vardford United");
    EXPECT_STREQ(team.stadiumName, "Penwick Park");
    EXPECT_STREQ(team.clubText3, "Vardford");
    EXPECT_EQ(team.country, 30u);
    EXPECT_EQ(team.seats, 21000u);
    // Files before 510 yield 0 standing places, and that 0 is not replaced by a default.
    EXPECT_EQ(team.standingPlaces, vc.version >= 510 ? 8000u : 0u);
    EXPECT_EQ(team.pitchWidth, 70);
    EXPECT_EQ(team.pitchLength, 104);
    EXPECT_EQ(team.fileValueA, 321);
    if (vc.shortForm) {
        EXPECT_EQ(team.members, 0u);
        EXPECT_FLOAT_EQ(team.cash, 100000000.0f);
        EXPECT_FLOAT_EQ(team.referenceMoney, 100000000.0f);
        EXPECT_EQ(team.fileValueD, 0);
        EXPECT_EQ(team.fileByteB, 0);
    } else {
        EXPECT_EQ(team.members, 12345u);
        EXPECT_FLOAT_EQ(team.cash, 450000000.0f);
        EXPECT_FLOAT_EQ(team.referenceMoney, 450000000.0f);
        EXPECT_EQ(team.fileValueD, 11);
        EXPECT_EQ(team.fileValueE, 22);
        EXPECT_EQ(team.fileByteB, 3);
    }
    // The tactic follows the version's reserved block: a wrong gap shifts it.
    EXPECT_EQ(team.tactic[0].v[0], 0);
    EXPECT_EQ(team.tactic[10].v[7], 107);
    EXPECT_EQ(team.tacticSettings[0], 45);
    EXPECT_EQ(team.tacticSettings[6], 2);
    EXPECT_STREQ(team.tacticName, "Vardford United");
    // The last people record names the manager.
    EXPECT_STREQ(team.GetManagerName(), "Boss Person");
    EXPECT_EQ(team.managerValue, 101);
    // New players go to the head: the squad is in reverse file order.
    ASSERT_EQ(team.squadCount, 2u);
    EXPECT_EQ(team.GetPlayer(0)->id, 502);
    EXPECT_EQ(team.GetPlayer(1)->id, 501);
    EXPECT_STREQ(team.GetPlayer(0)->shortName, "K. Dalton");
    EXPECT_EQ(team.GetPlayer(2), nullptr);
    // A line-up place is the squad number less one, so number 9 fills place 8 with its first role.
    // Unclaimed places keep their index plus one.
    EXPECT_EQ(team.lineUpPositions[0], 1);   // role 0 + 1
    EXPECT_EQ(team.lineUpPositions[8], 13);  // role 12 + 1
    EXPECT_EQ(team.lineUpPositions[1], 2);   // untouched place
    EXPECT_EQ(g_playerIndex.GetPlayer(501), team.GetPlayer(1));
}

INSTANTIATE_TEST_SUITE_P(AllForms, TeamFileVersions,
                         ::testing::Values(VersionCase{504, false}, VersionCase{504, true}, VersionCase{505, false},
                                           VersionCase{509, false}, VersionCase{510, false}, VersionCase{510, true},
                                           VersionCase{514, false}, VersionCase{515, false}, VersionCase{519, false},
                                           VersionCase{520, false}, VersionCase{520, true}, VersionCase{600, false},
                                           VersionCase{600, true}),
                         [](const auto& info) {
                             // The form is part of the name because 504, 510, 520 and 600 occur
                             // twice and names in a suite must be unique.
                             return std::to_string(info.param.version) + (info.param.shortForm ? "Short" : "Long");
                         });

// Money in the file counts millions. Seats or money of 9 become 6000 and 80 million, while 10 is
// kept; a pitch of 29 by 51 becomes 60 by 105, while 30 by 52 is kept.
TEST_F(TeamFileTest, DefaultsAndRoundingOfGroundFigures) {
    struct Case {
        uint32_t seats, standing;
        uint16_t width, length;
        uint32_t money;
        uint32_t wantSeats, wantStanding;
        uint16_t wantWidth, wantLength;
        float wantCash;
    };
    // Standing places go to the nearest 4000, halves upwards: 9999 gives 8000, 10000 gives 12000.
    // A single place still gives 4000, and only 0 gives 0. The largest 32-bit number would round
    // up to 4294968000, which does not fit, so it ends one step lower.
    const Case cases[] = {
        {9, 5999, 29, 51, 9, 6000, 4000, 60, 105, 80e6f},
        {10, 6000, 30, 52, 10, 10, 8000, 30, 52, 10e6f},
        {500, 1, 45, 90, 300, 500, 4000, 45, 90, 300e6f},
        {0, 0, 0, 0, 0, 6000, 0, 60, 105, 80e6f},
        {30000, 10000, 68, 105, 1000, 30000, 12000, 68, 105, 1000e6f},
        {30000, 9999, 68, 105, 1000, 30000, 8000, 68, 105, 1000e6f},
        {30000, 0xFFFFFFFFu, 68, 105, 1000, 30000, 4294964000u, 68, 105, 1000e6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standing);
        TeamSpec spec;
        spec.seats = c.seats;
        spec.standing = c.standing;
        spec.width = c.width;
        spec.length = c.length;
        spec.money = c.money;
        CTeam team(5);
        ASSERT_EQ(ParseTeamBytes(team, BuildTeamFile(spec)), 1);
        EXPECT_EQ(team.seats, c.wantSeats);
        EXPECT_EQ(team.standingPlaces, c.wantStanding);
        EXPECT_EQ(team.pitchWidth, c.wantWidth);
        EXPECT_EQ(team.pitchLength, c.wantLength);
        EXPECT_FLOAT_EQ(team.cash, c.wantCash);
        EXPECT_EQ(team.standingPlaces % 4000, 0u);
    }
}

TEST_F(TeamFileTest, NamesOnlyReadStopsAfterTheStadium) {
    TeamSpec spec;
    std::vector<uint8_t> bytes = BuildTeamFile(spec);
    // Everything after the names is garbage: a names-only read must not look at it.
    const size_t namesEnd = 42 + 2 + spec.name.size() + 2 + spec.stadium.size();
    // The bytes are cut off here, so a read past the stadium name runs out of data. The 42 bytes
    // before the first text and two texts of 15 and 12 characters, each with a 2-byte length, make
    // 73.
    bytes.resize(namesEnd);
    CTeam team(5);
    EXPECT_EQ(ParseTeamBytes(team, bytes, 9), 1);
    EXPECT_STREQ(team.stadiumName, "Penwick Park");
    EXPECT_EQ(team.squadCount, 0u);
    // Level 0 refuses the same bytes, which shows that level 9 really stopped early.
    CTeam full(5);
    EXPECT_EQ(ParseTeamBytes(full, bytes, 0), 0);
}

TEST_F(TeamFileTest, TruncatedFilesFailAtEveryLength) {
    TeamSpec spec;
    PlayerSpec b;
    b.id = 2;
    spec.players = {PlayerSpec{}, b};
    spec.outside = true;
    const std::vector<uint8_t> bytes = BuildTeamFile(spec);
    {
        // This club lives in its own block so that its players have left the index before the
        // final count. The name check shows that the outside club's text is among the bytes cut
        // below.
        CTeam whole(9902);
        ASSERT_EQ(ParseTeamBytes(whole, bytes), 1);
        EXPECT_STREQ(whole.GetPlayer(0)->outsideClubName, "FC Tarvessa");
    }
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        CTeam team(9902);
        ASSERT_EQ(ParseTeamBytes(team, cut), 0) << "length " << n;
    }
    // A failed read leaves no player reachable by id.
    EXPECT_EQ(g_playerIndex.CountPlayers(), 0u);
}

TEST_F(TeamFileTest, TextsBeyondTheDeclaredBlockFailTheLoad) {
    // The declared size falls short of what the texts take; one byte is enough to refuse the file,
    // while spare room is accepted.
    for (int adjust : {-1, -5, -30}) {
        TeamSpec spec;
        spec.blockSizeAdjust = adjust;
        CTeam team(5);
        EXPECT_EQ(ParseTeamBytes(team, BuildTeamFile(spec)), 0) << adjust;
    }
    TeamSpec roomy;
    roomy.blockSizeAdjust = 40;
    CTeam team(5);
    EXPECT_EQ(ParseTeamBytes(team, BuildTeamFile(roomy)), 1);
}

TEST_F(TeamFileTest, RefusedEntriesAreSkippedAndTheNextOneRead) {
    TeamSpec spec;
    PlayerSpec bad, good;
    bad.id = 10;
    bad.squadNumber = 98;
    good.id = 11;
    good.squadNumber = 3;
    // Squad number 98 is refused, but its record must still be consumed to the end, or the good
    // one after it would be read from the wrong offset.
    spec.players = {bad, good, bad};
    CTeam team(5);
    ASSERT_EQ(ParseTeamBytes(team, BuildTeamFile(spec)), 1);
    ASSERT_EQ(team.squadCount, 1u);
    EXPECT_EQ(team.GetPlayer(0)->id, 11);
    EXPECT_EQ(g_playerIndex.GetPlayer(10), nullptr);
}

TEST_F(TeamFileTest, VersionSixHundredPlayersComeFromTheirFiles) {
    PlayerSpec p;
    p.id = 42;
    PutPlayer(3, BuildPlayerFile(p));
    TeamSpec spec;
    spec.version = 600;
    spec.playerNumbers = {3, 4};  // file 4 does not exist: that player is left out
    PutTeam(12, BuildTeamFile(spec));
    CTeam team(12);
    ASSERT_EQ(team.Load(0), 1);
    ASSERT_EQ(team.squadCount, 1u);
    EXPECT_EQ(team.GetPlayer(0)->id, 42);
    EXPECT_EQ(team.GetPlayer(0)->club, 12);
    EXPECT_STREQ(team.GetPlayer(0)->fullName, "John Penwick");
}

TEST_F(TeamFileTest, MissingFileGivesZero) {
    CTeam team(1234);
    EXPECT_EQ(team.Load(0), 0);
    EXPECT_EQ(team.Load(9), 0);
}

}  // namespace
